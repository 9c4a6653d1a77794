// The stage map family. A map answers geometric questions about one stage for a point
// in stage coordinates (x along the stage, y depth, z height). Its three fields are set
// by the controller that makes it, right after making it; the controller owns it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/geometry.h"

struct Actor;
struct Item;

class MvMapAbstract {
 public:
  int16_t course = 0;  // 1..16 for the race courses; 1 for the single stages
  int16_t width = 0;   // stage length along x: 496, 360 or 368
  int16_t kind = 0;    // 0, 1 or 2; copied into the controller's mapKind
  // A box where nothing stops or marks a point, set by a stage that has one: a move from
  // one point of it to another along an axis is past no wall or edge (the clamped
  // queries give 0), above the floor (FloorGap <= 0), and no point of it has a zone.
  // Shots moving inside it need not ask the stage; without one they always ask.
  std::optional<HitBox> openBox;

  virtual ~MvMapAbstract() = default;

  // Drawn by the controller at (-camera x, 24).
  virtual std::string BackgroundFile() const = 0;
  // The five geometry queries take the displacement d about to be applied. The four
  // clamped ones give 0 on the allowed side or exactly on the boundary.
  virtual double PastBackEdge(int16_t x, int16_t y, int16_t z, double d) const = 0;
  virtual double PastFrontEdge(int16_t x, int16_t y, int16_t z, double d) const = 0;
  virtual double PastLeftWall(int16_t x, int16_t y, int16_t z, double d) const = 0;
  virtual double PastRightWall(int16_t x, int16_t y, int16_t z, double d) const = 0;
  // floor - (z + d): positive when the moved point would be below the floor.
  virtual double FloorGap(int16_t x, int16_t y, int16_t z, double d) const = 0;
  virtual bool InPit(int16_t x, int16_t y, int16_t z) const = 0;
  virtual bool OutOfArea(int16_t x, int16_t y, int16_t z) const = 0;
  // 0 = none (the codes are the stages' own: climbs, water, false start, slowing, trips...).
  virtual int16_t ZoneCode(int16_t x, int16_t y, int16_t z) const = 0;
};

// The race courses CCMap01..CCMap16.
class CCMapAbstract : public MvMapAbstract {
 public:
  // Per start lane, the state its racer enters when the lane is released; written by
  // PlaceAtStart for every lane whose racer is placed.
  int16_t laneRelease[4] = {0, 0, 0, 0};

  // A course with one point gives (0, 0, 0) as the second.
  virtual void ItemSpawnPoints(int16_t x[2], int16_t y[2], int16_t z[2]) const = 0;
  // Lane i gets player laneOrder[i]; players who are out are skipped.
  virtual void PlaceAtStart(const int16_t laneOrder[4], Actor actors[4]) = 0;
  // Shared by every course: x set, state 27 from depth 136 on, else Dash.
  virtual Actor ReenterAtEdge(Actor actor, int16_t x) const;
  virtual bool AtGoal(int16_t x, int16_t y, int16_t z) const = 0;
  // unused: no course reads or writes it; items: no course reads them.
  virtual void SteerCpu(int16_t player, int16_t* unused, Item items[8], Actor actors[4],
                        int16_t difficulty) const = 0;

  // Defined with the courses.
  void PlaceItems(Item items[8], const Actor actors[4], int16_t spellCardRule) const;
  int16_t ScrollTarget(int16_t x) const;
};

// The single stages: four start positions and their item points (entries beyond the
// stage's item count are 0).
class SingleStageMapAbstract : public MvMapAbstract {
 public:
  const int16_t itemCount;  // how many of the match's items the stage places

  virtual void ItemPoints(int16_t x[4], int16_t y[4], int16_t z[4]) const = 0;
  virtual void StartPositions(int16_t x[4], int16_t y[4], int16_t z[4]) const = 0;
  // Items 0 .. itemCount - 1 go to the item points; the ones after are left alone.
  void PlaceItems(Item* items, int16_t spellCardRule) const;

 protected:
  explicit SingleStageMapAbstract(int16_t items) : itemCount(items) {}
};

// The three stages' own bases: the ring places four items, the other two stages two.
class KKMapAbstract : public SingleStageMapAbstract {
 protected:
  KKMapAbstract() : SingleStageMapAbstract(4) {}
};

class DGMapAbstract : public SingleStageMapAbstract {
 protected:
  DGMapAbstract() : SingleStageMapAbstract(2) {}
};

class TWMapAbstract : public SingleStageMapAbstract {
 protected:
  TWMapAbstract() : SingleStageMapAbstract(2) {}
};

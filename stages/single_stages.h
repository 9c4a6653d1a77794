// The three stages of the single-stage modes: the fighting ring, the danmaku stage seen
// from the side, and the ceiling-break hall.
#pragma once

#include <memory>

#include "core/map_abstract.h"

// The ring blocks movement only at the back and the sides. Toward the front a fighter can step
// off; the floor there answers -255, and OutOfArea turns true once z is under -48, well before
// that floor.
class KKMap01 : public KKMapAbstract {
 public:
  std::string BackgroundFile() const override;
  double PastBackEdge(int16_t x, int16_t y, int16_t z, double d) const override;
  double PastFrontEdge(int16_t x, int16_t y, int16_t z, double d) const override;
  // The wall slants with depth and counts only for z from 0 up and y up to 103: at y 56 it stands
  // at 127 - 56 = 71, at y 103 at 24.
  double PastLeftWall(int16_t x, int16_t y, int16_t z, double d) const override;
  double PastRightWall(int16_t x, int16_t y, int16_t z, double d) const override;
  double FloorGap(int16_t x, int16_t y, int16_t z, double d) const override;
  bool InPit(int16_t x, int16_t y, int16_t z) const override;
  bool OutOfArea(int16_t x, int16_t y, int16_t z) const override;
  int16_t ZoneCode(int16_t x, int16_t y, int16_t z) const override;
  void ItemPoints(int16_t x[4], int16_t y[4], int16_t z[4]) const override;
  void StartPositions(int16_t x[4], int16_t y[4], int16_t z[4]) const override;
};

// Back and front edge are both 168, so from that depth a step in y comes back whole as overshoot:
// d 3 gives 3 past the front, d -3 gives 3 past the back.
class DGMap01 : public DGMapAbstract {
 public:
  std::string BackgroundFile() const override;
  double PastBackEdge(int16_t x, int16_t y, int16_t z, double d) const override;
  double PastFrontEdge(int16_t x, int16_t y, int16_t z, double d) const override;
  double PastLeftWall(int16_t x, int16_t y, int16_t z, double d) const override;
  double PastRightWall(int16_t x, int16_t y, int16_t z, double d) const override;
  double FloorGap(int16_t x, int16_t y, int16_t z, double d) const override;
  bool InPit(int16_t x, int16_t y, int16_t z) const override;
  bool OutOfArea(int16_t x, int16_t y, int16_t z) const override;
  int16_t ZoneCode(int16_t x, int16_t y, int16_t z) const override;
  // Only the first two points are real places; the other two slots are written as zeros.
  void ItemPoints(int16_t x[4], int16_t y[4], int16_t z[4]) const override;
  void StartPositions(int16_t x[4], int16_t y[4], int16_t z[4]) const override;
};

class TWMap01 : public TWMapAbstract {
 public:
  std::string BackgroundFile() const override;
  double PastBackEdge(int16_t x, int16_t y, int16_t z, double d) const override;
  double PastFrontEdge(int16_t x, int16_t y, int16_t z, double d) const override;
  // Up to y 157 the columns divide the hall, so the limit depends on where x starts: at y 150 and
  // x 185 it is 178, and d -10 gives 178 - 175 = 3.
  double PastLeftWall(int16_t x, int16_t y, int16_t z, double d) const override;
  double PastRightWall(int16_t x, int16_t y, int16_t z, double d) const override;
  double FloorGap(int16_t x, int16_t y, int16_t z, double d) const override;
  bool InPit(int16_t x, int16_t y, int16_t z) const override;
  bool OutOfArea(int16_t x, int16_t y, int16_t z) const override;
  int16_t ZoneCode(int16_t x, int16_t y, int16_t z) const override;
  void ItemPoints(int16_t x[4], int16_t y[4], int16_t z[4]) const override;
  void StartPositions(int16_t x[4], int16_t y[4], int16_t z[4]) const override;
};

// The stage maps as their controllers make them: course 1, with the stage's width and
// kind.
std::unique_ptr<KKMap01> MakeKKMap01();
std::unique_ptr<DGMap01> MakeDGMap01();
std::unique_ptr<TWMap01> MakeTWMap01();

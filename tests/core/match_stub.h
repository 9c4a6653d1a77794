// A mode controller with no rules of its own and a rectangular stage, for driving the
// shared match code from tests.
#pragma once

#include <memory>

#include "bare_match.h"
#include "core/action_state.h"
#include "core/event_abstract.h"
#include "core/map_abstract.h"
#include "core/sound_manager.h"

// Walls at xMin/xMax, edges at yMin/yMax, a flat floor at floorZ; OutOfArea beyond the
// area box; zone 3 above zone3Above.
class BoxMap : public MvMapAbstract {
 public:
  int xMin = 0, xMax = 368, yMin = 0, yMax = 200, floorZ = 0;
  int areaXMin = -1000, areaXMax = 1000;
  int zone3Above = 10000;

  std::string BackgroundFile() const override { return "images\\bgKakutou01.bmp"; }
  double PastBackEdge(int16_t, int16_t y, int16_t, double d) const override { return Clamp(yMin - (y + d)); }
  double PastFrontEdge(int16_t, int16_t y, int16_t, double d) const override { return Clamp((y + d) - yMax); }
  double PastLeftWall(int16_t x, int16_t, int16_t, double d) const override { return Clamp(xMin - (x + d)); }
  double PastRightWall(int16_t x, int16_t, int16_t, double d) const override { return Clamp((x + d) - xMax); }
  double FloorGap(int16_t, int16_t, int16_t z, double d) const override { return floorZ - (z + d); }
  bool InPit(int16_t, int16_t, int16_t) const override { return false; }
  bool OutOfArea(int16_t x, int16_t, int16_t) const override { return x < areaXMin || x > areaXMax; }
  int16_t ZoneCode(int16_t, int16_t, int16_t z) const override { return z > zone3Above ? 3 : 0; }

 private:
  static double Clamp(double v) { return v > 0 ? v : 0; }
};

// On top of the bare controller: a box stage, the players in a row at y 100 (x 40, 130,
// 220, 310) with 100 vitality, and the shared sound update.
class StubMatch : public BareMatch {
 public:
  StubMatch() {
    auto m = std::make_unique<BoxMap>();
    stage = m.get();
    stage->width = 368;
    map = std::move(m);
    for (int16_t p = 0; p < kPlayerCount; ++p) {
      Actor& a = actors[p];
      a.x = static_cast<int16_t>(40 + 90 * p);
      a.y = 100;
      a.vitality = 100;
    }
  }
  void UpdateSound() override { UpdateMatchSound(*this); }

  BoxMap* stage = nullptr;  // the installed map, owned by `map`
};

// A race match on a small course of the test's own making, for driving the race's
// input and state families without the real courses: flat ground at height 0 except
// where a test lays a floor box, zones in boxes, pits below a height, two walls and a
// goal line along x. The frame runs as the race runs it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "core/action_state.h"
#include "core/bare_match.h"
#include "core/map_abstract.h"
#include "modes/cc/cc_states.h"
#include "support/headless_fixture.h"

class StubCourse : public CCMapAbstract {
 public:
  // Inclusive on both ends; a floor box ignores z.
  struct Box {
    int x1, x2, y1, y2, z1, z2;
    int16_t value;
    bool Holds(int x, int y, int z) const {
      return x >= x1 && x <= x2 && y >= y1 && y <= y2 && z >= z1 && z <= z2;
    }
  };
  std::vector<Box> floors;
  std::vector<Box> zones;
  int pitBelow = -1000;  // in a pit below this height
  int leftWall = -1000, rightWall = 1000;
  int goalX = 1000;  // at the goal past this x

  StubCourse() {
    course = 1;
    width = 496;
    kind = 0;
  }
  std::string BackgroundFile() const override { return ""; }
  double PastBackEdge(int16_t, int16_t y, int16_t, double d) const override {
    return std::max(0.0, 0 - (y + d));
  }
  double PastFrontEdge(int16_t, int16_t y, int16_t, double d) const override {
    return std::max(0.0, (y + d) - 250);
  }
  double PastLeftWall(int16_t x, int16_t, int16_t, double d) const override {
    return std::max(0.0, leftWall - (x + d));
  }
  double PastRightWall(int16_t x, int16_t, int16_t, double d) const override {
    return std::max(0.0, (x + d) - rightWall);
  }
  double FloorGap(int16_t x, int16_t y, int16_t z, double d) const override {
    int floor = 0;
    for (const Box& b : floors) {
      if (b.Holds(x, y, b.z1)) {
        floor = b.value;
        break;
      }
    }
    return floor - (z + d);
  }
  bool InPit(int16_t, int16_t, int16_t z) const override { return z < pitBelow; }
  bool OutOfArea(int16_t, int16_t, int16_t) const override { return false; }
  int16_t ZoneCode(int16_t x, int16_t y, int16_t z) const override {
    for (const Box& b : zones) {
      if (b.Holds(x, y, z)) return b.value;
    }
    return 0;
  }
  void ItemSpawnPoints(int16_t x[2], int16_t y[2], int16_t z[2]) const override {
    for (int i = 0; i < 2; ++i) x[i] = y[i] = z[i] = 0;
  }
  void PlaceAtStart(const int16_t[4], Actor[4]) override {}
  bool AtGoal(int16_t x, int16_t, int16_t) const override { return x > goalX; }
  void SteerCpu(int16_t, int16_t*, Item[8], Actor[4], int16_t) const override {}

  // A zone over a patch of ground at any height.
  void Zone(int x1, int x2, int y1, int y2, int16_t code, int z1 = -1000, int z2 = 1000) {
    zones.push_back({x1, x2, y1, y2, z1, z2, code});
  }
  void Floor(int x1, int x2, int y1, int y2, int16_t height) {
    floors.push_back({x1, x2, y1, y2, 0, 0, height});
  }
};

class CCTestMatch : public BareMatchOf<RaceMatch> {
 public:
  CCTestMatch() {
    auto stub = std::make_unique<StubCourse>();
    course = stub.get();
    map = std::move(stub);
    race.currentCourse = 1;
    for (int16_t p = 0; p < kPlayerCount; ++p) {
      Actor& a = actors[p];
      a.breath = 2000;
      a.facing = 1;
      for (int16_t& b : a.buttons) b = 0;
      for (int16_t& b : a.prevButtons) b = 0;
      if (p > 0) {
        // Out of the way: parked off the course.
        a.actionState = ActionState::Parked;
        a.x = 496;
        a.y = 0;
        a.z = 256;
      }
    }
    for (uint8_t& r : soundRequest) r = 0;
  }
  void ReadHumanInput(int16_t i) override { ReadCCInput(*this, i); }
  void UpdateActor(int16_t i, int16_t a, int16_t b, int16_t c) override { UpdateCCActor(*this, i, a, b, c); }

  StubCourse* course;
};

// Player 0 standing at (100, 80, 0) facing right on flat ground; the others parked.
class CCMatchTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    match_ = std::make_unique<CCTestMatch>();
  }
  void TearDown() override {
    match_.reset();
    HeadlessTest::TearDown();
  }
  Actor& me() { return match_->actors[0]; }
  StubCourse& course() { return *match_->course; }
  RaceProgress& race() { return match_->race; }
  // One frame of player 0 alone with these buttons held now (the press edges against
  // the frame before).
  void Update(std::initializer_list<int> held = {}) {
    Hold(held);
    match_->frameCount += 1;
    match_->UpdateActor(0, 1, 2, 3);
  }
  void Hold(std::initializer_list<int> held) {
    for (int k = 0; k < 8; ++k) {
      me().prevButtons[k] = me().buttons[k];
      me().buttons[k] = 0;
    }
    for (int k : held) me().buttons[k] = 1;
  }
  // Frames until the state changes (at most limit); the frames run.
  int RunWhile(int16_t state, int limit, std::initializer_list<int> held = {}) {
    int n = 0;
    while (me().actionState == state && n < limit) {
      Update(held);
      ++n;
    }
    return n;
  }
  void Enter(int16_t state, int32_t frame = 0) {
    me().actionState = state;
    me().stateFrame = frame;
  }
  bool Requested(int sound) const { return match_->soundRequest[sound] != 0; }
  std::unique_ptr<CCTestMatch> match_;
};

// A ceiling-break match on its hall for driving the ceiling and the column states: four
// players on their own sides at their start places, a fresh ceiling, and the end of the
// frame as the race runs it (retired players placed, the ceiling test, the time limit).
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "core/action_state.h"
#include "core/bare_match.h"
#include "modes/tw/tw_ceiling.h"
#include "stages/single_stages.h"
#include "support/headless_fixture.h"

class TWTestMatch : public BareMatchOf<CeilingBreakMatch> {
 public:
  TWTestMatch() {
    auto hall = MakeTWMap01();
    mapKind = hall->kind;
    int16_t xs[4], ys[4], zs[4];
    hall->StartPositions(xs, ys, zs);
    map = std::move(hall);
    for (int16_t p = 0; p < kPlayerCount; ++p) {
      Actor& a = actors[p];
      a.x = xs[p];
      a.y = ys[p];
      a.z = zs[p];
      a.facing = p < 2 ? 1 : -1;
      for (int16_t& b : a.buttons) b = 0;
      for (int16_t& b : a.prevButtons) b = 0;
    }
    RaiseCeiling();
    for (uint8_t& r : soundRequest) r = 0;
  }
  // The race's retirement: out and not yet placed.
  void PlaceRetired(int16_t i) override {
    if (actors[i].actionState == ActionState::Out && place[i] == kPlaceStillPlaying) place[i] = kPlaceRetired;
  }
  // The frame's end after the players, items and shots have moved.
  void EndFrame() {
    for (int16_t i = 0; i < kPlayerCount; ++i) PlaceRetired(i);
    if (RunCeilingTest()) finished = 1;
    const int64_t limit = static_cast<int64_t>(settings.timeLimitTW) * 3600;
    if (limit != 0 && frameCount >= limit) {
      PlaceEveryoneRetired();
      finished = 1;
    }
  }
};

class TWMatchTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    match_ = std::make_unique<TWTestMatch>();
  }
  void TearDown() override {
    match_.reset();
    HeadlessTest::TearDown();
  }
  Actor& actor(int p) { return match_->actors[p]; }
  std::unique_ptr<TWTestMatch> match_;
};

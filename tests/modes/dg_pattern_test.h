// The shot-pattern states driven from their first frame to their return to Hover.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "core/action_state.h"
#include "core/shot.h"
#include "modes/dg_test_match.h"

struct PatternRun {
  size_t shots;
  int16_t stockOut;
  int32_t endFrame;  // the frame on which the state ended
};

// Player 0 at (48, 168, 48) facing right with shot power 8; player 1 out of play; the
// opponents 2 and 3 at x 320, level with him and 48 above.
class DGPatternTest : public DGMatchTest {
 protected:
  void SetUp() override {
    DGMatchTest::SetUp();
    match_->actors[1].actionState = ActionState::Out;
  }
  PatternRun Fire(int16_t number, int16_t stockIn, int16_t state = ActionState::ShotPatternA) {
    (state == ActionState::ShotPatternA ? me().shotStyle : me().altShotStyle) = number;
    stock().shotStock[0] = stockIn;
    match_->shots.clear();
    Enter(state);
    int32_t frames = 0;
    while (me().actionState == state && frames < 200) {
      Update();
      ++frames;
    }
    return {match_->shots.size(), stock().shotStock[0], frames};
  }
  const Shot& shot(size_t k) { return match_->shots.at(k); }
  // The shots' common make: unblockable danmaku shots of player 0's team picture.
  void ExpectPatternShots(int16_t number, int16_t power) {
    for (const Shot& s : match_->shots) {
      EXPECT_EQ(s.owner, 0) << "pattern " << number;
      EXPECT_EQ(s.blockable, 0) << "pattern " << number;
      EXPECT_EQ(s.danmaku, 1) << "pattern " << number;
      EXPECT_EQ(s.power, power) << "pattern " << number;
      EXPECT_EQ(s.y, 168) << "pattern " << number;
    }
  }
};

// Racers heaving and throwing other racers.
#include "cc_test_match.h"
#include "core/action_state.h"

namespace {

class CCCarryTest : public CCMatchTest {
 protected:
  // Sets up the hold by hand, with no grab played out. The held racer lies at depth 70, away from
  // the thrower's 80, so the throw test can tell whose depth the body takes.
  Actor& HoldDowned() {
    Actor& held = match_->actors[2];
    held.actionState = ActionState::Downed;
    held.x = 100;
    held.y = 70;
    held.z = 30;
    held.grabStrength = 1;
    held.cpuParams[1] = 4;
    me().heldPlayer = 2;
    return held;
  }
};

TEST_F(CCCarryTest, ThrowingADownedRacerSendsHimFlying) {
  Actor& held = HoldDowned();
  me().facing = -1;
  Enter(141);
  // The throw lets go on the seventh update. The thrower stays in 141 after that, with his hands
  // already empty.
  for (int k = 0; k < 7; ++k) Update();
  EXPECT_EQ(held.actionState, ActionState::ThrownBody);
  EXPECT_DOUBLE_EQ(held.vx, -2.0);
  EXPECT_EQ(held.facing, 1);
  EXPECT_EQ(held.y, 80) << "thrown from the thrower's depth";
  EXPECT_EQ(held.downCounter, 1500);
  EXPECT_EQ(held.lastAttacker, 0);
  EXPECT_EQ(held.damageFrom[0], 8);
  EXPECT_EQ(held.mayHit[0], 1);
  EXPECT_EQ(me().heldPlayer, kNoPlayer);
  EXPECT_EQ(match_->score[0][0], 5);
  EXPECT_EQ(RunWhile(141, 30), 14);
}

TEST_F(CCCarryTest, ThrowPaysEvenWithNobodyHeld) {
  Enter(141);
  for (int k = 0; k < 7; ++k) Update();
  EXPECT_EQ(match_->score[0][0], 5);
  EXPECT_TRUE(Requested(kSoundShot));
}

// Seven updates leave the held racer where he was; the eighth moves him from x 100 to 124 and from
// height 30 down to 10.
TEST_F(CCCarryTest, HeaveHoldsHimOutInFrontFromFrameEight) {
  Actor& held = HoldDowned();
  Enter(131);
  for (int k = 0; k < 7; ++k) Update();
  EXPECT_EQ(held.x, 100);
  EXPECT_EQ(held.z, 30);
  Update();
  EXPECT_EQ(held.x, 124);
  EXPECT_EQ(held.z, 10);
  EXPECT_EQ(me().mayHit[0], 1);
}

}  // namespace

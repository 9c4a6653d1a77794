// The race's hit reactions, flights, downs, trips and bumps, run through the racer's frame.
#include <array>

#include "cc_test_match.h"
#include "core/action_state.h"
#include "core/item.h"

namespace {

using CCReactionsTest = CCMatchTest;

// He rises once the counter has reached 1800: 180 frames at 10, or 30 frames at an average of 60,
// with one more frame for the rise itself. The counter is cleared before each run because Enter
// leaves it alone.
TEST_F(CCReactionsTest, MashingGetsADownedRacerUpSooner) {
  Enter(ActionState::Downed);
  me().downCounter = 0;
  const int idle = RunWhile(ActionState::Downed, 400);
  EXPECT_EQ(idle, 181) << "180 frames of 10, then the rise";
  EXPECT_EQ(me().actionState, ActionState::GetUp);

  Enter(ActionState::Downed);
  me().downCounter = 0;
  int n = 0;
  while (me().actionState == ActionState::Downed && n < 400) {
    // Letting go on the odd frames makes every even one a fresh press, as presses are judged
    // against the frame before.
    if (n % 2 == 0) {
      Update({kButtonA, kButtonB});
    } else {
      Update();
    }
    ++n;
  }
  EXPECT_EQ(n, 31) << "a press of A and of B every other frame: 60 a frame";
}

// With no vitality left, the first frame on the ground turns lying into the knock-out. He is moved
// to the origin one frame after he is out, not on the change itself.
TEST_F(CCReactionsTest, KnockedOutWhileDownedThenOut) {
  Enter(ActionState::Downed);
  me().vitality = 0;
  me().z = 0;
  Update();
  EXPECT_EQ(me().actionState, ActionState::KnockedOut);
  const int n = RunWhile(ActionState::KnockedOut, 200);
  EXPECT_EQ(n, 80);
  EXPECT_EQ(me().actionState, ActionState::Out);
  EXPECT_TRUE(Requested(15));
  Update();
  EXPECT_EQ((std::array<int, 3>{me().x, me().y, me().z}), (std::array<int, 3>{0, 0, 0}));
}

// A grab strength of 3 gives a push of 0.8125, below the least of 1, so it is raised. A strength
// of 0 gives 1.3, which stands as it is, and a higher hop of 3 instead of 2.
TEST_F(CCReactionsTest, BumpSendsHimBackAtLeastAPixel) {
  for (int16_t facing : {1, -1}) {
    Enter(ActionState::Bump);
    me().facing = facing;
    me().grabStrength = 3;
    me().vx = 2 * facing;
    Update();
    EXPECT_EQ(me().vx, -facing) << "0.8125 raised to 1, away from his facing " << facing;
    EXPECT_EQ(me().vz, 2);
    EXPECT_TRUE(Requested(kSoundHit));
  }
  Enter(ActionState::Bump);
  me().facing = 1;
  me().grabStrength = 0;
  Update();
  EXPECT_DOUBLE_EQ(me().vx, -1.3);
  EXPECT_EQ(me().vz, 3);
  const int n = RunWhile(ActionState::Bump, 100);
  EXPECT_LT(n, 100);
  EXPECT_EQ(me().actionState, ActionState::Stand) << "a bump ends standing";
}

// Carrying is recorded on both the item and the racer, so both are set by hand. The flight slows
// him by 0.25 on its first frame and costs 5 points by its end.
TEST_F(CCReactionsTest, BlownAwayDropsTheItemButKeepsTheHeldRacer) {
  Item& item = match_->items[2];
  item.kind = 1;
  item.state = ItemState::Carried;
  me().carriedItem = 2;
  me().carriedKind = 1;
  me().heldPlayer = 1;
  match_->actors[1].actionState = ActionState::Downed;
  Enter(ActionState::BlownAwayFront);
  me().grabStrength = 1;
  me().vx = -2;
  Update();
  EXPECT_EQ(me().carriedKind, 0);
  EXPECT_EQ(item.state, ItemState::Bounce1);
  EXPECT_EQ(me().heldPlayer, 1);
  EXPECT_EQ(me().raisedBox, 1);
  EXPECT_DOUBLE_EQ(me().vx, -1.75);
  RunWhile(ActionState::BlownAwayFront, 200);
  EXPECT_EQ(me().actionState, ActionState::Downed);
  EXPECT_EQ(me().vx, 0);
  EXPECT_EQ(match_->score[0][0], -5);
}

TEST_F(CCReactionsTest, ThrownRacerLandsHurtWithASound) {
  Enter(ActionState::ThrownBody);
  me().grabStrength = 2;
  me().vx = 1;
  me().vz = 3.5;
  const int n = RunWhile(ActionState::ThrownBody, 200);
  EXPECT_LT(n, 200);
  EXPECT_EQ(me().actionState, ActionState::Downed);
  EXPECT_EQ(me().stateFrame, 0);
  EXPECT_EQ(me().pendingDamage, 6);
  EXPECT_TRUE(Requested(4));
  EXPECT_EQ(match_->score[0][0], -5);
}

// The wall cuts the slide short and throws him back. For the second run the wall is moved away and
// x reset, so the state lasts its full length.
TEST_F(CCReactionsTest, StunnedDashSlidesIntoAWall) {
  course().rightWall = 110;
  Enter(64);
  me().facing = 1;
  int n = RunWhile(64, 200);
  EXPECT_LT(n, 20);
  EXPECT_EQ(me().actionState, ActionState::BlownAwayFront);

  course().rightWall = 1000;
  me().x = 100;
  Enter(64);
  n = RunWhile(64, 400);
  EXPECT_EQ(n, 150) << "without a wall he is up at frame 150";
  EXPECT_EQ(me().actionState, ActionState::Stand);
}

// Each frame takes down time + 1 = 3 from the counter: 1000 to 997, then 994, and the press takes
// 16 more, leaving 978. Two frames here and four below make six in the state.
TEST_F(CCReactionsTest, StruckWhileLyingPutsOffRising) {
  Enter(ActionState::DownedHit);
  me().downCounter = 1000;
  me().downTime = 2;
  Update();
  EXPECT_EQ(me().downCounter, 997) << "down time 2, and 1";
  Update({kButtonA});
  EXPECT_EQ(me().downCounter, 978) << "struggling loses 2 x 2 + 12 more";
  const int n = RunWhile(ActionState::DownedHit, 20);
  EXPECT_EQ(n, 4);
  EXPECT_EQ(me().actionState, ActionState::Downed);
}

TEST_F(CCReactionsTest, FlinchAndKnockDownStand) {
  Enter(ActionState::FlinchFront);
  EXPECT_EQ(RunWhile(ActionState::FlinchFront, 100), 17);
  EXPECT_EQ(me().actionState, ActionState::Stand);
  Enter(ActionState::KnockedDown);
  EXPECT_EQ(RunWhile(ActionState::KnockedDown, 100), 44);
}

}  // namespace

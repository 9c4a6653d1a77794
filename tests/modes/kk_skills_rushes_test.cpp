// The rushes, spins and evasions, one actor update at a time.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/action_state.h"
#include "core/geometry.h"
#include "core/item.h"
#include "modes/kk_skill_test.h"

namespace {

// Drives player 0 through rushes, spins, jumps and teleports and pins the frames on which things
// happen. A test enters a state, runs updates with chosen buttons and reads the actor;
// RunUntilLeft then carries on to the end and gives the frame on which the state was left, counted
// from the state's start and not from the call. Position, facing and speed survive from one state
// to the next, so tests that play several states in a row often put them back first.
constexpr int16_t kLeapJump = 18;
constexpr int16_t kFall = 21;
constexpr int16_t kPickUp = 51;
constexpr int16_t kTumble = 86;

class KKRushesTest : public KKSkillTest {
 protected:
  // Worked out afresh at each call, so the expected speed follows the stats player 0 has at that
  // moment.
  double Walk() { return ComputeWalkVelocity(me()); }
  // The frames of the first limit on which the state arms its hits.
  std::vector<int32_t> ArmedFrames(int16_t state, int limit) {
    std::vector<int32_t> frames;
    Start(state);
    for (int n = 1; n <= limit && me().actionState == state; ++n) {
      // Without clearing first, flags armed on frame 1 would still be set later, and the frames
      // after it would be listed as well.
      Disarm();
      Update();
      if (me().actionState == state && Armed()) frames.push_back(n);
    }
    return frames;
  }
};

// ---- dash rushes -----------------------------------------------------------------------

struct RushCase {
  int16_t state;
  double launch;
  int sound;
  // Frame on which the state is left, counting from its start, so the four updates made beforehand
  // are part of it.
  int32_t end;
};

TEST_F(KKRushesTest, RushesLaunchFromTheWalkSpeedOnFrame4AndEndByStandingUp) {
  const RushCase cases[] = {
      {332, 1.4, 0, 31}, {336, 2.7, 0, 31}, {352, 2.3, 0, 30}, {369, 2.7, 0, 31},
      {413, 2, 0, 31},   {415, 2, 0, 31},   {417, 2, 0, 45},   {433, 2.7, 36, 38},
  };
  for (const RushCase& c : cases) {
    // The rush before this one ran some way; starting again from 150 keeps the later ones clear of
    // the wall.
    match_->Place(0, 150, 90);
    Start(c.state);
    for (int n = 1; n <= 3; ++n) Update();
    ClearSounds();
    me().vx = 0;  // standing still: the launch does not build on the speed
    Update({kButtonDown});
    EXPECT_DOUBLE_EQ(me().vx, c.launch * Walk()) << c.state;
    EXPECT_EQ(match_->soundRequest[c.sound], 1) << c.state;
    if (c.state != 433) {
      EXPECT_EQ(me().vy, 1) << c.state << " steers in depth";
    }
    EXPECT_EQ(RunUntilLeft(c.state), c.end) << c.state;
    EXPECT_EQ(me().actionState, ActionState::Stand) << c.state;
  }
}

TEST_F(KKRushesTest, RushesArmOnTheirOwnFrames) {
  EXPECT_EQ(ArmedFrames(332, 20), (std::vector<int32_t>{1, 7, 13, 19}));
  EXPECT_EQ(ArmedFrames(336, 20), (std::vector<int32_t>{4}));
  EXPECT_EQ(ArmedFrames(433, 20), (std::vector<int32_t>{5, 10, 15, 20}));
}

TEST_F(KKRushesTest, ChargingRushBouncesOffOnceItHits) {
  Start(369);
  for (int n = 1; n <= 4; ++n) Update();
  me().mayHit[1] = 0;  // the hit of frame 4 landed
  // A cleared flag is how the rush learns that it struck player 1, so the bounce comes on the
  // update after the hit.
  Update();
  EXPECT_EQ(me().actionState, kFall);
  EXPECT_EQ(me().vz, 3.5);
  EXPECT_EQ(me().vx, -0.5);
  EXPECT_EQ(me().raisedBox, 1);
}

TEST_F(KKRushesTest, ItemRushIsAbandonedWithAnItemAndChargesWithAHeldA) {
  Start(352);
  for (int n = 1; n <= 4; ++n) Update();
  me().carriedKind = 3;
  Update();
  EXPECT_EQ(me().actionState, ActionState::Stand);
  EXPECT_FALSE(Armed());

  // Back to empty hands first, or the second run would be given up like the first one.
  me().carriedKind = 0;
  me().abilities[10] = 1;
  Start(352);
  for (int n = 1; n < 30; ++n) Update();
  Update({kButtonA});
  EXPECT_EQ(me().actionState, 321) << "A held at the end: the A strike's charge";
  EXPECT_EQ(me().cpuPlan, kPlanMoveUnderWay);
}

TEST_F(KKRushesTest, MissedRushesSlowUntilFrame30) {
  for (int16_t state : {414, 416, 475}) {
    Start(state);
    // Set after Start so that the first slowing step is seen alone: 2 * 0.88 = 1.76.
    me().vx = 2;
    Update();
    EXPECT_DOUBLE_EQ(me().vx, 2 * 0.88) << state;
    EXPECT_EQ(RunUntilLeft(state), 30) << state;
  }
}

// ---- spins -----------------------------------------------------------------------------

TEST_F(KKRushesTest, DashSpinTurnsTwiceAndStandsUpAt24) {
  EXPECT_EQ(ArmedFrames(426, 23), (std::vector<int32_t>{3, 9, 15, 21}));
  // ArmedFrames has just played 23 frames of the spin and turned him on the way, so the facing is
  // set again.
  me().facing = 1;
  Start(426);
  for (int n = 1; n <= 11; ++n) Update();
  EXPECT_EQ(me().facing, 1);
  Update();
  EXPECT_EQ(me().facing, -1) << "turned on frame 12";
  EXPECT_EQ(RunUntilLeft(426), 24);
  EXPECT_EQ(me().facing, 1);
}

TEST_F(KKRushesTest, AirSpinLandsIntoTheGroundSpinAtLeastAtSpinSpeed) {
  struct Case { double vx; double expected; };
  const double w = Walk();
  // One speed lies below the floor of 1.5 times the walk speed and is raised to it; the other lies
  // above and is kept.
  const Case cases[] = {{0.5, 1.5 * w}, {9.0, 9.0}};
  for (const Case& c : cases) {
    match_->Place(0, 150, 90);
    me().z = 1;
    me().vx = c.vx;
    me().facing = -1;
    Start(307);
    Update();
    EXPECT_EQ(me().facing, 1) << "faces the way it flies";
    for (int n = 0; n < 10 && me().actionState == 307; ++n) Update();
    ASSERT_EQ(me().actionState, 306);
    EXPECT_EQ(me().dashing, 1);
    EXPECT_NEAR(me().vx, c.expected, 0.4) << "from " << c.vx;
  }
}

TEST_F(KKRushesTest, GroundSpinHasNoEndOfItsOwnButAWall) {
  Start(306);
  me().vx = 2;
  for (int n = 0; n < 30; ++n) Update({kButtonUp});
  EXPECT_EQ(me().actionState, 306);
  EXPECT_EQ(me().vx, 2) << "no friction";
  EXPECT_EQ(me().vy, -1);
  // No button is needed to keep the spin going. The count of 300 just stops the loop if no wall is
  // met.
  for (int n = 0; n < 300 && me().actionState == 306; ++n) Update();
  EXPECT_EQ(me().actionState, ActionState::BlownAwayFront) << "the ring wall stops it";
  EXPECT_EQ(me().vx, 1) << "at half speed, the same way";
}

// ---- zig-zag, teleport, dash jumps ------------------------------------------------------

TEST_F(KKRushesTest, ZigZagSweepsFivePixelsOfDepthPerFrame) {
  match_->Place(0, 60, 90);
  Start(446);
  // ys[n - 1] is the depth after update n, and it shows the speeds of the frames before n.
  std::vector<int> ys;
  for (int n = 1; n <= 25; ++n) {
    Update();
    ys.push_back(me().y);
  }
  // Each frame's speed moves the actor on the next frame's motion step.
  EXPECT_EQ(ys[0], 90);
  EXPECT_EQ(ys[3], 90 - 15) << "15 back on frames 1 to 3";
  // Frames 4 to 9 go 6 * 5 = 30 the other way, to 105; frames 10 to 15 return to 75, and 16 to 21
  // go to 105 again.
  EXPECT_EQ(ys[9], 90 - 15 + 30);
  EXPECT_EQ(ys[15], 90 - 15);
  EXPECT_EQ(ys[21], 90 + 15);
  EXPECT_EQ(ys[24], 90) << "and 15 back on 22 to 24";
  EXPECT_EQ(RunUntilLeft(446, {kButtonLeft}), 38);
  EXPECT_EQ(me().actionState, ActionState::Dash);
  EXPECT_EQ(me().facing, -1);
}

TEST_F(KKRushesTest, TeleportAgainstNobodyStrikesOnTheSpotThenTumbles) {
  // Out removes all three others as targets; one left in play ahead of him could draw the
  // teleport.
  for (int16_t i = 1; i < 4; ++i) match_->actors[i].actionState = ActionState::Out;
  Start(359);
  Update();
  EXPECT_EQ(me().x, 150) << "nobody ahead: on the spot";
  EXPECT_TRUE(Armed());
  EXPECT_EQ(match_->soundRequest[37], 1);
  // The armed flags are left alone here, which is what a miss looks like to the state.
  Update();
  EXPECT_EQ(me().actionState, kTumble) << "a strike that hits nobody overreaches";
  EXPECT_EQ(me().vz, 2);
}

TEST_F(KKRushesTest, TeleportJumpsNextToTheTargetAhead) {
  match_->Place(1, 200, 70);
  Start(359);
  Update();
  EXPECT_EQ(me().x, 200 - 12);
  EXPECT_EQ(me().y, 70);
  me().mayHit[0] = 0;  // the strike landed
  EXPECT_EQ(RunUntilLeft(359), 25);
  EXPECT_EQ(me().actionState, ActionState::Stand);
}

TEST_F(KKRushesTest, AirDashBecomesALeapJumpAtFrame16) {
  me().z = 40;
  me().raisedBox = 1;
  me().bonusShots = 2;
  Start(465);
  Update();
  EXPECT_DOUBLE_EQ(me().vx, 1.7 * Walk());
  EXPECT_EQ(me().bonusShots, 1);
  EXPECT_EQ(RunUntilLeft(465), 16);
  EXPECT_EQ(me().actionState, kLeapJump);
  // He joins the leap jump at frame 6, past its opening frames.
  EXPECT_EQ(me().stateFrame, 6);
}

TEST_F(KKRushesTest, DashJumpRisesAndLands) {
  Start(464);
  Update({kButtonUp});
  EXPECT_EQ(me().vz, 3.2);
  EXPECT_EQ(me().vy, -1.2);
  EXPECT_EQ(me().raisedBox, 1);
  RunUntilLeft(464);
  EXPECT_EQ(me().actionState, ActionState::Land);
}

// ---- item spins --------------------------------------------------------------------------

struct ItemSpinCase {
  int16_t state;
  bool air;
  double vy;  // after frame 1 with down held
  // The air spins end one frame later than the ground ones in the same row, 37 against 36 and 25
  // against 24.
  int32_t end;
  int16_t after;
};

TEST_F(KKRushesTest, ItemSpinsSoundEveryNineFramesAndEndOnTime) {
  const ItemSpinCase cases[] = {
      {308, false, 0.8, 36, ActionState::Stand}, {437, false, 0.75, 24, ActionState::Stand},
      {310, true, 0, 37, kFall},                 {438, true, 0, 25, kFall},
  };
  for (const ItemSpinCase& c : cases) {
    match_->Place(0, 150, 90);
    if (c.air) {
      me().z = 3000;  // high enough not to land
      me().raisedBox = 1;
    }
    me().vx = 1.5;
    Start(c.state);
    ClearSounds();
    Update({kButtonDown});
    EXPECT_EQ(me().vy, c.vy) << c.state;
    EXPECT_TRUE(Armed()) << c.state;
    EXPECT_EQ(me().vz, 0) << c.state << " no gravity on frame 1";
    EXPECT_EQ(match_->soundRequest[kSoundSpark], 0);
    Update();
    EXPECT_EQ(match_->soundRequest[kSoundSpark], 1) << c.state << " frame 2";
    EXPECT_EQ(me().vx, 1.5) << c.state << " keeps its speed";
    EXPECT_EQ(RunUntilLeft(c.state), c.end) << c.state;
    EXPECT_EQ(me().actionState, c.after) << c.state;
  }
}

TEST_F(KKRushesTest, SweepingSwingStandsUpAt24) {
  Start(422);
  Update();
  EXPECT_TRUE(Armed());
  Update();
  Update();
  EXPECT_EQ(match_->soundRequest[49], 1);
  EXPECT_EQ(RunUntilLeft(422), 24);
}

// ---- evasions --------------------------------------------------------------------------

TEST_F(KKRushesTest, BackFlipLeapsBackwardUnhittableAndLands) {
  Start(421);
  Update();
  EXPECT_EQ(me().vx, -3.2);
  EXPECT_EQ(me().vz, 2.5);
  EXPECT_FALSE(Armed());
  RunUntilLeft(421);
  EXPECT_EQ(me().actionState, ActionState::Land);
  EXPECT_LT(me().x, 150);
}

TEST_F(KKRushesTest, RisingTeleportMovesExactly44WhateverTheSpeed) {
  for (int16_t speed : {0, 9}) {
    // Very different speeds must give the same distance, so the move cannot depend on this stat.
    me().speed = speed;
    match_->Place(0, 150, 90);
    Start(318);
    for (int n = 1; n <= 7; ++n) Update({kButtonRight, kButtonDown});
    // A speed set on one frame moves the actor on the next, so the eighth update finishes the
    // movement of the seventh.
    Update();
    EXPECT_EQ(me().x, 150 + 44) << "speed " << speed;
    EXPECT_EQ(me().y, 90 + 12);
    EXPECT_EQ(me().z, 28);
    RunUntilLeft(318);
    EXPECT_EQ(me().actionState, ActionState::Land);
    const int16_t v = match_->settings.invincibilityRule;
    // For a rule of 2 the timer is set to 2 * 2 * 5 + 5 = 25 and reads 24 here.
    EXPECT_EQ(me().invincibleTimer, v * v * 5 + 5 - 1) << "counted down once by the frame";
  }
}

TEST_F(KKRushesTest, JumpToTheNearestLyingItemOrTumble) {
  Start(425);
  EXPECT_EQ(RunUntilLeft(425), 21);
  EXPECT_EQ(me().actionState, kTumble) << "no item lies on the stage";
  EXPECT_EQ(me().vx, 1);

  Item& far = match_->items[0];
  far.state = ItemState::Lying;
  far.x = 40;
  far.y = 90;
  Item& near = match_->items[1];
  near.state = ItemState::Lying;
  near.x = 170;
  near.y = 95;
  // A decoy: at x 151 it is the nearest of the three, but it is carried, so the search must pass
  // it over.
  match_->items[2] = near;
  match_->items[2].state = ItemState::Carried;
  match_->items[2].x = 151;
  // The tumble may have moved him, and the distances along x of 110, 20 and 1 hold from 150.
  match_->Place(0, 150, 90);
  Start(425);
  RunUntilLeft(425);
  EXPECT_EQ(me().actionState, kPickUp);
  EXPECT_EQ(me().x, 170);
  EXPECT_EQ(me().y, 95);
}

}  // namespace

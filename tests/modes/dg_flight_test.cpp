// Hovering and flying, the stage's ceiling, the hit reactions in flight, being shot
// down and falling out, and the four flying moves.
#include <gtest/gtest.h>

#include "core/action_state.h"
#include "core/actor.h"
#include "core/item.h"
#include "modes/dg/dg_states.h"
#include "modes/dg_test_match.h"

namespace {

// Takes one player through the states of the air. A test puts him in a state, seeds the speeds,
// height or counters in question, lets frames pass with Update or Run and looks at what is left.
// Hover is where flight comes to rest: a flinch, a stun, a shot-down with lives left and the four
// moves lead back to it, while FallingOut leads on to Out. Frame counts add up across the calls,
// so a changed Run shifts the checks after it.
class DGFlightTest : public DGMatchTest {
 protected:
  // Frames in a row with the same buttons held.
  void Run(int frames, std::initializer_list<int> held = {}) {
    // The list is the same on each frame, so a button is freshly pressed on the first frame at
    // most and merely held after it.
    for (int i = 0; i < frames; ++i) Update(held);
  }
};

struct SpeedCase {
  int16_t attribute;
  double speed;
};

TEST_F(DGFlightTest, FlightSpeedsFollowTheTwoFlightAttributes) {
  // The speed is 0.8 plus 0.2 for each point: attribute 3 gives 1.4. It is set at once, not built
  // up, so a single frame turns 1.4 into -1.4.
  const SpeedCase cases[] = {{0, 0.8}, {1, 1.0}, {2, 1.2}, {3, 1.4}};
  for (const SpeedCase& c : cases) {
    me().raceAttrs[4] = c.attribute;
    me().raceAttrs[5] = c.attribute;
    Enter(ActionState::Fly);
    Update({kButtonRight, kButtonUp});
    EXPECT_EQ(me().facing, 1);
    EXPECT_DOUBLE_EQ(me().vx, c.speed) << "attribute " << c.attribute << " to the right";
    EXPECT_DOUBLE_EQ(me().vz, c.speed) << "attribute " << c.attribute << " up";
    EXPECT_EQ(me().actionState, ActionState::FlyUp);
    Update({kButtonLeft, kButtonDown});
    EXPECT_EQ(me().facing, -1);
    EXPECT_DOUBLE_EQ(me().vx, -c.speed) << "attribute " << c.attribute << " to the left";
    EXPECT_DOUBLE_EQ(me().vz, -c.speed) << "attribute " << c.attribute << " down";
    EXPECT_EQ(me().actionState, ActionState::Fly);
    EXPECT_EQ(me().stateFrame, 2) << "the frame count runs on across Fly and FlyUp";
  }
}

TEST_F(DGFlightTest, WithoutAHorizontalDirectionTheSpeedFadesAndFlightGoesOn) {
  Enter(ActionState::Fly);
  me().vx = 1.0;
  me().vz = 0.4;
  Update({kButtonDown});
  EXPECT_DOUBLE_EQ(me().vx, 0.95);
  EXPECT_EQ(me().actionState, ActionState::Fly);
  Update({kButtonRight});
  // The first frame's down press replaced the 0.4 by -0.8, the speed at attribute 0, and the fade
  // then leaves -0.76.
  EXPECT_DOUBLE_EQ(me().vz, -0.8 * 0.95) << "no vertical direction: the vertical speed fades";
  EXPECT_EQ(me().actionState, ActionState::Fly);
}

TEST_F(DGFlightTest, ReleasingEveryDirectionHoversAtOnceKeepingTheVerticalSpeed) {
  Enter(ActionState::FlyUp);
  me().vz = 1.2;
  me().vx = 1.0;
  Update();
  EXPECT_EQ(me().actionState, ActionState::Hover);
  EXPECT_EQ(me().stateFrame, 0);
  EXPECT_EQ(me().raisedBox, 1);
  EXPECT_DOUBLE_EQ(me().vz, 1.2 * 0.95);
  EXPECT_DOUBLE_EQ(me().vx, 0.95);
  Update();
  // Flight fades by a factor and Hover by a fixed step: 1.2 becomes 1.14 on the frame of release,
  // still as flight, then 0.96.
  EXPECT_DOUBLE_EQ(me().vz, 1.2 * 0.95 - 0.18) << "Hover damps what flight left";
  EXPECT_DOUBLE_EQ(me().vx, 0.95 - 0.18);
}

TEST_F(DGFlightTest, AHoveringPlayerHangsInTheAirAndComesToRest) {
  // The speeds are no multiples of the 0.18 step, so the damping has to stop at zero instead of
  // swinging past it: 0.3, 0.12, 0.
  me().vx = 0.3;
  me().vy = 2;
  me().vz = -0.1;
  me().raisedBox = 0;
  Run(40);
  EXPECT_EQ(me().actionState, ActionState::Hover) << "never sent into a fall";
  EXPECT_EQ(me().raisedBox, 1);
  EXPECT_EQ(me().vx, 0);
  EXPECT_EQ(me().vy, 0);
  EXPECT_EQ(me().vz, 0);
  EXPECT_EQ(me().z, 48);
}

struct CeilingCase {
  int16_t zIn;
  double vz;
  int16_t zOut;
};

TEST_F(DGFlightTest, TheHeadStopsAtTheStagesCeiling) {
  // A step that would end above 120 is dropped whole, not cut short: 118 + 3 leaves 118, while 118
  // + 2 reaches 120. From 130, already above, the way down is free and gives 127.
  const CeilingCase cases[] = {
      {118, 3, 118}, {118, 2, 120}, {120, 1, 120}, {100, 3, 103}, {130, -3, 127}, {120, -2, 118},
  };
  for (const CeilingCase& c : cases) {
    Enter(ActionState::FlyUp);
    me().z = c.zIn;
    me().vz = c.vz;
    Update({c.vz > 0 ? kButtonUp : kButtonDown});
    EXPECT_EQ(me().z, c.zOut) << "from " << c.zIn << " with a step of " << c.vz;
  }
}

TEST_F(DGFlightTest, OnlyAFreshPressOfDownAtTheFloorLands) {
  Enter(ActionState::Fly);
  me().z = 2;
  me().vz = -1;
  Run(5, {kButtonDown});
  EXPECT_EQ(me().z, 0);
  EXPECT_EQ(me().actionState, ActionState::Fly) << "holding down at the floor flies on";
  // Right keeps him flying while down is let go, since a frame without any direction would end in
  // Hover; after that, down can count as a fresh press.
  Update({kButtonRight});
  Update({kButtonRight, kButtonDown});
  EXPECT_EQ(me().actionState, ActionState::Land);
  EXPECT_EQ(me().z, 0);
}

TEST_F(DGFlightTest, PressingDownInTheAirDoesNotLand) {
  Enter(ActionState::Fly);
  Update({kButtonRight});
  Update({kButtonRight, kButtonDown});
  EXPECT_EQ(me().actionState, ActionState::Fly);
}

TEST_F(DGFlightTest, AFlinchInFlightSlowsOnlyInItsMiddleAndHoversAtFrame22) {
  match_->settings.difficulty = 3;
  Enter(ActionState::FlightFlinch);
  // Fast enough that the eleven slowing steps, 1.98 in all, leave 1.02; a speed that ran out
  // earlier would hide a step too many. The calls add up to 5 + 11 + 5 + 1 = 22 frames.
  me().vx = 3;
  Run(5);
  EXPECT_DOUBLE_EQ(me().vx, 3) << "no slowing before frame 6";
  Run(11);
  EXPECT_NEAR(me().vx, 3 - 11 * 0.18, 1e-9) << "slowed on frames 6 to 16";
  Run(5);
  EXPECT_NEAR(me().vx, 3 - 11 * 0.18, 1e-9) << "no slowing after frame 16";
  EXPECT_EQ(me().actionState, ActionState::FlightFlinch);
  Update();
  EXPECT_EQ(me().actionState, ActionState::Hover);
  EXPECT_EQ(me().cpuPlan, 1);
  EXPECT_EQ(me().cpuPlanTimer, 0) << "the hardest setting leaves no pause";
}

TEST_F(DGFlightTest, AFlinchLeavesTheComputerAPauseByDifficulty) {
  // Stops before level 3, whose step of 0 would make the remainder below a division by zero. The
  // pause varies, hence the rounds: at level 0 it is a multiple of 3 up to 30, at level 2 a whole
  // number up to 10.
  for (int16_t difficulty = 0; difficulty < 3; ++difficulty) {
    match_->settings.difficulty = difficulty;
    for (int round = 0; round < 20; ++round) {
      Enter(ActionState::FlightFlinch);
      Run(22);
      const int step = 3 - difficulty;
      EXPECT_EQ(me().cpuPlanTimer % step, 0) << "difficulty " << difficulty;
      EXPECT_LE(me().cpuPlanTimer, 10 * step) << "difficulty " << difficulty;
    }
  }
}

struct StunCase {
  int16_t invincibilityRule;
  int16_t invincibleAfterFrame;  // set by the recovery, then the frame's tail counts one
};

TEST_F(DGFlightTest, AStunInFlightCountsTo2000ThenHoversGuarded) {
  const StunCase cases[] = {{0, 2}, {1, 7}, {2, 22}};
  for (const StunCase& c : cases) {
    match_->settings.invincibilityRule = c.invincibilityRule;
    me().downTime = 2;
    // The counter is looked at before it is raised: the first frame takes 1990 to 2010 and he
    // stays stunned, the next finds it over 2000 and frees him. Recovery then leaves 330 for each
    // point of downTime, 660 here.
    me().downCounter = 1990;
    me().vx = 2;
    Enter(ActionState::FlightStunned);
    Update();
    EXPECT_EQ(me().downCounter, 2010);
    EXPECT_DOUBLE_EQ(me().vz, -0.25) << "a slow sink on the first frame";
    EXPECT_EQ(me().actionState, ActionState::FlightStunned);
    Update();
    EXPECT_EQ(me().actionState, ActionState::Hover) << "rule " << c.invincibilityRule;
    EXPECT_EQ(me().vx, 0);
    EXPECT_EQ(me().vz, 0);
    EXPECT_EQ(me().raisedBox, 1);
    EXPECT_EQ(me().downCounter, 660);
    EXPECT_EQ(me().invincibleTimer, c.invincibleAfterFrame) << "rule " << c.invincibilityRule;
  }
}

TEST_F(DGFlightTest, AStunFromNothingLastsAHundredFramesOfCounting) {
  me().downCounter = 0;
  me().vx = 3;
  Enter(ActionState::FlightStunned);
  Run(9);
  EXPECT_DOUBLE_EQ(me().vx, 3) << "the drift is kept until frame 10";
  // Frame 100 brings the counter to exactly 2000, at 20 a frame, and it takes one more frame to
  // act on it.
  Run(91);
  EXPECT_EQ(me().downCounter, 2000);
  EXPECT_EQ(me().actionState, ActionState::FlightStunned);
  EXPECT_EQ(me().vx, 0) << "slowed from frame 10 on";
  Update();
  EXPECT_EQ(me().actionState, ActionState::Hover);
}

TEST_F(DGFlightTest, AStunnedPlayerLetsHisItemSinkAndFallsOutWithoutVitality) {
  me().carriedKind = 3;
  me().carriedItem = 4;
  match_->items[4].state = ItemState::Carried;
  match_->items[4].tick = 9;
  Enter(ActionState::FlightStunned);
  Update();
  const Item& item = match_->items[4];
  EXPECT_EQ(item.state, ItemState::Sinking);
  EXPECT_EQ(item.x, me().x);
  EXPECT_EQ(item.y, me().y);
  EXPECT_EQ(item.z, me().z + 24);
  EXPECT_EQ(item.tick, 0);
  EXPECT_EQ(me().carriedKind, 0);

  // Taken away only now, so the first frame shows the item let go by a player who still has
  // vitality; without it he falls at once, long before the counter is full.
  me().vitality = 0;
  Update();
  EXPECT_EQ(me().actionState, ActionState::FallingOut);
  EXPECT_EQ(me().stateFrame, 0);
}

TEST_F(DGFlightTest, FallingOutSinksAndLeavesPlayAfter80Frames) {
  me().vx = 2;
  me().cpuPlan = 4;
  Enter(ActionState::FallingOut);
  Update();
  EXPECT_EQ(me().vx, 0);
  EXPECT_DOUBLE_EQ(me().vz, -0.25);
  EXPECT_EQ(match_->soundRequest[15], 1);
  Run(78);
  EXPECT_EQ(me().actionState, ActionState::FallingOut);
  Update();
  EXPECT_EQ(me().actionState, ActionState::Out);
  EXPECT_EQ(me().stateFrame, 0);
  EXPECT_EQ(me().cpuPlan, kPlanMoveUnderWay);
  EXPECT_EQ(me().cpuPlanTimer, -1);
  EXPECT_EQ(me().vitality, 0);
}

TEST_F(DGFlightTest, EachShotDownCostsALifeUntilNoneIsLeft) {
  me().downTime = 1;
  // Four lives allow four returns: the first hit leaves 3, the fourth 0, and he still comes back
  // from that one. The life goes on the first frame of the state, the return comes on frame 1 + 89
  // + 1 = 91.
  for (int16_t left = 3; left >= 0; --left) {
    Enter(ActionState::ShotDown);
    me().vx = 1.5;
    me().vz = 1;
    Update();
    EXPECT_EQ(stock().lives[0], left);
    EXPECT_EQ(me().vx, 0) << "he hangs where he was hit";
    EXPECT_EQ(me().vz, 0);
    Run(89);
    EXPECT_EQ(me().actionState, ActionState::ShotDown) << "frame 90";
    Update();
    EXPECT_EQ(me().actionState, ActionState::Hover) << "back on frame 91 with " << left << " lives";
    EXPECT_EQ(me().raisedBox, 1);
    EXPECT_EQ(me().downCounter, 330);
    EXPECT_EQ(me().invincibleTimer, 59) << "60, and the frame's tail counts one";
    EXPECT_DOUBLE_EQ(me().pendingDamage, 12);
  }
  // A fifth hit finds no life to spend, so the count stays at 0 and the fall begins on the same
  // frame.
  Enter(ActionState::ShotDown);
  Update();
  EXPECT_EQ(me().actionState, ActionState::FallingOut) << "no life left";
  EXPECT_EQ(stock().lives[0], 0);
  Run(80);
  EXPECT_EQ(me().actionState, ActionState::Out);
}

TEST_F(DGFlightTest, WithoutVitalityTheFirstShotDownIsTheLast) {
  me().vitality = 0;
  Enter(ActionState::ShotDown);
  Update();
  EXPECT_EQ(me().actionState, ActionState::FallingOut);
  EXPECT_EQ(stock().lives[0], 4) << "no life is spent";
  EXPECT_EQ(match_->soundRequest[15], 1);
  match_->soundRequest[15] = 0;
  Update();
  EXPECT_EQ(match_->soundRequest[15], 1) << "the fall asks for the sound again";
}

TEST_F(DGFlightTest, AShotDownPlayerDropsHisItem) {
  me().carriedKind = 2;
  me().carriedItem = 4;
  match_->items[4].state = ItemState::Carried;
  Enter(ActionState::ShotDown);
  Update();
  EXPECT_EQ(match_->items[4].state, ItemState::Bounce1);
  EXPECT_EQ(match_->items[4].z, me().z + 24);
  EXPECT_EQ(me().carriedKind, 0);
}

struct MoveCase {
  int16_t state;
  bool armed;
  int end;
};

TEST_F(DGFlightTest, FlyingMovesStrikeSoundAndHoverAtTheirEnd) {
  const MoveCase cases[] = {
      {ActionState::FlyingStrikeA, true, 14},
      {ActionState::FlyingStrikeB, true, 22},
      {ActionState::FlyingItemSwing, true, 19},
      {ActionState::FlyingItemThrow, false, 20},
  };
  for (const MoveCase& c : cases) {
    Enter(c.state);
    // Emptied so that the flags counted below come from this move's first frame and not from the
    // case before.
    for (int16_t& m : me().mayHit) m = 0;
    me().vx = 1;
    me().vz = 0.5;
    Update();
    EXPECT_EQ(me().mayHit[0] + me().mayHit[1] + me().mayHit[2], c.armed ? 3 : 0) << "state " << c.state;
    EXPECT_DOUBLE_EQ(me().vx, 0.82) << "state " << c.state;
    EXPECT_DOUBLE_EQ(me().vz, 0.32) << "state " << c.state;
    Update();
    EXPECT_EQ(match_->soundRequest[kSoundShot], 0) << "state " << c.state;
    Update();
    EXPECT_EQ(match_->soundRequest[kSoundShot], 1) << "state " << c.state << ": the swing on frame 3";
    match_->soundRequest[kSoundShot] = 0;
    // Three frames are already gone, so this ends one short of the move's end: for 14 it runs 10
    // and stops at frame 13.
    Run(c.end - 4);
    EXPECT_EQ(me().actionState, c.state) << "state " << c.state << " on frame " << c.end - 1;
    Update();
    EXPECT_EQ(me().actionState, ActionState::Hover) << "state " << c.state << " on frame " << c.end;
  }
}

TEST_F(DGFlightTest, TheFlyingThrowThrowsOnItsSeventhFrameEvenWithNothingCarried) {
  me().throwPower = 6;
  me().carriedKind = 0;
  Enter(ActionState::FlyingItemThrow);
  Run(6);
  EXPECT_TRUE(match_->throws.empty());
  Update();
  ASSERT_EQ(match_->throws.size(), 1u);
  EXPECT_EQ(match_->throws[0].player, 0);
  EXPECT_DOUBLE_EQ(match_->throws[0].strength, 6.0) << "the throw power, unscaled";
  // On to frame 20, the move's end, to show that the throw is asked for once.
  Run(13);
  EXPECT_EQ(match_->throws.size(), 1u);
}

TEST_F(DGFlightTest, OtherStatesAreLeftToTheirOwnFamilies) {
  // Holds the flight rows alone, so Find gives null for a state that another family handles.
  const StateTable flight{DGFlightRows()};
  for (int16_t state : {ActionState::Stand, ActionState::ShotPatternA, ActionState::ShotPatternB,
                        int16_t{108}}) {
    EXPECT_EQ(flight.Find(state), nullptr) << "no flight row for state " << state;
  }
}

}  // namespace

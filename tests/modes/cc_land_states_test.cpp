/*
 * Checks how a racer moves through the race's land states, from walking and running to jumping,
 * climbing and wading, and how floors, walls, zones and the camera act on him. A test lays boxes
 * on the stub course, puts player 0 into a state, runs frames, then compares speeds, position,
 * sounds and the state that follows. Enter writes the state and its frame and nothing else, so
 * speed, height and stats from an earlier case stay until the test resets them. RunWhile's count
 * includes the frame on which the state changes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "cc_test_match.h"
#include "core/action_state.h"
#include "core/actor.h"
#include "core/geometry.h"
#include "modes/cc/cc_states.h"

namespace {

class CCLandTest : public CCMatchTest {};

// The run starts near a third of the walk speed and gains 1 / ((4 - start) x 18) of it a frame.
// With start 0, frame 1 gives 1/72 + 0.3333 = 0.3472 of the walk; frame 48 would give 0.99997, and
// there the full speed takes over. Start 1 gets there at 36 of 54, start 3 at 12 of 18. Integer
// division would leave the ramp stuck at 0.3333.
TEST_F(CCLandTest, TheRunBuildsUpByRealDivisionThenHoldsTheWalkSpeed) {
  struct Case {
    int16_t start;  // raceAttrs entry 0
    int32_t frame;  // the frame the handler counts to
    bool rampOver;
  };
  const Case cases[] = {{0, 1, false}, {0, 47, false}, {0, 48, true}, {1, 1, false},
                        {1, 35, false}, {1, 36, true}, {3, 11, false}, {3, 12, true}};
  for (const Case& c : cases) {
    // One frame short, because the update counts the frame before the handler looks at it.
    Enter(ActionState::Dash, c.frame - 1);
    me().raceAttrs[0] = c.start;
    me().speed = 2;
    me().facing = -1;
    Update();
    const double w = ComputeWalkVelocity(me());
    const double expected = c.rampOver ? w : w * (c.frame / ((4.0 - c.start) * 18) + 0.3333);
    EXPECT_DOUBLE_EQ(me().vx, expected) << "start " << c.start << " frame " << c.frame;
    EXPECT_EQ(me().dashing, 1);
  }
}

// Up held swings the depth speed to a limit of 0.75 of the run's speed, the test made
// before the step so that it overshoots by up to 0.5 and is pulled back.
TEST_F(CCLandTest, TheRunSwervesInDepthAboutItsLimit) {
  Enter(ActionState::Dash, 60);
  me().speed = 3;  // walk 1.93, limit 1.4475
  const double c = 0.75 * ComputeWalkVelocity(me());
  // Against the limit of 1.4475: -1 is inside it, so the next step goes to -1.5; that is past it
  // and is pulled back to -1.4475; exactly on the limit still counts as inside, so he steps again
  // to -1.9475, and is pulled back once more.
  const double expected[] = {-1, -1.5, -c, -c - 0.5, -c};
  for (double vy : expected) {
    Update({kButtonUp});
    EXPECT_DOUBLE_EQ(me().vy, vy);
  }
  Update({kButtonDown});
  EXPECT_EQ(me().vy, 1) << "down from a swerve up starts at 1";
  Update();
  EXPECT_EQ(me().vy, 0) << "neither held stops the swerve";
}

// Zone code 6 replaces the walk speed with (raceAttrs[1] + 4) x 0.1, here 0.6, along the course
// and in depth alike.
TEST_F(CCLandTest, ASlowingSpotScalesBothSpeedsByTheFooting) {
  course().Zone(0, 400, 0, 250, 6);
  Enter(ActionState::RaceWalk, 3);
  me().raceAttrs[1] = 2;
  Update({kButtonRight, kButtonDown});
  EXPECT_DOUBLE_EQ(me().vx, (2 + 4) * 0.1);
  EXPECT_DOUBLE_EQ(me().vy, (2 + 4) * 0.1);
}

// The trip test looks at the speed he steps with, not at the buttons. The first Right only stores
// a speed for the next frame, so the fall comes on the second.
TEST_F(CCLandTest, ATripSpotTripsOnlyARacerWhoMovesAlongIt) {
  course().Zone(90, 110, 0, 250, 7);
  Enter(ActionState::RaceWalk, 3);
  Update({kButtonDown});
  EXPECT_EQ(me().actionState, ActionState::RaceWalk) << "moving in depth only never trips";
  Update({kButtonRight});
  EXPECT_EQ(me().actionState, ActionState::RaceWalk) << "the step uses the speed of the frame before";
  Update({kButtonRight});
  EXPECT_EQ(me().actionState, ActionState::Tumble);
  EXPECT_EQ(me().cpuPlan, kPlanMoveUnderWay);
}

// The trip zone reaches past the wall, so both apply on the same frame and the bump must win. A
// step of 3 from 100 gives 103, and with the 8 pixels kept before a wall that is 111, 1 past the
// wall at 110, so he ends at 102.
TEST_F(CCLandTest, AWallBumpsARunnerEvenOnATripSpot) {
  course().Zone(90, 120, 0, 250, 7);
  course().rightWall = 110;
  Enter(ActionState::Dash, 60);
  me().vx = 3;
  Update({kButtonRight});
  EXPECT_EQ(me().actionState, ActionState::Bump);
  EXPECT_EQ(me().x, 102) << "stopped 8 pixels short of the wall";
}

// He stands 4 pixels from the wall, inside the 8 a moving racer is kept away. With no speed he
// must stay at 100 and not be moved back to 96.
TEST_F(CCLandTest, StandingBesideAWallDoesNotPushTheRacer) {
  course().rightWall = 104;
  Enter(ActionState::Stand, 3);
  for (int i = 0; i < 3; ++i) Update();
  EXPECT_EQ(me().x, 100);
}

// The speed is set beforehand, so the very first step already moves along the spot and trips him.
TEST_F(CCLandTest, ATripSpotTripsADash) {
  course().Zone(90, 110, 0, 250, 7);
  Enter(ActionState::Dash, 60);
  me().vx = 2;
  Update({kButtonRight});
  EXPECT_EQ(me().actionState, ActionState::Tumble);
}

// The first frame halves both speeds and ends the dash. That frame and the 12 counted afterwards
// make up the 13.
TEST_F(CCLandTest, TheSkidBrakesThenStands) {
  Enter(ActionState::Skid);
  me().vx = 3;
  me().vy = 1;
  me().dashing = 1;
  me().raceAttrs[1] = 2;  // stands at frame 13
  Update();
  EXPECT_EQ(me().vx, 1.5);
  EXPECT_EQ(me().vy, 0.5);
  EXPECT_EQ(me().dashing, 0);
  EXPECT_TRUE(Requested(21));
  EXPECT_EQ(RunWhile(ActionState::Skid, 30), 12);
  EXPECT_EQ(me().actionState, ActionState::Stand);
}

TEST_F(CCLandTest, TheLandingRecoversByFootingAndHandsTheCpuAShortPause) {
  match_->settings.difficulty = 2;
  Enter(ActionState::Land);
  me().raceAttrs[1] = 3;
  me().vx = 2;
  EXPECT_EQ(RunWhile(ActionState::Land, 20), 5);
  EXPECT_EQ(me().vx, 0);
  EXPECT_EQ(me().cpuPlan, 1);
  EXPECT_EQ(me().cpuPlanTimer, 3);
}

// The take-off happens on the state's first frame, which sets the upward speed, raises a slow
// forward speed to 1 and turns Down into a depth speed of 0.75.
TEST_F(CCLandTest, AJumpTakesOffLandsAndRecovers) {
  Enter(ActionState::MovingJump);
  me().vx = 0.4;
  me().dashing = 1;
  Update({kButtonDown});
  EXPECT_DOUBLE_EQ(me().vz, 4.369999999999999 * 1.05);
  EXPECT_EQ(me().vx, 1) << "a moving jump from a near stop goes at 1";
  EXPECT_EQ(me().vy, 0.75);
  EXPECT_EQ(me().invincibleTimer, 3) << "4, counted down once already by the frame's end";
  EXPECT_TRUE(Requested(3));
  const int frames = RunWhile(ActionState::MovingJump, 100);
  EXPECT_EQ(me().actionState, ActionState::Land);
  EXPECT_EQ(me().z, 0);
  EXPECT_GT(frames, 20);
}

// Holding A and B lifts the jump from frame 6 while the frame is below the effective
// jump + 7: one lift more for a raised jump.
TEST_F(CCLandTest, HoldingBothButtonsLiftsTheJumpByTheEffectiveJump) {
  // Returns the greatest height of one jump. Height and upward speed are cleared first, since the
  // jump before leaves its own behind and the three peaks are compared with each other.
  auto peak = [&](int16_t modifier, bool hold) {
    Enter(ActionState::Jump);
    me().z = 0;
    me().vz = 0;
    me().jump = 2;
    me().statModifiers[kModJump] = modifier;
    int16_t top = 0;
    for (int i = 0; i < 60 && me().actionState == ActionState::Jump; ++i) {
      if (hold) {
        Update({kButtonA, kButtonB});
      } else {
        Update();
      }
      top = std::max(top, me().z);
    }
    return top;
  };
  const int16_t plain = peak(kStatNormal, false);
  const int16_t lifted = peak(kStatNormal, true);
  const int16_t raised = peak(kStatRaised, true);
  EXPECT_GT(lifted, plain);
  EXPECT_GT(raised, lifted) << "the raised jump (3) lifts on frames 6..9, the plain one on 6..8";
}

// Frame 3 is past the take-off, which would set the speeds anew, and height 20 keeps him off the
// floor. The step to 103 comes within 8 pixels of the wall, so the speed is reversed.
TEST_F(CCLandTest, AJumpOffAWallTurnsBack) {
  course().rightWall = 110;
  Enter(ActionState::MovingJump, 3);
  me().vx = 3;
  me().vz = 2;
  me().z = 20;
  Update();
  EXPECT_EQ(me().vx, -3);
}

// The floor 3 below him is an edge he walks off with a hop; 2 below he steps down.
TEST_F(CCLandTest, AnEdgeMoreThanTwoBelowMakesTheRacerHopOff) {
  course().Floor(0, 400, 0, 250, -3);
  Enter(ActionState::Stand, 4);
  Update();
  EXPECT_EQ(me().actionState, ActionState::EdgeHop);
  EXPECT_EQ(me().cpuPlan, kPlanMoveUnderWay);
  Update();
  EXPECT_EQ(me().vz, 1.9);

  // The course takes the first floor box that holds the point, so the old one must go or the new
  // height would never be read.
  course().floors.clear();
  course().Floor(0, 400, 0, 250, -2);
  Enter(ActionState::Stand, 4);
  me().z = 0;
  me().vz = 0;
  Update();
  EXPECT_EQ(me().actionState, ActionState::Stand);
  EXPECT_EQ(me().z, -2);
}

// Zone code 1 is the wall to climb and code 2, from height 40, its top. Up climbs at (raceAttrs[6]
// x 1.5 + 4.5) x 0.1 = 0.75 a frame. Reaching the top puts him on his feet one step further back,
// at y 79.
TEST_F(CCLandTest, ClimbingTheWallSpotToTheTop) {
  course().Zone(90, 110, 0, 250, 1, -100, 39);
  course().Zone(90, 110, 0, 250, 2, 40, 1000);
  Enter(ActionState::Climb);
  me().raceAttrs[6] = 2;
  me().vx = 2;
  Update({kButtonUp});
  EXPECT_EQ(me().vx, 0);
  EXPECT_DOUBLE_EQ(me().vz, (2 * 1.5 + 4.5) * 0.1);
  me().z = 10;
  Update();
  EXPECT_EQ(me().vz, 0) << "nothing held holds him where he is";
  // Read after the frame that set the speed to 0, so that the next one must leave the height
  // unchanged.
  const int16_t z = me().z;
  Update();
  EXPECT_EQ(me().actionState, ActionState::Climb) << "on the wall he does not fall off the edge";
  EXPECT_EQ(me().z, z);
  RunWhile(ActionState::Climb, 200, {kButtonUp});
  EXPECT_EQ(me().actionState, ActionState::Stand);
  EXPECT_EQ(me().y, 79);
  EXPECT_GE(me().z, 48);
}

TEST_F(CCLandTest, EachLaneIsLetGoLaterIntoItsCourseState) {
  match_->settings.difficulty = 1;
  course().laneRelease[2] = ActionState::WaterStand;
  Enter(ActionState::LaneWait2);
  me().z = 20;  // above the floor: waiting in the air is no edge
  EXPECT_EQ(RunWhile(ActionState::LaneWait2, 200), 71);
  EXPECT_EQ(me().actionState, ActionState::WaterStand);
  EXPECT_EQ(me().cpuPlan, 1);
  EXPECT_EQ(me().cpuPlanTimer, 30);
}

// A fall of 6 from -10 reaches -16, which is under the pit's mark of -15, so he splashes instead
// of landing on the floor there.
TEST_F(CCLandTest, ThePitSplashEndsStandingInTheWater) {
  course().Floor(0, 400, 0, 250, -16);
  course().pitBelow = -15;
  Enter(ActionState::Fall);
  me().vx = 1;
  me().z = -10;
  me().vz = -6;
  Update();
  EXPECT_EQ(me().actionState, ActionState::Splash);
  Update();
  EXPECT_EQ(me().vx, 0);
  EXPECT_EQ(me().vz, 0);
  for (int i = 0; i < 3; ++i) Update();
  EXPECT_TRUE(Requested(22)) << "the splash sounds on its fifth frame";
  EXPECT_EQ(RunWhile(ActionState::Splash, 40), 15);
  EXPECT_EQ(me().actionState, ActionState::WaterStand);
}

// Touching the floor while falling: the jumps and swimmers take it themselves, the
// flat throws lie down, trips stand up, everyone else lands.
TEST_F(CCLandTest, TouchingTheFloorByState) {
  struct Case {
    int16_t state;
    int16_t expect;
  };
  const Case cases[] = {{ActionState::RaceWalk, ActionState::Land}, {ActionState::Skid, ActionState::Land},
                        {28, ActionState::Downed}, {29, ActionState::Downed},
                        {ActionState::DroppedIn, ActionState::Downed},
                        {ActionState::Tumble, ActionState::Stand}, {ActionState::Bump, ActionState::Stand},
                        {ActionState::Float, ActionState::Float},
                        // past its last frame the swimming strike ends floating, not landing
                        {251, ActionState::Float},
                        // a thrown racer lands by his own rule, lying down
                        {76, ActionState::Downed}};
  for (const Case& c : cases) {
    Enter(c.state, 30);
    me().z = 1;
    me().vz = -3;
    me().cpuPlan = 5;
    // Called directly, with no buttons or frame count to set: a fall of 3 from height 1 must meet
    // the floor in this one update.
    match_->UpdateActor(0, 1, 2, 3);
    EXPECT_EQ(me().z, 0) << "state " << c.state;
    EXPECT_EQ(me().actionState, c.expect) << "state " << c.state;
    if (c.state == ActionState::Tumble) {
      EXPECT_EQ(me().cpuPlan, 0);
    }
  }
}

TEST_F(CCLandTest, TheSlopeSlowsTheClimbUnlessARacerIsCloseAhead) {
  course().Zone(0, 496, 0, 250, 8);
  me().grabStrength = 0;  // 0.5 of the speed uphill
  // Walks ten frames from x 100 and returns the pixels covered: 5 at half speed, 10 at full. The
  // speed is set beforehand because the first step uses it.
  auto walk = [&]() {
    me().x = 100;
    me().vx = 1;
    Enter(ActionState::SlowWalk);
    for (int i = 0; i < 10; ++i) Update({kButtonRight});
    return me().x - 100;
  };
  EXPECT_EQ(walk(), 5);
  EXPECT_EQ(me().vx, 1) << "the stored speed is not scaled";
  // Update runs player 0 alone, so this racer stays exactly where he is put.
  Actor& ahead = match_->actors[1];
  ahead.actionState = ActionState::Stand;
  ahead.x = 172;  // 72 ahead at the start, closer as he walks
  ahead.y = 84;
  ahead.z = 16;
  EXPECT_EQ(walk(), 10);
  ahead.actionState = ActionState::Downed;
  EXPECT_EQ(walk(), 5) << "a racer lying ahead does not shelter";
  ahead.actionState = ActionState::Stand;
  ahead.z = 17;
  EXPECT_EQ(walk(), 5) << "more than 16 above is out of the box";
}

// The update adds one to the frame count first, so 179, 359 and 539 are tested as 180, 360 and
// 540.
TEST_F(CCLandTest, TheSlopeSoundsEvery180FramesWhileMovingOnIt) {
  course().Zone(0, 496, 0, 250, 8);
  Enter(ActionState::SlowWalk);
  match_->frameCount = 179;
  Update();
  EXPECT_FALSE(Requested(45)) << "standing still";
  match_->frameCount = 359;
  Update({kButtonLeft});
  EXPECT_FALSE(Requested(45)) << "the walk speed is set after this frame's step";
  match_->frameCount = 539;
  Update({kButtonLeft});
  EXPECT_TRUE(Requested(45));
}

TEST_F(CCLandTest, AReenteringRacerWalksInAndIsPutBackAtTheViewsEdge) {
  match_->cameraX = 120;
  Enter(ActionState::Reenter);
  me().x = 110;
  me().y = 140;
  me().facing = -1;
  me().speed = 3;
  Update();
  EXPECT_TRUE(Requested(24));
  EXPECT_EQ(me().facing, 1);
  RunWhile(ActionState::Reenter, 100);
  EXPECT_TRUE(Requested(25));
  EXPECT_EQ(me().x, 120);
  EXPECT_EQ(me().actionState, ActionState::Wade) << "deep enough for the shallows";
}

// Left is held while he faces right, yet vx comes out as 1/3 x 0.8 + 1 = 1.2667 and his facing
// stays. In depth he goes at a flat 1.
TEST_F(CCLandTest, TheWaderWalksAtTheRaceWalkWithoutTurning) {
  Enter(ActionState::Wade);
  me().raceAttrs[2] = 1;
  me().facing = 1;
  Update({kButtonLeft, kButtonUp});
  EXPECT_DOUBLE_EQ(me().vx, 1 / 3.0 * 0.8 + 1);
  EXPECT_EQ(me().vy, -1);
  EXPECT_EQ(me().facing, 1);
  Update({kButtonDown});
  EXPECT_EQ(me().vx, 0);
  EXPECT_EQ(me().vy, 1);
}

// At 400 the view stands 304 behind him. At 350 that distance would pull it back to 46, so it
// stays at 96; at 480 it would give 176, but the view is held at 128.
TEST_F(CCLandTest, TheCameraFollowsTheRacerAndNeverTurnsBack) {
  Enter(ActionState::Stand);
  me().x = 400;
  Update();
  EXPECT_EQ(match_->cameraX, 96);
  me().x = 350;
  Update();
  EXPECT_EQ(match_->cameraX, 96);
  me().x = 480;
  Update();
  EXPECT_EQ(match_->cameraX, 128) << "the view stops at the course's end";
}

}  // namespace

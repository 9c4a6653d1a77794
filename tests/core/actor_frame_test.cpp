/*
 * Drives single steps of one actor's frame and checks how the switches in FrameRules change the
 * result. Tests that compare rule sets put values on actor 0, call Run for the motion step and
 * then the common tail, and read the actor back. Nothing is reset between two runs in a test, so
 * the second starts from what the first left.
 */
#include "core/actor_frame.h"

#include <gtest/gtest.h>

#include "core/action_state.h"
#include "core/bare_match.h"
#include "stages/single_stages.h"
#include "support/headless_fixture.h"

namespace {

class ActorFrameTest : public BareMatchTest {
 protected:
  Actor& me() { return match_->actors[0]; }
  void Run(const FrameRules& rules) {
    ActorFrame f(*match_, 0, 1, 2, 3);
    RunMotionStep(f, rules);
    RunCommonTail(f, rules);
  }
};

TEST_F(ActorFrameTest, HeadroomRuleStopsTheHeadBelowZone3) {
  match_->map = MakeDGMap01();
  const FrameRules danmaku{true, false, false, nullptr};
  me().y = 168;
  me().z = 118;
  me().vz = 3;
  me().stateFrame = 0;
  Run(danmaku);
  EXPECT_EQ(me().z, 118) << "121 + 24 lies in zone 3";
  // One less fits, as 120 + 24 = 144. The refused rise above left z at 118 instead of moving it up
  // to the limit.
  me().vz = 2;
  Run(danmaku);
  EXPECT_EQ(me().z, 120);
  const FrameRules open{false, false, false, nullptr};
  me().vz = 3;
  Run(open);
  EXPECT_EQ(me().z, 123);
}

TEST_F(ActorFrameTest, TheAcrossStepTakesTheVelocityGivenBetweenTheSteps) {
  // The ring's left wall runs along x = 127 - y.
  match_->map = MakeKKMap01();
  me().x = 56;
  me().y = 81;
  me().vx = 0;
  me().vy = -2;
  me().stateFrame = 0;
  ActorFrame f(*match_, 0, 1, 2, 3);
  RunDepthStep(f);
  EXPECT_EQ(me().y, 80);
  EXPECT_EQ(me().x, 56) << "the depth step leaves x alone";
  // At depth 80 the wall is at 127 - 80 = 47, so the limit is 47 + 8 = 55 and the wanted 54 is cut
  // back. At the old depth 81 the limit would be 54 and nothing would stop the step.
  RunAcrossStep(f, -2);
  EXPECT_EQ(me().x, 55) << "stopped 8 px inside the wall at the new depth";
  EXPECT_TRUE(f.wallContact);
  EXPECT_EQ(me().vx, 0) << "the stored velocity is not the one the step used";
}

TEST_F(ActorFrameTest, DraggedBodiesAreCarriedOnlyWhereTheModeSaysSo) {
  me().heldPlayer = 1;
  match_->actors[1].actionState = 473;
  Run(FrameRules{false, true, false, nullptr});
  EXPECT_EQ(me().heldPlayer, 1);
  EXPECT_EQ(match_->actors[1].z, me().z + 30);
  Run(FrameRules{false, false, false, nullptr});
  EXPECT_EQ(me().heldPlayer, kNoPlayer);
}

TEST_F(ActorFrameTest, UpkeepHookRunsAfterTheCarry) {
  // A static needs no capture, which keeps the lambdas below convertible to a plain function
  // pointer.
  static int calls;
  calls = 0;
  Run(FrameRules{false, false, false, [](ActorFrame&) { ++calls; }});
  EXPECT_EQ(calls, 1);
  me().actionState = ActionState::KnockedOut;
  Run(FrameRules{false, false, false, [](ActorFrame&) { ++calls; }});
  EXPECT_EQ(calls, 1) << "the tail ends at once for a knocked-out player";
}

TEST_F(ActorFrameTest, UnderdogBoostAndInvisibilityCostOnlyWhereTheModeHasThem) {
  me().abilities[89] = 1;
  me().vitality = 10;
  me().invisible = 1;
  match_->frameCount = 120;
  // The switch is off in the first run, so both values are still 0 when the second run changes
  // them.
  Run(FrameRules{false, false, false, nullptr});
  EXPECT_EQ(me().boosted, 0);
  EXPECT_EQ(match_->score[0][0], 0);
  Run(FrameRules{false, false, true, nullptr});
  EXPECT_EQ(me().boosted, 1);
  EXPECT_EQ(match_->score[0][0], -1);
}

TEST_F(ActorFrameTest, EnterFirstTakesTheFirstChoiceThatHolds) {
  ActorFrame f(*match_, 0, 1, 2, 3);
  me().stateFrame = 9;
  EXPECT_TRUE(f.EnterFirst({{false, 390}, {true, 394}, {true, 364}}));
  EXPECT_EQ(me().actionState, 394);
  EXPECT_EQ(me().stateFrame, 0);
  EXPECT_FALSE(f.EnterFirst({{false, 1}}));
  EXPECT_EQ(me().actionState, 394) << "no choice holds: the state stays";
}

}  // namespace

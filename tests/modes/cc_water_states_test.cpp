/*
 * Player 0 is put by hand into one swimming state at a chosen frame, the match is advanced a frame
 * at a time, and his speed, breath, state and frame count are checked afterwards. The fixture
 * fixes the numbers the expectations rest on: a walk of 1.8 and a full breath of 720. Tests set
 * speed, breath or item after entering the state and before the first Update. Where a state's
 * length matters, the Updates already made and the count from RunWhile add up to it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "cc_test_match.h"
#include "core/action_state.h"
#include "core/actor.h"
#include "core/geometry.h"
#include "core/item.h"
#include "modes/cc/cc_states.h"

namespace {

// Player 0 in deep water: the floor far below, no zones.
class CCWaterTest : public CCMatchTest {
 protected:
  void SetUp() override {
    CCMatchTest::SetUp();
    // The floor at -200 lies 160 below the swimmer's starting height of -40, so none of the states
    // tested here starts near the ground.
    course().Floor(0, 496, 0, 250, -200);
    me().z = -40;
    me().raceAttrs[2] = 3;  // walk 1.8 in the water
    me().raceAttrs[3] = 1;  // breath capacity: 720 when refilled
  }
  // The height is set after Enter, so a test that enters several states in a row begins each of
  // them at -40, wherever the last one left him.
  void Swim(int16_t state, int32_t frame = 0) {
    Enter(state, frame);
    me().z = -40;
  }
  double W() const { return std::fabs(RaceWalkVelocity(match_->actors[0])); }
};

// Speed across and up or down loses a twentieth each frame, 1 becoming 0.95, while speed in depth
// is dropped at once.
TEST_F(CCWaterTest, FloatingDriftsAndTurnsShortOfBreath) {
  Swim(ActionState::Float, 3);
  me().vx = 1;
  me().vy = 1;
  me().vz = -1;
  Update();
  EXPECT_DOUBLE_EQ(me().vx, 0.95);
  EXPECT_DOUBLE_EQ(me().vz, -0.95);
  EXPECT_EQ(me().vy, 0);
  EXPECT_EQ(me().actionState, ActionState::Float) << "deep water is no edge to hop off";
  // 300 is already short of breath, the limit itself included. The swap to the breathless float
  // keeps the count: it began at 3 and two Updates make it 5.
  me().breath = 300;
  Update();
  EXPECT_EQ(me().actionState, ActionState::FloatBreathless);
  EXPECT_EQ(me().stateFrame, 5) << "the float goes on";
}

// The first frame turns him to the held side and gives the full walk across, but only three
// quarters of it downward, 1.35.
TEST_F(CCWaterTest, AStrokePushesOnItsFirstFrameAndGlidesBackToFloating) {
  Swim(ActionState::Stroke);
  me().facing = 1;
  Update({kButtonLeft, kButtonDown});
  EXPECT_EQ(me().facing, -1);
  EXPECT_DOUBLE_EQ(me().vx, -1.8);
  EXPECT_DOUBLE_EQ(me().vz, -0.75 * 1.8);
  // With the first Update these make six, all at full speed; the seventh is the first to lose a
  // twentieth, 1.8 becoming 1.71.
  for (int i = 2; i <= 6; ++i) Update();
  EXPECT_DOUBLE_EQ(me().vx, -1.8) << "no glide before frame 7";
  Update();
  EXPECT_DOUBLE_EQ(me().vx, -1.8 * 0.95);
  // Seven Updates have been made by now, so 23 more put the end of the stroke at frame 30.
  EXPECT_EQ(RunWhile(ActionState::Stroke, 40), 23);
  EXPECT_EQ(me().actionState, ActionState::Float);
}

// The first Update only swaps the state, so the weak speed of 0.9 is looked for after the second.
// The third holds no button, which ends the stroke early.
TEST_F(CCWaterTest, AStrokeBreathlessOfBreathIsTheWeakStroke) {
  Swim(ActionState::Stroke);
  me().breath = 200;
  Update({kButtonRight});
  EXPECT_EQ(me().actionState, ActionState::StrokeBreathless);
  Update({kButtonRight});
  EXPECT_DOUBLE_EQ(me().vx, 0.5 * 1.8);
  Update();
  EXPECT_EQ(me().actionState, ActionState::FloatBreathless) << "nothing held ends the stroke";
}

TEST_F(CCWaterTest, HeldStrokesAndRisingUseTheirShareOfTheWalk) {
  struct Case {
    int16_t state;
    bool carrying;
    double across, vertical;  // vertical: + rising, - diving
  };
  // Shares of the 1.8 walk: 0.8 gives 1.44, 0.75 gives 1.35 and 0.5 gives 0.9. Carrying changes
  // the share within SwimUp itself, and the breathless rise is weak across only.
  const Case cases[] = {{ActionState::StrokeCarrying, true, 0.8, -0.8},
                        {ActionState::StrokeBreathless, false, 0.5, -0.5},
                        {ActionState::StrokeCarryingBreathless, true, 0.5, -0.5},
                        {ActionState::SwimUp, false, 0.75, 0.75},
                        {ActionState::SwimUp, true, 0.8, 0.8},
                        {ActionState::SwimUpBreathless, false, 0.5, 0.75}};
  for (const Case& c : cases) {
    Swim(c.state, 3);
    me().carriedKind = c.carrying ? 3 : 0;
    // The breath has to suit the state. With 200 an ordinary stroke would be swapped for its
    // breathless form in this Update, and the state check below would fail.
    me().breath = c.state == ActionState::StrokeBreathless || c.state == ActionState::StrokeCarryingBreathless ||
                          c.state == ActionState::SwimUpBreathless
                      ? 200
                      : 2000;
    const bool rising = c.vertical > 0;
    Update({kButtonRight, rising ? kButtonUp : kButtonDown});
    EXPECT_EQ(me().actionState, c.state) << c.state;
    EXPECT_DOUBLE_EQ(me().vx, c.across * 1.8) << c.state;
    EXPECT_DOUBLE_EQ(me().vz, c.vertical * 1.8) << c.state;
  }
}

// The second Update holds nothing. The float it starts must not apply its 0.95 on that same frame,
// so the vertical speed is compared exactly.
TEST_F(CCWaterTest, LettingGoOfTheStrokeFloatsOnKeepingTheVerticalSpeed) {
  Swim(ActionState::SwimUp, 3);
  Update({kButtonUp});
  const double vz = me().vz;
  Update();
  EXPECT_EQ(me().actionState, ActionState::Float);
  EXPECT_EQ(me().stateFrame, 0);
  EXPECT_DOUBLE_EQ(me().vz, vz);
}

// Unlike the float, which carries its count over, the rise starts again at 0 from frame 9 when it
// turns breathless.
TEST_F(CCWaterTest, ShortOfBreathMidStrokeRestartsTheWeakOne) {
  Swim(ActionState::SwimUp, 9);
  me().breath = 290;
  Update({kButtonUp});
  EXPECT_EQ(me().actionState, ActionState::SwimUpBreathless);
  EXPECT_EQ(me().stateFrame, 0);
}

// Above 300 breath falls every swimming frame; at 300 and below only on frames whose
// count mod 9 is above the defence.
TEST_F(CCWaterTest, BreathRunsOutFasterForAWeakDefence) {
  struct Case {
    int16_t breath, defence;
    int lost;  // over nine frames
  };
  // Nine frames in a row meet each remainder of 9 once. Defence 3 loses on remainders 4 to 8, five
  // in all; defence 0 on 1 to 8; defence 8 on none.
  const Case cases[] = {{1000, 3, 9}, {300, 3, 5}, {300, 0, 8}, {300, 8, 0}};
  for (const Case& c : cases) {
    Swim(ActionState::Float, 3);
    me().breath = c.breath;
    me().defence = c.defence;
    for (int i = 0; i < 9; ++i) Update();
    EXPECT_EQ(me().breath, c.breath - c.lost) << "breath " << c.breath << " defence " << c.defence;
  }
}

// Being under water is not what costs breath: standing at -200 takes none. Surface is entered at
// frame 5 because its first frame would refill the breath and hide the result.
TEST_F(CCWaterTest, BreathIsKeptOutOfTheSwimmingStates) {
  Enter(ActionState::Stand);
  me().z = -200;
  me().breath = 500;
  Update();
  Swim(ActionState::Surface, 5);
  Update();
  EXPECT_EQ(me().breath, 500);
}

TEST_F(CCWaterTest, OutOfBreathASwimmerDrownsAndIsOut) {
  Swim(ActionState::Float, 3);
  me().breath = 1;
  me().vitality = 120;
  // The last point goes in this Update and the drowning follows in the next, so breath 0 is seen
  // once while he still floats.
  Update();
  EXPECT_EQ(me().breath, 0);
  Update();
  EXPECT_EQ(me().actionState, ActionState::Exhausted);
  EXPECT_EQ(me().vitality, 0);
  EXPECT_EQ(me().cpuPlan, kPlanMoveUnderWay);
  Update();
  EXPECT_TRUE(Requested(15));
  EXPECT_DOUBLE_EQ(me().vz, -0.25);
  // One frame of Exhausted has already run, so he is out after 80.
  EXPECT_EQ(RunWhile(ActionState::Exhausted, 200), 79);
  EXPECT_EQ(me().actionState, ActionState::Out);
  EXPECT_EQ(me().vx, 0) << "still from frame 35";
}

TEST_F(CCWaterTest, RisingHeadFirstIntoTheSurfaceTakesBreath) {
  course().Zone(0, 400, 0, 250, 4, 0, 10);
  Enter(ActionState::SwimUp, 3);
  me().z = -30;
  me().vz = 1.5;
  Update({kButtonUp});
  EXPECT_EQ(me().actionState, ActionState::SwimUp) << "still deep: the head is below the band";
  me().z = -20;
  Update({kButtonUp});
  EXPECT_EQ(me().actionState, ActionState::Surface);
  EXPECT_EQ(me().z, -20) << "he stops where he is";
}

// Ten frames at the rising speed of 1.35 would lift him about 13, yet he gains 3. At -17 the point
// 16 above his feet is at -1; one higher it would touch the band, which begins at 0.
TEST_F(CCWaterTest, AboveTheWaterBandASwimmerCannotRise) {
  course().Zone(0, 400, 0, 250, 3, 0, 1000);
  Enter(ActionState::SwimUp, 3);
  me().z = -20;
  me().vz = 1.5;
  for (int i = 0; i < 10; ++i) Update({kButtonUp});
  EXPECT_EQ(me().z, -17) << "the band may not reach 16 above his feet";
}

TEST_F(CCWaterTest, SurfacingRefillsBreathAndFloatsAgain) {
  Swim(ActionState::Surface);
  me().breath = 100;
  me().vx = 1;
  me().vz = 1;
  Update();
  EXPECT_EQ(me().breath, 720);
  EXPECT_EQ(me().vx, 0);
  EXPECT_EQ(RunWhile(ActionState::Surface, 40), 29);
  EXPECT_EQ(me().actionState, ActionState::Float);
}

// Depth must match exactly: the item at 81 is passed over although its slot comes first, and the
// one at 80 is taken. A taken item's own position is cleared.
TEST_F(CCWaterTest, ADiveTakesTheFirstItemLyingInReach) {
  Item& far = match_->items[1];
  far.kind = 5;
  far.state = ItemState::Lying;
  far.x = 100;
  far.y = 81;  // one off in depth
  far.z = -40;
  Item& near = match_->items[2];
  near.kind = 3;
  near.state = ItemState::Lying;
  near.x = 114;
  near.y = 80;
  near.z = -36;
  Swim(ActionState::Dive, 40);
  Update();
  EXPECT_EQ(me().carriedItem, 2);
  EXPECT_EQ(me().carriedKind, 3);
  EXPECT_EQ(near.state, ItemState::Carried);
  EXPECT_EQ(near.x, 0);
  EXPECT_EQ(far.state, ItemState::Lying);
  EXPECT_EQ(me().actionState, ActionState::ItemGrabbed);
  EXPECT_EQ(me().stateFrame, 0);
}

// A long float leaves a large frame count; the dive keeps it, but the stroke it leaves
// for starts at 0, so it still ends at its frame 30.
TEST_F(CCWaterTest, ADiveAfterALongFloatCannotLockTheSwimmerInTheStroke) {
  Swim(ActionState::Float, 500);
  Hold({kButtonA, kButtonRight});
  // Input and movement run as separate calls instead of one Update, so the dive can be seen with
  // its count of 500 before UpdateActor turns it into a stroke.
  match_->ReadHumanInput(0);
  EXPECT_EQ(me().actionState, ActionState::Dive);
  EXPECT_EQ(me().stateFrame, 500);
  match_->frameCount += 1;
  match_->UpdateActor(0, 1, 2, 3);
  EXPECT_EQ(me().actionState, ActionState::Stroke);
  EXPECT_EQ(me().stateFrame, 0);
  EXPECT_LT(RunWhile(ActionState::Stroke, 100), 40);
  EXPECT_EQ(me().actionState, ActionState::Float);
}

TEST_F(CCWaterTest, AnItemJustTakenCarriesTheSwimmerUpThenFloats) {
  Swim(ActionState::ItemGrabbed);
  me().carriedKind = 3;
  Update({kButtonLeft, kButtonUp});
  EXPECT_EQ(me().facing, -1);
  EXPECT_DOUBLE_EQ(me().vx, -1.8);
  EXPECT_EQ(me().vz, 1);
  EXPECT_EQ(RunWhile(ActionState::ItemGrabbed, 40), 19);
  EXPECT_EQ(me().actionState, ActionState::Float);
  EXPECT_EQ(me().vz, 1) << "the rise goes on into the float";
}

TEST_F(CCWaterTest, AHitInTheWaterCostsBreathButNeverBelowNothing) {
  match_->settings.difficulty = 1;
  Swim(ActionState::WaterFlinch);
  me().defence = 0;
  me().breath = 500;
  // Worked out after difficulty and defence are set, so it is the same damage the flinch will
  // charge.
  const int hit = ComputeForceDamage(0, 30);
  Update();
  EXPECT_DOUBLE_EQ(me().vz, -0.5);
  EXPECT_EQ(RunWhile(ActionState::WaterFlinch, 40), 16);
  EXPECT_EQ(me().actionState, ActionState::Float);
  EXPECT_EQ(me().breath, 500 - hit - 1) << "the hit, and 1 for floating again";
  EXPECT_EQ(me().cpuPlan, 1);

  // The flinch above lasted 17 frames. Entered at 16, one Update reaches the frame that charges
  // the hit, and running dry there drowns him at once.
  Swim(ActionState::WaterFlinch, 16);
  me().breath = 10;
  Update();
  EXPECT_EQ(me().breath, 0) << "not 10 less the hit";
  EXPECT_EQ(me().actionState, ActionState::Exhausted) << "and so he drowns";
}

TEST_F(CCWaterTest, KnockedDownInTheWaterHeSinksDropsHisItemAndComesRound) {
  match_->settings.invincibilityRule = 2;
  Swim(ActionState::WaterDown);
  me().vitality = 50;
  me().downCounter = 0;
  me().downTime = 2;
  me().carriedKind = 3;
  me().carriedItem = 4;
  me().breath = 900;
  Item& item = match_->items[4];
  item.kind = 3;
  item.state = ItemState::Carried;
  Update();
  EXPECT_EQ(me().carriedKind, 0);
  EXPECT_EQ(item.state, ItemState::Sinking);
  EXPECT_EQ(item.z, me().z + 24);
  EXPECT_DOUBLE_EQ(me().vz, -0.25);
  EXPECT_EQ(me().downCounter, 20);
  // Raising the count by hand skips the wait; the next Update brings him round.
  me().downCounter = 1800;
  Update();
  EXPECT_EQ(me().actionState, ActionState::Float);
  EXPECT_EQ(me().downCounter, 660);
  EXPECT_EQ(me().invincibleTimer, 23 - 1);
  EXPECT_EQ(me().breath, 900 - ComputeForceDamage(0, 30) - 1) << "the fall, and 1 afloat";

  // With no vitality left he goes to Exhausted where he would otherwise float again, though
  // nothing here has emptied his breath.
  Swim(ActionState::WaterDown, 10);
  me().vitality = 0;
  Update();
  EXPECT_EQ(me().actionState, ActionState::Exhausted);
}

}  // namespace

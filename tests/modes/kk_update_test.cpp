// The fighting update frame's motion step and common tail.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "core/action_state.h"
#include "modes/kk_test_match.h"

namespace {

// A pocket narrower than a player: both side probes reach a wall at once.
class PocketMap : public KKMapAbstract {
 public:
  std::string BackgroundFile() const override { return ""; }
  double PastBackEdge(int16_t, int16_t, int16_t, double) const override { return 0; }
  double PastFrontEdge(int16_t, int16_t, int16_t, double) const override { return 0; }
  // Gives how far the probe at x + d lies to the left of x = 100, or 0 if it has not got past the
  // wall. From x = 105 the left probe, 8 px out, stands at 97 and gives 3.
  double PastLeftWall(int16_t x, int16_t, int16_t, double d) const override {
    return std::max(0.0, 100 - (x + d));
  }
  // The mirror of PastLeftWall for a wall at x = 110. From x = 105 a probe 8 px to the right
  // stands at 113 and is also 3 inside, so applying both corrections would cancel out and leave x
  // at 105.
  double PastRightWall(int16_t x, int16_t, int16_t, double d) const override {
    return std::max(0.0, (x + d) - 110);
  }
  // The floor is flat at height 0 for any x and y: the gap is 0 on it, negative for a probe above
  // it and positive for one below.
  double FloorGap(int16_t, int16_t, int16_t z, double d) const override { return -(z + d); }
  bool InPit(int16_t, int16_t, int16_t) const override { return false; }
  bool OutOfArea(int16_t, int16_t, int16_t) const override { return false; }
  int16_t ZoneCode(int16_t, int16_t, int16_t) const override { return 0; }
  void ItemPoints(int16_t*, int16_t*, int16_t*) const override {}
  void StartPositions(int16_t*, int16_t*, int16_t*) const override {}
};

class KKUpdateTest : public KKRingTest {
 protected:
  // Declaring Update here hides the base function of that name, so a test that holds buttons has
  // to call KKRingTest::Update({...}) by its full name.
  void Update() { KKRingTest::Update({}); }
};

TEST_F(KKUpdateTest, OutActorStaysPutAndKnockedOutCountsNoTimers) {
  me().actionState = ActionState::Out;
  me().vx = 3;
  me().blindTimer = 5;
  Update();
  EXPECT_EQ(me().x, 150);
  EXPECT_DOUBLE_EQ(me().vx, 3);
  EXPECT_EQ(me().blindTimer, 5);

  // vx is still 3 from the first half. That x changes while vx ends at 0 shows the order inside an
  // update: the motion step moves the actor by the old speed, then the state code clears it.
  me().actionState = ActionState::KnockedOut;
  me().stateFrame = 0;
  Update();
  EXPECT_NE(me().x, 150) << "a knocked-out actor still moves";
  EXPECT_EQ(me().vx, 0) << "and runs its state code";
  EXPECT_EQ(me().blindTimer, 5);
}

TEST_F(KKUpdateTest, StandingOnTheFloorIsSupported) {
  me().actionState = ActionState::Stand;
  Update();
  EXPECT_EQ(me().actionState, ActionState::Stand);
}

TEST_F(KKUpdateTest, BothWallsAtOnceTakeTheLeftCorrection) {
  match_->map = std::make_unique<PocketMap>();
  match_->Place(0, 105, 90);
  me().vx = 0;
  Update();
  EXPECT_EQ(me().x, 105 + 3) << "left probe 97 is 3 inside; the right one is ignored";
}

TEST_F(KKUpdateTest, PoisonFallsByDefencePlusOneAndReplacesPendingDamage) {
  me().defence = 3;
  me().poisonTimer = 100;
  me().pendingDamage = 4;
  // Update raises frameCount before it runs the actor, so the two calls below play frames 59 and
  // 60. The poison does its damage on the second one.
  match_->frameCount = 58;
  Update();
  // The timer loses defence + 1 = 4 in one update, also on a frame that does no damage.
  EXPECT_EQ(me().poisonTimer, 96);
  EXPECT_DOUBLE_EQ(me().pendingDamage, 4);
  Update();  // frame 60
  // The poison writes its 0.5 over the 4 that was waiting; adding to it would give 4.5.
  EXPECT_DOUBLE_EQ(me().pendingDamage, 0.5);
}

TEST_F(KKUpdateTest, GuardHoldsThePlayerStill) {
  // One update takes the timer from 2 to 1 and clears the speed on both ground axes, so speed set
  // before the guard does not survive it.
  me().guardTimer = 2;
  me().vx = 1;
  me().vy = 1;
  Update();
  EXPECT_EQ(me().guardTimer, 1);
  EXPECT_EQ(me().vx, 0);
  EXPECT_EQ(me().vy, 0);
}

TEST_F(KKUpdateTest, StatusWearsOffButKeepsShotPower) {
  me().name = u"あい";
  // A timer of 1 runs out within the single update below, and running out is what resets the
  // modifiers and posts the message.
  me().statusTimer = 1;
  for (int16_t& m : me().statModifiers) m = kStatLowered;
  me().statModifiers[kModShotPower] = kStatRaised;
  Update();
  // Slots 0 to 7 go back to 0. kModShotPower lies outside them, which is why it can keep its
  // raised value.
  for (int m = 0; m < 8; ++m) EXPECT_EQ(me().statModifiers[m], 0);
  EXPECT_EQ(me().statModifiers[kModShotPower], kStatRaised);
  EXPECT_TRUE(match_->messageText[0] == u"あいは　もとのじょうたいに　もどった");
  EXPECT_EQ(match_->messageFrames[0], 420);
}

TEST_F(KKUpdateTest, UnderdogBoostNeedsSomeoneStronger) {
  me().abilities[89] = 1;
  struct Case {
    int16_t own;
    int16_t others[3];
    int16_t othersState;
    bool boosted;
  } cases[] = {
      {120, {100, 140, 0}, ActionState::Stand, true},
      {140, {100, 140, 0}, ActionState::Stand, false},
      {10, {200, 200, 200}, ActionState::Out, false},
  };
  // In the first row a rival's 140 beats the actor's 120. In the second the best rival only ties
  // at 140, and the boost left over from the first row has to be taken back. In the third the
  // rivals have 200 against 10 but are Out, so they do not count.
  for (const Case& c : cases) {
    me().vitality = c.own;
    for (int i = 0; i < 3; ++i) {
      match_->actors[i + 1].vitality = c.others[i];
      match_->actors[i + 1].actionState = c.othersState;
    }
    // Set again for each row, so that each one is played on frame 60 after Update adds its one.
    match_->frameCount = 59;
    Update();
    EXPECT_EQ(me().boosted, c.boosted ? 1 : 0) << "own " << c.own;
    EXPECT_EQ(me().statModifiers[kModSpeed], c.boosted ? kStatRaised : kStatNormal);
    EXPECT_EQ(me().statModifiers[kModDownTime], 0) << "down time is never boosted";
  }
}

TEST_F(KKUpdateTest, RegenerationAndStageDrain) {
  me().abilities[77] = 1;
  me().vitality = 100;
  // Update makes this frame 600, on which ability 77 gives back 3 vitality.
  match_->frameCount = 599;
  Update();
  EXPECT_EQ(me().vitality, 103);

  me().abilities[77] = 0;
  me().abilities[65] = 1;
  me().defence = 1;
  // With defence 1 the period is 3 x 60 = 180 frames, and Update turns 179 into 180. The drain
  // shows up as 0.5 in pendingDamage.
  match_->frameCount = 179;  // (defence + 2) x 60
  Update();
  EXPECT_DOUBLE_EQ(me().pendingDamage, 0.5);
}

TEST_F(KKUpdateTest, DroppingBackInLetsTheHeldPlayerGo) {
  match_->settings.fallOutRule = 1;
  // At y = 160 the actor is in front of the ring's floor, and vz = -60 takes him far below it in
  // one update. He comes back at the same x, but at y 80 and 125 up, falling at 5.
  match_->Place(0, 184, 160);
  me().actionState = ActionState::Stand;
  me().heldPlayer = 2;
  // Downed is a state in which a holder otherwise keeps his hold, so the release checked below
  // comes from the drop and not from the check that ends a hold when the held player's state no
  // longer fits.
  match_->actors[2].actionState = ActionState::Downed;
  me().vz = -60;
  Update();
  EXPECT_EQ(me().actionState, 69);
  EXPECT_EQ(me().x, 184);
  EXPECT_EQ(me().y, 80);
  EXPECT_EQ(me().z, 125);
  EXPECT_DOUBLE_EQ(me().vz, -5);
  EXPECT_EQ(me().heldPlayer, kNoPlayer);
  EXPECT_EQ(match_->actors[2].actionState, ActionState::AirHitBack);
}

}  // namespace

namespace {

TEST_F(KKUpdateTest, MovementHandsOverToSkillsOnlyWhenTheyHaveCode) {
  // Walking into a knocked-down opponent with ability 116 grabs him.
  Actor& other = match_->actors[1];
  match_->Place(1, 158, 90);
  other.actionState = ActionState::KnockedDown;
  other.stateFrame = 1;
  me().abilities[116] = 1;
  me().actionState = ActionState::Walk;
  // The walk finds the player 8 px ahead, and both actors change state within this one update: the
  // holder to 447, the victim to 448 and turned towards him.
  KKRingTest::Update({kButtonRight});
  EXPECT_EQ(me().actionState, 447);
  EXPECT_EQ(me().heldPlayer, 1);
  EXPECT_EQ(other.actionState, 448);
  EXPECT_EQ(other.facing, -1);

  // Taking off over a player lying in Downed with ability 18 stamps on him.
  match_->Place(0, 150, 90);
  match_->Place(1, 152, 92);
  other.actionState = ActionState::Downed;
  me().abilities[18] = 1;
  me().actionState = ActionState::Jump;
  // From frame 0 the update plays the jump's first frame, which would otherwise set raisedBox to
  // 1. The stamp has to be tried before that code.
  me().stateFrame = 0;
  {
    Update();
  }
  EXPECT_EQ(me().actionState, 368);
  EXPECT_EQ(me().linkedPlayer, 1);
  EXPECT_EQ(me().raisedBox, 0) << "the take-off is skipped";

  match_->Place(0, 150, 90);
  // Ability 18 is still set, so it is the victim's state that rules the stamp out.
  other.actionState = ActionState::KnockedDown;
  me().actionState = ActionState::Jump;
  me().stateFrame = 0;
  {
    Update();
  }
  EXPECT_EQ(me().actionState, ActionState::Jump) << "a knocked-down player is not stamped on";
}

}  // namespace

namespace {

// Each case starts player 0 at frame 0 of a movement state on open floor and runs it
// for some frames with the same buttons held.
struct MovementCase {
  const char* what;
  int16_t state;
  double vx;
  int16_t facing;
  std::vector<int> abilities;
  // The list only refers to its buttons and does not own them. Braced rows of a namespace-scope
  // array keep that storage for the whole run; assigning a new braced list to this field later
  // would leave it dangling.
  std::initializer_list<int> held;
  int frames;
  int16_t expectState;
  int32_t expectFrame;
  double expectVx;
};

// The expected speeds spell out the steps. Five landing frames at 0.18 take 1.0 down to 0.1. A
// jump halves 1.5 to 0.75, then air control adds 0.05 on frames 9 and 10, so ten frames give 0.85.
const MovementCase kMovementCases[] = {
    {"land runs five frames of friction", 6, 1.0, 1, {}, {}, 5, 6, 5, 1.0 - 5 * 0.18},
    {"land stands on frame 6 with vx 0", 6, 1.0, 1, {}, {}, 6, 0, 0, 0},
    {"hard land is still down on frame 12", 7, 0.5, 1, {}, {}, 12, 7, 12, 0},
    {"hard land stands on frame 13", 7, 0.5, 1, {}, {}, 13, 0, 0, 0},
    {"a jump halves the run", 11, 1.5, 1, {}, {}, 1, 11, 1, 0.75},
    {"the skill jump halves it too", 466, -1.5, -1, {}, {}, 1, 466, 1, -0.75},
    {"a slow moving jump goes 1 px forward", 12, 0.5, 1, {}, {}, 1, 12, 1, 1},
    {"a moving jump backwards turns to the facing", 12, 0.2, -1, {}, {}, 1, 12, 1, -1},
    {"a fast moving jump keeps its speed", 12, 1.93, 1, {}, {}, 1, 12, 1, 1.93},
    {"air control from frame 9", 11, 1.5, 1, {}, {kButtonRight}, 10, 11, 10, 0.75 + 0.05 + 0.05},
    {"air control leftward", 12, 1.5, 1, {}, {kButtonLeft}, 9, 12, 9, 1.5 - 0.05},
    {"the leap keeps 1.1 times the run", 18, 2.0, 1, {}, {}, 1, 18, 1, 2.0 * 1.1},
    {"the leap has no air control", 18, 2.0, 1, {}, {kButtonRight}, 12, 18, 12, 2.0 * 1.1},
    {"a walk is 1 px whatever the speed", 1, 0, 1, {}, {kButtonRight}, 1, 1, 1, 1},
    {"ability 72 walks at 1.4", 1, 0, -1, {72}, {kButtonLeft}, 1, 1, 1, -1.4},
    {"a dash runs at walk speed", 2, 0, 1, {}, {}, 1, 2, 1, 1.2},
    {"ability 72 dashes 1.12 times faster", 2, 0, -1, {72}, {}, 1, 2, 1, -1.2 * 1.12},
    {"the dash speed is set on frame 1 only", 2, 0.4, 1, {}, {}, 2, 2, 2, 1.2},
    {"standing brakes", 0, 1.0, 1, {}, {}, 2, 0, 2, 1.0 - 0.18 - 0.18},
};

TEST_F(KKUpdateTest, MovementStatesFrameByFrame) {
  for (const MovementCase& c : kMovementCases) {
    match_->Place(0, 150, 90);
    // A new record drops the timers, abilities and flags left by the previous row. It also drops
    // what the fixture had set, so index, vitality and position are written again after it.
    me() = Actor();
    me().playerIndex = 0;
    me().vitality = me().baseVitality = 200;
    me().x = 150;
    me().y = 90;
    me().actionState = c.state;
    me().stateFrame = 0;
    me().facing = c.facing;
    me().vx = c.vx;
    for (int k : c.abilities) me().abilities[k] = 1;
    // A new record starts with its buttons held. Without this the first Update would copy them
    // into prevButtons and the row would begin with presses it does not list.
    for (int16_t& b : me().buttons) b = 0;
    for (int f = 0; f < c.frames; ++f) KKRingTest::Update(c.held);
    EXPECT_EQ(me().actionState, c.expectState) << c.what;
    EXPECT_EQ(me().stateFrame, c.expectFrame) << c.what;
    // Taking off 0.18 five times rounds differently from 1.0 - 5 * 0.18, so the comparison needs a
    // small tolerance.
    EXPECT_NEAR(me().vx, c.expectVx, 1e-12) << c.what;
  }
}

TEST_F(KKUpdateTest, ADashStoppedDeadStandsUnlessItStillMovesInDepth) {
  me().actionState = ActionState::Dash;
  // The dash sets its speed on frame 1 only. Starting later leaves vx at 0, so just the speed in
  // depth can keep the run going.
  me().stateFrame = 3;
  me().vx = 0;
  KKRingTest::Update({kButtonUp});
  EXPECT_EQ(me().actionState, ActionState::Dash) << "still running up the ring";
  EXPECT_DOUBLE_EQ(me().vy, -1);
  Update();
  EXPECT_EQ(me().actionState, ActionState::Stand);
  EXPECT_EQ(me().dashing, 0);
}

TEST_F(KKUpdateTest, TakeOffFrames) {
  struct Case {
    const char* what;
    int16_t state;
    std::initializer_list<int> held;
    double vy;
    int16_t bonusShots;
  } cases[] = {
      {"jump", 11, {}, 0, 2},
      {"jump with up held drifts back", 11, {kButtonUp}, -0.75, 2},
      {"moving jump with down held drifts forward", 12, {kButtonDown}, 0.75, 2},
      {"the skill jump spends a bonus shot", 466, {}, 0, 1},
  };
  for (const Case& c : cases) {
    match_->Place(0, 150, 90);
    me().actionState = c.state;
    me().stateFrame = 0;
    me().bonusShots = 2;
    // raisedBox, mayHit and the sound are set to the opposite of what is expected, so that no row
    // passes on what the row before it left behind.
    me().raisedBox = 0;
    for (int16_t& h : me().mayHit) h = 1;
    match_->soundRequest[3] = 0;
    KKRingTest::Update(c.held);
    EXPECT_EQ(me().raisedBox, 1) << c.what;
    EXPECT_DOUBLE_EQ(me().vz, 3.8) << c.what;
    EXPECT_DOUBLE_EQ(me().vy, c.vy) << c.what;
    EXPECT_EQ(me().bonusShots, c.bonusShots) << c.what;
    // Expecting 3 in each row also shows that the take-off sets the timer and does not add to it:
    // 3 left over plus 4, less 1, would give 6.
    EXPECT_EQ(me().invincibleTimer, 3) << c.what << ": 4, less the frame's own count";
    EXPECT_EQ(me().mayHit[0] + me().mayHit[1] + me().mayHit[2], 0) << c.what;
    EXPECT_EQ(match_->soundRequest[3], 1) << c.what;
    // The motion step comes before the state code, so the vz of 3.8 set in this update moves the
    // actor in the next one.
    EXPECT_EQ(me().z, 0) << c.what << ": the take-off frame does not rise yet";
  }
}

TEST_F(KKUpdateTest, HopRisesOnceThenFliesOnAsALateMovingJump) {
  me().actionState = 17;
  me().stateFrame = 0;
  me().facing = -1;
  KKRingTest::Update({kButtonUp});
  EXPECT_EQ(me().actionState, 17);
  EXPECT_EQ(me().stateFrame, 1) << "the hop counts its own first frame";
  EXPECT_EQ(me().z, 1);
  EXPECT_DOUBLE_EQ(me().vz, 1.9);
  EXPECT_DOUBLE_EQ(me().vx, -1);
  EXPECT_DOUBLE_EQ(me().vy, -1);
  EXPECT_EQ(me().raisedBox, 1);
  // A and B are held from here on to ask for the jump boost. The switch puts the jump at frame 16,
  // past the boost window but also past frame 9, where air control begins.
  KKRingTest::Update({kButtonA, kButtonB});
  EXPECT_EQ(me().actionState, ActionState::MovingJump);
  EXPECT_EQ(me().stateFrame, 16);
  EXPECT_EQ(me().cpuPlan, 13);
  EXPECT_DOUBLE_EQ(me().vz, 1.9 - 0.32);
  const double vz = me().vz;
  KKRingTest::Update({kButtonA, kButtonB, kButtonRight});
  EXPECT_DOUBLE_EQ(me().vz, vz - 0.32) << "no boost past frame jump + 6";
  EXPECT_DOUBLE_EQ(me().vx, -1 + 0.05) << "but air control at once";
}

TEST_F(KKUpdateTest, FallLandsOnTheFloorAndNeverRestartsItself) {
  me().actionState = 21;
  me().stateFrame = 0;
  me().z = 6;
  int frames = 0;
  // The limit of 60 makes a fall that does not land fail the checks after the loop instead of
  // hanging the test. Inside it, a fall that restarted itself would show a stateFrame behind the
  // count of updates.
  while (me().actionState == 21 && frames < 60) {
    KKRingTest::Update();
    ++frames;
    if (me().actionState == 21) {
      EXPECT_EQ(me().stateFrame, frames) << "the fall counts on";
    }
  }
  EXPECT_EQ(me().actionState, ActionState::Land);
  EXPECT_EQ(me().z, 0);
  EXPECT_EQ(me().vz, 0);
}

}  // namespace

namespace {

TEST_F(KKUpdateTest, TheHeldPlayerIsCarriedOnlyWhileLyingAndKeptInTheHoldStates) {
  struct Case {
    int16_t heldState;
    bool carried;
    bool kept;
  } cases[] = {
      {ActionState::Downed, true, true}, {68, true, true},   {473, true, true},
      {361, false, true},                {435, false, true}, {436, false, true},
      {448, false, true},                {450, false, true}, {ActionState::Stand, false, false},
      {ActionState::KnockedDown, false, false},
  };
  Actor& held = match_->actors[1];
  for (const Case& c : cases) {
    // The held player is put back away from the holder, facing the other way, before each row.
    // Being carried therefore changes position, height and facing alike, and a row that is not
    // carried shows all of them untouched.
    match_->Place(1, 200, 70);
    held.actionState = c.heldState;
    held.facing = 1;
    held.downCounter = 100;
    me().actionState = ActionState::Stand;
    me().facing = -1;
    // No hold power at all gives the quicker recovery: a carried player's downCounter goes from
    // 100 to 108 in one update.
    me().holdPower = 0;
    me().heldPlayer = 1;
    Update();
    EXPECT_EQ(me().heldPlayer, c.kept ? 1 : kNoPlayer) << "held in state " << c.heldState;
    EXPECT_EQ(held.x, c.carried ? me().x : 200) << "held in state " << c.heldState;
    EXPECT_EQ(held.y, c.carried ? me().y : 70) << "held in state " << c.heldState;
    EXPECT_EQ(held.z, c.carried ? me().z + 30 : 0) << "held in state " << c.heldState;
    EXPECT_EQ(held.facing, c.carried ? -1 : 1) << "held in state " << c.heldState;
    EXPECT_EQ(held.downCounter, c.carried ? 100 + 8 : 100)
        << "a weak holder speeds the recovery, state " << c.heldState;
  }
}

TEST_F(KKUpdateTest, TimersCountDownToZeroOnly) {
  me().powerTimer = 1;
  me().blindTimer = 2;
  // Starts at 0, and powerTimer reaches 0 after the first update, so the two updates show that a
  // spent timer stays at 0 and does not go on to -1.
  me().missTimer = 0;
  me().invincibleTimer = 1;
  Update();
  Update();
  EXPECT_EQ(me().powerTimer, 0);
  EXPECT_EQ(me().blindTimer, 0);
  EXPECT_EQ(me().missTimer, 0);
  EXPECT_EQ(me().invincibleTimer, 0);
}

TEST_F(KKUpdateTest, InvisibilityAndALowChargeCostOnTheirFrames) {
  me().invisible = 1;
  me().carriedKind = 2;
  me().carriedItem = 5;
  match_->items[5].charge = 19;
  match_->frameCount = 118;
  Update();  // frame 119
  EXPECT_EQ(match_->score[0][0], 0);
  EXPECT_EQ(match_->soundRequest[10], 0);
  Update();  // frame 120
  EXPECT_EQ(match_->score[0][0], -1) << "being unseen costs a point every 120 frames";
  EXPECT_EQ(match_->soundRequest[10], 1) << "a charge of 1..19 warns every 60 frames";
  match_->soundRequest[10] = 0;
  match_->items[5].charge = 20;
  // Played as frame 180, a multiple of 60 on which a warning would be due, so the silence comes
  // from the charge of 20.
  match_->frameCount = 179;
  Update();
  EXPECT_EQ(match_->soundRequest[10], 0) << "a charge of 20 does not warn";
}

TEST_F(KKUpdateTest, OnlyAGroundedActorLosesTheFloor) {
  match_->Place(0, 150, 140);  // in front of the ring's floor
  me().actionState = 3;          // a state without code
  // The place and the state are the same for both updates. The raised box flag alone decides
  // whether the missing floor starts the fall into state 21.
  me().raisedBox = 1;
  Update();
  EXPECT_EQ(me().actionState, 3) << "an actor with a raised box does not start to fall";
  me().raisedBox = 0;
  Update();
  EXPECT_EQ(me().actionState, 21);
  EXPECT_EQ(me().cpuPlan, kPlanMoveUnderWay);
  EXPECT_EQ(me().cpuPlanTimer, -1);
}

}  // namespace

// The fighting update frame's motion step and common tail.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/action_state.h"
#include "modes/kk/kk_coded_states.h"
#include "modes/kk_test_match.h"

namespace {

// A pocket narrower than a player: both side probes reach a wall at once.
class PocketMap : public KKMapAbstract {
 public:
  std::string BackgroundFile() const override { return ""; }
  double PastBackEdge(int16_t, int16_t, int16_t, double) const override { return 0; }
  double PastFrontEdge(int16_t, int16_t, int16_t, double) const override { return 0; }
  double PastLeftWall(int16_t x, int16_t, int16_t, double d) const override {
    return std::max(0.0, 100 - (x + d));
  }
  double PastRightWall(int16_t x, int16_t, int16_t, double d) const override {
    return std::max(0.0, (x + d) - 110);
  }
  double FloorGap(int16_t, int16_t, int16_t z, double d) const override { return -(z + d); }
  bool InPit(int16_t, int16_t, int16_t) const override { return false; }
  bool OutOfArea(int16_t, int16_t, int16_t) const override { return false; }
  int16_t ZoneCode(int16_t, int16_t, int16_t) const override { return 0; }
  void ItemPoints(int16_t*, int16_t*, int16_t*) const override {}
  void StartPositions(int16_t*, int16_t*, int16_t*) const override {}
};

class KKUpdateTest : public KKRingTest {
 protected:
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
  match_->frameCount = 58;
  Update();
  EXPECT_EQ(me().poisonTimer, 96);
  EXPECT_DOUBLE_EQ(me().pendingDamage, 4);
  Update();  // frame 60
  EXPECT_DOUBLE_EQ(me().pendingDamage, 0.5);
}

TEST_F(KKUpdateTest, GuardHoldsThePlayerStill) {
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
  me().statusTimer = 1;
  for (int16_t& m : me().statModifiers) m = kStatLowered;
  me().statModifiers[kModShotPower] = kStatRaised;
  Update();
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
  for (const Case& c : cases) {
    me().vitality = c.own;
    for (int i = 0; i < 3; ++i) {
      match_->actors[i + 1].vitality = c.others[i];
      match_->actors[i + 1].actionState = c.othersState;
    }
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
  match_->frameCount = 599;
  Update();
  EXPECT_EQ(me().vitality, 103);

  me().abilities[77] = 0;
  me().abilities[65] = 1;
  me().defence = 1;
  match_->frameCount = 179;  // (defence + 2) x 60
  Update();
  EXPECT_DOUBLE_EQ(me().pendingDamage, 0.5);
}

TEST_F(KKUpdateTest, DroppingBackInLetsTheHeldPlayerGo) {
  match_->settings.fallOutRule = 1;
  match_->Place(0, 184, 160);
  me().actionState = ActionState::Stand;
  me().heldPlayer = 2;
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
  KKRingTest::Update({kButtonRight});
  EXPECT_EQ(me().actionState, ActionState::Walk) << "no grab while the hold has no code";
  {
    AllStatesCodedForTest coded;
    KKRingTest::Update({kButtonRight});
    EXPECT_EQ(me().actionState, 447);
    EXPECT_EQ(me().heldPlayer, 1);
    EXPECT_EQ(other.actionState, 448);
    EXPECT_EQ(other.facing, -1);
  }

  // Taking off over a player lying in Downed with ability 18 stamps on him.
  match_->Place(0, 150, 90);
  match_->Place(1, 152, 92);
  other.actionState = ActionState::Downed;
  me().abilities[18] = 1;
  me().actionState = ActionState::Jump;
  me().stateFrame = 0;
  {
    AllStatesCodedForTest coded;
    Update();
  }
  EXPECT_EQ(me().actionState, 368);
  EXPECT_EQ(me().linkedPlayer, 1);
  EXPECT_EQ(me().raisedBox, 0) << "the take-off is skipped";

  me().actionState = ActionState::Jump;
  me().stateFrame = 0;
  Update();
  EXPECT_EQ(me().actionState, ActionState::Jump) << "no stamp while it has no code";
  EXPECT_DOUBLE_EQ(me().vz, 3.8);
}

}  // namespace

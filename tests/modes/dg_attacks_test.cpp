// The danmaku's attack boxes, blows and reactions: the flying moves' windows, the power
// of each attacking state, teammates struck, and the split of a flyer's reaction.
#include "modes/dg/dg_attacks.h"

#include <gtest/gtest.h>

#include <optional>

#include "core/action_state.h"
#include "core/bare_match.h"
#include "modes/dg/dg_stock.h"
#include "support/attack_index_check.h"
#include "support/headless_fixture.h"

namespace {

// The three coordinates differ, so a box built from the wrong axis cannot match by chance.
constexpr int kX = 200, kY = 168, kZ = 40;

// Rows with active false leave the offsets at 0, because the test moves on before reading them.
struct BoxCase {
  int16_t state;
  int32_t frame;
  int16_t facing;
  int16_t itemSize;
  bool active;
  int dx1 = 0, dz1 = 0, dx2 = 0, dz2 = 0;  // relative to the attacker; depth is always +-5
};

// Most windows are bracketed by the frame before, the first, the last and the frame after:
// FlyingStrikeA is open from 8 to 15 and shut at 7 and 16. Facing left mirrors the box and swaps
// its ends, 5 to 28 becoming -28 to -5, so x1 stays the smaller.
const BoxCase kBoxes[] = {
    {ActionState::FlyingStrikeA, 7, 1, 0, false},
    {ActionState::FlyingStrikeA, 8, 1, 0, true, 5, 10, 28, 24},
    {ActionState::FlyingStrikeA, 15, -1, 0, true, -28, 10, -5, 24},
    {ActionState::FlyingStrikeA, 16, 1, 0, false},
    {ActionState::FlyingStrikeB, 14, 1, 0, false},
    {ActionState::FlyingStrikeB, 15, 1, 0, true, -4, 3, 23, 13},
    {ActionState::FlyingStrikeB, 17, -1, 0, true, -23, 3, 4, 13},
    {ActionState::FlyingStrikeB, 18, 1, 0, false},
    {ActionState::FlyingItemSwing, 5, 1, 10, false},
    {ActionState::FlyingItemSwing, 6, 1, 10, true, 7, -1, 36, 29},
    {ActionState::FlyingItemSwing, 8, -1, 10, true, -36, -1, -7, 29},
    {ActionState::FlyingItemSwing, 9, 1, 10, false},
    // shared rows the danmaku keeps
    {131, 8, 1, 0, true, 7, 10, 39, 30},
    {ActionState::ItemStanceDash, 400, -1, 12, true, -27, 0, -15, 8},
    {ActionState::Launched, 1, 1, 0, true, -8, 12, 8, 21},
    // the flight and pattern states strike nobody
    {ActionState::ShotPatternA, 10, 1, 0, false},
    {ActionState::FlyingItemThrow, 7, 1, 0, false},
};

// The match looks its boxes up through an index; it must find what the scan finds.
TEST(DGAttackBoxes, IndexFindsEveryRowTheScanFinds) {
  EXPECT_TRUE(IndexFindsWhatTheScanFinds(DGAttackBoxRows()));
}

TEST(DGAttackBoxes, WindowsPerStateFrameAndFacing) {
  for (const BoxCase& c : kBoxes) {
    SCOPED_TRACE(testing::Message() << "state " << c.state << " frame " << c.frame << " facing " << c.facing);
    const AttackerPose pose{kX, kY, kZ, c.facing, c.frame, c.itemSize, false};
    const std::optional<AttackBox> box = LookUpAttackBox(DGAttackBoxRows(), pose, c.state);
    // A box missing where one is expected ends the test here, so the lines below never read an
    // empty result. Rows that rightly have none go on to the next case.
    ASSERT_EQ(box.has_value(), c.active);
    if (!box) continue;
    // FlyingStrikeA at frame 15 facing left gives x from 200 - 28 = 172 to 195, z from 50 to 64
    // and y from 163 to 173.
    EXPECT_EQ(box->box.x1, kX + c.dx1);
    EXPECT_EQ(box->box.x2, kX + c.dx2);
    EXPECT_EQ(box->box.z1, kZ + c.dz1);
    EXPECT_EQ(box->box.z2, kZ + c.dz2);
    EXPECT_EQ(box->box.y1, kY - 5);
    EXPECT_EQ(box->box.y2, kY + 5);
  }
}

// Player 0 strikes and player 1 is struck, ten apart at the same depth. A blow takes two steps:
// Hit resolves it and leaves impact, launch and stun on the victim, and Settle turns those into
// damage and a reaction.
class DGHitTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    match_ = std::make_unique<BareMatchOf<DanmakuMatch>>();
    Actor& a = attacker();
    a.x = 100;
    a.y = kY;
    a.attackA = 5;
    a.attackB = 6;
    a.itemAttack = 7;
    // The item has to be tied up on both sides: the attacker names slot 4 and its kind, and the
    // slot holds the same kind and the strength used for item blows.
    a.carriedItem = 4;
    a.carriedKind = 1;
    match_->items[4].kind = 1;
    match_->items[4].strengthA = 4;
    victim().x = 110;
    victim().y = kY;
    victim().facing = -1;
    victim().grabStrength = 2;
    // Some tests call Settle with no blow before it, so the player who is credited with the points
    // is named here.
    victim().lastAttacker = 0;
  }
  void TearDown() override {
    // The match goes before the base class takes down what was set up ahead of it.
    match_.reset();
    HeadlessTest::TearDown();
  }
  Actor& attacker() { return match_->actors[0]; }
  Actor& victim() { return match_->actors[1]; }
  // Whatever an earlier blow left, on the victim or in the sound requests, is cleared first, so a
  // loop over many states reads only the newest result.
  int16_t Hit(int16_t state, int16_t victimState = ActionState::Stand) {
    attacker().actionState = state;
    victim().impact = victim().knockVx = victim().knockVz = 0;
    victim().stun = 0;
    victim().actionState = victimState;
    match_->soundRequest[kSoundHit] = match_->soundRequest[kSoundHeavyHit] = 0;
    // The box is given directly and covers the victim at 110, 168. The outcome therefore depends
    // on the two states and the hit rules, not on any frame window.
    return ResolveBlow(*match_, DGHitRules(), 0, 1, MakeHitBox(90, 160, 0, 130, 176, 40));
  }
  void Settle() { ApplyBlowDamage(*match_, 1, DGDamageRules()); }
  std::unique_ptr<BareMatchOf<DanmakuMatch>> match_;
};

struct PowerCase {
  int16_t state;
  double power, knockVz;
  bool heavy;
};

// Attacker: A 5, B 6, I 7, item strength 4; the victim's grip 2.
const PowerCase kPowers[] = {
    {111, 11, 0, false}, {113, 11, 0, false}, {119, 11, 0, false},
    {ActionState::FlyingItemSwing, 11, 0, false},
    {131, 16, 0, false}, {133, 16, 0, false},  // the victim's own grip, nobody held needed
    {178, 11, 1.5, false}, {201, 7, 0, false}, {205, 7, 0, false}, {203, 12.2, 1.5, true},
    {208, 7, 0, false},    {215, 5, 0, false}, {219, 5, 0, false},
    {ActionState::FlyingStrikeA, 5, 0, false}, {217, 11.5, 1.5, true},
    {ActionState::FlyingStrikeB, 7.2, 0, false},
    {383, 0, 0, false},  // no row: a blow of nothing that still lands
};

TEST_F(DGHitTest, DamageTableGivesEachStateItsPowerAndLaunch) {
  for (const PowerCase& c : kPowers) {
    SCOPED_TRACE(testing::Message() << "attacker state " << c.state);
    ASSERT_EQ(Hit(c.state), kHitLanded);
    // Powers such as 12.2 and 7.2 have no exact binary form, hence the small tolerance.
    EXPECT_NEAR(victim().impact, c.power, 1e-9);
    EXPECT_NEAR(victim().knockVz, c.knockVz, 1e-9);
    EXPECT_EQ(match_->soundRequest[kSoundHeavyHit] == 1, c.heavy);
  }
  // Hit sets the stun to 0 beforehand, so the 2.5 comes from this blow alone.
  Hit(208);
  EXPECT_NEAR(victim().stun, 2.5, 1e-9) << "the moving-jump kick stuns";
}

TEST_F(DGHitTest, BlowsLandOnTeammatesAndNotOnAFlinchingFlyer) {
  victim().side = attacker().side;
  EXPECT_EQ(Hit(215), kHitLanded) << "no side test for blows";
  EXPECT_EQ(Hit(215, ActionState::FlightFlinch), kHitNothing);
  EXPECT_EQ(Hit(215, ActionState::FlightStunned), kHitNothing);
}

struct ReactionCase {
  int16_t before;
  double impact, knockVz, stun;
  int16_t after;
  int32_t creditedPoints;
};

// In flight either a launch or enough stun turns a flinch into FlightStunned: Fly has stun 30 and
// no launch, ShotPatternB a launch and no stun, and both credit 5 points. A victim already shot
// down or launched stays as he is and credits nothing.
const ReactionCase kReactions[] = {
    {ActionState::Hover, 10, 0, 0, ActionState::FlightFlinch, 0},
    {ActionState::Fly, 10, 0, 30, ActionState::FlightStunned, 5},
    {ActionState::ShotPatternB, 10, 1.5, 0, ActionState::FlightStunned, 5},
    {ActionState::FlyingStrikeA, 10, 0, 0, ActionState::FlightFlinch, 0},
    {ActionState::ShotDown, 10, 1.5, 0, ActionState::ShotDown, 0},
    {ActionState::Launched, 10, 1.5, 0, ActionState::Launched, 0},
    {ActionState::Stand, 10, 0, 0, ActionState::FlinchFront, 0},
    {ActionState::Stand, 10, 1.5, 0, ActionState::BlownAwayFront, 10},
};

TEST_F(DGHitTest, AFlyerFlinchesOrIsStunnedAndOneOnFootReactsAsOnTheGround) {
  for (const ReactionCase& c : kReactions) {
    SCOPED_TRACE(testing::Message() << "victim state " << c.before << " knockVz " << c.knockVz);
    Actor& v = victim();
    v.actionState = c.before;
    v.stateFrame = 5;
    v.raisedBox = 0;
    // Vitality is restored for each row, so damage from earlier rows cannot add up to a knock-out
    // and change the reaction.
    v.vitality = 200;
    v.impact = c.impact;
    v.knockVz = c.knockVz;
    v.stun = c.stun;
    match_->score[0][0] = 0;
    Settle();
    EXPECT_EQ(v.actionState, c.after);
    EXPECT_EQ(match_->score[0][0], c.creditedPoints);
  }
}

TEST_F(DGHitTest, AFlinchingFlyerKeepsHisStunAndShrugsOffTheNextBlow) {
  victim().actionState = ActionState::Hover;
  victim().impact = 10;
  Settle();
  ASSERT_EQ(victim().actionState, ActionState::FlightFlinch);
  EXPECT_GT(victim().stun, 0) << "the flinch keeps the blow's stun";
  const double stun = victim().stun;
  attacker().actionState = 215;
  // ResolveBlow is called directly because Hit would put the victim back to standing and wipe his
  // stun, the two things this test depends on.
  EXPECT_EQ(ResolveBlow(*match_, DGHitRules(), 0, 1, MakeHitBox(90, 160, 0, 130, 176, 40)), kHitNothing);
  EXPECT_EQ(victim().stun, stun);
}

}  // namespace

// The race's attack boxes, the force of its blows and the reactions they give.
#include <array>
#include <optional>

#include "cc_test_match.h"
#include "core/action_state.h"
#include "core/item.h"
#include "modes/cc/cc_hits.h"
#include "support/attack_index_check.h"

namespace {

// One lookup in the attack-box table. When active is false the lookup must come back empty and box
// is not read, which is why those rows leave it as {}.
struct BoxCase {
  int16_t state;
  int32_t frame;
  int16_t facing;
  int16_t itemSize;
  bool wide;  // ability 97
  bool active;
  HitBox box;
};

// Attacker at (100, 80, 0).
const BoxCase kBoxCases[] = {
    {76, 40, 1, 0, false, true, {92, 75, 12, 108, 85, 21}},
    {111, 5, 1, 10, false, false, {}},
    {111, 6, 1, 10, false, true, {108, 75, 5, 126, 85, 33}},
    {113, 9, 1, 10, false, false, {}},  // the race's jumping swing is as short as the others
    {241, 8, -1, 10, false, true, {74, 75, 5, 92, 85, 33}},
    {117, 10, 1, 20, false, true, {107, 75, -1, 135, 85, 35}},
    {245, 9, -1, 0, false, true, {61, 75, 10, 93, 85, 30}},
    {178, 300, 1, 12, false, true, {115, 75, 0, 127, 85, 8}},
    {226, 7, 1, 0, true, true, {105, 73, 14, 123, 87, 21}},
    {226, 12, 1, 0, false, false, {}},
    {228, 13, -1, 0, true, true, {77, 73, 13, 95, 87, 20}},
    {231, 5, 1, 0, false, true, {85, 75, 12, 93, 85, 16}},  // behind him
    {231, 5, -1, 0, false, true, {107, 75, 12, 115, 85, 16}},
    {233, 3, 1, 0, false, false, {}},
    {233, 900, 1, 0, false, true, {101, 75, 1, 117, 85, 8}},
    {251, 7, 1, 8, false, true, {112, 75, 4, 131, 85, 20}},
    {2, 7, 1, 0, false, false, {}},
};

// Boxes are offsets from the attacker, mirrored about his x when he faces left: state 231 at frame
// 5 spans 85 to 93 facing right and 107 to 115 facing left, the same distances on either side of
// 100. A row also opens at a given frame, so state 111 has no box at frame 5 and has one at frame
// 6.
TEST(CCAttackBoxes, RowsByStateFrameFacingAndReach) {
  for (const BoxCase& c : kBoxCases) {
    const AttackerPose pose{100, 80, 0, c.facing, c.frame, c.itemSize, c.wide};
    const std::optional<AttackBox> got = LookUpAttackBox(CCAttackBoxes(), pose, c.state);
    // A fatal check, because the code below dereferences the optional; rows that rightly found
    // nothing leave through the continue.
    ASSERT_EQ(got.has_value(), c.active) << "state " << c.state << " frame " << c.frame;
    if (!got) continue;
    const HitBox& b = got->box;
    // Compared as arrays so that one check covers all six bounds and a failure prints both boxes
    // whole.
    EXPECT_EQ((std::array<int, 6>{b.x1, b.y1, b.z1, b.x2, b.y2, b.z2}),
              (std::array<int, 6>{c.box.x1, c.box.y1, c.box.z1, c.box.x2, c.box.y2, c.box.z2}))
        << "state " << c.state << " frame " << c.frame << " facing " << c.facing;
    EXPECT_TRUE(got->strikesItems) << "every race box strikes items, state " << c.state;
  }
}

TEST(CCAttackBoxes, IndexFindsEveryRowTheScanFinds) {
  EXPECT_TRUE(IndexFindsWhatTheScanFinds(CCAttackBoxRows()));
}

// Two opponents, 12 apart: actor 0 strikes and actor 1 is struck. Hit computes a blow and leaves
// it on the victim as impact and knock speeds; ApplyCCDamage later turns those into a reaction,
// points and lost vitality. The tests drive the two halves separately, so reaction tests write the
// impact by hand.
class CCHitsTest : public CCMatchTest {
 protected:
  void SetUp() override {
    CCMatchTest::SetUp();
    for (int16_t p = 0; p < 2; ++p) {
      Actor& a = match_->actors[p];
      a.actionState = ActionState::Stand;
      a.x = static_cast<int16_t>(100 + 12 * p);
      a.y = 80;
      a.z = 0;
      // Different sides make them opponents; with equal sides ResolveCCHit reports kHitNothing.
      a.side = p;
      a.vitality = 200;
      a.lastAttacker = kNoAttacker;
      a.cpuParams[1] = 3;
    }
    // Distinct small numbers, so that the force in a row of kBlowCases shows which of them went
    // in. State 111 with the sword gives item strength 6 + item attack 2 = 8, and state 226 raised
    // gives attack A 4 x 1.2 = 4.8.
    attacker().attackA = 4;
    attacker().attackB = 5;
    attacker().itemAttack = 2;
    attacker().grabStrength = 1;
    attacker().raceAttrs[2] = 2;
    victim().grabStrength = 2;
    Item& sword = match_->items[3];
    sword.kind = 1;
    sword.strengthA = 6;
    sword.size = 10;
    sword.state = ItemState::Carried;
  }
  Actor& attacker() { return match_->actors[0]; }
  Actor& victim() { return match_->actors[1]; }
  // Both fields are needed: carriedItem is the slot in the match's items, and carriedKind says
  // that the hands are full, 0 meaning empty.
  void Carry() {
    attacker().carriedItem = 3;
    attacker().carriedKind = 1;
  }
  // The box covers the whole neighbourhood, so reach plays no part and the result depends on
  // states, sides and strengths. It goes straight to ResolveCCHit, so it can be repeated without
  // renewing mayHit.
  int16_t Hit() {
    const HitBox everywhere = MakeHitBox(-1000, -1000, -1000, 1000, 1000, 1000);
    return ResolveCCHit(*match_, 0, 1, everywhere);
  }
};

// The sign of impact and knockVx is the direction along x. State 231 strikes behind the attacker,
// so its row has -4 and -1 where state 226, striking ahead, has positive values.
struct BlowCase {
  int16_t state;
  bool carries, dashing, raised;
  double impact, knockVx, knockVz;
  bool heavy;
};

// Item strength 6, item attack 2, attack A 4, B 5, grab 1, race attribute 2 = 2, victim
// grab 2; speed and jump 0, so dashing is x1.1 and raised x1.2.
const BlowCase kBlowCases[] = {
    {76, false, false, false, -8, -1, 1.5, false},
    {111, true, false, false, 8, 1, 0, false},
    {117, true, true, false, 8.8, 1, 0, false},
    {131, false, false, false, 11, 1, 0, false},
    {178, true, false, false, 8, 1.5, 1, false},
    {226, false, false, true, 4.8, 1, 0, false},
    {231, false, false, false, -4, -1, 0, false},
    {233, false, false, false, 6, 1, 0, false},
    {241, true, false, false, 10, 1, 0, false},
    {251, true, false, false, 10.8, 1, 0, false},
    {73, false, false, false, 0, 1, 0, false},
    {2, false, false, false, 0, 1, 0, false},
};

TEST_F(CCHitsTest, BlowForceByAttackerState) {
  for (const BlowCase& c : kBlowCases) {
    // Each row gets a fresh match, or the dash flag, the carried item and the sound requests of
    // the row before would leak into it. TearDown comes first because the framework has already
    // run SetUp, and the loop ends set up for the framework's own TearDown.
    TearDown();
    SetUp();
    attacker().actionState = c.state;
    attacker().dashing = c.dashing;
    attacker().raisedBox = c.raised;
    if (c.carries) Carry();
    victim().vz = 2;
    ASSERT_EQ(Hit(), kHitLanded) << "state " << c.state;
    // Products such as 8 x 1.1 are not exact in binary, hence the tolerance.
    EXPECT_NEAR(victim().impact, c.impact, 1e-9) << "state " << c.state;
    EXPECT_DOUBLE_EQ(victim().knockVx, c.knockVx) << "state " << c.state;
    EXPECT_DOUBLE_EQ(victim().knockVz, c.knockVz) << "state " << c.state;
    EXPECT_EQ(victim().vz, 0) << "a hit stops the victim's fall, state " << c.state;
    EXPECT_TRUE(Requested(kSoundHit)) << "state " << c.state;
  }
}

TEST_F(CCHitsTest, StrongDashingSwingIsHeavyAndKeepsAnEarlierHitSound) {
  match_->items[3].strengthA = 22;  // 24 in all, x1.325 with speed 3
  Carry();
  attacker().speed = 3;
  attacker().dashing = 1;
  attacker().actionState = 111;
  attacker().facing = -1;
  match_->soundRequest[kSoundHit] = 1;  // another blow this frame
  ASSERT_EQ(Hit(), kHitLanded);
  // The factor is 1.1 for the dash plus 3 x 0.075 for the speed, so 24 x 1.325 = 31.8, negative
  // because the attacker faces left.
  EXPECT_NEAR(victim().impact, -31.8, 1e-9);
  EXPECT_DOUBLE_EQ(victim().knockVx, -3);
  EXPECT_DOUBLE_EQ(victim().knockVz, 1);
  EXPECT_TRUE(Requested(kSoundHeavyHit));
  EXPECT_TRUE(Requested(kSoundHit)) << "the other blow's sound stays";

  // Both requests are cleared so that the sounds of the second blow are seen by themselves.
  match_->soundRequest[kSoundHit] = 0;
  match_->soundRequest[kSoundHeavyHit] = 0;
  ASSERT_EQ(Hit(), kHitLanded);
  EXPECT_TRUE(Requested(kSoundHeavyHit));
  EXPECT_FALSE(Requested(kSoundHit)) << "a heavy blow alone has only the heavy sound";
}

TEST_F(CCHitsTest, TeammatesAreNeverHit) {
  attacker().actionState = 226;
  victim().side = attacker().side;
  EXPECT_EQ(Hit(), kHitNothing);
  attacker().actionState = 76;
  EXPECT_EQ(Hit(), kHitNothing) << "a thrown teammate passes through as well";
}

TEST_F(CCHitsTest, ThrownRacerCreditsWhoeverThrewHim) {
  attacker().actionState = 76;
  attacker().lastAttacker = 2;
  ASSERT_EQ(Hit(), kHitLanded);
  EXPECT_EQ(victim().lastAttacker, 2);
  // With nobody recorded as his thrower, the flying racer gets the credit himself.
  attacker().lastAttacker = kNoAttacker;
  Hit();
  EXPECT_EQ(victim().lastAttacker, 0);
  attacker().actionState = 226;
  attacker().lastAttacker = 2;
  Hit();
  EXPECT_EQ(victim().lastAttacker, 0) << "only a flying racer passes the credit on";
}

// Frame 8 lies inside the span in which state 226 has a box. mayHit holds one flag for each
// opponent passed in, entry 0 being player 1; a landed blow clears its flag, and a miss leaves it
// set for a later frame of the same attack.
TEST_F(CCHitsTest, CheckAttacksSpendsOneHitPerOpponent) {
  attacker().actionState = 226;
  attacker().stateFrame = 8;
  for (int16_t& f : attacker().mayHit) f = 1;
  CheckCCAttacks(*match_, 0, 1, 2, 3);
  EXPECT_NE(victim().impact, 0);
  EXPECT_EQ(attacker().mayHit[0], 0) << "the blow on player 1 is spent";
  EXPECT_EQ(attacker().mayHit[1], 1) << "the parked players were out of reach";
  // Cleared by hand, since CheckCCAttacks only deposits the blow; a second one would show here as
  // a new value.
  victim().impact = 0;
  CheckCCAttacks(*match_, 0, 1, 2, 3);
  EXPECT_EQ(victim().impact, 0) << "no second hit from the same attack";
}

// The reaction ladder, from the victim's state and the blow.
struct ReactionCase {
  const char* name;
  int16_t state;
  double impact, knockVz, stun;
  bool raised;
  int16_t expected;
  int32_t points;       // to the attacker's counter 0
  int16_t grudge;       // damageFrom[0], the victim's temper 3 per unit
};

// Negative impact on this victim is a hit from the front and positive one from behind, as the two
// wading rows show with 28 and 29. The state outweighs the force: -15 sends a swimmer down for 5
// points but knocks a standing racer down for none. Rows worth 5 points add two units of grudge, 2
// x 3 = 6, the other reactions one unit; a racer already flying takes neither.
const ReactionCase kReactions[] = {
    {"already flying", 65, 5, 0, 0, false, 65, 0, 0},
    {"wading, hit in front", ActionState::Wade, -5, 0, 0, false, 28, 0, 3},
    {"in the shallows, hit behind", 242, 5, 0, 0, false, 29, 0, 3},
    {"swimmer, light blow", 38, -5, 0, 0, false, ActionState::WaterFlinch, 0, 3},
    {"swimmer, hard blow", 38, -15, 0, 0, false, ActionState::WaterDown, 5, 6},
    {"strong hit blows away", ActionState::Stand, -30, 1, 0, false, 65, 5, 6},
    {"knocked down, hit again", ActionState::KnockedDown, 5, 0, 0, false, 66, 5, 6},
    {"in the air", ActionState::Stand, -5, 0, 0, true, 71, 5, 6},
    {"climbing", ActionState::Climb, 5, 0, 0, false, 72, 5, 6},
    {"stunned standing", ActionState::Stand, -15, 0, 0, false, ActionState::KnockedDown, 0, 3},
    {"stunned dashing", ActionState::Dash, -15, 0, 0, false, 64, 0, 3},
    {"light, from behind", ActionState::Stand, 5, 0, 0, false, ActionState::FlinchBack, 0, 3},
};

TEST_F(CCHitsTest, ReactionLadder) {
  for (const ReactionCase& c : kReactions) {
    TearDown();
    SetUp();
    Actor& v = victim();
    v.actionState = c.state;
    v.impact = c.impact;
    v.knockVz = c.knockVz;
    v.knockVx = 2;
    v.raisedBox = c.raised;
    v.stun = c.stun;
    // Points and grudge are booked under this player number, so without it both counters would
    // stay at 0.
    v.lastAttacker = 0;
    ApplyCCDamage(*match_, 1);
    EXPECT_EQ(v.actionState, c.expected) << c.name;
    EXPECT_EQ(match_->score[0][0], c.points) << c.name;
    EXPECT_EQ(v.damageFrom[0], c.grudge) << c.name;
    // The blow is used up by the call, even when the victim was already flying, so the next frame
    // does not apply it again.
    EXPECT_EQ(v.impact, 0) << c.name;
    EXPECT_EQ(v.raisedBox, 0) << c.name;
  }
}

// The knock of 1 along the course is dropped and replaced by a downward speed of 0.4.
TEST_F(CCHitsTest, LightBlowSinksASwimmer) {
  victim().actionState = 36;
  victim().impact = 4;
  victim().knockVx = 1;
  victim().lastAttacker = 0;
  ApplyCCDamage(*match_, 1);
  EXPECT_EQ(victim().actionState, ActionState::WaterFlinch);
  EXPECT_EQ(victim().vx, 0);
  EXPECT_DOUBLE_EQ(victim().vz, -0.4);
}

TEST_F(CCHitsTest, SecondFlinchWithTheKeptStunKnocksDown) {
  victim().lastAttacker = 0;
  victim().impact = -8;
  ApplyCCDamage(*match_, 1);
  EXPECT_EQ(victim().actionState, ActionState::FlinchFront);
  EXPECT_NEAR(victim().stun, 13.85, 1e-9) << "8 + 6, less one frame's decay";
  // Calls without an impact let the stun run down a little. What remains plus the second blow
  // reaches the knock-down that the first blow of the same force did not, and the knock-down
  // resets the stun.
  for (int k = 0; k < 3; ++k) ApplyCCDamage(*match_, 1);
  victim().impact = -8;
  ApplyCCDamage(*match_, 1);
  EXPECT_EQ(victim().actionState, ActionState::KnockedDown);
  EXPECT_EQ(victim().stun, 0);
}

// The reaction is the usual one for a blow of 30, but kNoAttacker must not be used as an index
// into the score or grudge tables.
TEST_F(CCHitsTest, DamageWithoutAttackerCreditsNobody) {
  victim().lastAttacker = kNoAttacker;
  victim().impact = -30;
  victim().knockVz = 1;
  ApplyCCDamage(*match_, 1);
  EXPECT_EQ(victim().actionState, 65);
  for (int p = 0; p < 4; ++p) {
    EXPECT_EQ(match_->score[p][0], 0);
    EXPECT_EQ(victim().damageFrom[p], 0);
  }
}

TEST_F(CCHitsTest, PendingAndImpactLossShowTwoNumbers) {
  match_->settings.showDamage = 1;
  victim().defence = 1;
  victim().toughness = 0;
  victim().pendingDamage = 10;
  victim().impact = 10;
  victim().lastAttacker = 0;
  ApplyCCDamage(*match_, 1);
  // The second product is 5.525 and rounds up to 6, leaving 184. The pending loss is shown first,
  // then the impact loss.
  EXPECT_EQ(victim().vitality, 200 - 10 - 6) << "ceil(10 x 10 x 0.1) and ceil(10 x 6.5 x 0.085)";
  ASSERT_EQ(match_->effects.size(), 2u);
  EXPECT_EQ(match_->effects[0].power, 10);
  EXPECT_EQ(match_->effects[1].power, 6);
}

TEST_F(CCHitsTest, ThrowLaunchesTheCarriedItem) {
  Carry();
  attacker().facing = -1;
  attacker().dashing = 1;
  attacker().speed = 2;
  ThrowCCItem(*match_, 0, 1, 2, 3, 4);
  const Item& it = match_->items[3];
  EXPECT_EQ(attacker().carriedKind, 0);
  EXPECT_EQ(it.state, ItemState::Thrown);
  // The item starts 2 ahead of the thrower in the direction he faces, 100 - 2 = 98, and 25 above
  // the ground.
  EXPECT_EQ((std::array<int, 3>{it.x, it.y, it.z}), (std::array<int, 3>{98, 80, 25}));
  EXPECT_DOUBLE_EQ(it.throwPower, 4 * (2 * 0.075 + 1.1));
  EXPECT_EQ(it.direction, -1);
  EXPECT_EQ(it.thrower, 0);
  EXPECT_TRUE(Requested(kSoundShot));

  ThrowCCItem(*match_, 0, 1, 2, 3, 4);
  EXPECT_EQ(it.state, ItemState::Thrown) << "with nothing carried nothing is thrown";

  Carry();
  // Carry fills the hands with kind 1, so the item and the hands are both switched to kind 12 to
  // keep them in agreement.
  match_->items[3].kind = 12;
  attacker().carriedKind = 12;
  attacker().actionState = 252;
  ThrowCCItem(*match_, 0, 1, 2, 3, 4);
  EXPECT_EQ(it.state, ItemState::Gliding);
  EXPECT_EQ(it.z, 13);
  EXPECT_EQ(it.vz, 0) << "a long item thrown from the water is not lobbed";
}

}  // namespace

/*
 * Checks what one call of ResolveBlow decides and what it writes to the two fighters, with small
 * rule tables standing for a game mode. The tests adjust the actors or a copy of the rules,
 * resolve a blow from actor 0 on actor 1, then read back the result code and the victim's fields.
 * Three results appear: kHitNothing when the blow does not count, kHitSpent when a parry or a miss
 * uses it up, and kHitLanded. SetUp runs once per test, so a test with several blows must itself
 * reset what an earlier blow left behind.
 */
#include "core/hit_resolution.h"

#include <gtest/gtest.h>

#include "core/action_state.h"
#include "core/bare_match.h"
#include "support/headless_fixture.h"

namespace {

// A row is matched by the attacker's actionState, and unused state slots hold -1. Apart from the
// state and the power function the rows differ in one number, 0 against 3; the row with 3 is the
// one used for the stronger knock in the big-hit test.
const DamageRow kRows[] = {
    {{201, -1, -1, -1, -1, -1, -1, -1}, [](const BlowInputs& i) { return i.B + 1; }, 1,
     kKnockVzUnchanged, 0, false, nullptr},
    {{111, -1, -1, -1, -1, -1, -1, -1}, [](const BlowInputs& i) { return i.I + i.s; }, 1,
     kKnockVzUnchanged, 3, false, nullptr},
};

// The fighting mode's flying bodies.
const BodyBlow kBodies[] = {
    {73, -5, -3, 1, 2.0, 73},
    {76, -5, -3, -1, 1.5, -1},
};
// The result is the state a parrying victim is put into; the -1 from NoParry means there is no
// parry and the blow goes on to land.
int16_t ParryInto171(const Actor&) { return 171; }
int16_t NoParry(const Actor&) { return -1; }

// Sets up a pose in which an unaltered blow lands: attacker state 201 has a row in kRows, and the
// box runs from 105 to 121 around the victim at 110.
class HitResolutionTest : public BareMatchTest {
 protected:
  void SetUp() override {
    BareMatchTest::SetUp();
    // Attacker 0 at x 100 facing right, victim 1 at x 110 facing left.
    attacker().x = 100;
    victim().x = 110;
    victim().facing = -1;
    attacker().actionState = 201;
    attacker().stateFrame = 5;
  }
  Actor& attacker() { return match_->actors[0]; }
  Actor& victim() { return match_->actors[1]; }
  HitBox BoxOnVictim() const { return MakeHitBox(105, 75, 6, 121, 85, 15); }
  // The rules are a parameter so that a test can pass an altered copy while rules_ keeps its
  // defaults.
  int16_t Resolve(const HitRules& rules) { return ResolveBlow(*match_, rules, 0, 1, BoxOnVictim()); }

  HitRules rules_{kRows, kBodies, false, false, ParryInto171, false};
};

TEST_F(HitResolutionTest, NoContactOrAnUntouchableVictimLeavesTheAttackOpen) {
  // This box ends at 10 on each axis, far from the victim at 110, so nothing overlaps.
  EXPECT_EQ(ResolveBlow(*match_, rules_, 0, 1, MakeHitBox(0, 0, 0, 10, 10, 10)), kHitNothing);
  victim().invincibleTimer = 3;
  EXPECT_EQ(Resolve(rules_), kHitNothing);
  EXPECT_EQ(victim().impact, 0);
}

TEST_F(HitResolutionTest, ItemImmuneVictimsAreRefusedOnlyWhenTheModeSaysSo) {
  // State 104 counts as item-immune, but that matters only together with refuseItemImmune; the
  // default rules let the blow land.
  victim().actionState = 104;
  EXPECT_EQ(Resolve(rules_), kHitLanded);
  victim().impact = 0;
  HitRules strict = rules_;
  strict.refuseItemImmune = true;
  EXPECT_EQ(Resolve(strict), kHitNothing);
}

TEST_F(HitResolutionTest, TeammatesAreSafeExceptFromFlyingBodies) {
  victim().side = attacker().side;
  EXPECT_EQ(Resolve(rules_), kHitNothing);
  match_->testRules.teammatesSafe = false;
  EXPECT_EQ(Resolve(rules_), kHitLanded);
  // Protection goes back on, so the next blow lands because state 73 is listed in kBodies and not
  // because teammates may be hit.
  match_->testRules.teammatesSafe = true;

  attacker().actionState = 73;
  attacker().lastAttacker = 3;
  victim().impact = 0;
  EXPECT_EQ(Resolve(rules_), kHitLanded);
  EXPECT_EQ(victim().actionState, 73) << "a launched body launches whom it hits";
  EXPECT_EQ(victim().stateFrame, 0);
  EXPECT_DOUBLE_EQ(victim().knockVz, 2.0);
  EXPECT_EQ(victim().lastAttacker, 3) << "credited to who launched the body";
}

TEST_F(HitResolutionTest, ThrownBodyPushesBackTowardsItsThrower) {
  attacker().actionState = 76;
  // Power is the body's base plus its share per grabStrength: -5 + -3 * 2 = -11. The attacker
  // faces right, so the sign stays negative.
  attacker().grabStrength = 2;
  EXPECT_EQ(Resolve(rules_), kHitLanded);
  EXPECT_DOUBLE_EQ(victim().impact, -11.0);
  EXPECT_DOUBLE_EQ(victim().knockVx, -1.0);
  EXPECT_DOUBLE_EQ(victim().knockVz, 1.5);
  EXPECT_EQ(victim().lastAttacker, 0) << "nobody threw him: the body itself is credited";
}

TEST_F(HitResolutionTest, ParryWindowTurnsTheBlowAside) {
  victim().actionState = 201;
  victim().stateFrame = 1;
  victim().vx = 2;
  EXPECT_EQ(Resolve(rules_), kHitSpent);
  EXPECT_EQ(victim().actionState, 171);
  EXPECT_EQ(victim().vx, 0);
  EXPECT_EQ(victim().lastAttacker, 0);
  EXPECT_EQ(victim().impact, 0);

  // The first parry moved the victim to state 171, so the window has to be set up again before the
  // rules without a parry are tried.
  victim().actionState = 201;
  victim().stateFrame = 1;
  HitRules no_parry = rules_;
  no_parry.parryState = NoParry;
  EXPECT_EQ(Resolve(no_parry), kHitLanded);
}

TEST_F(HitResolutionTest, BlindAttackersMissAboutOneBlowInThree) {
  attacker().blindTimer = 1;
  int misses = 0;
  for (int n = 0; n < 300; ++n) {
    // Both values are cleared before each blow, so a missTimer of 20 or an untouched impact of 0
    // belongs to this try and not to an earlier one.
    victim().impact = 0;
    attacker().missTimer = 0;
    const int16_t r = Resolve(rules_);
    if (r == kHitSpent) {
      ++misses;
      EXPECT_EQ(attacker().missTimer, 20);
      EXPECT_EQ(victim().impact, 0) << "a miss leaves the victim alone";
    } else {
      EXPECT_EQ(r, kHitLanded);
    }
  }
  // One miss in three would give about 100 of 300; the wide bounds leave room for chance.
  EXPECT_GT(misses, 60);
  EXPECT_LT(misses, 140);
}

TEST_F(HitResolutionTest, DashAndJumpScaleThePower) {
  attacker().attackB = 6;
  EXPECT_EQ(Resolve(rules_), kHitLanded);
  EXPECT_DOUBLE_EQ(victim().impact, 7);
  EXPECT_DOUBLE_EQ(victim().knockVx, 1);
  EXPECT_EQ(match_->soundRequest[kSoundHit], 1);

  attacker().dashing = 1;
  attacker().speed = 2;
  // Impact is replaced, not added to: 7 * 1.25 = 8.75, although the victim still carries 7 from
  // the first blow.
  Resolve(rules_);
  EXPECT_DOUBLE_EQ(victim().impact, 7 * (0.075 * 2 + 1.1));

  attacker().raisedBox = 1;
  attacker().jump = 3;
  // The dash is still on, so both factors multiply: 8.75 * 1.425 = 12.46875.
  Resolve(rules_);
  EXPECT_DOUBLE_EQ(victim().impact, 7 * (0.075 * 2 + 1.1) * (0.075 * 3 + 1.2));
}

TEST_F(HitResolutionTest, BigHitsNeedPower24AndABigHitFactor) {
  attacker().actionState = 111;
  attacker().itemAttack = 14;
  attacker().carriedItem = 4;
  attacker().carriedKind = 1;
  // itemAttack 14 plus the carried item's 10 is exactly 24, which is enough for the big hit.
  match_->items[4].strengthA = 10;
  Resolve(rules_);
  EXPECT_DOUBLE_EQ(victim().knockVx, 3);
  EXPECT_DOUBLE_EQ(victim().knockVz, 1.0);
  EXPECT_EQ(match_->soundRequest[kSoundHit], 0);
  EXPECT_EQ(match_->soundRequest[kSoundHeavyHit], 1);

  match_->soundRequest[kSoundHeavyHit] = 0;
  // The row leaves knockVz unchanged, so the 1.0 from the big hit would otherwise still be there
  // after the weaker blow. The 9 below makes the power 23, one short.
  victim().knockVz = 0;
  match_->items[4].strengthA = 9;
  Resolve(rules_);
  EXPECT_DOUBLE_EQ(victim().knockVx, 1);
  EXPECT_DOUBLE_EQ(victim().knockVz, 0);
  EXPECT_EQ(match_->soundRequest[kSoundHeavyHit], 0);
}

TEST_F(HitResolutionTest, StateWithoutARowLandsWithNoPower) {
  attacker().actionState = 999;
  EXPECT_EQ(Resolve(rules_), kHitLanded);
  EXPECT_EQ(victim().impact, 0);
  EXPECT_EQ(victim().lastAttacker, 0);
}

}  // namespace

namespace {

TEST_F(HitResolutionTest, FlyingBodiesAreNeverBlindMissedNorParried) {
  attacker().actionState = 73;
  attacker().blindTimer = 5;
  // With one miss in three, sixty blows in a row would almost surely include a miss, so landing
  // every time shows that the blind roll is skipped.
  for (int n = 0; n < 60; ++n) {
    victim().actionState = 201;  // inside his parry window
    victim().stateFrame = 1;
    victim().impact = 0;
    ASSERT_EQ(Resolve(rules_), kHitLanded) << "try " << n;
    EXPECT_EQ(attacker().missTimer, 0);
    EXPECT_EQ(victim().actionState, 73);
  }
}

TEST_F(HitResolutionTest, UnparryableAttackersGoThroughTheParryWindow) {
  // Apart from its state and power function this row equals the 201 row, whose blows are parried,
  // so the exemption goes with state 337 and not with a setting in the row.
  const DamageRow unparryable[] = {{{337, -1, -1, -1, -1, -1, -1, -1},
                                    [](const BlowInputs& i) { return i.A; }, 1,
                                    kKnockVzUnchanged, 0, false, nullptr}};
  HitRules rules = rules_;
  rules.rows = unparryable;
  attacker().actionState = 337;
  attacker().attackA = 4;
  victim().actionState = 201;
  victim().stateFrame = 1;
  EXPECT_EQ(Resolve(rules), kHitLanded);
  EXPECT_DOUBLE_EQ(victim().impact, 4);
  EXPECT_EQ(victim().actionState, 201);
}

TEST_F(HitResolutionTest, ABodysBlowIsWhatTheModesRulesSay) {
  struct Case {
    BodyBlow body;
    double impact, knockVx, knockVz;
    int16_t victimState;
  };
  attacker().grabStrength = 2;
  attacker().facing = -1;
  // Power and knock are both multiplied by the attacker's facing, here -1. The last case gives (1
  // + 2 * 2) * -1 = -5 and a knockVx of 1 * -1 = -1; a victim state of -1 leaves him in 201.
  const Case cases[] = {
      {{76, -5, -3, -1, 1.5, -1}, 11, 1, 1.5, 201},       // as the fighting mode throws
      {{76, 0, 0, -1, kKnockVzUnchanged, -1}, 0, 1, 0, 201},
      {{76, 1, 2, 1, 0.5, 61}, -5, -1, 0.5, 61},
  };
  for (const Case& c : cases) {
    attacker().actionState = 76;
    victim().actionState = 201;
    // The second case keeps knockVz unchanged, so without this reset it would show the 1.5 left by
    // the first.
    victim().impact = victim().knockVx = victim().knockVz = 0;
    HitRules rules = rules_;
    rules.bodies = std::span<const BodyBlow>(&c.body, 1);
    SCOPED_TRACE(testing::Message() << "power " << c.body.power << " + " << c.body.perGrab << " g");
    ASSERT_EQ(Resolve(rules), kHitLanded);
    EXPECT_DOUBLE_EQ(victim().impact, c.impact);
    EXPECT_DOUBLE_EQ(victim().knockVx, c.knockVx);
    EXPECT_DOUBLE_EQ(victim().knockVz, c.knockVz);
    EXPECT_EQ(victim().actionState, c.victimState);
  }
}

TEST_F(HitResolutionTest, OnlyTheModesBodiesSkipTheSideTestAndTheParry) {
  victim().side = attacker().side;
  attacker().actionState = 76;
  EXPECT_EQ(Resolve(rules_), kHitLanded) << "a thrown body hits his own side";
  HitRules spare = rules_;
  spare.bodiesSpareTeammates = true;
  victim().impact = 0;
  EXPECT_EQ(Resolve(spare), kHitNothing) << "unless the mode spares teammates from bodies too";

  // A different side takes the teammate rule out of play, leaving the parry as the only thing that
  // can stop the blow.
  victim().side = 3;
  victim().actionState = 201;  // inside his parry window
  victim().stateFrame = 1;
  HitRules notABody = rules_;
  notABody.bodies = std::span<const BodyBlow>(kBodies, 1);  // 73 only
  EXPECT_EQ(Resolve(notABody), kHitSpent) << "76 is an ordinary attack here, and parried";
  EXPECT_EQ(victim().actionState, 171);
}

}  // namespace

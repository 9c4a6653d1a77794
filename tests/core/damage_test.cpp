/*
 * Checks how a blow's stored values turn into lost vitality, a reaction, stun, damage numbers and
 * score. Tests set pendingDamage, impact and the knock velocities on player 0 and call
 * ApplyBlowDamage, which uses them up. DamageRules carries what differs between modes: the
 * function that decides on a reaction, a flag that cancels the attack even without one, and an
 * optional test for holding states. The two loss formulas are also checked by themselves.
 */
#include "core/damage.h"

#include <gtest/gtest.h>

#include "core/bare_match.h"
#include "support/headless_fixture.h"

namespace {

// Stands in for a mode's reaction: it sets the new state itself and returns true to report that
// the player reacted.
bool AlwaysFlinch(EventAbstract& match, int16_t player) {
  match.actors[player].actionState = 61;
  return true;
}
bool NeverReact(EventAbstract&, int16_t) { return false; }
bool Holds447(int16_t s) { return s == 447; }

class DamageTest : public BareMatchTest {
 protected:
  Actor& p() { return match_->actors[0]; }
};

// The loss is not simply the pending amount rounded up: 10 without defence costs 11, and 10 with
// defence 3 costs 8.
TEST(DamageFormulas, PendingDamageIsReducedByDefenceAndRoundedUp) {
  struct Case {
    double pending;
    int16_t defence;
    int32_t loss;
  } cases[] = {{0.5, 0, 1}, {0.5, 3, 1}, {7, 2, 7}, {10, 0, 11}, {10, 3, 8}};
  for (const Case& c : cases) {
    EXPECT_EQ(PendingDamageLoss(c.pending, c.defence), c.loss)
        << c.pending << " with defence " << c.defence;
  }
}

// The factor is 0.5525 less 0.085 for each point of toughness, applied to the size of the impact
// without its sign. With toughness 3 it is 0.2975, so 20 gives 5.95.
TEST(DamageFormulas, ImpactLossFallsWithToughness) {
  EXPECT_EQ(ImpactLoss(7, 0), 4);     // ceil(3.8675)
  EXPECT_EQ(ImpactLoss(-7, 0), 4);
  EXPECT_EQ(ImpactLoss(20, 3), 6);    // ceil(5.95)
  EXPECT_EQ(ImpactLoss(24, 4), 6);    // a raised 4 is taken unclamped: ceil(5.1)
}

TEST_F(DamageTest, PendingDamageIsSpentOnceAndNonPositiveIsLeftAlone) {
  p().vitality = 3;
  p().pendingDamage = 7;
  ApplyBlowDamage(*match_, 0, DamageRules{AlwaysFlinch, false, nullptr});
  EXPECT_EQ(p().vitality, 0) << "vitality never goes below 0";
  EXPECT_EQ(p().pendingDamage, 0);

  p().vitality = 50;
  // A negative amount neither heals nor gets cleared.
  p().pendingDamage = -2;
  ApplyBlowDamage(*match_, 0, DamageRules{AlwaysFlinch, false, nullptr});
  EXPECT_EQ(p().vitality, 50);
  EXPECT_EQ(p().pendingDamage, -2);
}

TEST_F(DamageTest, ReactionTakesTheKnockVelocitiesAndCancelsTheAttack) {
  p().impact = 7;
  p().knockVx = -1;
  p().knockVz = 1.5;
  p().mayHit[0] = p().mayHit[1] = p().mayHit[2] = 1;
  p().dashing = 1;
  p().linkedPlayer = 2;
  p().vy = 1;
  ApplyBlowDamage(*match_, 0, DamageRules{AlwaysFlinch, false, nullptr});
  EXPECT_EQ(p().actionState, 61);
  EXPECT_DOUBLE_EQ(p().vx, -1);
  EXPECT_DOUBLE_EQ(p().vz, 1.5);
  EXPECT_DOUBLE_EQ(p().vy, 0);
  EXPECT_EQ(p().mayHit[0] + p().mayHit[1] + p().mayHit[2], 0);
  EXPECT_EQ(p().dashing, 0);
  EXPECT_EQ(p().linkedPlayer, kNoPlayer);
  EXPECT_EQ(p().cpuPlan, kPlanMoveUnderWay);
  EXPECT_EQ(p().impact, 0);
  EXPECT_EQ(p().knockVx, 0);
  EXPECT_EQ(p().knockVz, 0);
  // The blow adds 13 and the same call already takes off one frame's decay.
  EXPECT_DOUBLE_EQ(p().stun, 13 - kStunDecay);
}

TEST_F(DamageTest, NoReactionStillCostsVitalityAndClearsTheBlow) {
  p().vitality = 100;
  p().impact = 20;
  p().knockVx = 3;
  p().vx = 1.25;
  p().mayHit[1] = 1;
  ApplyBlowDamage(*match_, 0, DamageRules{NeverReact, false, nullptr});
  // 20 * 0.5525 = 11.05, so 12 points are lost.
  EXPECT_EQ(p().vitality, 100 - ImpactLoss(20, 0));
  EXPECT_DOUBLE_EQ(p().vx, 1.25);
  EXPECT_EQ(p().mayHit[1], 1);
  EXPECT_EQ(p().impact, 0);
  EXPECT_EQ(p().knockVx, 0);

  p().impact = 5;
  ApplyBlowDamage(*match_, 0, DamageRules{NeverReact, true, nullptr});
  EXPECT_EQ(p().mayHit[1], 0) << "a mode whose every blow reacts cancels the attack";
}

TEST_F(DamageTest, BlowInAHoldingStateLetsGo) {
  p().actionState = 447;
  p().heldPlayer = 2;
  p().impact = 1;
  ApplyBlowDamage(*match_, 0, DamageRules{NeverReact, false, Holds447});
  EXPECT_EQ(p().heldPlayer, kNoPlayer);
}

TEST_F(DamageTest, DamageNumbersOnlyWithTheDisplaySwitch) {
  p().pendingDamage = 1;
  p().impact = 1;
  match_->settings.showDamage = 0;
  ApplyBlowDamage(*match_, 0, DamageRules{NeverReact, false, nullptr});
  EXPECT_TRUE(match_->effects.empty());

  // The first call used up both values even with the display off, so they are set again.
  p().pendingDamage = 1;
  p().impact = 1;
  p().z = 4;
  match_->settings.showDamage = 1;
  ApplyBlowDamage(*match_, 0, DamageRules{NeverReact, false, nullptr});
  ASSERT_EQ(match_->effects.size(), 2u) << "a pending loss and an impact loss make two numbers";
  // The pending loss is added first, so the second effect is the impact's number.
  const Shot& n = match_->effects[1];
  EXPECT_EQ(n.type, 29);
  EXPECT_EQ(n.lifetime, 26);
  EXPECT_EQ(n.power, ImpactLoss(1, 0));
  EXPECT_EQ(n.x, p().x);
  EXPECT_EQ(n.z, 40);
  EXPECT_DOUBLE_EQ(n.vx, 0);
  EXPECT_DOUBLE_EQ(n.vz, 0.5);
}

TEST_F(DamageTest, StunDecaysEveryFrameButNeverBelowZero) {
  p().stun = 0.2;
  ApplyBlowDamage(*match_, 0, DamageRules{NeverReact, false, nullptr});
  // One call takes off 0.15; the next would pass zero and stops there.
  EXPECT_NEAR(p().stun, 0.05, 1e-12);
  ApplyBlowDamage(*match_, 0, DamageRules{NeverReact, false, nullptr});
  EXPECT_EQ(p().stun, 0);
}

TEST_F(DamageTest, CreditGoesToTheLastAttackerUnlessThereIsNone) {
  p().lastAttacker = 2;
  CreditLastAttacker(*match_, p(), 10);
  EXPECT_EQ(match_->score[2][0], 10);
  // Without an attacker the second credit is dropped, so the score stays at 10.
  p().lastAttacker = kNoAttacker;
  CreditLastAttacker(*match_, p(), 10);
  EXPECT_EQ(match_->score[2][0], 10);
}

}  // namespace

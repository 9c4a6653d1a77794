/*
 * Pins the numbers of the geometry and motion formulas: boxes around an actor, overlap, damping
 * and gravity, damage and aim, distances in the ring, fractional steps and walking speed. The
 * tests feed literal values, often one on each side of a limit, so a changed constant or
 * comparison shows at once. The actor box tests place an actor with At and compare all six edges
 * through SameBox, under the rule set kTestRules.
 */
#include <gtest/gtest.h>

#include "test_rules.h"

#include <cmath>

#include "core/action_state.h"
#include "core/actor.h"
#include "core/geometry.h"

namespace {

::testing::AssertionResult SameBox(const HitBox& b, int x1, int y1, int z1, int x2, int y2, int z2) {
  if (b.x1 == x1 && b.y1 == y1 && b.z1 == z1 && b.x2 == x2 && b.y2 == y2 && b.z2 == z2) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "box (" << b.x1 << "," << b.y1 << "," << b.z1 << ")-(" << b.x2
                                       << "," << b.y2 << "," << b.z2 << "), expected (" << x1 << "," << y1
                                       << "," << z1 << ")-(" << x2 << "," << y2 << "," << z2 << ")";
}

// Fields not set here keep the Actor defaults; a test then changes one, such as abilities[97], to
// see its effect alone.
Actor At(int16_t x, int16_t y, int16_t z, int16_t state) {
  Actor a;
  a.x = x;
  a.y = y;
  a.z = z;
  a.actionState = state;
  return a;
}

TEST(FloatTrig, RoundsTheDoubleResultToFloat) {
  for (float angle : {0.0f, 0.1f, 1.0f, 2.5f, -3.0f, 0.2094f}) {
    // Exact equality is meant: the cosine is taken in double and then narrowed, which can differ
    // in the last bit from one computed in float.
    EXPECT_EQ(FloatCos(angle), static_cast<float>(std::cos(static_cast<double>(angle)))) << angle;
    EXPECT_EQ(FloatSin(angle), static_cast<float>(std::sin(static_cast<double>(angle)))) << angle;
  }
}

TEST(BoxesOverlap, InclusiveOnEveryAxis) {
  // The edges belong to the box, so 0 to 10 and 10 to 20 overlap, while 0 to 10 and 11 to 20 do
  // not.
  const HitBox p = MakeHitBox(0, 0, 0, 10, 10, 10);
  EXPECT_TRUE(BoxesOverlap(p, MakeHitBox(10, 10, 10, 20, 20, 20))) << "touching corners overlap";
  EXPECT_FALSE(BoxesOverlap(p, MakeHitBox(11, 10, 10, 20, 20, 20)));
  EXPECT_FALSE(BoxesOverlap(p, MakeHitBox(0, 11, 0, 10, 20, 10)));
  EXPECT_FALSE(BoxesOverlap(p, MakeHitBox(0, 0, -20, 10, 10, -1)));
  EXPECT_TRUE(BoxesOverlap(p, MakeHitBox(5, 5, 5, 5, 5, 5))) << "a point inside";
  EXPECT_TRUE(BoxesOverlap(MakeHitBox(-5, 0, 0, 0, 0, 0), MakeHitBox(0, 0, 0, 3, 0, 0)));
}

TEST(GetBodyBox, ByStateRaisedAndAbility97) {
  // Read the boxes as offsets from the actor. Standing at x 100 gives 93 to 107, 7 to each side,
  // with z 0 to 30 and no thickness in y. Downed and Land reach 14 to each side with a lower top.
  // Climb at z 10 starts at 14, 4 above the actor's z, and still ends at z + 30.
  HitBox b;
  EXPECT_TRUE(SameBox(GetBodyBox(kTestRules, At(100, 80, 0, ActionState::Stand), b), 93, 80, 0, 107, 80, 30));
  EXPECT_TRUE(SameBox(GetBodyBox(kTestRules, At(100, 80, 0, ActionState::Downed), b), 86, 80, 0, 114, 80, 16));
  EXPECT_TRUE(SameBox(GetBodyBox(kTestRules, At(100, 80, 0, ActionState::Land), b), 86, 80, 0, 114, 80, 24));
  EXPECT_TRUE(SameBox(GetBodyBox(kTestRules, At(100, 80, 0, 476), b), 86, 80, 0, 114, 80, 24));
  EXPECT_TRUE(SameBox(GetBodyBox(kTestRules, At(100, 80, 0, 306), b), 91, 80, 0, 109, 80, 16));
  EXPECT_TRUE(SameBox(GetBodyBox(kTestRules, At(100, 80, 10, ActionState::Climb), b), 93, 80, 14, 107, 80, 40));
  Actor strong = At(100, 80, 0, ActionState::Stand);
  strong.abilities[97] = 1;
  // Ability 97 adds 4 to each side in x and 1 in y, and leaves the height alone.
  EXPECT_TRUE(SameBox(GetBodyBox(kTestRules, strong, b), 89, 79, 0, 111, 81, 30));
  Actor cling = At(100, 80, 50, ActionState::Cling);
  cling.raisedBox = 1;
  // The bottom is 8 above z, 50 + 8 = 58, while the top stays at 50 + 30 = 80.
  EXPECT_TRUE(SameBox(GetBodyBox(kTestRules, cling, b), 93, 80, 58, 107, 80, 80)) << "raisedBox wins over the cling offset";
  Actor lying = At(100, 80, 0, 68);
  lying.raisedBox = 1;
  EXPECT_TRUE(SameBox(GetBodyBox(kTestRules, lying, b), 86, 80, 8, 114, 80, 16));
}

TEST(ShotBoxes, HurtAndNearMissWithAndWithoutAbility97) {
  HitBox b;
  Actor a = At(50, 60, 4, ActionState::Stand);
  // Both boxes centre on z + 20, here 24. The near-miss box reaches 4 further than the hurt box on
  // every side; with ability 97 the hurt box grows by 1 and the near-miss box by 3, which makes
  // that margin 6.
  EXPECT_TRUE(SameBox(GetShotHurtBox(kTestRules, a, b), 48, 58, 21, 52, 62, 27));
  EXPECT_TRUE(SameBox(GetNearMissBox(kTestRules, a, b), 44, 54, 17, 56, 66, 31));
  a.abilities[97] = 1;
  EXPECT_TRUE(SameBox(GetShotHurtBox(kTestRules, a, b), 47, 57, 20, 53, 63, 28));
  EXPECT_TRUE(SameBox(GetNearMissBox(kTestRules, a, b), 41, 51, 14, 59, 69, 34));
}

TEST(Motion, DampingAndGravity) {
  struct Case {
    double in, damped;
  };
  // Damping takes 0.18 off the speed towards zero and stops there: 0.1 becomes 0, not -0.08. The
  // expected values are written as sums so that they round as the result does and can be compared
  // exactly.
  for (const Case& c : {Case{0.1, 0.0}, Case{-0.1, 0.0}, Case{1.0, 1.0 - 0.18}, Case{-1.0, -1.0 + 0.18},
                        Case{0.0, 0.0}, Case{0.18, 0.0}}) {
    EXPECT_EQ(DampVelocity(c.in), c.damped) << "damping " << c.in;
  }
  EXPECT_EQ(ApplyGravity(0.32), -0.00001) << "never exactly at rest while falling";
  EXPECT_EQ(ApplyGravity(0.0), -0.32);
  EXPECT_EQ(ApplyGravity(1.0), 1.0 - 0.32);
}

TEST(Formulas, ForceDamageAimAndPowerScaling) {
  struct Case {
    int16_t defence;
    double force;
    int32_t damage;
  };
  // The sign of the force does not matter: -10 against defence 3 gives 8. A force of 0 does no
  // damage, yet 0.01 against defence 1 still does 1.
  for (const Case& c : {Case{0, 10, 11}, Case{3, -10, 8}, Case{1, 0.01, 1}, Case{2, 0, 0}, Case{0, 3.3, 4}}) {
    EXPECT_EQ(ComputeForceDamage(c.defence, c.force), c.damage) << "defence " << c.defence << " force " << c.force;
  }
  EXPECT_EQ(ComputeAimAngle(5, 5, 5, 5), 0.0) << "equal points";
  // The angle points from the second point to the first, so (-10, 0) against the origin gives pi
  // rather than 0.
  EXPECT_DOUBLE_EQ(ComputeAimAngle(10, 10, 0, 0), std::atan2(10.0, 10.0));
  EXPECT_DOUBLE_EQ(ComputeAimAngle(-10, 0, 0, 0), std::atan2(0.0, -10.0));
  // Each unit of the first argument is worth 0.075 of the factor: 2 gives 1.25 * 3 = 3.75 here,
  // and -1 gives 1.125 * 2 = 2.25 below.
  EXPECT_EQ(ScaleDashPower(2, 3.0), (2 * 0.075 + 1.1) * 3.0);
  EXPECT_EQ(ScaleThrowPower(-1, 2.0), (-1 * 0.075 + 1.2) * 2.0);
}

TEST(RingMeasures, WallsDepthsAndEdges) {
  // The result jumps between first arguments 101 and 102: from 102 on this pair reads -368 instead
  // of a near distance.
  EXPECT_EQ(MeasureToRingLeftWall(101, 20), -14);
  EXPECT_EQ(MeasureToRingLeftWall(102, 20), -368);
  EXPECT_EQ(MeasureToRingRightWall(50, 300), -10);
  EXPECT_EQ(MeasureToRingRightWall(102, 300), -368);
  EXPECT_EQ(MeasurePastDepth128(130), 2);
  EXPECT_EQ(MeasurePastDepth128(100), 0);
  EXPECT_EQ(MeasurePastDepth98(99), 1);
  // 32 is the last distance the narrow measure reports; one step further reads 0, where the wide
  // one still gives 33. On the right side the wide measure reaches 80.
  EXPECT_EQ(MeasureNearRingLeftEdge(40, 0), 32);
  EXPECT_EQ(MeasureNearRingLeftEdge(39, 0), 0);
  EXPECT_EQ(MeasureNearRingLeftEdgeWide(39, 0), 33);
  EXPECT_EQ(MeasureNearRingLeftEdgeWide(0, 9), 0) << "t = -81";
  EXPECT_EQ(MeasureNearRingRightEdge(100, 307), 32);
  EXPECT_EQ(MeasureNearRingRightEdge(100, 306), 0);
  EXPECT_EQ(MeasureNearRingRightEdgeWide(100, 259), 80);
  EXPECT_EQ(MeasureNearRingRightEdge(200, 300), 61);
}

TEST(SmallPredicates, FacingSignAndLongItems) {
  // Zero counts as positive for SignOf but as mirrored for IsMirroredFacing, so the two cannot
  // replace each other.
  EXPECT_EQ(SignOf(0), 1);
  EXPECT_EQ(SignOf(-0.5), -1);
  EXPECT_EQ(IsMirroredFacing(1), 0);
  EXPECT_EQ(IsMirroredFacing(-1), 1);
  EXPECT_EQ(IsMirroredFacing(0), 1);
  // Kind 11 is turned against its carrier while kind 12 keeps the carrier's facing, although both
  // count as long.
  EXPECT_EQ(CarriedItemFacing(-1, 11), 1);
  EXPECT_EQ(CarriedItemFacing(-1, 12), -1);
  for (int16_t k = 0; k <= 13; ++k) EXPECT_EQ(IsLongItemKind(k), k == 11 || k == 12) << "kind " << k;
}

TEST(Dither, SpreadsFractionsOverTenFrames) {
  // Each n adds its own tenth to the step: n 1 adds 0.6 and n 2 adds 0.2. Truncated to whole
  // pixels, ten frames of 0.5 give 0, 1, 0, 1 and so on, 5 pixels in all, which is 10 * 0.5.
  const double expected[10] = {0.5, 1.1, 0.7, 1.3, 0.9, 1.0, 0.6, 1.2, 0.8, 1.4};
  for (int16_t n = 0; n < 10; ++n) {
    EXPECT_NEAR(DitherStep(0.5, n), expected[n], 1e-12) << "n " << n;
    EXPECT_NEAR(DitherStep(0.5, static_cast<int16_t>(n + 10)), expected[n], 1e-12) << "n " << n + 10;
    EXPECT_NEAR(DitherStep(-0.5, n), -expected[n], 1e-12) << "negative, n " << n;
    EXPECT_EQ(static_cast<int>(std::trunc(DitherStep(0.5, n))), n % 2) << "whole pixels at n " << n;
  }
  EXPECT_EQ(DitherStep(0, 0), 1.0);
  EXPECT_EQ(DitherStep(0, 10), 0.0) << "only n 0 lifts a zero step";
  // Halves the step, dithers it and truncates: -1 at n 1 is -0.5 - 0.6 = -1.1, so -1, and 3 at n 9
  // is 1.5 + 0.9 = 2.4, so 2.
  EXPECT_EQ(DitherHalfStep(-1, 1), -1);
  EXPECT_EQ(DitherHalfStep(0, 0), 1);
  EXPECT_EQ(DitherHalfStep(1, 0), 1) << "0.5 truncates to 0, then n 0 lifts it";
  EXPECT_EQ(DitherHalfStep(1, 2), 0);
  EXPECT_EQ(DitherHalfStep(3, 9), 2);
}

TEST(WalkVelocity, BySpeedAndModifier) {
  Actor a;
  a.facing = 1;
  // Speeds 0 to 3 spread 0.73 evenly above a base of 1.2, ending at 1.93. The terms keep this
  // order because the comparison is exact.
  const double expected[4] = {1.2, 1 / 3.0 * 0.73 + 1.2, 2 / 3.0 * 0.73 + 1.2, 3 / 3.0 * 0.73 + 1.2};
  for (int16_t s = 0; s < 4; ++s) {
    a.speed = s;
    EXPECT_EQ(ComputeWalkVelocity(a), expected[s]) << "speed " << s;
  }
  a.speed = 3;
  a.statModifiers[kModSpeed] = kStatRaised;
  // A raised modifier is worth one more step of speed: 4 / 3 * 0.73 + 1.2 is about 2.173.
  EXPECT_NEAR(ComputeWalkVelocity(a), 2.173, 0.001);
  a.facing = -1;
  // Back to normal, so that the last check shows the effect of facing alone.
  a.statModifiers[kModSpeed] = kStatNormal;
  EXPECT_NEAR(ComputeWalkVelocity(a), -1.93, 1e-12);
}

}  // namespace

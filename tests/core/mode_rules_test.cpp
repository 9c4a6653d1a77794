/*
 * Checks that an ability acts when two things agree: the actor carries its flag, and the rule set
 * allows the kind of use asked for, as a skill or as a trait. Switching skills off must leave the
 * flags themselves, and what traits do with them, as they were.
 */
#include "core/mode_rules.h"

#include <gtest/gtest.h>

#include "core/actor.h"
#include "core/geometry.h"
#include "test_rules.h"

namespace {

Actor WithAbility(int code) {
  Actor a;
  a.abilities[code] = 1;
  return a;
}

TEST(AbilityGate, ActsOnlyWithTheFlagAndWhereTheModeLetsThatUse) {
  const Actor none;
  EXPECT_FALSE(AbilityActs(kTestRules, none, 18)) << "no flag, no ability";
  EXPECT_TRUE(AbilityActs(kTestRules, WithAbility(18), 18));
  EXPECT_FALSE(AbilityActs(kTraitsOnlyRules, WithAbility(18), 18))
      << "a skill must not fire where skills are off";
  EXPECT_TRUE(AbilityActs(kTraitsOnlyRules, WithAbility(34), 34, AbilityUse::kTrait))
      << "parrying from any side is a trait";
  EXPECT_FALSE(AbilityActs(kTraitsOnlyRules, WithAbility(34), 34))
      << "the same flag used as a skill stays off";
  // Flags are indexed 0 to kAbilityFlagCount - 1, so -1 and kAbilityFlagCount are the nearest
  // codes outside on either side.
  EXPECT_FALSE(AbilityActs(kTestRules, none, -1));
  EXPECT_FALSE(AbilityActs(kTestRules, none, kAbilityFlagCount)) << "codes past the flags never act";
}

TEST(AbilityGate, SkillsOffKeepsEveryFlag) {
  Actor a;
  for (int k = 0; k < kAbilityFlagCount; ++k) a.abilities[k] = 1;
  for (int k = 0; k < kAbilityFlagCount; ++k) {
    EXPECT_FALSE(AbilityActs(kTraitsOnlyRules, a, k)) << "skill " << k;
    EXPECT_TRUE(AbilityActs(kTraitsOnlyRules, a, k, AbilityUse::kTrait)) << "trait " << k;
  }
  EXPECT_EQ(a.abilities[18], 1) << "the roster flag itself stays";
}

TEST(AbilityGate, WideReachStillWidensTheBodyWithoutSkills) {
  Actor a = WithAbility(Ability::WideReach);
  a.x = 100;
  a.y = 80;
  HitBox plain{}, wide{};
  // b differs from a in this one flag, so a gap between the two boxes comes from WideReach alone.
  Actor b = a;
  b.abilities[Ability::WideReach] = 0;
  GetBodyBox(kTraitsOnlyRules, b, plain);
  GetBodyBox(kTraitsOnlyRules, a, wide);
  EXPECT_EQ(wide.x1, plain.x1 - 4);
  EXPECT_EQ(wide.y2, plain.y2 + 1);
}

}  // namespace

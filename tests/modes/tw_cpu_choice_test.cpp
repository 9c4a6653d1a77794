// The ceiling-break CPU's plan choice: the column test with its odds by difficulty, and
// the on-foot rows with the race's own differences from the fighting CPU (carrying a
// kind-5 item or holding a player: ground_plan_modes_test.cpp).
#include <gtest/gtest.h>

#include <cstdint>

#include "core/item.h"
#include "modes/tw_cpu_test.h"

namespace {

using ChoiceTest = TWCpuTest;

TEST_F(ChoiceTest, AClingerStrikesOnWithOddsByDifficultyElseWaitsFifteenFrames) {
  // Player 2 clings just above; player 1, the old target, stands far off.
  struct Case {
    int d, r;
    int16_t plan, timer, target;
  };
  const Case cases[] = {
      {0, 29, 31, -1, 2}, {0, 30, 1, 15, 1}, {1, 49, 31, -1, 2}, {1, 50, 1, 15, 1},
      {2, 69, 31, -1, 2}, {2, 70, 1, 15, 1}, {3, 89, 31, -1, 2}, {3, 90, 1, 15, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "difficulty " << c.d << " r " << c.r);
    Difficulty(c.d);
    PutOnColumn(0, 177, 20);
    PutOnColumn(2, 177, 40);
    target().x = 40;
    me().cpuTarget = 1;
    me().cpuPlan = 0;
    Choose(c.r);
    EXPECT_EQ(me().cpuPlan, c.plan);
    EXPECT_EQ(me().cpuPlanTimer, c.timer);
    EXPECT_EQ(me().cpuTarget, c.target) << "plan 31 aims at the nearest opponent in all three axes";
    EXPECT_EQ(me().actionState, ActionState::Cling) << "the column choice never stands him up";
  }
}

TEST_F(ChoiceTest, TheColumnComesBeforeTheBlindedWanderAndCountsEveryColumnState) {
  for (int16_t state : {ActionState::Cling, ActionState::ClimbUp, ActionState::ClingHit, ActionState::ClingParry}) {
    SCOPED_TRACE(testing::Message() << "state " << state);
    PutOnColumn(0, 199, 30, state);
    me().cpuMood = 3;
    me().cpuPlan = 2;
    Choose(0);
    EXPECT_EQ(me().cpuPlan, 31);
    EXPECT_EQ(me().actionState, state);
  }
  me().actionState = ActionState::Stand;
  me().y = 140;
  me().z = 0;
  me().cpuPlan = 2;
  Choose(0);
  EXPECT_EQ(me().cpuPlan, 20) << "blinded on foot, he wanders";
}

TEST_F(ChoiceTest, TheThinkDrawsItsOneNumberEvenOnTheColumn) {
  // With the draw made before the column test, a clinging CPU and a walking one spend
  // the same numbers on the choice.
  auto drawsOfAChoice = [&](bool clinging) {
    if (clinging) {
      PutOnColumn(0, 177, 20);
    } else {
      me().actionState = ActionState::Stand;
      me().x = 60, me().y = 120, me().z = 0;
    }
    me().cpuPlan = 0;
    me().cpuPlanTimer = -1;
    match_->cpuEnabled = 0;  // the choice alone, no conduct
    const uint64_t before = headless::RandomDraws();
    Think();
    return headless::RandomDraws() - before;
  };
  const uint64_t onColumn = drawsOfAChoice(true);
  const uint64_t onFoot = drawsOfAChoice(false);
  EXPECT_EQ(onColumn, onFoot);
  EXPECT_GE(onColumn, 2u) << "the target's draw and the plan's";
}

TEST_F(ChoiceTest, OnFootTheRaceReadsTheCharactersAbilitiesThoughItsSkillsDoNotAct) {
  // A downed target: only the abilities that act on a body on the ground send him straight
  // at it; the two holds do not count here.
  target().actionState = ActionState::Downed;
  target().x = 100, target().y = 120;
  me().x = 60, me().y = 120;
  struct Case {
    int ability;
    int16_t plan;
  };
  for (const Case& c : {Case{130, 1}, Case{131, 1}, Case{18, 18}, Case{88, 18}}) {
    SCOPED_TRACE(testing::Message() << "ability " << c.ability);
    for (uint8_t& ab : me().abilities) ab = 0;
    me().abilities[c.ability] = 1;
    Choose(10);
    EXPECT_EQ(me().cpuPlan, c.plan);
  }
}

}  // namespace

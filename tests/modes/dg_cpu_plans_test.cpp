// The danmaku CPU's plan choice: fixed flight odds by nearness, the ground rows by what
// it carries, and the think's draws in order (carrying a kind-5 item, holding a
// player and the dash plan's cry: ground_plan_modes_test.cpp).
#include <gtest/gtest.h>

#include <string>

#include "core/cpu/cpu_prologue.h"
#include "modes/dg/dg_cpu.h"
#include "modes/dg_cpu_test.h"

namespace {

using Draws = RandomDrawScript;

// One row: the difficulty d, the mood and the draw r go in, the plan and its timer come out. The r
// is handed straight to the chooser instead of being drawn, so a row can sit exactly on a bound.
struct PlanCase {
  const char* what;
  int d;
  int16_t mood;
  int r;
  int16_t plan;
  int16_t timer;
};

class DGCpuPlanTest : public DGCpuTest {
 protected:
  void SetMood(int16_t mood) {
    me().cpuMood = mood;
    me().cpuMoodTimer = mood ? 3000 : 0;
  }
};

TEST_F(DGCpuPlanTest, FlightRowsAtTheirBounds) {
  // The closest rows sit on both sides of a bound: r 3 still gives plan 2 and r 4 gives plan 4, r
  // 74 gives plan 19 and r 75 falls past the last bound to plan 1. That plan's timer shrinks with
  // the level, 20 - 5d in the flight rows: 15 at d 1, 5 at d 3.
  const PlanCase nearCases[] = {
      {"near b0", 1, 0, 3, 2, 7},        {"near b1", 1, 0, 4, 4, 7},
      {"near b2", 1, 0, 23, 15, 14},     {"near b3", 1, 0, 29, 6, 14},
      {"near b4", 1, 0, 40, 11, -1},     {"near b5", 1, 0, 74, 19, -1},
      {"near, past", 1, 0, 75, 1, 15},   {"near, past, d 3", 3, 0, 99, 1, 5},
      {"near, revenge", 1, 1, 3, 2, 7},  {"near, aggressive", 3, 2, 49, 11, -1},
  };
  for (const PlanCase& c : nearCases) {
    SCOPED_TRACE(testing::Message() << c.what << ", r " << c.r);
    Difficulty(c.d);
    SetMood(c.mood);
    Place(100, 60, 134, 84);  // 34 and 24 apart: near
    DGCpu cpu(*match_, 0);
    ChooseDGFlightPlan(cpu, c.r);
    EXPECT_EQ(me().cpuPlan, c.plan);
    EXPECT_EQ(me().cpuPlanTimer, c.timer);
    EXPECT_EQ(cpu.notices.attackPlanChosen, c.plan == 11 || c.plan == 19);
  }
  const PlanCase farCases[] = {
      {"far b0", 1, 0, 2, 2, 7},        {"far b1", 1, 0, 5, 4, 7},
      {"far b2", 1, 0, 21, 15, 14},     {"far b3", 1, 0, 22, 6, 14},
      {"far b4", 1, 0, 68, 19, -1},     {"far b5", 1, 0, 69, 7, 120},
      {"far, past", 0, 0, 70, 1, 20},   {"far, revenge", 2, 1, 69, 7, 120},
  };
  for (const PlanCase& c : farCases) {
    SCOPED_TRACE(testing::Message() << c.what << ", r " << c.r);
    Difficulty(c.d);
    SetMood(c.mood);
    Place(100, 60, 135, 60);  // 35 apart along x: far
    DGCpu cpu(*match_, 0);
    ChooseDGFlightPlan(cpu, c.r);
    EXPECT_EQ(me().cpuPlan, c.plan);
    EXPECT_EQ(me().cpuPlanTimer, c.timer);
  }
  // Either axis alone makes it far: 20 along x is within the near range, but 25 is one more than
  // the 24 of the near rows. Difficulty 2 and mood 1 still stand from the last far row.
  Place(100, 60, 120, 85);  // 25 apart in height: far
  DGCpu cpu(*match_, 0);
  ChooseDGFlightPlan(cpu, 69);
  EXPECT_EQ(me().cpuPlan, 7) << "a height of 25 is far";
}

TEST_F(DGCpuPlanTest, GroundRowsByTableMoodAndHand) {
  // Each number is a bound r must stay under: with r 45 the first four entries are passed and 50,
  // b4, is the first one above, while r 80 is under none of them and falls through to plan 1.
  const int16_t table[8] = {10, 20, 30, 40, 50, 60, 70, 80};
  // The mood rows use a bound worked out from d instead of the table's: at d 1 the revenge b4 is
  // 10 + 45 = 55, so r 54 is the last draw under it, where the table would have stopped only at
  // 60.
  const PlanCase cases[] = {
      {"empty near, table", 1, 0, 45, 11, -1},
      {"empty near, past the table", 2, 0, 80, 1, 15},
      {"empty near, revenge b4 = 10d + 45", 1, 1, 54, 11, -1},
      {"empty near, revenge b6 = 10d + 60", 1, 1, 69, 13, -1},
      {"empty near, aggressive b1 = 10d + 60", 0, 2, 59, 5, 60},
      {"empty far, table b4", 1, 0, 45, 12, -1},
      {"empty far, table b3", 1, 0, 35, 5, 60},
      {"empty far, aggressive b2 = 10d + 20", 1, 2, 29, 4, 30},
      {"empty far, aggressive past b2", 1, 2, 30, 1, 30},
      {"armed near, table b3", 1, 0, 35, 16, -1},
      {"armed near, revenge b3 = 25", 1, 1, 24, 16, -1},
      {"armed far, table b4", 1, 0, 45, 12, -1},
      {"armed far, table b7", 1, 0, 75, 16, -1},
      {"armed far, revenge b7 = 10d + 70", 0, 1, 69, 16, -1},
  };
  for (const PlanCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.what << ", d " << c.d << ", r " << c.r);
    const std::string what = c.what;
    // The label does more than name the row: its start and the word "near" in it choose the hand,
    // the distance and the table below.
    const bool armed = what.rfind("armed", 0) == 0;
    const bool near = what.find("near") != std::string::npos;
    Difficulty(c.d);
    SetMood(c.mood);
    // With the other tables at zero, a look into the wrong one finds no bound above r and ends
    // past the rows.
    for (auto& t : me().cpuChoiceTables) {
      for (int k = 0; k < 8; ++k) t[k] = 0;
    }
    for (int k = 0; k < 8; ++k) me().cpuChoiceTables[armed ? (near ? 3 : 2) : (near ? 1 : 0)][k] = table[k];
    me().actionState = ActionState::Stand;
    me().carriedKind = 0;
    if (armed) {
      // A kind-2 item with charge counts as any carried item.
      me().carriedKind = 2;
      me().carriedItem = 4;
      match_->items[4].kind = 2;
      match_->items[4].state = ItemState::Carried;
      match_->items[4].charge = 40;
    }
    // Near is under 35 along x empty-handed and under 40 armed.
    Place(100, 0, static_cast<int16_t>(100 + (near ? (armed ? 39 : 34) : (armed ? 40 : 35))), 0);
    DGCpu cpu(*match_, 0);
    ChooseDGGroundPlan(cpu, c.r);
    EXPECT_EQ(me().cpuPlan, c.plan);
    EXPECT_EQ(me().cpuPlanTimer, c.timer);
  }
}

// The choice tables are still zeroed and r is 99, so the rows can only end in plan 1; a plan 7 has
// to come from the item check ahead of them.
TEST_F(DGCpuPlanTest, GroundSituationsBeforeTheRows) {
  me().actionState = ActionState::Stand;
  Place(100, 0, 300, 0);
  // A charged kind-5 item lying about on the harder levels, without a mood.
  LayItem(1, 5, 200, 3);
  Difficulty(2);
  {
    DGCpu cpu(*match_, 0);
    ChooseDGGroundPlan(cpu, 99);
    EXPECT_EQ(me().cpuPlan, 7);
    EXPECT_EQ(me().cpuPlanTimer, 10);
  }
  SetMood(1);
  {
    DGCpu cpu(*match_, 0);
    ChooseDGGroundPlan(cpu, 99);
    EXPECT_EQ(me().cpuPlan, 1) << "a mood goes for the target instead";
  }
  SetMood(0);
  Difficulty(1);
  {
    DGCpu cpu(*match_, 0);
    ChooseDGGroundPlan(cpu, 99);
    EXPECT_EQ(me().cpuPlan, 1) << "not on the easier levels";
  }
}

// Through the think: the target choice draws first, then r, and the plan runs at once.
TEST_F(DGCpuPlanTest, TheThinkChoosesInTheAirAndStrikes) {
  Place(100, 60, 120, 70);
  me().cpuPlan = 0;
  me().vz = 1.5;
  match_->actors[1].x = 110;  // a teammate, never the target
  match_->actors[3].x = 340;
  // The second entry is r: at 20 and 10 apart the target is near, and 40 lands on plan 11 as in
  // the near rows.
  ScriptRandomDraws({{99, -1}, {99, 40}, {10, 9}});
  ThinkDGCpu(*match_, 0);
  EXPECT_EQ(me().cpuTarget, 2);
  EXPECT_EQ(me().cpuPlan, kPlanMoveUnderWay) << "plan 11 starts its strike on the same frame";
  EXPECT_EQ(me().actionState, ActionState::FlyingStrikeA);
  EXPECT_EQ(me().facing, 1);
  EXPECT_EQ(me().vz, 0) << "each flight choice starts from a still hover";
  EXPECT_EQ(me().raisedBox, 1);
}

TEST_F(DGCpuPlanTest, TheTimerRunsOutIntoANewChoice) {
  Place(100, 60, 300, 60);
  me().cpuPlan = 41;
  // With 2 left the first think still follows plan 41, and the second, with the count used up,
  // chooses again; that is why the draws are scripted between the two.
  me().cpuPlanTimer = 2;
  me().actionState = ActionState::Fly;
  ThinkDGCpu(*match_, 0);
  EXPECT_EQ(me().cpuPlan, 41);
  EXPECT_TRUE(Pressed(kButtonRight));
  ScriptRandomDraws({{99, -1}, {99, 40}});
  ThinkDGCpu(*match_, 0);
  EXPECT_TRUE(me().actionState == ActionState::ShotPatternA || me().actionState == ActionState::ShotPatternB)
      << "far, r 40: a shot pattern, started at once; state " << me().actionState;
  EXPECT_EQ(me().cpuPlan, kPlanMoveUnderWay);
}

}  // namespace

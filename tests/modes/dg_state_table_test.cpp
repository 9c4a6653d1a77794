// The danmaku battle's state table as the mode builds it: every state it can enter
// runs exactly one handler. "Can enter" is taken from its attack-box and damage rows,
// the flight states and the named states on foot, and every state four computer
// players reach in whole battles; the columns' states are not the battle's.
#include <gtest/gtest.h>

#include "core/action_state.h"
#include "modes/dg/dg_attacks.h"
#include "modes/dg/dg_states.h"
#include "modes/dg/event_dg.h"
#include "support/state_table_check.h"

namespace {

TEST(DGStateTable, EveryAttackFlightAndNamedStateHasOneHandler) {
  const StateTable& table = DGStateTable();
  EXPECT_TRUE(
      EachHasOneHandler(table, StatesNamedByRows(DGAttackBoxRows(), DGDamageRows()), "attack state"));
  EXPECT_TRUE(EachHasOneHandler(
      table,
      {ActionState::Hover, ActionState::Fly, ActionState::FlyUp, ActionState::FlightFlinch,
       ActionState::FlightStunned, ActionState::FallingOut, ActionState::ShotDown,
       ActionState::FlyingStrikeA, ActionState::FlyingStrikeB, ActionState::ShotPatternA,
       ActionState::ShotPatternB, ActionState::FlyingItemSwing, ActionState::FlyingItemThrow},
      "flight state"));
  EXPECT_TRUE(EachHasOneHandler(table, GroundGameStates(), "state on foot"));
  EXPECT_TRUE(NoneHasAHandler(table, {ActionState::Out})) << "a player who is out only waits";
  EXPECT_TRUE(NoneHasAHandler(table, {ActionState::Cling, ActionState::ClimbUp, ActionState::ClimbDown,
                                      ActionState::CeilingStrike, ActionState::ClingHit}))
      << "the columns belong to the ceiling-break race";
}

using DGStatesReachedTest = StatesReachedTest;

TEST_F(DGStatesReachedTest, EveryStateCpuFlyersReachHasItsHandler) {
  const auto reached =
      StatesFourCpusReach<EventDG>(kModeDanmaku, {kTestSeed, kTestSeed + 1}, 60L * 60 * 4);
  EXPECT_GT(reached.size(), 15u) << "the flyers should have done a good deal";
  EXPECT_TRUE(EachHasOneHandler(DGStateTable(), reached, "reached state"));
}

}  // namespace

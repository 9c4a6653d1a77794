// The ceiling-break race's state table as the mode builds it: every state it can enter
// runs exactly one handler. "Can enter" is taken from its attack-box and damage rows,
// the column's states and the named states on foot, and every state four computer
// players reach in whole races; the flight states are the danmaku's.
#include <gtest/gtest.h>

#include <set>

#include "core/action_state.h"
#include "core/states/attack_rows.h"
#include "modes/tw/event_tw.h"
#include "modes/tw/tw_attack_boxes.h"
#include "modes/tw/tw_states.h"
#include "support/state_table_check.h"

namespace {

TEST(TWStateTable, EveryAttackColumnAndNamedStateHasOneHandler) {
  const StateTable& table = TWStateTable();
  std::set<int16_t> attacks = StatesNamedByRows(SharedAttackBoxRows(), TWDamageRows());
  attacks.merge(StatesNamedByRows(TWColumnBoxRows(), TWColumnDamageRows()));
  EXPECT_TRUE(EachHasOneHandler(table, attacks, "attack state"));
  std::set<int16_t> column = {ActionState::Cling};
  for (int16_t s = ActionState::ClimbUp; s <= ActionState::ClingParry; ++s) column.insert(s);
  EXPECT_TRUE(EachHasOneHandler(table, column, "column state"));
  EXPECT_TRUE(EachHasOneHandler(table, GroundGameStates(), "state on foot"));
  EXPECT_TRUE(NoneHasAHandler(table, {ActionState::Out})) << "a player who is out only waits";
  EXPECT_TRUE(NoneHasAHandler(table, {ActionState::Hover, ActionState::Fly, ActionState::ShotDown,
                                      ActionState::FlyingStrikeA, ActionState::ShotPatternA}))
      << "flight belongs to the danmaku battle";
}

using TWStatesReachedTest = StatesReachedTest;

TEST_F(TWStatesReachedTest, EveryStateCpuClimbersReachHasItsHandler) {
  const auto reached =
      StatesFourCpusReach<EventTW>(kModeCeilingBreak, {kTestSeed, kTestSeed + 1}, 60L * 60 * 4);
  EXPECT_TRUE(reached.count(ActionState::Cling) == 1) << "the climbers should have reached a column";
  EXPECT_TRUE(EachHasOneHandler(TWStateTable(), reached, "reached state"));
}

}  // namespace

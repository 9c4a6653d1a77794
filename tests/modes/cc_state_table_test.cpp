#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "core/states/state_table.h"
#include "modes/cc/cc_coded_states.h"
#include "modes/cc/cc_states.h"

namespace {

TEST(CCStateTable, EveryMovementAndWaterStateHasOneRowAndNoOtherStateHasAny) {
  const StateTable& table = CCStateTable();
  EXPECT_TRUE(table.Overlaps().empty()) << "a state named by two rows";
  EXPECT_EQ(table.OutOfRangeRows(), 0);
  const std::set<int16_t> coded = {0,  2,  3,  5,  6,  11, 12, 13, 17, 20, 21, 22, 23, 24, 25, 26, 27,
                                   30, 32, 33, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49};
  for (int16_t s = 0; s < StateTable::kStateCount; ++s) {
    EXPECT_EQ(table.Find(s) != nullptr, coded.count(s) == 1) << "state " << s;
    EXPECT_EQ(CCStateHasCode(s), coded.count(s) == 1) << "state " << s;
  }
  // The two that count their own frames: the toss and the dive.
  EXPECT_EQ(table.Find(17)->frame, FrameRule::kOwn);
  EXPECT_EQ(table.Find(41)->frame, FrameRule::kOwn);
  EXPECT_EQ(table.Find(36)->frame, FrameRule::kCount);
}

}  // namespace

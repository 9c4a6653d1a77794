#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "core/states/state_table.h"
#include "modes/cc/cc_states.h"

namespace {

TEST(CCStateTable, EveryRaceStateHasOneRowAndNoOtherStateHasAny) {
  const StateTable& table = CCStateTable();
  EXPECT_TRUE(table.Overlaps().empty()) << "a state named by two rows";
  EXPECT_EQ(table.OutOfRangeRows(), 0);
  const std::set<int16_t> coded = {
      0, 2, 3, 5, 6, 11, 12, 13, 17, 20, 21, 22, 23, 24, 25, 26, 27, 30, 32, 33, 35, 36, 37, 38,
      39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49,
      // the hit reactions, downs, trips and bumps
      28, 29, 61, 62, 63, 64, 65, 66, 67, 68, 71, 72, 73, 76, 81, 86, 92, 98, 99,
      // pick-ups, reaches, bare-handed blows, recovery, stance
      51, 56, 161, 176, 226, 228, 231, 233,
      // item swings and throws
      111, 112, 113, 116, 117, 118, 121, 122, 123, 125, 126, 127, 128, 130,
      // carried racers, water attacks
      131, 133, 141, 143, 241, 242, 243, 244, 245, 246, 251, 252,
      // the spell card's volley, and the spell charge left after it: standing at once
      151, 156,
      // the stance walk and dash
      177, 178};
  for (int16_t s = 0; s < StateTable::kStateCount; ++s) {
    EXPECT_EQ(table.Find(s) != nullptr, coded.count(s) == 1) << "state " << s;
  }
  // Those that count their own frames: the toss, the dive and the flights.
  EXPECT_EQ(table.Find(17)->frame, FrameRule::kOwn);
  for (int16_t s : {28, 29, 65, 66, 71, 72, 73, 76, 123, 128}) {
    EXPECT_EQ(table.Find(s)->frame, FrameRule::kOwn) << "state " << s;
  }
  EXPECT_EQ(table.Find(41)->frame, FrameRule::kOwn);
  EXPECT_EQ(table.Find(36)->frame, FrameRule::kCount);
}

}  // namespace

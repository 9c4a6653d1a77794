#include "core/attack_box_index.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/states/attack_rows.h"
#include "support/attack_index_check.h"

namespace {

AttackBoxRow Named(std::initializer_list<int16_t> states, int32_t first, int32_t last) {
  return Row(states, first, last, 0, 10, 5, 0, 10, false);
}

TEST(AttackBoxIndex, FindsTheScansRowOnTheSharedTable) {
  EXPECT_TRUE(IndexFindsWhatTheScanFinds(SharedAttackBoxRows()));
}

// Overlapping rows (the first listed wins), a row naming its state twice, states at
// both ends of the range and outside it, and an empty table.
TEST(AttackBoxIndex, KeepsTheFirstMatchOfTheScanWhereRowsOverlap) {
  const std::vector<AttackBoxRow> rows = {
      Named({422}, 9, 12),         Named({208, 422}, 11, 20),  Named({422, 422}, 0, kEveryFrame),
      Named({0, 1003}, kAlways, kEveryFrame), Named({1004, 5}, 3, 4), Named({208}, 5, 5),
  };
  EXPECT_TRUE(IndexFindsWhatTheScanFinds(rows));
  const AttackBoxIndex index(rows);
  EXPECT_EQ(index.Find(422, 11), &rows[0]);
  EXPECT_EQ(index.Find(422, 13), &rows[1]);
  EXPECT_EQ(index.Find(422, 21), &rows[2]);
  EXPECT_EQ(index.Find(208, 5), &rows[5]);
  EXPECT_EQ(index.Find(208, 6), nullptr);
  EXPECT_EQ(index.Find(1004, 3), &rows[4]) << "a state out of range still finds its row";
  EXPECT_TRUE(IndexFindsWhatTheScanFinds(std::span<const AttackBoxRow>()));
}

}  // namespace

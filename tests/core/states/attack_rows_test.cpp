/*
 * Checks the tables that give striking states their hit box and their power. A row names several
 * states, and lookup by state number takes the earlier of two rows that fit, so the order of the
 * rows matters. A mode's own rows are appended behind the shared ones for that reason.
 */
#include "core/states/attack_rows.h"

#include <gtest/gtest.h>

namespace {

bool Names(const AttackBoxRow& row, int16_t s) {
  for (int16_t n : row.states) {
    if (n == s) return true;
  }
  return false;
}

TEST(SharedAttackRows, EveryStrikingSharedStateHasItsBoxAndItsPower) {
  for (int16_t s : {111, 113, 114, 116, 118, 119, 178, 201, 203, 205, 208, 215, 217, 219, 1001}) {
    bool box = false;
    for (const AttackBoxRow& row : SharedAttackBoxRows()) box = box || Names(row, s);
    EXPECT_TRUE(box) << "state " << s << " has no shared box row";
    EXPECT_NE(FindDamageRow(SharedDamageRows(), s), nullptr) << "state " << s << " has no power";
  }
  EXPECT_EQ(FindDamageRow(SharedDamageRows(), 131), nullptr)
      << "the held swing weighs a different grip in each mode: its power is the mode's";
}

TEST(SharedAttackRows, AModesOwnRowsComeAfterTheSharedOnes) {
  const DamageRow own[] = {{{201, 999, -1, -1, -1, -1, -1, -1}, [](const BlowInputs&) { return 0.0; },
                            1, kKnockVzUnchanged, 0, false, nullptr}};
  const std::vector<DamageRow> rows = ExtendRows<DamageRow>(SharedDamageRows(), own);
  ASSERT_EQ(rows.size(), SharedDamageRows().size() + 1);
  // The mode's row names 201 as well, but it stands last, so the search meets shared row 2 first.
  // State 999 is found only at the back.
  EXPECT_EQ(FindDamageRow(rows, 201), &rows[2]) << "a shared state keeps its shared row";
  EXPECT_EQ(FindDamageRow(rows, 999), &rows.back());
}

}  // namespace

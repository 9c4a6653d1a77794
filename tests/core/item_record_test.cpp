/*
 * Pins down the rules of the item and shot records without drawing anything: which state numbers
 * count as in flight, lying or moving, what SetUp derives from an item's kind and level, and which
 * loaded picture a kind or shot type uses. The kind must be set before SetUp or SelectGraphics is
 * called, since both choose by it and do nothing visible for kind 0.
 */
#include <gtest/gtest.h>

#include "core/item.h"
#include "core/shot.h"

namespace {

TEST(ItemStateSets, InFlightLyingAndMoving) {
  // Every number from 0 to 99 is tried, so a state added to one of the sets by mistake is caught
  // too. All in-flight states are also moving ones, and no state is both lying and moving.
  for (int16_t s = 0; s <= 99; ++s) {
    const bool flight = s == 2 || s == 11 || s == 14 || s == 15 || s == 16 || s == 23;
    EXPECT_EQ(IsItemInFlight(s), flight) << "item state " << s;
    EXPECT_EQ(IsItemDrawnLying(s), s == 0 || s == 21 || s == 22) << "item state " << s;
    const bool moving = (s >= 2 && s <= 5) || s == 7 || s == 8 || (s >= 11 && s <= 16) ||
                        s == 23 || s == 24 || s == 32;
    EXPECT_EQ(IsItemDrawnMoving(s), moving) << "item state " << s;
  }
  EXPECT_FALSE(IsItemDrawnMoving(ItemState::Carried)) << "a carried item is drawn with its carrier";
  EXPECT_FALSE(IsItemLoose(ItemState::Carried));
  EXPECT_FALSE(IsItemLoose(ItemState::Absent));
  EXPECT_TRUE(IsItemLoose(ItemState::Lying));
  EXPECT_TRUE(IsItemLoose(ItemState::Hovering));
}

TEST(ItemRecord, DefaultsAreAnAbsentItem) {
  const Item it;
  EXPECT_EQ(it.kind, 0);
  EXPECT_EQ(it.state, ItemState::Absent);
  EXPECT_EQ(it.direction, 1);
  EXPECT_EQ(it.landingSound, -1);
  EXPECT_EQ(it.graphics[0], 0);
}

TEST(ItemRecord, SetUpByKindAndLevel) {
  struct Case {
    int16_t kind, level, size, strengthA, strengthB, charge, landingSound;
  };
  // Size and landing sound depend on the kind alone; strengths and charge vary with the level as
  // well. The charge follows no common slope: kind 2 goes 120, 90, 60, but kind 5 goes 6, 12, 6.
  const Case cases[] = {
      {1, 0, 10, 2, 1, 0, 17},   {1, 2, 10, 15, 10, 0, 17},  {2, 0, 4, 1, 3, 120, 18},
      {2, 1, 4, 5, 10, 90, 18},  {2, 2, 4, 10, 25, 60, 18},  {3, 1, 9, 12, 5, 0, 17},
      {4, 2, 13, 10, 20, 0, 18}, {5, 0, 8, 9, 9, 6, 20},     {5, 1, 8, 15, 15, 12, 20},
      {5, 2, 8, 26, 26, 6, 20},  {6, 1, 10, 6, 6, 0, 4},     {7, 2, 11, 13, 10, 0, 17},
      {11, 1, 18, 12, 14, 0, 19}, {12, 2, 17, 18, 14, 0, 19},
  };
  for (const Case& c : cases) {
    Item it;
    it.kind = c.kind;
    it.SetUp(c.level);
    EXPECT_EQ(it.state, ItemState::Lying) << "kind " << c.kind;
    EXPECT_EQ(it.level, c.level);
    EXPECT_EQ(it.size, c.size) << "kind " << c.kind;
    EXPECT_EQ(it.strengthA, c.strengthA) << "kind " << c.kind << " level " << c.level;
    EXPECT_EQ(it.strengthB, c.strengthB) << "kind " << c.kind << " level " << c.level;
    EXPECT_EQ(it.charge, c.charge) << "kind " << c.kind << " level " << c.level;
    EXPECT_EQ(it.landingSound, c.landingSound) << "kind " << c.kind;
  }
}

TEST(ItemRecord, SetUpEdgeCases) {
  Item none;
  none.SetUp(1);
  EXPECT_EQ(none.state, ItemState::Absent) << "kind 0 is absent";

  Item odd;
  odd.kind = 3;
  // These odd values differ from kind 3's own, such as 12 and 5 at level 1, so it shows whether
  // SetUp wrote over them.
  odd.strengthA = 77;
  odd.strengthB = 78;
  odd.charge = 5;
  odd.graphics[0] = 42;
  odd.SetUp(3);
  EXPECT_EQ(odd.level, 3);
  EXPECT_EQ(odd.size, 9) << "the size is set whatever the level";
  EXPECT_EQ(odd.strengthA, 77) << "a level outside 0..2 keeps the strengths";
  EXPECT_EQ(odd.strengthB, 78);
  EXPECT_EQ(odd.charge, 5);
  EXPECT_EQ(odd.graphics[0], 42) << "SetUp leaves the pictures alone";

  Item carried;
  carried.kind = 1;
  carried.charge = 9;
  carried.SetUp(0);
  EXPECT_EQ(carried.charge, 9) << "only kinds 2 and 5 have a charge";
}

TEST(ItemRecord, SelectGraphicsTakesTheKindsCells) {
  int32_t cells[kItemCellCount];
  // Each cell's value gives away its index: a picture of 1008 can only have come from cell 8.
  for (int i = 0; i < kItemCellCount; ++i) cells[i] = 1000 + i;
  struct Case {
    int16_t kind;
    int32_t a, b, c;
  };
  for (const Case& c : {Case{1, 0, 1, 2}, Case{2, 8, 9, 8}, Case{5, 10, 11, 12}, Case{11, 15, 15, 15},
                        Case{12, 18, 19, 18}, Case{7, 16, 16, 17}}) {
    Item it;
    it.kind = c.kind;
    it.SelectGraphics(cells);
    EXPECT_EQ(it.graphics[0], 1000 + c.a) << "kind " << c.kind;
    EXPECT_EQ(it.graphics[1], 1000 + c.b) << "kind " << c.kind;
    EXPECT_EQ(it.graphics[2], 1000 + c.c) << "kind " << c.kind;
  }
  Item none;
  none.graphics[1] = 5;
  none.SelectGraphics(cells);
  EXPECT_EQ(none.graphics[1], 5) << "kind 0 keeps its pictures";
}

TEST(ShotRecord, PictureRuleAndMissingCells) {
  // The array starts as zeros and only the loaded part is filled, so 0 means no picture and 503
  // means cell 3.
  int32_t cells[kBulletCellCount] = {};
  for (int i = 0; i < kLoadedBulletCells; ++i) cells[i] = 500 + i;
  EXPECT_EQ(ShotGraphic(1, 3, cells), 503);
  EXPECT_EQ(ShotGraphic(2, 3, cells), 508);
  EXPECT_EQ(ShotGraphic(22, 0, cells), 508);
  EXPECT_EQ(ShotGraphic(3, 2, cells), 511);
  EXPECT_EQ(ShotGraphic(24, 0, cells), 509);
  EXPECT_EQ(ShotGraphic(7, 5, cells), 511);
  // Type 21 adds 16 to its cell: 7 gives cell 23, the last one loaded, and 8 gives cell 24, one
  // past it.
  EXPECT_EQ(ShotGraphic(21, 7, cells), 523);
  EXPECT_EQ(ShotGraphic(23, 1, cells), 512);
  EXPECT_EQ(ShotGraphic(21, 8, cells), 0) << "cell 24 was never loaded";
  EXPECT_EQ(ShotGraphic(1, 30, cells), 0);
  // A negative cell also yields 0 and is not used as an index.
  EXPECT_EQ(ShotGraphic(1, -1, cells), 0);
}

}  // namespace

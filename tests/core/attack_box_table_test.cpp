/*
 * Checks how an attack row and an attacker's pose become a hit box, and what that box then does to
 * opponents and items. PlainRow and Pose give the box tests a shared baseline, and each test
 * changes only the fields it is about before ExpectBox compares the six edges. The row search is
 * tested apart from the box arithmetic. The item tests run on the match that BareMatchTest builds
 * afresh, because they change items, sounds and scores.
 */
#include "core/attack_box_table.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/actor.h"
#include "core/bare_match.h"

namespace {

// The fixed 5, 6 and 15 explain the edges that recur below: with Pose at y 80 and z 10 they give y
// 75 to 85 and z 16 to 25.
AttackBoxRow PlainRow(int16_t state, int32_t first, int32_t last, int16_t x1, int16_t x2) {
  return AttackBoxRow{{state, -1, -1, -1, -1, -1}, first, last, x1, x2, false, 0, 0, false, 5,
                      6, 15, false, false, true, BoxReach::kPlain};
}

AttackerPose Pose(int16_t facing, int32_t frame = 5, int16_t itemSize = 0, bool widened = false) {
  return AttackerPose{100, 80, 10, facing, frame, itemSize, widened};
}

void ExpectBox(const HitBox& b, int x1, int y1, int z1, int x2, int y2, int z2) {
  EXPECT_EQ(b.x1, x1);
  EXPECT_EQ(b.y1, y1);
  EXPECT_EQ(b.z1, z1);
  EXPECT_EQ(b.x2, x2);
  EXPECT_EQ(b.y2, y2);
  EXPECT_EQ(b.z2, z2);
}

// Facing left negates and swaps the extent 6 to 21, so the box runs from 100 - 21 = 79 to 100 - 6
// = 94.
TEST(AttackBoxTable, FacingLeftMirrorsTheExtentAboutX) {
  const AttackBoxRow row = PlainRow(201, 5, 8, 6, 21);
  ExpectBox(BuildAttackBox(row, Pose(1)).box, 106, 75, 16, 121, 85, 25);
  ExpectBox(BuildAttackBox(row, Pose(-1)).box, 79, 75, 16, 94, 85, 25);
}

// Mirroring -4 to 16 would give 84 to 104; the row's own left extent gives 84 to 96 instead.
TEST(AttackBoxTable, OwnLeftExtentIsNotMirrored) {
  AttackBoxRow row = PlainRow(446, 0, 24, -4, 16);
  row.ownLeftExtent = true;
  row.leftX1 = -16;
  row.leftX2 = -4;
  ExpectBox(BuildAttackBox(row, Pose(-1)).box, 84, 75, 16, 96, 85, 25);
  ExpectBox(BuildAttackBox(row, Pose(1)).box, 96, 75, 16, 116, 85, 25);
}

// The size is added to the far edge only, 100 + 16 + 11 = 127, while half of it widens the height
// both ways: 20 - 5 = 15 and 38 + 5 = 43.
TEST(AttackBoxTable, ItemSizeStretchesReachAndHeight) {
  AttackBoxRow row = PlainRow(111, 6, 8, 8, 16);
  row.z1 = 10;
  row.z2 = 28;
  row.sizedReach = true;
  row.sizedHeight = true;
  // size 11: M/2 rounds down to 5
  ExpectBox(BuildAttackBox(row, Pose(1, 6, 11)).box, 108, 75, 15, 127, 85, 43);
  ExpectBox(BuildAttackBox(row, Pose(-1, 6, 11)).box, 73, 75, 15, 92, 85, 43);
}

// The widened pose adds 2 to the depth on both sides and 5 to the far edge, 121 becoming 126; the
// near edge stays at 104.
TEST(AttackBoxTable, Ability97WidensDepthAndReachesFurtherForward) {
  const AttackBoxRow row = PlainRow(215, 7, 11, 4, 21);
  ExpectBox(BuildAttackBox(row, Pose(1, 7, 0, true)).box, 104, 73, 16, 126, 87, 25);
  ExpectBox(BuildAttackBox(row, Pose(-1, 7, 0, true)).box, 74, 73, 16, 96, 87, 25);
}

// The box spends nine frames in front and nine behind, so frame 18 repeats frame 0. Facing left
// swaps the two sides.
TEST(AttackBoxTable, SwingCycleAlternatesFrontAndBehind) {
  AttackBoxRow row = PlainRow(469, INT32_MIN, kEveryFrame, 0, 39);
  row.reach = BoxReach::kSwingCycle;
  struct Case {
    int32_t frame;
    int16_t facing;
    int x1, x2;
  } cases[] = {{0, 1, 100, 139},  {8, 1, 100, 139},  {9, 1, 61, 100},  {17, 1, 61, 100},
               {18, 1, 100, 139}, {3, -1, 61, 100},  {12, -1, 100, 139}};
  for (const Case& c : cases) {
    const HitBox b = BuildAttackBox(row, Pose(c.facing, c.frame)).box;
    EXPECT_EQ(b.x1, c.x1) << "frame " << c.frame << " facing " << c.facing;
    EXPECT_EQ(b.x2, c.x2) << "frame " << c.frame << " facing " << c.facing;
  }
}

// With absoluteHeight set, z stays -64 to 256 and the pose's z of 10 is not added.
TEST(AttackBoxTable, WholeRingIgnoresThePlayersPlace) {
  AttackBoxRow row = PlainRow(419, INT32_MIN, kEveryFrame, 0, 0);
  row.reach = BoxReach::kWholeRing;
  row.absoluteHeight = true;
  row.z1 = -64;
  row.z2 = 256;
  ExpectBox(BuildAttackBox(row, Pose(-1)).box, 0, 0, -64, 368, 176, 256);
}

TEST(AttackBoxTable, RingWallReachRunsToTheWallAhead) {
  AttackBoxRow row = PlainRow(323, 0, 4, 0, 0);
  row.reach = BoxReach::kToRingWall;
  // y 80: right wall at x = 320, the left measure's line at x = 55
  ExpectBox(BuildAttackBox(row, Pose(1, 2)).box, 100, 75, 16, 320, 85, 25);
  ExpectBox(BuildAttackBox(row, Pose(-1, 2)).box, 55, 75, 16, 100, 85, 25);
  AttackerPose deep = Pose(1, 2);
  // At this depth the box no longer stops at x = 320 but runs 368, the width of the whole ring
  // box, from the attacker.
  deep.y = 120;
  EXPECT_EQ(BuildAttackBox(row, deep).box.x2, 100 + 368);
}

// Both ends of the frame range are inclusive: frame 12 still finds the first row and 13 already
// finds the second.
TEST(AttackBoxTable, RowsAreFoundOnlyInTheirActiveFrames) {
  const std::vector<AttackBoxRow> rows = {PlainRow(422, 9, 12, 8, 16), PlainRow(422, 13, 15, 8, 32),
                                          PlainRow(208, 4, kEveryFrame, 1, 17)};
  EXPECT_EQ(FindAttackRow(rows, 422, 8), nullptr);
  EXPECT_EQ(FindAttackRow(rows, 422, 12), &rows[0]);
  EXPECT_EQ(FindAttackRow(rows, 422, 13), &rows[1]);
  EXPECT_EQ(FindAttackRow(rows, 422, 16), nullptr);
  EXPECT_EQ(FindAttackRow(rows, 208, 3), nullptr);
  EXPECT_EQ(FindAttackRow(rows, 208, 5000), &rows[2]);
  EXPECT_EQ(FindAttackRow(rows, 215, 9), nullptr);
  EXPECT_FALSE(LookUpAttackBox(rows, Pose(1, 3), 208).has_value());
}

// Flags go by position in the opponents list, not by player number: mayHit[0] belongs to victim 1,
// and mayHit[2] keeps victim 3 from being asked.
TEST(AttackBoxTable, OfferSpendsTheAttackOnlyOnVictimsItLandedOn) {
  Actor attacker;
  attacker.mayHit[0] = 1;
  attacker.mayHit[1] = 1;
  attacker.mayHit[2] = 0;
  const int16_t opponents[3] = {1, 2, 3};
  std::vector<int16_t> asked;
  OfferToOpponents(attacker, opponents, HitBox{}, [&](int16_t victim, const HitBox&) -> int16_t {
    asked.push_back(victim);
    return victim == 1 ? 2 : 0;
  });
  EXPECT_EQ(asked, (std::vector<int16_t>{1, 2})) << "a cleared flag must not be offered";
  EXPECT_EQ(attacker.mayHit[0], 0);
  EXPECT_EQ(attacker.mayHit[1], 1) << "a result of 0 leaves the flag set";
}

}  // namespace

namespace {

class AttackBoxItemsTest : public BareMatchTest {};

TEST_F(AttackBoxItemsTest, OnlyRowsThatStrikeItemsKnockAFlyingItemDown) {
  Item& item = match_->items[5];
  item.state = ItemState::Thrown;
  item.live = 1;
  item.x = 110;
  item.y = 80;
  item.z = 10;
  // The item at (110, 80, 10) lies inside this box, so only the second member decides whether it
  // is struck.
  const AttackBox noItems{MakeHitBox(100, 75, 0, 120, 85, 20), false};
  OfferToItems(*match_, 0, noItems);
  EXPECT_EQ(item.live, 1) << "a row that says no strikes no item";
  EXPECT_EQ(match_->soundRequest[kSoundDeflect], 0);

  const AttackBox strikes{noItems.box, true};
  OfferToItems(*match_, 0, strikes);
  EXPECT_EQ(item.live, 0);
  EXPECT_EQ(match_->soundRequest[kSoundDeflect], 1);
  EXPECT_EQ(match_->score[0][4], 5);
}

TEST_F(AttackBoxItemsTest, ReachOfArmedRowsFollowsTheCarriedItem) {
  Actor& a = match_->actors[0];
  a.carriedItem = 6;
  a.carriedKind = 4;
  match_->items[6].size = 13;
  EXPECT_EQ(CarriedItemSize(*match_, a), 13);
  // The match has eight items, so 42 is no valid index and must yield size 0.
  a.carriedItem = 42;
  EXPECT_EQ(CarriedItemSize(*match_, a), 0) << "a stale index reaches nothing";
}

}  // namespace

#include "modes/kk/kk_attack_boxes.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

constexpr int kX = 200, kY = 90, kZ = 20;

struct BoxCase {
  int16_t state;
  int32_t frame;
  int16_t facing;
  int16_t itemSize;
  bool ability97;
  bool active;
  int dx1 = 0, dy1 = 0, dz1 = 0, dx2 = 0, dy2 = 0, dz2 = 0;  // relative to the attacker
  bool strikesItems = false;
};

// Relative bounds unless the row covers the whole ring (absolute, marked below).
const BoxCase kCases[] = {
    {201, 4, 1, 0, false, false},
    {201, 5, 1, 0, false, true, 6, -5, 6, 21, 5, 15, true},
    {201, 8, -1, 0, false, true, -21, -5, 6, -6, 5, 15, true},
    {201, 9, 1, 0, false, false},
    {203, 5, 1, 0, false, true, 4, -5, 5, 23, 5, 17, true},
    {205, 11, 1, 0, false, true, 6, -5, 0, 21, 5, 11, true},
    {205, 12, 1, 0, false, false},
    {208, 3, 1, 0, false, false},
    {208, 400, 1, 0, false, true, 1, -5, 1, 17, 5, 16, true},
    {215, 7, -1, 0, true, true, -26, -7, 10, -4, 7, 22, true},
    {215, 12, 1, 0, false, false},
    {217, 7, 1, 0, false, true, 3, -5, 8, 23, 5, 24, true},
    {219, 6, 1, 0, false, true, 4, -5, 9, 21, 5, 22, true},
    {219, 14, 1, 0, false, false},
    {301, 3, 1, 0, false, true, 7, -5, 10, 24, 5, 31, true},
    {383, 4, 1, 0, false, true, 9, -5, 8, 24, 5, 26, true},
    {385, 8, 1, 0, false, true, 4, -5, 5, 23, 5, 17, true},
    {73, 1, 1, 0, false, true, -8, -5, 12, 8, 5, 21, false},
    {76, 0, -1, 0, false, true, -8, -5, 12, 8, 5, 21, false},
    {111, 6, 1, 10, false, true, 8, -5, 5, 26, 5, 33, true},
    {111, 8, -1, 10, false, true, -26, -5, 5, -8, 5, 33, true},
    {111, 9, 1, 10, false, false},
    {178, 50, 1, 13, false, true, 15, -5, 0, 28, 5, 8, true},
    {337, 3, 1, 10, false, true, 4, -9, 10, 32, 9, 33, true},
    {422, 12, 1, 4, false, true, 8, -5, 8, 20, 5, 30, true},
    {422, 13, 1, 4, false, true, 8, -5, 8, 36, 5, 30, true},
    {446, 10, -1, 0, false, true, -16, -7, 0, -4, 7, 5, false},
    {446, 25, 1, 0, false, false},
    {469, 9, 1, 0, false, true, -39, -10, 5, 0, 10, 20, true},
    {1001, 10, 1, 0, false, true, -40, -21, 0, 40, 21, 33, true},
    {0, 1, 1, 0, false, false},
    {61, 1, 1, 0, false, false},
};

TEST(KKAttackBoxes, RowsByStateFrameFacingItemSizeAndAbility97) {
  for (const BoxCase& c : kCases) {
    const AttackerPose pose{kX, kY, kZ, c.facing, c.frame, c.itemSize, c.ability97};
    const std::optional<AttackBox> box = LookUpAttackBox(KKAttackBoxRows(), pose, c.state);
    SCOPED_TRACE(testing::Message() << "state " << c.state << " frame " << c.frame << " facing "
                                    << c.facing);
    ASSERT_EQ(box.has_value(), c.active);
    if (!c.active) continue;
    EXPECT_EQ(box->box.x1, kX + c.dx1);
    EXPECT_EQ(box->box.y1, kY + c.dy1);
    EXPECT_EQ(box->box.z1, kZ + c.dz1);
    EXPECT_EQ(box->box.x2, kX + c.dx2);
    EXPECT_EQ(box->box.y2, kY + c.dy2);
    EXPECT_EQ(box->box.z2, kZ + c.dz2);
    EXPECT_EQ(box->strikesItems, c.strikesItems);
  }
}

TEST(KKAttackBoxes, WholeRingRowsCoverTheVisibleRing) {
  const AttackerPose pose{kX, kY, kZ, -1, 1, 0, false};
  const std::optional<AttackBox> flash = LookUpAttackBox(KKAttackBoxRows(), pose, 375);
  ASSERT_TRUE(flash.has_value());
  EXPECT_EQ(flash->box.x1, 0);
  EXPECT_EQ(flash->box.x2, 368);
  EXPECT_EQ(flash->box.y1, 0);
  EXPECT_EQ(flash->box.y2, 176);
  EXPECT_EQ(flash->box.z1, kZ) << "375 reaches only the player's own height";
  EXPECT_EQ(flash->box.z2, kZ);
  EXPECT_FALSE(LookUpAttackBox(KKAttackBoxRows(), AttackerPose{kX, kY, kZ, 1, 2, 0, false}, 375));

  const std::optional<AttackBox> quake =
      LookUpAttackBox(KKAttackBoxRows(), AttackerPose{kX, kY, kZ, 1, 77, 0, false}, 419);
  ASSERT_TRUE(quake.has_value());
  EXPECT_EQ(quake->box.z1, -64);
  EXPECT_EQ(quake->box.z2, 256);
  EXPECT_FALSE(quake->strikesItems);
}

}  // namespace

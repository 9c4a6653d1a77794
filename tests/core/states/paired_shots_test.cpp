// The special-shot pair, alone and as the ground A strike fires it.
#include "core/states/paired_shots.h"

#include <gtest/gtest.h>

#include "core/action_state.h"
#include "modes/kk_test_match.h"

namespace {

class KKPairedShotsTest : public KKRingTest {};

// One row: the store before firing, the direction faced and the picture cell expected. The two
// rows with 5 differ only in facing, which shows that the direction does not choose the cell.
struct PairCase {
  int16_t left;
  int16_t facing;
  int16_t cell;
};

TEST_F(KKPairedShotsTest, PairStrengthAndPictureFollowTheShotsLeft) {
  const PairCase cases[] = {{1, 1, 1}, {2, -1, 3}, {3, 1, 5}, {4, -1, 6}, {5, 1, 2}, {5, -1, 2}};
  for (const PairCase& c : cases) {
    // Emptied each round so that indexes 0 and 1 are the pair just fired.
    match_->shots.clear();
    me().specialShots = c.left;
    me().facing = c.facing;
    me().shotPower = 4;
    FirePairedShots(me(), *match_);
    ASSERT_EQ(match_->shots.size(), 2u) << "left " << c.left;
    const Shot& upper = match_->shots[0];
    const Shot& lower = match_->shots[1];
    for (const Shot& s : {upper, lower}) {
      EXPECT_EQ(s.type, 5);
      EXPECT_EQ(s.cell, c.cell) << "left " << c.left;
      // The bonus uses the store as it was before the shot was spent: with 5 left it is 15,
      // although the store then reads 4.
      EXPECT_EQ(s.power, me().GetEffectiveShotPower() + 3 * c.left) << "left " << c.left;
      EXPECT_EQ(s.size, 6);
      EXPECT_EQ(s.lifetime, kUnlimitedLife);
      EXPECT_EQ(s.x, me().x);
      EXPECT_EQ(s.y, me().y);
      EXPECT_DOUBLE_EQ(s.vx, 2.8 * c.facing) << "left " << c.left;
    }
    EXPECT_EQ(upper.z, me().z + 15) << "the first shot sits 5 below the usual height";
    EXPECT_EQ(lower.z, me().z + 25);
    EXPECT_EQ(upper.variant, 1);
    EXPECT_EQ(lower.variant, 2);
    EXPECT_EQ(me().specialShots, c.left - 1) << "one shot is spent";
  }
}

// A store of 7 lies outside the 1 to 5 covered above. The pair still leaves and one shot is still
// spent; just the picture falls back to cell 0.
TEST_F(KKPairedShotsTest, AnOddStoreGivesCellZero) {
  me().specialShots = 7;
  FirePairedShots(me(), *match_);
  ASSERT_EQ(match_->shots.size(), 2u);
  EXPECT_EQ(match_->shots[0].cell, 0);
  EXPECT_EQ(me().specialShots, 6);
}

TEST_F(KKPairedShotsTest, GroundAStrikeFiresThePairOnItsThirdFrame) {
  me().specialShots = 2;
  me().actionState = ActionState::StrikeA;
  me().stateFrame = 0;
  Update();
  Update();
  EXPECT_TRUE(match_->shots.empty()) << "nothing before frame 3";
  Update();
  EXPECT_EQ(match_->shots.size(), 2u) << "the pair on frame 3";
  EXPECT_EQ(me().specialShots, 1);
  // Five more frames of the same strike with one special shot still in store: the frame decides
  // when the pair leaves, not the remaining count.
  for (int i = 0; i < 5; ++i) Update();
  EXPECT_EQ(match_->shots.size(), 2u) << "one pair per strike";
}

// An empty store must stay at 0 and not go negative when the strike passes its third frame.
TEST_F(KKPairedShotsTest, NoPairWithoutSpecialShots) {
  me().specialShots = 0;
  me().actionState = ActionState::StrikeA;
  me().stateFrame = 0;
  for (int i = 0; i < 4; ++i) Update();
  EXPECT_TRUE(match_->shots.empty());
  EXPECT_EQ(me().specialShots, 0);
}

TEST_F(KKPairedShotsTest, TheAirStrikeFiresNoPair) {
  me().specialShots = 3;
  me().z = 80;
  me().raisedBox = 1;
  me().actionState = 219;
  me().stateFrame = 0;
  // Four updates carry the strike past frame 3, where the ground version would have fired, and the
  // store must still read 3.
  for (int i = 0; i < 4; ++i) Update();
  EXPECT_TRUE(match_->shots.empty());
  EXPECT_EQ(me().specialShots, 3);
}

}  // namespace

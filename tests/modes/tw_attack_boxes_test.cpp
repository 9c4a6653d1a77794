/*
 * Checks where and when the strikes made from a column hit, what damage they carry, and how the
 * upward strike wears the ceiling down. The table tests look a single row up for a fixed pose. The
 * match tests put strikers on the columns and call CheckAttacks, which tries one striker against
 * the three others before it tries the ceiling. What a check leaves in ceilingStrength, breaker,
 * effects and the striker's mayHit flags is what the next check starts from, so the order of the
 * calls is part of each test.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "core/action_state.h"
#include "modes/tw/tw_attack_boxes.h"
#include "modes/tw_test_match.h"

namespace {

using Extent = std::array<int16_t, 6>;

Extent Of(const HitBox& b) { return {b.x1, b.y1, b.z1, b.x2, b.y2, b.z2}; }

// Boxes are compared as text so that a failed expectation prints all six coordinates at once.
std::string Show(const Extent& e) {
  std::string s;
  for (int16_t v : e) s += std::to_string(v) + " ";
  return s;
}

// A climber on the left column line, high enough to reach the ceiling.
constexpr int16_t kX = 177, kY = 157, kZ = 71;

TEST(ColumnBoxRowsTest, EachStrikeFromTheColumnHitsWhereAndWhenItShould) {
  struct Case {
    int16_t state;
    int32_t first, last;
    Extent right, left;
  };
  // Each box is an offset from the pose. The side strike covers x + 4 to x + 18 facing right, 181
  // to 195 from 177, and mirrors to 159 to 173 facing left. The upward strike spans 8 px to either
  // side of him, so both facings expect the same box.
  const Case cases[] = {
      {ActionState::ColumnSideStrike, 7, 14, {181, 152, 87, 195, 162, 93}, {159, 152, 87, 173, 162, 93}},
      {ActionState::CeilingStrike, 7, 14, {169, 152, 103, 185, 162, 114}, {169, 152, 103, 185, 162, 114}},
      {ActionState::ColumnStrikeB, 5, 8, {180, 152, 79, 195, 162, 87}, {159, 152, 79, 174, 162, 87}},
  };
  for (const Case& c : cases) {
    for (int16_t facing : {1, -1}) {
      const std::string name = "state " + std::to_string(c.state) + " facing " + std::to_string(facing);
      const Extent& want = facing == 1 ? c.right : c.left;
      // Both ends of the active frames count as active; the frame next to each end, tested below,
      // must already give no box.
      for (int32_t frame : {c.first, c.last}) {
        const std::optional<AttackBox> box =
            LookUpAttackBox(TWColumnBoxRows(), AttackerPose{kX, kY, kZ, facing, frame, 0, false}, c.state);
        // Stops the test here, since the lines below read the box through the optional.
        ASSERT_TRUE(box) << name << " on frame " << frame;
        EXPECT_EQ(Show(Of(box->box)), Show(want)) << name << " on frame " << frame;
        EXPECT_TRUE(box->strikesItems) << name;
      }
      for (int32_t frame : {c.first - 1, c.last + 1}) {
        EXPECT_FALSE(LookUpAttackBox(TWColumnBoxRows(), AttackerPose{kX, kY, kZ, facing, frame, 0, false},
                                     c.state))
            << name << " has no box on frame " << frame;
      }
    }
  }
}

TEST(ColumnBoxRowsTest, AWideReachWidensTheUpwardStrikeForward) {
  const std::optional<AttackBox> box = LookUpAttackBox(
      TWColumnBoxRows(), AttackerPose{kX, kY, kZ, 1, 7, 0, true}, ActionState::CeilingStrike);
  ASSERT_TRUE(box);
  // Against the normal box for this pose, x 169 to 185 and y 152 to 162, the front edge moves out
  // by 5 and each depth edge by 2. The rear edge and the heights stay.
  EXPECT_EQ(Show(Of(box->box)), Show({169, 150, 103, 190, 164, 114}));
}

TEST(ColumnDamageRowsTest, TheStrikesFromTheColumnHitLikeTheStrikesOnFoot) {
  // A and B differ so that a row reading the wrong one shows up. The B strike is expected at 5,
  // which is neither value by itself.
  BlowInputs in{};
  in.A = 6;
  in.B = 4;
  struct Case {
    int16_t state;
    double power;
  };
  for (const Case& c : {Case{ActionState::ColumnSideStrike, 6}, Case{ActionState::CeilingStrike, 6},
                        Case{ActionState::ColumnStrikeB, 5}}) {
    const DamageRow* row = FindDamageRow(TWColumnDamageRows(), c.state);
    ASSERT_NE(row, nullptr) << "state " << c.state;
    EXPECT_EQ(row->power(in), c.power) << "state " << c.state;
    EXPECT_EQ(row->knockFactor, 1) << "state " << c.state;
    EXPECT_EQ(row->knockVz, kKnockVzUnchanged) << "state " << c.state;
    EXPECT_EQ(row->bigHitZ, 0) << "state " << c.state << " never hits big";
    EXPECT_FALSE(row->heavy) << "state " << c.state;
  }
}

// Two strikers at the top, one on each column line (x 177 and 199), each with an upward strike
// ready to be checked.
class CeilingStrikeTest : public TWMatchTest {
 protected:
  void SetUp() override {
    TWMatchTest::SetUp();
    for (int p = 0; p < 2; ++p) {
      PutStriker(p, p == 0 ? 177 : 199, kZ);
      actor(p).attackA = 6;
    }
  }
  // Frame 7 is the first on which the upward and the side strike have a box, and three open flags
  // mean the strike has hit nobody yet. attackA is not set here, so a test that builds a new match
  // must set it again wherever the power matters.
  void PutStriker(int p, int16_t x, int16_t z, int16_t state = ActionState::CeilingStrike) {
    PutOnColumn(p, x, z, state);
    actor(p).stateFrame = 7;
    for (int16_t& flag : actor(p).mayHit) flag = 1;
  }
  // The three others are passed in ascending order, and mayHit is indexed by place in that list,
  // not by player number: for player 0, flag 1 belongs to player 2.
  void Check(int p) {
    const int16_t others[4][3] = {{1, 2, 3}, {0, 2, 3}, {0, 1, 3}, {0, 1, 2}};
    match_->CheckAttacks(static_cast<int16_t>(p), others[p][0], others[p][1], others[p][2]);
  }
};

TEST_F(CeilingStrikeTest, AStrikeThatReachesTheCeilingLowersItAndCreditsTheStriker) {
  EXPECT_EQ(CeilingStrikePower(actor(0)), 8);
  Check(0);
  EXPECT_EQ(match_->ceilingStrength, 247);
  EXPECT_EQ(match_->breaker, 0);
  EXPECT_EQ(match_->score[0][0], 5);
  EXPECT_EQ(match_->soundRequest[kSoundHit], 1);
  EXPECT_TRUE(match_->effects.empty());
  EXPECT_EQ(actor(0).mayHit[0] + actor(0).mayHit[1] + actor(0).mayHit[2], 0);
  // The strike is still on frame 7 with its box open; only the cleared flags keep the ceiling from
  // falling on to 239.
  Check(0);
  EXPECT_EQ(match_->ceilingStrength, 247) << "one strike lowers the ceiling once";
}

TEST_F(CeilingStrikeTest, OnlyAFreshUpwardStrikeWithinReachCounts) {
  struct Case {
    const char* name;
    int16_t state;
    int16_t z;
    int32_t frame;
    bool spentOnSomeone;
  };
  // The upward box tops out at z + 43: 114 from z 71, past the ceiling's underside at 112, but
  // only 111 from z 68. The side strike at z 100 has its box at 116 to 122, well inside the
  // ceiling, and still must not count.
  const Case cases[] = {
      {"three pixels too low", ActionState::CeilingStrike, 68, 7, false},
      {"before its active frames", ActionState::CeilingStrike, kZ, 6, false},
      {"after them", ActionState::CeilingStrike, kZ, 15, false},
      {"after hitting somebody", ActionState::CeilingStrike, kZ, 7, true},
      {"a side strike up there", ActionState::ColumnSideStrike, 100, 7, false},
  };
  for (const Case& c : cases) {
    match_ = std::make_unique<TWTestMatch>();
    PutStriker(0, 177, c.z, c.state);
    actor(0).stateFrame = c.frame;
    // One closed flag of the three is enough to make the strike a spent one.
    if (c.spentOnSomeone) actor(0).mayHit[2] = 0;
    Check(0);
    EXPECT_EQ(match_->ceilingStrength, 255) << c.name;
    EXPECT_EQ(match_->breaker, kNoBreaker) << c.name;
    EXPECT_EQ(match_->score[0][0], 0) << c.name;
  }
}

TEST_F(CeilingStrikeTest, AStrikeThatFirstMeetsAPlayerSpendsItselfOnHim) {
  PutOnColumn(2, 177, 100);  // hanging right where the strike goes up
  match_->blowResult = kHitLanded;
  Check(0);
  EXPECT_EQ(actor(0).mayHit[1], 0) << "the strike landed on player 2";
  EXPECT_EQ(match_->ceilingStrength, 255);
  EXPECT_EQ(match_->breaker, kNoBreaker);
}

TEST_F(CeilingStrikeTest, TheStrikeThatTakesTheLastStrengthBreaksTheCeiling) {
  int strikes = 0;
  while (!match_->CeilingBroken() && strikes < 100) {
    // Placing him again reopens the flags, so each pass is a new strike. The cap of 100 ends the
    // loop should the ceiling never break.
    PutStriker(0, 177, kZ);
    Check(0);
    ++strikes;
  }
  EXPECT_EQ(strikes, 32) << "255 - 31 x 8 = 7 is left before the last";
  // 7 - 8: the strength is not held at 0, so code that reads it must expect negative values.
  EXPECT_EQ(match_->ceilingStrength, -1);

  match_ = std::make_unique<TWTestMatch>();
  PutStriker(1, 199, kZ);
  actor(1).attackA = 6;
  match_->ceilingStrength = 8;
  Check(1);
  EXPECT_EQ(match_->ceilingStrength, 0);
  EXPECT_TRUE(match_->CeilingBroken()) << "a ceiling left at 0 is broken";
  EXPECT_EQ(match_->soundRequest[kSoundHit], 0) << "the breaking strike makes the burst, not the hit sound";
  ASSERT_EQ(match_->effects.size(), 1u);
  const Shot& burst = match_->effects[0];
  EXPECT_EQ(burst.type, 4);
  EXPECT_EQ(burst.size, 20);
  EXPECT_EQ(burst.lifetime, 20);
  // The burst appears near the middle of the ceiling, which runs from x 168 to 207, and not over
  // the striker at 199.
  EXPECT_EQ((Extent{burst.x, burst.y, burst.z, 0, 0, 0}), (Extent{188, 156, 128, 0, 0, 0}));
  EXPECT_EQ(burst.vx, 0);
  EXPECT_EQ(burst.vy, 0);
}

TEST_F(CeilingStrikeTest, TwoStrikesOnOneFrameBothCountAndTheLaterIsCredited) {
  struct Case {
    int16_t strength;
    int16_t after;
    size_t bursts;
  };
  // Each strike takes 8. From 20 the two leave 12 and 4; from 10 they leave 2 and -6, so only the
  // second bursts; from 5 they leave -3 and -11, and the second bursts again although the ceiling
  // is already broken.
  for (const Case& c : {Case{20, 4, 0}, Case{10, -6, 1}, Case{5, -11, 2}}) {
    match_ = std::make_unique<TWTestMatch>();
    PutStriker(0, 177, kZ);
    PutStriker(1, 199, kZ);
    actor(0).attackA = 6;
    actor(1).attackA = 6;
    match_->ceilingStrength = c.strength;
    Check(0);
    Check(1);
    EXPECT_EQ(match_->ceilingStrength, c.after) << "from " << c.strength;
    EXPECT_EQ(match_->breaker, 1) << "from " << c.strength;
    EXPECT_EQ(match_->effects.size(), c.bursts) << "from " << c.strength;
  }
}

TEST_F(CeilingStrikeTest, AClimbersStrikeFromClingingReachesTheCeilingThroughTheFrame) {
  // From Cling at the top: A pressed gives the upward strike, whose box opens on frame 7.
  PutOnColumn(0, 177, kZ);
  Enter(0, ActionState::CeilingStrike);
  // Checking after every update would catch a box that opened too early.
  for (int n = 1; n <= 6; ++n) {
    Update(0);
    Check(0);
  }
  EXPECT_EQ(match_->ceilingStrength, 255);
  Update(0);
  Check(0);
  EXPECT_EQ(match_->ceilingStrength, 247);
}

}  // namespace

// The race's spell card (151): the volley by style, its cost and frames, the picture
// cell one below the team's, the spell break when the card is spent, and the end.
#include <cmath>
#include <numbers>
#include <vector>

#include "cc_test_match.h"
#include "core/action_state.h"
#include "core/item.h"

namespace {

// With team 3 the expected picture cell is 2, so a shot that used the team number unchanged would
// be caught.
constexpr int16_t kTeam = 3;
constexpr int16_t kStrengthA = 7;

class CCCardVolleyTest : public CCMatchTest {
 protected:
  void SetUp() override {
    CCMatchTest::SetUp();
    match_->series.team[0] = kTeam;
  }
  // Puts item 4 in the racer's hands from both sides: the racer names the item's index and kind,
  // and the item is marked as carried. The reference points into the current match, so call this
  // after match_ is replaced and never use an older one.
  Item& Card(int16_t style, int16_t charge) {
    me().shotStyle = style;
    me().carriedKind = 2;
    me().carriedItem = 4;
    Item& card = match_->items[4];
    card.kind = 2;
    card.state = ItemState::Carried;
    card.charge = charge;
    card.strengthA = kStrengthA;
    return card;
  }
  // Frames until the volley ends, with the frames on which shots were added.
  std::vector<int> Fire(std::initializer_list<int> held = {}) {
    // A volley is noticed by the shot list growing, so the shots of earlier volleys have to stay
    // in the list. Frame 1 is the first update after entering 151, and the limit of 60 keeps a
    // volley that never ends from hanging the test.
    Enter(151);
    std::vector<int> volleys;
    for (int frame = 1; me().actionState == 151 && frame < 60; ++frame) {
      const size_t before = match_->shots.size();
      Update(held);
      if (match_->shots.size() != before) volleys.push_back(frame);
    }
    return volleys;
  }
};

struct StyleCase {
  int16_t style;
  std::vector<int> volleyFrames;
  size_t shotsPerVolley;
  int16_t costPerVolley;
};

// The charge of 60 is enough for every style. Style 4 fires two shots on each of three frames,
// which makes 6 shots and leaves 60 - 3 * 2 = 54; style 6 fires a single shot that costs 5; styles
// 5 and 8 fire nothing and leave the card full.
TEST_F(CCCardVolleyTest, EachStyleFiresItsPatternOnItsFramesAndEndsAt28) {
  const StyleCase cases[] = {
      {1, {10}, 2, 2}, {2, {10}, 3, 3},        {3, {10}, 5, 5}, {4, {10, 17, 24}, 2, 2},
      {5, {}, 0, 0},   {6, {10}, 1, 5},        {7, {10, 17, 24}, 1, 1}, {8, {}, 0, 0},
  };
  for (const StyleCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "style " << c.style);
    // A new match drops the shots of the style before, which would otherwise be counted again. It
    // also loses the team given in SetUp, so that is set once more.
    match_ = std::make_unique<CCTestMatch>();
    match_->series.team[0] = kTeam;
    Item& card = Card(c.style, 60);
    const std::vector<int> volleys = Fire();
    EXPECT_EQ(volleys, c.volleyFrames);
    EXPECT_EQ(match_->shots.size(), c.shotsPerVolley * c.volleyFrames.size());
    EXPECT_EQ(card.charge, 60 - c.costPerVolley * static_cast<int>(c.volleyFrames.size()));
    EXPECT_EQ(me().actionState, ActionState::Stand);
    EXPECT_EQ(me().stateFrame, 0) << "stood up at frame 28";
    for (const Shot& s : match_->shots) EXPECT_EQ(s.cell, kTeam - 1) << "the picture cell is the team's less one";
  }
}

TEST_F(CCCardVolleyTest, TheFanGoesOutInItsOwnOrder) {
  Card(3, 60);
  Fire();
  ASSERT_EQ(match_->shots.size(), 5u);
  // 300, 60, 0, 30 and 330 degrees: the depth speeds' signs and sizes in that order.
  const double v = std::hypot(match_->shots[2].vx, match_->shots[2].vy);
  // Shot 2 flies at 0 degrees and its length gives the common speed. Each depth speed divided by
  // it is the sine of the angle, such as -0.866 for 300 degrees and 0.5 for 30.
  const double want[] = {-std::sin(std::numbers::pi / 3), std::sin(std::numbers::pi / 3), 0, 0.5, -0.5};
  for (int k = 0; k < 5; ++k) EXPECT_NEAR(match_->shots[k].vy / v, want[k], 1e-5) << "shot " << k;
}

// The fan costs 5 but the card holds only 3: all five shots still go out and the charge stops at
// 0, not at -2. Of the other three racers only number 2 is on another side and still in the race,
// so he alone gets the 50.
TEST_F(CCCardVolleyTest, TheLastChargeStillFiresTheWholeFanThenTheCardBreaks) {
  Item& card = Card(3, 3);
  me().side = 0;
  match_->actors[1].side = 0;  // a teammate
  match_->actors[2].side = 2;
  match_->actors[3].side = 3;
  match_->actors[3].actionState = ActionState::Out;
  Fire();
  EXPECT_EQ(match_->shots.size(), 5u);
  EXPECT_EQ(card.charge, 0);
  EXPECT_NE(match_->messageText[0].find(u"すぺるぶれいく"), std::u16string::npos);
  EXPECT_EQ(match_->messageFrames[0], 420);
  EXPECT_EQ(match_->messageFrames[1], 420);
  EXPECT_EQ(match_->score[2][4], 50) << "another side still racing";
  EXPECT_EQ(match_->score[1][4], 0) << "a teammate";
  EXPECT_EQ(match_->score[3][4], 0) << "a racer who is out";
  EXPECT_EQ(match_->score[0][4], 0);
}

// The charge goes 3, 2, 1, 0 over the volleys on frames 10, 17 and 24, so the last volley is the
// one that breaks the card.
TEST_F(CCCardVolleyTest, AnAimedCardSpendsOneAVolleyAndBreaksOnTheThird) {
  Item& card = Card(7, 3);
  match_->actors[2].actionState = ActionState::Stand;  // someone to aim at
  match_->actors[2].x = 200;
  EXPECT_EQ(Fire(), (std::vector<int>{10, 17, 24}));
  EXPECT_EQ(card.charge, 0);
  EXPECT_EQ(match_->score[2][4], 50);
}

// Style 1 costs 2, so 58 is left and the card does not break. With A held, leader class 0 passes
// through 156 and stands up one update later, while class 1 stands up straight from the volley.
TEST_F(CCCardVolleyTest, ChargeLeftAndAHeldStandTheRacerUpByWayOf156) {
  Card(1, 60);
  me().leaderClass = 0;
  Fire({kButtonA});
  EXPECT_EQ(me().actionState, 156);
  EXPECT_EQ(me().cpuPlan, kPlanMoveUnderWay);
  Update({kButtonA});
  EXPECT_EQ(me().actionState, ActionState::Stand) << "the race has no spell charge";

  match_ = std::make_unique<CCTestMatch>();
  Card(1, 60);
  me().leaderClass = 1;
  Fire({kButtonA});
  EXPECT_EQ(me().actionState, ActionState::Stand) << "a lineup member never charges";
}

TEST_F(CCCardVolleyTest, ASwingWithAChargedCardStaysASwing) {
  Card(1, 60);
  Enter(111);
  Update();
  EXPECT_EQ(me().actionState, 111) << "only a recovery item turns the swing into something else";
  EXPECT_TRUE(match_->shots.empty());
}

}  // namespace

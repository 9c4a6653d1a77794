// The small pad moves the CPUs share: pressing and facing toward or away, the turn that
// restarts a dash, the A/B pick and the choice of the item to fetch.
#include <gtest/gtest.h>

#include <cstdint>

#include "core/action_state.h"
#include "core/actor.h"
#include "core/bare_match.h"
#include "core/cpu/cpu_helpers.h"
#include "core/cpu/cpu_view.h"
#include "core/item.h"

namespace {

// Player 0 starts at x 100, facing right, with every button word cleared, so a nonzero word after
// a call can only have been pressed by the helper under test.
class CpuHelpersTest : public BareMatchTest {
 protected:
  void SetUp() override {
    BareMatchTest::SetUp();
    me().x = 100;
    me().facing = 1;
    me().cpuTarget = 1;
    for (int16_t& b : me().buttons) b = 0;
  }
  Actor& me() { return match_->actors[0]; }
  bool Pressed(int button) { return me().buttons[button] != 0; }
  // Fills slot k and marks it lying. The slot number matters as much as the position, because
  // PickFetchItem settles ties by index, and slots laid earlier in a test stay in play.
  void Lay(int k, int16_t kind, int16_t x, int16_t y, int16_t charge = 0) {
    Item& item = match_->items[k];
    item.kind = kind;
    item.state = ItemState::Lying;
    item.x = x;
    item.y = y;
    item.charge = charge;
  }
};

TEST_F(CpuHelpersTest, TowardAndAwayPressAndFaceNothingWhenLevel) {
  struct Case {
    bool away;
    int16_t tx;
    int button;  // -1: none
    int16_t facing;
  };
  const Case cases[] = {
      {false, 150, kButtonRight, 1}, {false, 50, kButtonLeft, -1}, {false, 100, -1, 1},
      {true, 150, kButtonLeft, -1},  {true, 50, kButtonRight, 1},  {true, 100, -1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.away ? "away from " : "toward ") << c.tx);
    // Buttons and facing are put back for each case, since a press or turn left from the case
    // before would pass for the helper's own.
    for (int16_t& b : me().buttons) b = 0;
    me().facing = 1;
    CpuView cpu(*match_, 0);
    if (c.away) {
      PressAwayX(cpu, c.tx);
    } else {
      PressTowardX(cpu, c.tx);
    }
    // For a level target the button is -1, which equals neither constant, so both direction words
    // have to stay zero.
    EXPECT_EQ(Pressed(kButtonRight), c.button == kButtonRight);
    EXPECT_EQ(Pressed(kButtonLeft), c.button == kButtonLeft);
    EXPECT_EQ(me().facing, c.facing);
  }
}

TEST_F(CpuHelpersTest, ATurnRestartsOnlyADash) {
  struct Case {
    int16_t state, facing, tx;
    bool turns;
    int32_t frameAfter;
  };
  const Case cases[] = {
      {ActionState::Dash, -1, 150, true, 0},    // turning back restarts the dash
      {ActionState::Dash, 1, 150, false, 12},   // already facing it
      {ActionState::Walk, 1, 50, true, 12},     // a walk keeps its frame
      {ActionState::Dash, 1, 100, false, 12},   // level: no turn
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << c.state << " facing " << c.facing << " to " << c.tx);
    for (int16_t& b : me().buttons) b = 0;
    me().actionState = c.state;
    me().facing = c.facing;
    // Frame 12 is a mark: it reads 0 afterwards only if the turn restarted the state.
    me().stateFrame = 12;
    CpuView cpu(*match_, 0);
    TurnToward(cpu, c.tx);
    EXPECT_EQ(me().facing, c.turns ? -c.facing : c.facing);
    EXPECT_EQ(Pressed(kButtonRight) || Pressed(kButtonLeft), c.turns);
    EXPECT_EQ(me().stateFrame, c.frameAfter);
  }
}

TEST_F(CpuHelpersTest, DashStartsOnceAndKeepsItsFrame) {
  CpuView cpu(*match_, 0);
  me().actionState = ActionState::Walk;
  me().stateFrame = 9;
  Dash(cpu);
  EXPECT_EQ(me().actionState, ActionState::Dash);
  EXPECT_EQ(me().stateFrame, 0);
  // The first call left the frame at 0, so it is moved on by hand; a second call that restarted
  // the dash would bring it back to 0.
  me().stateFrame = 9;
  Dash(cpu);
  EXPECT_EQ(me().stateFrame, 9) << "a running dash goes on";
}

TEST_F(CpuHelpersTest, ABPickFollowsTheAttackShares) {
  struct Case {
    int16_t a, b;
    int minB, maxB;  // of 600 picks
  };
  // RandomUpTo(a + b) < b: the draw runs over a + b + 1 values.
  const Case cases[] = {{1, 2, 250, 350}, {5, 0, 0, 0}, {0, 0, 0, 0}, {0, 5, 450, 550}};
  // With A 1 and B 2 the draw is 0..3 and two of the four values are below 2, so about 300 picks
  // are B. With A 0 and B 5 it is 0..5, and a 5 still picks A: about 500, not 600.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "A " << c.a << " B " << c.b);
    me().attackA = c.a;
    me().attackB = c.b;
    CpuView cpu(*match_, 0);
    int picksB = 0;
    for (int n = 0; n < 600; ++n) picksB += PickAB(cpu, 201, 215) == 201 ? 1 : 0;
    EXPECT_GE(picksB, c.minB);
    EXPECT_LE(picksB, c.maxB);
  }
}

TEST_F(CpuHelpersTest, FetchTakesAFavouredItemFirstElseTheNearest) {
  me().y = 80;
  // The view is made before any item is laid, so these expectations also need it to read the match
  // as it stands at each call.
  CpuView cpu(*match_, 0);
  EXPECT_EQ(PickFetchItem(cpu), -1) << "nothing lies on the stage";
  Lay(2, 1, 130, 80);
  Lay(3, 1, 70, 80);  // as near: the first one stays
  Lay(6, 5, 300, 80, 0);
  EXPECT_EQ(PickFetchItem(cpu), 2) << "a kind-5 item without charge is not favoured";
  // At 10 away this item would beat item 2 at 30. Lay marks it lying, so the state is overwritten
  // afterwards.
  Lay(1, 1, 110, 80);
  match_->items[1].state = ItemState::Absent;
  EXPECT_EQ(PickFetchItem(cpu), 2) << "an item not lying is passed over";
  match_->items[6].charge = 3;
  EXPECT_EQ(PickFetchItem(cpu), 6) << "a charged kind-5 item, however far";
  // This item is 220 away and item 6 only 200, so among favoured items the index decides and not
  // the distance.
  Lay(0, 3, 320, 80);
  me().abilities[91] = 1;
  EXPECT_EQ(PickFetchItem(cpu), 0) << "the first favoured item in index order";
}

}  // namespace

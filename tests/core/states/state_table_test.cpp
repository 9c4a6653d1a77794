/*
 * Pins how a state number finds its handler. A StateTable is built from arrays of rows, each
 * covering a range of states; RunState looks up the actor's state, counts the frame if the row's
 * rule asks for it, then calls the handler. The two handlers just write 1 or 2 into vx, which
 * tells the tests whose row ran.
 */
#include "core/states/state_table.h"

#include <gtest/gtest.h>

#include "core/actor.h"
#include "core/actor_frame.h"
#include "core/bare_match.h"

namespace {

void MarkA(ActorFrame& f) { f.me.vx = 1; }
void MarkB(ActorFrame& f) { f.me.vx = 2; }

constexpr StateRow kFirst[] = {{10, 12, FrameRule::kCount, MarkA}, {20, 20, FrameRule::kOwn, MarkA}};
// State 12 is also in kFirst. The rows from -1 and up to 2000 are refused whole, so even state 3
// finds nothing.
constexpr StateRow kSecond[] = {{12, 13, FrameRule::kCount, MarkB}, {-1, 3, FrameRule::kCount, MarkB},
                                {5, 2000, FrameRule::kCount, MarkB}};

class StateTableTest : public BareMatchTest {
 protected:
  Actor& me() { return match_->actors[0]; }
  void Run(const StateTable& table, int16_t state) {
    me().actionState = state;
    // Starting at 4 with vx 0 makes a counted frame and a handler that ran visible separately.
    me().stateFrame = 4;
    me().vx = 0;
    ActorFrame f(*match_, 0, 1, 2, 3);
    RunState(table, f);
  }
};

TEST_F(StateTableTest, TheFirstFamilyListedWinsAndOverlapsAreReported) {
  const StateTable table{kFirst, kSecond};
  Run(table, 12);
  EXPECT_EQ(me().vx, 1) << "state 12 belongs to the family listed first";
  Run(table, 13);
  EXPECT_EQ(me().vx, 2);
  ASSERT_EQ(table.Overlaps().size(), 1u);
  EXPECT_EQ(table.Overlaps()[0], 12);
  EXPECT_EQ(table.OutOfRangeRows(), 2) << "rows reaching below 0 or past the last state are refused";
  EXPECT_EQ(table.Find(3), nullptr);
  EXPECT_EQ(table.Find(-5), nullptr);
  EXPECT_EQ(table.Find(5000), nullptr);
}

TEST_F(StateTableTest, TheFrameRuleDecidesWhoCounts) {
  const StateTable table{kFirst};
  Run(table, 11);
  EXPECT_EQ(me().stateFrame, 5) << "a counted row adds 1 before its handler";
  Run(table, 20);
  EXPECT_EQ(me().stateFrame, 4) << "a row that counts its own frames is left alone";
  Run(table, 14);
  EXPECT_EQ(me().stateFrame, 4) << "a state without a row runs nothing";
  EXPECT_EQ(me().vx, 0);
}

}  // namespace

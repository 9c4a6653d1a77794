/*
 * Gives a racer one frame of button input in a chosen state and checks which state, frame and
 * facing ReadHumanInput leaves him in. Each row of kCases is one such call: the loop writes the
 * racer's state, hands, position, buttons and direction history, calls once and compares. The rows
 * share one match, so a field that any row varies has to be written for every row. Two further
 * tests cover what a row has no column for, such as the speeds kept or cleared by a jump.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cc_test_match.h"
#include "core/action_state.h"
#include "core/actor.h"
#include "support/button_letters.h"
#include "modes/cc/cc_states.h"

namespace {

// What is in the racer's hands, which decides what a button does: standing, B is a reach with bare
// hands, throws the racer when holding and throws the item when carrying.
enum Has { kBare, kHolding, kCarrying };

// One call of ReadHumanInput. The last three members have defaults, so most rows end at the
// expected facing; a row that needs the climbing spot must spell out has and dashing before it.
struct InputCase {
  const char* rule;
  int16_t state;
  int32_t frame;
  // Letters for the buttons down in this frame and in the one before. A press counts when it is in
  // now but not in before, so B in both is merely held and the racer walks.
  std::string now, before;
  // Directions are numbered as on a keypad: 5 is none, 4 left, 6 right, 8 up, 2 down, 9 up and
  // right.
  std::vector<DirectionCode> history;  // newest first
  int16_t facing;
  int16_t expectState;
  // Entering a new state starts at frame 0 and staying keeps the row's own frame. The dive from
  // state 36 is the exception: it enters state 41 with frame 57 kept.
  int32_t expectFrame;
  int16_t expectFacing;
  Has has = kBare;
  bool dashing = false;
  bool onClimbSpot = false;
};

// A double tap is press, release, press with the newest entry first, so the release between the
// two sixes matters. With just {6, 5} the racer walks instead of running.
const std::vector<DirectionCode> kTapRight = {6, 5, 6, 5};
const std::vector<DirectionCode> kTapLeft = {4, 5, 4, 5};

// The order of the rules shows where a row holds two inputs: a press with right held reaches and
// does not walk, and up on the climbing spot wins over A+B in a run. On the ground A reaches to
// the right and B to the left, whichever way he faces: 226 strikes ahead and 231 behind, so facing
// left swaps them. For the same reason the button that breaks out of a reach into a jump depends
// on facing: 226 facing right came from A, so B jumps and A keeps on.
const InputCase kCases[] = {
    // Standing
    {"stand A+B with right held only turns right", 0, 5, "AB>", "", {6}, -1, 0, 5, 1},
    {"stand A+B with left held only turns left", 0, 5, "AB<", "", {4}, 1, 0, 5, -1},
    {"stand A+B alone jumps", 0, 5, "AB", "", {5}, 1, 11, 0, 1},
    {"stand B facing left reaches with 226", 0, 5, "B", "", {5}, -1, 226, 0, -1},
    {"stand B facing right reaches with 231", 0, 5, "B", "", {5}, 1, 231, 0, 1},
    {"stand A facing right reaches with 226", 0, 5, "A", "", {5}, 1, 226, 0, 1},
    {"stand A facing left reaches with 231", 0, 5, "A", "", {5}, -1, 231, 0, -1},
    {"stand B holding throws the racer", 0, 5, "B", "", {5}, 1, 141, 0, 1, kHolding},
    {"stand B carrying throws the item", 0, 5, "B", "", {5}, 1, 121, 0, 1, kCarrying},
    {"stand A holding heaves", 0, 5, "A", "", {5}, 1, 131, 0, 1, kHolding},
    {"stand A carrying swings", 0, 5, "A", "", {5}, 1, 111, 0, 1, kCarrying},
    {"stand held B is no new press", 0, 5, "B>", "B", {6}, 1, 3, 0, 1},
    {"stand a press ends the rules before the walk", 0, 5, "B>", "", {6}, 1, 231, 0, 1},
    {"stand right walks", 0, 5, ">", "", {6, 5}, -1, 3, 0, 1},
    {"stand right double tap runs", 0, 5, ">", "", kTapRight, -1, 2, 0, 1},
    {"stand left double tap runs left", 0, 5, "<", "", kTapLeft, 1, 2, 0, -1},
    {"stand up on the climbing spot climbs", 0, 5, "^", "", {8}, 1, 13, 0, 1, kBare, false, true},
    {"stand up elsewhere walks", 0, 5, "^", "", {8}, 1, 3, 0, 1},
    {"stand down walks", 0, 5, "v", "", {2}, 1, 3, 0, 1},
    {"stand nothing held stays", 0, 5, "", "", {5}, 1, 0, 5, 1},
    // Running
    {"dash A+B jumps on", 2, 9, "AB>", "", {6}, 1, 12, 0, 1, kBare, true},
    {"dash the opposite direction skids", 2, 9, "<", "", {4}, 1, 5, 0, 1, kBare, true},
    {"dash left the other way skids", 2, 9, ">", "", {6}, -1, 5, 0, -1, kBare, true},
    {"dash released runs on", 2, 9, "", ">", {5}, 1, 2, 9, 1, kBare, true},
    {"dash up on the climbing spot climbs", 2, 9, "^>", "", {9}, 1, 13, 0, 1, kBare, true, true},
    {"dash a jump on the climbing spot still climbs", 2, 9, "AB^", "", {8}, 1, 13, 0, 1, kBare, true, true},
    {"dash B reaches", 2, 9, "B>", "", {6}, 1, 231, 0, 1, kBare, true},
    // Walking
    {"walk A+B with a side held is a moving jump", 3, 4, "AB>", "", {6}, 1, 12, 0, 1},
    {"walk A+B with only up held jumps", 3, 4, "AB^", "", {8}, 1, 11, 0, 1},
    {"walk left turns and walks on", 3, 4, "<", "", {4}, 1, 3, 4, -1},
    {"walk up on the climbing spot climbs", 3, 4, "^", "", {8}, 1, 13, 0, 1, kBare, false, true},
    {"walk up elsewhere walks on", 3, 4, "^", "", {8}, 1, 3, 4, 1},
    {"walk down walks on", 3, 4, "v", "", {2}, 1, 3, 4, 1},
    {"walk nothing held stands", 3, 4, "", ">", {5}, 1, 0, 0, 1},
    // In the air
    {"air through frame 7 nothing", 11, 7, "B<", "", {4}, 1, 11, 7, 1},
    {"air after frame 7 turns, then B facing left strikes 228", 12, 8, "B<", "", {4}, 1, 228, 0, -1},
    {"air B facing right kicks 233", 20, 8, "B", "", {5}, 1, 233, 0, 1},
    {"air A facing right strikes 228", 21, 8, "A", "", {5}, 1, 228, 0, 1},
    {"air A facing left kicks 233", 11, 8, "A", "", {5}, -1, 233, 0, -1},
    {"air B holding throws the racer", 11, 8, "B", "", {5}, 1, 143, 0, 1, kHolding},
    {"air B carrying throws the item", 11, 8, "B", "", {5}, 1, 123, 0, 1, kCarrying},
    {"air A holding heaves", 11, 8, "A", "", {5}, 1, 133, 0, 1, kHolding},
    {"air A carrying swings", 11, 8, "A", "", {5}, 1, 113, 0, 1, kCarrying},
    {"air right only turns", 11, 8, ">", "", {6}, -1, 11, 8, 1},
    // Standing in water and wading
    {"water stand A+B jumps", 26, 3, "AB", "", {5}, 1, 11, 0, 1},
    {"water stand A+B with right only turns", 26, 3, "AB>", "", {6}, -1, 26, 3, 1},
    {"water stand bare B does nothing, not even the wade", 26, 3, "B>", "", {6}, -1, 26, 3, -1},
    {"water stand B holding throws", 26, 3, "B", "", {5}, 1, 246, 0, 1, kHolding},
    {"water stand B carrying throws the item", 26, 3, "B", "", {5}, 1, 242, 0, 1, kCarrying},
    {"water stand A holding heaves", 26, 3, "A", "", {5}, 1, 245, 0, 1, kHolding},
    {"water stand A carrying swings", 26, 3, "A", "", {5}, 1, 241, 0, 1, kCarrying},
    {"water stand left wades left", 26, 3, "<", "", {4}, 1, 27, 0, -1},
    {"water stand down wades", 26, 3, "v", "", {2}, -1, 27, 0, -1},
    {"wade A+B with a side held is a moving jump", 27, 3, "AB<", "", {4}, 1, 12, 0, 1},
    {"wade A+B alone jumps", 27, 3, "AB", "", {5}, 1, 11, 0, 1},
    {"wade bare B steers on", 27, 3, "B<", "", {4}, 1, 27, 3, -1},
    {"wade A carrying swings", 27, 3, "A>", "", {6}, 1, 241, 0, 1, kCarrying},
    {"wade B holding throws", 27, 3, "B", "", {5}, 1, 246, 0, 1, kHolding},
    {"wade up wades on", 27, 3, "^", "", {8}, 1, 27, 3, 1},
    {"wade nothing held stands in the water", 27, 3, "", "", {5}, 1, 26, 0, 1},
    // Swimming
    {"float bare B dives keeping the frame", 36, 57, "B", "", {5}, 1, 41, 57, 1},
    {"float bare A dives keeping the frame", 36, 57, "A", "", {5}, 1, 41, 57, 1},
    {"float B carrying throws", 36, 57, "B", "", {5}, 1, 252, 0, 1, kCarrying},
    {"float A carrying strikes", 36, 57, "A", "", {5}, 1, 251, 0, 1, kCarrying},
    {"float up rises", 36, 57, "^", "", {8}, 1, 39, 0, 1},
    {"float right strokes", 36, 57, ">", "", {6}, 1, 37, 0, 1},
    {"float down carrying strokes with the item", 36, 57, "v", "", {2}, 1, 38, 0, 1, kCarrying},
    {"stroke bare A dives from frame 0", 37, 12, "A", "", {5}, 1, 41, 0, 1},
    {"stroke carrying A does nothing", 37, 12, "A", "", {5}, 1, 37, 12, 1, kCarrying},
    {"item stroke B throws", 38, 12, "B", "", {5}, 1, 252, 0, 1, kCarrying},
    {"item stroke A strikes", 38, 12, "A", "", {5}, 1, 251, 0, 1, kCarrying},
    {"item stroke up rises", 38, 12, "^", "", {8}, 1, 39, 0, 1, kCarrying},
    {"rising A carrying strikes", 39, 12, "A", "", {5}, 1, 251, 0, 1, kCarrying},
    {"rising bare A does nothing", 39, 12, "A", "", {5}, 1, 39, 12, 1},
    {"short float up rises short", 45, 12, "^", "", {8}, 1, 48, 0, 1},
    {"short float left strokes short", 45, 12, "<", "", {4}, 1, 46, 0, 1},
    {"short float down carrying strokes short with the item", 45, 12, "v", "", {2}, 1, 47, 0, 1, kCarrying},
    {"short float presses do nothing", 45, 12, "A", "", {5}, 1, 45, 12, 1},
    // The other button early in an action jumps out of it
    {"A action B before frame 4 jumps", 111, 3, "AB", "A", {5}, 1, 11, 0, 1},
    {"A action at frame 4 keeps on", 131, 4, "AB", "A", {5}, 1, 131, 4, 1},
    {"A action while running jumps on running", 245, 2, "B", "", {5}, 1, 12, 0, 1, kBare, true},
    {"A action right held jumps right", 241, 2, "B>", "", {6}, -1, 12, 0, 1},
    {"A action left held jumps left", 117, 2, "B<", "", {4}, 1, 12, 0, -1},
    {"B action A before frame 4 jumps", 141, 3, "A", "", {5}, 1, 11, 0, 1},
    {"B action its own button again keeps on", 122, 1, "B", "", {5}, 1, 122, 1, 1},
    {"reach 226 facing right, B jumps", 226, 1, "B", "", {5}, 1, 11, 0, 1},
    {"reach 226 facing right, A keeps on", 226, 1, "A", "", {5}, 1, 226, 1, 1},
    {"reach 226 facing left, A jumps", 226, 1, "A", "", {5}, -1, 11, 0, -1},
    {"reach 231 facing right, A jumps", 231, 1, "A", "", {5}, 1, 11, 0, 1},
    {"reach 231 facing left, B jumps", 231, 1, "B", "", {5}, -1, 11, 0, -1},
    // The long-item stance
    {"stance right double tap dashes", 176, 3, ">", "", kTapRight, -1, 178, 0, 1},
    {"stance left walks", 176, 3, "<", "", {4}, 1, 177, 0, -1},
    {"stance up walks", 176, 3, "^", "", {8}, 1, 177, 0, 1},
    {"stance walk nothing held back to the stance", 177, 3, "", "", {5}, 1, 176, 0, 1},
    {"stance walk up walks on", 177, 3, "^", "", {8}, 1, 177, 3, 1},
    {"stance dash the other way back to the stance", 178, 3, "<", "", {4}, 1, 176, 0, 1},
    {"stance dash on keeps dashing", 178, 3, ">", "", {6}, 1, 178, 3, 1},
    // States without input rules
    {"landing ignores input", 6, 2, "AB>", "", {6}, 1, 6, 2, 1},
    {"climbing ignores input", 13, 2, "AB", "", {5}, 1, 13, 2, 1},
};

class CCInputTest : public CCMatchTest {};

TEST_F(CCInputTest, EachStateRowTurnsButtonsIntoItsState) {
  // The climbing spot spans x 200 to 210. Rows on it stand at 205 and the others at 100, so up
  // climbs in the former and walks, rises or does nothing in the latter.
  course().Zone(200, 210, 0, 250, 1);
  for (const InputCase& c : kCases) {
    Actor& a = me();
    a.actionState = c.state;
    a.stateFrame = c.frame;
    a.facing = c.facing;
    a.dashing = c.dashing ? 1 : 0;
    a.x = c.onClimbSpot ? 205 : 100;
    // Nobody held is kNoPlayer, since 0 is a valid player number, while empty hands are
    // carriedKind 0. Both are written each time, or a row would inherit the hands of the row
    // before.
    a.heldPlayer = c.has == kHolding ? 1 : kNoPlayer;
    a.carriedKind = c.has == kCarrying ? 3 : 0;
    SetButtons(a.buttons, c.now);
    SetButtons(a.prevButtons, c.before);
    // The whole history is replaced; taps left from an earlier row could otherwise join into a
    // double tap.
    a.directionHistory.assign(c.history.begin(), c.history.end());
    // The input is read without updating the match, so no frame passes and a state that is kept
    // still has the frame it was given.
    match_->ReadHumanInput(0);
    // Non-fatal checks, so one run reports every broken rule by its name.
    EXPECT_EQ(a.actionState, c.expectState) << c.rule;
    EXPECT_EQ(a.stateFrame, c.expectFrame) << c.rule;
    EXPECT_EQ(a.facing, c.expectFacing) << c.rule;
  }
}

TEST_F(CCInputTest, TheJumpOutOfARunKeepsRunning) {
  // Frame 2 is early enough: the other button still jumps at frame 3 of an action, but at frame 4
  // the action keeps on. State 111 is a swing started with A, so the other button is B.
  Enter(111, 2);
  me().dashing = 1;
  me().vy = 0.7;
  me().vx = 2.5;
  SetButtons(me().buttons, "B");
  match_->ReadHumanInput(0);
  // The dash flag turns the plain jump, state 11, into the moving one although no direction is
  // held.
  EXPECT_EQ(me().actionState, ActionState::MovingJump);
  EXPECT_EQ(me().dashing, 1) << "the running jump is higher";
  EXPECT_EQ(me().vy, 0) << "the reset stops the depth speed";
  EXPECT_EQ(me().vx, 2.5) << "the reset keeps the speed along the course";
}

// A press that starts a throw or a strike ends the call: the walk below it is not taken.
TEST_F(CCInputTest, APressStartsTheRacerThrowAndTheSwimStrike) {
  Enter(ActionState::Stand, 5);
  me().heldPlayer = 1;  // B throws him
  // Right is held along with B, so if the rules ran on after the press he would end up walking in
  // state 3.
  SetButtons(me().buttons, "B>");
  match_->ReadHumanInput(0);
  EXPECT_EQ(me().actionState, 141);
  EXPECT_EQ(me().stateFrame, 0);
  Enter(ActionState::Float, 40);
  // With bare hands the same A would dive into state 41, so the item is what makes it a strike.
  me().carriedKind = 3;
  SetButtons(me().buttons, "A");
  match_->ReadHumanInput(0);
  EXPECT_EQ(me().actionState, 251);
}

}  // namespace

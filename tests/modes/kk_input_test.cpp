/*
 * Checks how ReadKKInput changes a single Actor from its buttons, recent directions, state, frame
 * count, abilities and hands, with no match around it. Two tables hold one row per rule: MakeActor
 * builds a fresh actor from the row, ReadKKInput runs once, and state, frame and facing are
 * compared. Separate tests cover what a row cannot express, such as a second frame, a timer or the
 * invisible flag. Neighbouring rows often differ in one input, and so pin down frame windows and
 * the order in which rules win.
 */
#include "modes/kk/kk_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/action_state.h"
#include "core/actor.h"
#include "support/button_letters.h"

namespace {

// The actor before the call and three values expected after it. Entering a state normally starts
// it at frame 0, so an unchanged state and frame mean that no move began. A few changes keep the
// count, such as 413 to 414 at frame 10.
struct InputCase {
  const char* rule;
  int16_t state;
  // Many rules hold only in a window of frames: B in state 11 is ignored at frame 7 and gives 205
  // at frame 8.
  int32_t frame;
  // Letters held in this frame and in the one before. A and B count as pressed only when they are
  // new: B after B in state 0 does nothing, B after nothing gives 201. Directions also work while
  // they stay held, as when walking turns.
  std::string now, before;
  // Codes follow a number pad: 6 right, 4 left, 8 up, 2 down, 5 released, with 7 and 1 for up-left
  // and down-left. The first entry belongs to the direction in now, so a new row has to keep the
  // two in step.
  std::vector<DirectionCode> history;  // newest first
  // The order in this list has no effect, as each entry only sets a flag. Which ability wins is
  // decided by ReadKKInput: {101, 88} on a down tap from standing gives 404, the move of 88.
  std::vector<int> abilities;
  int16_t facing;
  // Kept apart from the state because it can outlast it: in state 215 a B press gives the moving
  // jump 12 with dashing set, but 11 without it when no direction is held.
  bool dashing;
  int16_t expectState;
  int32_t expectFrame;
  int16_t expectFacing;
  // This flag and the next have defaults so that rows may leave them out, which works only while
  // they are the last members. If both are set the held player wins: B from standing gives 141 and
  // not 121.
  bool holding = false;   // holds player 1
  bool carrying = false;  // carries an item of kind 3
};

// Fields that a row does not name keep Actor's defaults. The row for ability 121 relies on this,
// since it needs a bonus shot and none is set here.
Actor MakeActor(const InputCase& c) {
  Actor a;
  a.actionState = c.state;
  a.stateFrame = c.frame;
  a.facing = c.facing;
  a.dashing = c.dashing ? 1 : 0;
  a.vitality = 100;
  SetButtons(a.buttons, c.now);
  SetButtons(a.prevButtons, c.before);
  a.directionHistory.assign(c.history.begin(), c.history.end());
  for (int k : c.abilities) a.abilities[k] = 1;
  if (c.holding) a.heldPlayer = 1;
  // The kind is enough to make the hand count as full; no item index is needed for the input rules
  // tested here.
  if (c.carrying) a.carriedKind = 3;
  return a;
}

// A double tap, newest first: direction, released, direction, released. From standing this dashes,
// whereas the single press {6, 5} only walks.
const std::vector<DirectionCode> kTapRight = {6, 5, 6, 5};
const std::vector<DirectionCode> kTapLeft = {4, 5, 4, 5};
// Up and down have no dash of their own. From standing, without a matching ability, these double
// taps end in a plain walk.
const std::vector<DirectionCode> kTapUp = {8, 5, 8, 5};
const std::vector<DirectionCode> kTapDown = {2, 5, 2, 5};

// Basic rules, grouped by state, along with near misses. From standing, A+B with left or right
// held only turns the actor and restarts state 0; the jump needs both buttons without a direction.
// A dash ends on the opposite direction, yet left and up together after an up tap leave it
// running, because the up double tap ends the tests before left is looked at. A strike can still
// become a jump at frame 3, but at frame 4 the other button comes too late.
const InputCase kCases[] = {
    // Stand
    {"stand A+B toward a held direction only turns", 0, 5, "AB>", "", {6}, {}, -1, false, 0, 0, 1},
    {"stand A+B with left held turns left", 0, 5, "AB<", "", {4}, {}, 1, false, 0, 0, -1},
    {"stand A+B alone jumps", 0, 5, "AB", "", {5}, {}, 1, false, 11, 0, 1},
    {"stand B strikes", 0, 5, "B", "", {5}, {}, 1, false, 201, 0, 1},
    {"stand A strikes", 0, 5, "A", "", {5}, {}, 1, false, 215, 0, 1},
    {"stand held B does not strike again", 0, 5, "B", "B", {5}, {}, 1, false, 0, 5, 1},
    {"stand right walks", 0, 5, ">", "", {6, 5}, {}, -1, false, 1, 0, 1},
    {"stand right double tap dashes", 0, 5, ">", "", kTapRight, {}, -1, false, 2, 0, 1},
    {"stand left double tap dashes left", 0, 5, "<", "", kTapLeft, {}, 1, false, 2, 0, -1},
    {"stand up walks", 0, 5, "^", "", {8, 5}, {}, 1, false, 1, 0, 1},
    {"stand up double tap without a skill walks", 0, 5, "^", "", kTapUp, {}, 1, false, 1, 0, 1},
    {"stand down walks", 0, 5, "v", "", kTapDown, {}, 1, false, 1, 0, 1},
    {"stand nothing held stays", 0, 5, "", "", {5}, {}, 1, false, 0, 5, 1},
    // Walk
    {"walk A+B with a direction is a moving jump", 1, 5, "AB>", "", {6}, {}, 1, false, 12, 0, 1},
    {"walk A+B alone jumps", 1, 5, "AB", "", {5}, {}, 1, false, 11, 0, 1},
    {"walk B strikes", 1, 5, "B>", ">", {6}, {}, 1, false, 201, 0, 1},
    {"walk A strikes", 1, 5, "A", "", {5}, {}, 1, false, 215, 0, 1},
    {"walk turns to the held direction", 1, 5, "<", "<", {4}, {}, 1, false, 1, 5, -1},
    {"walk up only keeps walking", 1, 5, "^", "^", {8}, {}, 1, false, 1, 5, 1},
    {"walk released stands", 1, 5, "", ">", {5}, {}, 1, false, 0, 0, 1},
    // Dash
    {"dash A+B is a moving jump", 2, 5, "AB>", ">", {6}, {}, 1, true, 12, 0, 1},
    {"dash B strikes", 2, 5, "B>", ">", {6}, {}, 1, true, 201, 0, 1},
    {"dash A strikes", 2, 5, "A>", ">", {6}, {}, 1, true, 215, 0, 1},
    {"dash ends on the opposite direction", 2, 5, "<", "", {4}, {}, 1, true, 0, 0, 1},
    {"dash left ends on right", 2, 5, ">", "", {6}, {}, -1, true, 0, 0, -1},
    {"dash goes on when released", 2, 5, "", ">", {5}, {}, 1, true, 2, 5, 1},
    {"dash up double tap stops the tests", 2, 5, "<^", "", {7, 5, 8, 5}, {}, 1, true, 2, 5, 1},
    {"dash right tap before frame 17 is nothing", 2, 16, ">", "", kTapRight, {21}, 1, true, 2, 16, 1},
    // Landings
    {"land frame 1..4 without skills takes no A", 6, 2, "A", "", {5}, {}, 1, false, 6, 2, 1},
    {"hard land frame 5 takes no input", 7, 5, "AB", "", {5}, {}, 1, false, 7, 5, 1},
    // Air
    {"jump frames up to 7 take no input", 11, 7, "B>", "", {6}, {}, -1, false, 11, 7, -1},
    {"jump B from frame 8 is the jumping kick", 11, 8, "B", "", {5}, {}, 1, false, 205, 0, 1},
    {"moving jump B is the flying kick", 12, 8, "B", "", {5}, {}, 1, false, 208, 0, 1},
    {"hop-jump at frame 16 takes air input at once", 12, 16, "A", "", {5}, {}, 1, false, 219, 0, 1},
    {"air A is the air strike", 11, 9, "A", "", {5}, {}, 1, false, 219, 0, 1},
    {"air steering turns and goes on", 12, 9, "<B", "<", {4}, {}, 1, false, 208, 0, -1},
    {"air A+B without a skill does nothing", 11, 9, "AB", "", {5}, {}, 1, false, 11, 9, 1},
    {"air B with down held and no skill is the jumping kick", 11, 8, "Bv", "v", {2}, {}, 1, false, 205, 0, 1},
    {"leap jump takes air input", 18, 8, "A", "", {5}, {}, 1, false, 219, 0, 1},
    // Pick-ups
    {"pick-up A held then B jumps", 51, 3, "AB", "A", {5}, {}, 1, false, 11, 0, 1},
    {"lift B held then A with right jumps moving", 56, 0, "AB>", "B", {6}, {}, -1, false, 12, 0, 1},
    {"pick-up frame 4 no longer jumps", 51, 4, "AB", "A", {5}, {}, 1, false, 51, 4, 1},
    // Strikes turning into jumps
    {"A strike with B inside 4 frames jumps", 215, 2, "AB", "A", {5}, {}, 1, false, 11, 0, 1},
    {"dashing A strike with B jumps on the run", 215, 3, "B", "", {5}, {}, 1, true, 12, 0, 1},
    {"triple strike with B jumps", 301, 1, "B", "", {5}, {}, 1, false, 11, 0, 1},
    {"B strike with A inside 4 frames jumps", 201, 3, "A<", "", {4}, {}, 1, false, 12, 0, -1},
    {"B strike with A at frame 4 goes on", 201, 4, "A", "", {5}, {}, 1, false, 201, 4, 1},
    {"A strike with a held B goes on", 215, 2, "B", "B", {5}, {}, 1, false, 215, 2, 1},
    // Lying and flying take no input without skills
    {"knocked down without ability 30 ignores taps", 63, 5, "^", "", kTapUp, {}, 1, false, 63, 5, 1},
    {"blown away without ability 56 ignores presses", 65, 9, "A", "", {5}, {}, 1, false, 65, 9, 1},
    {"finishing blow without ability 115 ignores taps", 203, 9, "v", "", kTapDown, {}, 1, false, 203, 9, 1},
};

// Each row gets its own actor and a single call, so rows cannot affect each other and may be added
// in any order. EXPECT lets the loop go on after a failure, and the rule text names the row.
TEST(KKInput, OneCasePerRule) {
  for (const InputCase& c : kCases) {
    Actor a = MakeActor(c);
    ReadKKInput(a);
    EXPECT_EQ(a.actionState, c.expectState) << c.rule;
    EXPECT_EQ(a.stateFrame, c.expectFrame) << c.rule;
    EXPECT_EQ(a.facing, c.expectFacing) << c.rule;
  }
}

TEST(KKInput, JumpStartKeepsTheRunGoing) {
  // The empty rule and the last three zeros are not used: the row only feeds MakeActor, and the
  // checks are written out below.
  Actor a = MakeActor({"", 215, 1, "B>", "", {6}, {}, -1, true, 0, 0, 0});
  ReadKKInput(a);
  EXPECT_EQ(a.actionState, ActionState::MovingJump);
  EXPECT_EQ(a.dashing, 1) << "a dashing jump start stays dashing";
  // Right is held while the actor runs left. Without dashing the held direction would turn him, as
  // in the row where 201 becomes 12 with left held and the facing goes from 1 to -1.
  EXPECT_EQ(a.facing, -1) << "the run keeps its facing";
}

// Full hands or a skill replace the bare result. With empty hands the same B press gives 201 and
// the A press 215, and without an ability the up tap only walks.
TEST(KKInput, StatesWithoutTheirCodeFallThroughToTheBareRow) {
  Actor carrying = MakeActor({"", 0, 5, "B", "", {5}, {}, 1, false, 0, 0, 0});
  carrying.carriedKind = 3;
  ReadKKInput(carrying);
  EXPECT_EQ(carrying.actionState, 121) << "item throws have their code: a carrier throws";

  Actor holding = MakeActor({"", 1, 5, "A", "", {5}, {}, 1, false, 0, 0, 0});
  holding.heldPlayer = 2;
  ReadKKInput(holding);
  EXPECT_EQ(holding.actionState, 131) << "a holder swings the held player";

  // Abilities 31 and 100 both answer an up tap from standing. 31 is tried first, so the result is
  // 348 and not 424.
  Actor skilled = MakeActor({"", 0, 5, "^", "", kTapUp, {31, 100}, 1, false, 0, 0, 0});
  ReadKKInput(skilled);
  EXPECT_EQ(skilled.actionState, 348) << "the item lift has its code: an up chain lifts";
}

// In a landing state with ability 74 a held B hides the actor, and the flag has to drop in the
// very call that sees B released.
TEST(KKInput, InvisibilityLastsOnlyWhileBIsHeld) {
  Actor a = MakeActor({"", 6, 2, "B", "", {5}, {74}, 1, false, 0, 0, 0});
  ReadKKInput(a);
  EXPECT_EQ(a.invisible, 1);
  // The test moves time on by hand: the old buttons go into prevButtons and the frame becomes 3.
  // That is still a landing frame in which A and B can act, so the change comes from the release
  // and not from leaving the window.
  SetButtons(a.prevButtons, "B");
  SetButtons(a.buttons, "");
  a.stateFrame = 3;
  ReadKKInput(a);
  EXPECT_EQ(a.invisible, 0);
}

// With ability 60 the flag is written on both calls, to 1 and then to 0, even though the actor is
// in the knocked-down state 63.
TEST(KKInput, ShotVariantFollowsTheDownTapEveryFrame) {
  Actor a = MakeActor({"", 63, 5, "v", "", kTapDown, {60}, 1, false, 0, 0, 0});
  ReadKKInput(a);
  EXPECT_EQ(a.shotVariant, 1);
  // The test changes only the buttons and does not touch the history, so a double tap made earlier
  // is not enough to keep the flag at 1.
  SetButtons(a.buttons, "");
  ReadKKInput(a);
  EXPECT_EQ(a.shotVariant, 0);
  Actor plain = MakeActor({"", 63, 5, "", "", {5}, {}, 1, false, 0, 0, 0});
  // Starting from 1 makes an unwanted clear visible; a flag that began at 0 would look the same
  // whether it was cleared or left alone.
  plain.shotVariant = 1;
  ReadKKInput(plain);
  EXPECT_EQ(plain.shotVariant, 1) << "without ability 60 the variant is left alone";
}

}  // namespace

namespace {

// Rules that start the skills, item actions and holds, checked with every state taken
// as coded.
const InputCase kSkillCases[] = {
    {"stand up tap, ability 31", 0, 5, "^", "", kTapUp, {31}, 1, false, 348, 0, 1},
    {"stand up tap, ability 100", 0, 5, "^", "", kTapUp, {100}, 1, false, 424, 0, 1},
    {"stand down tap: 82 then the empty-handed 24 wins", 0, 5, "v", "", kTapDown, {82, 24}, 1, false, 357, 0, 1},
    {"stand down tap, ability 88", 0, 5, "v", "", kTapDown, {88}, 1, false, 404, 0, 1},
    {"stand down tap, ability 115", 0, 5, "v", "", kTapDown, {115}, 1, false, 454, 0, 1},
    {"dash down tap, ability 100 gives 379", 2, 5, "v", "", kTapDown, {100}, 1, true, 379, 0, 1},
    {"dash up tap, ability 31", 2, 5, "^", "", kTapUp, {31}, 1, true, 348, 0, 1},
    {"dash right tap after 16 frames, ability 21", 2, 17, ">", "", kTapRight, {21}, 1, true, 359, 0, 1},
    {"dash left tap needs 20 frames", 2, 18, "<", "", kTapLeft, {21}, -1, true, 2, 18, -1},
    {"dash left tap after 20 frames, ability 117", 2, 21, "<", "", kTapLeft, {117}, -1, true, 446, 0, -1},
    {"land A, ability 8", 6, 3, "A", "", {5}, {8}, 1, false, 316, 0, 1},
    {"land A, ability 35", 7, 4, "A", "", {5}, {35}, 1, false, 456, 0, 1},
    {"land B, ability 3", 402, 1, "B", "", {5}, {3}, 1, false, 334, 0, 1},
    {"land down tap late, ability 115", 6, 7, "v", "", kTapDown, {115}, 1, false, 454, 0, 1},
    {"air A+B, ability 29", 11, 8, "AB", "", {5}, {29}, 1, false, 403, 0, 1},
    {"air A+B, ability 69", 12, 8, "AB", "", {5}, {69}, 1, false, 317, 0, 1},
    {"air A+B, ability 121 with a bonus shot", 12, 8, "AB", "", {5}, {121}, 1, false, 466, 0, 1},
    {"air B down, ability 70", 11, 8, "Bv", "v", {2}, {70}, 1, false, 354, 0, 1},
    {"air B down, ability 33", 12, 8, "Bv", "v", {2}, {33}, 1, false, 389, 0, 1},
    {"air A in a jump, ability 11", 11, 8, "A", "", {5}, {11}, 1, false, 412, 0, 1},
    {"air A in a moving jump, ability 12", 12, 8, "A", "", {5}, {12}, 1, false, 387, 0, 1},
    {"air A down, ability 32", 12, 8, "Av", "v", {2}, {32}, 1, false, 388, 0, 1},
    {"air up tap, ability 31", 11, 8, "^", "", kTapUp, {31}, 1, false, 349, 0, 1},
    {"air down tap, ability 24", 11, 8, "v", "v", kTapDown, {24}, 1, false, 358, 0, 1},
    {"air right tap, ability 120", 12, 8, ">", "", kTapRight, {120}, -1, false, 465, 0, 1},
    {"465 takes input from frame 4", 465, 4, "A", "", {5}, {}, 1, false, 219, 0, 1},
    {"464 takes input at once", 464, 0, "B", "", {5}, {}, 1, false, 208, 0, 1},
    {"knocked down up tap, ability 30", 63, 5, "^", "", kTapUp, {30}, 1, false, 418, 0, 1},
    {"blown away press after frame 7, ability 56", 66, 8, "A", "", {5}, {56}, 1, false, 353, 0, 1},
    {"blown away press on frame 7 is too early", 66, 7, "A", "", {5}, {56}, 1, false, 66, 7, 1},
    {"finishing blow down tap after frame 6, ability 115", 217, 7, "v", "", kTapDown, {115}, 1, false, 454, 0, 1},
    {"item stance right", 176, 3, ">", "", {6, 5}, {}, -1, false, 177, 0, 1},
    {"item stance right tap", 176, 3, ">", "", kTapRight, {}, -1, false, 178, 0, 1},
    {"item stance walk released", 177, 3, "", ">", {5}, {}, 1, false, 176, 0, 1},
    {"item stance dash turned", 178, 3, "<", "", {4}, {}, 1, false, 176, 0, 1},
    {"306 A+B leaps", 306, 3, "AB", "", {5}, {}, 1, false, 18, 0, 1},
    {"332 B early jumps", 332, 2, "B", "", {5}, {}, 1, false, 11, 0, 1},
    {"332 A+B later", 332, 4, "AB", "", {5}, {}, 1, false, 442, 0, 1},
    {"341 with 103 turns into 428 keeping the frame", 341, 9, "<", "<", {4}, {103}, 1, false, 428, 9, -1},
    {"428 with 103 and no direction back to 341", 428, 9, "", "", {5}, {103}, 1, false, 341, 9, 1},
    {"348 A", 348, 9, "A", "", {5}, {}, 1, false, 350, 0, 1},
    {"348 B stands", 348, 9, "B", "", {5}, {}, 1, false, 0, 0, 1},
    {"349 B falls", 349, 9, "B", "", {5}, {}, 1, false, 21, 0, 1},
    {"413 B early jumps on the run", 413, 2, "B", "", {5}, {}, 1, false, 12, 0, 1},
    {"413 B in the window", 413, 17, "B", "", {5}, {}, 1, false, 415, 0, 1},
    {"413 B outside the window keeps the frame", 413, 10, "B", "", {5}, {}, 1, false, 414, 10, 1},
    {"415 A in the window", 415, 16, "A", "", {5}, {}, 1, false, 417, 0, 1},
    {"415 A outside the window", 415, 22, "A", "", {5}, {}, 1, false, 416, 22, 1},
    {"417 B late, ability 126", 417, 9, "B", "", {5}, {126}, 1, false, 476, 0, 1},
    {"417 B early, ability 126", 417, 8, "B", "", {5}, {126}, 1, false, 475, 8, 1},
    {"447 A, ability 116", 447, 3, "A", "", {5}, {116}, 1, false, 449, 0, 1},
    {"A-button skill 369 with B early jumps", 369, 3, "B", "", {5}, {}, 1, false, 11, 0, 1},
    {"B-button skill 433 with A early jumps", 433, 3, "A", "", {5}, {}, 1, false, 11, 0, 1},
    // Hands: holding comes before carrying, B before A.
    {"stand B holding", 0, 5, "B", "", {5}, {}, 1, false, 141, 0, 1, true, true},
    {"stand B carrying", 0, 5, "B", "", {5}, {}, 1, false, 121, 0, 1, false, true},
    {"stand A holding", 0, 5, "A", "", {5}, {}, 1, false, 131, 0, 1, true},
    {"stand A carrying", 0, 5, "A", "", {5}, {}, 1, false, 111, 0, 1, false, true},
    {"walk B holding", 1, 5, "B>", ">", {6}, {}, 1, false, 141, 0, 1, true},
    {"walk A carrying", 1, 5, "A>", ">", {6}, {}, 1, false, 111, 0, 1, false, true},
    {"dash B carrying", 2, 5, "B>", ">", {6}, {}, 1, true, 121, 0, 1, false, true},
    {"dash A holding", 2, 5, "A>", ">", {6}, {}, 1, true, 131, 0, 1, true},
    {"air B holding", 12, 8, "B", "", {5}, {70}, 1, false, 143, 0, 1, true, true},
    {"air B carrying", 12, 8, "Bv", "v", {2}, {70}, 1, false, 123, 0, 1, false, true},
    {"air A holding", 11, 8, "A", "", {5}, {11}, 1, false, 133, 0, 1, true},
    {"air A carrying", 11, 8, "A", "", {5}, {11}, 1, false, 113, 0, 1, false, true},
    // The rest of the down chain; from a dash 82 or 100 come first.
    {"stand down tap, ability 101", 0, 5, "v", "", kTapDown, {101}, 1, false, 421, 0, 1},
    {"stand down tap, ability 99", 0, 5, "v", "", kTapDown, {99}, 1, false, 425, 0, 1},
    {"stand down tap, 88 before 101", 0, 5, "v", "", kTapDown, {101, 88}, 1, false, 404, 0, 1},
    {"stand down tap, 24 before 99 and 115", 0, 5, "v", "", kTapDown, {115, 99, 24}, 1, false, 357, 0, 1},
    {"stand down tap, 100 alone is not in the chain", 0, 5, "v", "", kTapDown, {100}, 1, false, 1, 0, 1},
    {"dash down tap, ability 82", 2, 5, "v", "", kTapDown, {82}, 1, true, 379, 0, 1},
    {"dash down tap, 100 before 88", 2, 5, "v", "", kTapDown, {88, 100}, 1, true, 379, 0, 1},
    {"dash down tap, ability 88", 2, 5, "v", "", kTapDown, {88}, 1, true, 404, 0, 1},
    {"dash down tap, empty-handed 24", 2, 5, "v", "", kTapDown, {24}, 1, true, 357, 0, 1},
    {"dash down tap without a skill stops the tests", 2, 5, "v<", "", {1, 5, 2, 5}, {}, 1, true, 2, 5, 1},
    {"stand up tap: 31 before 100", 0, 5, "^", "", kTapUp, {100, 31}, 1, false, 348, 0, 1},
    {"stand up tap: 28 needs a held player", 0, 5, "^", "", kTapUp, {28}, 1, false, 1, 0, 1},
    // Landings: A before B, each ladder in its order; ability 74 with B held comes first.
    {"land A, ability 1", 6, 1, "A", "", {5}, {1, 61}, 1, false, 333, 0, 1},
    {"land A, ability 61", 6, 2, "A", "", {5}, {61, 87}, 1, false, 335, 0, 1},
    {"land A, ability 87", 7, 3, "A", "", {5}, {87, 35}, 1, false, 400, 0, 1},
    {"land A, 8 before all", 6, 4, "A", "", {5}, {35, 87, 61, 1, 8}, 1, false, 316, 0, 1},
    {"land B, ability 87", 6, 2, "B", "", {5}, {87}, 1, false, 401, 0, 1},
    {"land A+B: A decides", 6, 2, "AB", "", {5}, {3}, 1, false, 6, 2, 1},
    {"land unseen with B held takes no A", 6, 2, "AB", "B", {5}, {74, 8}, 1, false, 6, 2, 1},
    {"land frame 5 takes no A", 6, 5, "A", "", {5}, {8}, 1, false, 6, 5, 1},
    {"land frame 0 takes no A", 7, 0, "A", "", {5}, {8}, 1, false, 7, 0, 1},
    {"land frame 6 takes no down tap", 7, 6, "v", "", kTapDown, {115}, 1, false, 7, 6, 1},
    {"land down tap late needs empty hands", 6, 9, "v", "", kTapDown, {115}, 1, false, 6, 9, 1, false, true},
    // Air
    {"air up tap holding, ability 28", 12, 9, "^", "", kTapUp, {28, 31}, 1, false, 372, 0, 1, true},
    {"air A+B: 29 before 69", 11, 8, "AB", "", {5}, {69, 29}, 1, false, 403, 0, 1},
    {"air B down, ability 98", 12, 8, "Bv", "v", {2}, {98, 33}, 1, false, 420, 0, 1},
    {"air B down: 70 before 98", 12, 8, "Bv", "v", {2}, {98, 70}, 1, false, 354, 0, 1},
    {"air A: ability 11 only in a plain jump", 12, 8, "A", "", {5}, {11}, 1, false, 219, 0, 1},
    {"air A: ability 12 only in a moving jump", 11, 8, "A", "", {5}, {12}, 1, false, 219, 0, 1},
    {"air right tap does not restart 465", 465, 5, ">", "", kTapRight, {120}, -1, false, 465, 5, 1},
    {"air down tap needs empty hands", 11, 8, "v", "v", kTapDown, {24}, 1, false, 11, 8, 1, false, true},
    {"464 turns at once", 464, 0, "<", "", {4}, {}, 1, false, 464, 0, -1},
    // The remaining rows
    {"lift B held then A jumps", 51, 3, "AB", "B", {5}, {}, 1, false, 11, 0, 1},
    {"blown away front, ability 56", 65, 8, "B", "", {5}, {56}, 1, false, 353, 0, 1},
    {"thrown body, ability 56", 76, 9, "A", "", {5}, {56}, 1, false, 353, 0, 1},
    {"air hit, ability 56", 72, 8, "B", "", {5}, {56}, 1, false, 353, 0, 1},
    {"item stance up walks", 176, 3, "^", "", {8}, {}, 1, false, 177, 0, 1},
    {"item stance left tap", 176, 3, "<", "", kTapLeft, {}, 1, false, 178, 0, -1},
    {"item stance walk turns", 177, 3, "<", "<", {4}, {}, 1, false, 177, 3, -1},
    {"item stance dash left turned", 178, 3, ">", "", {6}, {}, -1, false, 176, 0, -1},
    {"item stance dash goes on forward", 178, 3, ">", ">", {6}, {}, 1, false, 178, 3, 1},
    {"finishing blow down tap on frame 6 is early", 203, 6, "v", "", kTapDown, {115}, 1, false, 203, 6, 1},
    {"385 down tap, ability 115", 385, 7, "v", "", kTapDown, {115}, 1, false, 454, 0, 1},
    {"332 B from frame 4 goes on", 332, 4, "B", "", {5}, {}, 1, false, 332, 4, 1},
    {"341 without ability 103 takes no direction", 341, 9, "<", "", {4}, {}, 1, false, 341, 9, 1},
    {"428 with 103 and up held stays", 428, 9, "^", "", {8}, {103}, 1, false, 428, 9, 1},
    {"349 A", 349, 9, "A", "", {5}, {}, 1, false, 350, 0, 1},
    {"417 B without ability 126", 417, 9, "B", "", {5}, {}, 1, false, 417, 9, 1},
    {"447 A without ability 116", 447, 3, "A", "", {5}, {}, 1, false, 447, 3, 1},
    {"413 B at frame 21 still in the window", 413, 21, "B", "", {5}, {}, 1, false, 415, 0, 1},
    {"413 B at frame 22 keeps the frame", 413, 22, "B", "", {5}, {}, 1, false, 414, 22, 1},
};

// Many rows sit at the edge of a frame window. In state 413 B jumps at frame 2, gives 415 from
// frame 0 at 17 and 21, and gives 414 with the count kept at 10 and 22. State 415 with A works
// alike: frame 16 leads to 417, frame 22 to 416. With ability 126, B in state 417 gives 475 at
// frame 8 and 476 at frame 9.
TEST(KKInput, SkillRulesOneCasePerRule) {
  // Rows with several abilities fix their order, so a rule added in the wrong place fails here. On
  // a down tap from standing 24 comes before 99 and 115; from a dash 100 comes before 88, though
  // from standing 100 alone only walks. When A and B are pressed together on landing, A decides,
  // and ability 3 on B gets no turn.
  for (const InputCase& c : kSkillCases) {
    Actor a = MakeActor(c);
    ReadKKInput(a);
    EXPECT_EQ(a.actionState, c.expectState) << c.rule;
    EXPECT_EQ(a.stateFrame, c.expectFrame) << c.rule;
    // Facing is not a by-product of the state. A right tap in the air turns an actor from -1 to 1
    // as 465 starts, while an item stance dash that meets the opposite direction ends in 176 with
    // its old facing.
    EXPECT_EQ(a.facing, c.expectFacing) << c.rule;
  }
}

// These actors need fields for which a row has no column, or hands that change the outcome of a
// chain, so they are adjusted after MakeActor and before the call.
TEST(KKInput, SkillChainsThatNeedHandsAndPower) {
  // Ability 28 needs someone to hold. The table has the same up tap without a held player, and
  // there the actor just walks.
  Actor holder = MakeActor({"", 0, 5, "^", "", kTapUp, {28}, 1, false, 0, 0, 0});
  holder.heldPlayer = 1;
  ReadKKInput(holder);
  EXPECT_EQ(holder.actionState, 371);

  // Ability 105 is given both a held player and a running powerTimer. The count stays at 9 here,
  // unlike the dash that turns into 348 and starts again at 0.
  Actor powered = MakeActor({"", 2, 9, "^", "", kTapUp, {105}, 1, true, 0, 0, 0});
  powered.heldPlayer = 1;
  powered.powerTimer = 5;
  ReadKKInput(powered);
  EXPECT_EQ(powered.actionState, 432);
  EXPECT_EQ(powered.stateFrame, 9) << "from a dash the frame count is kept";

  // With empty hands the same two abilities give 357, since 24 then wins over 82. The item rules
  // out 24 and leaves the down tap to 82.
  Actor carrier = MakeActor({"", 0, 5, "v", "", kTapDown, {82, 24}, 1, false, 0, 0, 0});
  carrier.carriedKind = 2;
  ReadKKInput(carrier);
  EXPECT_EQ(carrier.actionState, 379) << "carrying, the empty-handed 24 does not apply";

  // {2, 5} is a single press of down and not a double tap; with ability 37 that is enough in a
  // moving jump while dashing.
  Actor diver = MakeActor({"", 12, 9, "v", "", {2, 5}, {37}, 1, true, 0, 0, 0});
  ReadKKInput(diver);
  EXPECT_EQ(diver.actionState, 429);

  // No ability is set. copiedAttributes at 1 opens the same state 403 that ability 29 gives for
  // A+B in the air.
  Actor copier = MakeActor({"", 11, 9, "AB", "", {5}, {}, 1, false, 0, 0, 0});
  copier.copiedAttributes = 1;
  ReadKKInput(copier);
  EXPECT_EQ(copier.actionState, 403);

  // The ability is not enough by itself. In the table, ability 121 reaches 466 from a moving jump
  // with the default bonusShots; at 0 the press is ignored and the jump goes on.
  Actor out_of_shots = MakeActor({"", 11, 9, "AB", "", {5}, {121}, 1, false, 0, 0, 0});
  out_of_shots.bonusShots = 0;
  ReadKKInput(out_of_shots);
  EXPECT_EQ(out_of_shots.actionState, 11) << "no bonus shot, no skill jump";
}

}  // namespace

// The bare-handed strikes, one actor update at a time.
#include <gtest/gtest.h>

#include "core/action_state.h"
#include "modes/kk/kk_coded_states.h"
#include "modes/kk_test_match.h"

namespace {

// Checks how the basic strikes run their course: how long they last, on which frames they arm and
// sound, and what they turn into. A strike may give way to a pick-up, a lift, a finishing blow or
// a skill, depending on what lies nearby, the ability flags, the buttons and whether the player is
// dashing or in the air. Otherwise it ends by standing up, running on or landing.
class KKStrikesTest : public KKRingTest {
 protected:
  // Resets the state and its frame count alone. Speed, height, dashing, abilities and hit flags
  // stay as they were, so a test sets them itself, before or after this call.
  void Start(int16_t state) {
    me().actionState = state;
    me().stateFrame = 0;
  }
  // The index and place are written after SetUp, so they hold whatever SetUp leaves in the item.
  // Slot 1 is used each time, so a second call replaces the first item.
  void LayItem(int16_t x, int16_t y) {
    Item& item = match_->items[1];
    item.kind = 1;
    item.SetUp(0);
    item.index = 1;
    item.x = x;
    item.y = y;
    item.z = 0;
  }
};

TEST_F(KKStrikesTest, StrikingNextToALyingItemPicksItUp) {
  match_->Place(1, 162, 90);  // an opponent in reach changes nothing
  for (int16_t strike : {ActionState::StrikeB, ActionState::StrikeA}) {
    // Laid again for each strike, since the first one has picked it up. It lies 6 across and 4 in
    // depth from the player.
    LayItem(156, 94);
    Start(strike);
    Update();
    EXPECT_EQ(me().actionState, 51) << "strike " << strike;
    EXPECT_EQ(me().stateFrame, 0);
  }
}

TEST_F(KKStrikesTest, StrikingNextToADownedOpponentLiftsHim) {
  match_->Place(1, 156, 90);
  match_->actors[1].actionState = ActionState::Downed;
  for (int16_t strike : {ActionState::StrikeB, ActionState::StrikeA}) {
    Start(strike);
    me().heldPlayer = kNoPlayer;
    Update();
    EXPECT_EQ(me().actionState, 56) << "strike " << strike;
  }
}

TEST_F(KKStrikesTest, FinishingBlowLasts26FramesAndStopsDead) {
  match_->Place(1, 165, 90);
  match_->actors[1].actionState = ActionState::KnockedDown;
  match_->actors[1].stateFrame = 1;
  Start(ActionState::StrikeB);
  me().dashing = 1;
  me().vx = 1.9;
  Update();
  EXPECT_EQ(me().actionState, 203);
  EXPECT_EQ(me().stateFrame, 1) << "the count goes on";
  EXPECT_EQ(me().vx, 0);
  EXPECT_EQ(me().dashing, 0);
  // The update above already played frame 1 of the blow, and the loop's last pass is the one that
  // stands up, so the count comes to 26 + 1 = 27.
  int frames = 1;
  while (me().actionState == 203 && frames < 100) {
    match_->actors[1].stateFrame = 1;  // keep him down
    Update();
    ++frames;
  }
  EXPECT_EQ(frames, 27) << "26 frames of the blow, standing on the 27th";
}

TEST_F(KKStrikesTest, PlainBStrikeLasts16FramesWithTheSwingSoundOnFrame3) {
  Start(ActionState::StrikeB);
  for (int n = 1; n <= 16; ++n) {
    match_->soundRequest[kSoundShot] = 0;
    Update();
    EXPECT_EQ(me().actionState, ActionState::StrikeB) << "frame " << n;
    EXPECT_EQ(match_->soundRequest[kSoundShot], n == 3 ? 1 : 0) << "frame " << n;
    EXPECT_EQ(me().mayHit[1], 1);
  }
  Update();
  EXPECT_EQ(me().actionState, ActionState::Stand);
  EXPECT_EQ(me().mayHit[1], 0);
}

TEST_F(KKStrikesTest, DashingStrikeRunsOnWithADirectionHeld) {
  Start(ActionState::StrikeB);
  me().dashing = 1;
  for (int n = 1; n <= 16; ++n) Update();
  // The strike would end on this 17th update; a direction held at that moment turns the end into a
  // run. Left turns him and starts the run at frame 0, while up, tried next, joins it at frame 1.
  Update({kButtonLeft});
  EXPECT_EQ(me().actionState, ActionState::Dash);
  EXPECT_EQ(me().facing, -1);
  EXPECT_EQ(me().stateFrame, 0);

  Start(ActionState::StrikeB);
  me().dashing = 1;
  me().facing = 1;
  for (int n = 1; n <= 16; ++n) Update();
  Update({kButtonUp});
  EXPECT_EQ(me().actionState, ActionState::Dash);
  EXPECT_EQ(me().stateFrame, 1) << "no new run-up speed";

  Start(ActionState::StrikeB);
  me().dashing = 1;
  for (int n = 1; n <= 16; ++n) Update();
  Update();
  EXPECT_EQ(me().actionState, ActionState::Stand);
}

TEST_F(KKStrikesTest, TripleStrikeRearmsOnFrames1_6And11) {
  me().abilities[6] = 1;
  Start(ActionState::StrikeA);
  // The first update swaps the A strike for 301, so frame 1 of the triple strike is the next
  // update.
  Update();
  ASSERT_EQ(me().actionState, 301);
  for (int n = 1; n <= 15; ++n) {
    me().mayHit[0] = 0;
    match_->soundRequest[kSoundShot] = 0;
    Update();
    const bool rearmed = n == 1 || n == 6 || n == 11;
    EXPECT_EQ(me().mayHit[0], rearmed ? 1 : 0) << "frame " << n;
    EXPECT_EQ(match_->soundRequest[kSoundShot], rearmed ? 1 : 0) << "frame " << n;
  }
  EXPECT_EQ(me().actionState, ActionState::Stand);
}

TEST_F(KKStrikesTest, AStrikeEndsWithoutAChargeAbility) {
  Start(ActionState::StrikeA);
  // A is held throughout and the strike still ends on update 15, the same moment at which ability
  // 10 leads to 321 in the hand-over table below.
  for (int n = 1; n <= 14; ++n) Update({kButtonA});
  EXPECT_EQ(me().actionState, ActionState::StrikeA);
  Update({kButtonA});
  EXPECT_EQ(me().actionState, ActionState::Stand) << "holding A starts no charge without one";
}

TEST_F(KKStrikesTest, AirStrikesFallAndLand) {
  for (int16_t strike : {int16_t{205}, int16_t{208}, int16_t{219}}) {
    me().z = 20;
    me().vz = 0;
    me().raisedBox = 1;
    Start(strike);
    int frames = 0;
    while (me().actionState == strike && frames < 100) {
      Update({kButtonA});
      ++frames;
    }
    EXPECT_EQ(me().actionState, ActionState::Land) << "strike " << strike;
    EXPECT_EQ(me().z, 0);
  }
}

TEST_F(KKStrikesTest, DashingFlyingKickSpeedsUpAndLeavesATrail) {
  me().abilities[57] = 1;
  me().dashing = 1;
  me().z = 30;
  me().vx = -1.2;
  me().raisedBox = 1;
  Start(208);
  Update();
  // The size of the speed is scaled and its old direction dropped: -1.2 becomes 1.2 * 1.67 =
  // 2.004.
  EXPECT_NEAR(me().vx, 1.2 * 1.67, 1e-12);
  EXPECT_EQ(match_->soundRequest[50], 1);
  EXPECT_EQ(match_->soundRequest[kSoundShot], 0);
  const size_t before = match_->effects.size();
  Update();  // frame 2: 2 mod 5
  ASSERT_EQ(match_->effects.size(), before + 1);
  EXPECT_EQ(match_->effects.back().type, 7);
  EXPECT_EQ(match_->effects.back().x, me().x - 8);
  Update();
  EXPECT_EQ(match_->effects.size(), before + 1);
}

}  // namespace

namespace {

struct HandOver {
  const char* rule;
  int16_t state;
  int ability;
  bool dashing;
  bool airborne;
  // Chosen to stop on the update where the result shows: 1 for what happens at once, 12 to 24 for
  // the skills that need A held.
  int updates;
  // The list does not own its numbers. They live as long as the cases array written in braces
  // below; a row copied beyond that would point at nothing.
  std::initializer_list<int> held;
  int16_t expect;
};

// Where a strike hands over to a skill, with every state taken as coded.
TEST_F(KKStrikesTest, StrikesHandOverToTheirSkills) {
  const HandOver cases[] = {
      {"B strike, ability 84", 201, 84, false, false, 1, {}, 394},
      {"dashing B strike, ability 102", 201, 102, true, false, 1, {}, 433},
      {"B strike, ability 13", 201, 13, false, false, 1, {}, 364},
      {"air B strike, ability 5", 205, 5, false, true, 1, {}, 391},
      {"dashing A strike, ability 96", 215, 96, true, false, 1, {}, 413},
      {"dashing A strike, ability 58", 215, 58, true, false, 1, {}, 352},
      {"A strike, ability 83", 215, 83, false, false, 1, {}, 397},
      {"A strike, ability 76", 215, 76, false, false, 1, {}, 362},
      {"A strike, ability 94 stays a strike", 215, 94, false, false, 1, {}, 383},
      {"A strike held on frame 12, ability 112", 215, 112, false, false, 12, {kButtonA}, 444},
      {"A strike held to the end, ability 10", 215, 10, false, false, 15, {kButtonA}, 321},
      {"A strike held to the end, ability 103", 217, 103, false, false, 24, {kButtonA}, 341},
      {"air A strike, ability 2", 219, 2, false, true, 1, {}, 305},
      {"air A strike, ability 94 stays a strike", 219, 94, false, true, 1, {}, 384},
      {"air A strike held from frame 14, ability 92", 219, 92, false, true, 14, {kButtonA}, 377},
  };
  AllStatesCodedForTest coded;
  for (const HandOver& c : cases) {
    match_->Place(0, 150, 90);
    Start(c.state);
    me().dashing = c.dashing ? 1 : 0;
    me().raisedBox = c.airborne ? 1 : 0;
    // High and rising, so that even 14 updates do not bring him down to land before the hand-over.
    me().z = c.airborne ? 150 : 0;
    me().vz = c.airborne ? 3 : 0;
    // One ability at a time: a flag left from an earlier row could lead the strike to another
    // skill first.
    for (uint8_t& flag : me().abilities) flag = 0;
    me().abilities[c.ability] = 1;
    for (int n = 0; n < c.updates; ++n) Update(c.held);
    EXPECT_EQ(me().actionState, c.expect) << c.rule;
  }
}

TEST_F(KKStrikesTest, FlyingKickFollowUpOnceItHasHit) {
  AllStatesCodedForTest coded;
  me().abilities[38] = 1;
  me().dashing = 1;
  me().raisedBox = 1;
  me().z = 100;
  Start(208);
  Update();
  me().mayHit[1] = 0;  // the kick landed on someone
  Update({kButtonRight});
  EXPECT_EQ(me().actionState, 431);
  EXPECT_EQ(me().mayHit[0], 0);

  Start(208);
  // Set again because the first half ended in another state, which may have changed it.
  me().dashing = 1;
  Update();
  me().mayHit[1] = 0;
  Update();
  EXPECT_EQ(me().stateFrame, 1000) << "no direction held: the follow-up is no longer offered";
}

}  // namespace

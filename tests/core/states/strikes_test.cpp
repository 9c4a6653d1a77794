// The bare-handed strikes, one actor update at a time.
#include <gtest/gtest.h>

#include <initializer_list>

#include "core/action_state.h"
#include "modes/kk_test_match.h"

namespace {

class KKStrikesTest : public KKRingTest {
 protected:
  // Frame 0 makes the next update frame 1 of the strike, so the update counts in these tests equal
  // the strike's frame numbers.
  void Start(int16_t state) {
    me().actionState = state;
    me().stateFrame = 0;
  }
  // A dashing flying kick with ability 38 that lands on its second frame; then one more
  // frame with these buttons held.
  void KickThatHit(std::initializer_list<int> held) {
    me().abilities[38] = 1;
    me().dashing = 1;
    me().raisedBox = 1;
    // High enough that the kick is still in the air after two frames.
    me().z = 100;
    Start(208);
    Update();
    // A cleared flag is how a strike remembers that it has hit that player, so no opponent has to
    // be placed in reach.
    me().mayHit[1] = 0;  // the kick landed on someone
    Update(held);
  }
  // Puts a lying item in slot 1, with the index set to match. The caller lays it afresh for each
  // strike so that both rounds begin with the same item.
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

// The lying item is preferred to the opponent, who is also in reach. The pick-up begins at frame 0
// and so runs its full count, taking the item on frame 7.
TEST_F(KKStrikesTest, StrikingNextToALyingItemPicksItUp) {
  match_->Place(1, 162, 90);  // an opponent in reach changes nothing
  for (int16_t strike : {ActionState::StrikeB, ActionState::StrikeA}) {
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
    // Cleared before each strike so that the second round cannot start with a hold from the first.
    // State 56 itself takes hold on its eighth frame.
    me().heldPlayer = kNoPlayer;
    Update();
    EXPECT_EQ(me().actionState, 56) << "strike " << strike;
  }
}

// The B strike turns into state 203 within its own first update, without resetting stateFrame.
// That is why frames starts at 1: the update above was already the first of the blow's 26, and the
// loop ends on the 27th.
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
    // Cleared before each update, so the check sees only what this frame asked for and a repeated
    // swing sound would be noticed.
    match_->soundRequest[kSoundShot] = 0;
    Update();
    EXPECT_EQ(me().actionState, ActionState::StrikeB) << "frame " << n;
    EXPECT_EQ(match_->soundRequest[kSoundShot], n == 3 ? 1 : 0) << "frame " << n;
    EXPECT_EQ(me().mayHit[1], 1);
  }
  Update();
  EXPECT_EQ(me().actionState, ActionState::Stand);
  // The flag stayed at 1 through all 16 frames because nobody was hit; the end of the strike must
  // clear it so that the standing player cannot hit.
  EXPECT_EQ(me().mayHit[1], 0);
}

// The 17th update decides how a dashing strike ends. Left turns the player and starts the dash at
// frame 0, so its first frame sets the run speed anew. Up alone resumes at frame 1, past that
// step. With no direction held he stops and stands.
TEST_F(KKStrikesTest, DashingStrikeRunsOnWithADirectionHeld) {
  Start(ActionState::StrikeB);
  me().dashing = 1;
  for (int n = 1; n <= 16; ++n) Update();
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

// One update turns StrikeA into 301, and n counts from there. The flag and the sound are cleared
// before each update, so a 1 afterwards means that this frame set them. Three swings of 5 frames
// make 15, and the last of those updates already ends in Stand.
TEST_F(KKStrikesTest, TripleStrikeRearmsOnFrames1_6And11) {
  me().abilities[6] = 1;
  Start(ActionState::StrikeA);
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

// The 15th frame is where a held A is looked at: with ability 10 the same 15 updates lead to 321,
// and without a charge ability the strike just ends.
TEST_F(KKStrikesTest, AStrikeEndsWithoutAChargeAbility) {
  Start(ActionState::StrikeA);
  for (int n = 1; n <= 14; ++n) Update({kButtonA});
  EXPECT_EQ(me().actionState, ActionState::StrikeA);
  Update({kButtonA});
  EXPECT_EQ(me().actionState, ActionState::Stand) << "holding A starts no charge without one";
}

TEST_F(KKStrikesTest, AirStrikesFallAndLand) {
  // The explicit type keeps the loop variable's values int16_t. None of the three states has a
  // charge ability set, so the held A changes nothing and each strike must last until it reaches
  // the floor.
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
  // The kick sets the speed along the facing and drops the old sign: -1.2 becomes 2.004. Sound 50
  // is requested in place of the usual swing sound.
  EXPECT_NEAR(me().vx, 1.2 * 1.67, 1e-12);
  EXPECT_EQ(match_->soundRequest[50], 1);
  EXPECT_EQ(match_->soundRequest[kSoundShot], 0);
  const size_t before = match_->effects.size();
  // A trail effect appears on frames that leave 2 when divided by 5, so the next one after this
  // would come on frame 7; frame 3 must add none.
  Update();  // frame 2: 2 mod 5
  ASSERT_EQ(match_->effects.size(), before + 1);
  EXPECT_EQ(match_->effects.back().type, 7);
  EXPECT_EQ(match_->effects.back().x, me().x - 8);
  Update();
  EXPECT_EQ(match_->effects.size(), before + 1);
}

}  // namespace

namespace {

// One row of the table: the starting state, the single ability switched on, how the player is
// moving, how many updates to run and the state expected after the last. The held buttons are
// applied on every one of those updates, not just the final one.
struct HandOver {
  const char* rule;
  int16_t state;
  int ability;
  bool dashing;
  bool airborne;
  int updates;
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
  // Each row sets every input again, because the row before it has ended in another state. All
  // abilities are cleared first, so the one named in the row acts alone.
  for (const HandOver& c : cases) {
    match_->Place(0, 150, 90);
    Start(c.state);
    me().dashing = c.dashing ? 1 : 0;
    me().raisedBox = c.airborne ? 1 : 0;
    // Height 150 with an upward speed of 3 keeps the air strikes off the floor for the longest
    // row, 14 updates.
    me().z = c.airborne ? 150 : 0;
    me().vz = c.airborne ? 3 : 0;
    for (uint8_t& flag : me().abilities) flag = 0;
    me().abilities[c.ability] = 1;
    for (int n = 0; n < c.updates; ++n) Update(c.held);
    EXPECT_EQ(me().actionState, c.expect) << c.rule;
  }
}

TEST_F(KKStrikesTest, FlyingKickFollowUpOnceItHasHit) {
  // Right is held on the frame after the hit, which turns the kick into state 431 and clears
  // mayHit[0] as well.
  KickThatHit({kButtonRight});
  EXPECT_EQ(me().actionState, 431);
  EXPECT_EQ(me().mayHit[0], 0);

  // This second kick relies on ability 38, the raised box and the height left by the helper above.
  // With no direction held after the hit, stateFrame jumps to 1000, far past the frames on which
  // the follow-up can still be taken.
  Start(208);
  me().dashing = 1;
  Update();
  me().mayHit[1] = 0;
  Update();
  EXPECT_EQ(me().stateFrame, 1000) << "no direction held: the follow-up is no longer offered";
}

}  // namespace

namespace {

TEST_F(KKStrikesTest, FlyingKickFollowUpIsReachedWithoutTestOverrides) {
  match_->Place(0, 150, 90);
  KickThatHit({kButtonRight});
  EXPECT_EQ(me().actionState, 431) << "the kick that hit turns into the air spring";
  // Puts the player back before the second kick, so that the two runs differ only in the direction
  // held.
  match_->Place(0, 150, 90);
  KickThatHit({});
  EXPECT_EQ(me().actionState, 208) << "no direction held: the kick runs on";
  EXPECT_EQ(me().mayHit[0], 1) << "the kick may still hit the others";
}

}  // namespace

namespace {

// Like HandOver, but with several abilities at once, to show which is taken when more than one
// would do. Their order inside the braces means nothing, as they are set as flags; the order under
// test is the code's own. statusCharges comes last with a default so that rows which don't need it
// can leave it out.
struct Choice {
  const char* rule;
  int16_t state;
  std::initializer_list<int> abilities;
  bool dashing;
  int updates;
  std::initializer_list<int> held;
  int16_t expect;
  int16_t statusCharges = 0;
};

class KKStrikeChoiceTest : public KKStrikesTest {
 protected:
  // Sets up player 0 and runs the row. The abilities must be set beforehand, and the other players
  // stay where they are, which lets a test lay an opponent down first and reuse him for several
  // rows.
  void Play(const Choice& c) {
    // The state number alone decides whether the row begins in the air; these three are the air
    // strikes.
    const bool air = c.state == 205 || c.state == 208 || c.state == 219;
    match_->Place(0, 150, 90);
    Start(c.state);
    me().dashing = c.dashing ? 1 : 0;
    me().raisedBox = air ? 1 : 0;
    me().z = air ? 150 : 0;
    me().vz = air ? 3 : 0;
    // Written for every row, so the charge given to one cannot leak into the next.
    me().statusCharges = c.statusCharges;
    for (int n = 0; n < c.updates; ++n) Update(c.held);
  }
  void Check(std::initializer_list<Choice> cases) {
    for (const Choice& c : cases) {
      // Abilities are wiped before the row's own are set, since a leftover one earlier in the
      // order would win and hide the result.
      for (uint8_t& flag : me().abilities) flag = 0;
      for (int k : c.abilities) me().abilities[k] = 1;
      Play(c);
      EXPECT_EQ(me().actionState, c.expect) << c.rule;
    }
  }
};

// The first frame's order of tests, and the charges held A leads to; every state coded.
TEST_F(KKStrikeChoiceTest, FirstMatchWinsInTheOrderOfTheTests) {
  // Most rows pit two neighbours in the order against each other, so moving one test in the code
  // breaks a specific row. For example, a dashing A strike with 78 and 96 gives 369 while a charge
  // is there and falls through to 413 without one. The charge rows also fix the frame on which a
  // held A is read: 15 on the ground, 13 after turning into 383, and 14 in the air.
  Check({
      {"B: 84 before 5 and 13", 201, {84, 5, 13}, false, 1, {}, 394},
      {"B dashing: 102 before 84", 201, {102, 84}, true, 1, {}, 433},
      {"B standing: 102 needs the dash", 201, {102, 84}, false, 1, {}, 394},
      {"B: 5 before 13", 201, {5, 13}, false, 1, {}, 390},
      {"air B: 84 first", 205, {84, 5, 13}, false, 1, {}, 396},
      {"air B: 5 before 13", 205, {5, 13}, false, 1, {}, 391},
      {"air B: 13", 208, {13}, false, 1, {}, 365},
      {"A dashing: 78 with a charge", 215, {78, 96}, true, 1, {}, 369, 1},
      {"A dashing: 78 without charges", 215, {78, 96}, true, 1, {}, 413},
      {"A dashing: 19 before 27", 215, {19, 27}, true, 1, {}, 332},
      {"A dashing: 27 before 67", 215, {27, 67}, true, 1, {}, 426},
      {"A dashing: 67 before 58", 215, {67, 58}, true, 1, {}, 336},
      {"A dashing: the dash skills before 83", 215, {58, 83}, true, 1, {}, 352},
      {"A standing: 96 needs the dash", 215, {96}, false, 1, {}, 215},
      {"A: 83 before 6", 215, {83, 6}, false, 1, {}, 397},
      {"A: 6 before 59", 215, {6, 59}, false, 1, {}, 301},
      {"A: 59 before 118", 215, {59, 118}, false, 1, {}, 312},
      {"A: 118 before 4", 215, {118, 4}, false, 1, {}, 451},
      {"A: 4 before 76", 215, {4, 76}, false, 1, {}, 392},
      {"A: 76 before 94", 215, {76, 94}, false, 1, {}, 362},
      {"air A: 2 before 64", 219, {2, 64}, false, 1, {}, 305},
      {"air A: 64 before 114", 219, {64, 114}, false, 1, {}, 347},
      {"air A: 114 before 17", 219, {114, 17}, false, 1, {}, 453},
      {"air A: 17 before 73", 219, {17, 73}, false, 1, {}, 307},
      {"air A: 73 before 83", 219, {73, 83}, false, 1, {}, 386},
      {"air A: 83 before 6", 219, {83, 6}, false, 1, {}, 399},
      {"air A: 6 before 59", 219, {6, 59}, false, 1, {}, 303},
      {"air A: 59 before 4", 219, {59, 4}, false, 1, {}, 314},
      {"air A: 4 before 118", 219, {4, 118}, false, 1, {}, 393},
      {"air A: 118 before 76", 219, {118, 76}, false, 1, {}, 452},
      {"air A: 76 before the dash", 219, {76, 27}, true, 1, {}, 411},
      {"air A dashing: 27", 219, {27}, true, 1, {}, 427},
      {"air A standing: 27 needs the dash", 219, {27}, false, 1, {}, 219},
      {"A charge: 10 before 9", 215, {10, 9}, false, 15, {kButtonA}, 321},
      {"A charge: 9", 215, {9}, false, 15, {kButtonA}, 341},
      {"A charge: 92 before 90", 215, {92, 90}, false, 15, {kButtonA}, 376},
      {"A charge: 90 before 63", 215, {90, 63}, false, 15, {kButtonA}, 406},
      {"A charge: 63 before 113", 215, {63, 113}, false, 15, {kButtonA}, 344},
      {"A charge: 113 before 122", 215, {113, 122}, false, 15, {kButtonA}, 439},
      {"A charge: 122", 215, {122}, false, 15, {kButtonA}, 461},
      {"A charge after 383 at frame 13", 215, {94, 122}, false, 13, {kButtonA}, 461},
      {"ability 112 only in 215", 215, {94, 112}, false, 12, {kButtonA}, 383},
      {"A released: no charge", 215, {10}, false, 15, {}, ActionState::Stand},
      {"air charge: 10", 219, {10, 9}, false, 14, {kButtonA}, 322},
      {"air charge: 9", 219, {9}, false, 14, {kButtonA}, 342},
      {"air charge: 103", 219, {103}, false, 14, {kButtonA}, 342},
      {"air charge: 92", 219, {92, 90}, false, 14, {kButtonA}, 377},
      {"air charge: 90", 219, {90}, false, 14, {kButtonA}, 407},
      {"air charge: 63", 219, {63}, false, 14, {kButtonA}, 345},
      {"air charge: 113", 219, {113}, false, 14, {kButtonA}, 440},
      {"air charge: 122", 219, {122}, false, 14, {kButtonA}, 462},
      {"air charge waits for frame 14", 219, {10}, false, 13, {kButtonA}, 219},
  });
}

// The order of the tests decides between several abilities.
TEST_F(KKStrikeChoiceTest, TheFirstAbilityInOrderWins) {
  Check({
      {"A: 83 wins over the triple strike", 215, {83, 6}, false, 1, {}, 397},
      {"B: 84 first of the three", 201, {84, 5, 13}, false, 1, {}, 394},
      {"A: 76 ahead of 94's 383", 215, {76, 94}, false, 1, {}, 362},
  });
  // Laid down after the first group of rows, because a downed opponent in reach would turn a plain
  // strike into the lift, state 56. He stays for both rows below; ability 20 is what makes the
  // difference between 366 and 56.
  match_->Place(1, 156, 90);
  match_->actors[1].actionState = ActionState::Downed;
  Check({{"A next to a downed opponent with 20: mounts him", 215, {20}, false, 1, {}, 366},
         {"A next to a downed opponent without 20: lifts him", 215, {}, false, 1, {}, 56}});
}

}  // namespace

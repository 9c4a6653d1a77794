// Hit reactions, downs and knock-outs, one actor update at a time.
#include <gtest/gtest.h>

#include "core/action_state.h"
#include "core/geometry.h"
#include "modes/kk_test_match.h"

namespace {

class KKReactionsTest : public KKRingTest {
 protected:
  // Counts the updates including the one that changes the state, so a state left on its 181st
  // frame returns 181. It returns 0 if the actor is not in that state to begin with, and the limit
  // if the state never ends; callers that ignore the number check the state afterwards.
  int FramesUntilStateLeaves(int16_t state, int limit = 2000) {
    int n = 0;
    while (me().actionState == state && n < limit) {
      Update();
      ++n;
    }
    return n;
  }
  // Frame 0 makes the next update the first frame of lying. The buttons are cleared because
  // presses shorten the lie-down, and one left over from an earlier update would spoil the count.
  // A counter of 1800 is enough to rise on the very next update, which many tests below use.
  void Lie(int16_t downCounter) {
    me().actionState = ActionState::Downed;
    me().stateFrame = 0;
    me().downCounter = downCounter;
    for (int16_t& b : me().buttons) b = 0;
  }
};

// The counter gains 10 a frame and the player rises once it has reached 1800: 180 frames fill it
// from 0 and the 181st gets up. Rising then loads the counter for the next time, 2 x 330 = 660
// here.
TEST_F(KKReactionsTest, UntouchedDownedPlayerRisesOnFrame181) {
  me().downTime = 2;
  match_->settings.invincibilityRule = 1;
  Lie(0);
  EXPECT_EQ(FramesUntilStateLeaves(ActionState::Downed), 181);
  EXPECT_EQ(me().actionState, ActionState::GetUp);
  EXPECT_EQ(me().downCounter, 660) << "down time x 330 starts the next lie-down";
  EXPECT_EQ(me().invincibleTimer, 8 - 1) << "rule 1 gives 8 frames; the tail counted one";
}

TEST_F(KKReactionsTest, MashingEveryOtherFrameRisesOnFrame22) {
  Lie(0);
  int frame = 0;
  while (me().actionState == ActionState::Downed && frame < 400) {
    ++frame;
    // Buttons are let go on the even frames so that each odd frame brings new presses. Without
    // them the same lie-down takes 181 frames.
    if (frame % 2 == 1) {
      Update({kButtonA, kButtonB, kButtonLeft});
    } else {
      Update();
    }
  }
  EXPECT_EQ(frame, 22);
}

// 3 x 330 = 990 leaves 810 to gain, which is 81 frames at 10 each, and the rise comes on the 82nd.
// The first lie-down is played out so that the counter handed to the second is the one the code
// itself stored.
TEST_F(KKReactionsTest, LongDownTimeStartsTheNextLieDownCloserToRising) {
  me().downTime = 3;
  Lie(0);
  FramesUntilStateLeaves(ActionState::Downed);
  ASSERT_EQ(me().downCounter, 990);
  Lie(me().downCounter);
  EXPECT_EQ(FramesUntilStateLeaves(ActionState::Downed), 82);
}

TEST_F(KKReactionsTest, LyingAboveTheFloorRisesIntoAHop) {
  Lie(1800);
  // Any other lie-down with a full counter goes to GetUp here; a body 4 px up goes to state 17
  // instead.
  me().z = 4;
  Update();
  EXPECT_EQ(me().actionState, 17);
}

// The counter is already full, so holding A and B with ability 80 is all that keeps the player
// lying. The two healed points go with a score of -2, and the first update without the buttons
// gets him up.
TEST_F(KKReactionsTest, RestingAbilityStaysDownAndHealsWhileABHeld) {
  me().abilities[80] = 1;
  me().vitality = 100;
  Lie(1800);
  for (int n = 1; n <= 120; ++n) Update({kButtonA, kButtonB});
  EXPECT_EQ(me().actionState, ActionState::Downed);
  EXPECT_EQ(me().vitality, 102) << "one point on frames 60 and 120";
  EXPECT_EQ(match_->score[0][0], -2);
  Update();
  EXPECT_EQ(me().actionState, ActionState::GetUp);
}

// The change takes two updates: the first turns the lying state into KnockedOut, the second is
// that state's first frame, which requests the sound and lets the item go from 24 above the
// player. With that frame already spent, 79 more make 80 in all.
TEST_F(KKReactionsTest, DownedWithoutVitalityIsKnockedOutThenOut) {
  me().vitality = 0;
  me().carriedKind = 3;
  me().carriedItem = 4;
  me().abilities[124] = 1;
  match_->items[4].state = ItemState::Carried;
  Lie(0);
  Update();
  EXPECT_EQ(me().actionState, ActionState::KnockedOut);
  Update();
  EXPECT_EQ(match_->soundRequest[15], 1);
  EXPECT_EQ(me().carriedKind, 0) << "even ability 124 lets go when knocked out";
  EXPECT_EQ(match_->items[4].state, ItemState::Bounce1);
  EXPECT_EQ(match_->items[4].z, me().z + 24);
  EXPECT_EQ(FramesUntilStateLeaves(ActionState::KnockedOut), 79);
  EXPECT_EQ(me().actionState, ActionState::Out);
  EXPECT_EQ(me().cpuPlan, kPlanMoveUnderWay);
}

// The wait varies, so 20 rounds check its range instead of one value: multiples of 3 from 0 to 30
// at difficulty 0, and exactly 0 at difficulty 3. The flinch itself takes 17 updates at either
// difficulty.
TEST_F(KKReactionsTest, FlinchWaitForTheCpuShrinksWithDifficulty) {
  for (int16_t difficulty : {0, 3}) {
    match_->settings.difficulty = difficulty;
    for (int round = 0; round < 20; ++round) {
      me().actionState = ActionState::FlinchBack;
      me().stateFrame = 0;
      EXPECT_EQ(FramesUntilStateLeaves(ActionState::FlinchBack), 17);
      EXPECT_EQ(me().cpuPlan, 1);
      EXPECT_GE(me().cpuPlanTimer, 0);
      EXPECT_LE(me().cpuPlanTimer, difficulty == 3 ? 0 : 30);
      EXPECT_EQ(me().cpuPlanTimer % 3, 0);
    }
  }
}

TEST_F(KKReactionsTest, KnockedDownLies44FramesAndDropsTheItem) {
  me().actionState = ActionState::KnockedDown;
  me().stateFrame = 0;
  me().vx = 2;
  me().carriedKind = 1;
  me().carriedItem = 4;
  EXPECT_EQ(FramesUntilStateLeaves(ActionState::KnockedDown), 44);
  EXPECT_EQ(me().carriedKind, 0);
  EXPECT_EQ(me().actionState, ActionState::Stand);
}

// The sum of 3 means that all three mayHit flags were set. They are then cleared by hand, so a
// second frame that armed the body again would show up as a sum above 0.
TEST_F(KKReactionsTest, LaunchedBodyArmsOnlyOnItsFirstFrame) {
  me().actionState = ActionState::Launched;
  me().stateFrame = 0;
  me().vz = 2;
  Update();
  EXPECT_EQ(me().mayHit[0] + me().mayHit[1] + me().mayHit[2], 3);
  EXPECT_EQ(me().raisedBox, 1);
  // 8 x 0.125 is 1, so the upward speed goes from 2 to 4.
  EXPECT_DOUBLE_EQ(me().vz, 2 * 8 * 0.125 + 2);
  me().mayHit[0] = me().mayHit[1] = me().mayHit[2] = 0;
  Update();
  EXPECT_EQ(me().mayHit[0] + me().mayHit[1] + me().mayHit[2], 0);
}

// An item takes precedence over a held player: with both, the first update drops the item and
// keeps the hold. The second flight begins with carriedKind already 0 and the hold still in place,
// and only then is the other player let go, in AirHitFront with the same vx of -1.5.
TEST_F(KKReactionsTest, BlownAwayWithAnItemDropsItAndKeepsTheHold) {
  me().actionState = ActionState::BlownAwayBack;
  me().stateFrame = 0;
  me().carriedKind = 1;
  me().carriedItem = 4;
  me().heldPlayer = 1;
  match_->actors[1].actionState = ActionState::Downed;
  Update();
  EXPECT_EQ(me().carriedKind, 0);
  EXPECT_EQ(me().heldPlayer, 1);

  match_->Place(0, 150, 90);
  me().actionState = ActionState::BlownAwayBack;
  me().stateFrame = 0;
  me().vx = -1.5;
  Update();
  EXPECT_EQ(me().heldPlayer, kNoPlayer);
  EXPECT_EQ(match_->actors[1].actionState, ActionState::AirHitFront);
  EXPECT_DOUBLE_EQ(match_->actors[1].vx, -1.5);
}

// Strength 4 gives a factor of 4 x 0.125 = 0.5, so vx falls from 2 to 1 and vz becomes 0.75 + 2 =
// 2.75. At strength 8 the factor would be 1 and vx would be kept whole.
TEST_F(KKReactionsTest, GripStrengthShortensTheFlight) {
  me().grabStrength = 4;
  me().actionState = ActionState::BlownAwayFront;
  me().stateFrame = 0;
  me().vx = 2;
  me().vz = 1.5;
  Update();
  EXPECT_DOUBLE_EQ(me().vx, 2 * 4 * 0.125);
  EXPECT_DOUBLE_EQ(me().vz, 1.5 * 4 * 0.125 + 2);
  EXPECT_EQ(me().vy, 0);
}

// The tumble runs through three states: 86 until the first touch of the floor, 87 for the bounce
// and 88 for the 13 frames of landing. Its first frame sets vz to 0.5 x 1 + 1.5 = 2 and brings vx
// down from 1.5 to 1.
TEST_F(KKReactionsTest, TumbleBouncesOnceThenLandsOnItsFeet) {
  me().actionState = 86;
  me().stateFrame = 0;
  me().vz = 1;
  me().vx = 1.5;
  Update();
  EXPECT_DOUBLE_EQ(me().vz, 0.5 * 1 + 1.5);
  EXPECT_DOUBLE_EQ(me().vx, 1.0);
  FramesUntilStateLeaves(86);
  ASSERT_EQ(me().actionState, 87);
  EXPECT_EQ(me().z, 0);
  FramesUntilStateLeaves(87);
  ASSERT_EQ(me().actionState, 88);
  EXPECT_EQ(FramesUntilStateLeaves(88), 13);
  EXPECT_EQ(me().actionState, ActionState::Stand);
}

TEST_F(KKReactionsTest, ThrownBodyLandsDownedWithGripDamage) {
  me().grabStrength = 3;
  me().actionState = 76;
  me().stateFrame = 0;
  me().vz = 1;
  FramesUntilStateLeaves(76);
  EXPECT_EQ(me().actionState, ActionState::Downed);
  // The damage is still waiting in pendingDamage after the landing, so the test reads it there and
  // not from vitality.
  EXPECT_DOUBLE_EQ(me().pendingDamage, 8);
  EXPECT_EQ(match_->soundRequest[4], 1);
}

TEST_F(KKReactionsTest, PickUpTakesTheLyingItemOnFrame7) {
  Item& item = match_->items[2];
  item.kind = 3;
  item.SetUp(0);
  // The index has to match the slot in the items array, since it is the slot number, 2, that the
  // player must end up carrying.
  item.index = 2;
  item.x = 160;
  item.y = 95;
  item.z = 0;
  me().actionState = 51;
  me().stateFrame = 0;
  for (int n = 1; n <= 6; ++n) Update();
  EXPECT_EQ(me().actionState, 51);
  Update();
  EXPECT_EQ(me().actionState, ActionState::Stand);
  EXPECT_EQ(me().carriedKind, 3);
  EXPECT_EQ(me().carriedItem, 2);
  EXPECT_EQ(item.state, ItemState::Carried);
}

// Taking hold happens on the eighth frame of state 56. From then on the lifted player shares the
// holder's x and sits 30 above him, and with holdPower 3 his counter has dropped from 100 to 96.
TEST_F(KKReactionsTest, LiftedPlayerIsCarriedAboveTheHolder) {
  Actor& lying = match_->actors[1];
  match_->Place(1, 160, 92);
  lying.actionState = ActionState::Downed;
  lying.downCounter = 100;
  me().holdPower = 3;
  me().actionState = 56;
  me().stateFrame = 0;
  for (int n = 1; n <= 8; ++n) Update();
  EXPECT_EQ(me().heldPlayer, 1);
  EXPECT_EQ(lying.x, me().x);
  EXPECT_EQ(lying.z, me().z + 30);
  EXPECT_EQ(lying.downCounter, 100 - 4) << "a strong holder slows the recovery";
}

}  // namespace

namespace {

TEST_F(KKReactionsTest, RisingIntoSkillsWhenTheyHaveCode) {
  me().abilities[110] = 1;
  // The counter is full, so the buttons of this one update choose the way up: A and B with ability
  // 110 lead to 443, left with ability 53 to 318. Ability 110 is switched off in between so that
  // the second case stands alone.
  Lie(1800);
  Update({kButtonA, kButtonB});
  EXPECT_EQ(me().actionState, 443);

  me().abilities[110] = 0;
  me().abilities[53] = 1;
  Lie(1800);
  Update({kButtonLeft});
  EXPECT_EQ(me().actionState, 318);
}

TEST_F(KKReactionsTest, TheRisingBlastIsTriedBeforeTheTeleport) {
  me().abilities[110] = 1;
  me().abilities[53] = 1;
  Lie(1800);
  // The three buttons satisfy both skills at once, so the result depends on nothing but the order
  // in which they are tried.
  Update({kButtonA, kButtonB, kButtonLeft});
  EXPECT_EQ(me().actionState, 443) << "both rises have their code; the blast comes first";
}

TEST_F(KKReactionsTest, ShockwaveFlightLandsIn481) {
  me().actionState = 480;
  me().stateFrame = 0;
  me().vz = 0.5;
  FramesUntilStateLeaves(480);
  EXPECT_EQ(me().actionState, 481);
  EXPECT_EQ(match_->soundRequest[4], 1);
}

}  // namespace

namespace {

// Six updates at 10 each take the counter from 100 to 160. Downed is entered at frame 10 and not
// at 0, so the work of its first frame, such as lowering the raised box, is not repeated for
// someone who was already lying.
TEST_F(KKReactionsTest, StruckWhileLyingReturnsToDownedAtFrame10) {
  me().actionState = 68;
  me().stateFrame = 0;
  me().downCounter = 100;
  for (int n = 1; n <= 5; ++n) Update();
  EXPECT_EQ(me().actionState, 68);
  Update();
  EXPECT_EQ(me().actionState, ActionState::Downed);
  EXPECT_EQ(me().stateFrame, 10);
  EXPECT_EQ(me().downCounter, 160) << "10 a frame while struck";
}

TEST_F(KKReactionsTest, DroppedInCountsOnlyInTheAirAndLandsWithAFreshCounter) {
  me().actionState = 69;
  me().stateFrame = 0;
  me().z = 40;
  me().vz = -5;
  me().downCounter = 0;
  int frames = FramesUntilStateLeaves(69);
  EXPECT_GT(frames, 1);
  EXPECT_EQ(me().actionState, ActionState::Downed);
  EXPECT_EQ(me().stateFrame, 10);
  EXPECT_EQ(me().z, 0);
  EXPECT_EQ(me().vx, 0);
  EXPECT_EQ(me().vz, 0);
  EXPECT_DOUBLE_EQ(me().pendingDamage, 32);
  // 1200 is 600 short of the 1800 needed to rise, so at 10 a frame about 60 more frames of lying
  // follow the drop.
  EXPECT_EQ(me().downCounter, 1200);
  EXPECT_EQ(match_->soundRequest[4], 1);
  EXPECT_EQ(match_->score[0][0], -5);
}

TEST_F(KKReactionsTest, TumbleIntoAWallIsBlownAwayBack) {
  match_->Place(0, 300, 80);
  me().actionState = 86;
  me().stateFrame = 0;
  me().vx = 3;
  me().vz = 3;
  double vxBefore = 0;
  int frames = 0;
  while (me().actionState == 86 && frames < 100) {
    // Keeps the velocity that went into the update, because the update that meets the wall
    // replaces it. The sound request is cleared in the same loop so that a 1 at the end belongs to
    // the impact.
    vxBefore = me().vx;
    match_->soundRequest[kSoundHit] = 0;
    Update();
    ++frames;
  }
  ASSERT_EQ(me().actionState, ActionState::BlownAwayFront) << "the wall came before the floor";
  EXPECT_EQ(me().stateFrame, 0);
  // The rebound keeps half the speed in the other direction, as a dash into the wall does, and the
  // body ends in BlownAwayFront with its frame count at 0.
  EXPECT_DOUBLE_EQ(me().vx, vxBefore * -0.5);
  EXPECT_DOUBLE_EQ(me().vz, 1.5);
  EXPECT_EQ(match_->soundRequest[kSoundHit], 1);
  EXPECT_EQ(me().cpuPlan, kPlanMoveUnderWay);
  EXPECT_EQ(me().cpuPlanTimer, -1);
}

TEST_F(KKReactionsTest, GetUpTakesFiveFramesAndStopsDead) {
  me().actionState = ActionState::GetUp;
  me().stateFrame = 0;
  me().vx = 1;
  EXPECT_EQ(FramesUntilStateLeaves(ActionState::GetUp), 5);
  EXPECT_EQ(me().actionState, ActionState::Stand);
  EXPECT_EQ(me().vx, 0);
}

// Landing leaves stateFrame at 0, so the raised box stays set until the next update runs the first
// frame of lying, which lowers it.
TEST_F(KKReactionsTest, BlownAwayLandsDownedAndLosesFivePoints) {
  me().actionState = ActionState::AirHitBack;
  me().stateFrame = 0;
  me().vx = 1;
  me().vz = 0.5;
  FramesUntilStateLeaves(ActionState::AirHitBack);
  EXPECT_EQ(me().actionState, ActionState::Downed);
  EXPECT_EQ(me().stateFrame, 0);
  EXPECT_EQ(me().vx, 0);
  EXPECT_EQ(me().vz, 0);
  EXPECT_EQ(match_->score[0][0], -5);
  EXPECT_EQ(me().raisedBox, 1);
  Update();
  EXPECT_EQ(me().raisedBox, 0) << "lying lowers the box on its first frame";
}

// The first frame damps once: (2 - 0.18) x 0.7 = 1.274, while vy is halved. The second frame damps
// that result twice within a single update, hence the nested call.
TEST_F(KKReactionsTest, PickUpSlowsOnItsFirstFramesThenTwiceAsFast) {
  me().actionState = 51;
  me().stateFrame = 0;
  me().vx = 2;
  me().vy = 1;
  Update();
  EXPECT_DOUBLE_EQ(me().vx, (2 - 0.18) * 0.7);
  EXPECT_DOUBLE_EQ(me().vy, 0.5);
  const double vx1 = me().vx;
  Update();
  EXPECT_DOUBLE_EQ(me().vx, DampVelocity(DampVelocity(vx1))) << "frames 2 to 6 damp twice";
}

// Players 1 and 2 lie at x 154 and 158, both in reach. The one with the higher index ends up held,
// so the choice follows the order of the players.
TEST_F(KKReactionsTest, LiftTakesTheLastDownedPlayerInReach) {
  for (int16_t o : {1, 2}) {
    match_->Place(o, static_cast<int16_t>(150 + 4 * o), 92);
    match_->actors[o].actionState = ActionState::Downed;
  }
  me().actionState = 56;
  me().stateFrame = 0;
  for (int n = 1; n <= 7; ++n) Update();
  EXPECT_EQ(me().heldPlayer, kNoPlayer) << "frame 8 takes hold";
  Update();
  EXPECT_EQ(me().heldPlayer, 2);
  EXPECT_EQ(me().actionState, ActionState::Stand);
}

// Ability 124 keeps the item through every down but the knock-out.
TEST_F(KKReactionsTest, Ability124KeepsTheItemThroughDowns) {
  me().abilities[124] = 1;
  // The braces around 86 give it the same type as the named states; a plain 86 is an int, and the
  // loop's list could not be formed from mixed types. Two updates per state go past the first
  // frame, where these states otherwise let go.
  for (int16_t state : {ActionState::KnockedDown, ActionState::BlownAwayFront, int16_t{86}}) {
    match_->Place(0, 150, 90);
    me().carriedKind = 2;
    me().carriedItem = 4;
    match_->items[4].state = ItemState::Carried;
    me().actionState = state;
    me().stateFrame = 0;
    Update();
    Update();
    EXPECT_EQ(me().carriedKind, 2) << "state " << state;
    EXPECT_EQ(match_->items[4].state, ItemState::Carried) << "state " << state;
  }
  // The item is still carried from the last round of the loop, so taking the ability away is the
  // one thing that changes the outcome.
  me().abilities[124] = 0;
  me().actionState = 86;
  me().stateFrame = 0;
  Update();
  EXPECT_EQ(me().carriedKind, 0) << "a tumble drops it without the ability";
  EXPECT_EQ(match_->items[4].state, ItemState::Bounce1);
}

}  // namespace

namespace {

// Starting at x 311 puts the body 1 px short of 312, where it meets the wall, and vx 3 would take
// it past. The rebound keeps the full speed, from 3 to -3, unlike the tumble and the dash, which
// keep half.
TEST_F(KKReactionsTest, ThrownBodyBouncesOffTheWallFromItsSecondFrame) {
  match_->Place(0, 311, 80);  // the right wall line at y 80 is x 320
  me().actionState = 76;
  me().stateFrame = 0;
  me().vx = 3;
  me().vz = 2;
  Update();
  EXPECT_DOUBLE_EQ(me().vx, 3) << "the throw's own frame keeps its direction";
  Update();
  EXPECT_DOUBLE_EQ(me().vx, -3) << "later frames bounce off the wall";
}

}  // namespace

// Attacks with a carried item or a held player, one actor update at a time, and a
// whole match in which a player picks an item up and hits with it.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <tuple>
#include <vector>

#include "core/action_state.h"
#include "core/geometry.h"
#include "core/states/state_steps.h"
#include "modes/kk_test_match.h"

namespace {

// Carry and carried() share this slot, so a test that looks at the item after a throw still finds
// the one it handed out.
constexpr int16_t kCarriedSlot = 4;

// A first frame that may hand over: what is carried, the abilities, what is held.
struct HandOver {
  const char* name;
  int16_t kind;
  int16_t charge;
  std::vector<int> abilities;
  std::vector<int> held;
  int16_t leaderClass;
  // Expected state after a single update. A value of 111 or 113 means that no rule applied and the
  // swing itself goes on.
  int16_t state;
};

// Puts player 0 into an attack state by hand and then advances the ring match update by update. A
// test first calls Carry or HoldOpponent, then InAir where needed, then Start, and Update last,
// because the first update reads the item and the buttons to pick the form of the attack.
class KKArmedTest : public KKRingTest {
 protected:
  using KKRingTest::Update;
  // Declaring this overload hides the inherited ones of the same name, hence the using declaration
  // above it. The vector form serves tables whose rows store their buttons.
  void Update(const std::vector<int>& held) { UpdateHolding(held); }
  // Carrying is a link with two ends: the item is marked Carried, and the actor holds both its
  // slot and its kind. Index, state and charge are written after SetUp, so they stand whatever
  // SetUp puts there.
  void Carry(int16_t kind, int16_t charge = 0) {
    Item& item = match_->items[kCarriedSlot];
    item.kind = kind;
    item.SetUp(0);
    item.index = kCarriedSlot;
    item.state = ItemState::Carried;
    item.charge = charge;
    me().carriedItem = kCarriedSlot;
    me().carriedKind = kind;
  }
  // Clears the hit flags along with the frame count, so that Armed() can't report flags left over
  // from an earlier run in the same test.
  void Start(int16_t state) {
    me().actionState = state;
    me().stateFrame = 0;
    for (int16_t& flag : me().mayHit) flag = 0;
  }
  void Prepare(const HandOver& c) {
    // Tables run through one fixture, so the abilities of the previous row must go before this
    // row's are set.
    for (auto& flag : me().abilities) flag = 0;
    for (int k : c.abilities) me().abilities[k] = 1;
    me().leaderClass = c.leaderClass;
    Carry(c.kind, c.charge);
  }
  Item& carried() { return match_->items[kCarriedSlot]; }
  bool Armed() { return me().mayHit[0] == 1 && me().mayHit[1] == 1 && me().mayHit[2] == 1; }
  // Updates until the actor leaves `state` (at most 100); the last frame spent in it.
  int32_t RunOut(int16_t state, std::initializer_list<int> held = {}) {
    // The count is read before each update, so the result is the last frame spent inside the
    // state: 18 means that the update after frame 18 left it. If the state was already gone, the
    // current count comes back.
    int32_t last = me().stateFrame;
    for (int i = 0; i < 100 && me().actionState == state; ++i) {
      last = me().stateFrame;
      Update(held);
    }
    return last;
  }
  // Player 1 lying downed in player 0's hands.
  Actor& HoldOpponent(int16_t grabStrength = 0) {
    Actor& held = match_->actors[1];
    // The throw works on a held player who is still downed. Setting him to Stand while the link
    // remains makes the release throw nobody, as a test below shows.
    held.actionState = ActionState::Downed;
    held.stateFrame = 0;
    held.grabStrength = grabStrength;
    me().heldPlayer = 1;
    return held;
  }
  void InAir() {
    me().z = 60;
    me().raisedBox = 1;
  }
};

TEST_F(KKArmedTest, ChargeIsReadOnlyFromAnItemInHand) {
  Carry(2, 40);
  EXPECT_EQ(CarriedCharge(ActorFrame(*match_, 0, 1, 2, 3)), 40);
  // Thrown away: the index still names the item, which may be picked up by another.
  me().carriedKind = 0;
  // Slot 4 still holds a charge of 40 and carriedItem still names it, so a result of 0 proves that
  // carriedKind decides.
  EXPECT_EQ(CarriedCharge(ActorFrame(*match_, 0, 1, 2, 3)), 0) << "nothing carried, no charge";
}

// The expected states follow from two choices: a long item adds 5 and a swing with a direction
// adds 3. A short, still swing is 111, a short forward one 114, a long still one 116, and a long
// one with up held 111 + 5 + 3 = 119. Backward counts as still.
TEST_F(KKArmedTest, GroundSwingTakesItsFormOnTheFirstFrame) {
  struct Case {
    const char* name;
    int16_t kind;
    int16_t facing;
    std::vector<int> held;
    int16_t state;
    double vy;     // after frame 1 (starting from 0.25)
    double vxAt3;  // after frame 3 (starting from 0)
    int32_t lastFrame;
  };
  const Case cases[] = {
      {"short, still", 3, 1, {}, 111, 0, 0, 18},
      {"long, still", 11, 1, {}, 116, 0, 0, 24},
      {"short, forward", 3, 1, {kButtonRight}, 114, 0.25, 0.6, 18},
      {"short, forward facing left", 6, -1, {kButtonLeft}, 114, 0.25, -0.6, 18},
      {"short, backward", 3, 1, {kButtonLeft}, 111, 0, 0, 18},
      {"long, up", 12, 1, {kButtonUp}, 119, -0.4, 0, 24},
      {"short, down and forward", 1, 1, {kButtonDown, kButtonRight}, 114, 0.4, 0.6, 18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    match_->Place(0, 150, 90);
    me().facing = c.facing;
    // A start value that no direction sets makes three outcomes distinct: a still swing clears it
    // to 0, a forward one keeps 0.25, and up or down replaces it with -0.4 or 0.4.
    me().vy = 0.25;
    Carry(c.kind);
    // Long items start in 111 too. The first update is what turns it into 116 or 119.
    Start(111);
    Update(c.held);
    ASSERT_EQ(me().actionState, c.state);
    EXPECT_EQ(me().stateFrame, 1);
    EXPECT_TRUE(Armed()) << "a plain swing is armed on its first frame";
    EXPECT_DOUBLE_EQ(me().vy, c.vy);
    // With the speeds cleared after frame 1, a vx of 0.6 seen after frame 3 must have been set
    // since then.
    me().vx = 0;
    me().vy = 0;
    Update(c.held);
    for (uint8_t& r : match_->soundRequest) r = 0;
    Update(c.held);
    EXPECT_EQ(match_->soundRequest[kSoundShot], 1) << "the swing sounds on frame 3";
    EXPECT_DOUBLE_EQ(me().vx, c.vxAt3);
    EXPECT_EQ(RunOut(c.state), c.lastFrame);
    EXPECT_EQ(me().actionState, ActionState::Stand);
  }
}

TEST_F(KKArmedTest, ThrustKeepsItsSpeedUntilFrame15ThenGlides) {
  Carry(3);
  Start(111);
  Update({kButtonRight});
  ASSERT_EQ(me().actionState, 114);
  while (me().stateFrame < 14) Update({kButtonRight});
  EXPECT_DOUBLE_EQ(me().vx, 0.6) << "no friction before frame 15";
  // The loop stops with the count at 14, so this update is frame 15, the first on which friction
  // may show.
  Update({kButtonRight});
  EXPECT_LT(me().vx, 0.6) << "friction from frame 15";
}

TEST_F(KKArmedTest, DashingThrustSlowsToSixTenths) {
  Carry(3);
  me().dashing = 1;
  // The three updates reach frame 3, where a dash keeps a share of its speed instead of getting
  // the plain 0.6: 2 * 0.6 = 1.2.
  me().vx = 2;
  Start(111);
  Update({kButtonRight});
  Update({kButtonRight});
  Update({kButtonRight});
  EXPECT_DOUBLE_EQ(me().vx, 1.2);
}

// The first match wins; every state counts as coded so that the order shows.
TEST_F(KKArmedTest, GroundSwingHandsOverToItemActionsAndSkills) {
  // Rows with two abilities pin the order of the rules. With 75 and 16 both set, a held side leads
  // to 422, so 75 is asked first. The "7 short" row holds a spell card with charge 3, yet goes to
  // 324 and not to 161, so ability 7 comes before the card.
  const HandOver cases[] = {
      {"75 with a side held", 3, 0, {75, 16}, {kButtonLeft}, 0, 422},
      {"75 without a side", 3, 0, {75}, {}, 0, 111},
      {"16 with kind 3", 3, 0, {16, 7}, {}, 0, 308},
      {"16 with kind 7", 7, 0, {16}, {}, 0, 308},
      {"52 with kind 1", 1, 0, {52, 7}, {}, 0, 337},
      {"charged cards", 2, 1, {62, 7}, {}, 0, 151},
      {"spent cards", 2, 0, {}, {}, 0, 111},
      {"62 with kind 11", 11, 0, {62, 7}, {}, 0, 351},
      {"15 with kind 4", 4, 0, {15, 7}, {}, 0, 437},
      {"7 short", 5, 3, {7}, {}, 0, 324},
      {"7 long", 12, 0, {7}, {}, 0, 328},
      {"spell card", 5, 3, {}, {}, 0, 161},
      {"spent spell card", 5, 0, {}, {}, 0, 111},
  };
  for (const HandOver& c : cases) {
    SCOPED_TRACE(c.name);
    Prepare(c);
    Start(111);
    Update(c.held);
    EXPECT_EQ(me().actionState, c.state);
    // A hand-over restarts the count at 0, so the new state begins its own frames on the next
    // update. A swing that goes on has already counted frame 1.
    EXPECT_EQ(me().stateFrame, c.state == 111 ? 1 : 0);
  }
}

TEST_F(KKArmedTest, SwingHandOverWaitsForTheSkillsCode) {
  // Without the skill's code the next rule applies: here the spell card.
  me().abilities[7] = 1;
  Carry(5, 2);
  Start(111);
  Update();
  EXPECT_EQ(me().actionState, 324);
}

TEST_F(KKArmedTest, LongSwingWithKind12AndAHeldEndsInTheStance) {
  Carry(12);
  Start(111);
  Update({kButtonA});
  ASSERT_EQ(me().actionState, 116);
  RunOut(116, {kButtonA});
  EXPECT_EQ(me().actionState, ActionState::ItemStance);
  Carry(11);
  Start(111);
  // This run lasts a single update, since the long item turns 111 into 116 on the first frame. The
  // next call then follows 116 to its end.
  RunOut(111, {kButtonA});
  RunOut(116, {kButtonA});
  EXPECT_EQ(me().actionState, ActionState::Stand) << "only kind 12 takes the stance";
}

TEST_F(KKArmedTest, SwingOnFrame3FiresPairsAndSparks) {
  me().abilities[60] = 1;
  me().specialShots = 2;
  Carry(6);
  Start(111);
  for (int i = 0; i < 2; ++i) Update();
  EXPECT_TRUE(match_->effects.empty());
  Update();
  EXPECT_EQ(match_->shots.size(), 2u) << "a pair of special shots";
  // One unit of specialShots pays for the whole pair: two shots appear while the stock falls from
  // 2 to 1.
  EXPECT_EQ(me().specialShots, 1);
  ASSERT_EQ(match_->effects.size(), 1u) << "a spark";
  const Shot& spark = match_->effects.front();
  EXPECT_EQ(spark.type, 8);
  EXPECT_EQ(spark.lifetime, kUnlimitedLife);
  EXPECT_EQ(spark.x, 162);
  EXPECT_EQ(spark.z, 4);
  EXPECT_EQ(spark.blockable, 0);
  // The spark is counted in liveShots but the two special shots are not, otherwise this would be
  // 3.
  EXPECT_EQ(me().liveShots, 1);

  // Two live sparks are the limit.
  me().liveShots = 2;
  // With no special shots in stock, a third swing could add a spark at most, and the unchanged
  // sizes of 1 and 2 show that it adds nothing.
  me().specialShots = 0;
  Start(111);
  for (int i = 0; i < 3; ++i) Update();
  EXPECT_EQ(match_->effects.size(), 1u);
  EXPECT_EQ(match_->shots.size(), 2u);
}

TEST_F(KKArmedTest, AirSwingArmsFallsAndLands) {
  Carry(11);
  InAir();
  me().vx = 1;
  Start(113);
  Update();
  EXPECT_EQ(me().actionState, 118) << "a long item swings its own way";
  EXPECT_TRUE(Armed());
  EXPECT_LT(me().vz, 0) << "gravity";
  Update();
  for (uint8_t& r : match_->soundRequest) r = 0;
  Update();
  EXPECT_EQ(match_->soundRequest[kSoundShot], 1);
  // The bound of 100 ends the loop even if the actor never lands, so a fault shows as a failed
  // check and not as a hang.
  for (int i = 0; i < 100 && me().actionState == 118; ++i) Update();
  EXPECT_EQ(me().z, 0);
  EXPECT_NE(me().actionState, 118) << "the swing ends on landing";
}

TEST_F(KKArmedTest, AirSwingHandOverStillFalls) {
  // The order of the rules in the air is pinned as on the ground: 75 before 91, 91 before 16, 16
  // before 52. The air charge needs a charged kind 2, A held and a leader class other than 1.
  // Without one of these the actor stays in 113.
  const HandOver cases[] = {
      {"75 with a side held", 3, 0, {75, 91}, {kButtonRight}, 0, 423},
      {"91 with kind 3", 3, 0, {91, 16}, {}, 0, 373},
      {"16 with kind 7", 7, 0, {16, 52}, {}, 0, 310},
      {"52 with kind 1", 1, 0, {52, 7}, {}, 0, 339},
      {"air charge", 2, 1, {7}, {kButtonA}, 0, 157},
      {"no air charge for class 1", 2, 1, {}, {kButtonA}, 1, 113},
      {"no air charge without A", 2, 1, {}, {}, 0, 113},
      {"55 with kind 4", 4, 0, {55, 15}, {}, 0, 382},
      {"15 with kind 4", 4, 0, {15, 7}, {}, 0, 438},
      {"7 short", 3, 0, {7}, {}, 0, 326},
      {"7 long", 11, 0, {7}, {}, 0, 330},
  };
  for (const HandOver& c : cases) {
    SCOPED_TRACE(c.name);
    Prepare(c);
    InAir();
    // Starting from 0 means that a negative vz can only come from the one update that also changes
    // the state.
    me().vz = 0;
    Start(113);
    Update(c.held);
    EXPECT_EQ(me().actionState, c.state);
    EXPECT_LT(me().vz, 0) << "gravity also on the frame of the hand-over";
  }
}

TEST_F(KKArmedTest, GroundThrowReleasesOnFrame7WithThePlainPower) {
  struct Case {
    const char* name;
    int16_t kind;
    std::vector<int> held;
    int16_t state;
    double vx, vy;
    int32_t lastFrame;
  };
  const Case cases[] = {
      {"short, still", 3, {}, 121, 0, 0, 15},
      {"long, still", 11, {}, 126, 0, 0, 20},
      {"forward and up", 3, {kButtonRight, kButtonUp}, 124, 0.6, -0.4, 15},
      {"down", 12, {kButtonDown}, 129, 0, 0.4, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    match_->Place(0, 150, 90);
    me().vy = 0.25;
    Carry(c.kind);
    Start(121);
    Update(c.held);
    // The buttons are let go after this frame, yet RunOut still finds the same state later, so the
    // direction of a throw is settled on its first frame.
    EXPECT_EQ(me().actionState, c.state);
    EXPECT_DOUBLE_EQ(me().vx, c.vx);
    EXPECT_DOUBLE_EQ(me().vy, c.vy);
    while (me().stateFrame < 6) Update();
    EXPECT_EQ(me().carriedKind, c.kind) << "still in hand on frame 6";
    Update();
    EXPECT_EQ(me().carriedKind, 0) << "let go on frame 7";
    EXPECT_EQ(carried().state, ItemState::Thrown);
    // A throw from the ground passes on the effective power as it is, while the air throw below
    // scales it by the jump.
    EXPECT_DOUBLE_EQ(carried().throwPower, me().GetEffectiveThrowPower());
    EXPECT_EQ(carried().thrower, 0);
    EXPECT_EQ(RunOut(c.state), c.lastFrame);
    EXPECT_EQ(me().actionState, ActionState::Stand);
  }
}

TEST_F(KKArmedTest, GroundThrowWithAbility93AndBHeldKeepsTheItem) {
  me().abilities[93] = 1;
  Carry(3);
  Start(121);
  while (me().actionState == 121 && me().stateFrame < 7) Update({kButtonB});
  // The loop would stop at frame 7, the normal release frame. The actor has changed to 380 by then
  // with the item still in hand.
  EXPECT_EQ(me().actionState, 380);
  EXPECT_EQ(me().stateFrame, 0);
  EXPECT_EQ(me().carriedKind, 3);
}

TEST_F(KKArmedTest, AirThrowIsScaledByTheJump) {
  me().jump = 3;
  me().throwPower = 8;
  Carry(3);
  InAir();
  // Higher than InAir sets it, so that the fall outlasts the release on frame 7 and the throw
  // isn't finished on the ground.
  me().z = 100;
  Start(123);
  while (me().actionState == 123 && me().stateFrame <= 6) Update();
  EXPECT_EQ(me().carriedKind, 0);
  const double power = me().GetEffectiveThrowPower();
  EXPECT_DOUBLE_EQ(carried().throwPower, ScaleThrowPower(me().GetEffectiveJump(), power));
  // The line above compares against ScaleThrowPower itself, so this one pins the factor as a plain
  // number. The tolerance covers the rounding of the division.
  EXPECT_NEAR(carried().throwPower / power, 1.425, 1e-12) << "a jump of 3 throws 1.425 times as hard";
}

TEST_F(KKArmedTest, AirThrowLandingEarlyFinishesStanding) {
  for (int16_t kind : {int16_t{3}, int16_t{12}}) {
    SCOPED_TRACE(kind);
    const bool longItem = kind == 12;
    Carry(kind);
    InAir();
    me().z = 4;
    me().vx = 1;
    Start(123);
    // Both states are allowed because a long item changes 123 into 128 on the way. A start at
    // height 4 brings the landing within a few frames.
    for (int i = 0; i < 20 && (me().actionState == 123 || me().actionState == 128); ++i) Update();
    ASSERT_EQ(me().actionState, longItem ? 130 : 125);
    const int32_t landedAt = me().stateFrame;
    // Landing before the release frame leaves the item in hand, so the ground state has to take
    // over the count and do the release.
    EXPECT_LT(landedAt, 6);
    EXPECT_EQ(me().z, 0);
    EXPECT_EQ(me().vz, 0);
    EXPECT_EQ(me().carriedKind, kind);
    while (me().stateFrame < 7) Update();
    EXPECT_EQ(me().carriedKind, 0) << "released as the count passes 6";
    EXPECT_EQ(RunOut(me().actionState), longItem ? 21 : 16);
    EXPECT_EQ(me().actionState, ActionState::Land);
  }
}

TEST_F(KKArmedTest, SwungPlayerIsCarriedInFrontFromFrame8) {
  Actor& held = HoldOpponent();
  Start(131);
  me().vy = 0.5;
  Update();
  EXPECT_TRUE(Armed());
  EXPECT_EQ(me().vy, 0);
  while (me().stateFrame < 7) Update();
  EXPECT_EQ(held.x, me().x);
  EXPECT_EQ(held.z, me().z + 30) << "overhead before frame 8";
  Update();
  // Up to frame 7 the held player is kept 30 above the swinger. On frame 8 he moves 24 to the side
  // and down to 10 above, at the same depth.
  EXPECT_EQ(held.x, me().x + 24);
  EXPECT_EQ(held.y, me().y);
  EXPECT_EQ(held.z, me().z + 10);
  EXPECT_EQ(RunOut(131), 23);
  EXPECT_EQ(me().actionState, ActionState::Stand);
}

TEST_F(KKArmedTest, HoldingSwingHandsOver) {
  HoldOpponent();
  // The first number is a state and the second an ability, so 131 appears in both roles. In the
  // air ability 131 changes nothing. The two ground rows come first, because InAir isn't undone
  // between rows.
  for (auto [state, ability, want] : {std::tuple{131, 130, 469}, std::tuple{131, 131, 471},
                                      std::tuple{133, 130, 470}, std::tuple{133, 131, 133}}) {
    SCOPED_TRACE(testing::Message() << state << " with " << ability);
    for (auto& flag : me().abilities) flag = 0;
    me().abilities[ability] = 1;
    if (state == 133) InAir();
    Start(static_cast<int16_t>(state));
    Update();
    EXPECT_EQ(me().actionState, want);
  }
}

TEST_F(KKArmedTest, ThrownPlayerFliesByTheGrip) {
  for (int16_t grip : {int16_t{0}, int16_t{3}}) {
    SCOPED_TRACE(grip);
    match_->score[0][0] = 0;
    // Facing left makes the sign of the throw visible: the thrown player gets a negative vx and is
    // turned to face 1, toward the thrower.
    me().facing = -1;
    Actor& held = HoldOpponent(grip);
    Start(141);
    while (me().stateFrame < 7) Update();
    EXPECT_EQ(me().heldPlayer, kNoPlayer);
    // A grabStrength of 3 cuts the sideways speed from 2.5 to 1.0, while the upward speed is 3.5
    // in both cases.
    EXPECT_DOUBLE_EQ(held.vx, grip == 0 ? -2.5 : -1.0);
    EXPECT_EQ(held.vz, 3.5);
    EXPECT_EQ(held.facing, 1);
    EXPECT_EQ(held.actionState, 76);
    EXPECT_EQ(held.lastAttacker, 0);
    EXPECT_EQ(held.downCounter, 1500);
    // Three flags adding up to 3 means that the thrown body is itself armed while it flies.
    EXPECT_EQ(held.mayHit[0] + held.mayHit[1] + held.mayHit[2], 3);
    EXPECT_EQ(match_->score[0][0], 5);
    EXPECT_EQ(RunOut(141), 20);
    EXPECT_EQ(me().actionState, ActionState::Stand);
  }
}

TEST_F(KKArmedTest, GroundThrowScoresEvenWhenTheHeldPlayerGotAway) {
  Actor& held = HoldOpponent();
  Start(141);
  Update();
  held.actionState = ActionState::Stand;  // he struggled free
  // The link is written again after the first update, so that the state of the held player, and
  // not a missing link, is what stops the throw.
  me().heldPlayer = 1;
  while (me().stateFrame < 7) Update();
  EXPECT_EQ(held.actionState, ActionState::Stand) << "nobody is thrown";
  // The 5 points are paid on the release frame without asking whether anybody was thrown.
  EXPECT_EQ(match_->score[0][0], 5);

  // The air throw scores nothing.
  match_->score[0][0] = 0;
  HoldOpponent();
  InAir();
  me().z = 100;
  Start(143);
  while (me().stateFrame < 7) Update();
  EXPECT_EQ(held.actionState, 76);
  EXPECT_EQ(match_->score[0][0], 0);
}

TEST_F(KKArmedTest, ThrowerWithAbility14ThrowsIntoTheSkillOnceItHasCode) {
  me().abilities[14] = 1;
  Actor& held = HoldOpponent();
  Start(141);
  while (me().stateFrame < 7) Update();
  // The thrower's ability picks the state of the thrown player: 319 here, where a plain throw
  // gives 76.
  EXPECT_EQ(held.actionState, 319);
}

// Player 1 walks up to a lying item, picks it up with A, and swings it at player 2.
TEST_F(KKPadTest, PickedUpItemHitsAnOpponent) {
  Item& item = match_->items[0];
  item.kind = 3;
  item.SetUp(0);
  item.index = 0;
  item.SelectGraphics(match_->itemCells);
  item.x = 154;
  item.y = 90;
  item.z = 0;
  match_->Place(1, 168, 90);
  match_->actors[1].facing = -1;
  const int16_t before = match_->actors[1].vitality;
  Hold(kPadA);
  Hold(0, 40);
  ASSERT_EQ(me().carriedKind, 3) << "picked up; state " << me().actionState;
  bool swung = false;
  // A has been up since the pickup, so this is a fresh press, and with an item in hand it starts a
  // swing.
  Hold(kPadA);
  for (int i = 0; i < 30; ++i) {
    // The state is looked at before each further step, because the swing may be over by the time
    // the loop ends.
    if (me().actionState == 111) swung = true;
    Hold(0);
  }
  EXPECT_TRUE(swung);
  EXPECT_LT(match_->actors[1].vitality, before) << "the swing hit";
}

}  // namespace

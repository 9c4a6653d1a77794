// The racer's hands: pick-ups, reaches, the recovery item.
#include "cc_test_match.h"
#include "core/action_state.h"
#include "core/item.h"

namespace {

// Places items by hand in chosen slots of the match. The slot matters as well as the position,
// because the search for something to pick up takes the first match in slot order.
class CCItemsTest : public CCMatchTest {
 protected:
  // Keeps item.index equal to the slot. The returned reference lets a test change kind, charge or
  // strength afterwards.
  Item& LayItem(int16_t i, int x, int y, int z, int16_t state = ItemState::Lying) {
    Item& item = match_->items[i];
    item.kind = 3;
    item.index = i;
    item.state = state;
    item.x = static_cast<int16_t>(x);
    item.y = static_cast<int16_t>(y);
    item.z = static_cast<int16_t>(z);
    return item;
  }
};

TEST_F(CCItemsTest, PickUpTakesTheFirstLyingItemInReach) {
  LayItem(1, 118, 80, 0, ItemState::Bounce2);  // still bouncing: not lying
  LayItem(2, 119, 80, 0);                      // too far
  // Slot 4 is the first to pass both tests, state and distance. Slot 5 is within reach too but
  // comes later, so it shows that the search stops after one item.
  LayItem(4, 118, 91, 1);
  LayItem(5, 90, 70, 0);
  Enter(ActionState::PickUp);
  // The 20 is a limit against a state that never ends; the result is the number of frames actually
  // spent.
  const int n = RunWhile(ActionState::PickUp, 20);
  EXPECT_EQ(n, 7);
  EXPECT_EQ(me().carriedItem, 4);
  EXPECT_EQ(match_->items[4].state, ItemState::Carried);
  EXPECT_EQ(match_->items[5].state, ItemState::Lying) << "only one item is taken";
  EXPECT_EQ(match_->items[1].state, ItemState::Bounce2);
}

TEST_F(CCItemsTest, PickUpWhileDashingRunsOn) {
  me().raceAttrs[1] = 2;
  Enter(ActionState::PickUp);
  me().dashing = 1;
  RunWhile(ActionState::PickUp, 20);
  EXPECT_EQ(me().actionState, ActionState::Dash);
  EXPECT_EQ(me().dashing, 1);
  EXPECT_EQ(me().stateFrame, 14) << "a dash already under way";
}

TEST_F(CCItemsTest, ReachTakesAnItemThenADownedRacerElseStrikes) {
  LayItem(0, 108, 80, 0);
  Enter(226);
  Update();
  EXPECT_EQ(me().actionState, ActionState::PickUp);

  // With the item out of the way the reach goes on to its second choice, the downed racer.
  match_->items[0].state = ItemState::Absent;
  Actor& other = match_->actors[2];
  other.actionState = ActionState::Downed;
  other.x = 106;
  other.y = 84;
  other.z = 0;
  Enter(231);
  Update();
  EXPECT_EQ(me().actionState, ActionState::LiftDowned);
  RunWhile(ActionState::LiftDowned, 20);
  EXPECT_EQ(me().heldPlayer, 2);

  // heldPlayer is still 2 from the lift, so the reach can neither pick up nor lift and becomes a
  // strike, which sets mayHit and stops the depth speed.
  Enter(231);
  me().vy = 1;
  Update();
  EXPECT_EQ(me().actionState, 231) << "already holding someone: a blow";
  EXPECT_EQ(me().mayHit[0], 1);
  EXPECT_EQ(me().vy, 0);
  EXPECT_EQ(RunWhile(231, 30), 15);
}

struct RecoveryCase {
  int16_t recoveryClass, charge;
  int16_t gained, chargeLeft;
};

// Each charge spent gives 7 vitality, 3 points and takes 1 off the item's strength. Class 0 spends
// 3 charges for 21, class 1 spends 4 for 28, and class 3 spent the whole supply both times, 10 for
// 70 and 5 for 35.
TEST_F(CCItemsTest, RecoveryItemSpendsItsChargeOnVitality) {
  const RecoveryCase cases[] = {{0, 10, 21, 7}, {1, 10, 28, 6}, {3, 10, 70, 0}, {3, 5, 35, 0}, {2, 0, 0, 0}};
  for (const RecoveryCase& c : cases) {
    Item& item = LayItem(6, 0, 0, 0, ItemState::Carried);
    item.kind = 5;
    item.charge = c.charge;
    item.strengthA = 20;
    me().carriedItem = 6;
    me().carriedKind = 5;
    me().recoveryClass = c.recoveryClass;
    // The largest gain takes 100 to 170, which stays below this base value.
    me().baseVitality = 255;
    me().vitality = 100;
    // The rows share one match, so the points of the row before must be cleared.
    match_->score[0][2] = 0;
    Enter(ActionState::SpellCard);
    const int n = RunWhile(ActionState::SpellCard, 60);
    // The use takes the same 33 frames whatever is spent, even with an empty item.
    EXPECT_EQ(n, 33);
    EXPECT_EQ(me().vitality, 100 + c.gained) << "class " << c.recoveryClass << " charge " << c.charge;
    EXPECT_EQ(item.charge, c.chargeLeft);
    EXPECT_EQ(item.strengthA, 20 - (c.charge - c.chargeLeft));
    EXPECT_EQ(match_->score[0][2], 3 * (c.gained / 7));
  }
}

}  // namespace

namespace {

class CCSwingTest : public CCItemsTest {
 protected:
  Item& Carry(int16_t kind, int16_t charge = 0) {
    Item& item = LayItem(3, 0, 0, 0, ItemState::Carried);
    item.kind = kind;
    item.charge = charge;
    me().carriedItem = 3;
    me().carriedKind = kind;
    return item;
  }
};

// Both halves enter the swing state 111; its first update looks at the item and decides between
// using and swinging it.
TEST_F(CCSwingTest, ARecoveryItemWithChargeIsUsedInsteadOfSwung) {
  Carry(5, 4);
  Enter(111);
  Update();
  EXPECT_EQ(me().actionState, ActionState::SpellCard);
  EXPECT_EQ(me().mayHit[0], 0) << "no blow";
  Carry(5, 0);
  Enter(111);
  Update();
  EXPECT_EQ(me().actionState, 111) << "a spent one is swung";
  EXPECT_EQ(me().mayHit[0], 1);
}

TEST_F(CCSwingTest, SwingFormsByDashAndLength) {
  struct Case {
    int16_t kind;
    bool dashing;
    int16_t expect;
    int frames;
  };
  // Kinds 11 and 12 count as long and get the slower forms 116 and 117; dashing picks the second
  // form of each pair.
  const Case cases[] = {{3, false, 111, 18}, {3, true, 112, 18}, {11, false, 116, 24}, {12, true, 117, 24}};
  for (const Case& c : cases) {
    Carry(c.kind);
    Enter(111);
    me().dashing = c.dashing;
    Update();
    EXPECT_EQ(me().actionState, c.expect) << "kind " << c.kind << " dashing " << c.dashing;
    // The Update above has already spent the first frame of the swing, hence the + 1.
    EXPECT_EQ(RunWhile(c.expect, 40) + 1, c.frames) << "kind " << c.kind;
  }
}

TEST_F(CCSwingTest, SpearHeldOnGoesIntoTheStance) {
  Carry(12);
  Enter(111);
  // The first run ends as soon as 111 changes into the long swing 116, and the second plays that
  // swing out. A is held throughout, which is what leads into the stance.
  RunWhile(111, 40, {kButtonA});
  RunWhile(116, 40, {kButtonA});
  EXPECT_EQ(me().actionState, ActionState::ItemStance);
  Update({kButtonA});
  EXPECT_EQ(me().actionState, ActionState::ItemStance);
  Update();
  EXPECT_EQ(me().actionState, ActionState::Stand) << "letting go of A ends the stance";
}

TEST_F(CCSwingTest, StanceDashSweepsWhoeverLiesAhead) {
  Item& spear = Carry(12);
  spear.strengthA = 9;
  me().speed = 2;
  Actor& lying = match_->actors[2];
  lying.actionState = ActionState::Downed;
  lying.y = 80;
  lying.z = 0;
  Enter(ActionState::ItemStanceDash);
  for (int k = 0; k < 4; ++k) {
    // The dash moves the racer each frame, so the lying one is put back 24 ahead of him before
    // every update.
    lying.x = static_cast<int16_t>(me().x + 24);
    Update({kButtonA});
  }
  EXPECT_EQ(lying.actionState, ActionState::DownedHit);
  EXPECT_EQ(lying.pendingDamage, 4) << "half the spear's strength, in whole points";
  EXPECT_TRUE(Requested(kSoundHit));
  EXPECT_EQ(me().actionState, ActionState::ItemStanceDash);
  Update();
  EXPECT_EQ(me().actionState, ActionState::Dash) << "letting go of A runs on";
  EXPECT_EQ(me().mayHit[0], 0);
}

TEST_F(CCSwingTest, LeftInTheSpellChargeHeStandsAtOnce) {
  Enter(156);
  Update({kButtonA});
  EXPECT_EQ(me().actionState, ActionState::Stand);
}

TEST_F(CCSwingTest, ThrowLeavesTheHandsOnFrameSeven) {
  Item& item = Carry(11);
  me().throwPower = 3;
  Enter(121);
  // The first of these updates turns 121 into the long throw 126. The item leaves on the seventh,
  // and 7 + 14 gives the 21 frames of the whole throw.
  for (int k = 0; k < 6; ++k) Update();
  EXPECT_EQ(me().actionState, 126);
  EXPECT_EQ(item.state, ItemState::Carried);
  Update();
  EXPECT_EQ(item.state, ItemState::Thrown);
  EXPECT_EQ(me().carriedKind, 0);
  EXPECT_EQ(RunWhile(126, 40), 14) << "the long throw runs to frame 21";
}

TEST_F(CCSwingTest, JumpThrowLandingEarlyThrowsStanding) {
  Item& item = Carry(3);
  Enter(123);
  // On the ground and moving down counts as landed, so the throw in the air becomes the standing
  // form 125 before the item has left the hands.
  me().z = 0;
  me().vz = -1;
  Update();
  EXPECT_EQ(me().actionState, 125);
  EXPECT_EQ(item.state, ItemState::Carried);
  for (int k = 0; k < 7; ++k) Update();
  EXPECT_EQ(item.state, ItemState::Thrown) << "thrown at frame 7 of the landed throw";
}

}  // namespace

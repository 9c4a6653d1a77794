// The charge finishers, shot skills and tricks, one actor update at a time.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/action_state.h"
#include "core/item.h"
#include "core/shot.h"
#include "modes/kk_skill_test.h"

namespace {

// Checks what the finishers, shot skills and tricks leave behind: hit flags, projectiles, item
// states, timers and the actor's next state. Projectiles go into one of two lists, match_->effects
// or match_->shots, and the choice matters because the reflector turns only those in shots. A test
// usually starts a state, makes the interesting updates by hand and lets RunUntilLeft carry it to
// its end. Cases in one test often share a match, so lists, flags and sounds are reset between
// them. The constant is the state in which several of these skills end.
constexpr int16_t kFall = 21;

class KKFinishersTest : public KKSkillTest {
 protected:
  // Fills a slot and returns a reference to it, so later checks see what the updates did to the
  // item. Speed 2, direction 1 and thrower 1 are set so that a reflection shows in all three. The
  // kind is left to the caller.
  Item& ItemAt(int i, int16_t state, int16_t x, int16_t y, int16_t z) {
    Item& item = match_->items[i];
    item.state = state;
    item.x = x;
    item.y = y;
    item.z = z;
    item.vx = 2;
    item.direction = 1;
    item.thrower = 1;
    return item;
  }
  // Returns a copy for the caller to push into either list. Both speeds are nonzero, so that a
  // change of sign can be seen.
  Shot ShotAt(int16_t owner, int16_t x, int16_t y, int16_t z) {
    Shot s;
    s.type = 1;
    s.owner = owner;
    s.size = 3;
    s.x = x;
    s.y = y;
    s.z = z;
    s.vx = -1;
    s.vy = 0.5;
    s.direction = -1;
    return s;
  }
};

// ---- charge finishers ------------------------------------------------------------------

struct FinisherCase {
  int16_t state;
  int sound;
  // Value RunUntilLeft must give for the state when one update has already been made.
  int32_t end;
  size_t effects;  // made on frame 1
  // Whether frame 1 sets the hit flags. In the table the states that strike arm and make no
  // effects, and those that fire make effects and do not arm.
  bool armed;
};

TEST_F(KKFinishersTest, FinishersSoundOnFrameOneAndStandUpAtTheirDuration) {
  const FinisherCase cases[] = {
      {323, 0, 20, 0, true},   {343, 30, 14, 0, true}, {441, 0, 40, 0, true},
      {346, 47, 70, 10, false}, {378, 6, 70, 5, false}, {408, 0, 20, 1, false},
      {463, 30, 14, 1, false},
  };
  for (const FinisherCase& c : cases) {
    // All rows run in the same match, so effects, flags and sounds left by the previous one would
    // otherwise count for this one.
    match_->effects.clear();
    Disarm();
    ClearSounds();
    Start(c.state);
    Update();
    EXPECT_EQ(match_->soundRequest[c.sound], 1) << c.state << " sounds on frame 1";
    EXPECT_EQ(match_->effects.size(), c.effects) << c.state << " effects made on frame 1";
    EXPECT_EQ(Armed(), c.armed) << c.state;
    EXPECT_EQ(RunUntilLeft(c.state), c.end) << c.state << " stands up at its duration";
    EXPECT_EQ(me().actionState, ActionState::Stand) << c.state;
  }
}

TEST_F(KKFinishersTest, StrikingFinisherTurnsToTheHeldSide) {
  Start(323);
  me().vy = 1;
  Update({kButtonLeft});
  EXPECT_EQ(me().facing, -1);
  // From a speed of 1, a loss of 0.04 and a factor of 0.96 give the same result, so this check
  // alone does not tell which of them slows the actor.
  EXPECT_DOUBLE_EQ(me().vy, 0.96);
}

TEST_F(KKFinishersTest, FiredShotsTakeTheirSpeedsFromTheFacing) {
  me().facing = -1;
  Start(408);
  Update();
  ASSERT_EQ(match_->effects.size(), 1u);
  EXPECT_DOUBLE_EQ(match_->effects[0].vx, -4);
  EXPECT_EQ(match_->effects[0].blockable, 0) << "skill shots are not blocked by a dash";

  match_->effects.clear();
  Start(463);
  Update();
  ASSERT_EQ(match_->effects.size(), 1u);
  EXPECT_DOUBLE_EQ(match_->effects[0].vx, -3.5);
  // The player faces left, so the shot flies at a negative speed and a positive ax works against
  // it.
  EXPECT_DOUBLE_EQ(match_->effects[0].ax, 0.05) << "it slows against its flight";

  match_->effects.clear();
  me().facing = 1;
  Start(346);
  Update();
  ASSERT_EQ(match_->effects.size(), 10u);
  // The ten shots form a ring. Shot 0 flies straight ahead at 0.8, and shot 5 is its mirror, which
  // puts neighbours 36 degrees apart. Their speeds come from angles, hence the tolerances.
  EXPECT_NEAR(match_->effects[0].vx, 0.8, 1e-6);
  EXPECT_NEAR(match_->effects[5].vx, -0.8, 1e-5) << "shot 5 flies half a turn round";
  EXPECT_EQ(match_->effects[3].variant, 3);
}

TEST_F(KKFinishersTest, PillarsStandWhereTheyAppear) {
  Start(378);
  Update({kButtonRight, kButtonDown});
  ASSERT_EQ(match_->effects.size(), 5u);
  // Only the first pillar follows the held buttons to an exact spot: 30 x 1.5 = 45 along x and 20
  // in y. The other four are checked against bands.
  const Shot& first = match_->effects[0];
  EXPECT_EQ(first.x, 150 + 45) << "right held: 30 ahead at scale 1.5";
  EXPECT_EQ(first.y, 90 + 20);
  for (size_t k = 0; k < 5; ++k) {
    const Shot& s = match_->effects[k];
    EXPECT_EQ(s.z, 0);
    EXPECT_EQ(s.vx, 0);
    if (k == 0) continue;
    // The bands meet 30 ahead of the player, at x 180: pillars 1 and 2 stand between 120 and 180,
    // pillars 3 and 4 between 180 and 240.
    const bool behind = k <= 2;
    EXPECT_GE(s.x, behind ? 150 + 30 - 60 : 150 + 30) << k;
    EXPECT_LE(s.x, behind ? 150 + 30 : 150 + 90) << k;
    EXPECT_GE(s.y, 90);
    EXPECT_LE(s.y, 130);
  }
}

// ---- orb charge --------------------------------------------------------------------------

TEST_F(KKFinishersTest, OrbIsMadeOnFrame40OnlyWhileAIsHeld) {
  struct Case { int32_t release; size_t orbs; int16_t after; };
  // A is up on the release frame itself. Releasing on 40 means only 39 held frames and no orb,
  // while 41 has A down on frame 40 and gets one. Holding on until 90 still makes just one.
  const Case cases[] = {{20, 0, ActionState::Stand}, {40, 0, ActionState::Stand},
                        {41, 1, 441}, {90, 1, 441}};
  for (const Case& c : cases) {
    match_->effects.clear();
    Start(439);
    for (int n = 1; n < c.release; ++n) Update({kButtonA});
    EXPECT_EQ(me().actionState, 439) << "the charge goes on while A is held";
    Update();
    EXPECT_EQ(match_->effects.size(), c.orbs) << "released on frame " << c.release;
    EXPECT_EQ(me().actionState, c.after) << "released on frame " << c.release;
  }
  // The list was cleared at the start of each case, so this is the orb of the last one.
  ASSERT_EQ(match_->effects.size(), 1u);
  EXPECT_EQ(match_->effects[0].type, 10);
  EXPECT_EQ(match_->effects[0].lifetime, kUnlimitedLife);
  EXPECT_EQ(match_->effects[0].vx, 0);
}

// ---- fans and showers --------------------------------------------------------------------

TEST_F(KKFinishersTest, TurningFanGoesIntoTheShotList) {
  Start(351);
  Update();
  EXPECT_EQ(match_->shots.size(), 6u);
  EXPECT_EQ(match_->soundRequest[0], 1);
  // All six shots leave from one point 15 ahead of the player's 150; they differ only in how they
  // fly.
  for (const Shot& s : match_->shots) EXPECT_EQ(s.x, 150 + 15);
  EXPECT_EQ(RunUntilLeft(351), 35);
}

TEST_F(KKFinishersTest, ShowerFiresOneVolleyPerSpecialShotTurningEachTime) {
  me().specialShots = 5;
  Start(424);
  std::vector<int32_t> volleys;
  // Comparing the list size before and after each update finds the volleys: six shots every 8
  // frames, each volley using up one special shot.
  for (int n = 1; n <= 49; ++n) {
    const size_t before = match_->shots.size();
    Update();
    if (match_->shots.size() > before) {
      EXPECT_EQ(match_->shots.size() - before, 6u);
      volleys.push_back(me().stateFrame);
    }
  }
  EXPECT_EQ(volleys, (std::vector<int32_t>{1, 9, 17, 25, 33}));
  EXPECT_EQ(me().specialShots, 0);
  EXPECT_EQ(me().raisedBox, 1);
  // First shot of each volley: angle 2 x specialShots x 6 degrees, 12 degrees less each time.
  for (size_t v = 0; v + 1 < volleys.size(); ++v) {
    // The speed in y is squashed to 0.9, so it is divided out before the angle is taken. Index 6 x
    // v is the first shot of volley v, which counts on no shot having left the list meanwhile.
    // 0.1047198 is 6 degrees in radians.
    const double a0 = std::atan2(match_->shots[6 * v].vy / 0.9, match_->shots[6 * v].vx);
    const double a1 = std::atan2(match_->shots[6 * v + 6].vy / 0.9, match_->shots[6 * v + 6].vx);
    EXPECT_NEAR(a0 - a1, 2 * 0.1047198, 1e-4) << "volley " << v;
  }
  EXPECT_EQ(match_->shots[0].cell, 2) << "five left: cell 2";
  Update();
  EXPECT_EQ(me().actionState, kFall);
  EXPECT_EQ(me().vz, 0);
}

TEST_F(KKFinishersTest, LobThrowsOnFrame15AndLandsHard) {
  Start(453);
  me().z = 10;
  for (int n = 1; n <= 15; ++n) Update();
  ASSERT_EQ(match_->effects.size(), 1u);
  EXPECT_EQ(match_->effects[0].type, 13);
  EXPECT_DOUBLE_EQ(match_->effects[0].az, -0.2);
  // The landing frame depends on the fall from height 10, so the test only asks that it comes
  // after 17 and does not fix it.
  EXPECT_EQ(RunUntilLeft(453) > 17, true);
  EXPECT_EQ(me().actionState, ActionState::HardLand);
}

TEST_F(KKFinishersTest, SpecialShotChargeAddsOneOrFillsWithAKindSixItem) {
  struct Case { int16_t before; int16_t kind; int16_t after; bool sound; };
  // One charge adds 1 up to a limit of 5, and an item of kind 6 in hand fills the count at once,
  // from 1 to 5. The sound is made only when the count really rises, so starting at 5 is silent.
  const Case cases[] = {{0, 0, 1, true}, {4, 0, 5, true}, {5, 0, 5, false}, {1, 6, 5, true}};
  for (const Case& c : cases) {
    ClearSounds();
    me().specialShots = c.before;
    me().carriedKind = c.kind;
    Start(379);
    Update();
    EXPECT_EQ(me().specialShots, c.after) << c.before << " kind " << c.kind;
    EXPECT_EQ(match_->soundRequest[kSoundStatus] == 1, c.sound) << c.before;
    EXPECT_EQ(RunUntilLeft(379), 26);
  }
}

// ---- reflector ---------------------------------------------------------------------------

TEST_F(KKFinishersTest, ReflectorTurnsFlyingItemsAndListedShotsOnly) {
  // The two items differ only in state and the two shots only in the list that holds them, so
  // nothing else can explain which are turned.
  Item& flying = ItemAt(0, ItemState::Thrown, 165, 90, 20);
  Item& lying = ItemAt(1, ItemState::Lying, 165, 90, 20);
  match_->shots.push_back(ShotAt(2, 170, 90, 20));
  match_->effects.push_back(ShotAt(2, 170, 90, 20));
  Start(444);
  Update({kButtonA});
  Update({kButtonA});
  EXPECT_EQ(flying.thrower, 1) << "the mirror is empty before frame 3";
  Update({kButtonA});
  // A turned item changes hands as well as direction: player 0 becomes its thrower, just as he
  // becomes the owner of the turned shot.
  EXPECT_EQ(flying.thrower, 0);
  EXPECT_EQ(flying.vx, -2);
  EXPECT_EQ(flying.direction, -1);
  EXPECT_EQ(flying.tick, 1);
  EXPECT_EQ(lying.thrower, 1) << "a lying item is not turned";
  EXPECT_EQ(lying.vx, 2);
  EXPECT_EQ(match_->shots[0].owner, 0);
  EXPECT_EQ(match_->shots[0].vx, 1);
  EXPECT_EQ(match_->shots[0].vy, -0.5);
  EXPECT_EQ(match_->effects[0].owner, 2) << "effects are never reflected";
  EXPECT_EQ(match_->score[0][4], 10);
  EXPECT_EQ(match_->soundRequest[kSoundDeflect], 1);
}

TEST_F(KKFinishersTest, ReflectorEndsOnReleaseAndTurnsThroughItsTurnState) {
  Start(444);
  for (int n = 1; n <= 10; ++n) Update({kButtonA});
  EXPECT_EQ(me().actionState, 444);
  Update();  // frame 11
  EXPECT_EQ(me().actionState, 445);
  EXPECT_EQ(RunUntilLeft(445), 7);

  Start(444);
  for (int n = 1; n <= 6; ++n) Update({kButtonA, kButtonLeft});
  EXPECT_EQ(me().actionState, 444) << "no turn before frame 7";
  Update({kButtonA, kButtonLeft});
  EXPECT_EQ(me().actionState, 468);
  // Facing flips in the middle of the turn state, not on entering it. A is kept down throughout,
  // so that the turn leads back into the reflector.
  for (int n = 1; n <= 3; ++n) Update({kButtonA});
  EXPECT_EQ(me().facing, 1);
  Update({kButtonA});
  EXPECT_EQ(me().facing, -1) << "turned on frame 4";
  EXPECT_EQ(RunUntilLeft(468, {kButtonA}), 8);
  EXPECT_EQ(me().actionState, 444);
}

// ---- item lift -------------------------------------------------------------------------

TEST_F(KKFinishersTest, LiftRaisesEveryLooseItemAndTheLaunchSendsHoveringOnes) {
  // The item lies 110 pixels from the player, so the lift does not depend on reach. The carried
  // one and the empty slot 2 are there to show what it leaves alone.
  Item& lying = ItemAt(0, ItemState::Lying, 40, 60, 0);
  Item& carried = ItemAt(1, ItemState::Carried, 40, 60, 0);
  Start(348);
  Update();
  EXPECT_EQ(lying.state, ItemState::Rising);
  EXPECT_EQ(lying.thrower, 0);
  EXPECT_EQ(lying.vz, 1.0);
  EXPECT_EQ(carried.state, ItemState::Carried);
  EXPECT_EQ(match_->items[2].state, ItemState::Absent);
  EXPECT_EQ(match_->soundRequest[34], 1);

  // The rise is skipped by setting the hovering state by hand, since the launch picks up only
  // items in that state.
  lying.state = ItemState::Hovering;
  Start(350);
  Update();
  EXPECT_EQ(lying.state, ItemState::Homing);
  EXPECT_EQ(lying.live, 1);
  EXPECT_EQ(lying.throwPower, 2 * me().GetEffectiveThrowPower());
  EXPECT_EQ(RunUntilLeft(350), 30);
  EXPECT_EQ(me().actionState, ActionState::Stand);
}

TEST_F(KKFinishersTest, AirLiftHoversAndLands) {
  me().z = 30;
  Start(349);
  Update();
  EXPECT_DOUBLE_EQ(me().vz, 0.26);
  Update();
  EXPECT_DOUBLE_EQ(me().vz, 0.26 - 0.0205);
  // Putting the actor on the floor with a downward speed brings the landing on the next update,
  // without waiting for the slow fall.
  me().z = 0;
  me().vz = -1;
  Update();
  EXPECT_EQ(me().actionState, ActionState::Land);
}

// ---- power throw -------------------------------------------------------------------------

TEST_F(KKFinishersTest, PowerThrowReleasedEarlyKeepsTheItem) {
  Item& item = ItemAt(4, ItemState::Carried, 150, 90, 0);
  item.kind = 3;
  me().carriedItem = 4;
  me().carriedKind = 3;
  Start(380);
  // Here B is held for 38 frames and is up on the 39th, which cancels. The second run holds it one
  // frame longer and lets go on the 40th, which leads to the throw in 381.
  for (int n = 1; n < 39; ++n) Update({kButtonB});
  Update();
  EXPECT_EQ(me().actionState, ActionState::Stand);
  EXPECT_EQ(me().carriedKind, 3) << "released before frame 40: nothing thrown";
  EXPECT_EQ(item.state, ItemState::Carried);

  Start(380);
  for (int n = 1; n < 40; ++n) Update({kButtonB});
  Update();
  EXPECT_EQ(me().actionState, 381);
  Update();
  EXPECT_EQ(me().carriedKind, 0);
  EXPECT_EQ(item.state, 13);
  EXPECT_EQ(item.piercing, 1);
  EXPECT_EQ(RunUntilLeft(381), 18);
}

TEST_F(KKFinishersTest, PowerThrowWithNothingInHandTouchesNoItem) {
  Item& other = ItemAt(5, ItemState::Carried, 0, 0, 0);
  // What counts as an item in hand is a nonzero carriedKind. The index alone may point at a slot
  // that belongs to another player.
  me().carriedItem = 5;  // stale: someone else's
  me().carriedKind = 0;
  Start(381);
  Update();
  EXPECT_EQ(other.state, ItemState::Carried);
  EXPECT_EQ(other.piercing, 0);
}

// ---- copy, power-up, rising blast --------------------------------------------------------

TEST_F(KKFinishersTest, CopyTakesTheHeldSidesPlayerOrRestoresTheOwnAttributes) {
  match_->actors[3].attackA = 41;
  me().attackA = 5;
  me().boosted = 1;
  Start(403);
  Update({kButtonRight});
  EXPECT_EQ(me().copiedAttributes, 1);
  EXPECT_EQ(me().boosted, 0);
  // The copy takes the other player's effective rating, which need not equal the raw 41 set above.
  EXPECT_EQ(me().attackA, match_->actors[3].GetEffectiveAttackA());
  EXPECT_EQ(match_->soundRequest[40], 1);
  EXPECT_EQ(RunUntilLeft(403), 15);
  EXPECT_EQ(me().actionState, kFall);

  // 77 is only a marker; the check below needs it to be overwritten when the own attributes
  // return.
  me().attackA = 77;
  Start(403);
  Update();
  EXPECT_EQ(me().copiedAttributes, 0) << "no direction: the copy is dropped";
  EXPECT_NE(me().attackA, 77) << "the own attributes are loaded back";
}

TEST_F(KKFinishersTest, PowerUpStartsThePowerTimerWhenItEnds) {
  // The power timer is set by the update that ends the state and is counted down later in that
  // same update. With the order reversed it would read 480.
  Start(317);
  EXPECT_EQ(RunUntilLeft(317), 21);
  EXPECT_EQ(me().powerTimer, 480 - 1) << "set to 480, then counted down by the frame";
  EXPECT_EQ(me().actionState, kFall);
}

TEST_F(KKFinishersTest, RisingBlastCostsThreeEveryTime) {
  for (int use = 0; use < 2; ++use) {
    // Reset before each use, so that both must show the full cost of 3, which the player pays
    // himself.
    me().pendingDamage = 0;
    match_->effects.clear();
    Start(443);
    Update({kButtonA, kButtonB});
    EXPECT_EQ(me().pendingDamage, 3) << "use " << use;
    EXPECT_EQ(me().invincibleTimer, 7 - 1) << "set to 7, then counted down by the frame";
    ASSERT_EQ(match_->effects.size(), 1u);
    EXPECT_EQ(match_->effects[0].type, 4);
    EXPECT_EQ(RunUntilLeft(443, {kButtonA, kButtonB}) > 4, true);
    EXPECT_EQ(me().actionState, ActionState::HardLand);
  }
}

}  // namespace

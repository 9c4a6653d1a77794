/*
 * Drives single items through UpdateItems frame by frame, and through direct StrikeItem and
 * CheckItemContact calls, on a flat box stage with four players in a row. Throw writes an item
 * straight into a chosen state, and the tests read back its state, speed and position together
 * with what it left on the match: actor hits, scores, sound requests, shots and effects. For a
 * level or homing throw, a hit or a wall first clears live and the change of state comes on the
 * following update, so those tests wait for live to drop and then update once more.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/item_update.h"
#include "match_stub.h"
#include "support/headless_fixture.h"

namespace {

// Players stand at y 100, x 40, 130, 220 and 310, each on his own side. Items flown at
// y 150 pass everybody by.
Item& PutInFlight(EventAbstract& m, int16_t state, int16_t kind, int x, int y, int z, double vx,
                  int16_t direction, int16_t thrower, int i = 0) {
  Item& it = m.items[i];
  it.kind = kind;
  it.SetUp(0);
  it.index = static_cast<int16_t>(i);
  // These fields are written after SetUp, so the values passed in stand whatever SetUp put there.
  // The tick of 0 matters: on that first frame a throw state turns the given vx into its flying
  // speed and sets its lift.
  it.state = state;
  it.live = 1;
  it.tick = 0;
  it.thrower = thrower;
  it.direction = direction;
  it.vx = vx;
  it.x = static_cast<int16_t>(x);
  it.y = static_cast<int16_t>(y);
  it.z = static_cast<int16_t>(z);
  return it;
}

// Players stand at y 100, x 40, 130, 220 and 310, each on his own side. Items flown at
// y 150 pass everybody by.
class Items : public HeadlessTest {
 protected:
  Item& Throw(int16_t state, int16_t kind, int x, int y, int z, double vx, int16_t direction, int16_t thrower,
              int i = 0) {
    return PutInFlight(match, state, kind, x, y, z, vx, direction, thrower, i);
  }
  // Updates until the predicate holds; the number of updates, or -1 after limit.
  template <typename Pred>
  int UpdateUntil(Pred done, int limit = 400) {
    // Counts from 1, so the result is the number of updates made, and the predicate is not asked
    // before the first one. Callers check for a result above 0, since -1 means the limit ran out.
    for (int n = 1; n <= limit; ++n) {
      UpdateItems(match);
      if (done()) return n;
    }
    return -1;
  }
  StubMatch match;
};

TEST_F(Items, LongKindThrowUsesTheStoredSpeedFirst) {
  // The first frame moves by the stored 0.8, which does not reach a whole pixel, and only then is
  // the throw speed set: 0.8 doubled and turned by direction -1 gives -1.6. Height likewise uses
  // the speed from before gravity: on the second frame z goes from 20 to 23 with vz 3, and vz then
  // drops to 2.68.
  Item& it = Throw(ItemState::Thrown, 11, 200, 150, 20, 0.8, -1, 0);
  UpdateItems(match);
  EXPECT_EQ(it.x, 200) << "0.8 is below a pixel";
  EXPECT_EQ(it.vx, -1.6);
  EXPECT_EQ(it.vz, 3);
  UpdateItems(match);
  EXPECT_EQ(it.x, 198) << "-1.6 dithered at tick 1 is -2.2";
  EXPECT_EQ(it.z, 23);
  EXPECT_DOUBLE_EQ(it.vz, 3 - 0.32);
  UpdateItems(match);
  EXPECT_DOUBLE_EQ(it.vz, 3 - 0.32 - 0.32);

  // Takes a slot of its own, because the first item stays in the match and goes on updating. The
  // heavy throw starts lower, at vz 1.5, and loses 0.0544 a frame where the long kind above loses
  // 0.32.
  Item& heavy = Throw(ItemState::HeavyThrow, 12, 200, 150, 20, 0.8, 1, 0, 1);
  UpdateItems(match);
  EXPECT_DOUBLE_EQ(heavy.vx, 2.4000000000000004) << "kind 12 triples";
  EXPECT_EQ(heavy.vz, 1.5);
  UpdateItems(match);
  EXPECT_DOUBLE_EQ(heavy.vz, 1.5 - 0.0544);

  // A lob multiplies the stored 1.0 by 2.5 and rises at 4, with its own fall of 0.288 a frame.
  Item& lob = Throw(ItemState::Lobbed, 3, 100, 150, 20, 1.0, 1, 0, 2);
  UpdateItems(match);
  EXPECT_EQ(lob.vx, 2.5);
  EXPECT_EQ(lob.vz, 4);
  UpdateItems(match);
  EXPECT_DOUBLE_EQ(lob.vz, 4 - 0.288);
}

TEST_F(Items, ALevelThrowFliesStraightToTheWallAndBouncesBack) {
  // At y 150 the item is 50 away from the players' row, so the wall is what ends the flight.
  Item& it = Throw(ItemState::Thrown, 1, 250, 150, 20, 1.0, 1, 0);
  UpdateItems(match);
  EXPECT_EQ(it.vx, 4);
  const int n = UpdateUntil([&] { return it.live == 0; });
  ASSERT_GT(n, 0) << "never reached the wall";
  EXPECT_EQ(it.z, 20) << "no gravity on a level throw";
  // Short of the wall by 8 pixels, less the float error of step - penetration.
  EXPECT_GE(it.x, 359);
  EXPECT_LE(it.x, 360);
  EXPECT_EQ(it.state, ItemState::Thrown);
  // live is already 0 but the state is still Thrown; this next update is the one that turns the
  // item round and cuts its speed from 4 to -0.8.
  UpdateItems(match);
  EXPECT_EQ(it.state, ItemState::Bounce1);
  EXPECT_EQ(it.direction, -1);
  EXPECT_DOUBLE_EQ(it.vx, -0.8);
}

TEST_F(Items, ALyingItemKeepsEightPixelsFromTheWall) {
  // At x 365 the item's right side, 8 pixels on, lies at 373, which is 5 past the wall at 368, so
  // it is pushed back to 360. The second update shows that it rests there instead of being pushed
  // again.
  Item& it = Throw(ItemState::Lying, 1, 365, 150, 0, 0, 1, 0);
  it.live = 0;
  UpdateItems(match);
  EXPECT_EQ(it.x, 360);
  UpdateItems(match);
  EXPECT_EQ(it.x, 360);
  EXPECT_EQ(it.state, ItemState::Lying);
}

TEST_F(Items, BouncesInThreeHopsThenLies) {
  Item& it = Throw(ItemState::Bounce1, 1, 250, 150, 0, -0.8, 1, 0);
  it.live = 0;
  // The list starts with the state itself and grows only on a change, so it records the path from
  // Bounce1, which is 3, to Lying, which is 0.
  std::vector<int16_t> states = {it.state};
  int landings = 0;
  for (int n = 0; n < 400 && it.state != ItemState::Lying; ++n) {
    UpdateItems(match);
    if (match.soundRequest[17]) ++landings;
    // Cleared by hand so that the next landing is counted as a new one; a request left set would
    // be counted again on later updates.
    match.soundRequest[17] = 0;
    if (it.state != states.back()) states.push_back(it.state);
    EXPECT_GE(it.z, 0) << "never below the floor";
  }
  EXPECT_EQ(states, (std::vector<int16_t>{3, 4, 5, 0}));
  EXPECT_EQ(landings, 3) << "a landing sound on each hop";
  EXPECT_EQ(it.vx, 0);
  EXPECT_EQ(it.z, 0);
  EXPECT_LT(it.x, 250) << "it hopped along its way";
}

TEST_F(Items, HomingFliesAtTheNearestOtherPlayer) {
  // The thrower at x 40 is only 20 away from the item at x 60, while player 1 at x 130 is 70 away,
  // so a search that failed to leave out the thrower would pick him.
  Item& it = Throw(ItemState::Homing, 1, 60, 100, 20, 0, 1, 0);
  const int n = UpdateUntil([&] { return it.live == 0; });
  ASSERT_GT(n, 0);
  EXPECT_GT(it.vx, 3.9) << "aimed along x at 4..7 pixels a frame";
  EXPECT_EQ(match.actors[1].lastAttacker, 0) << "player 1, nearest to the item, was hit";
  EXPECT_EQ(match.actors[1].impact, 1);
  EXPECT_EQ(match.score[0][0], 5);
  EXPECT_EQ(match.actors[0].lastAttacker, kNoAttacker) << "the thrower is never its target";
  // Kept because the bounce overwrites vx. A quarter of the flying speed is sent back, but at most
  // 1.3: 4 gives -1, while 7 would give 1.75 and is held to -1.3.
  const double vxBefore = it.vx;
  UpdateItems(match);
  EXPECT_EQ(it.state, ItemState::Bounce1);
  EXPECT_EQ(it.direction, -1);
  EXPECT_DOUBLE_EQ(it.vx, -std::min(vxBefore * 0.25, 1.3));
}

TEST_F(Items, ExplodingThrowBlastsAndVanishes) {
  // The blast takes the thrower's shotPower and adds 16, so 8 gives the 24 checked below.
  match.actors[0].shotPower = 8;
  Item& it = Throw(ItemState::ExplodingThrow, 3, 100, 100, 10, 1.0, 1, 0);
  ASSERT_GT(UpdateUntil([&] { return it.state == ItemState::Exploding; }), 0);
  EXPECT_EQ(match.actors[1].lastAttacker, 0) << "the blast began with a hit";
  EXPECT_EQ(it.vx, 0);
  // The hit changes the state and stops the item; the blast itself appears on the next update, at
  // the place where the item stopped, so x is kept for comparing.
  const int16_t x = it.x;
  EXPECT_TRUE(match.effects.empty());
  UpdateItems(match);
  ASSERT_EQ(match.effects.size(), 1u);
  const Shot& blast = match.effects[0];
  EXPECT_EQ(blast.type, 4);
  EXPECT_EQ(blast.lifetime, 20);
  EXPECT_EQ(blast.size, 20);
  EXPECT_EQ(blast.power, 8 + 16);
  EXPECT_EQ(blast.owner, 0);
  EXPECT_EQ(blast.blockable, 0);
  EXPECT_EQ(blast.x, x);
  EXPECT_EQ(blast.z, 10);
  // One update has already been spent on the blast, so this loop makes it 25 in all. The 26th
  // removes the item.
  for (int tick = 2; tick <= 25; ++tick) UpdateItems(match);
  EXPECT_EQ(it.state, ItemState::Exploding) << "still exploding at tick 25";
  UpdateItems(match);
  EXPECT_EQ(it.state, ItemState::Absent);
  EXPECT_EQ(it.x, 0);
  EXPECT_EQ(match.effects.size(), 1u) << "one blast only";

  // From x 340 at y 150 no player is in the way, so only the wall can set it off.
  Item& wall = Throw(ItemState::ExplodingThrow, 3, 340, 150, 10, 1.0, 1, 0, 1);
  ASSERT_GT(UpdateUntil([&] { return wall.state == ItemState::Exploding; }), 0) << "a wall sets it off too";
}

TEST_F(Items, TurretFiresAtThePlayersInTurn) {
  match.actors[2].throwPower = 3;
  match.actors[2].shotPower = 8;
  match.series.team[2] = 12;
  match.actors[3].actionState = ActionState::Out;
  Item& it = Throw(ItemState::TurretThrow, 4, 300, 150, 0, 1.0, 1, 2);
  ASSERT_GT(UpdateUntil([&] { return it.state == ItemState::Turret; }), 0);
  EXPECT_EQ(it.direction, -1) << "turns to face back from the wall";
  std::vector<int16_t> targets;
  for (int tick = 1; tick <= 24; ++tick) {
    const size_t before = match.shots.size();
    UpdateItems(match);
    if (match.shots.size() > before) {
      const Shot& s = match.shots.back();
      EXPECT_EQ(tick % 3, 0);
      // The turn follows the tick: 3 gives player 1, 6 gives 2, 9 gives 3, 12 gives 0, then round
      // again. Ticks 9 and 21 fall to player 3, who is out. His turn is lost and not passed on, so
      // 24 ticks yield six shots and not eight.
      const int p = (tick / 3) % 4;
      targets.push_back(static_cast<int16_t>(p));
      // Depth differences count double in the aim, and the angle then gives both parts of a speed
      // of 1.5. p is worked out from the tick and not read from the shot, so a shot aimed at
      // another player would fail here.
      const double a = std::atan2(2.0 * (match.actors[p].y - it.y), double(match.actors[p].x - it.x));
      EXPECT_DOUBLE_EQ(s.vx, std::cos(a) * 1.5);
      EXPECT_DOUBLE_EQ(s.vy, std::sin(a) * 1.5);
      EXPECT_EQ(s.owner, 2);
      EXPECT_EQ(s.lifetime, 150);
      EXPECT_EQ(s.lifeLeft, 150);
      EXPECT_EQ(s.power, 11) << "throw power plus shot power";
      EXPECT_EQ(s.cell, 1) << "team 12 fires cell 1";
      EXPECT_EQ(s.direction, -1);
      EXPECT_EQ(s.z, 20);
      EXPECT_EQ(s.x, it.x);
      EXPECT_EQ(match.soundRequest[kSoundShot], 1);
      match.soundRequest[kSoundShot] = 0;
    }
  }
  EXPECT_EQ(targets, (std::vector<int16_t>{1, 2, 0, 1, 2, 0})) << "player 3 is out; its thrower is a target";
  // The 25th update ends the turret state, and the item drops with a small speed in the direction
  // it faces.
  UpdateItems(match);
  EXPECT_EQ(it.state, ItemState::Bounce1);
  EXPECT_EQ(it.vx, -0.5);
}

TEST_F(Items, StrikingAFlyingItem) {
  Item& it = Throw(ItemState::Thrown, 1, 200, 150, 20, 1.0, 1, 0);
  // The order counts: the two refused strikes must leave the item live, since the accepted one
  // ends its flight. With the item at x 200, a box that begins at 204 misses and one that begins
  // at 203 hits, so the item's own box reaches 203 but not 204.
  const HitBox on = MakeHitBox(195, 149, 10, 205, 151, 30);
  EXPECT_EQ(StrikeItem(match, 1, 0, on, 0), 0) << "not allowed";
  EXPECT_EQ(StrikeItem(match, 1, 0, MakeHitBox(204, 149, 10, 210, 151, 30), 1), 0) << "box misses";
  EXPECT_EQ(StrikeItem(match, 1, 0, MakeHitBox(203, 151, 25, 210, 160, 30), 1), 1) << "the point box corner";
  EXPECT_EQ(it.live, 0);
  EXPECT_EQ(match.score[1][4], 5);
  EXPECT_EQ(match.soundRequest[kSoundDeflect], 1);
  UpdateItems(match);
  EXPECT_EQ(it.state, ItemState::Bounce1) << "bounces back on the next update";

  // Being live is not enough: these states refuse a box that covers the item, and live stays 1.
  // Slot 1 is set up afresh for each state.
  for (int16_t state : {ItemState::HeavyThrow, ItemState::PlainThrow, ItemState::Lobbed, ItemState::Lying}) {
    Item& other = Throw(state, 1, 200, 150, 20, 1.0, 1, 0, 1);
    EXPECT_EQ(StrikeItem(match, 1, 1, on, 1), 0) << "state " << state << " cannot be struck";
    EXPECT_EQ(other.live, 1);
  }
}

TEST_F(Items, AReturningItemIsCaughtByAnEmptyHandedThrower) {
  Item& it = Throw(ItemState::ReturningThrow, 1, 60, 100, 15, 0.5, 1, 0, 2);
  int turnedAt = -1;
  const int n = UpdateUntil([&] {
    // Notes the tick at the first update that leaves the item facing back; later updates find
    // turnedAt set and keep it.
    if (turnedAt < 0 && it.direction == -1) turnedAt = it.tick;
    return it.state == ItemState::Carried;
  });
  ASSERT_GT(n, 0) << "never caught";
  EXPECT_EQ(turnedAt, 25);
  EXPECT_EQ(match.actors[0].carriedItem, 2);
  EXPECT_EQ(match.actors[0].carriedKind, 1);
  EXPECT_EQ(it.x, 0);
  EXPECT_EQ(it.vx, 0);
  EXPECT_EQ(match.actors[0].lastAttacker, kNoAttacker) << "the thrower is touched, not hit";

  // A second match gives the same throw to a thrower who already holds kind 3. The loop stops
  // below x 33, which is past him at x 40, so by then the item has crossed his place without being
  // caught.
  StubMatch busy;
  busy.actors[0].carriedKind = 3;
  Item& other = PutInFlight(busy, ItemState::ReturningThrow, 1, 60, 100, 15, 0.5, 1, 0, 2);
  int k = 0;
  for (; k < 100 && other.x >= 33; ++k) UpdateItems(busy);
  EXPECT_LT(k, 100) << "it should fly past its thrower";
  EXPECT_NE(other.state, ItemState::Carried) << "a thrower with full hands lets it fly on";
  EXPECT_EQ(busy.actors[0].carriedKind, 3);
  busy.ReleaseMatchResources();
}

TEST_F(Items, PiercingAndGliding) {
  Item& it = Throw(ItemState::Thrown, 1, 100, 100, 10, 1.0, 1, 0);
  // With piercing set a hit leaves live at 1, so one throw can reach player 1 at x 130 and then
  // player 2 at x 220.
  it.piercing = 1;
  ASSERT_GT(UpdateUntil([&] { return match.actors[1].lastAttacker == 0; }), 0);
  EXPECT_EQ(it.live, 1) << "a piercing item stays live";
  ASSERT_GT(UpdateUntil([&] { return match.actors[2].lastAttacker == 0; }), 0) << "and hits the next player";

  StubMatch glide;
  Item& g = PutInFlight(glide, ItemState::Gliding, 1, 100, 100, 10, 1, 1, 0);
  // Piercing is set here as well to show that gliding does not heed it: the first hit clears live.
  // The update after that leads to Sinking, where a level throw would go to Bounce1.
  g.piercing = 1;
  UpdateItems(glide);
  EXPECT_DOUBLE_EQ(g.vx, 2.2);
  for (int k = 0; k < 40 && g.live; ++k) UpdateItems(glide);
  EXPECT_EQ(g.live, 0) << "a gliding item stops at its first hit, piercing or not";
  EXPECT_EQ(glide.actors[1].lastAttacker, 0);
  UpdateItems(glide);
  EXPECT_EQ(g.state, ItemState::Sinking);
  glide.ReleaseMatchResources();
}

TEST_F(Items, FallingStatesSetTheirLiftOnceThenFall) {
  struct Case {
    int16_t state;
    int32_t tick;
    double vzIn, vzOut;
  };
  // Rows with tick 0 replace the incoming -1 with the state's own lift. Rows with tick 3 keep the
  // given speed and apply gravity: Bounce2 goes from 1 to 0.68, Sinking from 0.5 to 0.42. The last
  // row shows a ceiling for Sinking, since 3 less 0.08 would be 2.92 but comes out as 2.
  const Case cases[] = {
      {ItemState::Bounce1, 0, -1, 1.8}, {ItemState::Bounce2, 0, -1, 3.5}, {ItemState::Bounce3, 0, -1, 2},
      {ItemState::Sinking, 0, -1, 0},   {ItemState::Bounce2, 3, 1, 1 - 0.32},
      {ItemState::Sinking, 3, 0.5, 0.5 - 0.08}, {ItemState::Sinking, 3, 3, 2},
  };
  for (const Case& c : cases) {
    StubMatch m;
    // Height 60 keeps the item clear of the floor for this one update, so a landing cannot change
    // its state or tick.
    Item& it = PutInFlight(m, c.state, 1, 200, 150, 60, 0, 1, 0);
    it.live = 0;
    it.tick = c.tick;
    it.vy = 0.7;
    it.vz = c.vzIn;
    UpdateItems(m);
    EXPECT_DOUBLE_EQ(it.vz, c.vzOut) << "state " << c.state << " tick " << c.tick;
    EXPECT_EQ(it.vy, c.tick == 0 ? 0 : 0.7) << "state " << c.state << ": depth motion stops on the first frame";
    EXPECT_EQ(it.tick, c.tick + 1) << "in the air";
    m.ReleaseMatchResources();
  }

  Item& sinking = Throw(ItemState::Sinking, 1, 200, 150, 6, 0.3, 1, 0);
  sinking.live = 0;
  ASSERT_GT(UpdateUntil([&] { return sinking.state == ItemState::Lying; }), 0);
  EXPECT_EQ(sinking.z, 0);
  EXPECT_EQ(sinking.vx, 0);
  EXPECT_EQ(match.soundRequest[17], 1) << "kind 1 lands with sound 17";
}

TEST_F(Items, ALiftedItemHoversWhileItsThrowerHoldsTheSkill) {
  // Action states 348 and 349 both count as holding the skill; Stand, set further down, lets the
  // item drop.
  match.actors[0].actionState = 348;
  Item& it = Throw(ItemState::Rising, 1, 200, 150, 58, 1.0, 1, 0);
  // 58 plus 4 is 62, past the hovering height of 60, so the state changes within this same update
  // and tick starts again from 0.
  it.vz = 4;
  UpdateItems(match);
  EXPECT_EQ(it.z, 62);
  EXPECT_EQ(it.state, ItemState::Hovering) << "hovers from height 60";
  EXPECT_EQ(it.tick, 0);
  UpdateItems(match);
  EXPECT_EQ(it.vz, 0) << "stops rising on its first hovering frame";
  EXPECT_EQ(it.tick, 1);
  const int16_t z = it.z;
  match.actors[0].actionState = 349;
  UpdateItems(match);
  EXPECT_EQ(it.z, z);
  EXPECT_EQ(it.state, ItemState::Hovering);
  match.actors[0].actionState = ActionState::Stand;
  UpdateItems(match);
  EXPECT_EQ(it.state, ItemState::Bounce1) << "drops once the thrower lets go";
  EXPECT_EQ(it.direction, -1);
  EXPECT_DOUBLE_EQ(it.vx, -0.25);

  // Let go on the very frame it reaches hovering height: it spends that frame hovering,
  // and the hovering step drops it on the next, turned about again.
  Item& late = Throw(ItemState::Rising, 1, 100, 150, 58, 1.0, 1, 0, 1);
  // The thrower stands by now, so the first update turns the item and quarters its speed, from 1.0
  // to -0.25, yet leaves it hovering. The second does the same once more: -0.25 becomes 0.0625 and
  // direction returns to 1.
  late.vz = 4;
  UpdateItems(match);
  EXPECT_EQ(late.z, 62);
  EXPECT_EQ(late.state, ItemState::Hovering) << "a rising item at height 60 hovers this frame";
  EXPECT_EQ(late.tick, 0);
  EXPECT_EQ(late.direction, -1);
  EXPECT_DOUBLE_EQ(late.vx, -0.25);
  UpdateItems(match);
  EXPECT_EQ(late.vz, 0);
  EXPECT_EQ(late.state, ItemState::Bounce1) << "then drops";
  EXPECT_EQ(late.direction, 1);
  EXPECT_DOUBLE_EQ(late.vx, 0.0625);

  // Dropped at height 70 while still rising: its frame is spent in the hovering state.
  Item& high = Throw(ItemState::Rising, 1, 140, 150, 70, 1.0, 1, 0, 2);
  UpdateItems(match);
  EXPECT_EQ(high.state, ItemState::Hovering);
  // Below height 60 a dropped item simply falls.
  Item& low = Throw(ItemState::Rising, 1, 180, 150, 30, 1.0, 1, 0, 3);
  UpdateItems(match);
  EXPECT_EQ(low.state, ItemState::Bounce1);
}

TEST_F(Items, SteeredThrowTurnsInDepthTowardThePlayerAhead) {
  // The players ahead stand at y 100 and the item at y 140, so it steers toward lower y, with vy
  // changing by -0.08 a frame.
  Item& it = Throw(ItemState::SteeredThrow, 1, 100, 140, 10, 0.5, 1, 0);
  UpdateItems(match);
  EXPECT_EQ(it.vy, 0) << "no steering on the first frame";
  UpdateItems(match);
  EXPECT_DOUBLE_EQ(it.vy, -0.08);
  UpdateItems(match);
  EXPECT_DOUBLE_EQ(it.vy, -0.16);
}

TEST_F(Items, LeavingTheAreaRemovesIt) {
  // The wall would stop an item at x 360, and the area reaches to 1000. Moving the wall to 2000
  // and the area's edge to 300 lets the item leave the area before it can bounce.
  match.stage->xMax = 2000;
  match.stage->areaXMax = 300;
  Item& it = Throw(ItemState::Thrown, 1, 280, 150, 10, 1.0, 1, 0);
  ASSERT_GT(UpdateUntil([&] { return it.state == ItemState::Absent; }, 20), 0);
  EXPECT_EQ(it.x, 0);
  EXPECT_EQ(it.y, 0);
  EXPECT_EQ(it.tick, 0);

  // A carried item is moved and area-checked like any other.
  Item& carried = Throw(ItemState::Carried, 1, 295, 150, 10, 3.0, 1, 0, 1);
  // 295 plus 3 is 298, still inside; the next step reaches 301, and x above 300 counts as outside.
  UpdateItems(match);
  EXPECT_EQ(carried.x, 298) << "moved by its own velocity";
  UpdateItems(match);
  EXPECT_EQ(carried.state, ItemState::Absent) << "and gone once past the area";
}

TEST_F(Items, ContactWritesTheVictimsAccumulators) {
  struct Case {
    const char* what;
    int16_t state, strengthB;
    double throwPower;
    int16_t direction;
    double impact, knockVx, knockVz;
  };
  // Impact is strengthB plus throwPower, less any fraction, with the sign of direction: 10 and 14
  // give -24, 5 and 0.7 give 5. Strength 10 or 20 knocks back at 3 and strength 5 at 1, and a
  // heavy throw multiplies that by 1.2. Either kind of heaviness sets knockVz to 1; the light hit
  // leaves the victim's 0.5 alone.
  const Case cases[] = {
      {"heavy", ItemState::Thrown, 10, 14, -1, -24, -3, 1},
      {"heavy throw", ItemState::HeavyThrow, 5, 0.7, 1, 5, 1.2, 1},
      {"heavy throw and heavy", ItemState::HeavyThrow, 20, 4, 1, 24, 3.5999999999999996, 1},
      {"light", ItemState::Thrown, 5, 0.9, 1, 5, 1, 0.5},
  };
  for (const Case& c : cases) {
    StubMatch m;
    Actor& victim = m.actors[1];
    victim.knockVz = 0.5;
    victim.cpuParams[1] = 7;
    Item& it = m.items[0];
    it.kind = 1;
    it.size = 10;
    it.state = c.state;
    it.strengthB = c.strengthB;
    it.throwPower = c.throwPower;
    it.direction = c.direction;
    it.thrower = 3;
    it.x = victim.x;
    it.y = victim.y;
    it.z = 10;
    EXPECT_EQ(CheckItemContact(m, 1, 0), kItemHitPlayer) << c.what;
    EXPECT_EQ(victim.impact, c.impact) << c.what;
    EXPECT_DOUBLE_EQ(victim.knockVx, c.knockVx) << c.what;
    EXPECT_EQ(victim.knockVz, c.knockVz) << c.what;
    EXPECT_EQ(victim.lastAttacker, 3) << c.what;
    // The damage does not follow strengthB or throwPower: it is 14 in all four rows.
    EXPECT_EQ(victim.damageFrom[3], 14) << c.what;
    EXPECT_EQ(m.score[3][0], 5) << c.what;
    EXPECT_EQ(m.soundRequest[kSoundThrownHit], 1) << c.what;
    m.ReleaseMatchResources();
  }
}

TEST_F(Items, ContactImmunityThrowerAndTeammates) {
  Item& it = match.items[0];
  it.kind = 1;
  it.size = 10;
  it.state = ItemState::Thrown;
  // Thrower 0 matters twice: player 1 is put on his side for the teammate check, and the last two
  // checks test him against his own item.
  it.thrower = 0;
  it.x = match.actors[1].x;
  it.y = 100;
  it.z = 10;
  match.actors[1].invincibleTimer = 3;
  EXPECT_EQ(CheckItemContact(match, 1, 0), kNoContact) << "invincible";
  match.actors[1].invincibleTimer = 0;
  match.actors[1].actionState = 104;
  EXPECT_EQ(CheckItemContact(match, 1, 0), kNoContact) << "class 3 lets items pass";
  match.actors[1].actionState = ActionState::Dash;
  match.actors[1].dashing = 1;
  match.actors[1].side = 0;
  EXPECT_EQ(CheckItemContact(match, 1, 0), kItemHitPlayer) << "a dashing teammate is still hit";
  it.y = 106;
  EXPECT_EQ(CheckItemContact(match, 1, 0), kNoContact) << "depth 6 away is out of reach";

  it.x = match.actors[0].x;
  it.y = 100;
  // Tick 15 is the last one on which the thrower is left alone. At 16 he is touched, which has its
  // own return value, apart from a hit.
  it.tick = 15;
  EXPECT_EQ(CheckItemContact(match, 0, 0), kNoContact) << "the thrower is untouched early on";
  it.tick = 16;
  EXPECT_EQ(CheckItemContact(match, 0, 0), kItemTouchedThrower);
}

}  // namespace

namespace {

TEST_F(Items, AThrowerOutsideThePlayersIndexesNothing) {
  // Thrower 9 and, further down, -3 are no index into four players. The hit still lands and 9 is
  // stored as lastAttacker, but no score row is touched.
  Item& it = Throw(ItemState::Thrown, 1, 120, 100, 10, 1.0, 1, 9);
  ASSERT_GT(UpdateUntil([&] { return match.actors[1].lastAttacker == 9; }, 20), 0)
      << "the hit lands and names the thrower as given";
  for (const auto& row : match.score) {
    for (int32_t counter : row) EXPECT_EQ(counter, 0) << "nobody scores for an unknown thrower";
  }
  Item& turret = Throw(ItemState::Turret, 4, 200, 150, 0, 0, 1, 9, 1);
  Item& homing = Throw(ItemState::Homing, 1, 200, 150, 10, 0, 1, -3, 2);
  // Thirty updates outlast the 25 that a turret needs to take its turns and drop, so the empty
  // shot list covers its whole firing time.
  for (int k = 0; k < 30; ++k) UpdateItems(match);
  EXPECT_TRUE(match.shots.empty()) << "a turret without a thrower fires nothing";
  EXPECT_EQ(turret.state, ItemState::Bounce1) << "and drops down as usual after its last tick";
  EXPECT_NE(homing.state, ItemState::Absent);
  (void)it;
}

}  // namespace

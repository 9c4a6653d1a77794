/*
 * Updates the race one racer at a time to pin what happens as someone passes the goal: he is
 * parked for race points on an earlier course, placed and left running on the last one, and a
 * racer he carries is tossed clear. The fixture stands everyone ten short of the goal, and Cross
 * moves one racer over it and updates him alone, so arrivals come in the order of the calls. The
 * arrival count and lane order are kept in the shared race state. The walking speed is checked
 * apart, on a bare actor.
 */
#include <gtest/gtest.h>

#include "cc_test_match.h"
#include "core/action_state.h"
#include "core/actor.h"
#include "modes/cc/cc_states.h"

namespace {

// The goal past x = 300; all four racers standing just before it, at depth 80 + 20p.
class CCArrivalTest : public CCMatchTest {
 protected:
  // The base set-up runs before the course and the actors are touched. The racers end up at depths
  // 80, 100, 120 and 140, so no two share a row.
  void SetUp() override {
    CCMatchTest::SetUp();
    course().goalX = 300;
    for (int16_t p = 0; p < kPlayerCount; ++p) {
      Actor& a = match_->actors[p];
      a.actionState = ActionState::Stand;
      a.x = 290;
      a.y = static_cast<int16_t>(80 + 20 * p);
      a.z = 0;
    }
  }
  Actor& racer(int p) { return match_->actors[p]; }
  // Racer p over the line this frame.
  void Cross(int16_t p) {
    racer(p).x = 301;
    // UpdateActor is called directly here, so the frame count has to be stepped by hand. Row p of
    // the table names the other three racers, never p himself.
    match_->frameCount += 1;
    const int16_t o[4][3] = {{1, 2, 3}, {0, 2, 3}, {0, 1, 3}, {0, 1, 2}};
    match_->UpdateActor(p, o[p][0], o[p][1], o[p][2]);
  }
};

// The order 2, 0, 3, 1 differs from the player numbers, so points or lanes handed out by player
// number would fail. The first pass, for example, expects racer 2 to hold 20 points and lane 0.
TEST_F(CCArrivalTest, OnTheEarlyCoursesArrivalsAreParkedAndEarnRacePoints) {
  race().currentCourse = 7;
  const int16_t order[4] = {2, 0, 3, 1};
  const int32_t points[4] = {20, 10, 5, 0};
  for (int k = 0; k < 4; ++k) {
    const int16_t p = order[k];
    // A speed other than zero lets the check below show that parking clears it.
    racer(p).vx = 2;
    racer(p).cpuPlan = 3;
    Cross(p);
    EXPECT_EQ(racer(p).actionState, ActionState::Parked) << "arrival " << k;
    EXPECT_EQ(racer(p).x, 496);
    EXPECT_EQ(racer(p).y, 0);
    EXPECT_EQ(racer(p).z, 256);
    EXPECT_EQ(racer(p).vx, 0);
    EXPECT_EQ(racer(p).cpuPlan, kPlanMoveUnderWay);
    EXPECT_EQ(match_->score[p][1], points[k]) << "arrival " << k;
    EXPECT_EQ(race().laneOrder[k], p);
    EXPECT_EQ(race().arrivals, k + 1);
    EXPECT_EQ(match_->place[p], kPlaceStillPlaying) << "the race places only on the last course";
  }
  // Racer 2 is set down at x 301 again but is still in the parked state, so neither the count nor
  // his 20 points may change.
  Cross(2);
  EXPECT_EQ(race().arrivals, 4) << "a parked racer does not arrive again";
  EXPECT_EQ(match_->score[2][1], 20);
}

TEST_F(CCArrivalTest, OnTheLastCourseTheArrivalOrderIsThePlaceAndTheyRunOn) {
  race().currentCourse = 16;
  Cross(3);
  EXPECT_EQ(match_->place[3], 0);
  EXPECT_TRUE(Requested(23));
  EXPECT_EQ(racer(3).actionState, ActionState::Stand) << "he keeps running";
  EXPECT_EQ(racer(3).x, 301);
  EXPECT_EQ(match_->score[3][1], 0) << "no race points on the last course";
  // The first arrival left this request set. Clearing it makes the next check see only what racer
  // 1's crossing asks for.
  match_->soundRequest[23] = 0;
  Cross(1);
  EXPECT_EQ(match_->place[1], 1);
  EXPECT_FALSE(Requested(23)) << "only the first arrival sounds";
  // Racer 3 was never parked and stands over the line again, so on this course it is the place he
  // already holds that keeps him from arriving twice.
  Cross(3);
  EXPECT_EQ(race().arrivals, 2) << "placed racers do not arrive again";
  EXPECT_EQ(race().laneOrder[0], 3);
  EXPECT_EQ(race().laneOrder[1], 1);
}

// Two crossings show whose down time counts. A carrier with 3, lowered to an effective 0, gives 0
// where the carried racer's own 1 would give 330; a carrier with a normal 2 gives 2 * 330 = 660.
// The second crossing is on course 16, so the toss is covered on the last course too.
TEST_F(CCArrivalTest, ARacerCarriedOverTheLineIsTossedClear) {
  race().currentCourse = 3;
  Actor& carrier = racer(0);
  Actor& carried = racer(2);
  carrier.heldPlayer = 2;
  carrier.downTime = 3;
  carrier.statModifiers[kModDownTime] = kStatLowered;  // effective 0
  carried.actionState = ActionState::Downed;
  carried.stateFrame = 40;
  carried.downTime = 1;  // his own would give 330
  Cross(0);
  EXPECT_EQ(carrier.heldPlayer, kNoPlayer);
  EXPECT_EQ(carried.actionState, ActionState::Hop);
  EXPECT_EQ(carried.stateFrame, 0);
  EXPECT_EQ(carried.downCounter, 0) << "the carrier's effective down time, times 330";

  carrier.downTime = 2;
  carrier.statModifiers[kModDownTime] = kStatNormal;
  // The first crossing parked the carrier, so he must be stood up short of the goal again before
  // he can arrive with the next racer.
  carrier.actionState = ActionState::Stand;
  carrier.x = 290;
  carrier.heldPlayer = 1;
  racer(1).actionState = ActionState::Downed;
  race().currentCourse = 16;
  Cross(0);
  EXPECT_EQ(racer(1).downCounter, 660);
}

// The first update lifts the racer and sets his speed along x from his facing and his depth speed
// from the held up button. The second update hands over to the moving jump.
TEST_F(CCArrivalTest, TheTossedRacerHopsOnAsAMovingJump) {
  Actor& a = racer(1);
  a.actionState = ActionState::Hop;
  a.stateFrame = 0;
  a.facing = -1;
  a.x = 200;
  match_->frameCount += 1;
  a.buttons[kButtonUp] = 1;
  match_->UpdateActor(1, 0, 2, 3);
  EXPECT_EQ(a.z, 1);
  EXPECT_EQ(a.vz, 1.9);
  EXPECT_EQ(a.vx, -1);
  EXPECT_EQ(a.vy, -1);
  EXPECT_TRUE(Requested(3));
  match_->UpdateActor(1, 0, 2, 3);
  EXPECT_EQ(a.actionState, ActionState::MovingJump);
  EXPECT_EQ(a.stateFrame, 16) << "past the frames that lift a jump";
}

// The arrival count is not reset between passes, so it must still be 0 after every state.
TEST_F(CCArrivalTest, NobodyArrivesFromTheLaneWaitsOrOutOfTheRace) {
  race().currentCourse = 5;
  const int16_t states[] = {ActionState::LaneWait0, ActionState::LaneWait3, ActionState::KnockedOut,
                            ActionState::Out, ActionState::Exhausted};
  for (int16_t s : states) {
    racer(0).actionState = s;
    racer(0).stateFrame = 1;
    Cross(0);
    EXPECT_EQ(race().arrivals, 0) << "state " << s;
  }
  // Standing is a state that can arrive, so only the retired place is left to stop him.
  racer(0).actionState = ActionState::Stand;
  match_->place[0] = kPlaceRetired;
  Cross(0);
  EXPECT_EQ(race().arrivals, 0) << "a retired racer";
}

// Walking off an edge on the frame he crosses the line must not unpark him, or he
// would drop back onto the course and arrive a second time.
TEST_F(CCArrivalTest, ARacerWhoArrivesOffAnEdgeStaysParked) {
  race().currentCourse = 2;
  // The floor from x 296 on lies at -30, so at x 301 and height 0 the racer crosses the line with
  // nothing under his feet.
  course().Floor(296, 496, 0, 250, -30);
  Cross(0);
  EXPECT_EQ(racer(0).actionState, ActionState::Parked);
  EXPECT_EQ(race().arrivals, 1);
}

// A downed racer carried above the floor is no racer walking off an edge: he stays
// down so that the carrier keeps him.
TEST_F(CCArrivalTest, ADownedRacerIsCarriedAlongAboveTheFloor) {
  Actor& carrier = racer(0);
  Actor& carried = racer(1);
  carrier.x = 100;
  carrier.heldPlayer = 1;
  carried.actionState = ActionState::Downed;
  carried.x = 100;
  carried.z = 0;
  for (int i = 0; i < 5; ++i) {
    match_->frameCount += 1;
    match_->UpdateActor(0, 1, 2, 3);
    match_->UpdateActor(1, 0, 2, 3);
  }
  EXPECT_EQ(carried.actionState, ActionState::Downed);
  EXPECT_EQ(carried.z, 30);
  EXPECT_EQ(carrier.heldPlayer, 1);
  // Only the state changes here; the carrier lets go in his own next update.
  carried.actionState = ActionState::Stand;
  match_->UpdateActor(0, 1, 2, 3);
  EXPECT_EQ(carrier.heldPlayer, kNoPlayer) << "one no longer lying down is let go";
}

TEST(RaceWalkVelocity, GrowsWithTheWaterAttributeByRealDivision) {
  struct Case {
    int16_t attribute, facing;
    double expected;
  };
  // Attribute 1 expects 1 / 3.0 * 0.8 + 1, about 1.267. Whole-number division would make the third
  // 0 and give 1.0. The facing only sets the sign.
  const Case cases[] = {{0, 1, 1.0}, {1, 1, 1 / 3.0 * 0.8 + 1}, {2, -1, -(2 / 3.0 * 0.8 + 1)}, {3, -1, -1.8}};
  for (const Case& c : cases) {
    Actor a;
    a.raceAttrs[2] = c.attribute;
    a.facing = c.facing;
    a.statModifiers[kModSpeed] = kStatRaised;  // no status modifier applies
    EXPECT_DOUBLE_EQ(RaceWalkVelocity(a), c.expected) << "attribute " << c.attribute;
  }
}

}  // namespace

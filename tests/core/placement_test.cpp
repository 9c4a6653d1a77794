/*
 * Checks how players are given places, where 0 is the best, 3 the worst, 9 means still unplaced
 * and 10 means retired. A test sets sides, vitality and action states on the stub match, runs the
 * placing and compares the four places. The elimination tests first place the players who are out
 * and then rank the last side left; the later tests cover the time limits and the race rules.
 */
#include <gtest/gtest.h>

#include "core/placement.h"
#include "match_stub.h"
#include "support/headless_fixture.h"

namespace {

class Placement : public HeadlessTest {
 protected:
  void Sides(int16_t a, int16_t b, int16_t c, int16_t d) {
    const int16_t s[4] = {a, b, c, d};
    for (int p = 0; p < 4; ++p) match.actors[p].side = s[p];
  }
  void KnockOut(int p) {
    match.actors[p].actionState = ActionState::Out;
    match.actors[p].vitality = 0;
  }
  // The frame's placing, as the elimination modes run it.
  bool PlaceFrame() {
    // The order matters. Players who are out take the worst free place from index 0 upward, so of
    // two out in one frame the lower index places worse, and the ranking after the loop shares out
    // what they left.
    for (int16_t p = 0; p < 4; ++p) PlaceRetiredPlayer(match, p);
    return RankLastTeamStanding(match);
  }
  void ExpectPlaces(int32_t a, int32_t b, int32_t c, int32_t d) {
    const int32_t want[4] = {a, b, c, d};
    for (int p = 0; p < 4; ++p) EXPECT_EQ(match.place[p], want[p]) << "place of player " << p;
  }
  StubMatch match;
};

// Player 1 takes 3 and player 3 takes 2; then side 0 ranks by vitality, so 80 earns place 0 and 30
// earns place 1.
TEST_F(Placement, TagPairOneBothOfASideOutTogether) {
  Sides(0, 1, 0, 1);
  match.actors[0].vitality = 30;
  match.actors[2].vitality = 80;
  KnockOut(1);
  KnockOut(3);
  EXPECT_TRUE(PlaceFrame());
  ExpectPlaces(1, 3, 0, 2);
}

TEST_F(Placement, EverySideItsOwnDecidesOnTheLastOne) {
  Sides(0, 1, 2, 3);
  KnockOut(2);
  EXPECT_FALSE(PlaceFrame());
  ExpectPlaces(9, 9, 3, 9);
  KnockOut(0);
  EXPECT_FALSE(PlaceFrame());
  KnockOut(3);
  EXPECT_TRUE(PlaceFrame());
  ExpectPlaces(2, 0, 3, 1);
}

// On equal vitality the lower index places worse: 90 earns 0, and of the two at 40 player 1 gets 1
// and player 0 gets 2.
TEST_F(Placement, EqualVitalitiesAfterAnExchange) {
  Sides(0, 0, 0, 1);
  match.actors[0].vitality = 40;
  match.actors[1].vitality = 40;
  match.actors[2].vitality = 90;
  KnockOut(3);
  EXPECT_TRUE(PlaceFrame());
  ExpectPlaces(2, 1, 0, 3);
}

// No side left standing counts as decided too.
TEST_F(Placement, AllFourOutInOneFrame) {
  for (int p = 0; p < 4; ++p) KnockOut(p);
  EXPECT_TRUE(PlaceFrame());
  ExpectPlaces(3, 2, 1, 0);
}

TEST_F(Placement, OnlyOutAndUnplacedPlayersArePlaced) {
  PlaceRetiredPlayer(match, 1);
  EXPECT_EQ(match.place[1], 9) << "a player still in play keeps place 9";
  KnockOut(1);
  match.place[1] = 10;
  PlaceRetiredPlayer(match, 1);
  EXPECT_EQ(match.place[1], 10) << "an already placed player keeps his place";
  PlaceRetiredPlayer(match, 7);  // no such player: nothing
  ExpectPlaces(9, 10, 9, 9);
}

// Player 2 still holds up side 0, so the knock-out places player 0 but settles nothing.
TEST_F(Placement, TwoSidesLeftIsNotDecided) {
  Sides(0, 1, 0, 1);
  KnockOut(0);
  EXPECT_FALSE(PlaceFrame());
  ExpectPlaces(3, 9, 9, 9);
}

TEST_F(Placement, AtTheTimeLimitThePlayersStillInShareTheWorstFreePlace) {
  struct Case {
    int32_t before[4], after[4];
  };
  // Everyone at 9 gets the worst place not yet taken: with 3 taken that is 2, with 3 and 2 taken
  // it is 1.
  const Case cases[] = {
      {{9, 9, 9, 9}, {4, 4, 4, 4}},  // nobody placed: 4, no bonus
      {{9, 3, 9, 9}, {2, 3, 2, 2}},
      {{3, 2, 9, 9}, {3, 2, 1, 1}},
      {{3, 9, 1, 2}, {3, 0, 1, 2}},
      {{2, 3, 0, 1}, {2, 3, 0, 1}},  // everyone placed: nothing changes
  };
  for (const Case& c : cases) {
    for (int p = 0; p < 4; ++p) match.place[p] = c.before[p];
    ShareWorstFreePlace(match);
    for (int p = 0; p < 4; ++p) {
      EXPECT_EQ(match.place[p], c.after[p])
          << "player " << p << " from places " << c.before[0] << c.before[1] << c.before[2] << c.before[3];
    }
  }
}

TEST_F(Placement, TheRacesRetireWhoeverIsOut) {
  struct Case {
    int16_t state;
    int32_t before, after;
  };
  // Out alone turns 9 into 10; KnockedOut is another state and must not retire the player.
  for (const Case& c : {Case{ActionState::Out, 9, 10}, Case{ActionState::Out, 3, 3},
                        Case{ActionState::KnockedOut, 9, 9}, Case{ActionState::Stand, 9, 9}}) {
    match.actors[2].actionState = c.state;
    match.place[2] = c.before;
    RetireOutPlayer(match, 2);
    EXPECT_EQ(match.place[2], c.after) << "state " << c.state << " at place " << c.before;
  }
  RetireOutPlayer(match, -1);  // no such player: nothing
  RetireOutPlayer(match, 4);
  ExpectPlaces(9, 9, 9, 9);
}

TEST_F(Placement, TheRacesTimeLimitRetiresEveryoneTheArrivedToo) {
  match.place[0] = 0;
  match.place[1] = 3;
  match.place[3] = 10;
  RetireEveryone(match);
  ExpectPlaces(10, 10, 10, 10);
}

}  // namespace

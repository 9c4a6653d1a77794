/*
 * Checks the functions that choose a player for an attacker or an item, and the one that ranks a
 * player's own vitality. Each test places four actors by hand, calls a picker and compares the
 * index it returns. The pickers differ mainly in whom they exclude, how they break ties and what
 * they return when nobody qualifies: self, the last candidate, the thrower or kNobodyAhead. Many
 * tests change the same field step by step, so a later expectation rests on the positions, sides
 * and states set before it.
 */
#include <gtest/gtest.h>

#include "core/action_state.h"
#include "core/actor.h"
#include "core/cpu_target.h"
#include "core/item.h"

namespace {

// Self is player 0 at the origin, facing right, on side 0; the candidates are 1, 2, 3.
struct Field {
  Actor p[4];
  // Everyone gets a side of his own, so all are opponents until a test changes a side. All four
  // stand on one spot, so a candidate that is not moved is at distance 0 and wins a plain nearest
  // test.
  Field() {
    for (int16_t i = 0; i < 4; ++i) {
      p[i].playerIndex = i;
      p[i].side = i;
      p[i].actionState = ActionState::Stand;
      p[i].facing = 1;
      p[i].x = 100;
      p[i].y = 100;
      p[i].vitality = 100;
    }
  }
  // Puts candidate i at distance d straight ahead.
  void Ahead(int i, int d) { p[i].x = static_cast<int16_t>(100 + d); }
  const Actor& self() const { return p[0]; }
};

TEST(PickNearestOpponent, TiesGoToTheLaterCandidate) {
  struct Case {
    int a, b, c, expected;
  };
  for (const Case& c : {Case{40, 40, 50, 2}, Case{40, 50, 40, 3}, Case{40, 40, 40, 3}, Case{10, 40, 50, 1},
                        Case{50, 40, 40, 3}, Case{50, 40, 45, 2}}) {
    Field f;
    f.Ahead(1, c.a);
    f.Ahead(2, c.b);
    f.Ahead(3, c.c);
    EXPECT_EQ(PickNearestOpponent(f.self(), f.p[1], f.p[2], f.p[3]), c.expected)
        << "distances " << c.a << ", " << c.b << ", " << c.c;
  }
}

// An ordinary opponent comes first at any distance, then a blinking one, and a teammate comes up
// only as the fallback.
TEST(PickNearestOpponent, BlinkingTeammatesAndNobody) {
  Field f;
  f.Ahead(1, 5);
  f.p[1].invisible = 1;
  f.Ahead(2, 100);
  f.Ahead(3, 3);
  f.p[3].side = 0;
  EXPECT_EQ(PickNearestOpponent(f.self(), f.p[1], f.p[2], f.p[3]), 2) << "ordinary at 100 beats blinking at 5";
  f.p[2].actionState = ActionState::Out;
  EXPECT_EQ(PickNearestOpponent(f.self(), f.p[1], f.p[2], f.p[3]), 1) << "blinking beats a teammate";
  f.p[1].actionState = ActionState::Out;
  EXPECT_EQ(PickNearestOpponent(f.self(), f.p[1], f.p[2], f.p[3]), 3) << "nobody: C, even a teammate";
  // Candidate 3 is left on self's spot at first. Once it is 30 away, candidate 1 wins in 2-D at
  // 10, but its height of 50 alone is more than candidate 2's 20 in 3-D.
  Field g;
  g.Ahead(1, 10);
  g.p[1].z = 50;
  g.Ahead(2, 20);
  EXPECT_EQ(PickNearestOpponent(g.self(), g.p[1], g.p[2], g.p[3]), 3) << "C at distance 0 in 2-D";
  g.Ahead(3, 30);
  EXPECT_EQ(PickNearestOpponent(g.self(), g.p[1], g.p[2], g.p[3]), 1) << "height ignored in 2-D";
  EXPECT_EQ(PickNearestOpponent3D(g.self(), g.p[1], g.p[2], g.p[3]), 2) << "height counts in 3-D";
}

TEST(PickNearestAhead, BehindAtEqualXAndNobody) {
  Field f;
  // One step behind a player who faces right, so the nearest candidate is out of the running.
  f.p[1].x = 99;
  f.p[2].x = 100;
  f.p[2].y = 130;
  f.p[3].x = 150;
  EXPECT_EQ(PickNearestAhead(f.self(), f.p[1], f.p[2], f.p[3]), 2) << "equal x counts as ahead";
  f.p[2].side = 0;
  EXPECT_EQ(PickNearestAhead(f.self(), f.p[1], f.p[2], f.p[3]), 2) << "teammates count";
  for (int i = 1; i < 4; ++i) f.p[i].x = 50;
  EXPECT_EQ(PickNearestAhead(f.self(), f.p[1], f.p[2], f.p[3]), kNobodyAhead);
  f.p[0].facing = -1;
  EXPECT_EQ(PickNearestAhead(f.self(), f.p[1], f.p[2], f.p[3]), 3) << "facing left: all three ahead, tie to C";

  // Facing left from x 100, the item has candidate 2 ahead by 10 and candidate 3 by 40, while
  // candidate 1 at 120 is behind it.
  Item it;
  it.x = 100;
  it.y = 100;
  it.direction = -1;
  f.p[1].x = 120;
  f.p[2].x = 90;
  f.p[2].y = 100;
  f.p[3].x = 60;
  EXPECT_EQ(PickNearestAheadOfItem(it, f.p[1], f.p[2], f.p[3]), 2) << "the item's direction is its facing";
}

// The lowest score wins: the distance, plus 4999 for being behind and 4999 more for blinking. An
// excluded candidate scores 9999 in place of its distance and can still win, unless all three are
// excluded, which gives self.
TEST(PickAimTarget3D, PenaltiesAndNobody) {
  Field f;
  for (int i = 1; i < 4; ++i) f.p[i].side = 0;
  f.p[1].x = 50;
  EXPECT_EQ(PickAimTarget3D(f.self(), f.p[1], f.p[2], f.p[3]), 0) << "only teammates: self";
  Field g;
  g.p[1].x = 90;  // behind, 10 away, blinking: 10 + 9998
  g.p[1].invisible = 1;
  g.p[2].side = 0;  // excluded but ahead: 9999
  g.p[2].x = 110;
  g.p[3].actionState = ActionState::Out;
  g.p[3].x = 50;  // excluded and behind: 9999 + 4999
  EXPECT_EQ(PickAimTarget3D(g.self(), g.p[1], g.p[2], g.p[3]), 2)
      << "an excluded candidate ahead (9999) beats an eligible one behind and blinking (10008)";
  g.p[3].x = 120;
  EXPECT_EQ(PickAimTarget3D(g.self(), g.p[1], g.p[2], g.p[3]), 3) << "9999 ties 9999: the later one";
  // Candidate 3 is now excluded as a teammate and no longer for being out. It is 100 away and
  // candidate 2 is at 0, yet they still tie at 9999, because an excluded candidate's distance
  // doesn't count.
  g.p[3].side = 0;
  g.p[3].actionState = ActionState::Stand;
  g.p[3].x = 200;
  g.p[2].x = 100;
  EXPECT_EQ(PickAimTarget3D(g.self(), g.p[1], g.p[2], g.p[3]), 3);
  // Without the blinking penalty candidate 1 scores 5009, which is below 9999.
  g.p[1].invisible = 0;
  EXPECT_EQ(PickAimTarget3D(g.self(), g.p[1], g.p[2], g.p[3]), 1) << "behind alone: 10 + 4999";
}

// A three-way tie gives self here, where PickNearestOpponent gives the last candidate. Downed,
// knocked out and out players are all passed over.
TEST(PickThrowTarget, DownedAndThreeWayTies) {
  Field f;
  f.Ahead(1, 30);
  f.Ahead(2, 30);
  f.Ahead(3, 30);
  EXPECT_EQ(PickThrowTarget(f.self(), f.p[1], f.p[2], f.p[3]), 0) << "30, 30, 30: self";
  f.Ahead(3, 20);
  f.p[1].side = 0;
  EXPECT_EQ(PickThrowTarget(f.self(), f.p[1], f.p[2], f.p[3]), 3);
  f.p[1].actionState = ActionState::Downed;
  f.p[2].actionState = ActionState::KnockedOut;
  f.p[3].actionState = ActionState::Out;
  EXPECT_EQ(PickThrowTarget(f.self(), f.p[1], f.p[2], f.p[3]), 0) << "all lying: self";
  f.p[3].actionState = ActionState::Stand;
  EXPECT_EQ(PickThrowTarget(f.self(), f.p[1], f.p[2], f.p[3]), 3);
}

// A tie goes to the later candidate, but with nobody left the answer is self, not the last
// candidate as in PickNearestOpponent.
TEST(PickNearestActiveOpponent, TeammatesExcluded) {
  Field f;
  f.Ahead(1, 10);
  f.p[1].side = 0;
  f.Ahead(2, 40);
  f.Ahead(3, 40);
  EXPECT_EQ(PickNearestActiveOpponent(f.self(), f.p[1], f.p[2], f.p[3]), 3);
  f.p[2].side = 0;
  f.p[3].side = 0;
  EXPECT_EQ(PickNearestActiveOpponent(f.self(), f.p[1], f.p[2], f.p[3]), 0) << "all excluded: self";
}

// All four players are candidates here, self included. The thrower lies at distance 0 and is still
// skipped; he is returned only when the other three are equally far.
TEST(PickNearestToItem, SkipsTheThrower) {
  Field f;
  Item it;
  it.x = 100;
  it.y = 100;
  it.thrower = 1;
  f.p[0].x = 130;
  f.p[1].x = 100;
  f.p[2].x = 110;
  f.p[3].x = 120;
  EXPECT_EQ(PickNearestToItem(it, f.p), 2);
  f.p[2].x = 130;
  f.p[3].x = 130;
  EXPECT_EQ(PickNearestToItem(it, f.p), 1) << "three equal: the thrower";
  // 25 to the left of the item beats 30 to the right, which also breaks the three-way tie.
  f.p[3].x = 75;
  EXPECT_EQ(PickNearestToItem(it, f.p), 3) << "distance counts both sides";
  f.p[0].actionState = ActionState::Downed;
  f.p[3].actionState = ActionState::Out;
  EXPECT_EQ(PickNearestToItem(it, f.p), 2);
}

// A leader must be ahead by more than a margin, 48 at difficulty 2 and 32 at difficulty 3; without
// one the answer is self. The teammate's 250 is ignored: 250 - 32 = 218 would otherwise lead
// self's 200.
TEST(PickVitalityLeader, LeadByDifficulty) {
  Field f;
  f.p[0].vitality = 200;
  f.p[1].vitality = 160;
  f.p[2].vitality = 150;
  f.p[3].side = 0;
  f.p[3].vitality = 250;
  EXPECT_EQ(PickVitalityLeader(f.self(), f.p[1], f.p[2], f.p[3], 1), 0) << "low difficulty: self at once";
  EXPECT_EQ(PickVitalityLeader(f.self(), f.p[1], f.p[2], f.p[3], 3), 0) << "200 - 32 > 160: self leads";
  f.p[1].vitality = 170;
  EXPECT_EQ(PickVitalityLeader(f.self(), f.p[1], f.p[2], f.p[3], 3), 0) << "168 <= 170: self as fallback";
  Field g;
  g.p[0].vitality = 150;
  g.p[1].vitality = 210;
  g.p[2].vitality = 20;
  g.p[3].vitality = 10;
  EXPECT_EQ(PickVitalityLeader(g.self(), g.p[1], g.p[2], g.p[3], 2), 1) << "lead 60 > 48";
  g.p[1].vitality = 198;
  EXPECT_EQ(PickVitalityLeader(g.self(), g.p[1], g.p[2], g.p[3], 2), 0) << "lead 48 is not enough";
  // Self's stored 150 would still top 100 by more than 32, so candidate 1 leads only because a
  // player who is out counts as -1.
  g.p[0].actionState = ActionState::Out;
  g.p[1].vitality = 100;
  EXPECT_EQ(PickVitalityLeader(g.self(), g.p[1], g.p[2], g.p[3], 3), 1) << "self out counts -1";
}

// The result is self's place from 0, the highest vitality. Among equal values it depends on which
// exchanges the sort makes, so replacing it with a stable sort would change the answers.
TEST(RankOwnVitality, UnstableSortDecides) {
  Field f;
  f.p[0].vitality = 100;
  f.p[1].vitality = 120;
  f.p[2].vitality = 100;
  f.p[3].actionState = ActionState::Out;
  EXPECT_EQ(RankOwnVitality(f.self(), f.p[1], f.p[2], f.p[3]), 1);
  f.p[1].vitality = 100;
  f.p[2].vitality = 100;
  f.p[3].actionState = ActionState::Stand;
  f.p[3].vitality = 100;
  EXPECT_EQ(RankOwnVitality(f.self(), f.p[1], f.p[2], f.p[3]), 0) << "all equal: no exchange";
  f.p[0].vitality = 5;
  f.p[1].vitality = 5;
  f.p[2].vitality = 7;
  f.p[3].vitality = 1;
  // 5,5,7,1 -> swap 0,2 -> 7,5,5,1 (self now third)
  EXPECT_EQ(RankOwnVitality(f.self(), f.p[1], f.p[2], f.p[3]), 2);
  // Exchanging whenever a later value is larger gives 7,5,5,255, then 255,5,5,7, then 255,7,5,5.
  // Self moves to the third place at the first exchange and stays there.
  f.p[3].side = 0;
  f.p[3].vitality = 255;
  // 5,5,7,255 sorts to 255 (C), 7 (B), 5 (self), 5 (A).
  EXPECT_EQ(RankOwnVitality(f.self(), f.p[1], f.p[2], f.p[3]), 2) << "teams are ignored";
}

// Ties go to the later candidate whether the highest or the lowest is wanted, and with no opponent
// left every picker here returns the last candidate.
TEST(AttributePickers, HighestLowestAndNobody) {
  Field f;
  f.p[1].attr15 = 3;
  f.p[2].attr15 = 5;
  f.p[3].attr15 = 5;
  f.p[1].vitality = 50;
  f.p[2].vitality = 50;
  f.p[3].vitality = 80;
  EXPECT_EQ(PickOpponentHighestAttr15(f.self(), f.p[1], f.p[2], f.p[3]), 3) << "tie to the later";
  EXPECT_EQ(PickOpponentLowestAttr15(f.self(), f.p[1], f.p[2], f.p[3]), 1);
  EXPECT_EQ(PickOpponentHighestVitality(f.self(), f.p[1], f.p[2], f.p[3]), 3);
  EXPECT_EQ(PickOpponentLowestVitality(f.self(), f.p[1], f.p[2], f.p[3]), 2) << "tie to the later";
  f.p[3].actionState = ActionState::Out;
  EXPECT_EQ(PickOpponentHighestVitality(f.self(), f.p[1], f.p[2], f.p[3]), 2);
  // Candidate 3 is still out from the step above, so candidate 1 is the only opponent left and
  // loses all the same.
  f.p[1].attr15 = 9;
  f.p[2].side = 0;
  EXPECT_EQ(PickOpponentLowestAttr15(f.self(), f.p[1], f.p[2], f.p[3]), 3)
      << "attr15 9 ties the excluded value 9: the later one wins";
  for (int i = 1; i < 4; ++i) f.p[i].side = 0;
  EXPECT_EQ(PickOpponentLowestVitality(f.self(), f.p[1], f.p[2], f.p[3]), 3) << "all teammates: C";
  EXPECT_EQ(PickOpponentHighestAttr15(f.self(), f.p[1], f.p[2], f.p[3]), 3);
  EXPECT_EQ(PickOpponentLowestAttr15(f.self(), f.p[1], f.p[2], f.p[3]), 3);
  EXPECT_EQ(PickOpponentHighestVitality(f.self(), f.p[1], f.p[2], f.p[3]), 3);
}

}  // namespace

// The race's two helpers of every course: the items laid out when a course begins and
// the camera's scroll target.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "core/action_state.h"
#include "core/actor.h"
#include "core/item.h"
#include "stages/cc_course_test_support.h"
#include "stages/cc_courses.h"
#include "support/headless_fixture.h"

namespace {

// ---- scroll target -------------------------------------------------------------------

TEST(ScrollTarget, FollowsTheRacerUntilTheCourseEnds) {
  // The target is the racer's x less 304, held at an upper limit that depends on the course. On
  // the 496 course the limit is 128, reached at x 432 (432 - 304); x 433 would give 129 and stays
  // at 128. There is no lower limit here: x 0 gives -304.
  const auto longCourse = MakeCourse(1);
  struct Case {
    int16_t x, want;
  };
  for (const Case& c : {Case{0, -304}, Case{304, 0}, Case{400, 96}, Case{432, 128}, Case{433, 128}, Case{600, 128}}) {
    EXPECT_EQ(longCourse->ScrollTarget(c.x), c.want) << "x " << c.x << " on a 496 course";
  }
  for (int n : {3, 5, 11, 12, 14}) {
    const auto shortCourse = MakeCourse(n);
    for (int16_t x : {int16_t{0}, int16_t{296}, int16_t{304}, int16_t{360}}) {
      // These courses stop at -8, which is reached at x 296, so 304 and 360 give -8 as well, while
      // x 100 still follows the racer to -204.
      EXPECT_LE(shortCourse->ScrollTarget(x), -8) << "course " << n << " x " << x;
    }
    EXPECT_EQ(shortCourse->ScrollTarget(304), -8);
    EXPECT_EQ(shortCourse->ScrollTarget(100), -204);
  }
}

// ---- item placement ------------------------------------------------------------------

class CourseItemsTest : public HeadlessTest {};

TEST_F(CourseItemsTest, FirstCourseClearsEveryItemNobodyCarries) {
  Item items[8];
  for (Item& it : items) {
    // Gives each item a kind, place and speed first, so that clearing it is visible afterwards.
    it.kind = 3;
    it.SetUp(1);
    it.x = 50;
    it.vx = 2;
  }
  Actor racers[4] = {Racer(0, 0), Racer(0, 0), Racer(0, 0), Racer(0, 0)};
  // Both fields are needed for an item to count as carried: the index names the record, and a kind
  // other than 0 says that the racer still holds it.
  racers[2].carriedItem = 6;
  racers[2].carriedKind = 3;
  MakeCourse(1)->PlaceItems(items, racers, 0);
  for (int i = 0; i < 8; ++i) {
    if (i == 6) continue;
    EXPECT_EQ(items[i].kind, 0) << "item " << i;
    EXPECT_EQ(items[i].state, ItemState::Absent) << "item " << i;
    EXPECT_EQ(items[i].x, 0) << "item " << i;
    EXPECT_EQ(items[i].vx, 0) << "item " << i;
    // Clearing must not zero the index, which keeps naming the item's own place in the array.
    EXPECT_EQ(items[i].index, i);
  }
  EXPECT_EQ(items[6].kind, 3) << "the carried item goes on with its racer";
  EXPECT_EQ(items[6].x, 50);
  EXPECT_EQ(items[6].vx, 2);
}

// Item 0 is held and therefore passed over. Item 1 is still named by a racer whose carried kind is
// 0, so it is free, and its old kind 6 is overwritten. The two points of course 7 thus land in
// items 1 and 2, and the rest are emptied.
TEST_F(CourseItemsTest, PointsGoToTheFirstFreeItems) {
  Item items[8];
  Actor racers[4] = {Racer(0, 0), Racer(0, 0), Racer(0, 0), Racer(0, 0)};
  racers[0].carriedItem = 0;
  racers[0].carriedKind = 4;
  items[0].kind = 4;
  racers[1].carriedItem = 1;
  racers[1].carriedKind = 0;  // he threw it: the record is free again
  items[1].kind = 6;
  MakeCourse(7)->PlaceItems(items, racers, 0);
  EXPECT_EQ(items[0].kind, 4) << "still carried";
  EXPECT_EQ((std::vector<int>{items[1].x, items[1].y, items[1].z}), (std::vector<int>{112, 160, 0}));
  EXPECT_EQ((std::vector<int>{items[2].x, items[2].y, items[2].z}), (std::vector<int>{416, 152, 64}));
  // The kind is drawn at random, so only its not being 0 can be checked.
  EXPECT_NE(items[1].kind, 0) << "a point that exists is always filled";
  EXPECT_NE(items[2].kind, 0);
  EXPECT_EQ(items[1].state, ItemState::Lying);
  for (int i = 3; i < 8; ++i) EXPECT_EQ(items[i].kind, 0) << "item " << i;
}

TEST_F(CourseItemsTest, AOnePointCourseUsesUpAnEmptySecondPoint) {
  Item items[8];
  // A kind in each record shows whether it was really emptied.
  for (Item& it : items) it.kind = 1;
  Actor racers[4] = {Racer(0, 0), Racer(0, 0), Racer(0, 0), Racer(0, 0)};
  for (Actor& a : racers) a.carriedItem = 0;  // all point at item 0 but carry nothing
  MakeCourse(12)->PlaceItems(items, racers, 2);
  EXPECT_EQ(items[0].x, 248);
  EXPECT_NE(items[0].kind, 0);
  // The empty second point still takes up item 1 instead of being skipped.
  EXPECT_EQ(items[1].kind, 0) << "the (0, 0, 0) point gives an empty item";
  EXPECT_EQ(items[1].level, 0);
  EXPECT_EQ(items[1].state, ItemState::Absent);
  for (int i = 2; i < 8; ++i) EXPECT_EQ(items[i].kind, 0) << "item " << i;
}

TEST_F(CourseItemsTest, KindsAndLevelsFollowTheRaceTable) {
  // Over many draws: no kind outside the race's table; spell cards only with the rule;
  // rule 2 draws from 29 values of which 15 (14..28) give the spell card.
  std::map<int, int> kinds[3], levels;
  for (int16_t rule = 0; rule <= 2; ++rule) {
    for (int round = 0; round < 2000; ++round) {
      Item items[8];
      Actor racers[4] = {Racer(0, 0), Racer(0, 0), Racer(0, 0), Racer(0, 0)};
      MakeCourse(2)->PlaceItems(items, racers, rule);
      // Counts both items, which makes 4000 kinds for each rule, whereas the levels below count
      // only item 0 over all three rules, 6000 in total. The divisors further down rely on these
      // numbers.
      ++kinds[rule][items[0].kind];
      ++kinds[rule][items[1].kind];
      ++levels[items[0].level];
    }
  }
  for (int r = 0; r < 3; ++r) {
    // Uses count because the index operator would add the missing kind to the map being checked.
    EXPECT_EQ(kinds[r].count(0), 0u) << "rule " << r << ": both points always get an item";
    for (const auto& [kind, count] : kinds[r]) {
      EXPECT_TRUE(kind == 1 || kind == 2 || kind == 3 || kind == 4 || kind == 5 || kind == 6 || kind == 7 ||
                  kind == 11)
          << "rule " << r << " kind " << kind;
    }
  }
  EXPECT_EQ(kinds[0][2], 0) << "no spell card without the rule";
  EXPECT_GT(kinds[1][2], 0);
  // About 2069 of the 4000 draws are expected. The margin is roughly five standard deviations, so
  // chance alone should hardly ever fail it.
  EXPECT_NEAR(kinds[2][2] / 4000.0, 15.0 / 29, 0.04);
  // kind 5 has one value in fourteen without the rule
  EXPECT_NEAR(kinds[0][5] / 4000.0, 1.0 / 14, 0.02);
  // level 2 one time in 32, level 1 four times
  EXPECT_NEAR(levels[2] / 6000.0, 1.0 / 32, 0.01);
  // Of the 6000 levels, about 750 should be 1 and about 188 should be 2.
  EXPECT_NEAR(levels[1] / 6000.0, 4.0 / 32, 0.02);
}

}  // namespace

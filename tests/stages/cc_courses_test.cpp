/*
 * Checks the sixteen courses that MakeCourse builds against expected numbers: size and kind, edges
 * and floor, item points, start lanes, breath, zones and goal. The tests build their own maps, so
 * no state passes from one to the next. PlaceAtStart reads from its order array which racer stands
 * in which lane, then writes both the racers and the map's laneRelease. The racers come from the
 * Racer helper with a position, facing and frame unlike those at a start, so a field left unset
 * shows up.
 */
#include "stages/cc_courses.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "core/action_state.h"
#include "core/actor.h"
#include "stages/cc_course_test_support.h"

namespace {

TEST(Courses, MadeWithTheirFieldsAndPictures) {
  const std::map<int, int> shortCourses = {{3, 0}, {5, 1}, {11, 1}, {12, 1}, {14, 1}};  // course -> kind
  for (int n = 1; n <= 16; ++n) {
    const auto map = MakeCourse(n);
    ASSERT_NE(map, nullptr) << "course " << n;
    EXPECT_EQ(map->course, n);
    const bool isShort = shortCourses.count(n) != 0;
    EXPECT_EQ(map->width, isShort ? 360 : 496) << "course " << n;
    // Short courses take their kind from the table, so course 3 gives 0 and the other four 1.
    // Among the wide ones 6 and 7 are 0 and the rest 1.
    const int kind = isShort ? shortCourses.at(n) : (n == 6 || n == 7) ? 0 : 1;
    EXPECT_EQ(map->kind, kind) << "course " << n;
    char path[32];
    // The number is padded to two digits, so course 7 asks for bgCross07.bmp. The text is 20
    // characters long, which leaves room in the 32 for the ending zero.
    std::snprintf(path, sizeof path, "images\\bgCross%02d.bmp", n);
    EXPECT_EQ(map->BackgroundFile(), path);
  }
  EXPECT_EQ(MakeCourse(0), nullptr);
  EXPECT_EQ(MakeCourse(17), nullptr);
  // dynamic_cast gives null when the object is not a CCMap07, so this checks the class itself and
  // not just the fields.
  EXPECT_NE(dynamic_cast<CCMap07*>(MakeCourse(7).get()), nullptr) << "course 7 is CCMap07";
}

// The arguments are x, y, z and the move along the axis asked about. The result is how far the end
// point lies beyond the limit: from y 136 a move of -1 ends at 135, 1 past the back edge.
TEST(Courses, ClampedQueriesGiveZeroOnTheBoundaryAndTheOvershootBeyond) {
  const auto map = MakeCourse(2);
  // course 2: back edge 136 at x 100, front edge 184, left wall 8, right wall 496
  EXPECT_EQ(map->PastBackEdge(100, 136, 0, 0), 0);
  EXPECT_EQ(map->PastBackEdge(100, 136, 0, -1), 1);
  EXPECT_EQ(map->PastBackEdge(100, 135, 0, 0), 1);
  EXPECT_EQ(map->PastBackEdge(100, 137, 0, -0.5), 0) << "a move that stays inside costs nothing";
  EXPECT_EQ(map->PastFrontEdge(100, 184, 0, 0), 0);
  EXPECT_EQ(map->PastFrontEdge(100, 184, 0, 1.25), 1.25);
  EXPECT_EQ(map->PastLeftWall(8, 150, 0, 0), 0);
  EXPECT_EQ(map->PastLeftWall(9, 150, 0, -2), 1);
  EXPECT_EQ(map->PastRightWall(496, 150, 0, 0), 0);
  EXPECT_EQ(map->PastRightWall(490, 150, 0, 8), 2);
  // The gap is the floor height minus the height after the move. The floor here is at 0, so 0 - (5
  // - 7) = 2, and the next check gives 0 - (5 + 1) = -6.
  EXPECT_EQ(map->FloorGap(100, 150, 5, -7), 2) << "below the floor after the move: positive";
  EXPECT_EQ(map->FloorGap(100, 150, 5, 1), -6) << "above it: negative, not clamped";
}

// The change comes between y 135, where the returned racer is in Dash, and y 136, where he is in
// state 27. His x is the edge position passed in, not the 300 he had.
TEST(Courses, ReenteringTakesTheStateByDepthOnEveryCourse) {
  for (int n = 1; n <= 16; ++n) {
    const auto map = MakeCourse(n);
    Actor a = Racer(0, 0);
    a.y = 135;
    EXPECT_EQ(map->ReenterAtEdge(a, 40).actionState, ActionState::Dash) << "course " << n;
    a.y = 136;
    const Actor back = map->ReenterAtEdge(a, 40);
    EXPECT_EQ(back.actionState, 27) << "course " << n;
    EXPECT_EQ(back.x, 40);
  }
}

TEST(Courses, ItemPoints) {
  struct Case {
    int course;
    int16_t x[2], y[2], z[2];
  };
  // Two points per course as x, y and z pairs. A point of all zeros stands where a course has
  // fewer than two: both on course 1, the second on 5, 12, 14 and 16.
  const Case cases[] = {
      {1, {0, 0}, {0, 0}, {0, 0}},            {2, {136, 360}, {168, 144}, {0, 0}},
      {3, {136, 272}, {144, 152}, {0, 0}},    {4, {136, 448}, {128, 112}, {0, 0}},
      {5, {224, 0}, {168, 0}, {0, 0}},        {6, {192, 384}, {144, 136}, {0, 0}},
      {7, {112, 416}, {160, 152}, {0, 64}},   {8, {192, 384}, {184, 184}, {8, 24}},
      {9, {128, 384}, {184, 184}, {8, 24}},   {10, {192, 424}, {176, 136}, {0, 8}},
      {11, {128, 216}, {120, 136}, {16, 0}},  {12, {248, 0}, {96, 0}, {16, 0}},
      {13, {80, 384}, {144, 168}, {8, 8}},    {14, {168, 0}, {136, 0}, {32, 0}},
      {15, {144, 408}, {152, 176}, {32, 96}}, {16, {272, 0}, {128, 0}, {8, 0}},
  };
  for (const Case& c : cases) {
    // Filled with -1 so that an entry ItemSpawnPoints leaves unwritten differs from the zeros in
    // the table.
    int16_t x[2] = {-1, -1}, y[2] = {-1, -1}, z[2] = {-1, -1};
    MakeCourse(c.course)->ItemSpawnPoints(x, y, z);
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(x[i], c.x[i]) << "course " << c.course << " point " << i + 1;
      EXPECT_EQ(y[i], c.y[i]) << "course " << c.course << " point " << i + 1;
      EXPECT_EQ(z[i], c.z[i]) << "course " << c.course << " point " << i + 1;
    }
  }
}

TEST(Courses, StartLanesPlaceEveryRacer) {
  struct Case {
    int course;
    int16_t x[4], y[4], z[4], release[4];
  };
  // The columns x, y, z and release are indexed by lane, not by racer.
  const Case cases[] = {
      {1, {96, 96, 96, 96}, {183, 167, 151, 135}, {32, 32, 32, 32}, {0, 0, 0, 0}},
      {2, {16, 16, 16, 16}, {160, 176, 168, 144}, {0, 0, 0, 0}, {0, 0, 0, 0}},
      {3, {87, 95, 87, 95}, {144, 136, 144, 136}, {0, 0, 0, 0}, {0, 0, 0, 0}},
      {4, {16, 24, 8, 24}, {168, 160, 176, 160}, {56, 56, 56, 56}, {12, 12, 12, 12}},
      {5, {64, 64, 64, 64}, {176, 160, 168, 176}, {0, 0, 0, 0}, {0, 0, 0, 0}},
      {6, {32, 24, 16, 24}, {128, 144, 160, 144}, {0, 0, 0, 0}, {0, 0, 0, 0}},
      {7, {16, 16, 16, 16}, {176, 160, 144, 176}, {0, 0, 0, 0}, {0, 0, 0, 0}},
      {8, {8, 8, 8, 8}, {184, 184, 184, 184}, {72, 56, 80, 48}, {36, 36, 36, 36}},
      {9, {8, 8, 8, 8}, {184, 184, 184, 184}, {64, 56, 72, 64}, {36, 36, 36, 36}},
      {10, {16, 16, 16, 16}, {144, 160, 124, 168}, {-16, -16, 0, -16}, {26, 26, 0, 26}},
      {11, {64, 64, 64, 64}, {136, 160, 176, 120}, {0, -16, -16, 0}, {0, 26, 26, 0}},
      {12, {64, 64, 64, 64}, {120, 96, 136, 88}, {0, 0, 0, 0}, {0, 0, 0, 0}},
      {13, {16, 16, 16, 16}, {144, 176, 136, 168}, {8, 8, 8, 8}, {0, 0, 0, 0}},
      {14, {64, 64, 64, 64}, {144, 112, 152, 128}, {16, 16, 16, 16}, {0, 0, 0, 0}},
      {15, {16, 16, 16, 16}, {152, 168, 144, 176}, {0, 0, 0, 0}, {0, 0, 0, 0}},
      {16, {16, 16, 16, 16}, {152, 136, 160, 144}, {8, 8, 8, 8}, {0, 0, 0, 0}},
  };
  // Lanes in the order 2, 0, 3, 1 so that a lane mix-up shows.
  const int16_t order[4] = {2, 0, 3, 1};
  for (const Case& c : cases) {
    auto map = MakeCourse(c.course);
    Actor racers[4] = {Racer(2, 100), Racer(2, 100), Racer(2, 100), Racer(2, 100)};
    map->PlaceAtStart(order, racers);
    for (int lane = 0; lane < 4; ++lane) {
      // order[lane] is the racer standing in that lane: lane 0 holds racer 2 and lane 1 racer 0,
      // so on course 3 racer 0 is the one at x 95.
      const Actor& a = racers[order[lane]];
      // Outside course 1 the state tells the lane, 22 for lane 0 up to 25 for lane 3.
      const int16_t state = c.course == 1 ? ActionState::Stand : static_cast<int16_t>(22 + lane);
      EXPECT_EQ(a.x, c.x[lane]) << "course " << c.course << " lane " << lane;
      EXPECT_EQ(a.y, c.y[lane]) << "course " << c.course << " lane " << lane;
      EXPECT_EQ(a.z, c.z[lane]) << "course " << c.course << " lane " << lane;
      EXPECT_EQ(a.actionState, state) << "course " << c.course << " lane " << lane;
      EXPECT_EQ(a.stateFrame, 0);
      EXPECT_EQ(a.facing, 1);
      EXPECT_EQ(a.cpuPlan, c.course == 1 ? 6 : kPlanMoveUnderWay) << "course " << c.course;
      EXPECT_EQ(a.cpuPlanTimer, c.course == 1 ? 61 : -1) << "course " << c.course;
      EXPECT_EQ(map->laneRelease[lane], c.release[lane]) << "course " << c.course << " lane " << lane;
    }
  }
}

TEST(Courses, BreathAtTheStartOfTheWaterCourses) {
  struct Case {
    int course;
    int16_t want;  // capacity 3, breath 100 before
  };
  // 3 x 180 + 540 = 1080; raised by 3 x 60 = 180 on course 9; kept elsewhere
  for (const Case& c : {Case{8, 1080}, Case{9, 280}, Case{10, 1080}, Case{7, 100}, Case{11, 100}, Case{1, 100}}) {
    auto map = MakeCourse(c.course);
    const int16_t order[4] = {0, 1, 2, 3};
    Actor racers[4] = {Racer(3, 100), Racer(3, 100), Racer(3, 100), Racer(3, 100)};
    map->PlaceAtStart(order, racers);
    for (const Actor& a : racers) EXPECT_EQ(a.breath, c.want) << "course " << c.course;
  }
}

// Course 10 would give lane 0 a release of 26 and lane 2 one of 0. The 77 and 55 set beforehand
// match neither, so a write to a skipped lane cannot go unnoticed. Likewise the breath rule would
// turn 50 into 1 x 180 + 540 = 720.
TEST(Courses, AnOutRacerKeepsHisRecordAndHisLaneItsRelease) {
  auto map = MakeCourse(10);
  map->laneRelease[0] = 77;
  map->laneRelease[2] = 55;
  const int16_t order[4] = {3, 1, 0, 2};
  Actor racers[4] = {Racer(1, 50), Racer(1, 50), Racer(1, 50), Racer(1, 50)};
  racers[3].actionState = ActionState::Out;  // lane 0
  racers[0].actionState = ActionState::Out;  // lane 2
  map->PlaceAtStart(order, racers);
  for (int p : {0, 3}) {
    EXPECT_EQ(racers[p].x, 300) << "player " << p << " is out and stays where he was";
    EXPECT_EQ(racers[p].stateFrame, 33);
    EXPECT_EQ(racers[p].breath, 50) << "no breath rule for a racer who is out";
    EXPECT_EQ(racers[p].actionState, ActionState::Out);
  }
  EXPECT_EQ(map->laneRelease[0], 77) << "the skipped lanes keep their old release";
  EXPECT_EQ(map->laneRelease[2], 55);
  EXPECT_EQ(map->laneRelease[1], 26);
  EXPECT_EQ(map->laneRelease[3], 26);
  EXPECT_EQ(racers[1].y, 160) << "lane 1";
  EXPECT_EQ(racers[2].y, 168) << "lane 3";
}

TEST(Courses, EdgeCasesOfTheCourseTable) {
  // Course 5's ledge counts from z 52 only.
  EXPECT_EQ(MakeCourse(5)->FloorGap(200, 140, 51, 0), -51);
  // A gap of 4 at z 52 puts the ledge at 56, whereas at z 51 the gap of -51 still measures from a
  // floor at 0.
  EXPECT_EQ(MakeCourse(5)->FloorGap(200, 140, 52, 0), 4);
  // Course 1: the false-start line begins at x 104; the lanes stand before it.
  const auto c1 = MakeCourse(1);
  // This is the start of lane 2, 8 short of the line.
  EXPECT_EQ(c1->ZoneCode(96, 151, 32), 0);
  EXPECT_EQ(c1->ZoneCode(104, 151, 32), 5);
  // Course 16's goal fires at x 369.
  EXPECT_FALSE(MakeCourse(16)->AtGoal(368, 150, 8));
  EXPECT_TRUE(MakeCourse(16)->AtGoal(369, 150, 8));
}

}  // namespace

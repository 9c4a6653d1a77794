// One table per course: racers on both sides of every boundary of the course's steering,
// read back as what the steering did to the racer. The outcome is written as the
// buttons pressed (A B U D R L, in the racer's word order), "=S" when state S was
// entered afresh (its frame counter reset), "f1" / "f-1" when the facing changed and
// "drop" when the plan was dropped; "" when nothing happened.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/action_state.h"
#include "core/actor.h"
#include "platform/headless.h"
#include "stages/cc_courses.h"

namespace {

struct Racer {
  int16_t x = 0, y = 0, z = 0;
  int16_t state = ActionState::Stand;
  int16_t dashing = 0;
  int16_t facing = 1;
  int16_t raisedBox = 0;
  int16_t breath = 1000;
  int16_t carriedKind = 0;
  int16_t jump = 1;
  int16_t jumpModifier = kStatNormal;
};

struct Case {
  Racer r;
  int16_t difficulty;
  const char* want;
};

constexpr int16_t kPlayer = 2;
constexpr int32_t kFrame = 33;
constexpr int16_t kPlan = 3, kPlanTimer = 7;

Actor Make(const Racer& r) {
  Actor a;
  a.x = r.x;
  a.y = r.y;
  a.z = r.z;
  a.actionState = r.state;
  a.stateFrame = kFrame;
  a.dashing = r.dashing;
  a.facing = r.facing;
  a.raisedBox = r.raisedBox;
  a.breath = r.breath;
  a.carriedKind = r.carriedKind;
  a.jump = r.jump;
  a.statModifiers[kModJump] = r.jumpModifier;
  a.cpuPlan = kPlan;
  a.cpuPlanTimer = kPlanTimer;
  for (int16_t& b : a.buttons) b = 0;
  return a;
}

std::string Outcome(const Actor& before, const Actor& after) {
  std::vector<std::string> parts;
  const char* letters[] = {"A", "B", "U", "D", "R", "L"};
  for (int b = kButtonA; b <= kButtonLeft; ++b)
    if (after.buttons[b] != 0) parts.push_back(letters[b]);
  if (after.stateFrame == 0) {
    parts.push_back("=" + std::to_string(after.actionState));
  } else if (after.actionState != before.actionState) {
    parts.push_back("~" + std::to_string(after.actionState) + " (frame kept)");
  }
  if (after.facing != before.facing) parts.push_back("f" + std::to_string(after.facing));
  if (after.cpuPlan == kPlanMoveUnderWay && after.cpuPlanTimer == -1) {
    parts.push_back("drop");
  } else if (after.cpuPlan != before.cpuPlan || after.cpuPlanTimer != before.cpuPlanTimer) {
    parts.push_back("plan " + std::to_string(after.cpuPlan) + "/" + std::to_string(after.cpuPlanTimer));
  }
  std::string out;
  for (const std::string& p : parts) out += (out.empty() ? "" : " ") + p;
  return out;
}

std::string Describe(const Racer& r, int16_t difficulty) {
  std::ostringstream s;
  s << "racer at (" << r.x << ", " << r.y << ", " << r.z << ") state " << r.state << " dashing " << r.dashing
    << " facing " << r.facing;
  if (r.raisedBox) s << " raisedBox";
  if (r.breath != 1000) s << " breath " << r.breath;
  if (r.carriedKind) s << " carrying";
  if (r.jump != 1 || r.jumpModifier != kStatNormal) s << " jump " << r.jump << "/" << r.jumpModifier;
  s << ", difficulty " << difficulty;
  return s.str();
}

void CheckCourse(int number, const std::vector<Case>& cases) {
  const auto map = MakeCourse(number);
  ASSERT_NE(map, nullptr);
  const uint64_t draws = headless::RandomDraws();
  for (const Case& c : cases) {
    Actor actors[4];
    actors[kPlayer] = Make(c.r);
    const Actor before = actors[kPlayer];
    int16_t scratch = 0;
    map->SteerCpu(kPlayer, &scratch, nullptr, actors, c.difficulty);
    EXPECT_EQ(Outcome(before, actors[kPlayer]), c.want) << "course " << number << ", " << Describe(c.r, c.difficulty);
  }
  EXPECT_EQ(headless::RandomDraws(), draws) << "course " << number << " steers without drawing random numbers";
}

constexpr int16_t kLow = 1, kHard = 2, kTop = 3;

TEST(CourseSteering, Course01RunsOffTheStartAndHardRacersJumpTheStep) {
  CheckCourse(1, {
      {{.x = 96, .y = 150, .z = 32}, kLow, "=2"},
      {{.x = 96, .y = 150, .z = 32, .facing = -1}, kLow, "=2 f1"},
      {{.x = 96, .y = 150, .z = 32, .state = ActionState::Dash}, kLow, "=2"},  // the flag, not the state, says dashing
      // The step down: a dashing hard racer jumps from 392 to 399.
      {{.x = 391, .y = 150, .z = 32, .state = 2, .dashing = 1}, kTop, ""},
      {{.x = 392, .y = 150, .z = 32, .state = 2, .dashing = 1}, kTop, "R =12"},
      {{.x = 399, .y = 150, .z = 32, .state = 2, .dashing = 1}, kTop, "R =12"},
      {{.x = 400, .y = 150, .z = 16, .state = 2, .dashing = 1}, kTop, ""},
      {{.x = 395, .y = 150, .z = 32, .state = 2, .dashing = 1}, kHard, "R =12"},
      {{.x = 395, .y = 150, .z = 32, .state = 2, .dashing = 1}, kLow, ""},
      // Once in the air a hard racer holds the jump keys; the jump line does not restart it.
      {{.x = 395, .y = 150, .z = 40, .state = 11, .dashing = 1}, kTop, "A B R"},
      {{.x = 300, .y = 150, .z = 40, .state = 12, .dashing = 1}, kTop, "A B R"},
      {{.x = 300, .y = 150, .z = 40, .state = 12, .dashing = 1}, kLow, ""},
      // Down the strip from the back, whatever else happens.
      {{.x = 300, .y = 127, .z = 32, .state = 2, .dashing = 1}, kLow, "D"},
      {{.x = 300, .y = 128, .z = 32, .state = 2, .dashing = 1}, kLow, ""},
      {{.x = 396, .y = 120, .z = 32, .state = 2, .dashing = 1}, kTop, "D R =12"},
      {{.x = 96, .y = 120, .z = 32}, kLow, "D =2"},
  });
}

TEST(CourseSteering, Course02RunsToTheGateAndTurnsAtTheEnd) {
  CheckCourse(2, {
      {{.x = 16, .y = 160}, kLow, "=2"},
      {{.x = 351, .y = 160, .state = 2, .dashing = 1}, kLow, ""},
      {{.x = 352, .y = 160, .state = 2, .dashing = 1}, kLow, "U"},
      {{.x = 399, .y = 100, .state = 2, .dashing = 1}, kLow, "U"},
      // Hard racers turn from 312, but only from the near half of the strip.
      {{.x = 311, .y = 130, .state = 2, .dashing = 1}, kHard, ""},
      {{.x = 312, .y = 130, .state = 2, .dashing = 1}, kHard, "U"},
      {{.x = 312, .y = 129, .state = 2, .dashing = 1}, kHard, ""},
      {{.x = 360, .y = 129, .state = 2, .dashing = 1}, kTop, ""},
      {{.x = 312, .y = 130, .state = 2, .dashing = 1}, kLow, ""},
      // Past 400 the racer brakes, then walks right until 431 and left from 440.
      {{.x = 400, .y = 120, .state = 2, .dashing = 1}, kLow, "U R =5 drop"},
      {{.x = 400, .y = 120}, kLow, "U R =3"},
      {{.x = 400, .y = 120, .state = 3}, kLow, "U R"},
      {{.x = 431, .y = 120, .state = 3, .facing = -1}, kLow, "U R f1"},
      {{.x = 432, .y = 120, .state = 3}, kLow, "U"},
      {{.x = 439, .y = 120, .state = 3}, kLow, "U"},
      {{.x = 440, .y = 120, .state = 3}, kLow, "U L f-1"},
      {{.x = 463, .y = 120, .state = 2, .dashing = 1, .facing = -1}, kLow, "U L =5 drop"},
      // From 464 the racer dashes back left and brakes a dash that still runs right.
      {{.x = 464, .y = 120, .state = 3}, kLow, "U =2 f-1"},
      {{.x = 464, .y = 120, .state = 2, .dashing = 1}, kLow, "U =5 drop"},
      {{.x = 464, .y = 120, .state = 2, .dashing = 1, .facing = -1}, kLow, "U"},
  });
}

TEST(CourseSteering, Course03KeepsToTheNearLane) {
  CheckCourse(3, {
      {{.x = 100, .y = 152}, kTop, ""},  // in front of the strip: left alone, not even dashing
      {{.x = 100, .y = 151}, kLow, "=2"},
      {{.x = 155, .y = 144, .state = 2, .dashing = 1}, kTop, "U"},
      {{.x = 155, .y = 151, .state = 2, .dashing = 1}, kHard, "U"},
      {{.x = 156, .y = 144, .state = 2, .dashing = 1}, kTop, ""},
      {{.x = 100, .y = 143, .state = 2, .dashing = 1}, kTop, ""},
      {{.x = 100, .y = 144, .state = 2, .dashing = 1}, kLow, ""},
      {{.x = 200, .y = 135, .z = 16, .state = 2, .dashing = 1}, kLow, "D"},
      {{.x = 200, .y = 136, .state = 2, .dashing = 1}, kLow, ""},
  });
}

TEST(CourseSteering, Course04JumpsOffTheLedge) {
  CheckCourse(4, {
      {{.x = 100, .y = 170, .z = 40, .state = 12, .dashing = 1}, kHard, "A B R"},
      {{.x = 100, .y = 170, .z = 40, .state = 11}, kLow, ""},  // no dash from inside a jump
      {{.x = 100, .y = 170}, kLow, "=2"},
      {{.x = 100, .y = 170, .raisedBox = 1}, kLow, ""},
      {{.x = 100, .y = 170, .state = 2, .dashing = 1}, kLow, ""},
      {{.x = 100, .y = 135, .state = 2, .dashing = 1}, kLow, "D"},
      {{.x = 100, .y = 135, .z = 40, .state = 11}, kTop, "A B D R"},
      {{.x = 100, .y = 136, .state = 2, .dashing = 1}, kLow, ""},
  });
}

TEST(CourseSteering, Course05ClimbsTheLedgeOrLeapsItOnHard) {
  CheckCourse(5, {
      // On the ledge.
      {{.x = 200, .y = 140, .z = 56, .state = 12, .dashing = 1}, kLow, "A B U R"},
      {{.x = 200, .y = 140, .z = 56}, kLow, "U =2"},
      {{.x = 200, .y = 140, .z = 56, .state = 2, .dashing = 1}, kLow, "U"},
      // Off the ground below it.
      {{.x = 100, .y = 160, .z = 55, .state = 13}, kLow, "U"},
      {{.x = 100, .y = 160, .z = 55, .state = 11}, kLow, "A B U R"},
      {{.x = 100, .y = 160, .z = -4}, kLow, "U"},
      // On the ground.
      {{.x = 100, .y = 160, .state = 12, .dashing = 1}, kLow, "A B U R"},
      {{.x = 100, .y = 152, .state = 13}, kLow, ""},
      {{.x = 130, .y = 152, .state = 13}, kLow, "U"},
      {{.x = 100, .y = 160}, kLow, "=2"},
      {{.x = 119, .y = 152}, kLow, "=2"},
      {{.x = 120, .y = 160}, kLow, "U =2"},
      // The wall spot (zone 1: y 152, x 128..303) turns a dash into a climb.
      {{.x = 127, .y = 152, .state = 2, .dashing = 1}, kLow, "U"},
      {{.x = 128, .y = 152, .state = 2, .dashing = 1}, kLow, "U =13"},
      {{.x = 303, .y = 152, .state = 2, .dashing = 1}, kLow, "U =13"},
      {{.x = 200, .y = 153, .state = 2, .dashing = 1}, kLow, "U"},
      // A hard racer who jumps 2 or more leaps instead: the later rule replaces the climb.
      {{.x = 200, .y = 152, .state = 2, .dashing = 1, .jump = 2}, kHard, "U R =12"},
      {{.x = 200, .y = 152, .state = 2, .dashing = 1, .jump = 1}, kTop, "U =13"},
      {{.x = 200, .y = 152, .state = 2, .dashing = 1, .jump = 1, .jumpModifier = kStatRaised}, kTop,
       "U R =12"},
      {{.x = 200, .y = 152, .state = 2, .dashing = 1, .jump = 3, .jumpModifier = kStatLowered}, kTop, "U =13"},
      {{.x = 200, .y = 152, .state = 2, .dashing = 1, .jump = 3}, kLow, "U =13"},
      {{.x = 120, .y = 154, .state = 2, .dashing = 1, .jump = 2}, kTop, "U R =12"},
      {{.x = 119, .y = 154, .state = 2, .dashing = 1, .jump = 2}, kTop, ""},
      {{.x = 120, .y = 155, .state = 2, .dashing = 1, .jump = 2}, kTop, "U"},
      {{.x = 120, .y = 154, .jump = 2}, kTop, "U =2"},  // not dashing: no leap from a stand
  });
}

TEST(CourseSteering, Course06KeepsToTheOpenSideOfTheWall) {
  CheckCourse(6, {
      {{.x = 32, .y = 128}, kLow, "=2"},
      {{.x = 216, .y = 120, .state = 2, .dashing = 1}, kLow, "U"},
      {{.x = 216, .y = 119, .state = 2, .dashing = 1}, kLow, ""},
      {{.x = 215, .y = 119, .state = 2, .dashing = 1}, kLow, "D"},
      {{.x = 215, .y = 120, .state = 2, .dashing = 1}, kLow, ""},
  });
}

TEST(CourseSteering, Course07JumpsTheStairsAndBacksOffTheEdges) {
  // A still racer (not dashing, on a raised box) shows the depth rules alone.
  CheckCourse(7, {
      // In the air: right, or left over the drop; never a state change.
      {{.x = 330, .y = 160, .z = 40, .state = 12, .dashing = 1}, kLow, "A B U L"},
      {{.x = 319, .y = 160, .z = 40, .state = 12, .dashing = 1}, kLow, "A B U R"},
      {{.x = 330, .y = 151, .z = 40, .state = 11, .dashing = 1}, kLow, "A B U R"},
      {{.x = 368, .y = 160, .z = 70, .state = 11, .dashing = 1}, kLow, "A B U R"},
      // Jump spots: jump when running right, brake otherwise.
      {{.x = 39, .y = 120, .state = 2, .dashing = 1}, kLow, ""},
      {{.x = 40, .y = 120, .state = 2, .dashing = 1}, kLow, "R =12"},
      {{.x = 40, .y = 120, .state = 2, .dashing = 1, .facing = -1}, kLow, "=5 drop"},
      {{.x = 55, .y = 135, .state = 2, .dashing = 1}, kLow, "U R =12"},
      {{.x = 170, .y = 151, .state = 2, .dashing = 1}, kLow, "U R =12"},
      {{.x = 170, .y = 152, .state = 2, .dashing = 1}, kLow, "U"},
      {{.x = 278, .y = 151, .state = 2, .dashing = 1}, kLow, "U R =12"},
      {{.x = 279, .y = 151, .state = 2, .dashing = 1}, kLow, "U"},
      // Back-off spots: a dash to the right is braked, one to the left left alone.
      {{.x = 56, .y = 135, .state = 2, .dashing = 1}, kLow, "U =5 drop"},
      {{.x = 56, .y = 135, .state = 2, .dashing = 1, .facing = -1}, kLow, "U"},
      {{.x = 280, .y = 151, .state = 2, .dashing = 1}, kLow, "U =5 drop"},
      {{.x = 368, .y = 160, .state = 2, .dashing = 1, .facing = -1}, kLow, "U"},
      {{.x = 368, .y = 160, .state = 2, .dashing = 1}, kLow, "U =5 drop"},
      {{.x = 380, .y = 140, .z = 8, .state = 2, .dashing = 1}, kLow, "D"},  // the last one is on the ground only
      // The drop spot goes before the back-off spot around it: running left there jumps.
      {{.x = 360, .y = 160, .state = 2, .dashing = 1}, kLow, "U =5 drop"},
      {{.x = 360, .y = 160, .state = 2, .dashing = 1, .facing = -1}, kLow, "U R =12"},
      // Elsewhere a dash to the left is braked.
      {{.x = 150, .y = 150, .state = 2, .dashing = 1, .facing = -1}, kLow, "U =5 drop"},
      {{.x = 150, .y = 150, .state = 2, .dashing = 1}, kLow, "U"},
      // Not dashing: run the wanted way, unless on a raised box.
      {{.x = 150, .y = 150, .facing = -1}, kLow, "U =2 f1"},
      {{.x = 60, .y = 125}, kLow, "=2 f-1"},
      {{.x = 150, .y = 150, .facing = -1, .raisedBox = 1}, kLow, "U"},
      // Depth.
      {{.x = 71, .y = 128, .raisedBox = 1}, kLow, "U"},
      {{.x = 71, .y = 127, .raisedBox = 1}, kLow, ""},
      {{.x = 72, .y = 143, .raisedBox = 1}, kLow, ""},
      {{.x = 72, .y = 144, .raisedBox = 1}, kLow, "U"},
      {{.x = 199, .y = 159, .raisedBox = 1}, kLow, "U"},
      {{.x = 199, .y = 160, .raisedBox = 1}, kLow, ""},
      {{.x = 200, .y = 184, .raisedBox = 1}, kLow, "U"},
      {{.x = 295, .y = 143, .raisedBox = 1}, kLow, ""},
      {{.x = 296, .y = 128, .raisedBox = 1}, kLow, "U"},
      {{.x = 367, .y = 127, .raisedBox = 1}, kLow, ""},
      {{.x = 368, .y = 160, .raisedBox = 1}, kLow, "U"},
      {{.x = 368, .y = 155, .z = 10, .raisedBox = 1}, kLow, ""},
      {{.x = 415, .y = 151, .z = 65, .raisedBox = 1}, kLow, "U"},
      {{.x = 415, .y = 151, .z = 64, .raisedBox = 1}, kLow, "D"},
      {{.x = 416, .y = 160, .z = 64, .raisedBox = 1}, kLow, "D"},
  });
}

TEST(CourseSteering, Course08SwimsRightAndUpForBreath) {
  CheckCourse(8, {
      {{.x = 100, .y = 184, .z = 70, .state = 37, .breath = 299}, kLow, "U R =48"},
      {{.x = 100, .y = 184, .z = 70, .state = 48, .breath = 299}, kLow, "U R"},  // kept, no down
      {{.x = 100, .y = 184, .z = 60, .state = 37, .breath = 300}, kLow, "R"},
      {{.x = 100, .y = 184, .z = 47, .state = 37}, kLow, "U R =39"},
      {{.x = 100, .y = 184, .z = 47, .state = 39}, kLow, "U R"},
      {{.x = 100, .y = 184, .z = 48, .state = 39}, kLow, "R =37"},
      {{.x = 100, .y = 184, .z = 48, .state = 36, .carriedKind = 3}, kLow, "R =38"},
      {{.x = 100, .y = 184, .z = 48, .state = 38}, kLow, "R"},
      {{.x = 100, .y = 184, .z = 48, .state = 37, .carriedKind = 3}, kLow, "R"},
      // Keep under the surface band.
      {{.x = 159, .y = 184, .z = 64, .state = 37}, kLow, "D R"},
      {{.x = 159, .y = 184, .z = 63, .state = 37}, kLow, "R"},
      {{.x = 160, .y = 184, .z = 56, .state = 37}, kLow, "D R"},
      {{.x = 160, .y = 184, .z = 55, .state = 37}, kLow, "R"},
  });
}

TEST(CourseSteering, Course09SwimsRightAndUpForBreath) {
  CheckCourse(9, {
      // Short of breath wins over every stroke rule.
      {{.x = 100, .y = 184, .z = 60, .state = 37, .breath = 299}, kLow, "U R =48"},
      {{.x = 20, .y = 184, .z = 60, .state = 36, .breath = 299}, kLow, "U R =48"},
      {{.x = 48, .y = 184, .z = 24, .state = 37}, kLow, "R"},
      {{.x = 48, .y = 184, .z = 23, .state = 37}, kLow, "U R =39"},
      {{.x = 48, .y = 184, .z = 23, .state = 39}, kLow, "U R"},
      {{.x = 47, .y = 184, .z = 10, .state = 36}, kLow, "R =37"},
      {{.x = 47, .y = 184, .z = 10, .state = 37}, kLow, "R"},
      {{.x = 100, .y = 184, .z = 30, .state = 36, .carriedKind = 3}, kLow, "R =38"},
      {{.x = 48, .y = 184, .z = 112, .state = 37}, kLow, "D R"},
      {{.x = 48, .y = 184, .z = 111, .state = 37}, kLow, "R"},
      {{.x = 47, .y = 184, .z = 120, .state = 37}, kLow, "R"},
  });
}

TEST(CourseSteering, Course10WadesTheRiverAndJumpsOntoTheBank) {
  CheckCourse(10, {
      {{.x = 100, .y = 136, .z = -16, .state = 2, .facing = -1}, kLow, "R =27 f1"},
      {{.x = 100, .y = 136, .z = -16, .state = 27}, kLow, "R"},
      {{.x = 100, .y = 136}, kLow, "R =2"},  // on a stone
      {{.x = 100, .y = 136, .state = 2, .dashing = 1}, kLow, "R"},
      // Lining up with the stones.
      {{.x = 63, .y = 152, .z = -16, .state = 27}, kLow, "U R"},
      {{.x = 64, .y = 152, .z = -16, .state = 27}, kLow, "R"},
      {{.x = 63, .y = 160, .z = -16, .state = 27}, kLow, "D R"},
      {{.x = 63, .y = 168, .z = -16, .state = 27}, kLow, "R"},
      {{.x = 127, .y = 168, .z = -16, .state = 27}, kLow, "R"},
      {{.x = 128, .y = 168, .z = -16, .state = 27}, kLow, "U R"},
      {{.x = 175, .y = 183, .z = -16, .state = 27}, kLow, "U R"},
      {{.x = 232, .y = 167, .z = -16, .state = 27}, kLow, "U R"},
      {{.x = 232, .y = 168, .z = -16, .state = 27}, kLow, "D R"},
      {{.x = 279, .y = 175, .z = -16, .state = 27}, kLow, "D R"},
      {{.x = 280, .y = 175, .z = -16, .state = 27}, kLow, "R"},
      {{.x = 375, .y = 159, .z = -16, .state = 27}, kLow, "D R"},
      {{.x = 376, .y = 159, .z = -16, .state = 27}, kLow, "R"},
      // On the bank: the jump onto the high ground, and the lane along it.
      {{.x = 343, .y = 120, .state = 2, .dashing = 1}, kLow, ""},
      {{.x = 344, .y = 120, .state = 2, .dashing = 1}, kLow, "=12 drop"},
      {{.x = 375, .y = 135, .state = 2, .dashing = 1}, kLow, "=12 drop"},
      {{.x = 360, .y = 119, .state = 2, .dashing = 1}, kLow, ""},
      {{.x = 376, .y = 127, .z = 8, .state = 2, .dashing = 1}, kLow, "D"},
      {{.x = 376, .y = 128, .z = 8, .state = 2, .dashing = 1}, kLow, ""},
      {{.x = 423, .y = 112, .z = 8, .state = 2, .dashing = 1}, kLow, "D"},
      {{.x = 424, .y = 112, .z = 8, .state = 2, .dashing = 1}, kLow, ""},
      {{.x = 304, .y = 132, .state = 2, .dashing = 1}, kHard, "D"},
      {{.x = 335, .y = 132, .state = 2, .dashing = 1}, kHard, "D"},
      {{.x = 303, .y = 132, .state = 2, .dashing = 1}, kHard, ""},
      {{.x = 304, .y = 133, .state = 2, .dashing = 1}, kHard, ""},
      {{.x = 304, .y = 132, .state = 2, .dashing = 1}, kLow, ""},
      {{.x = 304, .y = 132}, kHard, "=2"},  // the lane is kept only while dashing
  });
}

TEST(CourseSteering, Course11LeavesTheChannelAndJumpsTheBlocks) {
  CheckCourse(11, {
      // In the air nothing else is done, not even the jump out of the channel.
      {{.x = 50, .y = 155, .z = -10, .state = 12, .dashing = 1}, kHard, "A B R"},
      {{.x = 50, .y = 155, .z = -10, .state = 11}, kLow, ""},
      // In the channel: wade right, jump out from its back lane.
      {{.x = 50, .y = 160, .z = -16, .state = 27}, kLow, "R"},
      {{.x = 50, .y = 160, .z = -16, .state = 2, .dashing = 1, .facing = -1}, kLow, "R =27 f1"},
      {{.x = 50, .y = 159, .z = -16, .state = 27}, kLow, "U R =12"},
      {{.x = 50, .y = 152, .z = -16, .state = 0}, kLow, "U R =12"},  // the jump replaces the wade
      {{.x = 103, .y = 160, .z = -16, .state = 27}, kLow, "R"},
      {{.x = 104, .y = 160, .z = -16, .state = 27}, kLow, "U R"},
      {{.x = 248, .y = 160, .z = -16, .state = 27}, kLow, "U R"},
      {{.x = 249, .y = 160, .z = -16, .state = 27}, kLow, "R"},
      {{.x = 260, .y = 160, .z = 16}, kLow, "R =2"},
      {{.x = 260, .y = 160, .z = 16, .state = 2, .dashing = 1}, kLow, "R =27"},
      // Behind the channel: dash, jumping onto each block.
      {{.x = 87, .y = 151}, kLow, "=2"},
      {{.x = 87, .y = 151, .state = 2, .dashing = 1}, kLow, ""},
      {{.x = 88, .y = 151, .state = 2, .dashing = 1}, kLow, "=12"},
      {{.x = 111, .y = 120}, kLow, "=12"},
      {{.x = 112, .y = 120, .z = 16, .state = 2, .dashing = 1}, kLow, ""},
      {{.x = 223, .y = 120, .state = 2, .dashing = 1}, kLow, ""},
      {{.x = 224, .y = 120, .state = 2, .dashing = 1}, kLow, "=12"},
      {{.x = 247, .y = 120, .state = 2, .dashing = 1}, kLow, "=12"},
      {{.x = 248, .y = 120, .z = 16, .state = 2, .dashing = 1}, kLow, ""},
  });
}

TEST(CourseSteering, Course12LeavesTheWaterAndCrossesTheBand) {
  CheckCourse(12, {
      {{.x = 100, .y = 100, .z = 10, .state = 12, .dashing = 1}, kHard, "A B R"},
      {{.x = 170, .y = 140, .z = 10, .state = 11}, kLow, ""},
      // In the water: wade, and jump out from its back lane before the step at 184.
      {{.x = 183, .y = 152, .z = -16, .state = 2, .dashing = 1}, kLow, "U R =12"},
      {{.x = 183, .y = 159, .z = -16, .state = 27}, kLow, "U R =12"},
      {{.x = 183, .y = 160, .z = -16, .state = 27}, kLow, "U R"},
      {{.x = 183, .y = 160, .z = -16, .state = 0, .facing = -1}, kLow, "U R =27 f1"},
      {{.x = 184, .y = 152, .state = 27}, kLow, "R"},
      {{.x = 184, .y = 160}, kLow, "R =27"},
      // On land: dash, jumping up the step from 160, and that is all.
      {{.x = 159, .y = 151}, kLow, "=2"},
      {{.x = 160, .y = 151}, kLow, "=12"},
      {{.x = 160, .y = 100, .state = 2, .dashing = 1}, kTop, "=12"},
      {{.x = 183, .y = 130, .state = 2, .dashing = 1}, kTop, "=12"},
      // Hard racers keep to the middle of the band; everyone keeps off its front past 184.
      {{.x = 159, .y = 75, .state = 2, .dashing = 1}, kHard, ""},
      {{.x = 159, .y = 76, .state = 2, .dashing = 1}, kHard, "U"},
      {{.x = 159, .y = 119, .state = 2, .dashing = 1}, kHard, "U"},
      {{.x = 159, .y = 120, .state = 2, .dashing = 1}, kHard, "D"},
      {{.x = 159, .y = 143, .state = 2, .dashing = 1}, kHard, "D"},
      {{.x = 159, .y = 144, .state = 2, .dashing = 1}, kHard, ""},
      {{.x = 159, .y = 100, .state = 2, .dashing = 1}, kLow, ""},
      {{.x = 159, .y = 130, .state = 2, .dashing = 1}, kLow, ""},
      {{.x = 184, .y = 119, .z = 16, .state = 2, .dashing = 1}, kHard, "U"},
      {{.x = 184, .y = 151, .z = 16, .state = 2, .dashing = 1}, kHard, "D"},
      {{.x = 184, .y = 120, .z = 16, .state = 2, .dashing = 1}, kLow, "D"},
      {{.x = 184, .y = 119, .z = 16, .state = 2, .dashing = 1}, kLow, ""},
  });
}

TEST(CourseSteering, Course13CrossesTheDitchAndClimbsTheWall) {
  CheckCourse(13, {
      // Before the ditch.
      {{.x = 16, .y = 144, .z = 8}, kLow, "R =2"},
      {{.x = 111, .y = 135, .z = 8, .state = 2, .dashing = 1}, kLow, "D R"},
      {{.x = 111, .y = 136, .z = 20, .state = 12, .dashing = 1}, kLow, "A B R"},
      // In the ditch: wade; only a racer already wading jumps out from 264.
      {{.x = 112, .y = 170, .z = -16, .state = 2, .dashing = 1}, kLow, "R =27"},
      {{.x = 112, .y = 170, .z = -16, .facing = -1}, kLow, "R =27 f1"},
      {{.x = 263, .y = 170, .z = -16, .state = 27}, kLow, "R"},
      {{.x = 264, .y = 170, .z = -16, .state = 27}, kLow, "R =12"},
      {{.x = 271, .y = 170, .z = -16, .state = 27}, kLow, "R =12"},
      // Too near the far bank to clear it: back to 265, then turn and jump.
      {{.x = 272, .y = 167, .z = -16, .state = 27}, kLow, "R f-1"},
      {{.x = 287, .y = 167, .z = -16, .state = 27, .facing = -1}, kLow, "R"},
      {{.x = 266, .y = 167, .z = -16, .state = 27, .facing = -1}, kLow, "R"},
      {{.x = 265, .y = 167, .z = -16, .state = 27, .facing = -1}, kLow, "R f1"},
      {{.x = 140, .y = 167, .z = -16, .state = 27, .facing = -1}, kLow, "R f1"},
      {{.x = 273, .y = 167, .z = -16, .state = 26, .facing = -1}, kLow, "R =27 f1"},
      {{.x = 264, .y = 170, .z = -16, .state = 2, .dashing = 1}, kLow, "R =27"},
      // On the platforms: jump for the next one.
      {{.x = 135, .y = 170, .state = 2, .dashing = 1}, kLow, "R"},
      {{.x = 136, .y = 170, .state = 2, .dashing = 1}, kLow, "R =12"},
      {{.x = 159, .y = 170, .state = 2, .dashing = 1}, kLow, "R =12"},
      {{.x = 160, .y = 170, .state = 2, .dashing = 1}, kLow, "R"},
      {{.x = 200, .y = 170, .state = 2, .dashing = 1}, kLow, "R =12"},
      {{.x = 223, .y = 170, .state = 2, .dashing = 1}, kLow, "U R =12"},
      {{.x = 224, .y = 170, .state = 2, .dashing = 1}, kLow, "U R"},
      {{.x = 248, .y = 170, .state = 2, .dashing = 1}, kLow, "R =12"},
      {{.x = 271, .y = 170, .state = 2, .dashing = 1}, kLow, "R =12"},
      {{.x = 272, .y = 170, .state = 2, .dashing = 1}, kLow, "R"},
      {{.x = 200, .y = 170}, kLow, "R =2"},
      {{.x = 200, .y = 170, .z = 20, .state = 11}, kLow, "A B R"},
      // Depth over the ditch.
      {{.x = 112, .y = 152, .state = 2, .dashing = 1}, kLow, "U R"},
      {{.x = 112, .y = 159, .state = 2, .dashing = 1}, kLow, "U R"},
      {{.x = 112, .y = 160, .state = 2, .dashing = 1}, kLow, "D R"},
      {{.x = 112, .y = 167, .state = 2, .dashing = 1}, kLow, "D R"},
      {{.x = 112, .y = 168, .state = 2, .dashing = 1}, kLow, "R"},
      {{.x = 127, .y = 152, .state = 2, .dashing = 1}, kLow, "U R"},
      {{.x = 128, .y = 152, .state = 2, .dashing = 1}, kLow, "R"},
      {{.x = 160, .y = 152, .state = 2, .dashing = 1}, kLow, "U R"},
      {{.x = 191, .y = 167, .state = 2, .dashing = 1}, kLow, "D R"},
      {{.x = 192, .y = 167, .state = 2, .dashing = 1}, kLow, "R"},
      {{.x = 207, .y = 168, .z = -16, .state = 27}, kLow, "R"},
      {{.x = 208, .y = 168, .z = -16, .state = 27}, kLow, "U R"},
      {{.x = 239, .y = 168, .state = 2, .dashing = 1}, kLow, "U R"},
      {{.x = 240, .y = 168, .state = 2, .dashing = 1}, kLow, "R"},
      {{.x = 130, .y = 135, .state = 2, .dashing = 1}, kLow, "D R"},
      {{.x = 130, .y = 136, .state = 2, .dashing = 1}, kLow, "R"},
      {{.x = 247, .y = 140, .state = 2, .dashing = 1}, kLow, "R"},
      {{.x = 272, .y = 143, .state = 2, .dashing = 1}, kLow, "D R"},
      {{.x = 287, .y = 143, .state = 2, .dashing = 1}, kLow, "D R"},
      {{.x = 272, .y = 144, .state = 2, .dashing = 1}, kLow, "R"},
      // Up to the foot of the wall.
      {{.x = 288, .y = 150, .z = 8}, kLow, "R =2"},
      {{.x = 288, .y = 143, .z = 8, .state = 2, .dashing = 1}, kLow, "D R"},
      {{.x = 311, .y = 143, .z = 8, .state = 2, .dashing = 1}, kLow, "D R"},
      {{.x = 312, .y = 143, .z = 8, .state = 2, .dashing = 1}, kLow, "R"},
      {{.x = 327, .y = 150, .z = 8, .state = 2, .dashing = 1}, kLow, "R"},
      {{.x = 328, .y = 150, .z = 8, .state = 2, .dashing = 1}, kLow, "U R"},
      {{.x = 343, .y = 159, .z = 8, .state = 2, .dashing = 1}, kLow, "U R"},
      {{.x = 344, .y = 159, .z = 8, .state = 2, .dashing = 1}, kLow, "U R =12 drop"},
      {{.x = 367, .y = 159, .z = 8, .state = 2, .dashing = 1}, kLow, "U R =12 drop"},
      {{.x = 368, .y = 159, .z = 8, .state = 2, .dashing = 1}, kLow, "U R"},
      {{.x = 344, .y = 160, .z = 8, .state = 2, .dashing = 1}, kLow, "U R"},
      {{.x = 350, .y = 150, .z = 20, .state = 12, .dashing = 1}, kLow, "U R"},
      // The wall: brake, walk to the climbing spot (zone 1 at y 128, z 24), hop at its front.
      {{.x = 376, .y = 150, .z = 8, .state = 2, .dashing = 1}, kLow, "U =5 drop"},
      {{.x = 376, .y = 150, .z = 8, .state = 13}, kLow, "U"},
      {{.x = 376, .y = 150, .z = 30, .state = 11}, kLow, "U"},
      {{.x = 400, .y = 128, .z = 24, .state = 3}, kLow, "U =13"},
      {{.x = 463, .y = 128, .z = 24, .state = 3}, kLow, "U =13"},
      {{.x = 400, .y = 128, .z = 23, .state = 3}, kLow, "U"},
      {{.x = 400, .y = 128, .z = 24}, kLow, "U =3"},  // the spot only takes a walker
      {{.x = 400, .y = 160, .z = 8, .state = 3}, kLow, "U =11"},
      {{.x = 400, .y = 167, .z = 8, .state = 3}, kLow, "U =11"},
      {{.x = 400, .y = 159, .z = 8, .state = 3}, kLow, "U"},
      {{.x = 400, .y = 168, .z = 8, .state = 3}, kLow, "U"},
      {{.x = 400, .y = 160, .z = 8}, kLow, "U =3"},
      // Past the wall: back left to the goal.
      {{.x = 464, .y = 150, .z = 8}, kLow, "U L =2 f-1"},
      {{.x = 464, .y = 159, .z = 8, .state = 2, .dashing = 1}, kLow, "U L =12 drop"},
      {{.x = 464, .y = 160, .z = 8, .state = 2, .dashing = 1}, kLow, "U L"},
      {{.x = 464, .y = 150, .z = 30, .state = 12, .dashing = 1}, kLow, "U L"},
  });
}

TEST(CourseSteering, Course14And15RunKeepingOffTheBack) {
  CheckCourse(14, {
      {{.x = 64, .y = 144, .z = 16}, kLow, "=2"},
      {{.x = 151, .y = 119, .state = 2, .dashing = 1}, kLow, "D"},
      {{.x = 152, .y = 119, .state = 2, .dashing = 1}, kLow, ""},
      {{.x = 151, .y = 120, .state = 2, .dashing = 1}, kLow, ""},
      {{.x = 200, .y = 127, .state = 2, .dashing = 1}, kLow, ""},
      {{.x = 200, .y = 128, .state = 2, .dashing = 1}, kLow, "D"},
      {{.x = 200, .y = 134, .state = 2, .dashing = 1}, kLow, "D"},
      {{.x = 200, .y = 135, .state = 2, .dashing = 1}, kLow, ""},
  });
  CheckCourse(15, {
      {{.x = 16, .y = 152}, kLow, "=2"},
      {{.x = 100, .y = 135, .state = 2, .dashing = 1}, kLow, "D"},
      {{.x = 100, .y = 136, .state = 2, .dashing = 1}, kLow, ""},
  });
}

TEST(CourseSteering, Course16CrossesTheSquareAndWalksPastTheGoal) {
  CheckCourse(16, {
      // From 368 (the goal is past 368) a standing or dashing racer slows to a walk.
      {{.x = 367, .y = 150, .z = 8, .state = 2, .dashing = 1}, kLow, ""},
      {{.x = 368, .y = 150, .z = 8, .state = 2, .dashing = 1}, kLow, "R =35"},
      {{.x = 368, .y = 150, .z = 8}, kLow, "R =35"},
      {{.x = 368, .y = 150, .z = 8, .state = 35}, kLow, "R"},
      {{.x = 369, .y = 150, .z = 8, .state = 3}, kLow, "R"},
      {{.x = 400, .y = 150, .z = 20, .state = 12, .dashing = 1}, kTop, "R"},
      // A jump is held, never restarted at the line out of the square.
      {{.x = 300, .y = 140, .z = 4, .state = 12, .dashing = 1}, kLow, "A B R"},
      {{.x = 300, .y = 140, .z = 4}, kLow, "=2"},
      // Only a dashing racer on the ground around the square takes the lane rules below.
      {{.x = 220, .y = 140, .z = 20, .state = 12, .dashing = 1}, kTop, "A B R"},
      {{.x = 220, .y = 140, .z = 8}, kLow, "=2"},
      {{.x = 100, .y = 120, .z = 8}, kTop, "=2"},
      // In the square: jump out once x - y reaches 56.
      {{.x = 195, .y = 140, .state = 2, .dashing = 1}, kLow, ""},
      {{.x = 196, .y = 140, .state = 2, .dashing = 1}, kLow, "=12"},
      {{.x = 196, .y = 140, .z = 7, .state = 2, .dashing = 1}, kLow, "=12"},
      {{.x = 196, .y = 140, .z = 8, .state = 2, .dashing = 1}, kLow, ""},
      // On the ground behind it: hard racers jump in from the band x + y = 264..271.
      {{.x = 144, .y = 120, .z = 8, .state = 2, .dashing = 1}, kHard, "R =12"},
      {{.x = 151, .y = 120, .z = 8, .state = 2, .dashing = 1}, kHard, "R =12"},
      {{.x = 143, .y = 120, .z = 8, .state = 2, .dashing = 1}, kHard, ""},
      {{.x = 152, .y = 120, .z = 8, .state = 2, .dashing = 1}, kHard, ""},
      {{.x = 150, .y = 119, .z = 8, .state = 2, .dashing = 1}, kHard, ""},
      {{.x = 144, .y = 120, .z = 9, .state = 2, .dashing = 1}, kHard, ""},
      {{.x = 144, .y = 120, .z = 8, .state = 2, .dashing = 1}, kLow, ""},
      {{.x = 140, .y = 124, .z = 8, .state = 2, .dashing = 1}, kTop, "R =12"},
      // The start lane: up, hard racers over a wider band.
      {{.x = 111, .y = 116, .z = 8, .state = 2, .dashing = 1}, kHard, "U"},
      {{.x = 112, .y = 116, .z = 8, .state = 2, .dashing = 1}, kHard, ""},
      {{.x = 100, .y = 115, .z = 8, .state = 2, .dashing = 1}, kHard, ""},
      {{.x = 100, .y = 144, .z = 8, .state = 2, .dashing = 1}, kHard, "U"},
      {{.x = 100, .y = 145, .z = 8, .state = 2, .dashing = 1}, kHard, ""},
      {{.x = 100, .y = 136, .z = 8, .state = 2, .dashing = 1}, kLow, "U"},
      {{.x = 100, .y = 137, .z = 8, .state = 2, .dashing = 1}, kLow, ""},
      // Past the square: down, except on the middle lane.
      {{.x = 200, .y = 124, .z = 8, .state = 2, .dashing = 1}, kLow, "D"},
      {{.x = 200, .y = 125, .z = 8, .state = 2, .dashing = 1}, kLow, ""},
      {{.x = 200, .y = 129, .z = 8, .state = 2, .dashing = 1}, kLow, ""},
      {{.x = 200, .y = 130, .z = 8, .state = 2, .dashing = 1}, kLow, "D"},
      {{.x = 199, .y = 124, .z = 8, .state = 2, .dashing = 1}, kLow, ""},
      {{.x = 271, .y = 124, .z = 8, .state = 2, .dashing = 1}, kLow, "D"},
      {{.x = 272, .y = 124, .z = 8, .state = 2, .dashing = 1}, kLow, ""},
  });
}

TEST(CourseSteering, SteersOnlyTheRacerItIsGiven) {
  const auto map = MakeCourse(2);
  Actor actors[4];
  for (Actor& a : actors) a = Make({.x = 420, .y = 120, .state = 2, .dashing = 1});
  int16_t scratch = 5;
  map->SteerCpu(1, &scratch, nullptr, actors, kLow);
  EXPECT_EQ(actors[1].actionState, ActionState::Skid) << "player 1 is steered";
  for (int i : {0, 2, 3}) {
    EXPECT_EQ(actors[i].actionState, 2) << "player " << i << " is left alone";
    EXPECT_EQ(actors[i].buttons[kButtonUp], 0) << "player " << i << " is left alone";
  }
  EXPECT_EQ(scratch, 5) << "the scratch value is not touched";
  for (int16_t bad : {-1, 4}) {
    Actor copy[4] = {actors[0], actors[1], actors[2], actors[3]};
    map->SteerCpu(bad, &scratch, nullptr, copy, kLow);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(copy[i].actionState, actors[i].actionState) << "player " << bad;
  }
}

}  // namespace

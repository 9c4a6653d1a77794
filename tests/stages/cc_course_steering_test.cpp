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
  if (after.cpuPlan == 99 && after.cpuPlanTimer == -1) {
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
  for (const Case& c : cases) {
    Actor actors[4];
    actors[kPlayer] = Make(c.r);
    const Actor before = actors[kPlayer];
    int16_t scratch = 0;
    map->SteerCpu(kPlayer, &scratch, nullptr, actors, c.difficulty);
    EXPECT_EQ(Outcome(before, actors[kPlayer]), c.want) << "course " << number << ", " << Describe(c.r, c.difficulty);
  }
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

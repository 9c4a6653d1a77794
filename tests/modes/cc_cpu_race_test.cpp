// Whole races of four computer racers, ticked as the runner ticks a fast-forwarded
// match (nothing drawn): every difficulty runs the sixteen courses to the end, nobody
// stuck on the way, nobody over the start line early, the same seed the same race.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "core/action_state.h"
#include "core/roster.h"
#include "core/match_setup.h"
#include "modes/cc/event_cc.h"
#include "platform/headless.h"
#include "shell/scenes.h"
#include "support/headless_fixture.h"

namespace {

constexpr int16_t kCourses = 16;
// Far more than any course takes (the swimming courses at difficulty 0 take about
// 1000 frames): a course that runs this long has a racer stuck on it.
constexpr uint32_t kCourseBudget = 2400;
constexpr uint64_t kRaceSeed = 4242;

// What a race came to, course by course.
struct RaceOutcome {
  bool finished = false;
  int16_t lastCourse = 0;
  // Arrival order per course (the lanes of the next one).
  std::vector<std::array<int16_t, 4>> order;
  std::vector<uint32_t> frames;  // ticks each course took
  std::array<int16_t, 4> place{};
  std::array<int16_t, 4> falseStarts{};
  int blows = 0;  // strikes, reaches and throws the racers started
};

bool IsBlow(int16_t s) {
  for (int16_t b : {111, 113, 121, 123, 131, 133, 141, 226, 228, 231, 233, 241, 245, 251}) {
    if (s == b) return true;
  }
  return false;
}

class CCCpuRaceTest : public HeadlessTest {
 protected:
  // Four computer racers at this difficulty, the match set up, no course made yet.
  void NewRace(EventCC& m, int16_t difficulty, int16_t rosterStart = 3) {
    headless::SetRandomSeed(kRaceSeed);
    RestartPlatform();
    GameSettings settings;
    SeriesState series;
    for (int p = 0; p < 4; ++p) {
      settings.playerKind[p] = 2;
      series.team[p] = static_cast<int16_t>(p);
      for (int s = 0; s < 6; ++s) {
        series.lineup[p][s] = static_cast<int16_t>((rosterStart + 7 * p + s) % kRosterSize);
        series.gauge[p][s] = 150;
      }
    }
    settings.timeLimitCC = 0;
    settings.difficulty = difficulty;
    StartMatch(m, settings, series, kModeRace);
    m.fastForward = 1;
  }
  static void Tick(EventCC& m) {
    ++m.frameCount;
    m.Tick(ReadPadRecord());
  }
  RaceOutcome Race(int16_t difficulty, int16_t rosterStart = 3) {
    EventCC m;
    NewRace(m, difficulty, rosterStart);
    RaceOutcome out;
    int16_t course = 0;
    uint32_t courseStart = 0;
    int16_t before[4] = {0, 0, 0, 0};
    while (m.finished == 0 && m.frameCount - courseStart < kCourseBudget) {
      Tick(m);
      for (int p = 0; p < 4; ++p) {
        const int16_t s = m.actors[p].actionState;
        if (s != before[p] && IsBlow(s)) ++out.blows;
        before[p] = s;
      }
      if (m.race.currentCourse == course) continue;
      if (course > 0) {
        out.frames.push_back(m.frameCount - courseStart);
        out.order.push_back({m.race.laneOrder[0], m.race.laneOrder[1], m.race.laneOrder[2], m.race.laneOrder[3]});
      }
      course = m.race.currentCourse;
      courseStart = m.frameCount;
    }
    out.finished = m.finished != 0;
    out.lastCourse = m.race.currentCourse;
    for (int p = 0; p < 4; ++p) {
      out.place[p] = m.place[p];
      out.falseStarts[p] = m.falseStarts[p];
    }
    m.ReleaseMatchResources();
    return out;
  }
};

TEST_F(CCCpuRaceTest, FourComputerRacersRunEveryCourseOnEveryDifficulty) {
  struct Field {
    int16_t difficulty, rosterStart;
  };
  // Every difficulty twice over, with other characters (their speed, jump and breath
  // differ) the second time.
  const Field fields[] = {{0, 3}, {1, 3}, {2, 3}, {3, 3}, {0, 40}, {1, 22}, {2, 51}, {3, 30}};
  int blows[4] = {};
  for (const Field& field : fields) {
    const int16_t d = field.difficulty;
    SCOPED_TRACE(testing::Message() << "difficulty " << d << ", roster from " << field.rosterStart);
    const RaceOutcome r = Race(d, field.rosterStart);
    blows[d] += r.blows;
    ASSERT_TRUE(r.finished) << "course " << r.lastCourse << " ran past " << kCourseBudget
                            << " frames: somebody is stuck on it";
    EXPECT_EQ(r.lastCourse, kCourses + 1);
    // Every course ends as its last racer comes home (or goes out).
    EXPECT_EQ(r.frames.size(), static_cast<size_t>(kCourses));
    std::array<bool, 4> placeTaken{};
    int placed = 0;
    for (int p = 0; p < 4; ++p) {
      EXPECT_EQ(r.falseStarts[p], 0) << "player " << p << " crossed the start line early";
      // Out of breath in the water or knocked out, a racer may retire.
      if (r.place[p] == kPlaceRetired) continue;
      ASSERT_GE(r.place[p], 0) << "player " << p;
      ASSERT_LE(r.place[p], 3) << "player " << p;
      EXPECT_FALSE(placeTaken[r.place[p]]) << "place " << r.place[p] << " given twice";
      placeTaken[r.place[p]] = true;
      ++placed;
    }
    EXPECT_GE(placed, 3) << "most racers come home";
  }
  EXPECT_GT(blows[3], blows[0]) << "the hardest racers strike more often than the easiest";
}

TEST_F(CCCpuRaceTest, TheSameSeedRunsTheSameRaceTwice) {
  const RaceOutcome first = Race(2);
  const RaceOutcome second = Race(2);
  ASSERT_TRUE(first.finished);
  EXPECT_EQ(first.order, second.order) << "course-by-course arrivals";
  EXPECT_EQ(first.frames, second.frames);
  EXPECT_EQ(first.place, second.place);
}

// Fallen back into the ditch of course 13 right under its far bank, a racer used to jump
// from where he stood, meet the bank before clearing it and fall back: for ever.
TEST_F(CCCpuRaceTest, ARacerInTheDitchRightUnderTheFarBankStillGetsOut) {
  EventCC m;
  NewRace(m, 1);
  m.race.currentCourse = 12;
  Tick(m);
  ASSERT_EQ(m.race.currentCourse, 13);
  for (Actor& a : m.actors) {
    a.ResetToStanding();
    a.actionState = ActionState::Parked;
  }
  Actor& a = m.actors[0];
  a.ResetToStanding();
  a.actionState = ActionState::WaterStand;
  a.x = 273;
  a.y = 167;
  a.z = -16;
  int frames = 0;
  while (a.x < 300 && frames < 400) {
    Tick(m);
    ++frames;
  }
  EXPECT_GE(a.x, 300) << "still in the ditch at x " << a.x << " z " << a.z << " state " << a.actionState;
  m.ReleaseMatchResources();
}

}  // namespace

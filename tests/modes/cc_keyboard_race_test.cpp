// A keyboard player who cannot see the screen: the keys of cc_keyboard_race.txt, which
// the real-window race walk plays too, started when each course appears, carry him
// over every course from every lane, and through a whole race against three computer
// racers to the results.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/action_state.h"
#include "core/match_setup.h"
#include "modes/cc/event_cc.h"
#include "modes/keyboard_runner_fixture.h"
#include "platform/headless.h"
#include "platform/platform.h"

namespace {

using key_program::HoldKeys;
using key_program::JitteredKeys;
using key_program::KeyProgram;

// One course alone: the others are out, player 1 starts in the lane given.
class OneCourse : public EventCC {
 public:
  OneCourse(int16_t course, int16_t lane) : course_(course), lane_(lane) {}
  void SetupStage() override {
    EventCC::SetupStage();
    int16_t other = 1;
    for (int16_t l = 0; l < kPlayerCount; ++l) race.laneOrder[l] = l == lane_ ? 0 : other++;
    for (int16_t p = 1; p < kPlayerCount; ++p) actors[p].actionState = ActionState::Out;
    race.currentCourse = static_cast<int16_t>(course_ - 1);
  }

 private:
  int16_t course_, lane_;
};

// One race of nine minutes; the computer players run the characters the character
// select rates best for the race.
class CCKeyboardRaceTest : public KeyboardRunnerTest {
 protected:
  void SetUp() override {
    KeyboardRunnerTest::SetUp();
    SetUpKeyboardSeries(MORVANE_RACE_KEYS);
    context.settings.timeLimitCC = 9;
    constexpr int16_t kChosen[4] = {0, 1, 5, 1};
    for (int p = 0; p < 4; ++p) context.series.chosenSlot[p] = kChosen[p];
  }
};

TEST_F(CCKeyboardRaceTest, TheKeysFileHasEveryCourse) {
  for (int course = 1; course <= 16; ++course) {
    ASSERT_EQ(programs.count(course), 1u) << "no keys for course " << course << " in " << MORVANE_RACE_KEYS;
    EXPECT_GT(programs[course].LoopFrames(), 0) << "course " << course << " has nothing to repeat";
  }
  // The keys run on into the results screen, which A leaves.
  for (long f = 0; f < 3600; ++f) ASSERT_EQ(programs[16].MaskAt(f) & key_program::kKeyA, 0) << "A on frame " << f << " of course 16";
  // A group, the once part and the repeat.
  const KeyProgram p = key_program::ParseProgram("-@2 (ru@1 zx@2)*2 | l@3");
  const int expected[] = {0, 0, 0x5, 0x30, 0x30, 0x5, 0x30, 0x30, 0x2, 0x2, 0x2, 0x2};
  for (int f = 0; f < 12; ++f) EXPECT_EQ(p.MaskAt(f), expected[f]) << "frame " << f;
}

// The course appears up to half a second before the walk sees it; whoever came home
// first on the course before starts in lane 0.
TEST_F(CCKeyboardRaceTest, EachCourseIsCrossedFromEveryLaneWhateverTheDelay) {
  constexpr int kFrameLimit = 3600;
  for (int16_t course = 1; course <= 16; ++course) {
    for (int16_t lane = 0; lane < kPlayerCount; ++lane) {
      for (int delay : {0, 30}) {
        OneCourse match(course, lane);
        StartMatch(match, context.settings, context.series, kModeRace);
        JitteredKeys keys(programs[course], static_cast<uint32_t>(course * 100 + lane * 10 + delay));
        const Actor& me = match.actors[0];
        int frames = 0;
        bool home = false;
        while (frames < kFrameLimit && !home && me.actionState != ActionState::Out) {
          HoldKeys(keys.MaskAt(frames - delay));
          FrameBoundary();
          ++match.frameCount;
          match.Tick(ReadPadRecord());
          ++frames;
          home = me.actionState == ActionState::Parked || match.place[0] != kPlaceStillPlaying;
        }
        HoldKeys(0);
        EXPECT_EQ(match.falseStarts[0], 0) << "course " << course << " lane " << lane;
        EXPECT_TRUE(home && match.place[0] != kPlaceRetired)
            << "course " << course << " lane " << lane << " delay " << delay << ": after " << frames
            << " frames at x " << me.x << " y " << me.y << " z " << me.z << " in state " << me.actionState;
      }
    }
  }
}

// The whole race as the runner plays it, the keys restarted at each new course, ten
// frames late: he comes home on every course and the series ends on the results.
TEST_F(CCKeyboardRaceTest, AKeyboardPlayerRacesThreeCpusOverTheSixteenCourses) {
  EventCC match;
  std::vector<int16_t> courses;
  std::vector<int16_t> homeOn;
  long courseStart = 0;
  std::unique_ptr<JitteredKeys> keys;
  const int16_t result = Run(match, kModeRace, kRaceModeLine, [&](long frame) {
    const int16_t course = match.race.currentCourse;
    if (course >= 1 && course <= 16 && (courses.empty() || courses.back() != course)) {
      courses.push_back(course);
      courseStart = frame;
      keys = std::make_unique<JitteredKeys>(programs[course], static_cast<uint32_t>(course));
    }
    const bool home = match.actors[0].actionState == ActionState::Parked ||
                      (match.place[0] != kPlaceStillPlaying && match.place[0] != kPlaceRetired);
    if (home && course <= 16 && (homeOn.empty() || homeOn.back() != course)) homeOn.push_back(course);
    HoldKeys(keys ? keys->MaskAt(frame - courseStart - 10) : 0);
    if (frame > 9 * 3600 + 600) headless::SetKeyDown(kScanEscape, true);
  });
  HoldKeys(0);
  headless::SetKeyDown(kScanEscape, false);

  EXPECT_EQ(result, 2) << "the race, the only match, ends the series";
  std::vector<int16_t> all;
  for (int16_t c = 1; c <= 16; ++c) all.push_back(c);
  EXPECT_EQ(courses, all) << "the courses in order, each once";
  EXPECT_EQ(homeOn, all) << "home on every course";
  EXPECT_LT(match.frameCount, 9u * 3600u) << "raced home before the time limit";
  EXPECT_NE(match.place[0], kPlaceRetired);
  RecordProperty("race_frames", static_cast<int>(match.frameCount));
  EXPECT_GT(context.series.score[0][0][0], 0) << "his points reach the results";
}

}  // namespace

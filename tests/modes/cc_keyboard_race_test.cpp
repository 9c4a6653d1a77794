// A keyboard player who cannot see the screen: the keys of cc_keyboard_race.txt, which
// the real-window race walk plays too, started when each course appears, carry him
// over every course from every lane, and through a whole race against three computer
// racers to the results.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/action_state.h"
#include "core/font.h"
#include "core/match_setup.h"
#include "modes/cc/event_cc.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "shell/exhibition_scene.h"
#include "shell/match_runner.h"
#include "shell/scenes.h"
#include "support/headless_fixture.h"

namespace {

// r l u d z x: the arrows, then Z and X (A and B).
constexpr int kKeyCount = 6;
constexpr int kScanCodes[kKeyCount] = {0x4D, 0x4B, 0x48, 0x50, 0x2C, 0x2D};
constexpr const char* kKeyLetters = "rludzx";

struct Step {
  int mask;
  int frames;
};

// The steps before '|' once, then the rest over and over.
struct KeyProgram {
  std::vector<Step> once, loop;

  // The keys held on this frame counted from the program's start (0 before it).
  int MaskAt(long frame) const {
    if (frame < 0) return 0;
    for (const Step& s : once) {
      if (frame < s.frames) return s.mask;
      frame -= s.frames;
    }
    long period = 0;
    for (const Step& s : loop) period += s.frames;
    if (period == 0) return 0;
    frame %= period;
    for (const Step& s : loop) {
      if (frame < s.frames) return s.mask;
      frame -= s.frames;
    }
    return 0;
  }
};

// KEYS@FRAMES steps and (STEPS)*N groups, one level deep as the walk reads them.
std::vector<Step> ParseSteps(const std::string& text) {
  std::vector<Step> steps;
  std::istringstream in(text);
  std::string word;
  std::vector<Step>* into = &steps;
  std::vector<Step> group;
  while (in >> word) {
    if (word.front() == '(') {
      group.clear();
      into = &group;
      word.erase(0, 1);
    }
    const size_t close = word.find(')');
    int times = 0;
    if (close != std::string::npos) {
      times = word.size() > close + 2 && word[close + 1] == '*' ? std::atoi(word.c_str() + close + 2) : 1;
      word.erase(close);
    }
    const size_t at = word.find('@');
    if (at == std::string::npos) {
      ADD_FAILURE() << "no @ in step \"" << word << "\"";
      return {};
    }
    Step step{0, std::atoi(word.c_str() + at + 1)};
    for (char c : word.substr(0, at)) {
      const char* letter = c == '-' ? nullptr : std::strchr(kKeyLetters, c);
      if (letter != nullptr) step.mask |= 1 << (letter - kKeyLetters);
    }
    into->push_back(step);
    if (close != std::string::npos) {
      for (int t = 0; t < times; ++t) steps.insert(steps.end(), group.begin(), group.end());
      into = &steps;
    }
  }
  return steps;
}

KeyProgram ParseProgram(const std::string& text) {
  KeyProgram program;
  const size_t bar = text.find('|');
  if (bar == std::string::npos) {
    program.loop = ParseSteps(text);
  } else {
    program.once = ParseSteps(text.substr(0, bar));
    program.loop = ParseSteps(text.substr(bar + 1));
  }
  return program;
}

std::map<int, KeyProgram> LoadCoursePrograms() {
  std::map<int, KeyProgram> programs;
  std::ifstream in(MORVANE_RACE_KEYS);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    int course = 0;
    words >> course;
    std::string rest;
    std::getline(words, rest);
    programs[course] = ParseProgram(rest);
  }
  return programs;
}

void HoldKeys(int mask) {
  for (int k = 0; k < kKeyCount; ++k) headless::SetKeyDown(kScanCodes[k], ((mask >> k) & 1) != 0);
}

// The real window's keys come a few frames early or late: each step boundary of each
// round moves by up to three frames.
class JitteredKeys {
 public:
  JitteredKeys(const KeyProgram& program, uint32_t seed) : program_(program), random_(seed) {}
  int MaskAt(long frame) {
    if (frame != last_ + 1) shift_ = 0;
    last_ = frame;
    if (--untilShift_ <= 0) {
      shift_ = static_cast<int>(random_() % 7) - 3;
      untilShift_ = 10;
    }
    return program_.MaskAt(frame + shift_);
  }

 private:
  const KeyProgram& program_;
  std::mt19937 random_;
  long last_ = -2;
  int shift_ = 0;
  int untilShift_ = 0;
};

// The players as the exhibition and the character select give them to a keyboard
// player who only presses A: he runs the first team's first character, the computer
// players the next teams with the characters they rate best for the race.
void SetUpLineups(GameSettings& settings, SeriesState& series) {
  constexpr int16_t kChosen[4] = {0, 1, 5, 1};
  for (int p = 0; p < 4; ++p) {
    settings.playerKind[p] = p == 0 ? 1 : 2;
    series.team[p] = static_cast<int16_t>(p);
    for (int s = 0; s < 6; ++s) series.lineup[p][s] = static_cast<int16_t>(6 * p + s);
    series.chosenSlot[p] = kChosen[p];
  }
  DeriveLineupItems(series);
}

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

class CCKeyboardRaceTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    programs = LoadCoursePrograms();
    SetUpLineups(settings, series);
  }
  std::map<int, KeyProgram> programs;
  GameSettings settings;
  SeriesState series;
};

TEST_F(CCKeyboardRaceTest, TheKeysFileHasEveryCourse) {
  for (int course = 1; course <= 16; ++course) {
    ASSERT_EQ(programs.count(course), 1u) << "no keys for course " << course << " in " << MORVANE_RACE_KEYS;
    const KeyProgram& p = programs[course];
    int frames = 0;
    for (const Step& s : p.loop) frames += s.frames;
    EXPECT_GT(frames, 0) << "course " << course << " has nothing to repeat";
  }
  // A group, the once part and the repeat.
  const KeyProgram p = ParseProgram("-@2 (ru@1 zx@2)*2 | l@3");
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
        StartMatch(match, settings, series, kModeRace);
        JitteredKeys keys(programs[course], static_cast<uint32_t>(course * 100 + lane * 10 + delay));
        const Actor& me = match.actors[0];
        int frames = 0;
        bool home = false;
        while (frames < kFrameLimit && !home && me.actionState != ActionState::Out) {
          HoldKeys(keys.MaskAt(frames - delay));
          FrameBoundary();
          ++match.frameCount;
          match.Tick();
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
  SceneContext context;
  LoadGraphicTiles("images\\font.bmp", kFontGlyphCount, 10, 12, 8, 8, context.settings.fontGlyphs, 0);
  const auto glyphs = context.settings.fontGlyphs;
  context.settings = settings;
  std::copy(glyphs, glyphs + kFontGlyphCount, context.settings.fontGlyphs);
  context.settings.timeLimitCC = 9;
  context.series = series;
  context.series.matchNumber = 1;
  context.series.matchCount = 1;
  context.lastFrameTime = context.prevFrameTime = NowMicroseconds(0);
  context.frameLength = 0;

  EventCC match;
  std::vector<int16_t> courses;
  std::vector<int16_t> homeOn;
  long courseStart = 0;
  std::unique_ptr<JitteredKeys> keys;
  headless::OnFrame([&](long frame) {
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
  const int16_t result = RunMatch(context, match, kModeRace, kRaceModeLine);
  headless::OnFrame({});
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

// The race controller driven tick by tick as its runner drives it, on the real courses.
#include <gtest/gtest.h>

#include <memory>

#include "core/action_state.h"
#include "core/map_abstract.h"
#include "core/match_setup.h"
#include "modes/cc/event_cc.h"
#include "platform/headless.h"
#include "platform/internal.h"
#include "shell/scenes.h"
#include "stages/cc_courses.h"
#include "support/headless_fixture.h"

namespace {

// Runs a real match with nobody human in it, since every player kind is 2. Step stands in for the
// runner, and the helpers put racers and courses where a test needs them. What a helper changes by
// hand takes effect on the next tick.
class CCControllerTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    GameSettings settings;
    SeriesState series;
    for (int p = 0; p < 4; ++p) {
      settings.playerKind[p] = 2;
      series.team[p] = static_cast<int16_t>(p);
      // Each lineup slot gets a number of its own, from 0 to 23; player 3's last slot, for
      // example, is 6 * 3 + 5 = 23.
      for (int s = 0; s < 6; ++s) series.lineup[p][s] = static_cast<int16_t>(6 * p + s);
    }
    settings.timeLimitCC = 0;
    m = std::make_unique<EventCC>();
    StartMatch(*m, settings, series, kModeRace);
    // Requests left by the match set-up are dropped, so that a sound a test finds was asked for by
    // a tick.
    for (uint8_t& r : m->soundRequest) r = 0;
  }
  void TearDown() override {
    // The match can still hold a course picture, so it goes before the platform that owns the
    // picture handles.
    m.reset();
    HeadlessTest::TearDown();
  }
  // One frame as the runner runs it; by default with the pads as the runner reads them.
  void Step(const PadRecord& pads = ReadPadRecord()) {
    // The count belongs to the runner and comes before the tick. It stands still during a pause
    // and the closing frames.
    if (m->finishFrames == 0 && m->paused == 0) ++m->frameCount;
    m->Tick(pads);
  }
  // Ends early when the match is left. A pause that nothing ends would keep it looping, because
  // the frame count then never moves.
  void StepUntilFrame(uint32_t frame) {
    while (m->frameCount < frame && m->leave == 0) Step();
  }
  // There is no course until the first tick, so step at least once before calling this.
  CCMapAbstract& Course() { return *CourseOf(*m); }
  // Somewhere on the goal of the course, on the racer's row.
  void PutAtGoal(int p) {
    // Takes the first x that counts as the goal at the racer's present depth and height, searching
    // up to 63 past the course's width. The racer only arrives on the next Step. A failure leaves
    // this helper but not the test that called it.
    Actor& a = m->actors[p];
    for (int16_t x = 0; x < Course().width + 64; ++x) {
      if (Course().AtGoal(x, a.y, a.z)) {
        a.x = x;
        return;
      }
    }
    FAIL() << "no goal on course " << m->race.currentCourse << " at y " << a.y << " z " << a.z;
  }
  // Past the start window of course 1, nobody in the start zone.
  void RaceOpen() {
    // The window closes on frame 60, so frame 61 is the first one wholly past it. Like the other
    // helpers' checks, a failed one here does not stop the calling test.
    StepUntilFrame(61);
    ASSERT_EQ(m->startPhaseOver, 1);
    ASSERT_EQ(m->falseStartPending, 0) << "a racer stood on the start line by himself";
  }
  // Loads the course after number, as when the last racer comes home.
  void SkipToCourse(int16_t number) {
    // The load moves on to the course after the current one, so the number before the wanted one
    // is stored: to reach 16, 15 is set.
    m->race.currentCourse = static_cast<int16_t>(number - 1);
    m->courseLoadPending = 1;
    Step();
    ASSERT_EQ(m->race.currentCourse, number);
    // The lanes open at once.
    for (Actor& a : m->actors) {
      // A racer still in a lane wait cannot arrive, so without this a PutAtGoal right after the
      // load would do nothing. Those who are out stay out.
      if (a.actionState != ActionState::Out) a.actionState = ActionState::Stand;
    }
  }
  std::unique_ptr<EventCC> m;
};

TEST_F(CCControllerTest, CourseOneLoadsOnTheFirstTickAndOpensTheStartWindow) {
  EXPECT_EQ(m->map, nullptr) << "the set-up makes no course";
  Step();
  EXPECT_EQ(m->frameCount, 1u);
  EXPECT_EQ(m->race.currentCourse, 1);
  ASSERT_NE(CourseOf(*m), nullptr);
  EXPECT_EQ(m->startPhaseOver, 0);
  EXPECT_EQ(m->courseLoadPending, 0);
  StepUntilFrame(60);
  EXPECT_EQ(m->startPhaseOver, 1) << "the window closes on frame 60";
  EXPECT_EQ(m->soundRequest[kSoundStartClosed], 1);
}

TEST_F(CCControllerTest, StandingOnTheStartLineOnFrame59IsAFalseStartAndTheRaceRestarts) {
  StepUntilFrame(58);
  // Stopping at frame 58 makes the next tick frame 59, the last one before the window closes. The
  // zone check below guards the position, as 104 is only right while it lies in zone 5 of this
  // course.
  m->actors[2].x = 104;
  ASSERT_EQ(Course().ZoneCode(m->actors[2].x, m->actors[2].y, m->actors[2].z), 5);
  Step();
  EXPECT_EQ(m->frameCount, 59u);
  EXPECT_EQ(m->falseStartPending, 1);
  EXPECT_EQ(m->falseStarts[2], 1);
  EXPECT_EQ(m->falseStarts[0], 0);
  EXPECT_EQ(m->soundRequest[kSoundFalseStart], 1);
  // Frozen: the clock stands (after the runner's count for the first frozen tick) and
  // nobody moves for 61 ticks.
  const int16_t x = m->actors[2].x;
  // The first of these 60 ticks still takes the count from 59 to 60 and the rest leave it there.
  // Tick 61 puts course and clock back to 0, and the tick after it loads course 1 as frame 1.
  for (int k = 0; k < 60; ++k) Step();
  EXPECT_EQ(m->frameCount, 60u);
  EXPECT_EQ(m->actors[2].x, x);
  EXPECT_EQ(m->race.currentCourse, 1);
  Step();
  EXPECT_EQ(m->race.currentCourse, 0) << "the 61st frozen tick restarts the race";
  EXPECT_EQ(m->frameCount, 0u);
  Step();
  EXPECT_EQ(m->race.currentCourse, 1);
  EXPECT_EQ(m->frameCount, 1u);
  EXPECT_EQ(m->startPhaseOver, 0) << "course 1 opens a new start window";
  EXPECT_EQ(m->place[2], kPlaceStillPlaying) << "one false start is forgiven";
}

TEST_F(CCControllerTest, TheThirdFalseStartDisqualifiesTheSecondDoesNot) {
  StepUntilFrame(10);
  // The tallies are set ahead, so a single false start brings player 1 to two and player 3 to
  // three.
  m->falseStarts[1] = 1;
  m->falseStarts[3] = 2;
  m->actors[1].x = m->actors[3].x = 104;
  Step();
  ASSERT_EQ(m->falseStartPending, 1);
  // 61 frozen ticks and one more that loads course 1 again.
  for (int k = 0; k < 62; ++k) Step();
  EXPECT_EQ(m->race.currentCourse, 1);
  EXPECT_EQ(m->place[1], kPlaceStillPlaying) << "second false start";
  EXPECT_EQ(m->place[3], kPlaceRetired) << "third false start";
  EXPECT_EQ(m->actors[3].actionState, ActionState::Out);
  EXPECT_EQ(m->actors[3].cpuPlan, kPlanMoveUnderWay);
}

TEST_F(CCControllerTest, ADisqualifiedPlayerCannotFalseStartTheRestartedRace) {
  StepUntilFrame(10);
  m->falseStarts[3] = 2;
  m->actors[3].x = 104;
  Step();
  for (int k = 0; k < 62; ++k) Step();
  ASSERT_EQ(m->place[3], kPlaceRetired);
  // Wherever he was left, he is not on the line: the race goes on past its window.
  m->actors[3].x = 104;
  StepUntilFrame(61);
  EXPECT_EQ(m->falseStartPending, 0);
  // The tally stays at the 3 that put him out; standing on the line after that adds nothing.
  EXPECT_EQ(m->falseStarts[3], 3);
  EXPECT_EQ(m->startPhaseOver, 1);
}

// Only one racer is moved per tick, so the arrivals follow the order array and not the order in
// which a tick updates the racers.
TEST_F(CCControllerTest, ArrivalsScoreTwentyTenFiveNothingAndTheNextCourseLoads) {
  RaceOpen();
  const int order[4] = {2, 0, 3, 1};
  const int32_t points[4] = {20, 10, 5, 0};
  for (int k = 0; k < 4; ++k) {
    PutAtGoal(order[k]);
    Step();
    EXPECT_EQ(m->race.arrivals, k + 1);
    EXPECT_EQ(m->actors[order[k]].actionState, ActionState::Parked);
  }
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(m->score[order[k]][1], points[k]) << "arrival " << k + 1;
    EXPECT_EQ(m->race.laneOrder[k], order[k]);
  }
  EXPECT_EQ(m->courseLoadPending, 1);
  // The fourth arrival only marks the load as pending. The following tick carries it out and
  // clears the arrivals and the late timer.
  Step();
  EXPECT_EQ(m->race.currentCourse, 2);
  EXPECT_EQ(m->race.arrivals, 0);
  EXPECT_EQ(m->lateTimer, 0u);
}

TEST_F(CCControllerTest, TheLatePenaltyStrikesOnThe179thTickAfterTheFirstArrival) {
  RaceOpen();
  PutAtGoal(0);
  Step();
  ASSERT_EQ(m->lateTimer, 1u) << "the tick of the first arrival counts";
  // The timer is 1 after the arrival tick, so 177 more bring it to 178 with no penalty, and the
  // next one strikes. The second penalty falls 180 ticks later, at 359.
  for (int k = 0; k < 177; ++k) Step();
  EXPECT_EQ(m->score[1][1], 0) << "tick 178";
  Step();
  EXPECT_EQ(m->score[1][1], -2) << "tick 179";
  EXPECT_EQ(m->score[0][1], 20) << "a parked arrival is never late";
  for (int k = 0; k < 180; ++k) Step();
  EXPECT_EQ(m->score[1][1], -4) << "then every 180 ticks";
}

TEST_F(CCControllerTest, NoLatePenaltyOnTheLastCourse) {
  RaceOpen();
  SkipToCourse(16);
  m->lateTimer = 0;
  // The arrival is set by hand: one racer counted home and given place 0. The 200 ticks that
  // follow go past the 179th, where an earlier course would take its first points.
  m->race.arrivals = 1;
  m->place[0] = 0;
  for (int k = 0; k < 200; ++k) Step();
  for (int p = 1; p < 4; ++p) EXPECT_EQ(m->score[p][1], 0);
}

TEST_F(CCControllerTest, TwoHomeAndTwoOutStartTheNextCourseWithTheOutPlayersAtTheBack) {
  RaceOpen();
  for (int p : {0, 2}) {
    m->actors[p].actionState = ActionState::Out;
    m->actors[p].stateFrame = 1;
  }
  PutAtGoal(3);
  Step();
  PutAtGoal(1);
  Step();
  EXPECT_EQ(m->place[0], kPlaceRetired);
  // Arrivals fill the lanes from the front, 3 and then 1. The racers who are out fill them from
  // the back, so player 0 gets the last lane and player 2 the one before it.
  const int16_t lanes[4] = {3, 1, 2, 0};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(m->race.laneOrder[k], lanes[k]) << "lane " << k;
  EXPECT_EQ(m->courseLoadPending, 1);
}

TEST_F(CCControllerTest, EveryoneOutEndsTheRaceAndTheMatchIsLeft) {
  RaceOpen();
  for (Actor& a : m->actors) {
    a.actionState = ActionState::Out;
    a.stateFrame = 1;
  }
  Step();
  EXPECT_EQ(m->finished, 1);
  int ticks = 0;
  // Counting starts after the tick that finished the race. The limit of 1000 only keeps a match
  // that is never left from looping for ever.
  while (m->leave == 0 && ticks < 1000) {
    Step();
    ++ticks;
  }
  EXPECT_EQ(ticks, 181);
  for (int32_t cell : m->effectCells) EXPECT_EQ(cell, 0) << "released on leaving";
}

TEST_F(CCControllerTest, TheLastCourseEndsTheRaceWithItsArrivalOrderAsThePlacing) {
  RaceOpen();
  SkipToCourse(16);
  const int order[4] = {1, 3, 0, 2};
  for (int k = 0; k < 4; ++k) {
    PutAtGoal(order[k]);
    Step();
    EXPECT_EQ(m->place[order[k]], k);
    if (k == 0) {
      EXPECT_EQ(m->soundRequest[kSoundStartClosed], 1) << "the first home sounds";
    }
  }
  Step();
  // There is no course 17 to race on; reaching that number is how the race ends after course 16.
  EXPECT_EQ(m->race.currentCourse, 17);
  EXPECT_EQ(m->finished, 1);
  EXPECT_EQ(m->actors[1].cpuPlan, 98) << "the first home is steered on by the course";
}

TEST_F(CCControllerTest, ArrivedThenKnockedOutOnTheLastCourseIsNotCountedOut) {
  RaceOpen();
  SkipToCourse(16);
  PutAtGoal(0);
  Step();
  ASSERT_EQ(m->place[0], 0);
  // Now all four are in the out state, which would end the race if the state alone counted. Player
  // 0's place shows that he came home first.
  m->actors[0].actionState = ActionState::Out;
  for (int p : {1, 2, 3}) m->actors[p].actionState = ActionState::Out;
  Step();
  EXPECT_EQ(m->finished, 0) << "one of the four came home";
  EXPECT_EQ(m->courseLoadPending, 1) << "one home and three out end the course";
  for (int k = 1; k < 4; ++k) EXPECT_NE(m->race.laneOrder[k], 0) << "the arrival is not also out";
}

TEST_F(CCControllerTest, TheTimeLimitRetiresEveryoneArrivalsToo) {
  m->settings.timeLimitCC = 1;
  RaceOpen();
  SkipToCourse(16);
  PutAtGoal(2);
  Step();
  PutAtGoal(3);
  Step();
  ASSERT_EQ(m->place[3], 1);
  // With a limit of 1 the race ends on frame 3600, so one frame earlier it must still be running.
  // The places 0 and 1 already earned are then overwritten.
  StepUntilFrame(3599);
  EXPECT_EQ(m->finished, 0);
  Step();
  EXPECT_EQ(m->finished, 1);
  for (int p = 0; p < 4; ++p) EXPECT_EQ(m->place[p], kPlaceRetired) << "player " << p;
}

TEST_F(CCControllerTest, TheCameraFollowsTheLeaderOnAWideCourse) {
  RaceOpen();
  int16_t wide = 0;
  // Looks for the first course wider than the 368 the camera shows, so the test does not depend on
  // a certain course being wide. On a narrower one the camera would have no room to move.
  for (int16_t n = 2; n <= 16 && wide == 0; ++n) {
    if (MakeCourse(n)->width > 368) wide = n;
  }
  ASSERT_NE(wide, 0);
  SkipToCourse(wide);
  EXPECT_EQ(m->cameraX, 0);
  m->actors[0].x = 420;
  for (int k = 0; k < 4; ++k) Step();
  EXPECT_GT(m->cameraX, 0);
  EXPECT_LE(m->cameraX, Course().width - 368);
}

// A course's picture is decoded by the first frame drawn on it, never by the ticks: a
// fast-forwarded race decodes none; the last course's picture goes with the next load.
TEST_F(CCControllerTest, ACoursePictureWaitsForTheFirstFrameDrawnOnIt) {
  // The handle count is taken before any course exists, so each later check shows how many
  // pictures the match itself holds.
  const int handles = platform_internal::CountGraphics();
  Step();
  EXPECT_EQ(m->stageBackground, 0) << "course 1 loaded, nothing drawn yet";
  EXPECT_EQ(platform_internal::CountGraphics(), handles);
  m->Draw();
  const int shown = m->stageBackground;
  ASSERT_GT(shown, 0) << "drawn once, the picture is there";
  EXPECT_EQ(GraphicWidth(shown), Course().width);
  m->Draw();
  EXPECT_EQ(m->stageBackground, shown) << "loaded once for the course";
  EXPECT_EQ(platform_internal::CountGraphics(), handles + 1);
  SkipToCourse(2);
  EXPECT_EQ(m->stageBackground, 0);
  EXPECT_EQ(platform_internal::CountGraphics(), handles) << "course 1's picture released";
  SkipToCourse(3);
  // Course 2 was passed without a Draw. One handle above the start therefore means that only
  // course 3's picture was loaded.
  m->Draw();
  EXPECT_GT(m->stageBackground, 0);
  EXPECT_EQ(platform_internal::CountGraphics(), handles + 1) << "course 2, never drawn, never loaded";
}

TEST_F(CCControllerTest, AStartPressThatEndsThePauseDoesNotPauseAgainOncePlayerOneIsHome) {
  headless::SetJoypadCount(1);
  RestartPlatform();
  constexpr int kStartBit = 0x8000;
  // Player kind 1 makes player 0 a human, so that his pad matters to the pause.
  m->settings.playerKind[0] = 1;
  RaceOpen();
  SkipToCourse(16);
  m->place[0] = 0;  // home: his pad is no longer read while racing
  m->paused = 1;
  headless::SetPadBits(1, kStartBit);
  // The button is set once and not released until the end of the test, so all the steps below see
  // one long press.
  FrameBoundary();
  Step();
  ASSERT_EQ(m->paused, 0) << "the press ends the pause";
  for (int k = 0; k < 5; ++k) Step();
  EXPECT_EQ(m->paused, 0) << "the press that ended the pause is not a new one";
  headless::SetPadBits(1, 0);
  FrameBoundary();
}

TEST_F(CCControllerTest, FastForwardTakesSelectFromTheTicksRecordAlone) {
  headless::SetJoypadCount(1);
  RestartPlatform();
  // The select bits come from the match's own key map, so the test holds whatever button is set
  // there.
  const int select = m->settings.keyMaps[0].buttonBits[kKeySelect];
  headless::SetPadBits(1, select);
  FrameBoundary();
  Step(PadRecord{});
  EXPECT_EQ(m->fastForward, 0) << "select is held on the platform's pad 1 but not in the record";
  headless::SetPadBits(1, 0);
  FrameBoundary();
  PadRecord held;
  held.bits[0] = select;
  Step(held);
  EXPECT_EQ(m->fastForward, 1) << "select held in the record, no human racing";
}

// The runner plays the race to its end and hands its scores to the series.
class CCRunnerTest : public HeadlessTest {
 protected:
  // Plays a series of one match through the real runner. Frames are counted from 1, so an escapeAt
  // of -1 never matches and Escape is never pressed; with 100 it is down for the hundredth frame
  // alone.
  int16_t Run(long escapeAt) {
    context.settings.timeLimitCC = 1;
    for (int p = 0; p < 4; ++p) {
      context.settings.playerKind[p] = 2;
      context.series.team[p] = static_cast<int16_t>(p);
    }
    context.series.matchNumber = 1;
    context.series.matchCount = 1;
    context.lastFrameTime = context.prevFrameTime = NowMicroseconds(0);
    context.frameLength = 0;
    long frames = 0;
    headless::OnFrame([&](long) { headless::SetKeyDown(kScanEscape, ++frames == escapeAt); });
    const int16_t result = RunCrossCountryMatch(context);
    // The callback refers to the local frame counter, so it must be taken off before this method
    // returns.
    headless::OnFrame({});
    headless::SetKeyDown(kScanEscape, false);
    ran = frames;
    return result;
  }
  SceneContext context;
  long ran = 0;
};

TEST_F(CCRunnerTest, ARaceRunsToItsTimeLimitAndEndsTheSeries) {
  EXPECT_EQ(Run(-1), 2) << "the only match of the series";
  // The time limit takes 3600 frames and the closing at least 180 more.
  EXPECT_GE(ran, 3600 + 180);
  EXPECT_EQ(context.series.matchNumber, 2);
}

TEST_F(CCRunnerTest, EscapeAbortsTheRace) {
  // The result 1 tells an aborted match from the 2 of a series played to its end.
  EXPECT_EQ(Run(100), 1);
  EXPECT_EQ(context.series.matchNumber, 2) << "an aborted match still counts";
}

}  // namespace

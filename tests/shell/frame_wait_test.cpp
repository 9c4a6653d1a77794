#include "shell/frame_wait.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr int64_t kFrame = 16666;

// A clock that moves on only when polled (1 us a poll) or slept; its sleeps end late
// by `overshoot`, or at the next whole `tick` after the time asked (a coarse timer).
class ScriptedClock : public WaitClock {
 public:
  int PumpMessages() override {
    now += 1;
    return now >= closeAt ? -1 : 0;
  }
  int64_t Now() override { return now; }
  void Sleep(int64_t microseconds) override {
    sleeps.push_back({deadline - now, microseconds});
    now += microseconds + overshoot;
    if (tick > 0) now += (tick - now % tick) % tick;
    if (stallEvery > 0 && sleeps.size() % stallEvery == 0) now += stall;
  }

  struct Asked {
    int64_t left;  // before the deadline, when asked
    int64_t microseconds;
  };
  int64_t now = 1'000'000;
  int64_t deadline = 0;
  int64_t overshoot = 0;
  int64_t tick = 0;
  size_t stallEvery = 0;
  int64_t stall = 0;
  int64_t closeAt = std::numeric_limits<int64_t>::max();
  std::vector<Asked> sleeps;
};

struct Waited {
  int64_t length;  // from the frame's start to the end of the wait
  size_t sleeps;
  int64_t asked;   // the sleeps' time asked, added up
};

// One frame's wait, `used` of it already spent on the frame's work.
Waited WaitFrame(FrameWait& wait, ScriptedClock& clock, int64_t used = 0) {
  const int64_t since = clock.now - used;
  const size_t before = clock.sleeps.size();
  clock.deadline = since + kFrame;
  wait.Until(clock, since, kFrame);
  Waited waited{clock.now - since, clock.sleeps.size() - before, 0};
  for (size_t i = before; i < clock.sleeps.size(); ++i) waited.asked += clock.sleeps[i].microseconds;
  return waited;
}

TEST(FrameWait, SleepsOnlyWhileMoreThanTwoMillisecondsAreLeftAndNeverPastTheDeadline) {
  const struct {
    int64_t used;
    size_t sleeps;
  } cases[] = {
      {0, 1},     {10'000, 1}, {14'000, 1},
      {14'665, 0},  // 2,000 left at the first check: polls only
      {15'500, 0},  {16'666, 0}, {30'000, 0},
  };
  for (const auto& c : cases) {
    FrameWait wait;
    ScriptedClock clock;
    const int64_t length = WaitFrame(wait, clock, c.used).length;
    const std::string what = "after " + std::to_string(c.used) + " us of work";
    EXPECT_EQ(length, std::max(kFrame, c.used + 1)) << what << ": the wait ends with the first poll past it";
    EXPECT_EQ(clock.sleeps.size(), c.sleeps) << what;
    for (const auto& asked : clock.sleeps) {
      EXPECT_GT(asked.left, FrameWait::kSleepAbove) << what;
      EXPECT_LE(asked.microseconds, asked.left - wait.WakeMargin()) << what;
      EXPECT_GT(asked.microseconds, 0) << what;
    }
  }
}

TEST(FrameWait, PollsOnlyForTheLastStretchOnceSleepsAreKnown) {
  FrameWait wait;
  ScriptedClock clock;
  clock.overshoot = 80;
  for (int frame = 1; frame <= 100; ++frame) {
    const Waited waited = WaitFrame(wait, clock);
    ASSERT_EQ(waited.length, kFrame) << "frame " << frame;
    const int64_t polled = kFrame - waited.asked - 80 * static_cast<int64_t>(waited.sleeps);
    if (frame > 1) {
      EXPECT_LE(polled, 80 + FrameWait::kPollMargin + 2) << "frame " << frame;
    }
  }
  EXPECT_EQ(wait.ExpectedOvershoot(), 80);
}

// However late the sleeps wake, the wait learns it and (after the frames it takes to
// see it) ends every frame exactly on time.
TEST(FrameWait, LearnsHowLateSleepsWakeAndLeavesOnTime) {
  const struct {
    const char* system;
    int64_t overshoot;
    int64_t tick;
    int learningFrames;
  } cases[] = {
      {"exact", 0, 0, 0},
      {"timer slack", 60, 0, 0},
      {"late by 1.5 ms", 1500, 0, 1},
      {"late by 1.8 ms", 1800, 0, 1},
      {"1 ms timer", 0, 1000, 60},
      {"1 ms timer and slack", 50, 1000, 60},
  };
  for (const auto& c : cases) {
    FrameWait wait;
    ScriptedClock clock;
    clock.overshoot = c.overshoot;
    clock.tick = c.tick;
    for (int frame = 1; frame <= 300; ++frame) {
      const int64_t length = WaitFrame(wait, clock, frame % 7 * 1000).length;
      if (frame > c.learningFrames) {
        ASSERT_EQ(length, kFrame) << c.system << ", frame " << frame;
      }
    }
    EXPECT_FALSE(clock.sleeps.empty()) << c.system;
    EXPECT_LE(wait.ExpectedOvershoot(), c.overshoot + c.tick) << c.system;
  }
}

// One sleep in 64 stalled for 8 ms (another program took the core): that frame is
// late, but the other frames keep sleeping to within the usual margin.
TEST(FrameWait, ARareStallDoesNotMakeEveryFramePoll) {
  FrameWait wait;
  ScriptedClock clock;
  clock.overshoot = 100;
  clock.stallEvery = 64;
  clock.stall = 8000;
  int late = 0;
  for (int frame = 1; frame <= 640; ++frame) {
    if (WaitFrame(wait, clock).length != kFrame) ++late;
  }
  EXPECT_EQ(late, 10) << "only the stalled frames";
  EXPECT_EQ(wait.ExpectedOvershoot(), 100);
}

// Every sleep 8 ms late: the frames cannot all be on time, and the wait does not hold
// the core for more than about 2 ms a frame to try.
TEST(FrameWait, AnOverloadedSystemIsNotPolledForMoreThanTwoMilliseconds) {
  FrameWait wait;
  ScriptedClock clock;
  clock.overshoot = 8000;
  for (int frame = 1; frame <= 100; ++frame) {
    const Waited waited = WaitFrame(wait, clock);
    ASSERT_EQ(waited.sleeps, 1u) << "frame " << frame;
    EXPECT_GE(waited.asked, kFrame - 1 - FrameWait::kMostOvershoot - FrameWait::kPollMargin)
        << "frame " << frame;
  }
  EXPECT_EQ(wait.ExpectedOvershoot(), 8000);
}

TEST(FrameWait, ClosedWindowEndsTheWaitAtItsNextCheck) {
  // Closed during the sleep: the poll on waking ends the wait, early and with no more
  // sleeping.
  {
    FrameWait wait;
    ScriptedClock clock;
    clock.closeAt = clock.now + 5000;
    const int64_t length = WaitFrame(wait, clock).length;
    EXPECT_EQ(clock.sleeps.size(), 1u);
    EXPECT_LT(length, kFrame) << "the wait must not go on to the deadline";
  }
  // Already closed: not a single sleep.
  {
    FrameWait wait;
    ScriptedClock clock;
    clock.closeAt = clock.now;
    EXPECT_EQ(WaitFrame(wait, clock).length, 1);
    EXPECT_TRUE(clock.sleeps.empty());
  }
}

// A clock reading behind the frame's start keeps waiting, but in sleeps of at most a
// frame, so a close is still seen.
TEST(FrameWait, ClockBehindTheFrameStartSleepsAFrameAtATime) {
  FrameWait wait;
  ScriptedClock clock;
  clock.closeAt = clock.now + 100'000;
  const int64_t since = clock.now + 1'000'000;
  clock.deadline = since + kFrame;
  wait.Until(clock, since, kFrame);
  EXPECT_GE(clock.now, clock.closeAt);
  EXPECT_LT(clock.now, clock.closeAt + kFrame);
  ASSERT_GE(clock.sleeps.size(), 6u);
  for (const auto& asked : clock.sleeps) EXPECT_LE(asked.microseconds, kFrame);
}

}  // namespace

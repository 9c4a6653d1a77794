// Input, clock, quit, random numbers and the stored start-up settings of the headless
// backend.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "platform/internal.h"
#include "support/headless_fixture.h"

namespace {

using SystemTest = HeadlessTest;

TEST_F(SystemTest, KeyboardMergesIntoPadOne) {
  struct Case {
    const char* key;
    int scanCode;
    int bit;
  };
  // Cursor keys and keypad 2/4/6/8 arrive with the same set-1 codes.
  const Case cases[] = {
      {"down", 0x50, 0x1},     {"left", 0x4B, 0x2},     {"right", 0x4D, 0x4},   {"up", 0x48, 0x8},
      {"Z", 0x2C, 0x10},       {"X", 0x2D, 0x20},       {"C", 0x2E, 0x40},      {"A", 0x1E, 0x80},
      {"S", 0x1F, 0x100},      {"D", 0x20, 0x200},      {"Q", 0x10, 0x400},     {"W", 0x11, 0x800},
      {"Escape", 0x01, 0x1000}, {"Space", 0x39, 0x2000},
      // Start and a second select, so a keyboard player can pause and fast-forward.
      {"Enter", 0x1C, 0x8000}, {"Backspace", 0x0E, 0x1000},
  };
  for (const Case& c : cases) {
    headless::SetKeyDown(c.scanCode, true);
    EXPECT_EQ(ReadPadBits(kPadOneWithKeyboard), 0) << c.key << " shows only from the next frame";
    FrameBoundary();
    EXPECT_EQ(ReadPadBits(kPadOneWithKeyboard), c.bit) << c.key;
    EXPECT_EQ(IsKeyDown(c.scanCode), 1) << c.key;
    EXPECT_EQ(ReadPadBits(2), 0) << c.key << " is player 1's only";
    headless::SetKeyDown(c.scanCode, false);
    FrameBoundary();
    EXPECT_EQ(ReadPadBits(kPadOneWithKeyboard), 0) << c.key << " released";
  }
  // Keys that set no pad bit.
  for (int scan : {0x3B, 0x3D, 0x3E, 0x3F, 0x58, 0x0F, 0x2A, 0x12}) {
    headless::SetKeyDown(scan, true);
    FrameBoundary();
    EXPECT_EQ(ReadPadBits(kPadOneWithKeyboard), 0) << "scan code " << scan;
    EXPECT_EQ(IsKeyDown(scan), 1);
    headless::SetKeyDown(scan, false);
  }
  for (int scan : {-1, 256, 100000}) EXPECT_EQ(IsKeyDown(scan), 0);
}

TEST_F(SystemTest, PadsAreMergedAndMissingPadsReadZero) {
  headless::SetJoypadCount(2);
  RestartPlatform();
  EXPECT_EQ(CountJoypads(), 2);
  headless::SetPadBits(1, 0x8000 | 0x10 | 0x4);
  headless::SetPadBits(2, 0x20);
  headless::SetPadBits(3, 0x40);  // not connected
  headless::SetKeyDown(0x2D, true);
  headless::SetKeyDown(0x4B, true);
  FrameBoundary();
  EXPECT_EQ(ReadPadBits(kPadOneWithKeyboard), 0x8000 | 0x10 | 0x4 | 0x20 | 0x2);
  EXPECT_EQ(ReadPadBits(2), 0x20);
  EXPECT_EQ(ReadPadBits(3), 0) << "a missing pad reads 0";
  EXPECT_EQ(ReadPadBits(4), 0);
  EXPECT_EQ(ReadPadBits(0), 0);
  EXPECT_EQ(ReadPadBits(5), 0);

  headless::SetJoypadCount(0);
  RestartPlatform();
  headless::SetKeyDown(0x2D, false);
  headless::SetKeyDown(0x4B, false);
  EXPECT_EQ(CountJoypads(), 0);
  headless::SetPadBits(1, 0x10);
  FrameBoundary();
  EXPECT_EQ(ReadPadBits(kPadOneWithKeyboard), 0) << "without joypad 1 only the keyboard counts";
}

TEST_F(SystemTest, FramesRunTheScriptBeforeInputIsRead) {
  std::vector<long> seen;
  headless::OnFrame([&](long frame) {
    seen.push_back(frame);
    headless::SetKeyDown(kScanEscape, frame == 3);
    if (frame == 5) headless::RequestQuit();
  });
  for (int i = 0; i < 5; ++i) {
    FrameBoundary();
    EXPECT_EQ(IsKeyDown(kScanEscape), headless::FrameNumber() == 3 ? 1 : 0);
    EXPECT_EQ(PumpMessages(), headless::FrameNumber() == 5 ? -1 : 0);
  }
  EXPECT_EQ(seen, (std::vector<long>{1, 2, 3, 4, 5}));
  EXPECT_NE(PumpMessages(), 0) << "a quit stays";
}

TEST_F(SystemTest, VirtualClockGivesSixtyFramesASecond) {
  EXPECT_EQ(NowMicroseconds(0), 1'000'000);
  EXPECT_EQ(NowMicroseconds(0), 1'000'000) << "reading does not advance";
  PumpMessages();
  EXPECT_EQ(NowMicroseconds(0), 1'000'001);
  // The game's pacer: pump until 16,666 have passed, then read again.
  int64_t last = NowMicroseconds(0), prev = 0;
  std::vector<int64_t> figures;
  for (int frame = 0; frame < 5; ++frame) {
    FrameBoundary();
    PumpMessages();
    while (PumpMessages() == 0 && NowMicroseconds(0) - last < 16666) {
    }
    const int64_t now = NowMicroseconds(0);
    figures.push_back(1'000'000 / (now - prev));
    last = prev = now;
    PresentFrame();
  }
  EXPECT_EQ(figures, (std::vector<int64_t>{0, 60, 60, 60, 60}));
}

// A busy wait's 65th poll after a present lands exactly one frame after that present;
// every other poll is one microsecond. Reads never move the clock.
TEST_F(SystemTest, HeadlessClockSkipsABusyWaitToAFrameAfterThePresent) {
  struct Case {
    int polls;       // polls since the present at 1,000,000
    int64_t clock;
  };
  const Case cases[] = {{1, 1'000'001},  {63, 1'000'063}, {64, 1'000'064},
                        {65, 1'016'666}, {66, 1'016'667}, {200, 1'016'801}};
  for (const Case& c : cases) {
    RestartPlatform();
    PresentFrame();
    for (int i = 0; i < c.polls; ++i) PumpMessages();
    EXPECT_EQ(NowMicroseconds(0), c.clock) << c.polls << " polls after the present";
  }
  // Without presents (a fast-forwarded match) the clock only creeps on, never back.
  RestartPlatform();
  int64_t last = NowMicroseconds(0);
  for (int i = 0; i < 1000; ++i) {
    PumpMessages();
    ASSERT_GT(NowMicroseconds(0), last) << "poll " << i;
    ASSERT_LE(NowMicroseconds(0), 1'016'666 + 1000) << "poll " << i << ": one skip only";
    last = NowMicroseconds(0);
  }
}

// A sleep moves the clock on by what was asked and stands for a busy wait's polls: the
// poll after it skips to a frame after the present unless the sleep went past that.
TEST_F(SystemTest, HeadlessSleepPassesItsTimeAndLetsTheNextPollSkip) {
  struct Case {
    int64_t sleep;         // right after the present at 1,000,000
    int64_t clockAfter;    // of the sleep
    int64_t clockAtPoll;   // after one poll
  };
  const Case cases[] = {
      {10'000, 1'010'000, 1'016'666}, {16'665, 1'016'665, 1'016'666},
      {20'000, 1'020'000, 1'020'001},  // past the frame: polls creep on from there
      {0, 1'000'000, 1'000'001},       {-5, 1'000'000, 1'000'001},
  };
  for (const Case& c : cases) {
    RestartPlatform();
    PresentFrame();
    const int64_t sleptBefore = headless::SleptMicroseconds();
    EXPECT_EQ(SleepMicroseconds(c.sleep), 0);
    EXPECT_EQ(NowMicroseconds(0), c.clockAfter) << "sleep " << c.sleep;
    EXPECT_EQ(headless::SleptMicroseconds() - sleptBefore, std::max<int64_t>(c.sleep, 0))
        << "sleep " << c.sleep;
    PumpMessages();
    EXPECT_EQ(NowMicroseconds(0), c.clockAtPoll) << "sleep " << c.sleep;
  }
}

// Whatever a pacer sleeps before polling, as long as it wakes before its deadline, it
// leaves the wait at the same clock reading as a wait that only polls; also when the
// last present came after the frame began (a fast-forward's notice) or well before it.
TEST_F(SystemTest, SleepingWaitEndsWhereABusyWaitEnds) {
  constexpr int64_t kFrame = 16'666;
  struct Start {
    int64_t presentAfterFrame;  // when the last present was, from the frame's start
    int polls;                  // polls between that present and the wait
  };
  const Start starts[] = {{0, 1}, {0, 40}, {300, 1}, {5'000, 3}, {-3'000, 2}, {-20'000, 1}};
  // Waits on a fresh platform, sleeping `sleep` at the first poll (0: busy only).
  const auto wait = [&](const Start& start, int64_t sleep) {
    RestartPlatform();
    const int64_t frameStart = NowMicroseconds(0) + 30'000;
    SleepMicroseconds(30'000 + start.presentAfterFrame);
    PresentFrame();
    for (int i = 0; i < start.polls; ++i) PumpMessages();
    bool slept = false;
    while (PumpMessages() == 0 && NowMicroseconds(0) - frameStart < kFrame) {
      if (!slept && sleep > 0) SleepMicroseconds(sleep - (NowMicroseconds(0) - frameStart));
      slept = true;
    }
    return NowMicroseconds(0) - frameStart;
  };
  for (const Start& start : starts) {
    const int64_t busy = wait(start, 0);
    for (int64_t sleepUntil : {2'000, 14'000, 16'400, 16'665}) {
      EXPECT_EQ(wait(start, sleepUntil), busy)
          << "present " << start.presentAfterFrame << " after the frame began, " << start.polls
          << " polls, sleeping until " << sleepUntil << " into the frame";
    }
  }
}

// The runners' order (present, poll, frame boundary, pacer's busy wait) over a second:
// exactly 16,666 microseconds a frame, so the clock never drifts.
TEST_F(SystemTest, SteadyRunMeasuresExactlyOneFrameEach) {
  int64_t lastFrame = NowMicroseconds(0);
  const int64_t start = lastFrame;
  for (int frame = 1; frame <= 60; ++frame) {
    PumpMessages();
    FrameBoundary();
    while (PumpMessages() == 0 && NowMicroseconds(0) - lastFrame < 16'666) {
    }
    const int64_t now = NowMicroseconds(0);
    ASSERT_EQ(now - lastFrame, 16'666) << "frame " << frame;
    lastFrame = now;
    PresentFrame();
  }
  EXPECT_EQ(lastFrame - start, 60 * 16'666);
}

TEST_F(SystemTest, RandomUpToCoversZeroToNEvenly) {
  for (int n : {0, -1, std::numeric_limits<int>::min()}) EXPECT_EQ(RandomUpTo(n), 0) << n;
  std::map<int, int> counts;
  for (int i = 0; i < 60000; ++i) {
    const int r = RandomUpTo(5);
    ASSERT_GE(r, 0);
    ASSERT_LE(r, 5);
    ++counts[r];
  }
  ASSERT_EQ(counts.size(), 6u) << "both ends are reached";
  for (auto [value, count] : counts) EXPECT_NEAR(count, 10000, 400) << "value " << value;
  const int big = RandomUpTo(std::numeric_limits<int>::max());
  EXPECT_GE(big, 0);
  // The same seed gives the same numbers.
  headless::SetRandomSeed(99);
  std::vector<int> a, b;
  for (int i = 0; i < 10; ++i) a.push_back(RandomUpTo(1000));
  headless::SetRandomSeed(99);
  for (int i = 0; i < 10; ++i) b.push_back(RandomUpTo(1000));
  EXPECT_EQ(a, b);
}

TEST_F(SystemTest, RandomDrawsCountFromTheLastSeeding) {
  headless::SetRandomSeed(7);
  EXPECT_EQ(headless::RandomDraws(), 0u);
  for (int i = 0; i < 5; ++i) RandomUpTo(9);
  RandomUpTo(0);  // nothing to choose from: no draw
  RandomUpTo(-3);
  EXPECT_EQ(headless::RandomDraws(), 5u);
  headless::SetRandomSeed(7);
  EXPECT_EQ(headless::RandomDraws(), 0u) << "seeding starts the count again";
  RandomUpTo(1);
  RestartPlatform();
  EXPECT_EQ(headless::RandomDraws(), 0u) << "so does the start of the platform";
}

using StartupTest = HeadlessBareTest;

TEST_F(StartupTest, SettingsBeforeStartAreStored) {
  EXPECT_EQ(SetWindowedMode(1), 0);
  EXPECT_EQ(SetWindowCaption("Morvane ver 0.42"), 0);
  EXPECT_EQ(SetPlatformLog(0), 0);
  EXPECT_EQ(SetScreenMode(368, 272, 16, 60), 0);
  EXPECT_EQ(SetScreenMode(640, 480, 16, 60), -1) << "the back buffer has one size";
  EXPECT_EQ(SetWindowScale(3.0, -1), 0);
  ASSERT_EQ(StartPlatform(), 0);
  EXPECT_EQ(StartPlatform(), -1) << "already started";
  EXPECT_EQ(headless::WindowCaption(), "Morvane ver 0.42");
  EXPECT_EQ(headless::WindowScale(), 3);
  EXPECT_EQ(SetDrawTarget(kBackBuffer), 0);
  EXPECT_EQ(SetTransparentColor(255, 0, 255), 0);
  EXPECT_EQ(BlockTaskSwitchKeys(1, nullptr), 0);
  EXPECT_EQ(SetRunWhileInactive(1), 0);
  EXPECT_EQ(EndPlatform(), 0);
  EXPECT_EQ(EndPlatform(), -1);
}

TEST_F(StartupTest, WindowScaleTakesWholeRatesOneToFourOnly) {
  struct Case {
    double rate, vertical;
    int result;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {1, -1, 0},     {2, -1, 0},      {3, -1, 0},   {4, -1, 0},  {4, 4, 0},
      {0, -1, -1},    {-3, -1, -1},    {30000, -1, -1}, {5, -1, -1}, {2.5, -1, -1},
      {0.999, -1, -1}, {nan, -1, -1},  {2, 3, -1},
      {std::numeric_limits<double>::infinity(), -1, -1},
  };
  ASSERT_EQ(StartPlatform(), 0);
  for (const Case& c : cases) {
    ASSERT_EQ(SetWindowScale(1, -1), 0);
    EXPECT_EQ(SetWindowScale(c.rate, c.vertical), c.result) << c.rate << ", " << c.vertical;
    EXPECT_EQ(headless::WindowScale(), c.result == 0 ? static_cast<int>(c.rate) : 1)
        << "a refused rate leaves the window as it is";
  }
}

}  // namespace

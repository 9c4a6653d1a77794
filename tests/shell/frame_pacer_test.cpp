#include "shell/frame_pacer.h"

#include <gtest/gtest.h>

#include <string>

#include "shell/font_fixture.h"
#include "shell/frame_wait.h"
#include "support/headless_fixture.h"

namespace {

using font_fixture::GlyphAt;

TEST(FrameRateFigure, MicrosecondsPerFrameToFramesPerSecond) {
  const struct {
    int64_t frameLength;
    int32_t figure;
  } cases[] = {
      {16666, 60}, {16667, 59}, {16949, 59}, {16950, 58}, {1, 1000000},
      {1000001, 0},  // the first frame: measured from time 0
      {0, 0},        // a closed window cut the wait short
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FrameRateFigure(c.frameLength), c.figure) << "frame length " << c.frameLength;
  }
}

class PaceFrameTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    const std::string sheet = font_fixture::WriteFontSheet("pacer_font.bmp");
    ASSERT_EQ(LoadGraphicTiles(sheet.c_str(), 120, 10, 12, 8, 8, context.settings.fontGlyphs, 0), 0);
  }

  // The read-out's two digit cells and "ＦＰＳ".
  void ExpectReadOut(int tens, int ones, const std::string& when) {
    const uint16_t* screen = headless::BackBuffer();
    EXPECT_EQ(GlyphAt(screen, 334, 0), 70 + ones) << when;
    EXPECT_EQ(GlyphAt(screen, 326, 0), tens < 0 ? font_fixture::kEmpty : 70 + tens) << when;
    EXPECT_EQ(GlyphAt(screen, 342, 0), 85) << when;
    EXPECT_EQ(GlyphAt(screen, 350, 0), 95) << when;
    EXPECT_EQ(GlyphAt(screen, 358, 0), 98) << when;
  }

  SceneContext context;
};

// The start-up's values: the first frame has nothing to keep time with and goes out at
// once, reading 0; from the second on every frame waits out its 16,666 microseconds.
TEST_F(PaceFrameTest, FirstFrameGoesOutAtOnceThenSteadySixty) {
  const int64_t start = NowMicroseconds(0);
  context.lastFrameTime = start;
  context.prevFrameTime = 0;
  context.frameLength = 0;

  const int64_t sleptBefore = headless::SleptMicroseconds();
  ClearScreen();
  PaceFrame(context);
  EXPECT_EQ(headless::SleptMicroseconds(), sleptBefore) << "the first frame must not sleep";
  EXPECT_LT(context.lastFrameTime - start, FrameWait::kPollMargin) << "the first frame must not wait";
  EXPECT_EQ(context.prevFrameTime, context.lastFrameTime);
  ExpectReadOut(-1, 0, "first frame");

  int64_t shown = context.lastFrameTime;
  for (int frame = 2; frame <= 4; ++frame) {
    const int64_t slept = headless::SleptMicroseconds();
    ClearScreen();
    PaceFrame(context);
    EXPECT_GT(headless::SleptMicroseconds() - slept, kFrameMicroseconds - FrameWait::kSleepAbove)
        << "frame " << frame << " must wait again";
    EXPECT_EQ(context.lastFrameTime - shown, kFrameMicroseconds) << "frame " << frame;
    EXPECT_EQ(context.frameLength, kFrameMicroseconds) << "frame " << frame;
    ExpectReadOut(6, 0, "frame " + std::to_string(frame));
    shown = context.lastFrameTime;
  }
}

// The wait gives the processor back: all but its last stretch is slept, and the frames
// still measure exactly 16,666 and read 60.
TEST_F(PaceFrameTest, SleepsThroughAllButTheLastStretchOfEachFrame) {
  context.lastFrameTime = context.prevFrameTime = NowMicroseconds(0);
  for (int frame = 1; frame <= 5; ++frame) {
    // The runners' order: present, poll, then the next frame's work and its wait.
    PresentFrame();
    PumpMessages();
    FrameBoundary();
    ClearScreen();
    const int64_t sleptBefore = headless::SleptMicroseconds();
    PaceFrame(context);
    const int64_t slept = headless::SleptMicroseconds() - sleptBefore;
    EXPECT_GT(slept, kFrameMicroseconds - FrameWait::kSleepAbove) << "frame " << frame;
    EXPECT_EQ(context.frameLength, kFrameMicroseconds) << "frame " << frame;
    ExpectReadOut(6, 0, "frame " + std::to_string(frame));
  }
}

TEST_F(PaceFrameTest, ClosedWindowWithNoTimePassedDrawsZero) {
  // The next clock read (the window check advances the virtual clock by one) equals the
  // previous frame's time.
  context.lastFrameTime = context.prevFrameTime = NowMicroseconds(0) + 1;
  headless::RequestQuit();
  ClearScreen();
  PaceFrame(context);
  EXPECT_EQ(context.frameLength, 0);
  ExpectReadOut(-1, 0, "frame length 0");
}

}  // namespace

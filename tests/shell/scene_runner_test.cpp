/*
 * Runs RunScene with a small probe screen and checks when the loop ends, what it returns and how
 * many frames it updated and presented. RunProbe passes three callbacks: one that paints and logs
 * a frame, one that may name a result, and one for leaving that records the result it is given.
 * Tests change the headless keyboard or window from a per-frame hook or beforehand, since the
 * whole loop runs inside RunProbe.
 */
#include "shell/scene_runner.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/headless_fixture.h"

namespace {

// A screen that paints one pixel per frame and leaves with `leaveWith` on frame
// `leaveOn` (0 = never).
struct ProbeScreen {
  // The callbacks in RunProbe only read this; RunScene advances it.
  uint32_t frameCounter = 0;
  int leaveOn = 0;
  int16_t leaveWith = 0;
  std::vector<uint32_t> framesRun;
};

struct Outcome {
  int16_t result;
  ProbeScreen screen;
  int leaveCalls = 0;
  // Stays -1 if the leave callback never runs, a value that no test here uses as a result.
  int16_t leaveSaw = -1;
};

Outcome RunProbe(SceneEscape escape, int leaveOn, int16_t leaveWith) {
  SceneContext context;
  context.lastFrameTime = NowMicroseconds(0);
  context.prevFrameTime = 0;
  Outcome out{0, {}, 0, -1};
  out.screen.leaveOn = leaveOn;
  out.screen.leaveWith = leaveWith;
  out.result = RunScene(
      context, out.screen, escape,
      [](ProbeScreen& s) {
        s.framesRun.push_back(s.frameCounter);
        PaintBox(0, 0, 1, 1, MakeColor(255, 255, 255), 1);
      },
      [](const ProbeScreen& s) {
        return s.leaveOn != 0 && s.frameCounter == static_cast<uint32_t>(s.leaveOn)
                   ? std::optional<int16_t>(s.leaveWith)
                   : std::nullopt;
      },
      [&out](ProbeScreen&, SceneContext&, int16_t result) {
        ++out.leaveCalls;
        out.leaveSaw = result;
      });
  return out;
}

using SceneRunnerTest = HeadlessTest;

TEST_F(SceneRunnerTest, ChosenFrameIsStillPresented) {
  const Outcome out = RunProbe(SceneEscape::kLeaves, 3, 2);
  EXPECT_EQ(out.result, 2);
  EXPECT_EQ(out.screen.frameCounter, 3u);
  EXPECT_EQ(headless::PresentedFrames(), 3);
  EXPECT_EQ(headless::FrameNumber(), 3) << "one frame boundary per pass";
  EXPECT_EQ(out.leaveCalls, 1);
  EXPECT_EQ(out.leaveSaw, 2);
}

TEST_F(SceneRunnerTest, EscapeLeavesOnTheFrameItIsSeenWithoutDrawingIt) {
  headless::OnFrame([](long frame) {
    // Frames 1 and 2 complete. The key is found on the third pass before its update, so the
    // counter stops at 2.
    if (frame == 3) headless::SetKeyDown(kScanEscape, true);
  });
  const Outcome out = RunProbe(SceneEscape::kLeaves, 0, 0);
  EXPECT_EQ(out.result, 1);
  EXPECT_EQ(out.screen.frameCounter, 2u) << "frame 3 must not be updated";
  EXPECT_EQ(headless::PresentedFrames(), 2);
  EXPECT_EQ(out.leaveSaw, 1) << "the copy-back step runs after Escape too";
}

TEST_F(SceneRunnerTest, TitleIgnoresEscape) {
  headless::OnFrame([](long frame) {
    headless::SetKeyDown(kScanEscape, true);
    // The frame that asks to quit is still finished, which makes five updates and five presents.
    if (frame == 5) headless::RequestQuit();
  });
  const Outcome out = RunProbe(SceneEscape::kNone, 0, 0);
  EXPECT_EQ(out.result, 0) << "closing the window gives 0";
  EXPECT_EQ(out.screen.frameCounter, 5u);
  EXPECT_EQ(headless::PresentedFrames(), 5);
}

TEST_F(SceneRunnerTest, ClosedWindowSkipsTheLoopButStillCopiesBack) {
  headless::RequestQuit();
  const Outcome out = RunProbe(SceneEscape::kLeaves, 1, 2);
  EXPECT_EQ(out.result, 0);
  EXPECT_TRUE(out.screen.framesRun.empty());
  EXPECT_EQ(headless::PresentedFrames(), 0);
  EXPECT_EQ(out.leaveCalls, 1);
}

TEST_F(SceneRunnerTest, ResultChosenAsTheWindowClosesIsKept) {
  headless::OnFrame([](long frame) {
    // The quit request and the choice fall on the same frame, and the chosen 4 wins over the 0 of
    // a closed window.
    if (frame == 2) headless::RequestQuit();
  });
  const Outcome out = RunProbe(SceneEscape::kLeaves, 2, 4);
  EXPECT_EQ(out.result, 4);
}

}  // namespace

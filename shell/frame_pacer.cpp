#include "shell/frame_pacer.h"

#include <cstdio>
#include <cstdlib>

#include "core/font.h"
#include "platform/platform.h"
#include "shell/frame_wait.h"

namespace {

// MORVANE_FRAME_LOG set (to anything) writes every frame's length to stderr, one
// "frame <microseconds>" line each, for measuring the pacing in the real window.
bool FrameLogWanted() {
  static const bool wanted = std::getenv("MORVANE_FRAME_LOG") != nullptr;
  return wanted;
}

// No frame has been paced yet: the start-up leaves prevFrameTime at 0, which the clock
// (1,000,000 at start) never reads afterwards.
bool FirstFrame(const SceneContext& context) { return context.prevFrameTime == 0; }

}  // namespace

int32_t FrameRateFigure(int64_t frameLength) {
  if (frameLength <= 0) return 0;
  return static_cast<int32_t>(1000000 / frameLength);
}

void PaceFrame(SceneContext& context) {
  // What the sleeps overshoot is learned over the whole run.
  static FrameWait wait;
  // Before the run's first frame there is nothing to keep time with, so it goes out at
  // once instead of a whole frame after the start; every later frame waits out the rest
  // of its 16,666 microseconds.
  const bool first = FirstFrame(context);
  if (!first) wait.Until(PlatformWaitClock(), context.lastFrameTime, kFrameMicroseconds);
  const int64_t now = NowMicroseconds(0);
  context.frameLength = now - context.prevFrameTime;
  context.lastFrameTime = now;
  context.prevFrameTime = now;
  if (FrameLogWanted()) std::fprintf(stderr, "frame %lld\n", static_cast<long long>(context.frameLength));

  const int32_t* glyphs = context.settings.fontGlyphs;
  // The first frame, measured from time 0, reads 0 however soon it comes.
  DrawNumber(first ? 0 : FrameRateFigure(context.frameLength), 334, 0, glyphs);
  DrawFontChars(3, 342, 0, glyphs, u"ＦＰＳ");
}

#include "shell/match_runner.h"

#include "core/event_abstract.h"
#include "core/input.h"
#include "core/match_end.h"
#include "core/match_setup.h"
#include "modes/cc/event_cc.h"
#include "modes/dg/event_dg.h"
#include "modes/kk/event_kk.h"
#include "modes/tw/event_tw.h"
#include "platform/platform.h"
#include "shell/frame_pacer.h"
#include "shell/scenes.h"

int16_t RunMatch(SceneContext& context, EventAbstract& match, int16_t mode,
                 std::u16string_view modeLine) {
  StartMatch(match, context.settings, context.series, mode);
  bool escaped = false;
  bool noticeShown = false;
  if (PumpMessages() == 0) {
    while (match.leave == 0) {
      FrameBoundary();
      if (IsKeyDown(kScanEscape) == 1) {
        escaped = true;  // left on the frame it is seen, without a Tick
        break;
      }
      if (match.fastForward == 0) ClearScreen();
      // The clock stops while paused and once the match is decided.
      if (match.finishFrames == 0 && match.paused == 0) ++match.frameCount;
      match.Tick(ReadPadRecord());  // the pads are read here, once, for the whole tick
      if (match.fastForward == 0) {
        match.Draw();
        match.UpdateSound();
        PaceFrame(context);
        PresentFrame();
      } else if (!noticeShown) {
        // While fast-forward lasts nothing else is drawn, sounded or paced.
        ClearScreen();
        DrawWaitingNotice(match.settings.fontGlyphs, modeLine);
        PresentFrame();
        noticeShown = true;
      }
      if (PumpMessages() != 0) break;
    }
  }
  // Also after Escape or a closed window: the scores so far go into the series.
  FinishMatch(context.series, match, context.settings);
  if (escaped) return 1;
  return context.series.matchCount < context.series.matchNumber ? 2 : 0;
}

int16_t RunFightingMatch(SceneContext& context) {
  EventKK match;
  return RunMatch(context, match, kModeFighting, kFightingModeLine);
}

int16_t RunCrossCountryMatch(SceneContext& context) {
  EventCC match;
  return RunMatch(context, match, kModeRace, kRaceModeLine);
}

int16_t RunCeilingBreakMatch(SceneContext& context) {
  EventTW match;
  return RunMatch(context, match, kModeCeilingBreak, kCeilingBreakModeLine);
}

int16_t RunDanmakuMatch(SceneContext& context) {
  EventDG match;
  return RunMatch(context, match, kModeDanmaku, kDanmakuModeLine);
}

// The loop every menu screen runs in (title, options, exhibition, character select,
// results). Each runner builds its screen on its own stack and hands it here with the
// few things that differ between screens:
//   escape  - whether Escape leaves with result 1 (the title has no such test);
//   frame   - the screen's own steps of one frame (update, draw, sound flush);
//   result  - read after each frame: an empty optional keeps the screen running,
//             a value ends it once this frame has been paced and presented;
//   leave   - what goes back into the context once the loop is over (runs on every
//             way out, also after Escape or a closed window).
// The screen must have a 32-bit `frameCounter`; the loop counts it.
//
//   TitleScreen screen(context.settings, context.series, context.systemSounds);
//   return RunMenuScene(context, screen, SceneEscape::kNone,
//       [](TitleScreen& s, SceneContext& c, int16_t) { c.settings = s.settings; c.series = s.series; });
//
// The screen's destructor releases its graphics and music after the runner returns.
// RunMenuScene (below) serves screens with Update, Draw, a sound step and Outcome();
// RunScene takes the frame and the result as functions.
#pragma once

#include <cstdint>
#include <optional>

#include "core/records.h"
#include "platform/platform.h"
#include "shell/frame_pacer.h"

enum class SceneEscape { kLeaves, kNone };

template <class Screen, class Frame, class Result, class Leave>
int16_t RunScene(SceneContext& context, Screen& screen, SceneEscape escape, Frame frame,
                 Result result, Leave leave) {
  int16_t outcome = 0;
  if (PumpMessages() == 0) {
    for (;;) {
      FrameBoundary();
      if (escape == SceneEscape::kLeaves && IsKeyDown(kScanEscape) == 1) {
        outcome = 1;  // left on the frame it is seen, nothing of it drawn
        break;
      }
      ClearScreen();
      frame(screen);
      ++screen.frameCounter;
      const std::optional<int16_t> chosen = result(screen);
      PaceFrame(context);
      PresentFrame();
      const bool closed = PumpMessages() != 0;
      if (chosen) {
        outcome = *chosen;
        break;
      }
      if (closed) break;
    }
  }
  leave(screen, context, outcome);
  return outcome;
}

// One frame of a menu screen: its update, its drawing, then its sounds: FlushSounds,
// or UpdateSound where the screen also keeps its music going; the results screen has
// neither.
template <class Screen>
void RunMenuFrame(Screen& screen) {
  screen.Update();
  screen.Draw();
  if constexpr (requires { screen.FlushSounds(); }) {
    screen.FlushSounds();
  } else if constexpr (requires { screen.UpdateSound(); }) {
    screen.UpdateSound();
  }
}

// RunScene for a menu screen: RunMenuFrame each frame, and the screen's Outcome()
// (std::optional<int16_t>, empty while it keeps running) as the result.
template <class Screen, class Leave>
int16_t RunMenuScene(SceneContext& context, Screen& screen, SceneEscape escape, Leave leave) {
  return RunScene(context, screen, escape, RunMenuFrame<Screen>,
                  [](const Screen& s) { return s.Outcome(); }, leave);
}

// For the results screen, which gives nothing back: pass LeaveNothing{}.
struct LeaveNothing {
  template <class... Any>
  void operator()(Any&&...) const {}
};

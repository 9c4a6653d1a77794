// A series of one match for a single-stage mode played from the runner: four humans on
// joypads, each on his own side with a lineup of six at full gauge, no spell cards, the
// clock started as the entry point starts it. A test turns players into CPUs, sets the
// mode's limit and hands its controller to Run with a per-frame script.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string_view>

#include "core/event_abstract.h"
#include "core/font.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "shell/match_runner.h"
#include "shell/scenes.h"
#include "support/headless_fixture.h"

class RunnerTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    headless::SetJoypadCount(4);
    RestartPlatform();
    LoadGraphicTiles("images\\font.bmp", kFontGlyphCount, 10, 12, 8, 8, context.settings.fontGlyphs, 0);
    for (int p = 0; p < 4; ++p) {
      context.series.team[p] = static_cast<int16_t>(p);
      for (int s = 0; s < 6; ++s) {
        context.series.lineup[p][s] = static_cast<int16_t>(6 * p + s);
        context.series.gauge[p][s] = 255;
      }
      context.settings.playerKind[p] = 1;
    }
    context.series.matchNumber = 1;
    context.series.matchCount = 1;
    context.settings.spellCardRule = 0;
    context.settings.tagPairing = 13;  // every player on his own side
    context.settings.tagPairingTW = 13;
    context.lastFrameTime = context.prevFrameTime = NowMicroseconds(0);
    context.frameLength = 0;
  }
  // The script gets the frame number, 1 on the match's first frame.
  int16_t Run(EventAbstract& match, int16_t mode, std::u16string_view modeLine,
              const std::function<void(long)>& script) {
    long firstFrame = -1;
    headless::OnFrame([&](long frame) {
      if (firstFrame < 0) firstFrame = frame;
      script(frame - firstFrame + 1);
    });
    const int16_t result = RunMatch(context, match, mode, modeLine);
    headless::OnFrame({});
    return result;
  }
  SceneContext context;
};

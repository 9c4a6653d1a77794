// One drawn frame of a single-stage match set up by the match set-up: four players of
// four teams with shadows on and nothing lying on the stage, so that nothing but what a
// test sets up is drawn there; and the means to look at the frame piece by piece.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/drawing_fixture.h"
#include "core/font.h"
#include "core/match_setup.h"

template <class Match, int16_t kMode>
class StageDisplayTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    GameSettings settings;
    LoadGraphicTiles("images\\font.bmp", kFontGlyphCount, 10, 12, 8, 8, settings.fontGlyphs, 0);
    settings.showShadows = 1;
    SeriesState series;
    for (int p = 0; p < 4; ++p) {
      series.team[p] = static_cast<int16_t>(p);
      series.lineup[p][0] = static_cast<int16_t>(7 * p + 1);
      series.gauge[p][0] = 120;
    }
    // Built once the platform has started, so that its pictures live.
    owner = std::make_unique<Match>();
    match = owner.get();
    StartMatch(*match, settings, series, kMode);
    glyphs = match->settings.fontGlyphs;
    for (int i = 0; i < 4; ++i) match->items[i].state = ItemState::Absent;  // the stage's own
  }
  void TearDown() override {
    match->ReleaseMatchResources();
    HeadlessTest::TearDown();
  }
  std::vector<uint16_t> Frame() {
    ClearScreen();
    match->Draw();
    const uint16_t* b = headless::BackBuffer();
    return std::vector<uint16_t>(b, b + headless::kScreenWidth * headless::kScreenHeight);
  }
  static uint16_t At(const std::vector<uint16_t>& f, int x, int y) {
    return f[static_cast<size_t>(y) * headless::kScreenWidth + x];
  }
  std::string Region(const std::vector<uint16_t>& frame, int x1, int y1, int x2, int y2,
                     const std::function<void()>& reference) {
    return CompareRegion(frame, x1, y1, x2, y2, reference);
  }
  // The clock on the top band against these minutes and seconds.
  std::string Clock(const std::vector<uint16_t>& frame, std::u16string_view minutes,
                    std::u16string_view seconds) {
    return Region(frame, 168, 8, 208, 16, [&] {
      DrawGraphic(0, 0, match->topPanel, 1);
      DrawFontString(minutes, static_cast<int16_t>(184 - 8 * static_cast<int>(minutes.size())), 8, glyphs);
      DrawFontString(seconds, 192, 8, glyphs);
    });
  }

  std::unique_ptr<Match> owner;
  Match* match = nullptr;
  const int32_t* glyphs = nullptr;
};

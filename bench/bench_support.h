// What the match benchmarks share: finding the generated assets, a four-CPU match's
// settings and teams, a match set up as the runner sets it up, and the median of a run.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "core/font.h"
#include "core/match_setup.h"
#include "core/records.h"
#include "platform/platform.h"

// The assets sit beside the programs in bin/.
inline void FindAssets() {
  if (std::filesystem::exists("images")) return;
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) std::filesystem::current_path(exe.parent_path(), ec);
}

// The platform started with the assets found, and the settings of a match of four CPU
// players with the font loaded.
inline GameSettings FourCpuSettings() {
  FindAssets();
  StartPlatform();  // already started by another benchmark is fine too
  SetTransparentColor(255, 0, 255);
  GameSettings settings;
  LoadGraphicTiles("images\\font.bmp", kFontGlyphCount, 10, 12, 8, 8, settings.fontGlyphs, 0);
  for (int16_t& kind : settings.playerKind) kind = 2;
  return settings;
}

// Four teams in order, player p playing roster entry step p + first at this vitality.
inline SeriesState FourTeams(int16_t step, int16_t first, int16_t gauge) {
  SeriesState series;
  for (int p = 0; p < 4; ++p) {
    series.team[p] = static_cast<int16_t>(p);
    series.lineup[p][0] = static_cast<int16_t>(step * p + first);
    series.gauge[p][0] = gauge;
  }
  return series;
}

// The middle value (the mean of the middle two); 0 for none.
inline double MedianOf(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t half = values.size() / 2;
  return values.size() % 2 != 0 ? values[half] : (values[half - 1] + values[half]) / 2;
}

// A fresh controller of the mode, set up as the runner sets it up.
template <class Match>
std::unique_ptr<Match> StartedMatch(const GameSettings& settings, const SeriesState& series, int16_t mode) {
  auto match = std::make_unique<Match>();
  StartMatch(*match, settings, series, mode);
  return match;
}

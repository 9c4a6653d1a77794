// Four-CPU fighting matches on the generated asset set: one drawn frame (tick and draw)
// of a match without a time limit, and whole fast-forwarded matches from their first
// tick until they are decided; each also as a share of the 16,667-microsecond frame
// ("pct_of_frame", in percent, per tick for the whole matches).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "bench/bench_support.h"
#include "bench/whole_match_timer.h"
#include "core/font.h"
#include "core/match_setup.h"
#include "modes/kk/event_kk.h"
#include "platform/headless.h"
#include "platform/platform.h"

namespace {

// timeLimit in minutes; 0 runs for as long as the benchmark wants.
std::unique_ptr<EventKK> FourPlayerMatch(int16_t timeLimit = 0) {
  FindAssets();
  StartPlatform();  // already started by another benchmark is fine too
  SetTransparentColor(255, 0, 255);
  GameSettings settings;
  LoadGraphicTiles("images\\font.bmp", kFontGlyphCount, 10, 12, 8, 8, settings.fontGlyphs, 0);
  settings.timeLimitKK = timeLimit;
  settings.showShadows = 1;
  for (int16_t& kind : settings.playerKind) kind = 2;
  SeriesState series;
  for (int p = 0; p < 4; ++p) {
    series.team[p] = static_cast<int16_t>(p);
    series.lineup[p][0] = static_cast<int16_t>(5 * p + 2);
    series.gauge[p][0] = 150;
    series.itemKind[p][0] = static_cast<int16_t>(p + 1);
  }
  auto match = std::make_unique<EventKK>();
  StartMatch(*match, settings, series, kModeFighting);
  return match;
}

void BM_FightingDrawnFrame(benchmark::State& state) {
  auto match = FourPlayerMatch();
  RunTimed(state, [&] {
    ++match->frameCount;
    match->Tick();
    ClearScreen();
    match->Draw();
  });
  match->ReleaseMatchResources();
}
BENCHMARK(BM_FightingDrawnFrame);

// Whole undecided four-CPU matches; the game's own time limit stops a match that
// nobody can win.
void BM_FightingFastForwardMatch(benchmark::State& state) {
  headless::SetRandomSeed(20260118);  // the same run of matches every time
  const int16_t timeLimit = GameSettings().timeLimitKK;
  TimeWholeMatches(state, [&] { return FourPlayerMatch(timeLimit); });
}
BENCHMARK(BM_FightingFastForwardMatch)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

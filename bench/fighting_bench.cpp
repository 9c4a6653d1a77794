// Four-CPU fighting matches on the generated asset set: one drawn frame (tick and draw)
// of a match without a time limit, and whole fast-forwarded matches from their first
// tick until they are decided; each also as a share of the 16,667-microsecond frame
// ("pct_of_frame", in percent, per tick for the whole matches).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "bench/bench_support.h"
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

// A tick of a decided match does next to nothing, so each iteration is a fresh match
// played by its CPUs from the first tick to the one that decides it, as the runner
// fast-forwards it; only those ticks are timed. The game's own time limit stops a
// match that nobody can win. Counters per match: frames on the match clock, ticks.
void BM_FightingFastForwardMatch(benchmark::State& state) {
  headless::SetRandomSeed(20260118);  // the same run of matches every time
  const int16_t timeLimit = GameSettings().timeLimitKK;
  double spent = 0;
  int64_t ticks = 0, frames = 0;
  for (auto _ : state) {
    auto match = FourPlayerMatch(timeLimit);
    match->fastForward = 1;
    const auto start = std::chrono::steady_clock::now();
    while (match->finished == 0) {
      ++match->frameCount;
      match->Tick();
      ++ticks;
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count());
    spent += took.count();
    frames += match->frameCount;
    match->ReleaseMatchResources();
  }
  state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
  state.counters["ticks"] = benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kAvgIterations);
  if (ticks > 0) {
    const double microsPerTick = 1e6 * spent / static_cast<double>(ticks);
    state.counters["us_per_tick"] = microsPerTick;
    state.counters["pct_of_frame"] = 100.0 * microsPerTick / 16667.0;
  }
}
BENCHMARK(BM_FightingFastForwardMatch)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

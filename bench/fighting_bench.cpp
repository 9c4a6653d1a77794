// Four-CPU fighting matches on the generated asset set: one drawn frame (tick and draw)
// of a match without a time limit, and whole fast-forwarded matches from their first
// tick until they are decided; each also as a share of the 16,667-microsecond frame
// ("pct_of_frame", in percent, per tick for the whole matches).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "bench/whole_match_timer.h"
#include "core/font.h"
#include "core/match_setup.h"
#include "modes/kk/event_kk.h"
#include "platform/headless.h"
#include "platform/platform.h"

namespace {

// The assets sit beside the programs in bin/.
void FindAssets() {
  if (std::filesystem::exists("images")) return;
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) std::filesystem::current_path(exe.parent_path(), ec);
}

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

// Times the loop body itself, so the share is of the work per iteration.
template <class Body>
void RunTimed(benchmark::State& state, Body body) {
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) body();
  const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
  const double perIteration = spent.count() / static_cast<double>(state.iterations());
  state.counters["pct_of_frame"] = 100.0 * perIteration / 16667.0;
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

// A four-player fighting match on the generated asset set: one drawn frame (tick and
// draw) and one fast-forwarded tick, each also as a share of the 16,667-microsecond
// frame ("pct_of_frame", in percent).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "core/font.h"
#include "core/match_setup.h"
#include "modes/kk/event_kk.h"
#include "platform/platform.h"

namespace {

// The assets sit beside the programs in bin/.
void FindAssets() {
  if (std::filesystem::exists("images")) return;
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) std::filesystem::current_path(exe.parent_path(), ec);
}

std::unique_ptr<EventKK> FourPlayerMatch() {
  FindAssets();
  StartPlatform();  // already started by another benchmark is fine too
  SetTransparentColor(255, 0, 255);
  GameSettings settings;
  LoadGraphicTiles("images\\font.bmp", kFontGlyphCount, 10, 12, 8, 8, settings.fontGlyphs, 0);
  settings.timeLimitKK = 0;  // runs for as long as the benchmark wants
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

void BM_FightingFastForwardTick(benchmark::State& state) {
  auto match = FourPlayerMatch();
  match->fastForward = 1;
  RunTimed(state, [&] {
    ++match->frameCount;
    match->Tick();
  });
  match->ReleaseMatchResources();
}
BENCHMARK(BM_FightingFastForwardTick);

}  // namespace

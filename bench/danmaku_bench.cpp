// A danmaku frame under a full sky: four players over the stage with 400 live pattern
// shots, topped up to 400 before every frame, drawn (tick and draw) and fast-forwarded
// (the tick alone); each also as a share of the 16,667-microsecond frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "bench/bench_support.h"
#include "bench/whole_match_timer.h"
#include "core/font.h"
#include "core/match_setup.h"
#include "core/shot.h"
#include "modes/dg/event_dg.h"
#include "platform/headless.h"
#include "platform/platform.h"

namespace {

constexpr size_t kLiveShots = 400;

// timeLimit in minutes; 0 runs for as long as the benchmark wants.
GameSettings DanmakuSettings(int16_t timeLimit) {
  GameSettings settings = FourCpuSettings();
  settings.timeLimitDG = timeLimit;
  settings.showShadows = 1;
  return settings;
}

std::unique_ptr<EventDG> FourFlyers(int16_t timeLimit = 0) {
  return StartedMatch<EventDG>(DanmakuSettings(timeLimit), FourTeams(5, 2, 255), kModeDanmaku);
}

// Shots of every player criss-crossing the stage, so that some graze and some hit. The
// hearts and vitality are restored as well, so that nobody falls out and every frame
// stays a frame of play.
void TopUpShots(EventDG& match) {
  for (int p = 0; p < kPlayerCount; ++p) {
    match.stock.lives[p] = 4;
    match.actors[p].vitality = 255;
  }
  for (size_t n = match.shots.size(); n < kLiveShots; ++n) {
    const Actor& owner = match.actors[n % 4];
    Shot shot = MakeShotOfType(18, kUnlimitedLife, owner, 0, 0, 2, match.bulletCells);
    shot.x = static_cast<int16_t>(20 + (n * 37) % 330);
    shot.z = static_cast<int16_t>(4 + (n * 13) % 116);
    shot.vx = (n % 2 == 0 ? 1.0 : -1.0) * (0.5 + static_cast<double>(n % 5) * 0.3);
    shot.vz = static_cast<double>(n % 7) * 0.1 - 0.3;
    shot.blockable = 0;
    shot.danmaku = 1;
    match.shots.push_back(shot);
  }
}

template <class Body>
void RunTimed(benchmark::State& state, EventDG& match, Body body) {
  double spent = 0;
  for (auto _ : state) {
    TopUpShots(match);
    const auto start = std::chrono::steady_clock::now();
    body();
    const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
    spent += took.count();
    state.SetIterationTime(took.count() * 1e-6);
  }
  state.counters["pct_of_frame"] = 100.0 * spent / static_cast<double>(state.iterations()) / 16667.0;
}

void BM_DanmakuDrawnFrame400Shots(benchmark::State& state) {
  auto match = FourFlyers();
  RunTimed(state, *match, [&] {
    ++match->frameCount;
    match->Tick();
    ClearScreen();
    match->Draw();
  });
  match->ReleaseMatchResources();
}
BENCHMARK(BM_DanmakuDrawnFrame400Shots)->UseManualTime();

void BM_DanmakuFastForwardFrame400Shots(benchmark::State& state) {
  auto match = FourFlyers();
  match->fastForward = 1;
  RunTimed(state, *match, [&] {
    ++match->frameCount;
    match->Tick();
  });
  match->ReleaseMatchResources();
}
BENCHMARK(BM_DanmakuFastForwardFrame400Shots)->UseManualTime();

// Whole undecided four-CPU battles, as the runner fast-forwards them; the game's own
// time limit stops one that nobody wins.
void BM_DanmakuFastForwardMatch(benchmark::State& state) {
  headless::SetRandomSeed(20260118);  // the same run of battles every time
  const int16_t timeLimit = GameSettings().timeLimitDG;
  TimeWholeMatches(state, [&] { return FourFlyers(timeLimit); });
}
BENCHMARK(BM_DanmakuFastForwardMatch)->UseManualTime()->Unit(benchmark::kMillisecond);

// Whole battles at the default time limit, set-up and release included.
void BM_DanmakuSetUpToRelease(benchmark::State& state) {
  TimeSetUpToRelease<EventDG>(state, DanmakuSettings(GameSettings().timeLimitDG), FourTeams(5, 2, 255),
                              kModeDanmaku);
}
BENCHMARK(BM_DanmakuSetUpToRelease)->Iterations(kSetUpSeedCount)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

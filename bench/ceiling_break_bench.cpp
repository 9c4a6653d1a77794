// Four-CPU ceiling-break races: a drawn frame of one being played; whole races as the
// runner fast-forwards them, from the first tick to the one that decides the race (the
// ceiling broken, or the race's own time limit), each also as the cost of one tick; and
// whole races from set-up to release.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/bench_support.h"
#include "bench/played_match.h"
#include "bench/whole_match_timer.h"
#include "core/match_setup.h"
#include "modes/tw/event_tw.h"
#include "platform/headless.h"

namespace {

GameSettings CeilingBreakSettings(int16_t difficulty) {
  GameSettings settings = FourCpuSettings();
  settings.difficulty = difficulty;
  return settings;
}

std::unique_ptr<EventTW> FourClimbers(int16_t difficulty) {
  return StartedMatch<EventTW>(CeilingBreakSettings(difficulty), FourTeams(5, 3, 255), kModeCeilingBreak);
}

// A drawn frame (tick and draw) of a race being played, each race replaced once it is
// decided.
void BM_CeilingBreakDrawnFrame(benchmark::State& state) {
  const GameSettings settings = CeilingBreakSettings(kLivelyDifficulty);
  TimePlayedFrames(
      state, [&] { return StartedMatch<EventTW>(settings, FourTeams(5, 3, 255), kModeCeilingBreak); },
      [](EventTW& match) { PlayFrame(match, true); });
}
BENCHMARK(BM_CeilingBreakDrawnFrame)->UseManualTime();

// The argument is the difficulty.
void BM_CeilingBreakFastForwardMatch(benchmark::State& state) {
  headless::SetRandomSeed(20261219);  // the same run of races every time
  const auto difficulty = static_cast<int16_t>(state.range(0));
  TimeWholeMatches(state, [&] { return FourClimbers(difficulty); });
}
BENCHMARK(BM_CeilingBreakFastForwardMatch)->Arg(0)->Arg(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// Whole races at the default difficulty and time limit, set-up and release included.
void BM_CeilingBreakSetUpToRelease(benchmark::State& state) {
  TimeSetUpToRelease<EventTW>(state, CeilingBreakSettings(GameSettings().difficulty), FourTeams(5, 3, 255),
                              kModeCeilingBreak);
}
BENCHMARK(BM_CeilingBreakSetUpToRelease)
    ->Iterations(kSetUpSeedCount)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

// A race of four computer racers being run: one tick, and one drawn frame (tick and
// draw), each also as a share of the frame. And whole races of four computer racers,
// fast-forwarded from the first tick to the last course's end, and from set-up to
// release.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/bench_support.h"
#include "bench/played_match.h"
#include "bench/whole_match_timer.h"
#include "core/font.h"
#include "core/match_setup.h"
#include "modes/cc/event_cc.h"
#include "platform/headless.h"
#include "platform/platform.h"

namespace {

// Four computer racers; a time limit in minutes, 0 for none.
GameSettings RaceSettings(int16_t difficulty, int16_t timeLimit) {
  GameSettings settings = FourCpuSettings();
  settings.timeLimitCC = timeLimit;
  settings.showShadows = 1;
  settings.difficulty = difficulty;
  return settings;
}

std::unique_ptr<EventCC> FourCpuRace(int16_t difficulty, int16_t timeLimit) {
  return StartedMatch<EventCC>(RaceSettings(difficulty, timeLimit), FourTeams(5, 2, 150), kModeRace);
}

// Whole races of four computer racers without a time limit, every course in turn, each
// race replaced once it is over.
void TimeRacing(benchmark::State& state, bool drawn) {
  const GameSettings settings = RaceSettings(kLivelyDifficulty, 0);
  TimePlayedFrames(
      state, [&] { return StartedMatch<EventCC>(settings, FourTeams(5, 2, 150), kModeRace); },
      [drawn](EventCC& race) { PlayFrame(race, drawn); });
}

void BM_RaceTick(benchmark::State& state) { TimeRacing(state, false); }
BENCHMARK(BM_RaceTick)->UseManualTime();

void BM_RaceDrawnFrame(benchmark::State& state) { TimeRacing(state, true); }
BENCHMARK(BM_RaceDrawnFrame)->UseManualTime();

// Whole races of four computer racers on difficulty 0 to 3, all sixteen courses, as
// the runner fast-forwards them. A race takes two to three minutes of match time; the
// limit only stops one that a stuck racer would never end.
void BM_RaceFastForwardMatch(benchmark::State& state) {
  headless::SetRandomSeed(20261219);  // the same run of races every time
  const auto difficulty = static_cast<int16_t>(state.range(0));
  TimeWholeMatches(state, [&] { return FourCpuRace(difficulty, 10); });
}
BENCHMARK(BM_RaceFastForwardMatch)->DenseRange(0, 3)->UseManualTime()->Unit(benchmark::kMillisecond);

// Whole races of four computer racers at the default difficulty and time limit, set-up
// and release included.
void BM_RaceSetUpToRelease(benchmark::State& state) {
  const GameSettings defaults;
  TimeSetUpToRelease<EventCC>(state, RaceSettings(defaults.difficulty, defaults.timeLimitCC), FourTeams(5, 2, 150),
                              kModeRace);
}
BENCHMARK(BM_RaceSetUpToRelease)->Iterations(kSetUpSeedCount)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

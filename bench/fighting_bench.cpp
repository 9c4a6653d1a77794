// Four-CPU fighting matches on the generated asset set: one drawn frame (tick and draw)
// of a match being played, whole fast-forwarded matches from their first tick until
// they are decided, and whole matches from set-up to release; each also as a share of
// the 16,667-microsecond frame ("pct_of_frame", in percent, per tick for the whole
// matches).
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/bench_support.h"
#include "bench/played_match.h"
#include "bench/whole_match_timer.h"
#include "core/font.h"
#include "core/match_setup.h"
#include "modes/kk/event_kk.h"
#include "platform/headless.h"
#include "platform/platform.h"

namespace {

// timeLimit in minutes; 0 runs for as long as the benchmark wants.
GameSettings FightingSettings(int16_t timeLimit) {
  GameSettings settings = FourCpuSettings();
  settings.timeLimitKK = timeLimit;
  settings.showShadows = 1;
  return settings;
}

// Every fighter carries an item; the first plays roster entry `first`, the others every
// fifth after it.
SeriesState FightingTeams(int16_t first = 2) {
  SeriesState series = FourTeams(5, first, 150);
  for (int p = 0; p < 4; ++p) series.itemKind[p][0] = static_cast<int16_t>(p + 1);
  return series;
}

std::unique_ptr<EventKK> FourPlayerMatch(int16_t timeLimit) {
  return StartedMatch<EventKK>(FightingSettings(timeLimit), FightingTeams(), kModeFighting);
}

// Matches without a time limit, each replaced once it is decided.
void BM_FightingDrawnFrame(benchmark::State& state) {
  GameSettings settings = FightingSettings(0);
  settings.difficulty = kLivelyDifficulty;
  TimePlayedFrames(
      state, [&] { return StartedMatch<EventKK>(settings, FightingTeams(3), kModeFighting); },
      [](EventKK& match) { PlayFrame(match, true); });
}
BENCHMARK(BM_FightingDrawnFrame)->UseManualTime();

// Whole undecided four-CPU matches; the game's own time limit stops a match that
// nobody can win.
void BM_FightingFastForwardMatch(benchmark::State& state) {
  headless::SetRandomSeed(20260118);  // the same run of matches every time
  const int16_t timeLimit = GameSettings().timeLimitKK;
  TimeWholeMatches(state, [&] { return FourPlayerMatch(timeLimit); });
}
BENCHMARK(BM_FightingFastForwardMatch)->UseManualTime()->Unit(benchmark::kMillisecond);

// Whole matches at the default time limit, set-up and release included.
void BM_FightingSetUpToRelease(benchmark::State& state) {
  TimeSetUpToRelease<EventKK>(state, FightingSettings(GameSettings().timeLimitKK), FightingTeams(), kModeFighting);
}
BENCHMARK(BM_FightingSetUpToRelease)->Iterations(kSetUpSeedCount)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

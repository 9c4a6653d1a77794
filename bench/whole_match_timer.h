// Times whole fast-forwarded matches, two ways. TimeWholeMatches: a tick of a decided
// match does next to nothing, so each iteration is a fresh match played by its CPUs from
// the first tick to the one that decides it, as the runner fast-forwards it; only those
// ticks are timed (counters per match: frames on the match clock, ticks, the cost of one
// tick). TimeSetUpToRelease: the whole of a match as a player waiting for a
// fast-forwarded one pays for it, its set-up (pictures, sounds, stage) and its release
// included, over a fixed set of seeds.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

#include "bench/bench_support.h"
#include "core/records.h"
#include "platform/headless.h"

template <class MakeMatch>
void TimeWholeMatches(benchmark::State& state, MakeMatch makeMatch) {
  double spent = 0;
  int64_t ticks = 0, frames = 0;
  for (auto _ : state) {
    auto match = makeMatch();
    match->fastForward = 1;
    const auto start = std::chrono::steady_clock::now();
    while (match->finished == 0) {
      ++match->frameCount;
      match->Tick(ReadPadRecord());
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

// The seeds of TimeSetUpToRelease, taken in turn: a run of kSetUpSeedCount iterations
// (the benches' own count) plays each once.
inline constexpr uint64_t kSetUpSeeds[] = {20261219, 20260118, 7, 424242, 1999};
inline constexpr int kSetUpSeedCount = static_cast<int>(std::size(kSetUpSeeds));

// One iteration is one match of `Match` (the mode's controller) with these settings and
// teams: built and set up as the runner sets it up, fast-forwarded by its CPUs to the
// tick that decides it (the clock counted as the runner counts it), its resources
// released and the controller destroyed, all timed. "x_real_time" is the median over
// the matches of match-clock time (60 frames a second) over wall time; "setup_ms" the
// median set-up alone, "frames" the mean match length.
template <class Match>
void TimeSetUpToRelease(benchmark::State& state, const GameSettings& settings, const SeriesState& series,
                        int16_t mode) {
  std::vector<double> realTimes, setUps;
  double frames = 0;
  int n = 0;
  for (auto _ : state) {
    headless::SetRandomSeed(kSetUpSeeds[n++ % kSetUpSeedCount]);
    const auto start = std::chrono::steady_clock::now();
    auto match = StartedMatch<Match>(settings, series, mode);
    const auto setUp = std::chrono::steady_clock::now();
    match->fastForward = 1;
    while (match->finished == 0) {
      if (match->finishFrames == 0 && match->paused == 0) ++match->frameCount;
      match->Tick(ReadPadRecord());
    }
    const uint32_t clock = match->frameCount;
    match->ReleaseMatchResources();
    match.reset();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count());
    realTimes.push_back(clock / 60.0 / took.count());
    setUps.push_back(std::chrono::duration<double, std::milli>(setUp - start).count());
    frames += clock;
  }
  state.counters["x_real_time"] = MedianOf(realTimes);
  state.counters["setup_ms"] = MedianOf(setUps);
  state.counters["frames"] = frames / static_cast<double>(std::max<size_t>(realTimes.size(), 1));
}

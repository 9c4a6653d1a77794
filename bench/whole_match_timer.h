// Times whole fast-forwarded matches: a tick of a decided match does next to nothing, so
// each iteration is a fresh match played by its CPUs from the first tick to the one
// that decides it, as the runner fast-forwards it; only those ticks are timed.
// Counters per match: frames on the match clock, ticks, and the cost of one tick.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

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

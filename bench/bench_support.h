// What the match benchmarks share: finding the generated assets and timing the loop
// body as a share of the 16,667-microsecond frame.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

// The assets sit beside the programs in bin/.
inline void FindAssets() {
  if (std::filesystem::exists("images")) return;
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) std::filesystem::current_path(exe.parent_path(), ec);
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

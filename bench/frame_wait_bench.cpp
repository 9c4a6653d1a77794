// The frame pacer's wait on the real clock with the real sleep (sleep_for, as the
// window's backend sleeps), against the busy wait it replaced: how much of a core the
// waiting thread holds and how close to 16,666 us its frames come. 600 frames each
// (10 s); no window, so only the wait itself is measured.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <thread>
#include <vector>

#include "shell/frame_pacer.h"
#include "shell/frame_wait.h"

namespace {

class RealClock final : public WaitClock {
 public:
  int PumpMessages() override { return 0; }
  int64_t Now() override {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
  void Sleep(int64_t microseconds) override {
    std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
  }
};

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Runs one wait a benchmark iteration and reports the CPU share and frame lengths.
template <typename Wait>
void PaceFrames(benchmark::State& state, Wait wait) {
  RealClock clock;
  std::vector<int64_t> lengths;
  lengths.reserve(static_cast<size_t>(state.max_iterations));
  int64_t last = clock.Now();
  const int64_t start = last;
  const double cpuStart = ThreadCpuSeconds();
  for (auto _ : state) {
    wait(clock, last);
    const int64_t now = clock.Now();
    lengths.push_back(now - last);
    last = now;
  }
  const double cpu = ThreadCpuSeconds() - cpuStart;
  std::sort(lengths.begin(), lengths.end());
  const auto at = [&](double q) { return static_cast<double>(lengths[static_cast<size_t>(q * (lengths.size() - 1))]); };
  state.counters["cpu_%"] = 100.0 * cpu / (static_cast<double>(last - start) * 1e-6);
  state.counters["median_us"] = at(0.5);
  state.counters["p99_us"] = at(0.99);
  state.counters["max_us"] = static_cast<double>(lengths.back());
}

void BM_SleepingFrameWait(benchmark::State& state) {
  FrameWait wait;
  PaceFrames(state, [&](WaitClock& clock, int64_t since) { wait.Until(clock, since, kFrameMicroseconds); });
}

void BM_BusyFrameWait(benchmark::State& state) {
  PaceFrames(state, [](WaitClock& clock, int64_t since) {
    while (clock.PumpMessages() == 0 && clock.Now() - since < kFrameMicroseconds) {
    }
  });
}

BENCHMARK(BM_SleepingFrameWait)->Iterations(600)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BusyFrameWait)->Iterations(600)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

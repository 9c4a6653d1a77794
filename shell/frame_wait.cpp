#include "shell/frame_wait.h"

#include <algorithm>
#include <functional>

#include "platform/platform.h"

namespace {

class Platform final : public WaitClock {
 public:
  int PumpMessages() override { return ::PumpMessages(); }
  int64_t Now() override { return NowMicroseconds(0); }
  void Sleep(int64_t microseconds) override { SleepMicroseconds(microseconds); }
};

}  // namespace

WaitClock& PlatformWaitClock() {
  static Platform platform;
  return platform;
}

void FrameWait::LearnOvershoot(int64_t overshoot) {
  seen_[next_] = std::max<int64_t>(overshoot, 0);  // an early wake only costs polling
  next_ = (next_ + 1) % kRemembered;
  count_ = std::min(count_ + 1, kRemembered);
  // The k-th largest of the sleeps seen, k growing with their number up to kPassedBy
  // (so the very first sleeps count with their largest), then the largest that is no
  // more than twice that: a coarse timer spreads its wakes over one tick and all of
  // them are covered, while a stall far beyond is taken as a one-off.
  int64_t sorted[kRemembered];
  std::copy(seen_, seen_ + count_, sorted);
  std::sort(sorted, sorted + count_, std::greater<>());
  const int k = std::max(1, count_ * kPassedBy / kRemembered);
  const int64_t* covered = std::find_if(sorted, sorted + k, [&](int64_t o) { return o <= 2 * sorted[k - 1]; });
  expected_ = *covered;
}

void FrameWait::Until(WaitClock& clock, int64_t since, int64_t length) {
  while (clock.PumpMessages() == 0) {
    const int64_t now = clock.Now();
    const int64_t passed = now - since;
    if (passed >= length) return;
    // Behind `since`, sleep at most a frame at a time so the window is still polled.
    const int64_t left = passed < 0 ? length : length - passed;
    if (left <= kSleepAbove) continue;
    const int64_t request = left - WakeMargin();  // the margin is at most kSleepAbove
    clock.Sleep(request);
    LearnOvershoot(clock.Now() - now - request);
  }
}

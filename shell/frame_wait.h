// Waiting for the next frame without holding a core: the wait sleeps through most of
// the time left and polls the clock only for the last stretch, and it wakes early by
// as much as its sleeps have lately been seen to overshoot, so a coarse or loaded
// system still ends the wait on time.
#pragma once

#include <algorithm>
#include <cstdint>

// What the wait runs on: the platform's window check, clock and sleep in the game, a
// scripted one in tests.
class WaitClock {
 public:
  virtual ~WaitClock() = default;
  // Nonzero once the window has been closed.
  virtual int PumpMessages() = 0;
  virtual int64_t Now() = 0;
  virtual void Sleep(int64_t microseconds) = 0;
};

// PumpMessages, NowMicroseconds(0) and SleepMicroseconds of the platform.
WaitClock& PlatformWaitClock();

class FrameWait {
 public:
  // Sleeps are asked for only while more than this is left; closer to the deadline
  // the wait only polls.
  static constexpr int64_t kSleepAbove = 2000;
  // Polling kept after the expected wake: a full window check and a clock read.
  static constexpr int64_t kPollMargin = 200;
  // How late a sleep is taken to wake until one has been seen.
  static constexpr int64_t kFirstOvershoot = 1000;
  // The expected overshoot comes from the last 64 sleeps: the largest of them that is
  // at most twice the one only a 16th of them passed. It follows a coarse timer or a
  // steadily loaded system within a few frames, while a rare stall (another program
  // taking the core for milliseconds) does not make every following frame poll for
  // that long.
  static constexpr int kRemembered = 64;
  static constexpr int kPassedBy = kRemembered / 16;
  // Sleeps that wake later than this mean an overloaded system: there polling longer
  // would bring few frames back on time (the polling thread is preempted too) and
  // only take the core from the rest, so the wait never polls for much more than the
  // 2 ms below which it stops sleeping.
  static constexpr int64_t kMostOvershoot = kSleepAbove - kPollMargin;

  // Polls the window until `length` microseconds have passed since `since` (a clock
  // reading behind `since` keeps waiting) or the window is closed.
  void Until(WaitClock& clock, int64_t since, int64_t length);

  // How far before the deadline a sleep is asked to end.
  int64_t WakeMargin() const { return std::min(expected_, kMostOvershoot) + kPollMargin; }
  int64_t ExpectedOvershoot() const { return expected_; }
  // How much later than asked a sleep ended (an early end counts as 0).
  void LearnOvershoot(int64_t overshoot);

 private:
  int64_t expected_ = kFirstOvershoot;
  int64_t seen_[kRemembered] = {};
  int count_ = 0;  // sleeps seen, up to kRemembered
  int next_ = 0;   // where the next one goes
};

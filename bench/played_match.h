// Times frames of a match that is being played, as the runner plays it: the pads come in
// through FrameBoundary, the clock counts as the runner counts it, and a decided match
// is replaced by a fresh one outside the timing, so no timed frame is one of a match
// that is over. Two counters show that the frames timed are frames of play:
// "undecided", the share of timed frames after which the match was not yet decided,
// and "moving", the share in which some player's position or action state changed (or
// some player was under way).
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>

#include "core/event_abstract.h"
#include "platform/headless.h"
#include "platform/platform.h"

// One frame of the runner's loop; `drawn` adds the clear and the drawing.
inline void PlayFrame(EventAbstract& match, bool drawn) {
  FrameBoundary();
  if (drawn) ClearScreen();
  if (match.finishFrames == 0 && match.paused == 0) ++match.frameCount;
  match.Tick(ReadPadRecord());
  if (drawn) match.Draw();
}

// Where the four players are and what they do, to tell a frame of play from one where
// everybody stands. A slow step is dithered, so a player walking or drifting at less
// than a pixel a frame moves a whole pixel only on some frames: one whose velocity is
// not zero counts as moving too.
struct PlayersAt {
  int16_t x[kPlayerCount], y[kPlayerCount], z[kPlayerCount], actionState[kPlayerCount];
  bool inMotion = false;

  explicit PlayersAt(const EventAbstract& match) {
    for (int p = 0; p < kPlayerCount; ++p) {
      const Actor& a = match.actors[p];
      x[p] = a.x;
      y[p] = a.y;
      z[p] = a.z;
      actionState[p] = a.actionState;
      inMotion = inMotion || a.vx != 0 || a.vy != 0 || a.vz != 0;
    }
  }
  // Some player moved or changed state since `was`, or is on his way.
  bool MovedSince(const PlayersAt& was) const {
    if (inMotion) return true;
    for (int p = 0; p < kPlayerCount; ++p) {
      if (x[p] != was.x[p] || y[p] != was.y[p] || z[p] != was.z[p] || actionState[p] != was.actionState[p]) {
        return true;
      }
    }
    return false;
  }
};

inline constexpr uint64_t kPlayedSeed = 20261224;
// The hardest CPUs stand about least, so nearly every frame timed is one of play.
inline constexpr int16_t kLivelyDifficulty = 3;

struct NothingBefore {
  template <class Match>
  void operator()(Match&) const {}
};

// makeMatch builds and sets up a match; frame(match) is the timed frame; before(match)
// runs untimed ahead of each frame. The random numbers start from one seed, so a run
// plays the same matches every time. "pct_of_frame" is the mean timed frame as a share of
// the 16,667-microsecond frame; "restarts" counts the matches replaced.
template <class MakeMatch, class Frame, class Before = NothingBefore>
void TimePlayedFrames(benchmark::State& state, MakeMatch makeMatch, Frame frame, Before before = {}) {
  headless::SetRandomSeed(kPlayedSeed);
  auto match = makeMatch();
  double spent = 0;
  int64_t undecided = 0, moving = 0, restarts = 0;
  for (auto _ : state) {
    if (match->finished != 0 || match->leave != 0) {
      match->ReleaseMatchResources();
      match = makeMatch();
      ++restarts;
    }
    before(*match);
    const PlayersAt was(*match);
    const auto start = std::chrono::steady_clock::now();
    frame(*match);
    const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count() * 1e-6);
    spent += took.count();
    if (match->finished == 0 && match->leave == 0) ++undecided;
    if (PlayersAt(*match).MovedSince(was)) ++moving;
  }
  match->ReleaseMatchResources();
  const auto frames = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["pct_of_frame"] = 100.0 * spent / frames / 16667.0;
  state.counters["undecided"] = static_cast<double>(undecided) / frames;
  state.counters["moving"] = static_cast<double>(moving) / frames;
  state.counters["restarts"] = static_cast<double>(restarts);
}

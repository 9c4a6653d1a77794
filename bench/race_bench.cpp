// A race of four human racers on scripted pads (running right, jumping now and then):
// one tick, and one drawn frame (tick and draw), each also as a share of the frame.
// The race starts over from course 1 whenever it ends. And whole races of four
// computer racers, fast-forwarded from the first tick to the last course's end.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/bench_support.h"
#include "bench/whole_match_timer.h"
#include "core/font.h"
#include "core/match_setup.h"
#include "modes/cc/event_cc.h"
#include "platform/headless.h"
#include "platform/platform.h"

namespace {

// Player kind 1 for humans, 2 for computer racers; a time limit in minutes, 0 for none.
GameSettings RaceSettings(int16_t playerKind, int16_t difficulty, int16_t timeLimit) {
  headless::SetJoypadCount(4);
  GameSettings settings = FourCpuSettings();
  settings.timeLimitCC = timeLimit;
  settings.showShadows = 1;
  settings.difficulty = difficulty;
  for (int16_t& kind : settings.playerKind) kind = playerKind;
  return settings;
}

std::unique_ptr<EventCC> FourRacerRace(int16_t playerKind = 1, int16_t difficulty = 1, int16_t vitality = 0,
                                       int16_t timeLimit = 0) {
  return StartedMatch<EventCC>(RaceSettings(playerKind, difficulty, timeLimit), FourTeams(5, 2, vitality), kModeRace);
}

// One frame as the runner runs it, with the pads scripted and the race begun anew
// once it is over.
void Advance(EventCC& race) {
  constexpr int kA = 0x10, kB = 0x20, kRight = 0x4;
  for (int p = 0; p < 4; ++p) {
    const bool jump = (race.frameCount + 11 * p) % 45 == 0;
    headless::SetPadBits(p + 1, race.frameCount > 70 ? kRight | (jump ? kA | kB : 0) : 0);
  }
  if (race.finishFrames == 0 && race.paused == 0) ++race.frameCount;
  race.Tick();
  if (race.finished != 0 || race.leave != 0) {
    race.finished = race.leave = 0;
    race.finishFrames = 0;
    race.race.currentCourse = 0;
    race.courseLoadPending = 1;
  }
}

void BM_RaceTick(benchmark::State& state) {
  auto race = FourRacerRace();
  RunTimed(state, [&] { Advance(*race); });
  race->ReleaseMatchResources();
}
BENCHMARK(BM_RaceTick);

void BM_RaceDrawnFrame(benchmark::State& state) {
  auto race = FourRacerRace();
  RunTimed(state, [&] {
    Advance(*race);
    ClearScreen();
    race->Draw();
  });
  race->ReleaseMatchResources();
}
BENCHMARK(BM_RaceDrawnFrame);

// Whole races of four computer racers on difficulty 0 to 3, all sixteen courses, as
// the runner fast-forwards them. A race takes two to three minutes of match time; the
// limit only stops one that a stuck racer would never end.
void BM_RaceFastForwardMatch(benchmark::State& state) {
  headless::SetRandomSeed(20261219);  // the same run of races every time
  const auto difficulty = static_cast<int16_t>(state.range(0));
  TimeWholeMatches(state, [&] { return FourRacerRace(2, difficulty, 150, 10); });
}
BENCHMARK(BM_RaceFastForwardMatch)->DenseRange(0, 3)->UseManualTime()->Unit(benchmark::kMillisecond);

// Whole races of four computer racers at the default difficulty and time limit, set-up
// and release included.
void BM_RaceSetUpToRelease(benchmark::State& state) {
  const GameSettings defaults;
  TimeSetUpToRelease<EventCC>(state, RaceSettings(2, defaults.difficulty, defaults.timeLimitCC), FourTeams(5, 2, 150),
                              kModeRace);
}
BENCHMARK(BM_RaceSetUpToRelease)->Iterations(kSetUpSeedCount)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

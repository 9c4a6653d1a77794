// A danmaku frame under a full sky: four CPU players battling over the stage with 400
// live pattern shots, topped up to 400 before every frame, drawn (tick and draw) and
// fast-forwarded (the tick alone); whole battles fast-forwarded, and from set-up to
// release; each also as a share of the 16,667-microsecond frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/bench_support.h"
#include "bench/played_match.h"
#include "bench/whole_match_timer.h"
#include "core/font.h"
#include "core/match_setup.h"
#include "core/shot.h"
#include "modes/dg/event_dg.h"
#include "platform/headless.h"
#include "platform/platform.h"

namespace {

constexpr size_t kLiveShots = 400;

// timeLimit in minutes; 0 runs for as long as the benchmark wants.
GameSettings DanmakuSettings(int16_t timeLimit) {
  GameSettings settings = FourCpuSettings();
  settings.timeLimitDG = timeLimit;
  settings.showShadows = 1;
  return settings;
}

std::unique_ptr<EventDG> FourFlyers(int16_t timeLimit) {
  return StartedMatch<EventDG>(DanmakuSettings(timeLimit), FourTeams(5, 2, 255), kModeDanmaku);
}

// Shots of every player criss-crossing the stage, so that some graze and some hit. The
// hearts and vitality are restored as well, so that nobody falls out and every frame
// stays a frame of play.
void TopUpShots(EventDG& match) {
  for (int p = 0; p < kPlayerCount; ++p) {
    match.stock.lives[p] = 4;
    match.actors[p].vitality = 255;
  }
  for (size_t n = match.shots.size(); n < kLiveShots; ++n) {
    const Actor& owner = match.actors[n % 4];
    Shot shot = MakeShotOfType(18, kUnlimitedLife, owner, 0, 0, 2, match.bulletCells);
    shot.x = static_cast<int16_t>(20 + (n * 37) % 330);
    shot.z = static_cast<int16_t>(4 + (n * 13) % 116);
    shot.vx = (n % 2 == 0 ? 1.0 : -1.0) * (0.5 + static_cast<double>(n % 5) * 0.3);
    shot.vz = static_cast<double>(n % 7) * 0.1 - 0.3;
    shot.blockable = 0;
    shot.danmaku = 1;
    match.shots.push_back(shot);
  }
}

// Battles without a time limit, topped up before every frame (so none is ever decided;
// one that were would be replaced); a fast-forwarded frame is the tick alone.
void TimeFullSky(benchmark::State& state, bool fastForward) {
  const GameSettings settings = DanmakuSettings(0);
  TimePlayedFrames(
      state,
      [&] {
        auto match = StartedMatch<EventDG>(settings, FourTeams(5, 2, 255), kModeDanmaku);
        match->fastForward = fastForward ? 1 : 0;
        return match;
      },
      [fastForward](EventDG& match) { PlayFrame(match, !fastForward); }, [](EventDG& match) { TopUpShots(match); });
}

void BM_DanmakuDrawnFrame400Shots(benchmark::State& state) { TimeFullSky(state, false); }
BENCHMARK(BM_DanmakuDrawnFrame400Shots)->UseManualTime();

void BM_DanmakuFastForwardFrame400Shots(benchmark::State& state) { TimeFullSky(state, true); }
BENCHMARK(BM_DanmakuFastForwardFrame400Shots)->UseManualTime();

// Whole undecided four-CPU battles, as the runner fast-forwards them; the game's own
// time limit stops one that nobody wins.
void BM_DanmakuFastForwardMatch(benchmark::State& state) {
  headless::SetRandomSeed(20260118);  // the same run of battles every time
  const int16_t timeLimit = GameSettings().timeLimitDG;
  TimeWholeMatches(state, [&] { return FourFlyers(timeLimit); });
}
BENCHMARK(BM_DanmakuFastForwardMatch)->UseManualTime()->Unit(benchmark::kMillisecond);

// Whole battles at the default time limit, set-up and release included.
void BM_DanmakuSetUpToRelease(benchmark::State& state) {
  TimeSetUpToRelease<EventDG>(state, DanmakuSettings(GameSettings().timeLimitDG), FourTeams(5, 2, 255),
                              kModeDanmaku);
}
BENCHMARK(BM_DanmakuSetUpToRelease)->Iterations(kSetUpSeedCount)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

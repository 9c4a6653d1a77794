// The frame a player sees, as the real window gets it: the scale-and-convert into a
// window surface; a drawn four-player fighting frame with everything the match loop
// does around it (tick, clear, draw, sound, the FPS figure, the present) on a fixed
// seed, always of a running match; the start-up to the first presented frame, headless
// and in a real window; and the peak resident memory through a one-match series. "pct_of_frame" is a share of the
// 16,667-microsecond frame, in percent.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "bench/played_match.h"
#include "core/font.h"
#include "core/match_setup.h"
#include "modes/kk/event_kk.h"
#include "platform/frame_scaler.h"
#include "platform/headless.h"
#include "platform/internal.h"
#include "platform/platform.h"
#include "shell/frame_pacer.h"
#include "shell/game_loop.h"
#include "core/records.h"
#include "shell/scenes.h"

namespace {

using platform_internal::FrameScaler;
using platform_internal::PixelLayout;
using platform_internal::RowBand;

constexpr uint64_t kSeed = 20261219;
constexpr double kFrameMicros = 1e6 / 60;

// A surface like the one X11 gives a 24-bit screen, at the game's default scale, fed
// as the real backend feeds its window: only the rows that changed.
struct OffscreenWindow {
  static constexpr int kScale = 2;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
      0, headless::kScreenWidth * kScale, headless::kScreenHeight * kScale, 32, SDL_PIXELFORMAT_XRGB8888);
  FrameScaler scaler{Layout(surface)};
  std::vector<uint16_t> shown = std::vector<uint16_t>(headless::kScreenWidth * headless::kScreenHeight, 0);

  ~OffscreenWindow() { SDL_FreeSurface(surface); }
  static PixelLayout Layout(const SDL_Surface* s) {
    return {s->format->BytesPerPixel, s->format->Rmask, s->format->Gmask, s->format->Bmask, s->format->Amask};
  }
  void Present() {
    PresentFrame();
    RowBand bands[platform_internal::kMaxRowBands];
    const int count = platform_internal::TakeChangedRows(shown.data(), headless::FrameBuffer(), headless::kScreenWidth,
                                                         headless::kScreenHeight, bands, std::size(bands));
    for (int i = 0; i < count; ++i) {
      scaler.WriteRows(shown.data(), headless::kScreenWidth, bands[i].first, bands[i].count, kScale, surface->pixels,
                       surface->pitch);
    }
    benchmark::DoNotOptimize(surface->pixels);
  }
};

void SharePerIteration(benchmark::State& state, std::chrono::steady_clock::duration spent) {
  const double micros = std::chrono::duration<double, std::micro>(spent).count();
  state.counters["pct_of_frame"] = 100.0 * micros / static_cast<double>(state.iterations()) / kFrameMicros;
}

// The scaler alone when every row changed, into an XRGB8888 surface of scale 1 to 4.
void BM_ScaleAndConvertWholeFrame(benchmark::State& state) {
  headless::Reset();
  StartPlatform();
  // A busy screen: every 565 colour somewhere.
  for (int y = 0; y < headless::kScreenHeight; ++y) {
    for (int x = 0; x < headless::kScreenWidth; ++x) {
      PaintBox(x, y, x + 1, y + 1, (y * headless::kScreenWidth + x) * 2654435761u >> 16, 1);
    }
  }
  PresentFrame();
  const int scale = static_cast<int>(state.range(0));
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, headless::kScreenWidth * scale,
                                                        headless::kScreenHeight * scale, 32,
                                                        SDL_PIXELFORMAT_XRGB8888);
  FrameScaler scaler(OffscreenWindow::Layout(surface));
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    scaler.Write(headless::FrameBuffer(), headless::kScreenWidth, headless::kScreenHeight, scale,
                 surface->pixels, surface->pitch);
    benchmark::DoNotOptimize(surface->pixels);
    benchmark::ClobberMemory();
  }
  SharePerIteration(state, std::chrono::steady_clock::now() - start);
  SDL_FreeSurface(surface);
  EndPlatform();
}
BENCHMARK(BM_ScaleAndConvertWholeFrame)->DenseRange(1, 4);

// The match loop's drawn frame, as the match runner runs it, presented at scale 2:
// four CPU fighters on the generated assets, as the exhibition would start them, with a
// minute's limit, so a long run also sees matches end and restart on the same seed;
// "present_pct" is the present's part of it.
void BM_DrawnFourPlayerFrame(benchmark::State& state) {
  headless::Reset();
  StartPlatform();
  {
    GameSettings settings = FourCpuSettings();
    settings.showShadows = 1;
    settings.timeLimitKK = 1;
    settings.difficulty = kLivelyDifficulty;
    SeriesState series = FourTeams(5, 3, 150);
    for (int p = 0; p < 4; ++p) series.itemKind[p][0] = static_cast<int16_t>(p + 1);
    OffscreenWindow window;
    SceneContext context;
    context.settings = settings;
    auto spent = std::chrono::steady_clock::duration::zero(), presenting = spent;
    TimePlayedFrames(
        state,
        [&] {
          headless::SetRandomSeed(kSeed);
          return StartedMatch<EventKK>(settings, series, kModeFighting);
        },
        [&](EventKK& match) {
          const auto start = std::chrono::steady_clock::now();
          PlayFrame(match, true);
          match.UpdateSound();
          PaceFrame(context);  // the FPS figure; the headless clock makes the wait free
          const auto present = std::chrono::steady_clock::now();
          window.Present();
          const auto end = std::chrono::steady_clock::now();
          spent += end - start;
          presenting += end - present;
        });
    state.counters["present_pct"] = state.counters["pct_of_frame"] *
                                    std::chrono::duration<double>(presenting).count() /
                                    std::chrono::duration<double>(spent).count();
  }
  EndPlatform();
}
BENCHMARK(BM_DrawnFourPlayerFrame)->UseManualTime();

// The real screens, for the game's own entry routine; each says which one runs, so a
// script can key the right screen.
enum class Screen { kNone, kTitle, kExhibition, kSelect, kMatch, kResults, kDone };
struct GameScenes {
  Screen now = Screen::kNone;
  long since = 0;  // the frame the screen began

  void Enter(Screen s) {
    now = s;
    since = headless::FrameNumber();
  }
  int16_t Title(SceneContext& c) {
    Enter(now == Screen::kNone ? Screen::kTitle : Screen::kDone);
    return RunTitleScene(c);
  }
  int16_t Options(SceneContext& c) { return RunOptionsScene(c); }
  int16_t Exhibition(SceneContext& c) {
    Enter(Screen::kExhibition);
    return RunExhibitionScene(c);
  }
  int16_t CharacterSelect(SceneContext& c, int16_t mode) {
    Enter(Screen::kSelect);
    return RunCharacterSelectScene(c, mode);
  }
  int16_t Match(SceneContext& c, int16_t) {
    Enter(Screen::kMatch);
    return RunFightingMatch(c);
  }
  int16_t Results(SceneContext& c) {
    Enter(Screen::kResults);
    return RunResultsScene(c);
  }
};

// Keys for a series of one fighting match of at most a minute among four CPU players:
// EXHIBITION; players to all CPU; one match; one minute; through the options, the
// confirmation and the team edit (its four teams, then yes). The CPU players choose
// their characters by themselves; A leaves the results, and back on the title the
// window closes.
constexpr int kScanZ = 0x2C, kScanLeft = 0x4B, kScanDown = 0x50;
void DriveOneMatchSeries(GameScenes& scenes) {
  static const int kExhibitionKeys[] = {kScanLeft, kScanZ,    kScanLeft, kScanLeft, kScanLeft, kScanLeft,
                                        kScanLeft, kScanDown, kScanLeft, kScanLeft, kScanZ,    kScanZ,
                                        kScanZ,    kScanZ,    kScanZ,    kScanZ,    kScanZ,    kScanZ,
                                        kScanZ};
  for (int key = 0; key < 256; ++key) headless::SetKeyDown(key, false);
  headless::OnFrame([&scenes](long frame) {
    for (int key : {kScanZ, kScanLeft, kScanDown}) headless::SetKeyDown(key, false);
    // A tap every fourth frame of a screen, from its tenth frame on.
    const long step = frame - scenes.since - 10;
    if (step < 0 || step % 4 != 0) return;
    const long tap = step / 4;
    switch (scenes.now) {
      case Screen::kTitle:
        if (tap == 0) headless::SetKeyDown(kScanZ, true);
        break;
      case Screen::kExhibition:
        if (tap < static_cast<long>(std::size(kExhibitionKeys))) headless::SetKeyDown(kExhibitionKeys[tap], true);
        break;
      case Screen::kResults: headless::SetKeyDown(kScanZ, true); break;
      case Screen::kDone: headless::RequestQuit(); break;
      default: break;
    }
  });
}

// The whole game through a one-match series (title, exhibition, team edit, character
// select, a fighting match to its end, results, title), unpaced. The peak is taken from
// the process's high-water mark, reset first, so run this benchmark on its own
// (--benchmark_filter=PeakResident) for a figure of the game alone.
void BM_PeakResidentOneMatchSeries(benchmark::State& state) {
  FindAssets();
  for (auto _ : state) {
    headless::Reset();
    std::ofstream("/proc/self/clear_refs") << "5";  // the high-water mark restarts here
    GameScenes scenes;
    DriveOneMatchSeries(scenes);
    RunGame(scenes);
    if (scenes.now != Screen::kDone) state.SkipWithError("the series did not reach its results");
    state.counters["frames"] = static_cast<double>(headless::FrameNumber());
  }
  state.counters["peak_MB"] = platform_internal::PeakResidentKilobytes() / 1024.0;
  headless::Reset();
}
BENCHMARK(BM_PeakResidentOneMatchSeries)->Iterations(1)->Unit(benchmark::kMillisecond);

// The game's own start-up work without any window, on the headless backend: from the
// entry routine's start (the settings file, the font, the system sounds, the title's
// pictures and its first frame drawn) to that frame handed to the backend, which shows
// nothing. The window's part is in BM_GameStartupToFirstFrame.
void BM_HeadlessStartupToFirstFrame(benchmark::State& state) {
  FindAssets();
  for (auto _ : state) {
    headless::Reset();
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now(), shown{};
    headless::OnFrame([&](long) {
      if (headless::PresentedFrames() >= 1 && shown == std::chrono::steady_clock::time_point{}) {
        shown = std::chrono::steady_clock::now();
        headless::RequestQuit();
      }
    });
    GameScenes scenes;
    RunGame(scenes);
    state.SetIterationTime(std::chrono::duration<double>(shown - start).count());
  }
  headless::Reset();
}
BENCHMARK(BM_HeadlessStartupToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// The game itself (bin/morvane) started as a player starts it, window and all: in the X
// display of $DISPLAY when there is one, else on SDL's dummy video driver. The time is
// the game's own figure (MORVANE_TIMING) from its start to its first frame presented;
// the game is then closed as by Ctrl+C. "median_ms" is the median of the starts. Peak
// memory and the way frames went come along.
void BM_GameStartupToFirstFrame(benchmark::State& state) {
  std::error_code ec;
  const std::filesystem::path game = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / "morvane";
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "morvane_bench_startup";
  std::filesystem::create_directories(folder);  // no wexla.dat there
  double peakMb = 0;
  bool surface = false;
  std::vector<double> firstFrames;
  for (auto _ : state) {
    int out[2];
    if (pipe(out) != 0) {
      state.SkipWithError("no pipe");
      break;
    }
    const pid_t child = fork();
    if (child == 0) {
      dup2(out[1], 2);
      close(out[0]);
      setenv("MORVANE_TIMING", "1", 1);
      setenv("SDL_AUDIODRIVER", "dummy", 0);
      if (std::getenv("DISPLAY") == nullptr) setenv("SDL_VIDEODRIVER", "dummy", 0);
      if (chdir(folder.c_str()) == 0) execl(game.c_str(), game.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(out[1]);
    // The game says its way of presenting once its window is up; half a second later
    // its title has long been on screen.
    std::string said;
    char buffer[4096];
    ssize_t n;
    bool interrupted = false;
    while ((n = read(out[0], buffer, sizeof buffer)) > 0) {
      said.append(buffer, static_cast<size_t>(n));
      if (!interrupted && said.find("frames go") != std::string::npos) {
        usleep(500'000);
        kill(child, SIGINT);
        interrupted = true;
      }
    }
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    const size_t at = said.find("first frame after ");
    const size_t peak = said.find("peak resident ");
    if (at == std::string::npos || peak == std::string::npos) {
      state.SkipWithError(("the game gave no timing line: " + said).c_str());
      break;
    }
    firstFrames.push_back(std::atof(said.c_str() + at + 18));
    state.SetIterationTime(firstFrames.back() / 1000.0);
    peakMb = std::atof(said.c_str() + peak + 14);
    surface = said.find("frames go to the window surface") != std::string::npos;
  }
  state.counters["median_ms"] = MedianOf(firstFrames);
  state.counters["peak_MB"] = peakMb;
  state.counters["window_surface"] = surface ? 1 : 0;
}
BENCHMARK(BM_GameStartupToFirstFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

// The software renderer's cost per frame: a text-heavy screen (a full-screen background
// and about 600 8x8 glyphs, as the menus and the match HUD draw), and the copy of
// one presented frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "core/font.h"
#include "platform/headless.h"
#include "platform/internal.h"
#include "platform/platform.h"

namespace {

struct Scene {
  int background = -1;
  int glyphs[120] = {};
  int sprite = -1;
};

std::string WritePicture(const std::string& name, int w, int h, bool withMagenta) {
  std::vector<uint32_t> rgb(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const bool hole = withMagenta && ((x + y) % 3 == 0);
      rgb[static_cast<size_t>(y) * w + x] = hole ? 0xFF00FF : uint32_t(x * 7 % 256) << 16 | uint32_t(y * 5 % 256) << 8 | 0x40;
    }
  }
  const std::string path = (std::filesystem::temp_directory_path() / name).string();
  platform_internal::WriteBmp24(path, w, h, rgb.data());
  return path;
}

int LoadAndRemove(const std::string& path) {
  const int handle = LoadGraphicFile(path.c_str(), 0);
  std::filesystem::remove(path);
  return handle;
}

// Loads the pictures once, and again should another benchmark have restarted the
// platform in between.
Scene& Setup() {
  static Scene s;
  if (GraphicWidth(s.background) != 368) {
    StartPlatform();  // already started by another benchmark is fine too
    SetTransparentColor(255, 0, 255);
    s.background = LoadAndRemove(WritePicture("morvane_bench_bg.bmp", 368, 272, false));
    const std::string font = WritePicture("morvane_bench_font.bmp", 80, 96, true);
    LoadGraphicTiles(font.c_str(), 120, 10, 12, 8, 8, s.glyphs, 0);
    std::filesystem::remove(font);
    s.sprite = LoadAndRemove(WritePicture("morvane_bench_body.bmp", 48, 48, true));
  }
  return s;
}

void BM_TextHeavyFrame(benchmark::State& state) {
  Scene& s = Setup();
  for (auto _ : state) {
    ClearScreen();
    DrawGraphic(0, 0, s.background, 0);
    // 600 glyphs: 20 lines of 30 characters.
    for (int line = 0; line < 20; ++line) {
      for (int col = 0; col < 30; ++col) {
        DrawGraphic(4 + col * 12, 4 + line * 13, s.glyphs[(line * 30 + col) % 120], 1);
      }
    }
    benchmark::DoNotOptimize(headless::BackBuffer()[0]);
  }
  state.counters["frames"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TextHeavyFrame);

void BM_FontTextFrame(benchmark::State& state) {
  // The same screen through the game's font code: 20 lines of 30 characters, voiced
  // kana drawing their mark as a second glyph.
  Scene& s = Setup();
  const std::u16string line = u"ＭＯＲＶＡＮＥ　ばーじょん　０．４２　ＥＸＨＩＢＩＴＩＯＮ　ぱーてぃー";
  for (auto _ : state) {
    ClearScreen();
    DrawGraphic(0, 0, s.background, 0);
    for (int row = 0; row < 20; ++row) DrawFontString(line, 4, static_cast<int16_t>(12 + row * 13), s.glyphs);
    benchmark::DoNotOptimize(headless::BackBuffer()[0]);
  }
  state.counters["frames"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FontTextFrame);

void BM_SpriteFrame(benchmark::State& state) {
  // A match frame's share of turned and mirrored 48x48 body frames.
  Scene& s = Setup();
  const double halfPi = static_cast<float>(std::numbers::pi / 2);
  for (auto _ : state) {
    DrawGraphic(0, 0, s.background, 0);
    for (int i = 0; i < 32; ++i) {
      DrawGraphicPivoted(24 + (i % 8) * 44, 40 + (i / 8) * 60, 24, 24, 1.0, (i % 4) * halfPi, s.sprite, 1, i & 1);
    }
    benchmark::DoNotOptimize(headless::BackBuffer()[0]);
  }
  state.counters["frames"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SpriteFrame);

void BM_PresentFrame(benchmark::State& state) {
  Setup();
  for (auto _ : state) {
    PresentFrame();
    benchmark::DoNotOptimize(headless::FrameBuffer()[0]);
  }
  state.counters["frames"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PresentFrame);

}  // namespace

// The cost of refusing a damaged picture: a small RLE BMP that declares 64 x 33 million
// pixels must be turned away from its header, in about the time a tiny file takes to
// read, never by decoding (which took tens of seconds and gigabytes). A valid RLE
// picture whose runs all land on no pixel must cost its bytes, not the pixels the runs
// claim. Loading a real full-screen picture is measured beside them for scale.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/bmp_reader.h"
#include "platform/internal.h"
#include "platform/platform.h"
#include "support/rle_pictures.h"

namespace {

std::string WriteHugeRlePicture() {
  std::vector<uint8_t> codes;
  for (int i = 0; i < 150; ++i) codes.insert(codes.end(), {255, 7});
  const std::vector<uint8_t> b = rle_pictures::RleBmp(64, 33 << 20, codes);
  const std::string path = (std::filesystem::temp_directory_path() / "bench_huge_rle.bmp").string();
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f != nullptr) {
    std::fwrite(b.data(), 1, b.size(), f);
    std::fclose(f);
  }
  return path;
}

void BM_RefuseAHugeRlePicture(benchmark::State& state) {
  const std::string path = WriteHugeRlePicture();
  for (auto _ : state) {
    const int handle = LoadGraphicFile(path.c_str(), 0);
    if (handle != -1) state.SkipWithError("the damaged picture was taken");
    benchmark::DoNotOptimize(handle);
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_RefuseAHugeRlePicture);

// About `bytes` of RLE data for a 4,096 square: its rows filled (argument 1) or left
// empty (0), then rows over the top, each runs of 255 pixels to past the right edge
// and the row's end: 4 MB of runs that claim 500 million pixels and land on none.
std::vector<uint8_t> RunsOverTheTop(bool filled, size_t bytes) {
  constexpr uint32_t kSide = 4096;
  std::vector<uint8_t> codes;
  for (uint32_t y = 0; y < kSide; ++y) {
    for (uint32_t x = 0; filled && x < kSide; x += 255) {
      codes.insert(codes.end(), {static_cast<uint8_t>(std::min(255u, kSide - x)), 1});
    }
    codes.insert(codes.end(), {0, 0});
  }
  while (codes.size() < bytes) {
    for (uint32_t x = 0; x < kSide; x += 255) codes.insert(codes.end(), {255, 1});
    codes.insert(codes.end(), {0, 0});
  }
  codes.insert(codes.end(), {0, 1});
  return rle_pictures::RleBmp(kSide, kSide, codes);
}

void BM_ReadRleRunsOverTheTop(benchmark::State& state) {
  const std::vector<uint8_t> file = RunsOverTheTop(state.range(0) != 0, size_t{4} << 20);
  for (auto _ : state) {
    platform_internal::RgbPicture picture;
    if (platform_internal::ReadBmp(file.data(), file.size(), picture) != nullptr) {
      state.SkipWithError("the picture was refused");
    }
    benchmark::DoNotOptimize(picture.rgb.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_ReadRleRunsOverTheTop)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_LoadAFullScreenPicture(benchmark::State& state) {
  std::vector<uint32_t> rgb(368 * 272, 0x336699);
  const std::string path = (std::filesystem::temp_directory_path() / "bench_screen.bmp").string();
  platform_internal::WriteBmp24(path, 368, 272, rgb.data());
  for (auto _ : state) {
    const int handle = LoadGraphicFile(path.c_str(), 0);
    if (handle <= 0) state.SkipWithError("the picture did not load");
    ReleaseGraphic(handle, 0);
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_LoadAFullScreenPicture);

}  // namespace

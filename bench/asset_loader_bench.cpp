// The cost of refusing a damaged picture: a 1.4 KB RLE BMP that declares 64 x 33 million
// pixels must be turned away from its header, in about the time a tiny file takes to
// read, never by decoding (which took tens of seconds and gigabytes). Loading a real
// full-screen picture is measured beside it for scale.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/internal.h"
#include "platform/platform.h"

namespace {

void Put(std::vector<uint8_t>& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

std::string WriteHugeRlePicture() {
  std::vector<uint8_t> b = {'B', 'M'};
  const uint32_t pixelsAt = 54 + 1024, payload = 300;
  Put(b, pixelsAt + payload, 4);
  Put(b, 0, 4);
  Put(b, pixelsAt, 4);
  Put(b, 40, 4);
  Put(b, 64, 4);
  Put(b, 33u << 20, 4);
  Put(b, 1, 2);
  Put(b, 8, 2);
  Put(b, 1, 4);  // 8-bit RLE
  Put(b, payload, 4);
  for (int i = 0; i < 4; ++i) Put(b, 0, 4);
  b.resize(pixelsAt, 0x80);
  for (uint32_t i = 0; i < payload; ++i) b.push_back(i % 2 == 0 ? 255 : 7);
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

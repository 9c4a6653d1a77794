// The backend-neutral system operations: stored start-up settings, input reads, the
// random generator and the back buffer.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/internal.h"
#include "platform/platform.h"

namespace platform_internal {
namespace {

Config g_config;
Hooks g_hooks;
bool g_running = false;
InputState g_input;
uint16_t g_backBuffer[kScreenWidth * kScreenHeight];

// xoshiro256**, seeded through splitmix64.
struct Random {
  // The state must not be all zero, since xoshiro would then yield zero for ever. These defaults
  // let it run unseeded, with the same sequence on each run.
  uint64_t s[4] = {1, 2, 3, 4};
  uint64_t draws = 0;  // RandomUpTo results handed out since the last seeding

  // Advances x through the reference, so successive calls on one variable give different words.
  static uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  void Seed(uint64_t seed) {
    // The by-value seed doubles as the running SplitMix state. Its four steps give four different
    // words, so even seed 0 cannot produce the all-zero state.
    for (auto& word : s) word = SplitMix(seed);
    draws = 0;
  }
  // k must be 1 to 63: with 0 the right shift would be by 64 bits, which is undefined.
  static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  uint64_t Next() {
    const uint64_t result = Rotl(s[1] * 5, 7) * 9;
    // Saved before s[1] changes below. The result and the following XORs likewise depend on this
    // exact order; moving one changes the whole sequence.
    const uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
  }
};
Random g_random;

}  // namespace

Config& GetConfig() { return g_config; }
void ResetConfig() { g_config = Config{}; }
Hooks& GetHooks() { return g_hooks; }
bool IsRunning() { return g_running; }
void SetRunning(bool running) { g_running = running; }
InputState& GetInput() { return g_input; }
uint16_t* BackBuffer() { return g_backBuffer; }

void SeedRandom(uint64_t seed) { g_random.Seed(seed); }
uint64_t RandomDrawCount() { return g_random.draws; }

uint64_t SeedFromTime() {
  return static_cast<uint64_t>(
      std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

// Widens each channel by repeating its top bits in the freed low ones, so full intensity stays
// full: 31 becomes 248 | 7 = 255, where a plain shift would stop at 248. 0xF800 gives 0xFF0000.
uint32_t Rgb565ToRgb888(uint16_t c) {
  const uint32_t r = (c >> 11) & 0x1F, g = (c >> 5) & 0x3F, b = c & 0x1F;
  return ((r << 3 | r >> 2) << 16) | ((g << 2 | g >> 4) << 8) | (b << 3 | b >> 2);
}

long PeakResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    // The kernel reports the peak resident size on this line in kB. Skipping the 6 characters of
    // the label leaves blanks, which atol passes over, and it stops at the unit. Where the file or
    // line is absent the result is -1.
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return -1;
}

// Builds the whole image in memory and writes it in one go. rgb must hold width * height pixels as
// 0xRRGGBB, top row first, without padding.
bool WriteBmp24(const std::string& path, int width, int height, const uint32_t* rgb) {
  if (width <= 0 || height <= 0 || rgb == nullptr) return false;
  // BMP rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes and become (15 + 3) & ~3
  // = 16. The zero-filled buffer supplies the padding.
  const uint32_t rowBytes = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
  const uint32_t dataBytes = rowBytes * static_cast<uint32_t>(height);
  std::vector<uint8_t> file(54 + dataBytes, 0);
  auto put32 = [&](size_t at, uint32_t v) {
    // Writes byte by byte, lowest first, as BMP wants, whatever the byte order of the host.
    for (int i = 0; i < 4; ++i) file[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  file[0] = 'B';
  file[1] = 'M';
  put32(2, static_cast<uint32_t>(file.size()));
  // Pixels start after the 14-byte file header and the 40-byte info header.
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<uint32_t>(width));
  put32(22, static_cast<uint32_t>(height));
  file[26] = 1;
  file[28] = 24;
  put32(34, dataBytes);
  for (int y = 0; y < height; ++y) {
    // A positive height in the header means rows are stored bottom up, so y = 0 goes into the last
    // row.
    uint8_t* row = &file[54 + rowBytes * static_cast<uint32_t>(height - 1 - y)];
    for (int x = 0; x < width; ++x) {
      const uint32_t c = rgb[static_cast<size_t>(y) * width + x];
      // BMP stores blue first, then green and red.
      row[3 * x] = static_cast<uint8_t>(c);
      row[3 * x + 1] = static_cast<uint8_t>(c >> 8);
      row[3 * x + 2] = static_cast<uint8_t>(c >> 16);
    }
  }
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  const bool ok = std::fwrite(file.data(), 1, file.size(), f) == file.size();
  // fclose comes first in the expression so that the file is closed even after a short write. Its
  // own result counts too, as buffered data may only fail to reach the disk then.
  return std::fclose(f) == 0 && ok;
}

}  // namespace platform_internal

using namespace platform_internal;

int SetWindowedMode(int windowed) {
  g_config.windowed = windowed != 0;
  return 0;
}

int SetWindowCaption(const char* caption) {
  g_config.caption = caption != nullptr ? caption : "";
  return 0;
}

int SetPlatformLog(int enabled) {
  g_config.log = enabled != 0;
  return 0;
}

int SetScreenMode(int width, int height, int bitsPerPixel, int refreshHz) {
  // The back buffer has one fixed size; other sizes would only misdraw.
  if (width != kScreenWidth || height != kScreenHeight) return -1;
  g_config.bitsPerPixel = bitsPerPixel;
  g_config.refreshHz = refreshHz;
  return 0;
}

int SetWindowScale(double rate, double verticalRate) {
  // A foreign settings file can carry anything; only whole rates 1..4 size a window.
  if (!(rate >= 1.0 && rate <= 4.0) || rate != std::floor(rate)) return -1;
  // -1.0 stands for "same as rate"; a different vertical rate is refused, as only one scale is
  // stored.
  if (verticalRate != -1.0 && verticalRate != rate) return -1;
  g_config.scale = static_cast<int>(rate);
  // Before start-up the value just waits in the config.
  if (g_running && g_hooks.applyScale != nullptr) g_hooks.applyScale(g_config.scale);
  return 0;
}

int BlockTaskSwitchKeys(int, void*) { return 0; }
int SetRunWhileInactive(int) { return 0; }

int SetDrawTarget(int target) { return target == kBackBuffer ? 0 : -1; }

int ClearScreen() {
  std::fill(std::begin(g_backBuffer), std::end(g_backBuffer), uint16_t{0});
  return 0;
}

// Returns 0 to n, both included. An n of 0 or less gives 0 without drawing, so neither the
// sequence nor the draw count moves.
int RandomUpTo(int n) {
  if (n <= 0) return 0;
  // Widened before adding 1, so the largest int does not overflow.
  const uint64_t range = static_cast<uint64_t>(n) + 1;
  // Reject the top sliver that would make the low values more likely.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % range;
  uint64_t x;
  do {
    x = g_random.Next();
  } while (x >= limit);
  // Counts results, not retries, so it can lag behind the number of Next calls.
  ++g_random.draws;
  return static_cast<int>(x % range);
}

int IsKeyDown(int scanCode) {
  // The key table has 256 entries; a code outside it, such as the -1 of an unmapped key, reads as
  // up.
  if (scanCode < 0 || scanCode > 255) return 0;
  return g_input.keys[scanCode] ? 1 : 0;
}

int CountJoypads() { return g_input.padCount; }

int ReadPadBits(int pad) {
  if (pad == kPadOneWithKeyboard) {
    // With no pad connected the keyboard still works on its own.
    const int joypad = g_input.padCount >= 1 ? g_input.pads[0] : 0;
    return joypad | KeyboardPadBits(g_input.keys);
  }
  // Pads are numbered from 1, so pad 1 reads pads[0]. Numbers above the connected count read as
  // nothing pressed.
  if (pad >= 1 && pad <= kMaxPads && pad <= g_input.padCount) return g_input.pads[pad - 1];
  return 0;
}

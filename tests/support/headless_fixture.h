// The common ground of every test program: a started headless platform with a fixed
// seed and no joypads, and small helpers to look at or feed it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/headless.h"
#include "platform/platform.h"

constexpr uint64_t kTestSeed = 20261218;

// SetUp: headless::Reset, seed kTestSeed, 0 joypads, StartPlatform. TearDown:
// EndPlatform. Set joypads or a seed of your own with headless::SetJoypadCount /
// SetRandomSeed and call RestartPlatform() to apply them.
class HeadlessTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  void RestartPlatform();
};

// The same reset, but the platform is left unstarted: for code that starts it itself
// (the game's entry routine).
class HeadlessBareTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
};

// (maximum, wanted value) of consecutive RandomUpTo draws; a wanted value of -1 takes
// anything.
using RandomDrawScript = std::vector<std::pair<int, int>>;
// Seeds the random numbers so that the next draws give the wanted values; a test
// failure when no seed below five million does.
void ScriptRandomDraws(const RandomDrawScript& draws);

// Writes the last presented frame (or, with backBuffer, the buffer as drawn so far) to
// $MORVANE_TEST_OUT/<name>.bmp for a person to look at. Does nothing when the variable
// is unset. Returns the path written, or "".
std::string SaveTestScreenshot(const std::string& name, bool backBuffer = false);

// The text in UTF-8, for failure messages.
std::string Utf8(std::u16string_view text);

// A folder of this test program's own under the system temp folder (made on first use).
std::string TestTempDir();

// Fixture files for loader tests; each returns the full path written.
// Pixels are 0xRRGGBB, row-major from the top.
std::string WriteBmpFixture(const std::string& name, int width, int height,
                            const std::vector<uint32_t>& rgb);
// PCM WAV of the given raw sample bytes (8-bit unsigned or 16-bit little-endian).
std::string WriteWavFixture(const std::string& name, int rate, int bits, int channels,
                            const std::vector<uint8_t>& data);
// 16-bit WAV from samples (interleaved when stereo).
std::string WriteWav16Fixture(const std::string& name, int rate, int channels,
                              const std::vector<int16_t>& samples);
std::string WriteFileFixture(const std::string& name, const std::vector<uint8_t>& bytes);

/*
 * Starts and stops the headless platform around each test and supplies the helpers declared in the
 * header. The fixture writers build on one another: WriteWav16Fixture turns samples into bytes,
 * WriteWavFixture puts the header before them, and WriteFileFixture writes the result below
 * TestTempDir. Screenshots go to a folder named by the environment instead, so they outlast the
 * run.
 */
#include "support/headless_fixture.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/internal.h"
#include "support/le_bytes.h"

namespace {

using le_bytes::Put16;
using le_bytes::Put32;

void ResetHeadless() {
  headless::Reset();
  headless::SetRandomSeed(kTestSeed);
  headless::SetJoypadCount(0);
}

}  // namespace

void HeadlessTest::SetUp() {
  ResetHeadless();
  ASSERT_EQ(StartPlatform(), 0) << "the headless platform should start";
}

void HeadlessTest::TearDown() { EndPlatform(); }

// Leaves out ResetHeadless, so a seed or joypad count the test has just set is still there when
// the platform starts again.
void HeadlessTest::RestartPlatform() {
  EndPlatform();
  ASSERT_EQ(StartPlatform(), 0);
}

void HeadlessBareTest::SetUp() { ResetHeadless(); }

void HeadlessBareTest::TearDown() { EndPlatform(); }

std::string SaveTestScreenshot(const std::string& name, bool backBuffer) {
  const char* dir = std::getenv("MORVANE_TEST_OUT");
  if (dir == nullptr || *dir == '\0') return {};
  // An error from creating the folder is not looked at here; it shows when WriteBmp24 fails and
  // the result is "".
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  const std::string path = std::string(dir) + "/" + name + ".bmp";
  const uint16_t* pixels = backBuffer ? headless::BackBuffer() : headless::FrameBuffer();
  std::vector<uint32_t> rgb(headless::kScreenWidth * headless::kScreenHeight);
  for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = platform_internal::Rgb565ToRgb888(pixels[i]);
  if (!platform_internal::WriteBmp24(path, headless::kScreenWidth, headless::kScreenHeight,
                                     rgb.data())) {
    return {};
  }
  return path;
}

std::string Utf8(std::u16string_view text) {
  std::string out;
  for (char16_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      // Three bytes carry 4, 6 and 6 bits: U+3042 becomes E3 81 82.
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::string TestTempDir() {
  // Made on first use and removed when the test program ends.
  struct Dir {
    std::string path;
    Dir() {
      // The process id keeps test programs that run at the same time out of each other's folders.
      std::filesystem::path p = std::filesystem::temp_directory_path() /
                                ("morvane-tests-" + std::to_string(::getpid()));
      std::filesystem::create_directories(p);
      path = p.string();
    }
    ~Dir() {
      // The error_code form does not throw on a failed removal; an exception leaving a destructor
      // would end the program.
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
  };
  static const Dir dir;
  return dir.path;
}

std::string WriteFileFixture(const std::string& name, const std::vector<uint8_t>& bytes) {
  const std::string path = TestTempDir() + "/" + name;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return path;
  // data() of an empty vector may be null, so the write is skipped and the file stays empty.
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  return path;
}

std::string WriteBmpFixture(const std::string& name, int width, int height,
                            const std::vector<uint32_t>& rgb) {
  const std::string path = TestTempDir() + "/" + name;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  // Just the pointer is passed on, so rgb must hold at least width x height pixels.
  platform_internal::WriteBmp24(path, width, height, rgb.data());
  return path;
}

std::string WriteWavFixture(const std::string& name, int rate, int bits, int channels,
                            const std::vector<uint8_t>& data) {
  std::vector<uint8_t> out;
  // Bytes per sample frame: 2 channels of 16 bits give 4, and at a rate of 22050 that makes 88200
  // bytes a second.
  const uint32_t blockAlign = static_cast<uint32_t>(channels * bits / 8);
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  // The size leaves out the first 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for the data
  // chunk's header make 36.
  Put32(out, static_cast<uint32_t>(36 + data.size()));
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, static_cast<uint32_t>(channels));
  Put32(out, static_cast<uint32_t>(rate));
  Put32(out, static_cast<uint32_t>(rate) * blockAlign);
  Put16(out, blockAlign);
  Put16(out, static_cast<uint32_t>(bits));
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  Put32(out, static_cast<uint32_t>(data.size()));
  out.insert(out.end(), data.begin(), data.end());
  return WriteFileFixture(name, out);
}

std::string WriteWav16Fixture(const std::string& name, int rate, int channels,
                              const std::vector<int16_t>& samples) {
  std::vector<uint8_t> data;
  for (int16_t s : samples) Put16(data, static_cast<uint16_t>(s));
  return WriteWavFixture(name, rate, 16, channels, data);
}

void ScriptRandomDraws(const RandomDrawScript& draws) {
  for (uint64_t seed = 1; seed < 5000000; ++seed) {
    headless::SetRandomSeed(seed);
    bool ok = true;
    for (const auto& [max, want] : draws) {
      // The draw is made even when any value will do, because it moves the generator on to the
      // next one.
      const int got = RandomUpTo(max);
      if (want >= 0 && got != want) {
        ok = false;
        break;
      }
    }
    if (ok) {
      // The trial used up the draws, so the seed is set again for the caller to get them from the
      // start.
      headless::SetRandomSeed(seed);
      return;
    }
  }
  ADD_FAILURE() << "no seed gives these draws";
}

// Every generated picture and sound, decoded by the game's loaders, against the pixels
// and samples recorded in generated_assets.txt. Holds the loaders to what the game has
// always shown and played. MORVANE_REFRESH_ASSETS=1 rewrites the file from the loaders
// as they are (a deliberate, explained commit).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "platform/internal.h"
#include "platform/mixer.h"
#include "support/headless_fixture.h"

namespace {

struct Fnv {
  uint64_t h = 0xcbf29ce484222325ull;
  void Byte(uint8_t b) { h = (h ^ b) * 0x100000001b3ull; }
  void Word(uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) Byte(static_cast<uint8_t>(v >> (8 * i)));
  }
};

std::string Hex(uint64_t v) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
  return text;
}

// "WxH hash" of a picture, "rate channels frames hash" of a sound, "refused" when the
// loader takes neither.
std::string Describe(const std::string& path) {
  using namespace platform_internal;
  if (path.ends_with(".bmp")) {
    DecodedPicture picture;
    if (!DecodePictureFile(path.c_str(), picture)) return "refused";
    Fnv f;
    for (uint16_t p : picture.pixels) f.Word(p, 2);
    return std::to_string(picture.width) + "x" + std::to_string(picture.height) + " " + Hex(f.h);
  }
  const std::shared_ptr<SoundData> sound = DecodeSoundFile(path.c_str());
  if (sound == nullptr) return "refused";
  Fnv f;
  for (int16_t s : sound->samples) f.Word(static_cast<uint16_t>(s), 2);
  return std::to_string(sound->rate) + " " + std::to_string(sound->channels) + " " +
         std::to_string(sound->frames) + " " + Hex(f.h);
}

// Every file of the generated folders, by its path from the program's folder.
std::map<std::string, std::string> DecodeGeneratedSet() {
  std::map<std::string, std::string> found;
  for (const char* folder : {"images", "music", "sounds"}) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
      if (!entry.is_regular_file()) continue;
      const std::string name = std::string(folder) + "/" + entry.path().filename().string();
      found[name] = Describe(name);
    }
  }
  return found;
}

using GeneratedAssetsTest = HeadlessTest;

TEST_F(GeneratedAssetsTest, EveryFileDecodesToItsRecordedPixelsAndSamples) {
  const std::map<std::string, std::string> now = DecodeGeneratedSet();
  ASSERT_GT(now.size(), 100u) << "the generated set is beside the test program";
  const char* refresh = std::getenv("MORVANE_REFRESH_ASSETS");
  if (refresh != nullptr && *refresh == '1') {
    std::ofstream out(MORVANE_ASSET_REFERENCE);
    out << "# path, then WxH and a hash of the RGB565 pixels, or rate, channels, frames and\n"
           "# a hash of the 16-bit samples. Written by generated_assets_test.cpp.\n";
    for (const auto& [name, what] : now) out << name << ' ' << what << '\n';
    ASSERT_TRUE(out.good()) << "cannot write " << MORVANE_ASSET_REFERENCE;
    return;
  }
  std::map<std::string, std::string> recorded;
  std::ifstream in(MORVANE_ASSET_REFERENCE);
  ASSERT_TRUE(in.good()) << "cannot read " << MORVANE_ASSET_REFERENCE;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    const size_t space = line.find(' ');
    recorded[line.substr(0, space)] = line.substr(space + 1);
  }
  for (const auto& [name, what] : recorded) {
    const auto it = now.find(name);
    if (it == now.end()) {
      ADD_FAILURE() << name << " is recorded but was not generated";
      continue;
    }
    EXPECT_EQ(it->second, what) << name << ": expected it to decode as recorded";
  }
  for (const auto& [name, what] : now) {
    EXPECT_TRUE(recorded.contains(name)) << name << " is generated but has no recorded result";
  }
}

}  // namespace

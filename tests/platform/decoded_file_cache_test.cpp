// The cache of decoded files: a settled picture or sound loaded again is not decoded
// again, yet every load is its own handle; a changed or freshly written file is decoded
// anew, so what is drawn or played is always the file as it is now.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/internal.h"
#include "platform/decoded_file_cache.h"
#include "support/headless_fixture.h"

namespace {

using platform_internal::CountGraphics;
using platform_internal::CountSounds;
using platform_internal::DecodedFileCache;
using platform_internal::DecodedPictures;
using platform_internal::DecodedSounds;

constexpr int kW = 6, kH = 4;

// The file dated `age` ago (0: left as just written).
std::string Dated(const std::string& path, std::chrono::hours age) {
  if (age.count() > 0) {
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - age);
  }
  return path;
}

// A picture of one colour, written as its name.
std::string WritePicture(const std::string& name, uint32_t rgb, std::chrono::hours age) {
  return Dated(WriteBmpFixture(name, kW, kH, std::vector<uint32_t>(kW * kH, rgb)), age);
}

// The colour the picture draws in the top-left corner.
uint16_t Drawn(int handle) {
  ClearScreen();
  DrawGraphic(0, 0, handle, 0);
  return headless::BackBuffer()[0];
}

class DecodedFileCacheTest : public HeadlessTest {};

TEST_F(DecodedFileCacheTest, DecodesAPictureAgainOnlyWhenItMayHaveChanged) {
  const uint32_t kRed = 0xF80000, kBlue = 0x0000F8;
  const uint16_t kRed565 = 0xF800, kBlue565 = 0x001F;
  struct Case {
    const char* what;
    uint32_t second;         // the colour the file holds at the second load
    std::chrono::hours age;  // how old the file is at each load (0: just written)
    bool rewritten;          // written again (dated an hour older) between the loads
    size_t decodes;          // over both loads
  } const cases[] = {
      {"a settled file, unchanged", kRed, std::chrono::hours(2), false, 1},
      {"a settled file, rewritten with other pixels", kBlue, std::chrono::hours(2), true, 2},
      {"a file just written", kRed, std::chrono::hours(0), false, 2},
  };
  for (const Case& c : cases) {
    const std::string name = std::string("cache/") + c.what + ".bmp";
    const int before = CountGraphics();
    const size_t decodes = DecodedPictures().Decodes();
    const std::string path = WritePicture(name, kRed, c.age);
    const int first = LoadGraphicFile(path.c_str(), 0);
    if (c.rewritten) WritePicture(name, c.second, c.age + std::chrono::hours(1));
    const int second = LoadGraphicFile(path.c_str(), 0);
    ASSERT_GT(first, 0) << c.what;
    ASSERT_GT(second, 0) << c.what;
    EXPECT_NE(first, second) << c.what << ": every load makes its own handle";
    EXPECT_EQ(DecodedPictures().Decodes() - decodes, c.decodes) << c.what;
    EXPECT_EQ(Drawn(first), kRed565) << c.what;
    EXPECT_EQ(Drawn(second), c.second == kRed ? kRed565 : kBlue565) << c.what << ": the file as it is now";
    EXPECT_EQ(GraphicWidth(second), kW) << c.what;
    EXPECT_EQ(GraphicHeight(second), kH) << c.what;
    EXPECT_EQ(ReleaseGraphic(first, 0), 0) << c.what;
    EXPECT_EQ(Drawn(second), c.second == kRed ? kRed565 : kBlue565) << c.what << ": released, the other stays";
    EXPECT_EQ(ReleaseGraphic(second, 0), 0) << c.what;
    EXPECT_EQ(CountGraphics(), before) << c.what << ": every handle released";
  }
}

TEST_F(DecodedFileCacheTest, TilesOfACachedSheetAndAFailedLoadKeepNothing) {
  const std::string path = WritePicture("cache/sheet.bmp", 0x00FC00, std::chrono::hours(3));
  int tiles[4];
  ASSERT_EQ(LoadGraphicTiles(path.c_str(), 4, 2, 2, 3, 2, tiles, 0), 0);
  const size_t decodes = DecodedPictures().Decodes();
  const int whole = LoadGraphicFile(path.c_str(), 0);
  EXPECT_EQ(DecodedPictures().Decodes(), decodes) << "the sheet came from the cache";
  EXPECT_EQ(GraphicWidth(whole), kW);
  EXPECT_EQ(GraphicWidth(tiles[3]), 3);
  EXPECT_EQ(Drawn(tiles[3]), 0x07E0);

  const size_t held = DecodedPictures().Count();
  const std::string broken = Dated(WriteFileFixture("cache/broken.bmp", {'B', 'M', 1, 2, 3}), std::chrono::hours(3));
  EXPECT_EQ(LoadGraphicFile(broken.c_str(), 0), -1);
  EXPECT_EQ(LoadGraphicFile(broken.c_str(), 0), -1) << "a broken file fails every time";
  EXPECT_EQ(LoadGraphicFile("images\\not in the cache.bmp", 0), -1);
  EXPECT_EQ(DecodedPictures().Count(), held) << "nothing kept of a failed load";
}

TEST_F(DecodedFileCacheTest, SoundsAreKeptTheSameWay) {
  const int before = CountSounds();
  const size_t decodes = DecodedSounds().Decodes();
  const std::string path =
      Dated(WriteWav16Fixture("cache/beep.wav", 22050, 1, std::vector<int16_t>(64, 1000)), std::chrono::hours(2));
  const int first = LoadSoundFile(path.c_str(), 3, -1);
  const int second = LoadSoundFile(path.c_str(), 3, -1);
  ASSERT_GT(first, 0);
  ASSERT_GT(second, 0);
  EXPECT_NE(first, second) << "every load makes its own handle";
  EXPECT_EQ(DecodedSounds().Decodes() - decodes, 1u) << "the second load came from the cache";
  EXPECT_EQ(SetSoundPosition(40, second), 0);
  EXPECT_EQ(GetSoundPosition(first), 0) << "each handle plays on its own";

  Dated(WriteWav16Fixture("cache/beep.wav", 22050, 1, std::vector<int16_t>(16, 1000)), std::chrono::hours(3));
  const int third = LoadSoundFile(path.c_str(), 3, -1);
  EXPECT_EQ(DecodedSounds().Decodes() - decodes, 2u) << "a rewritten file is decoded anew";
  ASSERT_GT(third, 0);
  for (int h : {first, second, third}) EXPECT_EQ(ReleaseSound(h, 0), 0);
  EXPECT_EQ(CountSounds(), before) << "every handle released";
}

// Past its capacity the cache lets go of the file used longest ago, not the one kept
// longest: a file loaded again counts as just used.
TEST_F(DecodedFileCacheTest, PastItsCapacityTheLongestUnusedFileGoes) {
  DecodedFileCache<std::string> cache(250);  // room for two files of 100 bytes
  const auto file = [](const std::string& name) {
    return Dated(WriteFileFixture("cache/evict " + name, {'x'}), std::chrono::hours(2));
  };
  const std::string a = file("a"), b = file("b"), c = file("c");
  struct Step {
    const std::string& path;
    size_t decodes;  // by the cache so far
    const char* what;
  } const steps[] = {
      {a, 1, "a decoded"},
      {b, 2, "b decoded"},
      {a, 2, "a kept"},
      {c, 3, "c decoded, pushing out b, used longer ago than a"},
      {a, 3, "a still kept"},
      {b, 4, "b decoded again, pushing out c"},
      {a, 4, "a kept through both"},
      {c, 5, "c decoded again"},
  };
  for (const Step& s : steps) {
    const auto data = cache.Load(s.path.c_str(), [&s](size_t& bytes) {
      bytes = 100;
      return std::make_shared<const std::string>(s.path);
    });
    ASSERT_NE(data, nullptr) << s.what;
    EXPECT_EQ(*data, s.path) << s.what;
    EXPECT_EQ(cache.Decodes(), s.decodes) << s.what;
    EXPECT_LE(cache.Count(), 2u) << s.what << ": two files fill it";
  }
}

}  // namespace

// Damaged pictures and sounds: a header that claims more than the file holds is refused
// before anything is decoded, and every file that fails to load is named once on
// standard error.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/headless_fixture.h"
#include "support/le_bytes.h"

namespace {

using le_bytes::Put16;
using le_bytes::Put32;

// A BMP with a 40-byte info header claiming width x height, followed by `payload`
// bytes of pixel data (and a 256-entry palette at 8 bits).
std::vector<uint8_t> Bmp(int32_t width, int32_t height, int bits, uint32_t compression,
                         size_t payload) {
  // A palette entry takes 4 bytes, so 8 bits give 4 << 8 = 1024 bytes for 256 entries, and 24 bits
  // give none.
  const uint32_t palette = bits <= 8 ? 4u << bits : 0;
  std::vector<uint8_t> out = {'B', 'M'};
  Put32(out, static_cast<uint32_t>(54 + palette + payload));
  Put32(out, 0);
  // Pixel data starts after the 14-byte file header, the 40-byte info header and the palette.
  Put32(out, 54 + palette);
  Put32(out, 40);
  Put32(out, static_cast<uint32_t>(width));
  // A negative height keeps its two's complement bits through the cast, which is how a BMP marks
  // rows stored top down.
  Put32(out, static_cast<uint32_t>(height));
  Put16(out, 1);
  Put16(out, static_cast<uint32_t>(bits));
  Put32(out, compression);
  // The size fields tell the truth about the payload; only the width and height can claim more
  // than is there.
  Put32(out, static_cast<uint32_t>(payload));
  Put32(out, 2835);
  Put32(out, 2835);
  Put32(out, 0);
  Put32(out, 0);
  out.resize(out.size() + palette, 0x80);
  // RLE data: runs of 255 pixels; otherwise plain bytes.
  for (size_t i = 0; i < payload; ++i) out.push_back(compression == 1 ? (i % 2 == 0 ? 255 : 7) : 0x40);
  return out;
}

// A size field of /proc/self/status in kilobytes ("VmHWM", the peak resident size since
// the last reset, or "VmRSS"), or -1 where the system does not offer it.
long StatusKilobytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    // The colon keeps a field from matching a longer name that begins the same way. stol skips the
    // padding before the number and stops at the unit after it.
    if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
  }
  return -1;
}

// Writing 5 to clear_refs makes Linux lower the peak resident size to the current one. Returns
// false where the file cannot be opened or written, and the caller then leaves out its memory
// check.
bool ResetPeak() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  clear.flush();
  return clear.good();
}

using AssetFilesTest = HeadlessTest;

TEST_F(AssetFilesTest, PicturesClaimingMoreThanTheirFileAreRefusedUnread) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* reason;  // on standard error
  };
  // Each case breaks one rule. The wide and tall ones carry all their pixels, so only the limit of
  // 4,096 can refuse them, while 4096 x 4096 is within the limit and fails for lack of data. For
  // one_byte_short, a row of 3 pixels is 9 bytes padded to 12, so three rows need 36 and 35 are
  // given.
  const Case cases[] = {
      {"rows_16m", Bmp(1, 16 * 1024 * 1024, 24, 0, 400), "4,096"},
      {"rows_16m_top_down", Bmp(1, -16 * 1024 * 1024, 24, 0, 400), "4,096"},
      {"largest_in_400_bytes", Bmp(4096, 4096, 24, 0, 400), "cannot fit"},
      {"rle_64x33m", Bmp(64, 33 * 1024 * 1024, 8, 1, 300), "4,096"},
      {"wide_5000", Bmp(5000, 1, 24, 0, 15000), "4,096"},
      {"tall_4097_top_down", Bmp(1, -4097, 8, 0, 4 * 4097), "4,096"},
      {"one_byte_short", Bmp(3, 3, 24, 0, 35), "cannot fit"},
      {"pixels_past_the_end", [] {
         std::vector<uint8_t> b = Bmp(2, 2, 24, 0, 16);
         // Bytes 10 and 11 are the low half of the pixel data offset, which becomes 0xFFF0 = 65520
         // in a file of 70 bytes.
         b[10] = 0xF0;
         b[11] = 0xFF;
         return b;
       }(), "past the end"},
      {"no_width", Bmp(0, 4, 24, 0, 16), "no size"},
      {"rle_4096_square_without_end", Bmp(4096, 4096, 8, 1, 300), "end mark"},
  };
  for (const Case& c : cases) {
    const std::string path = WriteFileFixture(std::string("damaged_") + c.name + ".bmp", c.bytes);
    const long before = StatusKilobytes("VmRSS");
    // The peak is reset just before the load, so an earlier case's peak cannot count against this
    // one.
    const bool peakKnown = ResetPeak() && before > 0;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(LoadGraphicFile(path.c_str(), 0), -1) << c.name;
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(path), std::string::npos) << c.name << ": the file is named, said: " << said;
    EXPECT_NE(said.find(c.reason), std::string::npos) << c.name << ": refused for its header, said: " << said;
    if (peakKnown) {
      // Both readings are in kilobytes, so the allowance is 16 MB. Decoding 4096 x 4096 at 3 bytes
      // a pixel would take 48 MB and show up here.
      EXPECT_LT(StatusKilobytes("VmHWM") - before, 16 * 1024) << c.name << ": refused without decoding";
    }
  }
  // An undamaged picture of the same kind still loads.
  const std::string good = WriteBmpFixture("damaged_control.bmp", 3, 3, std::vector<uint32_t>(9, 0x102030));
  // The control: without it, a loader that refused everything would pass the cases above.
  EXPECT_GT(LoadGraphicFile(good.c_str(), 0), 0);
}

TEST_F(AssetFilesTest, SoundsClaimingMoreThanTheirFileAreRefused) {
  const std::string good = WriteWav16Fixture("damaged_good.wav", 22050, 1, std::vector<int16_t>(50, 9));
  std::vector<uint8_t> bytes;
  {
    std::ifstream in(good, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // 44 bytes of header and 50 samples of 2 bytes. The fixed offsets used below hold only for this
  // plain layout, so the test stops here if it differs.
  ASSERT_EQ(bytes.size(), 44u + 100u);
  // Returns a copy with four bytes at the offset replaced, lowest byte first. Offset 16 is the
  // size of the format chunk and 40 the size of the sound data, where 101 is one more than the 100
  // bytes present.
  auto with = [&](size_t at, uint32_t v) {
    std::vector<uint8_t> b = bytes;
    for (int i = 0; i < 4; ++i) b.at(at + i) = static_cast<uint8_t>(v >> (8 * i));
    return b;
  };
  // 36 bytes end right after the format chunk, before the data chunk's own header.
  std::vector<uint8_t> noData(bytes.begin(), bytes.begin() + 36);
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* reason;
  } cases[] = {
      {"data_claims_4g", with(40, 0xFFFFFF00u), "sound data claims more"},
      {"data_claims_one_more", with(40, 101), "sound data claims more"},
      {"format_claims_4g", with(16, 0xFFFFFFF0u), "claims more than the file holds"},
      {"no_data", noData, "no sound data"},
  };
  for (const auto& c : cases) {
    const std::string path = WriteFileFixture(std::string("damaged_") + c.name + ".wav", c.bytes);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(LoadSoundFile(path.c_str(), 3, -1), -1) << c.name;
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(path), std::string::npos) << c.name << ": the file is named, said: " << said;
    EXPECT_NE(said.find(c.reason), std::string::npos) << c.name << ": said: " << said;
  }
  EXPECT_GT(LoadSoundFile(good.c_str(), 3, -1), 0) << "the undamaged file loads";
}

TEST_F(AssetFilesTest, AFailedLoadNamesItsFileOnce) {
  ::testing::internal::CaptureStderr();
  // Repeats the same two failures, each of which must still return -1 although only the first may
  // write a line.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(LoadGraphicFile("images\\not_there_once.bmp", 0), -1);
    EXPECT_EQ(LoadSoundFile("sounds\\not_there_once.wav", 3, -1), -1);
  }
  int32_t tiles[4] = {};
  EXPECT_EQ(LoadGraphicTiles("images\\not_there_tiles.bmp", 4, 2, 2, 8, 8, tiles, 0), -1);
  const std::string said = ::testing::internal::GetCapturedStderr();
  auto count = [&](const std::string& what) {
    int n = 0;
    for (size_t at = said.find(what); at != std::string::npos; at = said.find(what, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("images/not_there_once.bmp"), 1) << said;
  EXPECT_EQ(count("sounds/not_there_once.wav"), 1) << said;
  EXPECT_EQ(count("images/not_there_tiles.bmp"), 1) << said;
  EXPECT_EQ(count("\\"), 0) << "paths as opened, with slashes: " << said;
  // Seven failed loads of three different files leave three lines.
  EXPECT_EQ(count("\n"), 3) << "one line each: " << said;
}

// The line says where the file was looked for: the current folder and the program's,
// or the program's alone when the file was found there.
TEST_F(AssetFilesTest, AFailedLoadNamesTheFolderItWasLookedForIn) {
  const std::string here = std::filesystem::current_path().string();
  // The link leads to the running test program, whose folder is the second place searched.
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  const std::filesystem::path beside = program / "folder-named-test";
  std::filesystem::create_directories(beside);
  {
    // The inner block closes the stream, so the bytes are on disk before the load. The file begins
    // like a BMP but has no usable header, so it is found and then fails to load.
    std::ofstream broken(beside / "broken.bmp", std::ios::binary);
    broken << "BMnot a picture";
  }
  const std::string elsewhere = TestTempDir();
  // Moving to a folder without folder-named-test means broken.bmp can be found only beside the
  // program, and missing.bmp in neither place.
  std::filesystem::current_path(elsewhere);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(LoadGraphicFile("folder-named-test\\missing.bmp", 0), -1);
  EXPECT_EQ(LoadGraphicFile("folder-named-test\\broken.bmp", 0), -1);
  const std::string said = ::testing::internal::GetCapturedStderr();
  // The folder is restored and the fixture removed before the checks, so a failed expectation
  // leaves nothing behind for later tests.
  std::filesystem::current_path(here);
  std::filesystem::remove_all(beside);
  const std::string missing = "morvane: cannot load folder-named-test/missing.bmp (looked for in " +
                              std::filesystem::path(elsewhere).string() + " and " +
                              program.string() + "/): ";
  EXPECT_NE(said.find(missing), std::string::npos) << "expected \"" << missing << "\" in: " << said;
  // Found beside the program, so only that folder is named, unlike the missing file, which lists
  // both.
  const std::string broken =
      "morvane: cannot load folder-named-test/broken.bmp (looked for in " + program.string() + "/): ";
  EXPECT_NE(said.find(broken), std::string::npos) << "expected \"" << broken << "\" in: " << said;
}

}  // namespace

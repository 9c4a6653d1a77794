// The enlarging copy of the frame into a window's pixel memory: every window pixel must
// be its frame pixel in the window's format, nothing outside the frame's rows may be
// touched, and the change tracking must find every changed row.
#include "platform/frame_scaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/internal.h"
#include "support/headless_fixture.h"

namespace {

using platform_internal::FrameScaler;
using platform_internal::PixelLayout;
using platform_internal::RowBand;
using platform_internal::TakeChangedRows;

constexpr int W = headless::kScreenWidth;
constexpr int H = headless::kScreenHeight;
constexpr uint8_t kUntouched = 0xA5;

// The screenshot colours (8 bits a channel) of a 565 value.
uint32_t R8(uint16_t c) { return platform_internal::Rgb565ToRgb888(c) >> 16 & 0xFF; }
uint32_t G8(uint16_t c) { return platform_internal::Rgb565ToRgb888(c) >> 8 & 0xFF; }
uint32_t B8(uint16_t c) { return platform_internal::Rgb565ToRgb888(c) & 0xFF; }
// Widens 8 bits to 10 by repeating the top two bits at the bottom, so that full stays full: 0xFF
// becomes 0x3FF, where a plain shift would stop at 0x3FC.
uint32_t Ten(uint32_t v8) { return v8 << 2 | v8 >> 6; }

struct LayoutCase {
  std::string name;
  PixelLayout layout;
  FrameScaler::Method method;
  std::function<uint32_t(uint16_t)> expected;
};

std::vector<LayoutCase> Layouts() {
  using M = FrameScaler::Method;
  // A layout is its bytes per pixel, then the red, green, blue and alpha masks of the pixel taken
  // as one number. The expected colours are worked out here without the scaler, and alpha bits
  // must come out set. XRGB1555 drops the lowest green bit, so 0xFFFF becomes 0x7FFF. RGB24 has
  // 8-bit channels but is expected to go through the table, its pixels being 3 bytes.
  return {
      {"XRGB8888", {4, 0xFF0000, 0xFF00, 0xFF, 0}, M::kEightBitChannels,
       [](uint16_t c) { return platform_internal::Rgb565ToRgb888(c); }},
      {"ARGB8888", {4, 0xFF0000, 0xFF00, 0xFF, 0xFF000000}, M::kEightBitChannels,
       [](uint16_t c) { return 0xFF000000 | platform_internal::Rgb565ToRgb888(c); }},
      {"ABGR8888", {4, 0xFF, 0xFF00, 0xFF0000, 0xFF000000}, M::kEightBitChannels,
       [](uint16_t c) { return 0xFF000000 | B8(c) << 16 | G8(c) << 8 | R8(c); }},
      {"RGB565", {2, 0xF800, 0x07E0, 0x001F, 0}, M::kSame565, [](uint16_t c) { return uint32_t{c}; }},
      {"BGR565", {2, 0x001F, 0x07E0, 0xF800, 0}, M::kTable,
       [](uint16_t c) { return uint32_t(c & 0x1F) << 11 | (c & 0x07E0u) | c >> 11; }},
      {"XRGB1555", {2, 0x7C00, 0x03E0, 0x001F, 0}, M::kTable,
       [](uint16_t c) { return uint32_t(c >> 11) << 10 | (c >> 6 & 0x1Fu) << 5 | (c & 0x1Fu); }},
      {"RGB24", {3, 0xFF0000, 0xFF00, 0xFF, 0}, M::kTable,
       [](uint16_t c) { return platform_internal::Rgb565ToRgb888(c); }},
      {"ARGB2101010", {4, 0x3FF00000, 0x000FFC00, 0x000003FF, 0xC0000000}, M::kTable,
       [](uint16_t c) { return 0xC0000000 | Ten(R8(c)) << 20 | Ten(G8(c)) << 10 | Ten(B8(c)); }},
  };
}

uint32_t ReadPixel(const uint8_t* at, int bytes) {
  uint32_t v = 0;
  // Three-byte pixels are expected low byte first, which puts the blue of RGB24 at the lowest
  // address.
  if (bytes == 3) return uint32_t{at[0]} | uint32_t{at[1]} << 8 | uint32_t{at[2]} << 16;
  std::memcpy(&v, at, static_cast<size_t>(bytes));  // native order, as 2- and 4-byte pixels are stored
  return bytes == 2 ? v & 0xFFFF : v;
}

// A window's pixel memory with padding after each row and a guard row below, so a
// write outside the frame shows.
struct Window {
  int scale, bytes, pitch;
  std::vector<uint8_t> memory;
  // The 12 bytes added to the pitch are the padding, and the extra row is the guard, which Row(H *
  // s) returns. pitch must stay declared before memory, since members are initialised in that
  // order and the size of memory is computed from it.
  Window(int s, int b) : scale(s), bytes(b), pitch(W * s * b + 12), memory(static_cast<size_t>(pitch) * (H * s + 1), kUntouched) {}
  uint8_t* Row(int y) { return memory.data() + static_cast<size_t>(y) * pitch; }
};

class FrameScalerTest : public HeadlessTest {
 protected:
  // A presented frame holding every 565 colour, in a scattered order, and drawn shapes.
  void SetUp() override {
    HeadlessTest::SetUp();
    for (int y = 0; y < H; ++y) {
      // 40503 is odd, so multiplying by it modulo 65,536 gives 65,536 consecutive positions each a
      // different colour. Neighbours end up far apart: positions 1 and 2 hold 40,503 and 15,470,
      // so a pixel taken from the column beside it shows up as a wrong colour.
      for (int x = 0; x < W; ++x) PaintBox(x, y, x + 1, y + 1, static_cast<int>((y * W + x) * 40503u & 0xFFFF), 1);
    }
    PaintBox(10, 10, 200, 40, MakeColor(255, 255, 255), 1);
    PaintCircle(300, 200, 50, MakeColor(0, 0, 0), 1);
    PresentFrame();
  }
  static const uint16_t* Frame() { return headless::FrameBuffer(); }
};

TEST_F(FrameScalerTest, ConvertsEveryColourAsTheScreenshotsDo) {
  for (const LayoutCase& c : Layouts()) {
    const FrameScaler scaler(c.layout);
    // The right colours alone would not reveal that a layout had fallen back to another method, so
    // the choice is checked on its own.
    EXPECT_EQ(scaler.method(), c.method) << c.name;
    int wrong = 0;
    // The counter is wider than a colour because a uint16_t would wrap to 0 before reaching 65,536
    // and the loop would not end.
    for (uint32_t colour = 0; colour < 65536; ++colour) {
      const uint16_t c565 = static_cast<uint16_t>(colour);
      if (scaler.Convert(c565) != c.expected(c565) && wrong++ == 0) {
        ADD_FAILURE() << c.name << ": 565 colour 0x" << std::hex << colour << " gave 0x" << scaler.Convert(c565)
                      << ", expected 0x" << c.expected(c565);
      }
    }
    EXPECT_EQ(wrong, 0) << c.name << ": colours converted wrongly";
  }
}

TEST_F(FrameScalerTest, EveryWindowPixelIsItsFramePixelAtScalesOneToFour) {
  for (const LayoutCase& c : Layouts()) {
    FrameScaler scaler(c.layout);
    for (int scale = 1; scale <= 4; ++scale) {
      Window window(scale, c.layout.bytesPerPixel);
      scaler.Write(Frame(), W, H, scale, window.memory.data(), window.pitch);
      long wrong = 0, strayBytes = 0;
      std::string first;
      for (int y = 0; y < H * scale; ++y) {
        const uint8_t* row = window.Row(y);
        for (int x = 0; x < W * scale; ++x) {
          // Integer division maps each block of scale x scale window pixels back to one frame
          // pixel: at scale 3, window columns 6 to 8 all come from frame column 2.
          const uint16_t source = Frame()[(y / scale) * W + x / scale];
          const uint32_t got = ReadPixel(row + x * window.bytes, window.bytes);
          if (got != c.expected(source) && wrong++ == 0) {
            std::ostringstream where;
            where << "(" << x << ", " << y << ") is " << got << ", expected " << c.expected(source);
            first = where.str();
          }
        }
        for (int i = W * scale * window.bytes; i < window.pitch; ++i) strayBytes += row[i] != kUntouched;
      }
      for (int i = 0; i < window.pitch; ++i) strayBytes += window.Row(H * scale)[i] != kUntouched;
      EXPECT_EQ(wrong, 0) << c.name << " at scale " << scale << ": first wrong pixel " << first;
      EXPECT_EQ(strayBytes, 0) << c.name << " at scale " << scale << ": bytes written outside the frame";
    }
  }
}

TEST_F(FrameScalerTest, RowsWriteOnlyTheirOwnBand) {
  for (const LayoutCase& c : Layouts()) {
    FrameScaler scaler(c.layout);
    Window window(3, c.layout.bytesPerPixel);
    scaler.WriteRows(Frame(), W, 100, 7, 3, window.memory.data(), window.pitch);
    for (int y = 0; y <= H * 3; ++y) {
      // Seven frame rows from 100 at scale 3 cover window rows 300 to 320. The destination passed
      // is the start of the whole window, so WriteRows has to find the band's place itself.
      const bool inBand = y >= 300 && y < 321;
      const uint8_t* row = window.Row(y);
      const uint32_t got = ReadPixel(row + 5 * 3 * window.bytes, window.bytes);
      if (inBand) {
        ASSERT_EQ(got, c.expected(Frame()[(y / 3) * W + 5])) << c.name << ": row " << y << " of the band";
      } else {
        const bool untouched = std::all_of(row, row + window.pitch, [](uint8_t b) { return b == kUntouched; });
        ASSERT_TRUE(untouched) << c.name << ": row " << y << " lies outside rows 300..320 yet was written";
      }
    }
  }
}

TEST_F(FrameScalerTest, UnwritableLayoutsAreRefusedAndWriteNothing) {
  // Each layout breaks one rule that the scaler must check before it writes. In the last case the
  // masks are contiguous and do not overlap, with 17, 6 and 2 bits, which leaves the width of red
  // as the cause. The paletted case has proper masks too, but only one byte a pixel.
  const struct {
    const char* name;
    PixelLayout layout;
  } cases[] = {
      {"paletted", {1, 0xE0, 0x1C, 0x03, 0}},
      {"five bytes", {5, 0xFF0000, 0xFF00, 0xFF, 0}},
      {"no blue", {4, 0xFF0000, 0xFF00, 0, 0}},
      {"overlapping channels", {4, 0xFF0000, 0xFFFF00, 0xFF, 0}},
      {"alpha over a channel", {4, 0xFF0000, 0xFF00, 0xFF, 0xFF}},
      {"gap in a mask", {4, 0xF0F000, 0xFF, 0xF00, 0}},
      {"mask beyond the pixel", {2, 0xFF0000, 0xFF00, 0xFF, 0}},
      {"17-bit channel", {4, 0x1FFFF, 0x7E0000, 0x1800000, 0}},
  };
  for (const auto& c : cases) {
    FrameScaler scaler(c.layout);
    EXPECT_FALSE(scaler.Usable()) << c.name;
    // Eight bytes a pixel is more than the widest layout here, so a scaler that wrote in spite of
    // the refusal would leave its marks inside this memory, where they can be seen.
    std::vector<uint8_t> memory(static_cast<size_t>(W) * H * 8, kUntouched);
    scaler.Write(Frame(), W, H, 1, memory.data(), W * 8);
    EXPECT_TRUE(std::all_of(memory.begin(), memory.end(), [](uint8_t b) { return b == kUntouched; })) << c.name;
  }
}

TEST(ChangedRowsTest, BandsCoverEveryChangedRowAndNoMore) {
  constexpr int kW = 4, kH = 40;
  struct Case {
    const char* name;
    std::vector<int> changedRows;
    int maxBands;
    std::vector<std::pair<int, int>> bands;  // first, count
  };
  // Bands join across up to seven unchanged rows: 3 and 11 have seven between them and give one
  // band of 9 rows, while 3 and 12 have eight and stay apart. With at most two bands, rows 10, 20
  // and 30 fall into the second, which runs from 10 to 30, 21 rows.
  const Case cases[] = {
      {"nothing changed", {}, 16, {}},
      {"one row", {7}, 16, {{7, 1}}},
      {"top and bottom rows", {0, 39}, 16, {{0, 1}, {39, 1}}},
      {"seven unchanged rows between share a band", {3, 11}, 16, {{3, 9}}},
      {"eight unchanged rows between do not", {3, 12}, 16, {{3, 1}, {12, 1}}},
      {"past the most bands the rest join the last", {0, 10, 20, 30}, 2, {{0, 1}, {10, 21}}},
  };
  for (const Case& c : cases) {
    std::vector<uint16_t> before(kW * kH, 7), now(kW * kH, 7);
    // The column changes with the row, 0 in row 12 and 3 in row 7, so a comparison that missed
    // either end of a row would fail.
    for (int row : c.changedRows) now[static_cast<size_t>(row) * kW + (row % kW)] = 9;  // one pixel a row
    RowBand out[16];
    const int n = TakeChangedRows(before.data(), now.data(), kW, kH, out, c.maxBands);
    std::vector<std::pair<int, int>> got;
    for (int i = 0; i < n; ++i) got.push_back({out[i].first, out[i].count});
    EXPECT_EQ(got, c.bands) << c.name;
    // The call also brings the kept frame up to date; otherwise the next comparison would report
    // the same rows again.
    EXPECT_EQ(before, now) << c.name << ": the kept frame should now be the new one";
  }
}

}  // namespace

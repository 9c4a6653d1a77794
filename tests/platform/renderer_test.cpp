// The software renderer's contract, pinned with small pictures whose every pixel is
// distinct: pixel (u, v) of a test picture has the 565 value (u << 11) | (v << 5) | 1.
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <map>
#include <numbers>
#include <utility>

#include "support/headless_fixture.h"

namespace {

constexpr int W = headless::kScreenWidth;
constexpr int H = headless::kScreenHeight;
constexpr uint16_t kMagenta565 = 0xF81F;
constexpr uint16_t kGround = 0x0002;  // never a test-picture value: those all end in 00001

// The fields hold u up to 31 and v up to 63, so test pictures must stay within 32 by 64 pixels to
// keep every value distinct. Code(2, 1) is 0x1000 | 0x20 | 1 = 0x1021. The final 1 also keeps the
// values apart from black, the ground and magenta.
uint16_t Code(int u, int v) { return static_cast<uint16_t>(u << 11 | v << 5 | 1); }

// 24-bit colours that truncate exactly to Code(u, v).
std::vector<uint32_t> CodedPixels(int w, int h) {
  std::vector<uint32_t> rgb;
  for (int v = 0; v < h; ++v) {
    // The multipliers undo the 565 truncation: red and blue lose three bits, green two. Pixel (2,
    // 1) becomes 0x100408, which truncates to 0x1021.
    for (int u = 0; u < w; ++u) rgb.push_back(uint32_t(u * 8) << 16 | uint32_t(v * 4) << 8 | 8);
  }
  return rgb;
}

// Goes through a real file and the real loader, so each drawing test also depends on BMP reading.
// The path string is a temporary, which lives until the load call has returned.
int LoadCoded(const std::string& name, int w, int h) {
  return LoadGraphicFile(WriteBmpFixture(name, w, h, CodedPixels(w, h)).c_str(), 0);
}

// Reads the back buffer, so drawing shows without a PresentFrame. There is no bounds check: x and
// y must lie on the screen.
uint16_t At(int x, int y) { return headless::BackBuffer()[y * W + x]; }

// Has to run before each drawing that is inspected with Drawn, or pixels of the previous drawing
// would be counted too. It relies on PaintBox treating W and H as exclusive edges.
void FillGround() { PaintBox(0, 0, W, H, kGround, 1); }

// Every screen pixel that is not ground, as position -> value.
std::map<std::pair<int, int>, uint16_t> Drawn() {
  // Comparing this whole map with an expected one catches missing, misplaced, extra and wrongly
  // coloured pixels together. A pixel drawn in the ground colour itself would go unnoticed.
  std::map<std::pair<int, int>, uint16_t> out;
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      if (At(x, y) != kGround) out[{x, y}] = At(x, y);
    }
  }
  return out;
}

// Where a turned picture's pixels land, worked out from geometry: the centre of pixel
// (u, v) of the (mirrored) picture, relative to the pivot, turned by q clockwise
// quarter turns, then placed at (x, y).
std::map<std::pair<int, int>, uint16_t> Expected(int w, int h, int x, int y, int px, int py,
                                                 int q, bool mirrored) {
  std::map<std::pair<int, int>, uint16_t> out;
  for (int v = 0; v < h; ++v) {
    for (int u = 0; u < w; ++u) {
      // Using pixel centres keeps every coordinate at a half after any quarter turn, so the floor
      // below is never a close call. With pivot (0, 0) and q = 1, pixel (0, 0) goes from (0.5,
      // 0.5) to (-0.5, 0.5), one column left of x.
      double dx = u + 0.5 - px, dy = v + 0.5 - py;
      for (int i = 0; i < q; ++i) {  // (dx, dy) -> (-dy, dx) is clockwise on a y-down screen
        const double t = dx;
        dx = -dy;
        dy = t;
      }
      // Doubles hold every int plus a half exactly, so positions such as INT_MAX do not overflow
      // here. The range check has to precede the casts back to int.
      const double X = std::floor(x + dx), Y = std::floor(y + dy);
      if (X >= 0 && X < W && Y >= 0 && Y < H) {
        // u counts columns of the already mirrored picture, so the value comes from source column
        // w - 1 - u. This fixes the order as mirror first, then turn.
        out[{static_cast<int>(X), static_cast<int>(Y)}] = Code(mirrored ? w - 1 - u : u, v);
      }
    }
  }
  return out;
}

using RendererTest = HeadlessTest;

TEST_F(RendererTest, DrawGraphicPutsTopLeftAtThePoint) {
  const int g = LoadCoded("plain.bmp", 3, 2);
  ASSERT_GT(g, 0);
  EXPECT_EQ(GraphicWidth(g), 3);
  EXPECT_EQ(GraphicHeight(g), 2);
  FillGround();
  EXPECT_EQ(DrawGraphic(10, 20, g, 1), 0);
  EXPECT_EQ(Drawn(), Expected(3, 2, 10, 20, 0, 0, 0, false));
  // These two reads use fixed positions and do not depend on the geometry in Expected.
  EXPECT_EQ(At(10, 20), Code(0, 0));
  EXPECT_EQ(At(12, 21), Code(2, 1));
}

TEST_F(RendererTest, MirroringFlipsInsideTheSameRectangle) {
  const int g = LoadCoded("mirror.bmp", 3, 2);
  FillGround();
  EXPECT_EQ(DrawGraphicMirrored(10, 20, g, 1), 0);
  auto drawn = Drawn();
  // Six pixels plus the six matches below leave no room for a stray one. Source column 2 lands at
  // x = 10 and column 0 at x = 12.
  ASSERT_EQ(drawn.size(), 6u) << "the mirrored picture covers exactly its own rectangle";
  for (int j = 0; j < 2; ++j) {
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(At(10 + i, 20 + j), Code(2 - i, j)) << "destination (x+" << i << ", y+" << j
                                                    << ") should take source (W-1-" << i << ", " << j << ")";
    }
  }
}

TEST_F(RendererTest, QuarterTurnsAboutAPivotArePixelExact) {
  // Rounding to float puts this about 4e-8 above the true pi/2, so its cosine is not exactly zero.
  // The results must be pixel exact all the same.
  const double halfPi = static_cast<float>(std::numbers::pi / 2);
  struct Case {
    const char* name;
    double angle;
    // Clockwise quarter turns after reduction to 0..3: 5pi/2 is one full turn and 1, -pi/2 is 3,
    // and -3pi/2 is 1.
    int q;
  };
  // The game passes single-precision multiples of pi/2, negative ones and 5pi/2 included.
  const Case cases[] = {
      {"0", 0.0, 0},
      {"pi/2", static_cast<float>(std::numbers::pi / 2), 1},
      {"pi", static_cast<float>(std::numbers::pi), 2},
      {"3pi/2", static_cast<float>(3 * std::numbers::pi / 2), 3},
      {"5pi/2", static_cast<float>(5 * halfPi), 1},
      {"-pi/2", static_cast<float>(-halfPi), 3},
      {"-pi", static_cast<float>(-2 * halfPi), 2},
      {"-3pi/2", static_cast<float>(-3 * halfPi), 1},
      {"2pi", static_cast<float>(4 * halfPi), 0},
  };
  // The sides differ, so a turn that mixes up width and height cannot pass.
  const int g = LoadCoded("turn.bmp", 5, 3);
  for (bool mirrored : {false, true}) {
    for (const Case& c : cases) {
      // A corner, a point inside, and (4, 3), which lies on the bottom edge below the last row.
      // Pivots are points on the pixel grid lines, not pixels.
      for (auto [px, py] : {std::pair{0, 0}, std::pair{2, 1}, std::pair{4, 3}}) {
        FillGround();
        EXPECT_EQ(DrawGraphicPivoted(100, 80, px, py, 1.0, c.angle, g, 1, mirrored), 0);
        // For pi/2 about pivot (2, 1), unmirrored, pixel (0, 0) has its centre at (-1.5, -0.5)
        // from the pivot. That turns to (0.5, -1.5) and lands on screen pixel (100, 78).
        EXPECT_EQ(Drawn(), Expected(5, 3, 100, 80, px, py, c.q, mirrored))
            << "angle " << c.name << " pivot (" << px << ", " << py << ")"
            << (mirrored ? " mirrored" : "");
      }
    }
  }
}

TEST_F(RendererTest, QuarterTurnDirectionIsClockwiseOnScreen) {
  // A two-pixel bar [a b] turned a quarter clockwise about its top-left corner hangs
  // down to the left of that corner: a on top, b below.
  const int g = LoadCoded("bar.bmp", 2, 1);
  FillGround();
  DrawGraphicPivoted(10, 10, 0, 0, 1.0, static_cast<float>(std::numbers::pi / 2), g, 0, 0);
  // The centre of a turns from (0.5, 0.5) to (-0.5, 0.5) and that of b from (1.5, 0.5) to (-0.5,
  // 1.5). Both fall in column 9, rows 10 and 11.
  EXPECT_EQ(At(9, 10), Code(0, 0));
  EXPECT_EQ(At(9, 11), Code(1, 0));
  EXPECT_EQ(Drawn().size(), 2u);
  // Mirroring comes first: the flipped bar [b a] is turned.
  FillGround();
  DrawGraphicPivoted(10, 10, 0, 0, 1.0, static_cast<float>(std::numbers::pi / 2), g, 0, 1);
  EXPECT_EQ(At(9, 10), Code(1, 0));
  EXPECT_EQ(At(9, 11), Code(0, 0));
}

TEST_F(RendererTest, RotatedPlacesThePictureCentre) {
  const int g = LoadCoded("centre.bmp", 4, 2);
  for (int q = 0; q < 4; ++q) {
    FillGround();
    EXPECT_EQ(DrawGraphicRotated(20, 30, 1.0, static_cast<float>(q * std::numbers::pi / 2), g, 1, 0), 0);
    // The pivot is half of each side, (2, 1). Unturned, the picture therefore starts at (18, 29),
    // and after one turn it covers columns 19 to 20 and rows 28 to 31.
    EXPECT_EQ(Drawn(), Expected(4, 2, 20, 30, 2, 1, q, false)) << q << " quarter turns";
  }
  FillGround();
  DrawGraphicRotated(20, 30, 1.0, 0.0, g, 1, 1);
  EXPECT_EQ(Drawn(), Expected(4, 2, 20, 30, 2, 1, 0, true));
}

TEST_F(RendererTest, OtherAnglesStayInsideTheTurnedRectangle) {
  const int g = LoadCoded("skew.bmp", 8, 8);
  FillGround();
  EXPECT_EQ(DrawGraphicRotated(50, 50, 1.0, 0.5, g, 0, 0), 0);
  const auto drawn = Drawn();
  // Turning keeps the area at 64, but which edge pixels are hit depends on rounding, hence a range
  // instead of an exact count.
  EXPECT_GT(drawn.size(), 50u) << "a 45-ish degree turn of an 8x8 picture covers about 64 pixels";
  EXPECT_LT(drawn.size(), 80u);
  for (const auto& [pos, value] : drawn) {
    // The farthest corner of an 8x8 square is sqrt(4*4 + 4*4) = sqrt(32) from its centre. The
    // extra 1 allows for rounding to whole pixels.
    EXPECT_LE(std::hypot(pos.first + 0.5 - 50, pos.second + 0.5 - 50), std::sqrt(32.0) + 1)
        << "pixel " << pos.first << "," << pos.second << " is outside the turned picture";
    EXPECT_EQ(value & 0x1F, 1) << "only picture pixels are drawn";
  }
}

TEST_F(RendererTest, DrawGraphicPartTakesASourceRectangle) {
  const int g = LoadCoded("part.bmp", 6, 4);
  FillGround();
  // The arguments are destination, source corner, then size, so this takes columns 1 to 3 and rows
  // 2 to 3.
  EXPECT_EQ(DrawGraphicPart(30, 40, 1, 2, 3, 2, g, 1, 0), 0);
  auto drawn = Drawn();
  ASSERT_EQ(drawn.size(), 6u);
  for (int j = 0; j < 2; ++j) {
    for (int i = 0; i < 3; ++i) EXPECT_EQ(At(30 + i, 40 + j), Code(1 + i, 2 + j));
  }
  FillGround();
  EXPECT_EQ(DrawGraphicPart(30, 40, 1, 2, 3, 2, g, 1, 1), 0);
  for (int j = 0; j < 2; ++j) {
    for (int i = 0; i < 3; ++i) {
      // The flip is about the part and not the whole picture: i = 0 takes column 3, the part's
      // last, where a flip of the whole picture would take another column.
      EXPECT_EQ(At(30 + i, 40 + j), Code(3 - i, 2 + j)) << "mirrored inside the part's rectangle";
    }
  }
  // A rectangle reaching past the picture draws only the part that exists, in place.
  FillGround();
  // Asks for columns 4 to 7 and rows -1 to 1 of a 6x4 picture; columns 4 to 5 and rows 0 to 1
  // exist. The missing row -1 still takes up y = 40, so row 0 appears at y = 41.
  EXPECT_EQ(DrawGraphicPart(30, 40, 4, -1, 4, 3, g, 1, 0), 0);
  EXPECT_EQ(Drawn().size(), 4u);
  EXPECT_EQ(At(30, 41), Code(4, 0));
  EXPECT_EQ(At(31, 42), Code(5, 1));
  FillGround();
  EXPECT_EQ(DrawGraphicPart(30, 40, 0, 0, 0, 3, g, 1, 0), 0);
  // Column 6 is one past the last. Such a rectangle still returns 0, since -1 is kept for bad
  // handles.
  EXPECT_EQ(DrawGraphicPart(30, 40, 6, 0, 2, 2, g, 1, 0), 0);
  EXPECT_TRUE(Drawn().empty()) << "empty or outside rectangles draw nothing";
}

TEST_F(RendererTest, PaintBoxRightAndBottomEdgesAreExclusive) {
  struct Case {
    int x1, y1, x2, y2;
    size_t pixels;
  };
  // The first box has (13 - 10) * (12 - 10) = 6 pixels. Reversed corners count as empty and are
  // not swapped.
  const Case cases[] = {
      {10, 10, 13, 12, 6},  {10, 10, 11, 11, 1},  // ordinary
      {10, 10, 10, 20, 0},  {10, 10, 20, 10, 0},  // empty
      {13, 12, 10, 10, 0},  {13, 10, 10, 12, 0},  // reversed
  };
  for (const Case& c : cases) {
    FillGround();
    EXPECT_EQ(PaintBox(c.x1, c.y1, c.x2, c.y2, 0x1234, 1), 0);
    const auto drawn = Drawn();
    EXPECT_EQ(drawn.size(), c.pixels) << "box (" << c.x1 << "," << c.y1 << ")-(" << c.x2 << ","
                                      << c.y2 << ")";
    for (const auto& [pos, value] : drawn) {
      EXPECT_TRUE(pos.first >= c.x1 && pos.first < c.x2 && pos.second >= c.y1 && pos.second < c.y2);
      EXPECT_EQ(value, 0x1234);
    }
  }
  // Unfilled: the border pixels of the same box.
  FillGround();
  PaintBox(10, 10, 14, 13, 0x1234, 0);
  // The box is 4 by 3, 12 pixels, and its inside is the two pixels (11, 11) and (12, 11), which
  // leaves 10. The far border lies at x2 - 1 and y2 - 1.
  EXPECT_EQ(Drawn().size(), 10u);
  EXPECT_EQ(At(11, 11), kGround);
  EXPECT_EQ(At(13, 12), 0x1234);
  EXPECT_EQ(At(14, 12), kGround);
}

TEST_F(RendererTest, PaintCircleFillsTheDiscIncludingItsRim) {
  FillGround();
  EXPECT_EQ(PaintCircle(50, 60, 2, 0x4321, 1), 0);
  const auto drawn = Drawn();
  // The rows hold 1, 3, 5, 3 and 1 pixels. (51, 61) is at squared distance 2 and counts; (52, 61)
  // is at 5 and does not.
  EXPECT_EQ(drawn.size(), 13u) << "(X-cx)^2 + (Y-cy)^2 <= 4 holds for 13 pixels";
  EXPECT_EQ(At(52, 60), 0x4321);
  EXPECT_EQ(At(51, 61), 0x4321);
  EXPECT_EQ(At(52, 61), kGround);
  FillGround();
  PaintCircle(50, 60, 0, 0x4321, 1);
  EXPECT_EQ(Drawn().size(), 1u) << "radius 0 is the centre pixel";
  FillGround();
  // The sign has to matter before any squaring: (-3)^2 is 9, which would paint a disc of radius 3.
  PaintCircle(50, 60, -3, 0x4321, 1);
  EXPECT_TRUE(Drawn().empty());
  // Radius 24 as the game uses it: exactly the pixels within the radius.
  FillGround();
  PaintCircle(100, 100, 24, 0, 1);
  for (int y = 60; y < 140; ++y) {
    for (int x = 60; x < 140; ++x) {
      // 576 is 24 squared. The loops reach beyond the disc's span of 76 to 124 on every side, so
      // pixels painted too far out are caught as well.
      const bool inside = (x - 100) * (x - 100) + (y - 100) * (y - 100) <= 576;
      ASSERT_EQ(At(x, y), inside ? 0 : kGround) << x << "," << y;
    }
  }
  // Unfilled: the rim only.
  FillGround();
  PaintCircle(100, 100, 3, 0x4321, 0);
  EXPECT_EQ(At(100, 100), kGround);
  EXPECT_EQ(At(103, 100), 0x4321);
  // (102, 102) is at squared distance 8, within 9, while its neighbour (103, 102) is at 13. It
  // therefore belongs to the rim although it is not at distance 3 exactly.
  EXPECT_EQ(At(102, 102), 0x4321);
}

TEST_F(RendererTest, MagentaIsSkippedOnlyWithTransparency) {
  // Magenta, and a colour that truncates to the same 565 value, next to an ordinary one.
  const std::string path = WriteBmpFixture("magenta.bmp", 3, 1, {0xFF00FF, 0xFC03FA, 0x102030});
  const int g = LoadGraphicFile(path.c_str(), 0);
  ASSERT_GT(g, 0);
  FillGround();
  // The key is compared after truncation: 0xFC03FA gives red 31, green 0 and blue 31, the same
  // 0xF81F as pure magenta, so both pixels are skipped.
  DrawGraphic(5, 5, g, 1);
  EXPECT_EQ(At(5, 5), kGround);
  EXPECT_EQ(At(6, 5), kGround);
  EXPECT_EQ(At(7, 5), MakeColor(0x10, 0x20, 0x30));
  FillGround();
  DrawGraphic(5, 5, g, 0);
  EXPECT_EQ(At(5, 5), kMagenta565);
  EXPECT_EQ(At(6, 5), kMagenta565);
  // The same holds for every way of drawing.
  FillGround();
  DrawGraphicMirrored(5, 5, g, 1);
  // This part consists of the two magenta columns alone, so it must leave nothing behind on row 7.
  DrawGraphicPart(5, 7, 0, 0, 2, 1, g, 1, 0);
  DrawGraphicPivoted(20, 20, 1, 0, 1.0, static_cast<float>(std::numbers::pi), g, 1, 0);
  DrawGraphicRotated(30, 30, 1.0, 0.3, g, 1, 0);
  for (const auto& [pos, value] : Drawn()) EXPECT_EQ(value, MakeColor(0x10, 0x20, 0x30));
}

TEST_F(RendererTest, EverythingClipsAtEveryEdge) {
  const int g = LoadCoded("clip.bmp", 5, 4);
  struct Place {
    int x, y;
  };
  // The places cover partly cut at each edge, a single pixel left in a corner, just outside by one
  // pixel, and the int limits. At INT_MAX, adding the width of 5 would overflow an int.
  const Place places[] = {
      {-2, 10},      {365, 10},     {10, -3},     {10, 270},    {-4, -3},      {367, 271},
      {-5, 10},      {368, 10},     {10, -4},     {10, 272},    {INT_MIN, 10}, {INT_MAX, 10},
      {10, INT_MIN}, {10, INT_MAX}, {INT_MIN, INT_MIN},         {INT_MAX, INT_MAX},
  };
  for (const Place& p : places) {
    FillGround();
    // Drawing wholly off the screen is a success, not an error. At (-2, 10) columns 2 to 4 remain,
    // 12 pixels.
    EXPECT_EQ(DrawGraphic(p.x, p.y, g, 0), 0);
    EXPECT_EQ(Drawn(), Expected(5, 4, p.x, p.y, 0, 0, 0, false)) << "at " << p.x << "," << p.y;
    FillGround();
    DrawGraphicMirrored(p.x, p.y, g, 0);
    EXPECT_EQ(Drawn(), Expected(5, 4, p.x, p.y, 0, 0, 0, true)) << "mirrored at " << p.x << "," << p.y;
    FillGround();
    DrawGraphicPart(p.x, p.y, 0, 0, 5, 4, g, 0, 0);
    EXPECT_EQ(Drawn(), Expected(5, 4, p.x, p.y, 0, 0, 0, false)) << "part at " << p.x << "," << p.y;
    for (int q = 1; q < 4; ++q) {
      FillGround();
      DrawGraphicPivoted(p.x, p.y, 2, 2, 1.0, static_cast<float>(q * std::numbers::pi / 2), g, 0, 0);
      EXPECT_EQ(Drawn(), Expected(5, 4, p.x, p.y, 2, 2, q, false))
          << q << " quarter turns at " << p.x << "," << p.y;
    }
    FillGround();
    DrawGraphicRotated(p.x, p.y, 1.0, 0.7, g, 0, 0);  // only must not crash or wrap
    FillGround();
    PaintCircle(p.x, p.y, 3, 0x1111, 1);
    for (const auto& [pos, value] : Drawn()) {
      // Widened before subtracting, because the distance from an on-screen pixel to INT_MIN does
      // not fit an int.
      const int64_t dx = pos.first - int64_t{p.x}, dy = pos.second - int64_t{p.y};
      EXPECT_LE(dx * dx + dy * dy, 9) << "circle at " << p.x << "," << p.y;
    }
  }
  FillGround();
  // The width here is 2^32 - 1, so it cannot be worked out in an int before the corners are
  // clipped.
  PaintBox(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0x2222, 1);
  EXPECT_EQ(Drawn().size(), size_t(W) * H) << "a huge box fills exactly the screen";
  FillGround();
  PaintBox(-10, 270, 5, INT_MAX, 0x2222, 1);
  // Columns 0 to 4 by rows 270 and 271, the last two of the screen.
  EXPECT_EQ(Drawn().size(), 10u);
  FillGround();
  PaintCircle(184, 136, INT_MAX, 0x2222, 1);
  EXPECT_EQ(Drawn().size(), size_t(W) * H);
  FillGround();
  // The rightmost column reached is -2147483648 + 2147483647 = -1, just off the screen. For pixel
  // (0, 0) both distances are 2^31, and the sum of their squares, 2^63, is one more than int64_t
  // can hold.
  PaintCircle(INT_MIN, INT_MIN, INT_MAX, 0x2222, 1);  // reaches nowhere on screen
  EXPECT_TRUE(Drawn().empty());
}

TEST_F(RendererTest, BadHandlesDoNothing) {
  const int g = LoadCoded("bad.bmp", 2, 2);
  const int released = LoadCoded("released.bmp", 2, 2);
  ASSERT_EQ(ReleaseGraphic(released, 0), 0);
  FillGround();
  // Zero, negative, already released and never issued handles are all treated alike: each call
  // returns -1 and draws nothing.
  for (int h : {0, -1, released, g + 1000, INT_MIN}) {
    EXPECT_EQ(DrawGraphic(1, 1, h, 0), -1) << "handle " << h;
    EXPECT_EQ(DrawGraphicMirrored(1, 1, h, 0), -1);
    EXPECT_EQ(DrawGraphicPart(1, 1, 0, 0, 2, 2, h, 0, 0), -1);
    EXPECT_EQ(DrawGraphicRotated(1, 1, 1.0, 0.0, h, 0, 0), -1);
    EXPECT_EQ(DrawGraphicPivoted(1, 1, 0, 0, 1.0, 0.0, h, 0, 0), -1);
    EXPECT_EQ(ReleaseGraphic(h, 0), -1);
    EXPECT_EQ(CutGraphic(0, 0, 1, 1, h, 0), -1);
    EXPECT_EQ(GraphicWidth(h), -1);
  }
  EXPECT_TRUE(Drawn().empty());
  EXPECT_EQ(ReleaseGraphic(released, 0), -1) << "a second release is a no-op";
  EXPECT_EQ(LoadGraphicFile(nullptr, 0), -1);
  EXPECT_EQ(LoadGraphicFile("images\\no such file.bmp", 0), -1);
  // Starts with the right two letters but ends inside the header, so a matching signature alone
  // must not be enough.
  EXPECT_EQ(LoadGraphicFile(WriteFileFixture("broken.bmp", {'B', 'M', 1, 2, 3}).c_str(), 0), -1);
}

TEST_F(RendererTest, HandlesAreNeverReused) {
  const int a = LoadCoded("a.bmp", 1, 1);
  ReleaseGraphic(a, 0);
  // The same file is loaded again after its release, which is where a recycled number would show.
  const int b = LoadCoded("a.bmp", 1, 1);
  EXPECT_GT(a, 0);
  EXPECT_GT(b, a);
  // The handle counter has to survive the reset, so a handle left over from before can never name
  // a new graphic. The platform is started again before the next load.
  headless::Reset();  // a new test's platform still hands out new numbers
  StartPlatform();
  EXPECT_GT(LoadCoded("a.bmp", 1, 1), b);
}

TEST_F(RendererTest, CutGraphicOutlivesItsSource) {
  const int sheet = LoadCoded("sheet.bmp", 6, 5);
  const int cut = CutGraphic(2, 1, 3, 2, sheet, 0);
  ASSERT_GT(cut, 0);
  // Coordinates are relative to the cut, which itself starts at (2, 1) in the sheet, so this
  // begins at sheet pixel (3, 2).
  const int cutOfCut = CutGraphic(1, 1, 2, 1, cut, 0);
  ASSERT_GT(cutOfCut, 0);
  EXPECT_EQ(headless::LiveGraphics(), 3);
  // The sheet goes before either cut is drawn; their pixels must not depend on its handle staying
  // alive.
  EXPECT_EQ(ReleaseGraphic(sheet, 0), 0);
  FillGround();
  EXPECT_EQ(DrawGraphic(0, 0, cut, 0), 0);
  EXPECT_EQ(DrawGraphic(10, 0, cutOfCut, 0), 0);
  EXPECT_EQ(GraphicWidth(cut), 3);
  EXPECT_EQ(At(0, 0), Code(2, 1));
  EXPECT_EQ(At(2, 1), Code(4, 2));
  EXPECT_EQ(At(10, 0), Code(3, 2));
  EXPECT_EQ(At(11, 0), Code(4, 2));
  EXPECT_EQ(Drawn().size(), 8u);
  // A rectangle that is not wholly inside the source is refused.
  const int cutBase = cut;
  // The source is 3 by 2, and unlike DrawGraphicPart nothing is clipped: (2, 0, 2, 2) needs a
  // fourth column and is refused. In the last case x + w overflows an int, so a plain comparison
  // of that sum with the width could let it through.
  for (auto [x, y, w, h] : {std::tuple{-1, 0, 2, 2}, std::tuple{2, 0, 2, 2}, std::tuple{0, 1, 1, 2},
                            std::tuple{0, 0, 0, 1}, std::tuple{0, 0, 1, -1},
                            std::tuple{1, 0, INT_MAX, 1}}) {
    EXPECT_EQ(CutGraphic(x, y, w, h, cutBase, 0), -1) << x << "," << y << " " << w << "x" << h;
  }
  // Only the two cuts remain: the sheet was released, and a refused cut leaves no graphic behind.
  EXPECT_EQ(headless::LiveGraphics(), 2);
}

TEST_F(RendererTest, LoadGraphicTilesCutsRowMajor) {
  const std::string path = WriteBmpFixture("tiles.bmp", 6, 4, CodedPixels(6, 4));
  int tiles[5];
  // Five tiles from a grid of 3 across and 2 down, each 2 by 2, so the last cell stays unused:
  // count may be less than across * down.
  ASSERT_EQ(LoadGraphicTiles(path.c_str(), 5, 3, 2, 2, 2, tiles, 0), 0);
  for (int i = 0; i < 5; ++i) {
    ASSERT_GT(tiles[i], 0);
    FillGround();
    DrawGraphic(0, 0, tiles[i], 0);
    // Tile 4 is column 4 % 3 = 1 and row 4 / 3 = 1, so its top-left pixel is sheet pixel (2, 2).
    EXPECT_EQ(At(0, 0), Code((i % 3) * 2, (i / 3) * 2)) << "tile " << i;
    EXPECT_EQ(At(1, 1), Code((i % 3) * 2 + 1, (i / 3) * 2 + 1)) << "tile " << i;
    EXPECT_EQ(Drawn().size(), 4u);
  }
}

TEST_F(RendererTest, LoadGraphicTilesFailureFillsMinusOne) {
  const std::string small = WriteBmpFixture("small.bmp", 4, 4, CodedPixels(4, 4));
  struct Case {
    const char* why;
    std::string path;
    int count, across, down, w, h;
  };
  const Case cases[] = {
      {"missing file", "images\\missing.bmp", 4, 2, 2, 2, 2},
      {"broken file", WriteFileFixture("notabmp.bmp", {1, 2, 3, 4}), 4, 2, 2, 2, 2},
      {"tiles wider than the sheet", small, 4, 2, 2, 3, 2},
      {"more rows than the sheet", small, 6, 2, 3, 2, 2},
      {"zero across", small, 4, 0, 2, 2, 2},
      {"zero tile size", small, 4, 2, 2, 0, 2},
  };
  const int before = headless::LiveGraphics();
  for (const Case& c : cases) {
    // Prefilled with 7 so that a -1 afterwards can only have been written by the call. Callers may
    // then use the array without reading the return value, since -1 is a bad handle everywhere.
    int handles[6] = {7, 7, 7, 7, 7, 7};
    EXPECT_EQ(LoadGraphicTiles(c.path.c_str(), c.count, c.across, c.down, c.w, c.h, handles, 0), -1)
        << c.why;
    for (int i = 0; i < c.count; ++i) EXPECT_EQ(handles[i], -1) << c.why << ", entry " << i;
    // A failed call must not leave the sheet or some of its tiles loaded, as the caller has no
    // handle to release them with.
    EXPECT_EQ(headless::LiveGraphics(), before) << c.why;
  }
}

TEST_F(RendererTest, BackslashPathsAndTheExecutableFolder) {
  const std::string dir = TestTempDir();
  WriteBmpFixture("images/lookup.bmp", 2, 1, CodedPixels(2, 1));
  const auto cwd = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  const int fromCwd = LoadGraphicFile("images\\lookup.bmp", 0);
  // The current directory belongs to the whole process, so it is put back right after the load,
  // before anything is checked.
  std::filesystem::current_path(cwd);
  EXPECT_GT(fromCwd, 0) << "backslashes map to slashes, relative to the current directory";

  // Beside the executable, when the current directory does not have it.
  const std::filesystem::path beside =
      std::filesystem::read_symlink("/proc/self/exe").parent_path() / "lookup-beside-the-executable";
  std::filesystem::create_directories(beside);
  std::filesystem::copy_file(dir + "/images/lookup.bmp", beside / "x.bmp",
                             std::filesystem::copy_options::overwrite_existing);
  // This directory holds images/ but no folder of that name, so the relative path can only be
  // found beside the executable.
  std::filesystem::current_path(dir);
  const int fromExe = LoadGraphicFile("lookup-beside-the-executable\\x.bmp", 0);
  std::filesystem::current_path(cwd);
  std::filesystem::remove_all(beside);
  EXPECT_GT(fromExe, 0);
}

// Rows of 24-bit BMPs are padded to four bytes; a file cut short is refused whole.
TEST_F(RendererTest, OddSizedAndCutShortBmps) {
  // At three bytes a pixel, none of these widths fills a multiple of four: 1 gives 3 bytes padded
  // to 4, 3 gives 9 padded to 12, and 13 gives 39 padded to 40. A reader that ignored the padding
  // would shift every row after the first.
  for (auto [w, h] : {std::pair{1, 1}, std::pair{1, 7}, std::pair{7, 1}, std::pair{3, 5},
                      std::pair{13, 3}, std::pair{31, 2}}) {
    const std::string name = "odd_" + std::to_string(w) + "x" + std::to_string(h) + ".bmp";
    const int g = LoadCoded(name, w, h);
    ASSERT_GT(g, 0) << w << "x" << h;
    FillGround();
    DrawGraphic(0, 0, g, 0);
    EXPECT_EQ(Drawn(), Expected(w, h, 0, 0, 0, 0, 0, false)) << w << "x" << h;
    // The same file without its last byte.
    std::vector<uint8_t> bytes;
    std::FILE* f = std::fopen((TestTempDir() + "/" + name).c_str(), "rb");
    ASSERT_NE(f, nullptr);
    // c is an int because fgetc returns EOF outside the byte range; in a narrower type a 0xFF byte
    // could be taken for the end.
    for (int c; (c = std::fgetc(f)) != EOF;) bytes.push_back(static_cast<uint8_t>(c));
    std::fclose(f);
    bytes.pop_back();
    EXPECT_EQ(LoadGraphicFile(WriteFileFixture("cut_" + name, bytes).c_str(), 0), -1)
        << w << "x" << h << " cut short";
  }
}

TEST_F(RendererTest, MakeColorTruncatesTo565) {
  struct Case {
    int r, g, b;
    int expected;
  };
  // Low bits are dropped, not rounded: 7 gives 0 although it is nearly 8. For (48, 80, 128) the
  // fields are 6, 20 and 16, so 0x3000 | 0x280 | 0x10 = 0x3290.
  const Case cases[] = {
      {0, 0, 0, 0x0000},     {255, 255, 255, 0xFFFF}, {255, 0, 255, 0xF81F},
      {7, 3, 7, 0x0000},     {8, 4, 8, 0x0821},       {48, 80, 128, 0x3290},
      {255, 120, 48, 0xFBC6}, {0, 255, 0, 0x07E0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MakeColor(c.r, c.g, c.b), c.expected) << c.r << "," << c.g << "," << c.b;
  }
}

TEST_F(RendererTest, ClearScreenFillsBlackAndPresentShowsACopy) {
  FillGround();
  EXPECT_EQ(ClearScreen(), 0);
  // Black differs from the ground colour, so a cleared screen counts as drawn in full.
  EXPECT_EQ(Drawn().size(), size_t(W) * H);
  for (int i = 0; i < W * H; ++i) ASSERT_EQ(headless::BackBuffer()[i], 0);
  PaintBox(0, 0, 1, 1, 0xABCD, 1);
  const long before = headless::PresentedFrames();
  EXPECT_EQ(PresentFrame(), 0);
  EXPECT_EQ(headless::PresentedFrames(), before + 1);
  PaintBox(0, 0, 1, 1, 0x1111, 1);
  // PixelAt reads the presented frame and At the back buffer, so the later 0x1111 must not show
  // here.
  EXPECT_EQ(headless::PixelAt(0, 0), 0xABCD) << "the presented frame does not follow later drawing";
  // Positions off the screen read as 0.
  EXPECT_EQ(headless::PixelAt(-1, 0), 0);
  EXPECT_EQ(headless::PixelAt(368, 0), 0);
}

TEST_F(RendererTest, ScreenshotOfAFewOfEverything) {
  const int g = LoadCoded("shot.bmp", 24, 16);
  ClearScreen();
  PaintBox(0, 0, W, H, MakeColor(48, 80, 128), 1);
  for (int q = 0; q < 4; ++q) {
    // (12, 8) is the centre of the 24x16 picture, so each turn stays around its own point, and 40
    // pixels of spacing keeps the pictures apart.
    DrawGraphicPivoted(40 + 40 * q, 40, 12, 8, 1.0, static_cast<float>(q * std::numbers::pi / 2), g, 1, 0);
    DrawGraphicPivoted(40 + 40 * q, 90, 12, 8, 1.0, static_cast<float>(q * std::numbers::pi / 2), g, 1, 1);
  }
  PaintCircle(60, 170, 24, 0, 1);
  PaintBox(120, 150, 180, 190, MakeColor(255, 120, 48), 0);
  DrawGraphicRotated(260, 170, 1.0, 0.4, g, 1, 0);
  PresentFrame();
  const std::string path = SaveTestScreenshot("platform_renderer");
  // An empty path means there is no file to read back, and the round trip is skipped.
  if (!path.empty()) {
    const int back = LoadGraphicFile(path.c_str(), 0);
    ASSERT_GT(back, 0) << "the screenshot reads back as a BMP";
    EXPECT_EQ(GraphicWidth(back), W);
    EXPECT_EQ(GraphicHeight(back), H);
    ClearScreen();
    DrawGraphic(0, 0, back, 0);
    for (int i = 0; i < W * H; ++i) {
      // Saving widens 565 to 24 bits and loading truncates again, and the pair must lose nothing.
      // The presented frame still holds the original, because the clear and the redraw touched
      // only the back buffer.
      ASSERT_EQ(headless::BackBuffer()[i], headless::FrameBuffer()[i]) << "pixel " << i;
    }
  }
}

}  // namespace

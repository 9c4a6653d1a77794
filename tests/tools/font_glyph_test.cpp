// Every glyph the font table gives a character shows pixels; the five cells no
// character selects are empty (all transparent).
#include <algorithm>
#include <set>
#include <vector>

#include "asset_test_support.h"

namespace {

using FontGlyphTest = AssetTest;

TEST_F(FontGlyphTest, NamedGlyphsHavePixelsAndUnnamedOnesAreEmpty) {
  int glyphs[120];
  ASSERT_EQ(LoadGraphicTiles("images\\font.bmp", 120, 10, 12, 8, 8, glyphs, 0), 0);
  const std::set<int> unnamed = {54, 69, 106, 107, 109};
  for (int g = 0; g < 120; ++g) {
    int n = DrawnPixels(glyphs[g], 8, 8);
    if (unnamed.count(g)) EXPECT_EQ(n, 0) << "glyph " << g << " is selected by no character and should be empty";
    else EXPECT_GT(n, 0) << "glyph " << g << " should show its character";
  }
}

TEST_F(FontGlyphTest, VoicingMarksSitAtTheFootOfTheirCell) {
  // the game draws them one cell above the base glyph, so they must hug the bottom
  int glyphs[120];
  ASSERT_EQ(LoadGraphicTiles("images\\font.bmp", 120, 10, 12, 8, 8, glyphs, 0), 0);
  for (int g : {60, 61}) {
    ClearScreen();
    const uint16_t clear = headless::BackBuffer()[0];
    DrawGraphic(0, 0, glyphs[g], 1);
    int top = 8, bottom = -1;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        if (headless::BackBuffer()[y * headless::kScreenWidth + x] != clear) top = std::min(top, y), bottom = y;
    EXPECT_GE(top, 3) << "mark " << g << " should leave the top of its cell free";
    EXPECT_EQ(bottom, 7) << "mark " << g << " should reach the bottom row, just above its base glyph";
  }
}

TEST_F(FontGlyphTest, VoicingMarksLeaveTheLineAboveAloneAtTenPixels) {
  // The key configuration screen writes its lines 10 pixels apart: a mark drawn one cell
  // above a base glyph then falls on the foot of the line above, and must not paint over
  // any lit pixel of the glyph there.
  int glyphs[120];
  ASSERT_EQ(LoadGraphicTiles("images\\font.bmp", 120, 10, 12, 8, 8, glyphs, 0), 0);
  auto lit = [](uint16_t v) { return (v >> 11) >= 24 && ((v >> 5) & 63) >= 48; };
  for (int mark : {60, 61})
    for (int g = 0; g < 110; ++g) {
      if (g == 60 || g == 61) continue;  // marks are never a line's base glyph
      ClearScreen();
      DrawGraphic(0, 0, glyphs[g], 1);
      const uint16_t* px = headless::BackBuffer();
      std::vector<uint16_t> above(px, px + 8 * headless::kScreenWidth);
      DrawGraphic(0, 10 - 8, glyphs[mark], 1);
      int covered = 0;
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
          const size_t i = static_cast<size_t>(y) * headless::kScreenWidth + x;
          covered += lit(above[i]) && px[i] != above[i];
        }
      EXPECT_EQ(covered, 0) << "mark " << mark << " should not cover lit pixels of glyph " << g << " above it";
    }
}

}  // namespace

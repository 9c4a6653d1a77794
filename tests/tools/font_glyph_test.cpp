// Every glyph the font table gives a character shows pixels; the five cells no
// character selects are empty (all transparent).
#include <algorithm>
#include <set>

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

}  // namespace

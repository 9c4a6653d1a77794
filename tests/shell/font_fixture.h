// A small stand-in for images\font.bmp: 80 x 96, every 8 x 8 cell filled with a colour
// of its own, so a cell on screen tells both where a glyph went and which glyph it was.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "support/headless_fixture.h"

namespace font_fixture {

// Glyph g in 565: red 1 + g / 60, green 1 + g % 60, blue 0 (never black, never magenta).
inline uint16_t GlyphColour(int glyph) {
  return static_cast<uint16_t>(((1 + glyph / 60) << 11) | ((1 + glyph % 60) << 5));
}

// Writes the sheet under the test temp folder at `name` (e.g. "images/font.bmp").
inline std::string WriteFontSheet(const std::string& name) {
  std::vector<uint32_t> rgb(80 * 96);
  for (int y = 0; y < 96; ++y) {
    for (int x = 0; x < 80; ++x) {
      const uint16_t c = GlyphColour((y / 8) * 10 + x / 8);
      rgb[y * 80 + x] = (((c >> 11) << 3) << 16) | ((((c >> 5) & 63) << 2) << 8);
    }
  }
  return WriteBmpFixture(name, 80, 96, rgb);
}

constexpr int kEmpty = -1;
constexpr int kMixed = -2;

inline int Pixel(const uint16_t* screen, int x, int y) {
  if (x < 0 || y < 0 || x >= headless::kScreenWidth || y >= headless::kScreenHeight) return 0;
  return screen[y * headless::kScreenWidth + x];
}

// The glyph whose colour fills the whole cell at (x, y); kEmpty when it is all black,
// kMixed when it is anything else.
inline int GlyphAt(const uint16_t* screen, int x, int y) {
  const int first = Pixel(screen, x, y);
  for (int j = 0; j < 8; ++j) {
    for (int i = 0; i < 8; ++i) {
      if (Pixel(screen, x + i, y + j) != first) return kMixed;
    }
  }
  if (first == 0) return kEmpty;
  const int red = first >> 11;
  const int green = (first >> 5) & 63;
  if ((first & 31) != 0 || red < 1 || red > 2 || green < 1 || green > 60) return kMixed;
  return (red - 1) * 60 + green - 1;
}

inline int LitPixels(const uint16_t* screen) {
  int lit = 0;
  for (int i = 0; i < headless::kScreenWidth * headless::kScreenHeight; ++i) lit += screen[i] != 0;
  return lit;
}

}  // namespace font_fixture

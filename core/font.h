// The 8 x 8 bitmap font cut from images\font.bmp (10 cells across, 12 down; glyph g is
// row g / 10, column g % 10). Texts are UTF-16: hiragana, full-width digits and capitals
// and a few signs, one 8-pixel cell per character. Every function takes the 120 glyph
// handles of the settings copy its caller holds (GameSettings::fontGlyphs).
#pragma once

#include <cstdint>
#include <string_view>

constexpr int kFontGlyphCount = 120;
constexpr int kGlyphSemiVoicing = 60;
constexpr int kGlyphVoicing = 61;
constexpr int kGlyphMinus = 62;
constexpr int kGlyphDigitZero = 70;
constexpr int kGlyphSmallDigitZero = 110;

// What one character draws: glyph -1 for none; mark 0, or the voicing sign drawn one
// cell above.
struct FontGlyph {
  int16_t glyph;
  int16_t mark;
};
FontGlyph LookUpGlyph(char16_t ch);

// Characters 0 to min(count, length) inclusive: count 0 shows the first character, and
// a growing count reveals a text one character at a time.
void DrawFontChars(uint32_t count, int16_t x, int16_t y, const int32_t* glyphs,
                   std::u16string_view text);
void DrawFontString(std::u16string_view text, int16_t x, int16_t y, const int32_t* glyphs);
// Right-aligned: the last digit's cell starts at x; a minus sign one cell left of the
// first digit.
void DrawNumber(int32_t value, int16_t x, int16_t y, const int32_t* glyphs);
// The absolute value in small digits, centred 4 pixels left of x.
void DrawSmallNumber(int16_t value, int16_t x, int16_t y, const int32_t* glyphs);

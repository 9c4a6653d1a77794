/*
 * Draws text and numbers from the bitmap font's glyph handles. A table built at compile time maps
 * a character to its glyph and an optional voicing mark; DrawFontChars looks up one character per
 * cell in it, and DrawFontString is the same call with the whole length. The number functions
 * bypass the table and compute glyphs from the digits, taken from the right. Nothing is kept
 * between calls.
 */
#include "core/font.h"

#include <algorithm>
#include <array>

#include "platform/platform.h"

namespace {

// The characters of glyphs 0 to 108 in order; 0 marks a glyph no character selects
// (the voicing signs, and the small digits 110-119 after the end, are reached only by
// code).
constexpr char16_t kGlyphOrder[] =
    u"あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもや「ゆ」よ"
    u"らりるれろわゐゑをんゃゅょっ\0ぁぃぅぇぉ\0\0ー・！？心：…\0"
    u"０１２３４５６７８９ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ\0\0→";
// 109 glyphs plus the literal's own terminating zero, which the table skips like the zeros inside.
static_assert(std::size(kGlyphOrder) == 109 + 1);

// Each voiced character has the same index as its base in the string below, so both must keep the
// same order and length: が at 0 pairs with か, glyph 5.
constexpr std::u16string_view kVoiced = u"がぎぐげござじずぜぞだぢづでどばびぶべぼ";
constexpr std::u16string_view kVoicedBases = u"かきくけこさしすせそたちつてとはひふへほ";
constexpr std::u16string_view kSemiVoiced = u"ぱぴぷぺぽ";
constexpr std::u16string_view kSemiVoicedBases = u"はひふへほ";

struct Entry {
  char16_t ch;
  FontGlyph pick;
};

constexpr int GlyphOf(char16_t base) {
  for (int g = 0; g < static_cast<int>(std::size(kGlyphOrder)); ++g) {
    if (kGlyphOrder[g] == base) return g;
  }
  return -1;
}

static_assert(GlyphOf(u'ぁ') == 55 && GlyphOf(u'ー') == 62 && GlyphOf(u'…') == 68);
static_assert(GlyphOf(u'０') == kGlyphDigitZero && GlyphOf(u'Ａ') == 80 && GlyphOf(u'→') == 108);

constexpr size_t CountPlain() {
  size_t n = 0;
  for (char16_t c : kGlyphOrder) n += c != 0;
  return n;
}

// The final 1 is for ヴ. The sum must equal what the lambda below writes, since a spare entry would
// stay zero and sort to the front.
constexpr size_t kEntries = CountPlain() + kVoiced.size() + kSemiVoiced.size() + 1;

// Sorted by character, so a lookup is a binary search with nothing allocated.
constexpr std::array<Entry, kEntries> kTable = [] {
  std::array<Entry, kEntries> t{};
  size_t n = 0;
  for (int g = 0; g < static_cast<int>(std::size(kGlyphOrder)); ++g) {
    if (kGlyphOrder[g] != 0) t[n++] = {kGlyphOrder[g], {static_cast<int16_t>(g), 0}};
  }
  for (size_t i = 0; i < kVoiced.size(); ++i) {
    t[n++] = {kVoiced[i], {static_cast<int16_t>(GlyphOf(kVoicedBases[i])), kGlyphVoicing}};
  }
  for (size_t i = 0; i < kSemiVoiced.size(); ++i) {
    t[n++] = {kSemiVoiced[i],
              {static_cast<int16_t>(GlyphOf(kSemiVoicedBases[i])), kGlyphSemiVoicing}};
  }
  t[n++] = {u'ヴ', {static_cast<int16_t>(GlyphOf(u'う')), kGlyphVoicing}};
  std::sort(t.begin(), t.end(), [](const Entry& a, const Entry& b) { return a.ch < b.ch; });
  return t;
}();

void DrawGlyph(int x, int y, const int32_t* glyphs, int glyph) {
  DrawGraphic(x, y, glyphs[glyph], 1);
}

// 0 counts as one digit, so a zero is still drawn.
int CountDigits(int64_t magnitude) {
  int digits = 1;
  for (int64_t power = 10; magnitude >= power; power *= 10) ++digits;
  return digits;
}

}  // namespace

FontGlyph LookUpGlyph(char16_t ch) {
  const auto* it = std::lower_bound(kTable.begin(), kTable.end(), ch,
                                    [](const Entry& e, char16_t c) { return e.ch < c; });
  // lower_bound stops at the first entry not below ch, so a character the table lacks lands on a
  // neighbour or on the end.
  if (it == kTable.end() || it->ch != ch) return {-1, 0};
  return it->pick;
}

void DrawFontChars(uint32_t count, int16_t x, int16_t y, const int32_t* glyphs,
                   std::u16string_view text) {
  // A zero inside the text ends it; without one, find gives npos and min falls back to the length.
  text = text.substr(0, std::min(text.find(u'\0'), text.size()));
  const size_t last = std::min<size_t>(count, text.size());
  // The last index is the terminating zero when the whole text is asked for: it draws
  // nothing.
  for (size_t i = 0; i <= last && i < text.size(); ++i) {
    const FontGlyph pick = LookUpGlyph(text[i]);
    // A character with no glyph still takes up its cell, because left follows i: it shows as a
    // gap.
    if (pick.glyph < 0) continue;
    const int left = x + 8 * static_cast<int>(i);
    DrawGlyph(left, y, glyphs, pick.glyph);
    if (pick.mark != 0) DrawGlyph(left, y - 8, glyphs, pick.mark);
  }
}

void DrawFontString(std::u16string_view text, int16_t x, int16_t y, const int32_t* glyphs) {
  DrawFontChars(static_cast<uint32_t>(std::min<size_t>(text.size(), UINT32_MAX)), x, y,
                glyphs, text);
}

void DrawNumber(int32_t value, int16_t x, int16_t y, const int32_t* glyphs) {
  // 64-bit, so the lowest 32-bit value has a magnitude too.
  int64_t magnitude = value < 0 ? -static_cast<int64_t>(value) : value;
  const int digits = CountDigits(magnitude);
  // For -45 at x = 100 the 5 goes to 100, the 4 to 92 and the minus to 84.
  if (value < 0) DrawGlyph(x - 8 * (digits - 1) - 8, y, glyphs, kGlyphMinus);
  int left = x;
  for (int d = 0; d < digits; ++d) {
    DrawGlyph(left, y, glyphs, kGlyphDigitZero + static_cast<int>(magnitude % 10));
    magnitude /= 10;
    left -= 8;
  }
}

void DrawSmallNumber(int16_t value, int16_t x, int16_t y, const int32_t* glyphs) {
  int64_t magnitude = value < 0 ? -static_cast<int64_t>(value) : value;
  const int digits = CountDigits(magnitude);
  // One digit starts at x - 8; three start at x and end at x - 16. Both spans have their middle at
  // x - 4.
  int left = x + 4 * (digits - 1) - 8;
  for (int d = 0; d < digits; ++d) {
    DrawGlyph(left, y, glyphs, kGlyphSmallDigitZero + static_cast<int>(magnitude % 10));
    magnitude /= 10;
    left -= 8;
  }
}

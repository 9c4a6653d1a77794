/*
 * Checks how text and numbers become 8 by 8 glyph cells on the screen, and which glyph each
 * character selects. The drawing tests load a coded sheet whose glyphs can be read back from the
 * screen, run one draw call per row on a cleared screen, and compare both the named cells and the
 * total of lit pixels. The table tests call LookUpGlyph directly and need no screen, first on
 * chosen characters, then on all 65536 code units.
 */
#include "core/font.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/font_fixture.h"
#include "support/headless_fixture.h"

namespace {

using font_fixture::GlyphAt;

// x and y are the cell's top left corner in screen pixels, and glyph is the index among the 120
// loaded tiles.
struct Cell {
  int x, y, glyph;
};

struct DrawCase {
  const char* name;
  // Receives the tile handles as an argument, since they exist only once SetUp has run; the rows
  // therefore need no captures.
  std::function<void(const int32_t*)> draw;
  std::vector<Cell> cells;  // everything drawn; the rest of the screen stays black
};

class FontTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    const std::string sheet = font_fixture::WriteFontSheet("font_sheet.bmp");
    // A result other than 0 ends SetUp, and gtest then skips the body, which would otherwise draw
    // with handles that were not loaded.
    ASSERT_EQ(LoadGraphicTiles(sheet.c_str(), 120, 10, 12, 8, 8, glyphs, 0), 0);
  }

  void ExpectDrawn(const DrawCase& c) {
    ClearScreen();
    c.draw(glyphs);
    const uint16_t* screen = headless::BackBuffer();
    // Finds a missing or wrong glyph in an expected place, but cannot see anything drawn
    // elsewhere.
    for (const Cell& cell : c.cells) {
      EXPECT_EQ(GlyphAt(screen, cell.x, cell.y), cell.glyph)
          << c.name << ": expected glyph " << cell.glyph << " in the cell at (" << cell.x
          << ", " << cell.y << ")";
    }
    // A glyph of the coded sheet counts as 64 lit pixels, so が with its sign must light 128 and
    // the empty text none. The cells of one row must not overlap, or the total would fall short.
    EXPECT_EQ(font_fixture::LitPixels(screen), 64 * static_cast<int>(c.cells.size()))
        << c.name << ": something was drawn outside the expected cells";
  }

  int32_t glyphs[120] = {};
};

// Text advances 8 pixels per character, drawn or not: in aアゎい the first three have no glyph, so い
// lands at 16 + 3 * 8 = 40. A sign shares its base's column, 8 pixels higher. The count given to
// DrawFontChars is the index of the last character drawn, so 0 draws one and 1 draws two.
TEST_F(FontTest, TextsLandInTheirCells) {
  // DrawNumber puts the last digit at x and works leftwards with glyphs 70 + digit: -45 gives 75
  // at 100, 74 at 92 and the minus, 62, at 84. INT32_MIN is a case of its own because its
  // magnitude does not fit in 32 signed bits. DrawSmallNumber uses glyphs 110 + digit and starts
  // at x - 4 - 4 * digits, so at x 100 three digits start at 84 and two at 88.
  const DrawCase cases[] = {
      {"voiced が: base with the voicing sign one cell up",
       [](const int32_t* g) { DrawFontString(u"が", 40, 40, g); }, {{40, 40, 5}, {40, 32, 61}}},
      {"semi-voiced ぱ", [](const int32_t* g) { DrawFontString(u"ぱ", 40, 40, g); },
       {{40, 40, 25}, {40, 32, 60}}},
      {"katakana ヴ as う with the voicing sign",
       [](const int32_t* g) { DrawFontString(u"ヴ", 40, 40, g); }, {{40, 40, 2}, {40, 32, 61}}},
      {"voicing sign above the top edge is clipped",
       [](const int32_t* g) { DrawFontString(u"ど", 0, 0, g); }, {{0, 0, 19}}},
      {"full-width space leaves an empty cell",
       [](const int32_t* g) { DrawFontString(u"あ　い", 16, 16, g); }, {{16, 16, 0}, {32, 16, 1}}},
      {"characters without a glyph still take a cell",
       [](const int32_t* g) { DrawFontString(u"aアゎい", 16, 16, g); }, {{40, 16, 1}}},
      {"count 0 draws the first character",
       [](const int32_t* g) { DrawFontChars(0, 16, 16, g, u"あいう"); }, {{16, 16, 0}}},
      {"count 1 draws two characters",
       [](const int32_t* g) { DrawFontChars(1, 16, 16, g, u"あいう"); }, {{16, 16, 0}, {24, 16, 1}}},
      {"a count past the length draws the whole text",
       [](const int32_t* g) { DrawFontChars(UINT32_MAX, 16, 16, g, u"あいう"); },
       {{16, 16, 0}, {24, 16, 1}, {32, 16, 2}}},
      {"the read-out ＦＰＳ", [](const int32_t* g) { DrawFontChars(3, 342, 0, g, u"ＦＰＳ"); },
       {{342, 0, 85}, {350, 0, 95}, {358, 0, 98}}},
      {"the empty text draws nothing", [](const int32_t* g) { DrawFontString(u"", 16, 16, g); }, {}},
      {"DrawNumber 0", [](const int32_t* g) { DrawNumber(0, 100, 8, g); }, {{100, 8, 70}}},
      {"DrawNumber -45: minus one cell left of the first digit",
       [](const int32_t* g) { DrawNumber(-45, 100, 8, g); },
       {{100, 8, 75}, {92, 8, 74}, {84, 8, 62}}},
      {"DrawNumber 100: digit counting at a power of ten",
       [](const int32_t* g) { DrawNumber(100, 100, 8, g); },
       {{100, 8, 70}, {92, 8, 70}, {84, 8, 71}}},
      {"DrawNumber of the lowest 32-bit value",
       [](const int32_t* g) { DrawNumber(INT32_MIN, 300, 8, g); },
       {{300, 8, 78}, {292, 8, 74}, {284, 8, 76}, {276, 8, 73}, {268, 8, 78}, {260, 8, 74},
        {252, 8, 77}, {244, 8, 74}, {236, 8, 71}, {228, 8, 72}, {220, 8, 62}}},
      {"DrawNumber of the highest 32-bit value",
       [](const int32_t* g) { DrawNumber(INT32_MAX, 300, 8, g); },
       {{300, 8, 77}, {292, 8, 74}, {284, 8, 76}, {276, 8, 73}, {268, 8, 78}, {260, 8, 74},
        {252, 8, 77}, {244, 8, 74}, {236, 8, 71}, {228, 8, 72}}},
      {"DrawSmallNumber 7: one digit, 8 left of x",
       [](const int32_t* g) { DrawSmallNumber(7, 100, 8, g); }, {{92, 8, 117}}},
      {"DrawSmallNumber 123: centred on x - 4",
       [](const int32_t* g) { DrawSmallNumber(123, 100, 8, g); },
       {{84, 8, 111}, {92, 8, 112}, {100, 8, 113}}},
      {"DrawSmallNumber -45: no sign", [](const int32_t* g) { DrawSmallNumber(-45, 100, 8, g); },
       {{88, 8, 114}, {96, 8, 115}}},
  };
  for (const DrawCase& c : cases) ExpectDrawn(c);
}

TEST(FontTable, CharactersSelectTheirGlyphs) {
  // A glyph of -1 means there is nothing to draw, since 0 is already あ. A mark of 0 means no sign,
  // as the signs are glyphs 60 and 61.
  struct Case {
    char16_t ch;
    int glyph, mark;
  } cases[] = {
      {u'あ', 0, 0},   {u'お', 4, 0},    {u'こ', 9, 0},    {u'そ', 14, 0},   {u'と', 19, 0},
      {u'の', 24, 0},  {u'ほ', 29, 0},   {u'も', 34, 0},   {u'や', 35, 0},   {u'「', 36, 0},
      {u'ゆ', 37, 0},  {u'」', 38, 0},   {u'よ', 39, 0},   {u'ろ', 44, 0},   {u'わ', 45, 0},
      {u'を', 48, 0},  {u'ん', 49, 0},   {u'ゃ', 50, 0},   {u'っ', 53, 0},   {u'ぁ', 55, 0},
      {u'ぉ', 59, 0},  {u'ー', 62, 0},   {u'・', 63, 0},   {u'！', 64, 0},   {u'？', 65, 0},
      {u'心', 66, 0},  {u'：', 67, 0},   {u'…', 68, 0},    {u'０', 70, 0},   {u'９', 79, 0},
      {u'Ａ', 80, 0},  {u'Ｚ', 105, 0},  {u'→', 108, 0},   {u'が', 5, 61},   {u'ぞ', 14, 61},
      {u'ぢ', 16, 61}, {u'ぼ', 29, 61},  {u'ぱ', 25, 60},  {u'ぽ', 29, 60},  {u'ヴ', 2, 61},
      {u'　', -1, 0},  {u'ゎ', -1, 0},   {u'ア', -1, 0},   {u'A', -1, 0},    {u'0', -1, 0},
      {u'\0', -1, 0},  {u'ゔ', -1, 0},
  };
  for (const Case& c : cases) {
    const FontGlyph pick = LookUpGlyph(c.ch);
    EXPECT_EQ(pick.glyph, c.glyph) << "character U+" << std::hex << static_cast<int>(c.ch);
    EXPECT_EQ(pick.mark, c.mark) << "mark of U+" << std::hex << static_cast<int>(c.ch);
  }
}

// Every UTF-16 code unit against the glyph table: the characters of each row, the voiced
// and semi-voiced kana on their bases, ヴ, and nothing else.
TEST(FontTable, EveryCharacterSelectsExactlyItsGlyph) {
  // Each row is a run of consecutive glyphs from first: さ is 10 and そ, four further on, is 14.
  // Glyphs 54 and 69 fall between rows, and no character may select them.
  const struct {
    int first;
    std::u16string_view chars;
  } rows[] = {
      {0, u"あいうえお"},  {5, u"かきくけこ"},   {10, u"さしすせそ"}, {15, u"たちつてと"},
      {20, u"なにぬねの"}, {25, u"はひふへほ"},  {30, u"まみむめも"}, {35, u"や「ゆ」よ"},
      {40, u"らりるれろ"}, {45, u"わゐゑをん"},  {50, u"ゃゅょっ"},   {55, u"ぁぃぅぇぉ"},
      {62, u"ー・！？心：…"},
      {70, u"０１２３４５６７８９"},
      {80, u"ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ"},
      {108, u"→"},
  };
  // These characters reuse the glyph of their plain base and add a sign: ぢ, second in its row,
  // expects 15 + 1 = 16 with mark 61.
  const struct {
    int firstBase, mark;
    std::u16string_view chars;
  } marked[] = {
      {5, 61, u"がぎぐげご"},  {10, 61, u"ざじずぜぞ"}, {15, 61, u"だぢづでど"},
      {25, 61, u"ばびぶべぼ"}, {25, 60, u"ぱぴぷぺぽ"}, {2, 61, u"ヴ"},
  };
  // Every code unit starts out expecting no glyph, so a character that no row names fails if the
  // lookup finds one for it.
  std::vector<FontGlyph> want(0x10000, FontGlyph{-1, 0});
  for (const auto& row : rows) {
    for (size_t i = 0; i < row.chars.size(); ++i) {
      want[row.chars[i]] = {static_cast<int16_t>(row.first + i), 0};
    }
  }
  for (const auto& row : marked) {
    for (size_t i = 0; i < row.chars.size(); ++i) {
      want[row.chars[i]] = {static_cast<int16_t>(row.firstBase + i), static_cast<int16_t>(row.mark)};
    }
  }
  int wrong = 0;
  // ch is an int because a char16_t wraps from 0xFFFF to 0 and the loop would never end. Ten
  // mismatches stop it, which keeps the log of a shifted table short.
  for (int ch = 0; ch < 0x10000 && wrong < 10; ++ch) {
    const FontGlyph got = LookUpGlyph(static_cast<char16_t>(ch));
    if (got.glyph != want[ch].glyph || got.mark != want[ch].mark) {
      ++wrong;
      ADD_FAILURE() << "U+" << std::hex << ch << std::dec << ": expected glyph " << want[ch].glyph
                    << " mark " << want[ch].mark << ", got glyph " << got.glyph << " mark "
                    << got.mark;
    }
  }
}

}  // namespace

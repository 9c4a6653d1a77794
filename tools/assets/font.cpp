// The 8 x 8 bitmap font: kana, signs, digits and capitals rendered from the misaki
// gothic font at its native 8-pixel size (monochrome, so every pixel is exact); the
// voicing marks and the small digits are drawn here by hand.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>

#include "tools/assets/assets.h"

namespace {

// Codepoints of the rendered glyphs by glyph number; 0 = not from the font file.
constexpr char32_t kCodepoints[kGlyphCount] = {
    U'あ', U'い', U'う', U'え', U'お', U'か', U'き', U'く', U'け', U'こ',    // 0
    U'さ', U'し', U'す', U'せ', U'そ', U'た', U'ち', U'つ', U'て', U'と',    // 10
    U'な', U'に', U'ぬ', U'ね', U'の', U'は', U'ひ', U'ふ', U'へ', U'ほ',    // 20
    U'ま', U'み', U'む', U'め', U'も', U'や', U'「', U'ゆ', U'」', U'よ',    // 30
    U'ら', U'り', U'る', U'れ', U'ろ', U'わ', U'ゐ', U'ゑ', U'を', U'ん',    // 40
    U'ゃ', U'ゅ', U'ょ', U'っ', 0,     U'ぁ', U'ぃ', U'ぅ', U'ぇ', U'ぉ',    // 50
    0,     0,     U'ー', U'・', U'！', U'？', U'心', U'：', U'…', 0,        // 60
    U'０', U'１', U'２', U'３', U'４', U'５', U'６', U'７', U'８', U'９',    // 70
    U'Ａ', U'Ｂ', U'Ｃ', U'Ｄ', U'Ｅ', U'Ｆ', U'Ｇ', U'Ｈ', U'Ｉ', U'Ｊ',    // 80
    U'Ｋ', U'Ｌ', U'Ｍ', U'Ｎ', U'Ｏ', U'Ｐ', U'Ｑ', U'Ｒ', U'Ｓ', U'Ｔ',    // 90
    U'Ｕ', U'Ｖ', U'Ｗ', U'Ｘ', U'Ｙ', U'Ｚ', 0,     0,     U'→', 0,        // 100
    0,     0,     0,     0,     0,     0,     0,     0,     0,     0,        // 110
};

// Small digits, 3 x 5, one string per row.
constexpr const char* kSmallDigits[10][5] = {
    {"###", "#.#", "#.#", "#.#", "###"}, {".#.", "##.", ".#.", ".#.", "###"},
    {"###", "..#", "###", "#..", "###"}, {"###", "..#", "###", "..#", "###"},
    {"#.#", "#.#", "###", "..#", "..#"}, {"###", "#..", "###", "..#", "###"},
    {"###", "#..", "###", "#.#", "###"}, {"###", "..#", ".#.", ".#.", ".#."},
    {"###", "#.#", "###", "#.#", "###"}, {"###", "#.#", "###", "..#", "###"},
};

// Light pixels get a dark edge inside the cell so they read on any background.
void EdgeCell(Canvas& cell) { cell.Outline(kInk, true); }

Canvas SmallDigit(int d) {
  Canvas cell(8, 8);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 3; ++x)
      if (kSmallDigits[d][y][x] == '#') cell.Set(3 + x, 2 + y, kSmallDigitColour);
  EdgeCell(cell);
  return cell;
}

// Voicing marks sit at the bottom right of their cell, just above the base glyph. They
// take only the cell's lowest three rows and are edged at their sides only, so on lines
// 10 pixels apart they leave the glyph above untouched.
Canvas VoicingMark(bool semi) {
  static constexpr const char* kSemi[3] = {"....##..", "...#..#.", "....##.."};
  static constexpr const char* kVoiced[3] = {"...#.#..", "...#.#..", "....#.#."};
  const char* const* rows = semi ? kSemi : kVoiced;
  Canvas cell(8, 8);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 8; ++x)
      if (rows[y][x] == '#') cell.Set(x, 5 + y, kGlyphLight);
  for (int y = 5; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      if (!cell.Opaque(x, y) && ((x > 0 && cell.At(x - 1, y) == kGlyphLight) ||
                                 (x < 7 && cell.At(x + 1, y) == kGlyphLight)))
        cell.Set(x, y, kInk);
  return cell;
}

}  // namespace

char32_t GlyphCodepoint(int glyph) { return glyph >= 0 && glyph < kGlyphCount ? kCodepoints[glyph] : 0; }

bool BuildFont(const std::string& ttfPath, FontCells& font) {
  FT_Library lib;
  if (FT_Init_FreeType(&lib)) return false;
  FT_Face face;
  if (FT_New_Face(lib, ttfPath.c_str(), 0, &face)) {
    std::fprintf(stderr, "make_assets: cannot open font %s\n", ttfPath.c_str());
    FT_Done_FreeType(lib);
    return false;
  }
  FT_Set_Pixel_Sizes(face, 0, 8);
  const int ascender = static_cast<int>(face->size->metrics.ascender >> 6);
  bool ok = true;
  for (int g = 0; g < kGlyphCount; ++g) {
    font.cells[g] = Canvas(8, 8);
    char32_t cp = kCodepoints[g];
    if (cp == 0) continue;
    if (FT_Load_Char(face, cp, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME)) {
      std::fprintf(stderr, "make_assets: glyph U+%04X missing from the font\n", unsigned(cp));
      ok = false;
      continue;
    }
    const FT_Bitmap& bm = face->glyph->bitmap;
    int left = face->glyph->bitmap_left, top = ascender - face->glyph->bitmap_top;
    for (unsigned y = 0; y < bm.rows; ++y)
      for (unsigned x = 0; x < bm.width; ++x) {
        const unsigned char* row = bm.buffer + static_cast<long>(y) * bm.pitch;
        if (row[x / 8] & (0x80 >> (x % 8))) font.cells[g].Set(left + int(x), top + int(y), kGlyphLight);
      }
    EdgeCell(font.cells[g]);
  }
  FT_Done_Face(face);
  FT_Done_FreeType(lib);
  font.cells[60] = VoicingMark(true);
  font.cells[61] = VoicingMark(false);
  for (int d = 0; d < 10; ++d) font.cells[110 + d] = SmallDigit(d);
  font.ok = ok;
  return ok;
}

int GlyphOf(char32_t ch, int* mark) {
  *mark = 0;
  struct Voiced {
    char32_t ch;
    int base, sign;
  };
  static constexpr Voiced kVoiced[] = {
      {U'が', 5, 61},  {U'ぎ', 6, 61},  {U'ぐ', 7, 61},  {U'げ', 8, 61},  {U'ご', 9, 61},
      {U'ざ', 10, 61}, {U'じ', 11, 61}, {U'ず', 12, 61}, {U'ぜ', 13, 61}, {U'ぞ', 14, 61},
      {U'だ', 15, 61}, {U'ぢ', 16, 61}, {U'づ', 17, 61}, {U'で', 18, 61}, {U'ど', 19, 61},
      {U'ば', 25, 61}, {U'び', 26, 61}, {U'ぶ', 27, 61}, {U'べ', 28, 61}, {U'ぼ', 29, 61},
      {U'ぱ', 25, 60}, {U'ぴ', 26, 60}, {U'ぷ', 27, 60}, {U'ぺ', 28, 60}, {U'ぽ', 29, 60},
      {U'ヴ', 2, 61},
  };
  for (const auto& v : kVoiced)
    if (v.ch == ch) {
      *mark = v.sign;
      return v.base;
    }
  if (ch == 0) return -1;
  for (int g = 0; g < kGlyphCount; ++g)
    if (kCodepoints[g] == ch) return g;
  return -1;
}

void DrawText(Canvas& c, const FontCells& font, int x, int y, const std::u32string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    int mark = 0, g = GlyphOf(text[i], &mark);
    if (g < 0) continue;
    c.Blit(font.cells[g], x + 8 * static_cast<int>(i), y);
    if (mark) c.Blit(font.cells[mark], x + 8 * static_cast<int>(i), y - 8);
  }
}

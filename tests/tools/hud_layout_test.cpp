// The pictures leave room for what the game writes on them: every text lands on a calm,
// dark part of its panel (no border, marker or coloured line under it), the place
// pictures hide the black box the game paints beneath them, and the player blocks the
// modes draw on their bands stay in their places.
#include <algorithm>
#include <string>
#include <vector>

#include "asset_test_support.h"
#include "core/font.h"
#include "core/match/match_display.h"
#include "modes/dg/event_dg.h"
#include "modes/kk/event_kk.h"

namespace {

struct Area {
  const char* what;
  int x1, y1, x2, y2;  // screen pixels, x2 and y2 excluded
};

class HudLayoutTest : public AssetTest {
 protected:
  void SetUp() override {
    AssetTest::SetUp();
    ASSERT_EQ(LoadGraphicTiles("images\\font.bmp", kFontGlyphCount, 10, 12, 8, 8, glyphs, 0), 0);
    const int system = LoadGraphicFile("images\\system.bmp", 0);
    ASSERT_GT(system, 0);
    for (int i = 0; i < 42; ++i) {
      const CellRect& r = kHudRects[i];
      hud[i] = CutGraphic(r.x, r.y, r.w, r.h, system, 0);
    }
  }

  // The first pixel of an area that is not dark enough for light text, or "".
  static std::string Unquiet(const Area& a) {
    const uint16_t* px = headless::BackBuffer();
    for (int y = a.y1; y < a.y2; ++y)
      for (int x = a.x1; x < a.x2; ++x) {
        const uint16_t v = px[y * headless::kScreenWidth + x];
        const int r = (v >> 11) * 255 / 31, g = ((v >> 5) & 63) * 255 / 63, b = (v & 31) * 255 / 31;
        if (r >= 80 || g >= 80 || b >= 80)
          return std::string(a.what) + ": (" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                 std::to_string(r) + "," + std::to_string(g) + "," + std::to_string(b);
      }
    return {};
  }

  int32_t glyphs[kFontGlyphCount] = {};
  int hud[42] = {};
};

TEST_F(HudLayoutTest, StandingsOnTheCharacterSelectScreenLandOnTheirBoxes) {
  const int bg = LoadGraphicFile("images\\bgCharSele.bmp", 0);
  ASSERT_GT(bg, 0);
  ClearScreen();
  DrawGraphic(0, 0, bg, 1);
  for (int p = 0; p < 4; ++p) {
    const int x = 64 + 80 * p;
    // six digits and a sign: the widest total the screen writes ending at x + 16
    const Area areas[] = {{"total", x - 32, 232, x + 24, 240}, {"rank and its word", x, 240, x + 24, 248}};
    for (const Area& a : areas) EXPECT_EQ(Unquiet(a), "") << "player " << p << " should have a calm box there";
  }
  for (int p = 0; p < 4; ++p) {
    const int16_t x = static_cast<int16_t>(64 + 80 * p);
    DrawNumber(p % 2 ? -600000 : 420000, static_cast<int16_t>(x + 16), 232, glyphs);
    DrawNumber(p + 1, x, 240, glyphs);
    DrawFontString(u"とう", static_cast<int16_t>(x + 8), 240, glyphs);
  }
  SaveTestScreenshot("asset_char_select_standings", true);
}

struct Band {
  const char* file;
  int top, nameY;  // where the game draws the band and the names
  bool danmaku;    // the danmaku block also writes lives, shot stock and "はつ"
  const char* screenshot;
};
// Fighting, race and ceiling-break share the first band; danmaku draws its own higher.
constexpr Band kBands[] = {{"images\\bgSystemBottom.bmp", 184, 200, false, "asset_band_fighting"},
                           {"images\\bgSystemBottomDG.bmp", 176, 192, true, "asset_band_danmaku"}};

TEST_F(HudLayoutTest, EveryMatchBandLeavesItsTextsOnCalmBlocks) {
  for (const Band& band : kBands) {
    const int bg = LoadGraphicFile(band.file, 0);
    ASSERT_GT(bg, 0) << band.file;
    ClearScreen();
    DrawGraphic(0, band.top, bg, 1);
    for (int i = 0; i < 4; ++i) {
      const int m = 32 + 80 * i;
      std::vector<Area> areas = {
          // the longest name is five characters, its voicing marks in the cell row above
          {"name and its marks", m, band.nameY - 8, m + 40, band.nameY + 8},
          {"vitality", m, band.nameY + 8, m + 24, band.nameY + 16},
          {"score, six digits and a sign", m, 224, m + 56, 232},
      };
      if (band.danmaku) areas.push_back({"lives, shots and their word", m, 208, m + 64, 216});
      for (const Area& a : areas) EXPECT_EQ(Unquiet(a), "") << band.file << ", player " << i;
    }
  }
}

// The vitality bar as every match panel draws it: the fill, then the bar picture over
// it, then the vitality in white digits ending at m + 16 on the row above the bar's.
TEST_F(HudLayoutTest, VitalityDigitsReadOverTheBar) {
  const int m = 32, fill = MakeColor(255, 120, 48);
  // Where the bar picture draws on its own: nothing light under the digits.
  ClearScreen();
  DrawGraphic(m, 209, hud[1], 1);
  EXPECT_EQ(Unquiet({"the bar picture under the digits", m, 209, m + 24, 217}), "")
      << "a light line of the bar's own would cross the digits";
  // The fill still shows there, dimmed, on a quarter of the digits' cells at least.
  for (int vitality : {255, 60, 15}) {
    ClearScreen();
    PaintBox(m, 209, static_cast<int16_t>(m + vitality / 5), 216, fill, 1);
    DrawGraphic(m, 209, hud[1], 1);
    const uint16_t* px = headless::BackBuffer();
    int shown = 0, filled = 0;
    for (int y = 209; y < 216; ++y)
      for (int x = m; x < m + std::min(24, vitality / 5); ++x) {
        ++filled;
        shown += px[y * headless::kScreenWidth + x] == fill;
      }
    EXPECT_GE(4 * shown, filled) << "vitality " << vitality << ": the bar should still show under the digits ("
                                 << shown << " of " << filled << " fill pixels)";
  }
}

// Pixels of the area for which pixel(offset) holds.
template <class Pixel>
int Count(const Area& a, Pixel pixel) {
  int n = 0;
  for (int y = a.y1; y < a.y2; ++y)
    for (int x = a.x1; x < a.x2; ++x) n += pixel(y * headless::kScreenWidth + x);
  return n;
}

// Pixels of the area still showing the probe colour the screen was filled with.
int Holes(int x1, int y1, int x2, int y2) {
  const uint16_t* px = headless::BackBuffer();
  const uint16_t probe = px[headless::kScreenWidth * headless::kScreenHeight - 1];  // never drawn on
  return Count({"", x1, y1, x2, y2}, [&](int at) { return px[at] == probe; });
}

TEST_F(HudLayoutTest, PlacePicturesHideTheBlackBoxUnderThem) {
  // Over a screen of a colour no picture uses, so any hole in them shows.
  const int probe = MakeColor(0, 255, 0);
  struct Block {
    const char* what;
    int left, right;  // HUD cells at (m, 200) and (m + 24, 200); -1 for none
  };
  const Block blocks[] = {{"first place", 6, 10}, {"second place", 7, 10}, {"third place", 8, 10},
                          {"fourth place", 9, 10}, {"retired", 29, -1}};
  for (const Block& b : blocks) {
    ClearScreen();
    PaintBox(0, 0, 368, 272, probe, 1);
    DrawGraphic(32, 200, hud[b.left], 1);
    if (b.right >= 0) DrawGraphic(56, 200, hud[b.right], 1);
    EXPECT_EQ(Holes(40, 208, 80, 224), 0) << b.what << ": the box from (40, 208) to (80, 224) should be covered";
  }
  ClearScreen();
  PaintBox(0, 0, 368, 272, probe, 1);
  DrawGraphic(0, 0, hud[10], 1);
  EXPECT_EQ(Holes(0, 0, 24, 24), 0) << "the ribbon should fill its whole 24 x 24 cell";
}

// A mode's match with its own player blocks open to the test.
template <class Mode>
class BlocksShown : public Mode {
 public:
  using Mode::DrawPlayerBlocks;
};

// The first pixel outside every area that differs from the screen before, or "".
std::string ChangedOutside(const std::vector<uint16_t>& before, const std::vector<Area>& areas) {
  const uint16_t* px = headless::BackBuffer();
  for (int y = 0; y < headless::kScreenHeight; ++y)
    for (int x = 0; x < headless::kScreenWidth; ++x) {
      const bool inside = std::any_of(areas.begin(), areas.end(), [&](const Area& a) {
        return x >= a.x1 && x < a.x2 && y >= a.y1 && y < a.y2;
      });
      const int at = y * headless::kScreenWidth + x;
      if (!inside && px[at] != before[at])
        return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
    }
  return {};
}

// Each band with one block of every kind, drawn by the mode's own code: two players
// still in, one placed first, one retired. The sheet is kept for a person as well.
template <class Mode>
void CheckBlocksOnTheBand(const Band& band, const int32_t (&glyphs)[kFontGlyphCount]) {
  BlocksShown<Mode> match;
  EXPECT_STREQ(match.layout.bottomPanelFile, band.file) << "the band the mode loads";
  EXPECT_EQ(match.layout.bottomPanelY, band.top) << band.file << ": where the mode draws it";
  match.bottomPanel = LoadGraphicFile(band.file, 0);
  ASSERT_GT(match.bottomPanel, 0) << band.file;
  ASSERT_GT(DrawnPixels(match.bottomPanel, headless::kScreenWidth, headless::kScreenHeight), 0)
      << band.file << " draws nothing";
  std::copy(std::begin(glyphs), std::end(glyphs), match.settings.fontGlyphs);
  const char16_t* names[2] = {u"ばるばら", u"ぽぷら"};
  for (int i = 0; i < 2; ++i) {
    match.actors[i].name = names[i];
    match.actors[i].vitality = 150;
  }
  match.score[0][0] = 420;
  match.score[1][0] = -1200;
  match.place[2] = 0;
  match.place[3] = kPlaceRetired;

  ClearScreen();
  DrawBottomPanel(match, match.layout.bottomPanelY);
  const uint16_t* px = headless::BackBuffer();
  const std::vector<uint16_t> panel(px, px + headless::kScreenWidth * headless::kScreenHeight);
  match.DrawPlayerBlocks();
  SaveTestScreenshot(band.screenshot, true);
  const auto changed = [&](int at) { return px[at] != panel[at]; };

  // Block i at x = 32 + 80 i. Still in: name, bar and vitality from the name line, the
  // score at 224; placed or retired: its picture at (x, 200).
  std::vector<Area> blocks;
  const int fill = MakeColor(255, 120, 48);
  for (int i = 0; i < 2; ++i) {
    const int x = 32 + 80 * i, top = band.nameY;
    const std::string block = std::string(band.file) + ", player " + std::to_string(i);
    EXPECT_GT(Count({"name", x, top, x + 24, top + 8}, changed), 0)
        << block << ": the name from (" << x << ", " << top << ")";
    EXPECT_GT(Count({"bar", x, top + 9, x + 30, top + 16}, [&](int at) { return px[at] == fill; }), 0)
        << block << ": the vitality bar from (" << x << ", " << top + 9 << ")";
    const Area score{"score", x, 224, x + 56, 232}, stock{"lives and shots", x, 208, x + 64, 216};
    EXPECT_GT(Count(score, changed), 0) << block << ": the score from (" << x << ", 224)";
    blocks.push_back({"name and its marks", x, top - 8, x + 40, top + 8});
    blocks.push_back({"bar and vitality", x, top + 8, x + 56, top + 17});
    blocks.push_back(score);
    if (band.danmaku) {
      EXPECT_GT(Count(stock, changed), 0) << block << ": lives and shots from (" << x << ", 208)";
      blocks.push_back(stock);
    }
  }
  for (int i = 2; i < 4; ++i) {
    const int x = 32 + 80 * i;
    const Area picture{"place picture", x, 200, x + 48, 224};
    EXPECT_GT(2 * Count(picture, changed), 48 * 24)
        << band.file << (i == 2 ? ": first place" : ": retired") << " should cover most of (" << x
        << ", 200) to (" << x + 48 << ", 224)";
    blocks.push_back(picture);
  }
  EXPECT_EQ(ChangedOutside(panel, blocks), "") << band.file << ": drawn outside every block";
}

TEST_F(HudLayoutTest, BandsWithPlayingPlacedAndRetiredBlocks) {
  CheckBlocksOnTheBand<EventKK>(kBands[0], glyphs);
  CheckBlocksOnTheBand<EventDG>(kBands[1], glyphs);
}

}  // namespace

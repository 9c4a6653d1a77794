// Every team and character name fits every box the game writes it in: drawn where the
// game draws it, over the picture the game draws first, each pixel of the name (its
// voicing marks too) lands on the box's calm fill, never on a border, a face of the
// grid or a neighbouring block, and short of what the game draws further along the row.
#include <algorithm>
#include <string>
#include <vector>

#include "asset_test_support.h"
#include "core/actor.h"
#include "core/font.h"
#include "core/item.h"
#include "core/roster.h"

namespace {

enum class Names {
  kTeamShort,  // the team edit's: the eight teams
  kTeamFull,   // the character select and results: the eight teams and the player teams
  kCharacter,  // the character select and the match panels: the 59 characters
  kPickable,   // the team edit's: the characters, the random pick and an empty slot
  kSpoken,     // the message lines: a name followed by each of its dialogue lines
};

struct Box {
  const char* what;
  const char* picture;  // drawn at (0, pictureY) first; nullptr for a plain screen
  int pictureY;
  int x;
  std::vector<int> rows;  // the y of every line the game writes there
  int right;              // the first column the name must leave free
  Names names;
  // On the character select: the panel's offset from player 1's, whose figure mask the
  // name must stay off; -1 for no figure.
  int figureDx = -1, figureDy = 0;
};

// Pixels some figure covers at player 1's spot on the character select.
using FigureMask = std::vector<bool>;

// A match block is 76 wide from m - 4; the fighting, race and ceiling-break band has
// its names on row 200, the danmaku band on 192. Message lines run from x 32 in the
// band's window, which ends at 344. On the character select the team name and the
// member's name stay off every pixel any figure covers beside them.
std::vector<Box> Boxes() {
  std::vector<Box> boxes = {
      {"team edit question box", "images\\bgTeamSele.bmp", 0, 16, {56}, 92, Names::kTeamShort},
      {"team edit question box", "images\\bgTeamSele.bmp", 0, 16, {56}, 92, Names::kPickable},
      {"team edit lineup list", "images\\bgTeamSele.bmp", 0, 32, {80, 96, 112, 128}, 92, Names::kTeamShort},
      {"team edit lineup list", "images\\bgTeamSele.bmp", 0, 32, {80, 96, 112, 128, 144, 160}, 92,
       Names::kPickable},
      {"results", nullptr, 0, 144, {64, 104, 144, 184}, 368, Names::kTeamFull},
      {"fighting, race and ceiling-break message lines", "images\\bgSystemBottom.bmp", 184, 32, {240, 256}, 342,
       Names::kSpoken},
      {"danmaku message lines", "images\\bgSystemBottomDG.bmp", 176, 32, {240, 256}, 342, Names::kSpoken},
  };
  const int panelX[4] = {80, 80, 192, 192}, panelY[4] = {56, 136, 56, 136};
  for (int p = 0; p < 4; ++p) {
    const int dx = panelX[p] - 80, dy = panelY[p] - 56;
    boxes.push_back({"character select team", "images\\bgCharSele.bmp", 0, panelX[p], {panelY[p] + 16},
                     panelX[p] + 102, Names::kTeamFull, dx, dy});
    boxes.push_back({"character select name", "images\\bgCharSele.bmp", 0, panelX[p] + 8, {panelY[p] + 32},
                     panelX[p] + 102, Names::kCharacter, dx, dy});
  }
  for (int i = 0; i < 4; ++i) {
    const int m = 32 + 80 * i;
    boxes.push_back({"match band name", "images\\bgSystemBottom.bmp", 184, m, {200}, m + 70, Names::kCharacter});
    boxes.push_back({"danmaku band name", "images\\bgSystemBottomDG.bmp", 176, m, {192}, m + 70, Names::kCharacter});
  }
  return boxes;
}

std::vector<std::u16string> NamesOf(Names names) {
  std::vector<std::u16string> out;
  switch (names) {
    case Names::kTeamShort:
      for (int16_t t = 0; t < kTeamCount; ++t) out.push_back(GetTeamShortName(t));
      break;
    case Names::kTeamFull:
      for (int16_t t = 0; t < kTeamCount; ++t) out.push_back(GetTeamName(t));
      for (int16_t t = 11; t <= 14; ++t) out.push_back(GetTeamName(t));
      break;
    case Names::kCharacter:
    case Names::kPickable:
      for (int r = 0; r < kRosterSize; ++r) out.push_back(GetCharacterName(static_cast<uint32_t>(r)));
      if (names == Names::kPickable) {
        out.push_back(GetCharacterName(kRosterRandom));
        out.push_back(u"？？？");
      }
      break;
    case Names::kSpoken:
      for (int16_t r = 0; r < kRosterSize; ++r) {
        std::u16string lines[kDialogueLines];
        LoadDialogueLines(lines, r);
        for (const std::u16string& line : lines) out.push_back(GetCharacterName(static_cast<uint32_t>(r)) + line);
      }
      break;
  }
  return out;
}

class NameBoxesTest : public AssetTest {
 protected:
  void SetUp() override {
    AssetTest::SetUp();
    ASSERT_EQ(LoadGraphicTiles("images\\font.bmp", kFontGlyphCount, 10, 12, 8, 8, glyphs, 0), 0);
  }

  // "" when the text fits; else the first pixel that does not, and what lies under it.
  std::string Misfit(const Box& b, int picture, int y, const std::u16string& text, const FigureMask& figures) {
    ClearScreen();
    if (picture > 0) DrawGraphic(0, static_cast<int16_t>(b.pictureY), picture, 1);
    const uint16_t* px = headless::BackBuffer();
    const std::vector<uint16_t> under(px, px + headless::kScreenWidth * headless::kScreenHeight);
    DrawFontString(text, static_cast<int16_t>(b.x), static_cast<int16_t>(y), glyphs);
    for (int py = 0; py < headless::kScreenHeight; ++py)
      for (int x = 0; x < headless::kScreenWidth; ++x) {
        const size_t i = static_cast<size_t>(py) * headless::kScreenWidth + x;
        if (px[i] == under[i]) continue;
        const std::string at = "(" + std::to_string(x) + ", " + std::to_string(py) + ")";
        if (x >= b.right) return at + " is past column " + std::to_string(b.right - 1);
        if (b.figureDx >= 0 && figures[static_cast<size_t>(py - b.figureDy) * headless::kScreenWidth + x - b.figureDx])
          return at + " is where a figure stands";
        const uint16_t v = under[i];
        const int r = (v >> 11) * 255 / 31, g = ((v >> 5) & 63) * 255 / 63, bl = (v & 31) * 255 / 31;
        if (picture > 0 && (r >= 80 || g >= 80 || bl >= 80))
          return at + " falls on the picture's " + std::to_string(r) + "," + std::to_string(g) + "," +
                 std::to_string(bl);
      }
    // A pixel off the screen is not drawn at all: the name must end on it.
    if (b.x + 8 * static_cast<int>(text.size()) > headless::kScreenWidth) return "runs off the screen";
    return {};
  }

  // Every pixel any character of any team's body sheet covers, standing at player 1's
  // spot (160, 111) over a few frames of its pose.
  static FigureMask Figures() {
    FigureMask mask(static_cast<size_t>(headless::kScreenWidth) * headless::kScreenHeight, false);
    const int faces[4] = {LoadGraphicFile("images\\faceFront.bmp", 0), LoadGraphicFile("images\\faceSide.bmp", 0),
                          LoadGraphicFile("images\\faceRear.bmp", 0), LoadGraphicFile("images\\faceBack.bmp", 0)};
    ClearScreen();
    const uint16_t* px = headless::BackBuffer();
    const Item none;
    for (int16_t team : {0, 1, 2, 3, 4, 5, 6, 7, 11, 12, 13, 14}) {
      Actor a;
      a.LoadFightingBodySheet(team);
      for (int16_t r = 0; r < kRosterSize; ++r) {
        a.SetUpCharacter(faces[0], faces[1], faces[2], faces[3], r, 0);
        a.x = 160, a.y = 111, a.z = 0, a.facing = 1, a.actionState = 0;
        for (uint32_t frame = 0; frame < 60; frame += 10) {
          a.Draw(none, {}, frame, 0);
          for (int y = 63; y < 111; ++y)
            for (int x = 136; x < 184; ++x) {
              const size_t i = static_cast<size_t>(y) * headless::kScreenWidth + x;
              if (px[i] != 0) mask[i] = true;
            }
          PaintBox(136, 63, 184, 111, 0, 1);
        }
      }
      a.ReleaseGraphics();
    }
    for (int f : faces) ReleaseGraphic(f, 0);
    return mask;
  }

  int32_t glyphs[kFontGlyphCount] = {};
};

TEST_F(NameBoxesTest, EveryNameFitsEveryBoxThatShowsIt) {
  const FigureMask figures = Figures();
  ASSERT_NE(std::count(figures.begin(), figures.end(), true), 0) << "the figures should be drawn";
  for (const Box& b : Boxes()) {
    const int picture = b.picture != nullptr ? LoadGraphicFile(b.picture, 0) : 0;
    if (b.picture != nullptr) {
      ASSERT_GT(picture, 0) << b.picture;
    }
    for (const std::u16string& name : NamesOf(b.names)) {
      for (int y : b.rows) {
        EXPECT_EQ(Misfit(b, picture, y, name, figures), "")
            << "\"" << Utf8(name) << "\" should fit the " << b.what << " at (" << b.x << ", " << y << ")";
      }
    }
    if (picture > 0) ReleaseGraphic(picture, 0);
  }
}

}  // namespace

// The marks the team edit writes over its roster grid leave every face recognisable:
// with every character held as a captain (the holder's label on its black box, the
// captain mark and the owner's badge all drawn, as the game places them), at least three
// quarters of each face in the grid picture still show. (Faces laid high in their cells
// lost a third and more to the marks, the hair and brow all under the label.)
#include <string>
#include <vector>

#include "asset_test_support.h"
#include "core/font.h"
#include "core/roster.h"
#include "shell/team_edit.h"

namespace {

class TeamEditFacesTest : public AssetTest {
 protected:
  void SetUp() override {
    AssetTest::SetUp();
    ASSERT_EQ(LoadGraphicTiles("images\\font.bmp", kFontGlyphCount, 10, 12, 8, 8, glyphs, 0), 0);
    edit.background = LoadGraphicFile("images\\bgTeamSele.bmp", 0);
    const int sheet = LoadGraphicFile("images\\system.bmp", 0);
    ASSERT_GT(edit.background, 0);
    ASSERT_GT(sheet, 0);
    // Cut as the exhibition screen cuts them.
    edit.cursorCell = CutGraphic(0, 48, 32, 32, sheet, 0);
    for (int k = 0; k < 5; ++k) edit.badgeCells[k] = CutGraphic(64 + 16 * k, 0, 16, 8, sheet, 0);
  }

  std::vector<uint16_t> Screen() const {
    const uint16_t* px = headless::BackBuffer();
    return {px, px + headless::kScreenWidth * headless::kScreenHeight};
  }

  int32_t glyphs[kFontGlyphCount] = {};
  TeamEdit edit;
};

TEST_F(TeamEditFacesTest, HolderMarksLeaveEveryFaceRecognisable) {
  edit.editChoice = 1;
  edit.step = kMemberPick;
  edit.gridRow = 7;  // the cursor on the random cell, away from the faces
  edit.gridColumn = 6;
  for (int r = 0; r < kRosterSize; ++r) {
    edit.owner[r] = r % 4;
    edit.captainCode[r] = 1;
  }
  ClearScreen();
  DrawGraphic(0, 0, edit.background, 1);
  const std::vector<uint16_t> plain = Screen();
  ClearScreen();
  edit.Draw(glyphs);
  const std::vector<uint16_t> marked = Screen();

  for (int t = 0; t < kGridSize; ++t) {
    for (int s = 0; s < kGridSize; ++s) {
      const int16_t r = PickGridCell(t, s);
      if (r == kRosterRandom) continue;
      const int cx = s == 7 ? 56 : 96 + 40 * s, cy = 8 + 32 * t;
      const uint16_t fill = plain[(cy + 1) * headless::kScreenWidth + cx + 1];
      int face = 0, covered = 0;
      for (int y = cy + 1; y < cy + 31; ++y) {
        for (int x = cx + 1; x < cx + 31; ++x) {
          const size_t i = static_cast<size_t>(y) * headless::kScreenWidth + x;
          if (plain[i] == fill) continue;
          ++face;
          covered += marked[i] != plain[i];
        }
      }
      ASSERT_GT(face, 0) << "roster " << r << " should show a face in its cell";
      EXPECT_LE(4 * covered, face) << "roster " << r << ": the marks should hide at most a quarter of the face, not "
                                   << covered << " of " << face << " pixels";
    }
  }
}

}  // namespace

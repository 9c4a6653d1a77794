// Screens of the generated figures drawn by the game's own actor drawing: a gallery of
// poses with and without items, written to $MORVANE_TEST_OUT for a person to look at,
// and a check that a standing figure shows its face where the body leaves room for it.
#include <string>
#include <vector>

#include "asset_test_support.h"
#include "core/actor.h"
#include "core/item.h"

namespace {

struct Shown {
  int16_t state;
  int32_t stateFrame;
  int16_t kind;  // carried item kind, 0 none
};

class PoseGalleryTest : public AssetTest {
 protected:
  void SetUp() override {
    AssetTest::SetUp();
    faces[0] = LoadGraphicFile("images\\faceFront.bmp", 0);
    faces[1] = LoadGraphicFile("images\\faceSide.bmp", 0);
    faces[2] = LoadGraphicFile("images\\faceRear.bmp", 0);
    faces[3] = LoadGraphicFile("images\\faceBack.bmp", 0);
    ASSERT_EQ(LoadGraphicTiles("images\\item.bmp", kItemCellCount, 5, 5, 32, 32, itemCells, 0), 0);
    int sheet = LoadGraphicFile("images\\system.bmp", 0);
    for (int i = 0; i < 42; ++i)
      hud[i] = CutGraphic(kHudRects[i].x, kHudRects[i].y, kHudRects[i].w, kHudRects[i].h, sheet, 0);
  }

  // Draws one actor of the team standing at (x, y) in the given state.
  void Put(int team, int roster, const Shown& s, int16_t x, int16_t y, int mode,
           int16_t facing = 1) {
    Actor a;
    a.SetUpCharacter(faces[0], faces[1], faces[2], faces[3], static_cast<int16_t>(roster), 2);
    if (mode == 0) a.LoadFightingBodySheet(static_cast<int16_t>(team));
    if (mode == 1) a.LoadRaceBodySheet(static_cast<int16_t>(team));
    if (mode == 2) a.LoadDanmakuBodySheet(static_cast<int16_t>(team));
    a.x = x, a.y = y, a.z = 0, a.facing = facing;
    a.actionState = s.state;
    a.stateFrame = s.stateFrame;
    Item item;
    item.kind = s.kind;
    item.SetUp(0);
    item.SelectGraphics(itemCells);
    a.carriedKind = s.kind;
    a.carriedItem = 0;
    a.Draw(item, std::span<const int32_t>(hud, 42), 0, 0);
    a.ReleaseGraphics();
  }

  void Gallery(const std::string& name, int mode, const std::vector<Shown>& shown) {
    ClearScreen();
    PaintBox(0, 0, 368, 272, MakeColor(96, 120, 96), 1);
    for (size_t i = 0; i < shown.size(); ++i) {
      int col = static_cast<int>(i % 7), row = static_cast<int>(i / 7);
      Put(static_cast<int>(i % 8), static_cast<int>((i * 7) % 59), shown[i], static_cast<int16_t>(28 + 52 * col),
          static_cast<int16_t>(60 + 64 * row), mode);
    }
    PresentFrame();
    SaveTestScreenshot(name);
  }

  int faces[4] = {};
  int32_t itemCells[kItemCellCount] = {};
  int32_t hud[42] = {};
};

TEST_F(PoseGalleryTest, StandingFigureShowsItsFaceAboveTheBody) {
  ClearScreen();
  const uint16_t ground = headless::BackBuffer()[0];
  Put(0, 0, {0, 0, 0}, 100, 120, 0);
  // head centre 36 above the feet, chest 20 above, feet just above the ground line
  for (int dy : {36, 20, 3})
    EXPECT_NE(headless::BackBuffer()[(120 - dy) * headless::kScreenWidth + 100], ground)
        << "a standing figure should cover the point " << dy << " above its feet";
  EXPECT_EQ(headless::BackBuffer()[(120 - 60) * headless::kScreenWidth + 100], ground) << "nothing far above the head";
}

// The head of a standing figure spans 18 x 20 pixels from 47 above its feet, its face
// to the front. A carried item may touch its edge but must not cross it.
TEST_F(PoseGalleryTest, ACarriedFoldedUmbrellaLeavesTheFaceClear) {
  for (int16_t facing : {1, -1}) {
    for (int roster : {0, 13, 40}) {
      std::vector<uint16_t> bare, carrying;
      for (int16_t kind : {int16_t{0}, int16_t{4}}) {
        ClearScreen();
        Put(1, roster, {0, 0, kind}, 100, 120, 0, facing);
        const uint16_t* px = headless::BackBuffer();
        (kind == 0 ? bare : carrying).assign(px, px + headless::kScreenWidth * headless::kScreenHeight);
      }
      int covered = 0, head = 0;
      const int left = facing == 1 ? 100 - 10 : 100 - 8;
      for (int y = 120 - 47; y < 120 - 27; ++y)
        for (int x = left; x < left + 18; ++x) {
          const size_t i = static_cast<size_t>(y) * headless::kScreenWidth + x;
          head += bare[i] != 0;
          covered += bare[i] != 0 && carrying[i] != bare[i];
        }
      ASSERT_GT(head, 150) << "the head box should hold the head";
      EXPECT_LE(covered, 6) << "the umbrella covers " << covered << " of the head's " << head
                            << " pixels, facing " << facing << ", roster " << roster;
    }
  }
}

TEST_F(PoseGalleryTest, GalleriesOfEveryMode) {
  // standing, walking, dashing, jumping, hit, lying, getting up, armed swings, throws,
  // strikes, holding overhead, climbing, item stance, spell card
  Gallery("poses_fighting", 0,
          {{0, 0, 0},    {1, 8, 0},    {2, 7, 0},    {11, 6, 0},    {61, 0, 0},    {63, 0, 0},   {67, 0, 0},
           {0, 0, 1},    {0, 0, 4},    {0, 0, 11},   {111, 6, 3},   {111, 9, 1},   {116, 3, 12}, {116, 9, 11},
           {201, 8, 0},  {215, 12, 0}, {217, 9, 0},  {203, 10, 0},  {65, 0, 0},    {81, 0, 0},   {98, 0, 0},
           {171, 0, 0},  {161, 4, 2},  {176, 0, 5},  {14, 0, 0},    {264, 7, 0},   {73, 1, 0},   {13, 0, 0}});
  Gallery("poses_race", 1,
          {{3, 0, 0},  {3, 7, 0},  {5, 0, 0},   {26, 0, 0},  {27, 3, 0},  {27, 14, 1}, {36, 2, 0},
           {36, 8, 0}, {37, 14, 0}, {39, 2, 0}, {40, 9, 0},  {43, 0, 0},  {48, 8, 0},  {226, 2, 0},
           {226, 9, 0}, {231, 9, 0}, {241, 9, 1}, {243, 8, 12}, {251, 9, 3}, {30, 22, 0}, {13, 0, 0}});
  Gallery("poses_danmaku", 2,
          {{101, 0, 0}, {101, 8, 0}, {101, 14, 3}, {101, 8, 12}, {103, 0, 0}, {104, 0, 0}, {105, 0, 0},
           {271, 3, 0}, {271, 8, 0}, {271, 12, 0}, {272, 8, 0}, {272, 14, 0}, {276, 3, 1}, {276, 12, 1},
           {281, 6, 4}, {281, 12, 4}, {0, 0, 0},   {201, 8, 0}, {171, 0, 0},  {61, 0, 0},  {67, 0, 0}});
}

}  // namespace

// The generated asset set, loaded the way the game loads it: every picture through the
// platform's loaders with the sizes and cells the game cuts, every sound and music
// layer through the sound loader and its header.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "asset_test_support.h"

namespace {

// The path is borrowed: it points at a literal or into a string that must outlive the Picture.
struct Picture {
  const char* path;
  int width, height;
};

// fmt must hold exactly one int conversion; a result over 63 characters is cut short. With "%03d",
// 7 gives 007.
std::string Num(const char* fmt, int n) {
  char buf[64];
  std::snprintf(buf, sizeof buf, fmt, n);
  return buf;
}

// Reads a graphic back by drawing it at the top left of a cleared screen, so where it draws
// nothing the cleared value is returned. The buffer's rows are a screen width apart, not w, and w
// and h must fit the screen because nothing here clips them.
std::vector<uint16_t> DrawnCopy(int handle, int w, int h) {
  ClearScreen();
  DrawGraphic(0, 0, handle, 1);
  const uint16_t* px = headless::BackBuffer();
  std::vector<uint16_t> out;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) out.push_back(px[y * headless::kScreenWidth + x]);
  return out;
}

using AssetSetTest = AssetTest;

TEST_F(AssetSetTest, EveryWholePictureLoadsAtItsSize) {
  std::vector<Picture> pictures = {
      {"images\\system.bmp", 432, 128},        {"images\\faceFront.bmp", 288, 480},
      {"images\\faceSide.bmp", 288, 480},      {"images\\faceRear.bmp", 288, 480},
      {"images\\faceBack.bmp", 288, 480},      {"images\\bgTitle.bmp", 368, 272},
      {"images\\bgExhibition.bmp", 368, 272},  {"images\\bgTeamSele.bmp", 368, 272},
      {"images\\bgCharSele.bmp", 368, 272},    {"images\\bgSystemTop.bmp", 368, 24},
      {"images\\bgSystemBottom.bmp", 368, 88}, {"images\\bgSystemBottomDG.bmp", 368, 96},
      {"images\\bgKakutou01.bmp", 368, 160},   {"images\\bgDanmaku.bmp", 368, 160},
      {"images\\bgTamawari.bmp", 368, 160},    {"images\\bgCrossEffect.bmp", 56, 40},
  };
  // courses 3, 5, 11, 12 and 14 are 360 long, their pictures as wide as the screen;
  // the rest 496
  const std::set<int> shortCourses = {3, 5, 11, 12, 14};
  std::vector<std::string> coursePaths;
  for (int c = 1; c <= 16; ++c) coursePaths.push_back(Num("images\\bgCross%02d.bmp", c));
  // The pointers are taken only once coursePaths is complete: a later push_back could reallocate
  // the vector and leave earlier c_str() pointers dangling.
  for (int c = 1; c <= 16; ++c)
    pictures.push_back({coursePaths[c - 1].c_str(), shortCourses.count(c) ? 368 : 496, 160});
  for (const Picture& p : pictures) {
    int h = LoadGraphicFile(p.path, 0);
    // A missing picture ends the test, since the calls below need a handle; a wrong size is only
    // noted and the loop goes on to the next picture.
    ASSERT_GT(h, 0) << p.path << " should load";
    EXPECT_EQ(GraphicWidth(h), p.width) << p.path;
    EXPECT_EQ(GraphicHeight(h), p.height) << p.path;
    EXPECT_GT(DrawnPixels(h, p.width, p.height), 0) << p.path << " should show something";
    ReleaseGraphic(h, 0);
  }
}

TEST_F(AssetSetTest, BackgroundsAndBandsHaveNoTransparentHoles) {
  // drawn first on a cleared screen, a hole would show as a black gap
  std::vector<std::string> paths = {"images\\bgTitle.bmp",        "images\\bgExhibition.bmp", "images\\bgTeamSele.bmp",
                                    "images\\bgCharSele.bmp",     "images\\bgSystemTop.bmp",  "images\\bgSystemBottom.bmp",
                                    "images\\bgSystemBottomDG.bmp", "images\\bgKakutou01.bmp",  "images\\bgDanmaku.bmp",
                                    "images\\bgTamawari.bmp"};
  for (int c = 1; c <= 16; ++c) paths.push_back(Num("images\\bgCross%02d.bmp", c));
  for (const std::string& path : paths) {
    int h = LoadGraphicFile(path.c_str(), 0);
    ASSERT_GT(h, 0) << path;
    const int w = GraphicWidth(h), ht = GraphicHeight(h);
    // Looks at the picture one screen width at a time, since only what lands on the screen can be
    // read back. On a screen 368 wide, a course of 496 takes two passes: left 0 shows 368 columns,
    // then left 368 shows the remaining 128.
    for (int left = 0; left < w; left += headless::kScreenWidth) {
      int shown = std::min(headless::kScreenWidth, w - left);
      ClearScreen();
      // The negative x slides the wanted strip to the screen's left edge, so the count below can
      // start at column 0.
      DrawGraphic(-left, 0, h, 1);
      int holes = 0;
      // A hole is any pixel that still reads 0 after the draw, so a picture pixel that is itself
      // drawn as 0 fails as well.
      for (int y = 0; y < ht && y < headless::kScreenHeight; ++y)
        for (int x = 0; x < shown; ++x) holes += headless::BackBuffer()[y * headless::kScreenWidth + x] == 0;
      EXPECT_EQ(holes, 0) << path << " has transparent pixels from x " << left;
    }
    ReleaseGraphic(h, 0);
  }
}

// Checks the whole sheet before cutting it: its size must be exactly the grid's, so that no cell
// hangs over the edge and no strip is left over. The bullets, for example, need 8 * 8 by 3 * 8, a
// picture of 64 x 24.
TEST_F(AssetSetTest, TiledSheetsCutIntoTheirCells) {
  struct Sheet {
    std::string path;
    int count, across, down, w, h;
  };
  // In each row count equals across times down; keep it so when adding a sheet, as the cells are
  // expected to fill the grid.
  std::vector<Sheet> sheets = {
      {"images\\font.bmp", 120, 10, 12, 8, 8},
      {"images\\item.bmp", 25, 5, 5, 32, 32},
      {"images\\bullet.bmp", 24, 8, 3, 8, 8},
  };
  const char* modes[3] = {"images\\bodyKakutou%03d.bmp", "images\\bodyCross%03d.bmp", "images\\bodyDanmaku%03d.bmp"};
  // Three name patterns with eight numbers each add 24 body sheets to the three above, each of
  // them 480 x 576.
  for (const char* m : modes)
    for (int t = 1; t <= 8; ++t) sheets.push_back({Num(m, t), 120, 10, 12, 48, 48});
  for (const Sheet& s : sheets) {
    int whole = LoadGraphicFile(s.path.c_str(), 0);
    ASSERT_GT(whole, 0) << s.path;
    EXPECT_EQ(GraphicWidth(whole), s.across * s.w) << s.path;
    EXPECT_EQ(GraphicHeight(whole), s.down * s.h) << s.path;
    ReleaseGraphic(whole, 0);
    // The loader writes one handle per cell into this buffer, so it needs its full size before the
    // call.
    std::vector<int> cells(s.count);
    ASSERT_EQ(LoadGraphicTiles(s.path.c_str(), s.count, s.across, s.down, s.w, s.h, cells.data(), 0), 0) << s.path;
    for (int c : cells) {
      EXPECT_EQ(GraphicWidth(c), s.w) << s.path;
      EXPECT_EQ(GraphicHeight(c), s.h) << s.path;
      ReleaseGraphic(c, 0);
    }
  }
}

// A sheet of the right size can still have blank cells, which the cutting test would pass; here
// each cell must draw at least one pixel. The arrays must be as long as the counts given to the
// loader.
TEST_F(AssetSetTest, ItemAndBulletCellsAllShowAPicture) {
  int items[25], bullets[24];
  ASSERT_EQ(LoadGraphicTiles("images\\item.bmp", 25, 5, 5, 32, 32, items, 0), 0);
  ASSERT_EQ(LoadGraphicTiles("images\\bullet.bmp", 24, 8, 3, 8, 8, bullets, 0), 0);
  for (int i = 0; i < 25; ++i) EXPECT_GT(DrawnPixels(items[i], 32, 32), 0) << "item cell " << i;
  for (int i = 0; i < 24; ++i) EXPECT_GT(DrawnPixels(bullets[i], 8, 8), 0) << "bullet cell " << i;
}

TEST_F(AssetSetTest, SystemSheetHoldsEveryHudCursorAndBadgeCell) {
  // The order gives the index in a failure its meaning: 0 to 41 are the HUD rectangles, 42 is the
  // cursor and 43 to 47 are the badges.
  std::vector<CellRect> cells(kHudRects, kHudRects + 42);
  cells.push_back({0, 48, 32, 32});  // team-edit cursor
  for (int b = 0; b < 5; ++b) cells.push_back({64 + 16 * b, 0, 16, 8});  // player badges, free badge
  int sheet = LoadGraphicFile("images\\system.bmp", 0);
  ASSERT_GT(sheet, 0);
  for (size_t i = 0; i < cells.size(); ++i) {
    const CellRect& r = cells[i];
    int h = CutGraphic(r.x, r.y, r.w, r.h, sheet, 0);
    ASSERT_GT(h, 0) << "cell " << i << " should lie inside system.bmp";
    EXPECT_GT(DrawnPixels(h, r.w, r.h), 0) << "cell " << i << " at (" << r.x << ", " << r.y << ") is empty";
  }
}

// The team edit lays a player's badge (16 x 8) at (8, 17) of every face cell it owns:
// the badge must leave most of the face in view.
TEST_F(AssetSetTest, TeamEditBadgesLeaveTheFacesInView) {
  const int background = LoadGraphicFile("images\\bgTeamSele.bmp", 0);
  const int sheet = LoadGraphicFile("images\\system.bmp", 0);
  ASSERT_GT(background, 0);
  ASSERT_GT(sheet, 0);
  for (int b = 0; b < 5; ++b) {
    const int badge = CutGraphic(64 + 16 * b, 0, 16, 8, sheet, 0);
    // Three sample cells, the first in the corner: column 0, row 0 is at (96, 8), column 3, row 2
    // at (216, 72) and column 5, row 6 at (296, 200).
    for (const auto& [s, t] : {std::pair{0, 0}, std::pair{3, 2}, std::pair{5, 6}}) {
      const int x = 96 + 40 * s, y = 8 + 32 * t;  // the face cell
      ClearScreen();
      DrawGraphic(0, 0, background, 0);
      const uint16_t* px = headless::BackBuffer();
      // This has to be a copy: px points into the live buffer, so after the badge is drawn it
      // shows the new pixels, and comparing it with itself would find no change.
      const std::vector<uint16_t> before(px, px + headless::kScreenWidth * headless::kScreenHeight);
      DrawGraphic(x + 8, y + 17, badge, 1);
      // Counts the pixels of the 32 x 32 cell that the badge changed. The badge covers x + 8 to x
      // + 23 and y + 17 to y + 24, so it lies wholly inside; a badge pixel of the same colour as
      // the background under it isn't counted.
      int covered = 0;
      for (int v = y; v < y + 32; ++v)
        for (int u = x; u < x + 32; ++u) covered += px[v * headless::kScreenWidth + u] != before[v * headless::kScreenWidth + u];
      EXPECT_GT(covered, 0) << "badge " << b << " shows";
      // The badge's rectangle has 128 pixels, so at most 40 of them may cover what lies beneath.
      EXPECT_LE(covered, 40) << "badge " << b << " hides " << covered << " pixels of the face in column " << s
                             << ", row " << t;
    }
  }
}

TEST_F(AssetSetTest, FacesFillEveryCellAndAreAllDifferent) {
  const char* sheets[4] = {"images\\faceFront.bmp", "images\\faceSide.bmp", "images\\faceRear.bmp",
                           "images\\faceBack.bmp"};
  for (int v = 0; v < 4; ++v) {
    int sheet = LoadGraphicFile(sheets[v], 0);
    ASSERT_GT(sheet, 0) << sheets[v];
    // Holds whole cells as pixel lists, so insert reports a repeat only when all 48 x 48 pixels
    // match; one different pixel is enough to pass.
    std::set<std::vector<uint16_t>> seen;
    // roster 0..58 at ((r mod 6) * 48, (r div 6) * 48), and the second face of 29 at (240, 432)
    for (int r = 0; r <= 59; ++r) {
      // Six cells to a row: r = 58 gives column 4, row 9, so (192, 432), and 59 takes the last
      // cell of the 288 x 480 sheet.
      int x = r == 59 ? 240 : (r % 6) * 48, y = r == 59 ? 432 : (r / 6) * 48;
      int cell = CutGraphic(x, y, 48, 48, sheet, 0);
      ASSERT_GT(cell, 0) << sheets[v] << " cell " << r;
      EXPECT_GT(DrawnPixels(cell, 48, 48), 100) << sheets[v] << " cell " << r << " shows no head";
      if (v == 0) {
        EXPECT_TRUE(seen.insert(DrawnCopy(cell, 48, 48)).second) << "front face " << r << " repeats another";
      }
    }
  }
}

// Checks both ways: the eleven frames listed as unused must be completely empty, and the other 109
// need more than 20 pixels. A pose that starts using one of the listed frames therefore needs the
// list changed along with the sheets.
TEST_F(AssetSetTest, BodyFramesAreDrawnExceptThoseNoPoseUses) {
  // frames no pose draws stay empty; every other frame shows part of a figure
  const std::set<int> unused = {16, 17, 34, 35, 36, 37, 38, 107, 108, 109, 119};
  const char* modes[3] = {"images\\bodyKakutou%03d.bmp", "images\\bodyCross%03d.bmp", "images\\bodyDanmaku%03d.bmp"};
  for (const char* m : modes)
    for (int t = 1; t <= 8; ++t) {
      std::string path = Num(m, t);
      int frames[120];
      ASSERT_EQ(LoadGraphicTiles(path.c_str(), 120, 10, 12, 48, 48, frames, 0), 0) << path;
      for (int f = 0; f < 120; ++f) {
        int n = DrawnPixels(frames[f], 48, 48);
        if (unused.count(f)) EXPECT_EQ(n, 0) << path << " frame " << f;
        else EXPECT_GT(n, 20) << path << " frame " << f << " shows nothing";
        ReleaseGraphic(frames[f], 0);
      }
    }
}

// ---- sounds ---------------------------------------------------------------------------

struct WavInfo {
  // These stay 0 when the file is missing or is no WAVE, so a check for PCM, format 1, fails on
  // them.
  int format = 0, channels = 0, rate = 0, bits = 0;
  // Counted per channel, not in bytes; -1 means no data chunk was read after a format chunk.
  long samples = -1;
};

// Reads the header without the game's loader, walking the chunks in file order. The format chunk
// has to come before the data chunk, because the sample count is worked out from its channels and
// bits.
WavInfo ReadWavHeader(const std::string& path) {
  WavInfo w;
  std::ifstream f(path, std::ios::binary);
  std::vector<unsigned char> b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  auto u16 = [&](size_t o) { return b[o] | (b[o + 1] << 8); };
  auto u32 = [&](size_t o) { return static_cast<long>(u16(o) | (u16(o + 2) << 16)); };
  // The size is tested first, so an empty or missing file returns before the tags are read.
  if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" || std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
    return w;
  for (size_t o = 12; o + 8 <= b.size();) {
    std::string id(b.begin() + o, b.begin() + o + 4);
    long len = u32(o + 4);
    // The eight bytes of id and length and the sixteen of the basic format make 24; the last field
    // read, bits, ends at o + 23.
    if (id == "fmt " && o + 24 <= b.size()) {
      w.format = u16(o + 8), w.channels = u16(o + 10), w.rate = static_cast<int>(u32(o + 12)), w.bits = u16(o + 22);
    } else if (id == "data" && w.channels > 0 && w.bits > 0) {
      // Divides by the bytes of one sample across all channels: 16-bit mono has 2, so 2204 bytes
      // are 1102 samples.
      w.samples = len / (w.channels * w.bits / 8);
    }
    // RIFF chunks start on even offsets, and the pad byte isn't part of the length: a chunk of 5
    // bytes moves o on by 8 + 5 + 1 = 14.
    o += 8 + static_cast<size_t>(len) + (len & 1);
  }
  return w;
}

// Effects with the hold frames the game gives them (the system sounds and the tables of
// the match controllers).
const std::pair<int, int> kHolds[] = {
    {0, 3},    {1, 4},    {3, 5},    {4, 10},   {5, 15},   {6, 9},    {7, 17},   {8, 10},   {9, 33},
    {10, 21},  {11, 31},  {12, 29},  {13, 13},  {14, 40},  {15, 30},  {16, 6},   {18, 4},   {19, 9},
    {21, 10},  {22, 19},  {25, 38},  {26, 50},  {28, 27},  {35, 40},  {36, 30},  {38, 20},  {39, 20},
    {40, 20},  {41, 62},  {50, 113}, {51, 52},  {52, 63},  {53, 30},  {54, 11},  {55, 65},  {56, 74},
    {57, 29},  {58, 122}, {59, 18},  {60, 26},  {61, 84},  {101, 6},  {102, 5},  {103, 94}, {104, 93},
    {105, 92}, {106, 87}, {107, 32}, {108, 23}, {109, 95}, {110, 95}, {111, 95}, {112, 26}, {113, 36},
};

TEST_F(AssetSetTest, EffectsLoadAndLastAboutTheirHoldTime) {
  // Guards the table itself: an effect dropped from it would otherwise just go untested.
  EXPECT_EQ(sizeof kHolds / sizeof kHolds[0], 54u) << "the game loads 54 effects";
  for (auto [number, hold] : kHolds) {
    std::string path = Num("sounds\\se%03d.wav", number);
    int h = LoadSoundFile(path.c_str(), 3, -1);
    EXPECT_GT(h, 0) << path << " should load";
    ReleaseSound(h, 0);
    // The loader above gets the path with a backslash, as the game writes it; a plain file stream
    // needs the forward slash where a backslash is no separator.
    WavInfo w = ReadWavHeader(Num("sounds/se%03d.wav", number));
    EXPECT_EQ(w.format, 1) << path << " should be PCM";
    EXPECT_EQ(w.channels, 1) << path;
    EXPECT_EQ(w.rate, 22050) << path;
    EXPECT_EQ(w.bits, 16) << path;
    // One frame at 60 a second is 367.5 samples, so a hold of 3 wants about 1102 and passes from
    // 735 to 1470.
    double frames = w.samples / (22050.0 / 60.0);
    EXPECT_NEAR(frames, hold, 1.0) << path << " should last about its " << hold << " hold frames";
  }
  // every effect sounds different: no two files hold the same samples
  std::set<std::string> contents;
  // Compares whole files, headers included. Two files that can't be read both come back empty, so
  // the second is reported as a repeat.
  for (auto [number, hold] : kHolds) {
    std::ifstream f(Num("sounds/se%03d.wav", number), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(contents.insert(bytes).second) << "se" << number << " repeats another effect";
  }
  int jingle = LoadSoundFile("sounds\\jingle01.wav", 3, -1);
  EXPECT_GT(jingle, 0);
  WavInfo j = ReadWavHeader("sounds/jingle01.wav");
  EXPECT_GT(j.samples, 22050) << "the end jingle should last more than a second";
}

TEST_F(AssetSetTest, MusicLayersMatchEachOther) {
  const char* tracks[] = {"01_charsele", "11_tarsel", "12_brinde", "13_vosker", "14_lumiqa", "15_sorren", "21_common"};
  for (const char* t : tracks) {
    std::string a = std::string("music/") + t + "_a.wav", b = std::string("music/") + t + "_b.wav";
    for (const std::string& p : {a, b}) {
      // Drops the six characters of "music/" and puts the game's backslash form in their place.
      std::string gamePath = "music\\" + p.substr(6);
      int h = LoadSoundFile(gamePath.c_str(), 3, -1);
      EXPECT_GT(h, 0) << gamePath << " should load";
      ReleaseSound(h, 0);
    }
    WavInfo wa = ReadWavHeader(a), wb = ReadWavHeader(b);
    EXPECT_EQ(wa.format, 1) << a;
    EXPECT_EQ(wa.rate, wb.rate) << t << ": both layers at one rate";
    EXPECT_EQ(wa.channels, wb.channels) << t;
    EXPECT_EQ(wa.bits, wb.bits) << t;
    // Exact to the sample: layers of unequal length would drift apart if each were repeated on its
    // own.
    EXPECT_EQ(wa.samples, wb.samples) << t << ": the layers play in step, so they must be equally long";
    // An unreadable file gives -1 / 0.0, minus infinity in floating point, which fails the lower
    // bound below.
    double seconds = wa.samples / static_cast<double>(wa.rate);
    EXPECT_GE(seconds, 30.0) << t;
    EXPECT_LE(seconds, 60.0) << t;
  }
}

}  // namespace

// The generated course pictures against the courses the game plays: at points taken
// from the course descriptions, the picture shows the ground, water, goal, trip spots,
// slowing ground, triggers and climbing faces the racers meet there, and every start
// lane and item point stands on something a racer can stand on. A stage point
// (x, y, z) shows at picture row y - z - 24.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "asset_test_support.h"
#include "core/actor.h"
#include "stages/cc_courses.h"
#include "tools/assets/course_palette.h"

namespace {

using course_art::Palette;

// Pixels are stored top row first, so row 0 is the top of the screen. A default Picture has height
// 0 and no pixels; Load returns that on failure, and the tests catch it by requiring height 160.
struct Picture {
  int width = 0, height = 0;
  std::vector<Rgb> px;
  // Does no range check: row must be within 0 to height - 1 and x within 0 to width - 1 before the
  // call.
  Rgb At(int x, int row) const { return px[static_cast<size_t>(row) * width + x]; }
};

// Reads the generator's 24-bit bottom-up BMP.
Picture Load(int course) {
  // The path is relative, so the test has to run from the directory that holds images. Course 5
  // reads images/bgCross05.bmp.
  char path[32];
  std::snprintf(path, sizeof path, "images/bgCross%02d.bmp", course);
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Picture p;
  // 54 bytes are the two BMP headers. A file that did not open leaves d empty and also ends here,
  // before le32 reads any header field.
  if (d.size() < 54) return p;
  // BMP header fields are little-endian, lowest byte first, so they are put together byte by byte
  // whatever the machine's own order.
  auto le32 = [&](size_t at) { return d[at] | d[at + 1] << 8 | d[at + 2] << 16 | d[at + 3] << 24; };
  const int offset = le32(10);
  p.width = le32(18);
  p.height = le32(22);
  // Each stored row is padded to a multiple of 4 bytes: a width of 306 takes 918 bytes of colour
  // and a stride of 920.
  const int stride = (p.width * 3 + 3) & ~3;
  // A file cut short gives the empty picture rather than a partly filled one, so the loop below
  // never reads past d.
  if (d.size() < static_cast<size_t>(offset + stride * p.height)) return Picture{};
  p.px.resize(static_cast<size_t>(p.width) * p.height);
  for (int row = 0; row < p.height; ++row)
    for (int x = 0; x < p.width; ++x) {
      // Turns the picture the right way up: with height 160, row 0 comes from stored row 159. The
      // three bytes of a pixel are blue, green, red, hence the reversed indices in the next line.
      const size_t at = offset + static_cast<size_t>(p.height - 1 - row) * stride + x * 3;
      p.px[static_cast<size_t>(row) * p.width + x] = Rgb{d[at + 2], d[at + 1], d[at]};
    }
  return p;
}

// What a probe can expect at a point. A new kind needs its words in Name and its colours in Is,
// and a place in Standable's list if a racer can stand on it.
enum class Shows { Ground, Water, Goal, Trip, Slowing, Trigger, Ledge, StartLine, Rock, Surface, Air };

const char* Name(Shows s) {
  switch (s) {
    case Shows::Ground: return "walkable ground";
    case Shows::Water: return "water";
    case Shows::Goal: return "the goal";
    case Shows::Trip: return "a trip spot";
    case Shows::Slowing: return "slowing ground";
    case Shows::Trigger: return "a trigger spot";
    case Shows::Ledge: return "the start ledge";
    case Shows::StartLine: return "the start line";
    case Shows::Rock: return "rock";
    case Shows::Surface: return "the surface band";
    case Shows::Air: return "air";
  }
  return "?";
}

// Matches colours exactly, with no tolerance, so a shade the generator adds has to be listed here
// before a probe on it can pass. The palette p holds the colours that depend on the course; the k
// constants are the same for every course.
bool Is(Shows s, Rgb c, const Palette& p) {
  using namespace course_art;
  auto any = [c](std::initializer_list<Rgb> set) {
    for (Rgb x : set)
      if (x == c) return true;
    return false;
  };
  switch (s) {
    case Shows::Ground: return any({p.top, p.topAlt, p.topLit, p.topShade, p.rim});
    case Shows::Water: return any({p.water, p.waterAlt, p.waterFace});
    case Shows::Goal: return any({kGoalDark, kGoalLight});
    case Shows::Trip: return any({kStone, kStoneAlt});
    case Shows::Slowing: return any({kMud, kMudAlt});
    case Shows::Trigger: return c == kTrigger;
    case Shows::Ledge: return c == kLedgeTop;
    case Shows::StartLine: return c == kStartLine;
    case Shows::Rock: return any({p.rock, p.rockAlt});
    case Shows::Surface: return c == kSurfaceBand;
    // Air has no colours of its own here: it is what remains once water, rock, the surface band
    // and the under-wall colours are ruled out. The calls back into Is go one level deep, since
    // those three kinds are plain colour lookups.
    case Shows::Air:
      return !Is(Shows::Water, c, p) && !Is(Shows::Rock, c, p) && !Is(Shows::Surface, c, p) &&
             !any({kUnderWall, kUnderWallAlt});
  }
  return false;
}

// Anything a racer can stand (or swim) on.
bool Standable(Rgb c, const Palette& p) {
  for (Shows s : {Shows::Ground, Shows::Water, Shows::Goal, Shows::Trip, Shows::Slowing, Shows::Trigger,
                  Shows::Ledge, Shows::StartLine})
    if (Is(s, c, p)) return true;
  return false;
}

// A point in stage coordinates, not picture ones; Row turns y and z into the picture row, while x
// is used as it is.
struct Probe {
  int course, x, y, z;
  Shows shows;
};

// Height moves a point up the picture: y 150 at z 0 is row 126, at z 32 row 94, and at z -16 row
// 142.
int Row(int y, int z) { return y - z - 24; }

using CoursePictureFiles = AssetTest;

// Needs the fixture because it loads through the platform's own graphic calls; the tests below
// read the BMP bytes themselves and do without it.
TEST_F(CoursePictureFiles, EachCourseLoadsItsPictureAsWideAsTheCourseAndTheScreen) {
  for (int n = 1; n <= 16; ++n) {
    const auto map = MakeCourse(n);
    const int h = LoadGraphicFile(map->BackgroundFile().c_str(), 0);
    ASSERT_GT(h, 0) << map->BackgroundFile() << " should load";
    // The camera stops where a long course ends; a short one never scrolls, and its
    // picture still fills the screen.
    EXPECT_EQ(GraphicWidth(h), std::max<int>(map->width, headless::kScreenWidth))
        << "course " << n << " (" << map->width << " long)";
    EXPECT_EQ(GraphicHeight(h), 160) << "course " << n;
    ReleaseGraphic(h, 0);
  }
}

TEST(CoursePictures, ShowWhatTheCoursesHaveThere) {
  // Several probes at one x bracket a boundary. On course 8 at x 50, z 100 is row 60 and water, z
  // 124 is row 36 and the surface band, z 140 is row 20 and air.
  const Probe probes[] = {
      {1, 300, 150, 32, Shows::Ground},    {1, 490, 150, 0, Shows::Goal},       {1, 104, 150, 32, Shows::StartLine},
      {1, 420, 150, 16, Shows::Ground},    {2, 364, 120, 0, Shows::Trip},       {2, 388, 100, 0, Shows::Trip},
      {2, 430, 90, 0, Shows::Goal},        {2, 200, 160, 0, Shows::Ground},     {3, 160, 150, 0, Shows::Trip},
      {3, 160, 121, 29, Shows::Trigger},   {3, 211, 150, 0, Shows::Trigger},    {3, 240, 134, 32, Shows::Trigger},
      {3, 306, 150, 0, Shows::Goal},       {3, 190, 130, 16, Shows::Ground},    {4, 16, 168, 56, Shows::Ledge},
      {4, 490, 150, 0, Shows::Goal},       {4, 300, 150, 0, Shows::Ground},     {5, 200, 151, 56, Shows::Ground},
      {5, 200, 160, 0, Shows::Ground},     {5, 306, 160, 0, Shows::Goal},       {6, 331, 150, 0, Shows::Trip},
      {6, 411, 150, 0, Shows::Trip},       {6, 490, 140, 0, Shows::Goal},       {7, 460, 150, -32, Shows::Goal},
      {7, 100, 128, 32, Shows::Ground},    {7, 350, 140, 64, Shows::Ground},    {7, 220, 140, 16, Shows::Ground},
      {8, 50, 184, 100, Shows::Water},     {8, 50, 184, 124, Shows::Surface},   {8, 50, 184, 140, Shows::Air},
      {8, 100, 184, 10, Shows::Rock},      {8, 130, 184, 100, Shows::Air},      {8, 130, 184, 60, Shows::Water},
      {8, 420, 184, 108, Shows::Surface},  {8, 490, 184, 60, Shows::Goal},      {9, 30, 184, 60, Shows::Water},
      {9, 30, 184, 90, Shows::Air},        {9, 100, 184, 155, Shows::Surface},  {9, 250, 184, 120, Shows::Air},
      {9, 250, 184, 100, Shows::Water},    {9, 100, 184, 5, Shows::Rock},       {10, 100, 150, -16, Shows::Water},
      {10, 80, 160, 0, Shows::Ground},     {10, 490, 150, 8, Shows::Goal},      {10, 200, 125, 0, Shows::Ground},
      {11, 100, 160, -16, Shows::Water},   {11, 128, 130, 16, Shows::Ground},   {11, 306, 130, 0, Shows::Goal},
      {12, 100, 100, 0, Shows::Slowing},   {12, 250, 120, 16, Shows::Slowing},  {12, 100, 160, -16, Shows::Water},
      {12, 250, 175, 0, Shows::Water},     {12, 100, 76, 0, Shows::Ground},     {13, 176, 160, -16, Shows::Water},
      {13, 140, 160, 0, Shows::Ground},    {13, 400, 140, 24, Shows::Ground},   {13, 401, 125, 88, Shows::Goal},
      {14, 120, 130, 24, Shows::Ground},   {14, 150, 160, 9, Shows::Ground},    {14, 306, 150, 29, Shows::Goal},
      {15, 200, 150, 44, Shows::Ground},   {15, 490, 150, 96, Shows::Goal},     {16, 200, 150, 0, Shows::Slowing},
      {16, 100, 150, 8, Shows::Ground},    {16, 370, 150, 8, Shows::Goal},
  };
  for (const Probe& p : probes) {
    const Picture pic = Load(p.course);
    // Stops the whole test if Load failed, since its empty picture has height 0; a wrong colour
    // further down only records a failure and lets the other probes run.
    ASSERT_EQ(pic.height, 160) << "course " << p.course << " picture";
    const int row = Row(p.y, p.z);
    // At does not check its arguments, so a mistyped probe has to stop here.
    ASSERT_TRUE(row >= 0 && row < pic.height && p.x >= 0 && p.x < pic.width) << "probe off the picture";
    const Rgb c = pic.At(p.x, row);
    EXPECT_TRUE(Is(p.shows, c, course_art::PaletteOf(p.course)))
        << "course " << p.course << " at (" << p.x << ", " << p.y << ", " << p.z << ") should show " << Name(p.shows)
        << ", has (" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ")";
  }
}

TEST(CoursePictures, LanesAndItemPointsStandOnSomething) {
  for (int n = 1; n <= 16; ++n) {
    const Picture pic = Load(n);
    ASSERT_EQ(pic.height, 160) << "course " << n;
    auto map = MakeCourse(n);
    const int16_t order[4] = {0, 1, 2, 3};
    Actor racers[4];
    for (Actor& a : racers) a.actionState = 0;
    map->PlaceAtStart(order, racers);
    std::vector<std::vector<int>> points;
    for (const Actor& a : racers) points.push_back({a.x, a.y, a.z});
    int16_t x[2], y[2], z[2];
    map->ItemSpawnPoints(x, y, z);
    // A point with all three coordinates 0 counts as no item point and is left out.
    for (int i = 0; i < 2; ++i)
      if (x[i] != 0 || y[i] != 0 || z[i] != 0) points.push_back({x[i], y[i], z[i]});
    for (const auto& pt : points) {
      const int row = Row(pt[1], pt[2]);
      // Row 160 is the first one below the picture, which y 184 at z 0 already reaches; there is
      // no pixel to judge there.
      if (row >= pic.height) continue;  // under the bottom panel
      const Rgb c = pic.At(pt[0], row);
      EXPECT_TRUE(Standable(c, course_art::PaletteOf(n)))
          << "course " << n << ": nothing to stand on drawn under (" << pt[0] << ", " << pt[1] << ", " << pt[2]
          << ")";
    }
  }
}

TEST(CoursePictures, ClimbsShowRungsUpTheirFace) {
  struct Climb {
    int course, x, footY, footZ, topY, topZ;
  };
  // Foot and top of each climbing face. Course 5 runs from row 128 up to row 71, course 13 from
  // row 80 up to row 15.
  for (const Climb& c : {Climb{5, 201, 152, 0, 151, 56}, Climb{13, 401, 128, 24, 127, 88}}) {
    const Picture pic = Load(c.course);
    ASSERT_EQ(pic.height, 160);
    int rungs = 0;
    // Looks at one column strictly between top and foot, leaving out both end rows: 56 rows on
    // course 5 and 64 on course 13.
    for (int row = Row(c.topY, c.topZ) + 1; row < Row(c.footY, c.footZ); ++row)
      rungs += pic.At(c.x, row) == course_art::kRung;
    // The division rounds down and one rung is allowed to be missing at the ends: a height of 56
    // asks for at least 8 rungs, a height of 64 for at least 9.
    EXPECT_GE(rungs, (c.topZ - c.footZ) / 6 - 1) << "course " << c.course << ": a rung every 6 of height";
  }
}

}  // namespace

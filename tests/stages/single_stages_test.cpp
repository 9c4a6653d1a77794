/*
 * Checks the three single stages, KKMap01, DGMap01 and TWMap01: their walls, edges and floor, play
 * areas and zones, start positions and items. The geometry tests ask the stage objects directly,
 * passing a position and a move along one axis. The item tests run on the headless platform, since
 * PlaceItems draws the kinds at random. The open-box test ties the geometry together: it asks the
 * wall, edge, floor and zone queries about points inside each stage's openBox and expects them to
 * find nothing.
 */
#include "stages/single_stages.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "core/item.h"
#include "support/headless_fixture.h"

namespace {

TEST(SingleStagesTest, MadeAsTheirControllersMakeThem) {
  const auto kk = MakeKKMap01();
  const auto dg = MakeDGMap01();
  const auto tw = MakeTWMap01();
  EXPECT_EQ(kk->course, 1);
  EXPECT_EQ(kk->width, 496);
  EXPECT_EQ(kk->kind, 1);
  EXPECT_EQ(dg->width, 368);
  EXPECT_EQ(dg->kind, 2);
  EXPECT_EQ(tw->width, 496);
  EXPECT_EQ(tw->kind, 2);
  EXPECT_EQ(kk->BackgroundFile(), "images\\bgKakutou01.bmp");
  EXPECT_EQ(dg->BackgroundFile(), "images\\bgDanmaku.bmp");
  EXPECT_EQ(tw->BackgroundFile(), "images\\bgTamawari.bmp");
}

// The ring narrows toward the back: the left wall runs along x = 127 - y and the right one along x
// = y + 240. From y 104 on the walls give way to the floor, which is at 0 on the ring and at -255
// off it, so leaving the ring there means falling.
TEST(SingleStagesTest, RingWallsSlopeAndEndAtTheFront) {
  const KKMap01 ring;
  // (47, 80) stands exactly on the left wall: 127 - 80 = 47.
  EXPECT_EQ(ring.PastLeftWall(47, 80, 0, 0), 0);
  EXPECT_EQ(ring.PastLeftWall(47, 80, 0, -1), 1);
  EXPECT_EQ(ring.PastRightWall(320, 80, 0, 0.5), 0.5) << "right wall along x = y + 240";
  EXPECT_EQ(ring.PastRightWall(320, 80, -1, 5), 0) << "no walls below the floor";
  EXPECT_EQ(ring.PastLeftWall(20, 104, 0, -5), 0) << "no side walls from y 104 on";
  // There the floor decides: x + 72 = 92 < 104, so the player falls.
  EXPECT_EQ(ring.FloorGap(20, 104, 0, 0), -255);
  EXPECT_EQ(ring.FloorGap(32, 104, 0, 0), 0) << "x + 72 = y is still on the ring";
  EXPECT_EQ(ring.FloorGap(335, 104, 0, 0), 0) << "439 - x = y is still on the ring";
  // At x 200 both slanted limits are far off, 200 + 72 = 272 and 439 - 200 = 239, so it is the
  // front limit that takes the floor away.
  EXPECT_EQ(ring.FloorGap(200, 136, 0, 0), -255) << "the ring ends before y 136";
  // 0 - (10 - 2.5) = -7.5, the height left above the ring.
  EXPECT_EQ(ring.FloorGap(200, 100, 10, -2.5), -7.5);
  // The front has no edge to stop a move, even for a y far beyond the play area.
  EXPECT_EQ(ring.PastFrontEdge(200, 300, 0, 50), 0);
}

TEST(SingleStagesTest, RingBackEdgeKeepsFallenPlayersInFront) {
  const KKMap01 ring;
  struct Case {
    int x, y, z;
    double want;
  };
  // The cases stand in pairs on either side of an x limit. From the floor up, the edge is at y 56
  // for x 32 to 335 and at 104 outside: 50 + 6 = 56, 50 + 54 = 104. Below the floor it is at 135
  // for x 64 to 303 and at 104 outside: 130 + 5 = 135, 100 + 4 = 104.
  for (Case c : {Case{32, 50, 0, 6}, {335, 56, 0, 0}, {31, 50, 0, 54}, {336, 100, 0, 4},
                 {64, 130, -1, 5}, {303, 135, -10, 0}, {63, 100, -1, 4}, {304, 104, -1, 0}}) {
    EXPECT_EQ(ring.PastBackEdge(c.x, c.y, c.z, 0), c.want) << "at (" << c.x << ", " << c.y << ", " << c.z << ")";
  }
}

TEST(SingleStagesTest, PlayAreasAndZones) {
  const KKMap01 ring;
  // This point sits on three limits at once and still counts as in. The checks with -33, 169 and
  // -49 each go one step past one of them.
  EXPECT_FALSE(ring.OutOfArea(-32, 168, -48));
  EXPECT_TRUE(ring.OutOfArea(-33, 100, 0));
  EXPECT_TRUE(ring.OutOfArea(401, 100, 0));
  EXPECT_TRUE(ring.OutOfArea(200, 169, 0));
  EXPECT_TRUE(ring.OutOfArea(200, 100, -49));
  // A deep fall off the ring counts as out of area, not as a pit: z -200 is well below the limit
  // of -48.
  EXPECT_FALSE(ring.InPit(200, 100, -200));
  EXPECT_EQ(ring.ZoneCode(200, 100, 0), 0);

  const DGMap01 danmaku;
  EXPECT_FALSE(danmaku.OutOfArea(-1000, 1000, -1000)) << "a danmaku player never leaves by falling";
  EXPECT_FALSE(danmaku.InPit(0, 0, -1000));
  EXPECT_EQ(danmaku.ZoneCode(100, 168, 145), 3);
  EXPECT_EQ(danmaku.ZoneCode(100, 168, 144), 0);
  // The back and front edges both lie at y 168, so a move in depth is lost in full either way.
  EXPECT_EQ(danmaku.PastBackEdge(100, 168, 0, -2), 2);
  EXPECT_EQ(danmaku.PastFrontEdge(100, 168, 0, 2), 2);
  EXPECT_EQ(danmaku.PastLeftWall(8, 168, 0, -1), 1);
  EXPECT_EQ(danmaku.PastRightWall(360, 168, 0, 1), 1);
  EXPECT_EQ(danmaku.FloorGap(100, 168, 4, -1), -3);

  const TWMap01 hall;
  EXPECT_TRUE(hall.OutOfArea(55, 168, 0));
  EXPECT_TRUE(hall.OutOfArea(321, 168, 0));
  EXPECT_FALSE(hall.OutOfArea(56, 168, 0));
}

TEST(SingleStagesTest, HallColumnsAndTheirFoot) {
  const TWMap01 hall;
  // At y 158 only the narrow columns are zone 1; at y 157 the wider ones.
  std::map<int, int> at158, at157;
  // The x values are the last outside and the first inside at each side of both columns. Comparing
  // whole maps prints all eight results together when one is wrong.
  for (int x : {172, 173, 180, 181, 194, 195, 202, 203}) at158[x] = hall.ZoneCode(x, 158, 0);
  EXPECT_EQ(at158, (std::map<int, int>{{172, 0}, {173, 1}, {180, 1}, {181, 0},
                                       {194, 0}, {195, 1}, {202, 1}, {203, 0}}));
  for (int x : {164, 165, 186, 187, 189, 190, 210, 211}) at157[x] = hall.ZoneCode(x, 157, 0);
  EXPECT_EQ(at157, (std::map<int, int>{{164, 0}, {165, 1}, {186, 1}, {187, 0},
                                       {189, 0}, {190, 1}, {210, 1}, {211, 0}}));
  // x 170 is in the wide part of the left column, 165 to 186, where zone 2 starts above z 70.
  EXPECT_EQ(hall.ZoneCode(170, 150, 71), 2) << "the top of a climb";
  EXPECT_EQ(hall.ZoneCode(170, 150, 70), 0);
  EXPECT_EQ(hall.ZoneCode(170, 158, 1), 0);
  // Walls between and around the columns behind the front floor.
  EXPECT_EQ(hall.PastLeftWall(100, 158, 0, -40), 4) << "front floor: left wall at 64";
  // Behind the front floor the starting x decides which walls apply. From 180 the left wall is at
  // 178, and 180 - 3 = 177 is 1 past it; from 202 the wall is at 202 itself.
  EXPECT_EQ(hall.PastLeftWall(180, 150, 0, -3), 1) << "between the columns: 178";
  EXPECT_EQ(hall.PastLeftWall(202, 150, 0, -1), 1) << "right column: 202";
  EXPECT_EQ(hall.PastRightWall(172, 150, 0, 2), 1) << "left column: 173";
  EXPECT_EQ(hall.PastRightWall(198, 150, 0, 2), 1) << "between: 199";
  EXPECT_EQ(hall.PastRightWall(300, 158, 0, 12), 1) << "front floor: 311";
  EXPECT_EQ(hall.PastBackEdge(170, 160, 0, -3), 1) << "column back at 158";
  EXPECT_EQ(hall.PastBackEdge(185, 156, 0, -3), 1) << "elsewhere 154";
  EXPECT_EQ(hall.PastFrontEdge(100, 184, 0, 1), 1);
}

// Values along one side of an open box: both ends, the ones next to them and a spread
// between (a high top is sampled up to 400, where nothing on any stage changes).
std::vector<int> Samples(int lo, int hi) {
  const int top = std::min(hi, 400);
  // The min and max keep the neighbours inside a box only one or two wide; the repeats this makes
  // do no harm. From 0 to 1000 the values are 0, 1, 399, 400, then 0, 13, 26 up to 390.
  std::vector<int> v{lo, std::min(lo + 1, top), std::max(top - 1, lo), top};
  for (int k = lo; k < top; k += 13) v.push_back(k);
  // The true top is added back, so moves to and from the far end of a high box are tried too.
  if (hi > top) v.push_back(hi);
  return v;
}

// Shots skip the stage's queries inside its open box, so the box must hold what it
// promises: no move between two of its points along an axis is past a wall or edge or
// below the floor, and none of its points has a zone.
TEST(SingleStagesTest, OpenBoxesStopAndMarkNothing) {
  const std::unique_ptr<MvMapAbstract> stages[] = {MakeKKMap01(), MakeDGMap01(), MakeTWMap01()};
  for (const auto& stage : stages) {
    // ASSERT leaves the test when there is no box, so the dereference below is never reached
    // without one.
    ASSERT_TRUE(stage->openBox.has_value()) << stage->BackgroundFile();
    const HitBox& b = *stage->openBox;
    const std::vector<int> xs = Samples(b.x1, b.x2), ys = Samples(b.y1, b.y2), zs = Samples(b.z1, b.z2);
    int failures = 0;
    // Counts failures per stage but reports just the first five, as one wrong limit can fail at
    // thousands of points.
    auto check = [&](bool ok, const char* what, int x, int y, int z, int d) {
      if (ok || ++failures > 5) return;
      ADD_FAILURE() << stage->BackgroundFile() << ": expected nothing in the open box, but " << what << " from ("
                    << x << ", " << y << ", " << z << ") by " << d;
    };
    // Zones are checked at each whole point up to z 400, because one as narrow as a column's foot
    // could slip between samples.
    for (int x = b.x1; x <= b.x2; ++x) {
      for (int y = b.y1; y <= b.y2; ++y) {
        for (int z = b.z1; z <= std::min<int>(b.z2, 400); ++z) {
          const auto sx = static_cast<int16_t>(x), sy = static_cast<int16_t>(y), sz = static_cast<int16_t>(z);
          check(stage->ZoneCode(sx, sy, sz) == 0, "a zone", x, y, z, 0);
        }
      }
    }
    for (int x : xs) {
      for (int y : ys) {
        for (int z : zs) {
          const auto sx = static_cast<int16_t>(x), sy = static_cast<int16_t>(y), sz = static_cast<int16_t>(z);
          // The move is the distance to another sample, so it ends inside the box. When to equals
          // x the move is 0, which checks that the point itself is not past a wall.
          for (int to : xs) {
            check(stage->PastLeftWall(sx, sy, sz, to - x) == 0, "past the left wall", x, y, z, to - x);
            check(stage->PastRightWall(sx, sy, sz, to - x) == 0, "past the right wall", x, y, z, to - x);
          }
          for (int to : ys) {
            check(stage->PastBackEdge(sx, sy, sz, to - y) == 0, "past the back edge", x, y, z, to - y);
            check(stage->PastFrontEdge(sx, sy, sz, to - y) == 0, "past the front edge", x, y, z, to - y);
          }
          // Unlike the clamped queries, FloorGap is negative above the floor, so the condition is
          // at most 0 and not exactly 0.
          for (int to : zs) check(stage->FloorGap(sx, sy, sz, to - z) <= 0, "below the floor", x, y, z, to - z);
        }
      }
    }
  }
}

TEST(SingleStagesTest, StartPositionsAndItemPoints) {
  int16_t x[4], y[4], z[4];
  KKMap01().StartPositions(x, y, z);
  EXPECT_EQ((std::vector<int16_t>{x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3]}),
            (std::vector<int16_t>{120, 104, 120, 72, 240, 104, 240, 72}));
  DGMap01().StartPositions(x, y, z);
  EXPECT_EQ((std::vector<int16_t>{x[1], y[1], z[1], x[2], z[2]}),
            (std::vector<int16_t>{48, 168, 96, 320, 48}));
  TWMap01().StartPositions(x, y, z);
  EXPECT_EQ((std::vector<int16_t>{x[0], x[1], y[1], x[2], x[3], y[3]}),
            (std::vector<int16_t>{72, 88, 152, 303, 287, 152}));
  // x[2] still holds the 303 from StartPositions, so the 0 expected here shows that ItemPoints
  // clears the entries it does not use.
  TWMap01().ItemPoints(x, y, z);
  EXPECT_EQ((std::vector<int16_t>{x[0], x[1], x[2], y[2]}), (std::vector<int16_t>{112, 252, 0, 0}))
      << "entries beyond the stage's count are 0";
}

// Starts the platform with kTestSeed anew for each item test, so the draws of one test do not
// shift those of the next.
class StageItemsTest : public HeadlessTest {};

TEST_F(StageItemsTest, ItemsGoToTheRingPoints) {
  Item items[4];
  KKMap01().PlaceItems(items, 0);
  const int16_t wantX[4] = {112, 248, 176, 184}, wantY[4] = {56, 56, 80, 112};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(items[i].index, i);
    EXPECT_EQ(items[i].x, wantX[i]);
    EXPECT_EQ(items[i].y, wantY[i]);
    // The kind is drawn at random, so the state is checked against it: kind 0 is an empty point.
    // The position is set in either case.
    EXPECT_EQ(items[i].state, items[i].kind == 0 ? ItemState::Absent : ItemState::Lying);
  }
}

TEST_F(StageItemsTest, SpellCardsOnlyUnderTheRule) {
  // Counts per rule. Reading a kind that was never drawn gives 0, which the checks for missing
  // kinds rely on. Each rule fills 1500 x 2 = 3000 points.
  std::map<int, int> kinds[3];
  int placed[3] = {};
  for (int16_t rule = 0; rule <= 2; ++rule) {
    for (int round = 0; round < 1500; ++round) {
      Item items[2];
      DGMap01().PlaceItems(items, rule);
      for (const Item& item : items) {
        ++kinds[rule][item.kind];
        if (item.kind != 0) ++placed[rule];
        EXPECT_TRUE(item.level >= 0 && item.level <= 2);
      }
    }
  }
  EXPECT_EQ(kinds[0][2], 0) << "no spell card without the rule";
  EXPECT_GT(kinds[1][2], 0);
  // Rule 2 draws from 30 values, 15 of them the spell card: about half the items placed.
  EXPECT_NEAR(static_cast<double>(kinds[2][2]) / placed[2], 0.5, 0.06);
  // A quarter of the points stay empty.
  EXPECT_NEAR(static_cast<double>(kinds[0][0]) / 3000, 0.25, 0.04);
  // These kinds must not come up on this stage under any of the three rules.
  for (int k : {8, 9, 10, 12}) EXPECT_EQ(kinds[0][k] + kinds[1][k] + kinds[2][k], 0) << "kind " << k;
}


TEST_F(StageItemsTest, TwoPointStagesFillOnlyTheirFirstTwoItems) {
  struct Case {
    const char* stage;
    std::function<void(Item*)> place;
    int16_t x[2];
  };
  const Case cases[] = {
      {"danmaku", [](Item* items) { DGMap01().PlaceItems(items, 1); }, {112, 256}},
      {"ceiling-break", [](Item* items) { TWMap01().PlaceItems(items, 1); }, {112, 252}},
  };
  for (const Case& c : cases) {
    Item items[4];
    // Marks the third item and the first one's velocity with odd values, so that a write
    // PlaceItems should not make shows afterwards.
    items[2].x = 77;
    items[2].vx = 1.5;
    items[0].vx = -0.5;
    c.place(items);
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(items[i].index, i) << c.stage;
      EXPECT_EQ(items[i].x, c.x[i]) << c.stage << " item " << i;
      EXPECT_EQ(items[i].y, 168) << c.stage << " item " << i;
      EXPECT_EQ(items[i].z, 0) << c.stage << " item " << i;
    }
    EXPECT_EQ(items[0].vx, -0.5) << c.stage << ": velocities are left alone";
    EXPECT_EQ(items[2].x, 77) << c.stage << ": the third item is not the stage's";
    EXPECT_EQ(items[2].vx, 1.5) << c.stage;
  }
}

}  // namespace

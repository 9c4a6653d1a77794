/*
 * Checks how items and shots are painted by comparing each drawing with a reference made from
 * plain drawing calls; an empty string from Versus means the two pictures match. For items, the
 * state decides between lying, flying and not drawn, while kind, tick and direction choose the
 * picture, turn and mirroring. For shots, the type picks the effect, and age picks its cell,
 * offset or beam thickness. In both, height is subtracted from the screen row. The fixtures use
 * coded test pictures, so a wrong cell or a shift of one pixel shows up as a difference.
 */
#include <array>
#include <set>

#include "core/body_frame.h"
#include "core/drawing_fixture.h"
#include "core/font.h"
#include "core/item_drawing.h"
#include "core/shot_drawing.h"

namespace {

// Holds one item at a time in slot 0. The other slots keep their default state, Absent, and add
// nothing to the picture.
class ItemDrawingTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    for (int k = 0; k < 3; ++k) pictures[k] = CodedPicture(60 + k, 32, 32);
  }
  // Sets position, kind, state and pictures but leaves tick and direction as they were, so a test
  // that calls it repeatedly must reset those two itself when they matter.
  Item& At(int x, int y, int z, int kind, int16_t state) {
    Item& item = items[0];
    item.x = static_cast<int16_t>(x);
    item.y = static_cast<int16_t>(y);
    item.z = static_cast<int16_t>(z);
    item.kind = static_cast<int16_t>(kind);
    item.state = state;
    for (int k = 0; k < 3; ++k) item.graphics[k] = pictures[k];
    return item;
  }
  std::string Versus(const std::function<void()>& reference, int scroll = 0) {
    return CompareWithReference([&] { DrawItems(items, static_cast<int16_t>(scroll)); }, reference);
  }
  std::array<Item, kItemCount> items;
  int pictures[3] = {};
};

TEST_F(ItemDrawingTest, LyingItems) {
  At(100, 80, 0, 1, ItemState::Lying);
  // The 32 by 32 picture is centred across and stands mostly above the point: 100 - 16 = 84 and 80
  // - 24 = 56.
  EXPECT_EQ(Versus([&] { DrawGraphic(84, 56, pictures[2], 1); }), "");
  EXPECT_EQ(BackPixel(84, 56), 0) << "compare leaves a cleared screen";
  DrawItems(items, 0);
  EXPECT_EQ(BackPixel(84, 56), CodedColour(62, 0, 0)) << "a kind-1 item lies at (84, 56)";
  // Kind 5 lies upside down around (103, 80).
  At(100, 80, 0, 5, ItemState::Hovering);
  EXPECT_EQ(Versus([&] {
              DrawGraphicPivoted(103, 80, 16, 12, 1.0, QuarterTurns(2), pictures[0], 1, 0);
            }),
            "");
  // The camera scrolls items; height lifts them.
  At(100, 80, 10, 3, ItemState::Rising);
  EXPECT_EQ(Versus([&] { DrawGraphic(100 - 40 - 16, 80 - 10 - 24, pictures[2], 1); }, 40), "");
}

TEST_F(ItemDrawingTest, ThrownItemsSpinAQuarterTurnEveryFourTicks) {
  Item& item = At(100, 80, 0, 1, ItemState::Thrown);
  item.direction = -1;
  for (int tick = 0; tick < 20; ++tick) {
    item.tick = tick;
    const int t = tick % 16;
    // The picture changes every two ticks and the angle every four, and the whole cycle repeats
    // after 16. Tick 6, for instance, shows pictures[2] after one quarter turn, and ticks 16 to 19
    // must look like 0 to 3. Direction -1 supplies the final mirror argument of 1.
    const int picture = pictures[t % 4 < 2 ? 1 : 2];
    EXPECT_EQ(Versus([&] {
                DrawGraphicPivoted(100, 80, 16, 24, 1.0, QuarterTurns(t / 4), picture, 1, 1);
              }),
              "")
        << "tick " << tick;
  }
}

TEST_F(ItemDrawingTest, LongItemsAndTheStaffFlyUnturned) {
  Item& item = At(100, 80, 0, 11, ItemState::Homing);
  item.direction = -1;
  item.tick = 5;
  // Kind 11 ignores direction as well as tick: it is drawn unmirrored although direction is -1.
  EXPECT_EQ(Versus([&] { DrawGraphic(84, 56, pictures[2], 1); }), "") << "kind 11 never spins";
  item.kind = 12;
  // Kind 12 swaps its two pictures every two ticks and is mirrored by direction, but its angle
  // stays fixed.
  for (int tick : {0, 1, 2, 3, 4}) {
    item.tick = tick;
    EXPECT_EQ(Versus([&] { DrawGraphicMirrored(84, 56, pictures[tick % 4 >= 2 ? 1 : 0], 1); }), "")
        << "kind 12 at tick " << tick;
  }
  item.kind = 4;
  EXPECT_EQ(Versus([&] { DrawGraphicMirrored(84, 56, pictures[2], 1); }), "");
}

TEST_F(ItemDrawingTest, CarriedAbsentAndExplodingItemsAreNotDrawnHere) {
  // State 6 lies in the gap between the flying states 5 and 7. It is written as int16_t{6} because
  // a braced list in a range-for needs elements of one type.
  for (int16_t state : {ItemState::Carried, ItemState::Absent, ItemState::Exploding, int16_t{6}}) {
    At(100, 80, 0, 1, state);
    ClearScreen();
    DrawItems(items, 0);
    EXPECT_TRUE(BlankScreen()) << "item state " << state;
  }
}

class ShotDrawingTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    for (int k = 0; k < 42; ++k) cells.push_back(CodedPicture(300 + k, 24, 24));
    bullet = CodedPicture(400, 8, 8);
    for (int32_t& g : glyphs) g = CodedPicture(500, 8, 8);
  }
  // Replaces the whole list, so exactly one shot exists afterwards. Use the reference from the
  // latest call; the fields not passed in start from Shot's defaults.
  Shot& Add(int type, int x, int y, int z) {
    Shot s;
    s.type = static_cast<int16_t>(type);
    s.x = static_cast<int16_t>(x);
    s.y = static_cast<int16_t>(y);
    s.z = static_cast<int16_t>(z);
    s.graphic = bullet;
    list.assign(1, s);
    return list[0];
  }
  std::string Versus(const std::function<void()>& reference) {
    return CompareWithReference([&] { DrawShots(list, cells, glyphs, 0); }, reference);
  }
  // The screen is cleared first, so pixels from an earlier drawing cannot pass for this shot's.
  bool DrawsNothing() {
    ClearScreen();
    DrawShots(list, cells, glyphs, 0);
    return BlankScreen();
  }
  std::vector<int32_t> cells;
  int32_t glyphs[kFontGlyphCount] = {};
  int bullet = 0;
  ShotList list;
};

TEST_F(ShotDrawingTest, BurstGrowsInFourSteps) {
  Shot& s = Add(4, 100, 80, 0);
  // These ages are the pauses between the burst's four steps, and the time after the last: nothing
  // shows at 4 and 5, 9 and 10, 14 and 15, or from 19 on as tried here.
  for (int age : {4, 5, 9, 10, 14, 15, 19, 40}) {
    s.age = age;
    EXPECT_TRUE(DrawsNothing()) << "a burst draws nothing at age " << age;
  }
  // Age 7 falls in the second step, with two pictures offset by (0, -16) and (-16, 0) from (100,
  // 80).
  s.age = 7;
  EXPECT_EQ(Versus([&] {
              DrawGraphic(100, 64, cells[4], 1);
              DrawGraphic(84, 80, cells[4], 1);
            }),
            "");
}

TEST_F(ShotDrawingTest, SpriteEffects) {
  struct Case {
    int type, age, direction;
    std::function<void(const std::vector<int32_t>&)> reference;
  };
  // Mirroring can come from age as well as from direction, and the two cancel out. Type 9 facing
  // right is plain at age 5 and mirrored at age 9; at age 13 facing left it is plain again. Its
  // horizontal offset follows the final facing: -4 when plain, -12 when mirrored.
  const std::vector<Case> cases = {
      {8, 13, -1, [](auto& c) { DrawGraphicMirrored(92, 48, c[20], 1); }},
      {9, 5, 1, [](auto& c) { DrawGraphic(96, 47, c[22], 1); }},
      {9, 9, 1, [](auto& c) { DrawGraphicMirrored(88, 47, c[22], 1); }},
      {9, 13, -1, [](auto& c) { DrawGraphic(96, 48, c[21], 1); }},
      {10, 7, 1, [](auto& c) { DrawGraphic(80, 62, c[25], 1); }},
      {10, 20, -1, [](auto& c) { DrawGraphicMirrored(80, 60, c[25], 1); }},
      {11, 1, -1, [](auto& c) { DrawGraphicMirrored(88, 68, c[26], 1); }},
      {12, 2, 1, [](auto& c) { DrawGraphic(88, 68, c[26], 1); }},
      {13, 0, 1, [](auto& c) { DrawGraphic(88, 68, c[28], 1); }},
      {14, 7, -1,
       [](auto& c) { DrawGraphicPivoted(100, 80, 12, 12, 1.0, QuarterTurns(2), c[28], 1, 1); }},
      {15, 0, 1, [](auto& c) { DrawGraphic(92, 72, c[37], 1); }},
      {16, 0, 1, [](auto& c) { DrawGraphic(92, 72, c[38], 1); }},
      {17, 0, 1, [](auto& c) { DrawGraphic(96, 76, c[39], 1); }},
      {33, 5, 1, [](auto& c) { DrawGraphicMirrored(92, 68, c[30], 1); }},
      {33, 9, -1, [](auto& c) { DrawGraphicMirrored(92, 68, c[30], 1); }},
      {33, 36, 1, [](auto& c) { DrawGraphic(92, 68, c[31], 1); }},
      {40, 0, 1, [](auto&) {}},  // a type of its own draws as a bullet
  };
  for (const Case& c : cases) {
    Shot& s = Add(c.type, 100, 80, 0);
    s.age = c.age;
    s.direction = static_cast<int16_t>(c.direction);
    const int b = bullet;
    EXPECT_EQ(Versus([&] {
                if (c.type == 40) {
                  // The bullet picture is 8 by 8, so subtracting 4 from each coordinate centres it
                  // on the shot.
                  DrawGraphic(96, 76, b, 1);
                } else {
                  c.reference(cells);
                }
              }),
              "")
        << "type " << c.type << " at age " << c.age;
  }
  // Blinks and gaps.
  for (auto [type, age] : {std::pair{9, 42}, {10, 15}, {10, 16}, {12, 6}, {33, 38}}) {
    Add(type, 100, 80, 0).age = age;
    EXPECT_TRUE(DrawsNothing()) << "type " << type << " at age " << age;
  }
}

TEST_F(ShotDrawingTest, DamageNumbersAndDashes) {
  Shot& s = Add(29, 100, 80, 10);
  s.power = 123;
  // The number is the shot's power, drawn at its own column and raised by its height: 80 - 10 =
  // 70.
  EXPECT_EQ(Versus([&] { DrawSmallNumber(123, 100, 70, glyphs); }), "");
  Add(6, 100, 80, 0);
  EXPECT_EQ(Versus([&] { PaintBox(96, 79, 104, 81, MakeColor(255, 255, 255), 1); }), "");
}

TEST_F(ShotDrawingTest, HorizontalBeamRunsToTheRingWall) {
  const int white = MakeColor(255, 255, 255);
  Shot& s = Add(30, 100, 80, 20);
  s.lifetime = 50;
  s.size = 10;
  s.cell = 2;
  s.age = 12;
  EXPECT_EQ(Versus([&] { PaintBox(100, 60, 320, 61, white, 1); }), "") << "a line through age 12";
  // Past the threshold the thickness follows the remaining life: (50 - 13) * 10 * 2 / 100 = 7.4,
  // cut to 7. The white core reaches 7 either side of row 60 and the coloured edge one pixel
  // further, hence 53 to 67 inside 52 to 68.
  s.age = 13;
  EXPECT_EQ(Versus([&] {
              PaintBox(100, 52, 320, 68, BeamColor(2), 1);
              PaintBox(100, 53, 320, 67, white, 1);
            }),
            "")
      << "h = 7 at age 13";
  // Nearer the viewer than the ring's walls it runs off the screen, never wrapping.
  s.age = 0;
  s.y = 120;
  s.z = 20;
  EXPECT_EQ(Versus([&] { PaintBox(100, 100, 368, 101, white, 1); }), "");
  // This is close to 32767, the top of the 16-bit range, where a careless sum could wrap round and
  // bring the beam back on screen.
  s.x = 32000;
  s.direction = 1;
  EXPECT_TRUE(DrawsNothing()) << "a beam far to the right stays off the screen";
  s.x = 300;
  s.direction = -1;
  s.y = 80;
  EXPECT_EQ(Versus([&] { PaintBox(55, 60, 300, 61, white, 1); }), "")
      << "to the left wall at x 135 - y";
}

TEST_F(ShotDrawingTest, ShortAndVerticalBeams) {
  const int white = MakeColor(255, 255, 255);
  Shot& s = Add(34, 100, 80, 0);
  s.lifetime = 60;
  s.size = 5;
  s.age = 30;
  s.direction = -1;
  // Facing left, type 34 runs to the wall at 135 - 80 = 55.
  EXPECT_EQ(Versus([&] { PaintBox(55, 80, 100, 81, white, 1); }), "") << "type 34 thin through 30";
  s.age = 31;
  EXPECT_NE(Versus([&] { PaintBox(55, 80, 100, 81, white, 1); }), "") << "and thickens at 31";
  // Only the type and age change, so the beam still faces left. Type 35 has a fixed reach of 24
  // pixels, from 100 back to 76, and type 36 below reaches 12.
  s.type = 35;
  s.age = 0;
  EXPECT_EQ(Versus([&] { PaintBox(76, 80, 100, 81, white, 1); }), "");
  s.type = 36;
  s.direction = 1;
  EXPECT_EQ(Versus([&] { PaintBox(100, 80, 112, 81, white, 1); }), "");
  // Type 37 is vertical: it runs from the top of the screen down to the shot's raised position, 80
  // - 30 = 50.
  s.type = 37;
  s.z = 30;
  s.age = 40;
  s.cell = 5;
  // h = (60 - 40) * 5 * 2 / 100 = 2
  EXPECT_EQ(Versus([&] {
              PaintBox(97, 0, 103, 50, BeamColor(5), 1);
              PaintBox(98, 0, 102, 50, white, 1);
            }),
            "");
}

TEST(BeamColorTest, EdgeColours) {
  EXPECT_EQ(BeamColor(0), MakeColor(96, 208, 224));
  EXPECT_EQ(BeamColor(7), MakeColor(80, 128, 255));
  // The colours cover 0 to 7; an index just outside either end gives black.
  EXPECT_EQ(BeamColor(8), MakeColor(0, 0, 0));
  EXPECT_EQ(BeamColor(-1), MakeColor(0, 0, 0));
}

}  // namespace

namespace {

TEST_F(ItemDrawingTest, EveryItemStateIsLyingFlyingOrNotDrawnHere) {
  const std::set<int> lying = {0, 21, 22};
  const std::set<int> flying = {2, 3, 4, 5, 7, 8, 11, 12, 13, 14, 15, 16, 23, 24, 32};
  // The range goes one past 0 and 99 at either end, so numbers that belong to no state are shown
  // to draw nothing as well.
  for (int state = -1; state <= 100; ++state) {
    Item& item = At(100, 80, 0, 1, static_cast<int16_t>(state));
    // At leaves these two fields alone. Tick 0 and direction 1 mean no turn, pictures[1] and no
    // mirroring, so a single reference fits all the flying states.
    item.tick = 0;
    item.direction = 1;
    if (lying.count(state) != 0) {
      EXPECT_EQ(Versus([&] { DrawGraphic(84, 56, pictures[2], 1); }), "") << "lying state " << state;
    } else if (flying.count(state) != 0) {
      EXPECT_EQ(Versus([&] { DrawGraphicPivoted(100, 80, 16, 24, 1.0, 0.0, pictures[1], 1, 0); }), "")
          << "flying state " << state;
    } else {
      ClearScreen();
      DrawItems(items, 0);
      EXPECT_TRUE(BlankScreen()) << "item state " << state << " is not drawn here";
    }
  }
}

TEST_F(ShotDrawingTest, BurstAtEachOfItsSteps) {
  using Spots = std::vector<std::pair<int, int>>;
  // Each pair is an offset from the shot's position to the top left corner of one copy of
  // cells[4].
  const Spots one = {{-8, -8}}, two = {{0, -16}, {-16, 0}};
  const Spots four = {{-12, -20}, {4, -16}, {-20, 0}, {-4, 4}};
  const Spots wide = {{-24, -24}, {8, -24}, {-24, 8}, {8, 8}};
  const std::pair<int, const Spots*> steps[] = {{0, &one},   {3, &one},   {6, &two},  {8, &two},
                                                {11, &four}, {13, &four}, {16, &wide}, {18, &wide}};
  Shot& s = Add(4, 100, 80, 0);
  for (auto [age, spots] : steps) {
    s.age = age;
    // The pointer is captured under a new name because not every compiler lets a lambda capture a
    // structured binding directly.
    EXPECT_EQ(Versus([&, spots = spots] {
                for (auto [dx, dy] : *spots) DrawGraphic(100 + dx, 80 + dy, cells[4], 1);
              }),
              "")
        << "burst at age " << age;
  }
}

TEST_F(ShotDrawingTest, EffectsByAge) {
  struct Case {
    int type, age, direction;
    int cell, dx, dy, facing;  // facing 0: pivoted by `turns` quarter turns
    int turns = 0;
  };
  // Type 8 bobs by a pixel: its offset is -32 at age 0, -33 at 6, -32 at 12 and -31 at 23. Type 14
  // has already made its first quarter turn at age 3, so its turn is not simply age / 4.
  const Case cases[] = {
      {8, 0, 1, 20, -8, -32, 1},     {8, 6, 1, 20, -8, -33, 1},    {8, 12, -1, 20, -8, -32, -1},
      {8, 23, 1, 20, -8, -31, 1},    {9, 0, 1, 21, -4, -32, 1},    {9, 12, 1, 21, -12, -32, -1},
      {9, 41, -1, 22, -4, -33, 1}, {10, 2, 1, 25, -20, -19, 1},  {10, 40, -1, 25, -20, -19, -1},
      {14, 0, 1, 28, 0, 0, 0, 0},    {14, 3, 1, 28, 0, 0, 0, 1},   {14, 11, 1, 28, 0, 0, 0, 3},
      {33, 0, 1, 30, -8, -12, 1},    {33, 12, 1, 30, -8, -12, -1}, {33, 16, -1, 31, -8, -12, -1},
      {33, 34, 1, 31, -8, -12, 1},   {33, 36, 1, 31, -8, -12, 1},
  };
  for (const Case& c : cases) {
    Shot& s = Add(c.type, 100, 80, 0);
    s.age = c.age;
    s.direction = static_cast<int16_t>(c.direction);
    EXPECT_EQ(Versus([&] {
                if (c.facing == 0) {
                  // The pivot (12, 12) is the centre of a 24 by 24 cell, so the picture turns in
                  // place around the shot.
                  DrawGraphicPivoted(100, 80, 12, 12, 1.0, QuarterTurns(c.turns), cells[c.cell], 1,
                                     c.direction != 1 ? 1 : 0);
                } else {
                  DrawGraphicByFacing(100 + c.dx, 80 + c.dy, cells[c.cell], c.facing);
                }
              }),
              "")
        << "type " << c.type << " at age " << c.age;
  }
}

TEST_F(ShotDrawingTest, EachBeamStaysALineThroughItsOwnThreshold) {
  const int white = MakeColor(255, 255, 255);
  // Beam at (100, 80, 20) facing right; the far end by type.
  struct Case {
    int type, threshold, x1, y1, x2, y2;
  };
  // At height 20 the horizontal beams lie on row 80 - 20 = 60, while the vertical types 32 and 37
  // are one pixel wide and run from row 0 down to 60. Thresholds are 12 for types 30 to 32 and 30
  // for types 34 to 37.
  const Case cases[] = {
      {30, 12, 100, 60, 320, 61}, {31, 12, 100, 60, 320, 61}, {32, 12, 100, 0, 101, 60},
      {34, 30, 100, 60, 320, 61}, {35, 30, 100, 60, 124, 61}, {36, 30, 100, 60, 112, 61},
      {37, 30, 100, 0, 101, 60},
  };
  for (const Case& c : cases) {
    Shot& s = Add(c.type, 100, 80, 20);
    // A long life and a large size keep the beam well above zero thickness after the threshold: at
    // age 31 it is 69 * 10 * 2 / 100 = 13, so the change from a thin line cannot be lost to
    // rounding.
    s.lifetime = 100;
    s.size = 10;
    s.age = c.threshold;
    EXPECT_EQ(Versus([&] { PaintBox(c.x1, c.y1, c.x2, c.y2, white, 1); }), "")
        << "type " << c.type << " is a line at age " << c.threshold;
    s.age = c.threshold + 1;
    EXPECT_NE(Versus([&] { PaintBox(c.x1, c.y1, c.x2, c.y2, white, 1); }), "")
        << "type " << c.type << " thickens after age " << c.threshold;
  }
}

}  // namespace

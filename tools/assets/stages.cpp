// The single stages' backgrounds (the race courses are painted from their data in
// course_art.cpp). The game draws a stage picture at screen (-camera x, 24), and a
// stage point (x, y, z) appears at screen (x - camera x, y - z), so picture row
// r = y - z - 24.
#include <algorithm>
#include <cmath>

#include "tools/assets/assets.h"

namespace {

constexpr int kRows = 160;

struct Theme {
  Rgb skyTop, skyBottom, hill, wall, top, front, water;
};

const Theme kThemes[4] = {
    {{96, 160, 240}, {200, 230, 255}, {72, 140, 88}, {120, 150, 100}, {112, 192, 88}, {136, 100, 64}, {56, 120, 216}},
    {{240, 160, 96}, {255, 224, 176}, {168, 112, 88}, {176, 140, 110}, {216, 184, 120}, {150, 100, 70}, {72, 120, 200}},
    {{40, 48, 112}, {120, 120, 200}, {64, 72, 120}, {110, 110, 140}, {150, 150, 170}, {90, 90, 110}, {48, 96, 176}},
    {{120, 200, 240}, {230, 250, 255}, {90, 170, 150}, {140, 170, 150}, {120, 200, 140}, {110, 120, 90}, {40, 140, 200}},
};

int Row(int y, int z) { return y - z - 24; }

class Stage {
 public:
  Stage(int width, const Theme& t, uint32_t seed) : c(width, kRows), th(t), rng(seed) {}

  Canvas c;
  Theme th;
  Lcg rng;

  // A floor block: its top at height h over x1..x2, y1..y2, its front face down to z0.
  void Block(int x1, int x2, int y1, int y2, int h, int z0 = 0, Rgb top = {}, Rgb front = {}) {
    if (top == Rgb{}) top = h > z0 ? Mix(th.top, Rgb{255, 255, 230}, std::min(0.35, 0.1 + h / 200.0)) : th.top;
    if (front == Rgb{}) front = th.front;
    c.Rect(x1, Row(y1, h), x2, Row(y2, h), top);
    if (h > z0) {  // a raised top shows its edges
      c.Rect(x1, Row(y1, h), x1 + 1, Row(y2, h), Shade(top, 0.75));
      c.Rect(x2 - 1, Row(y1, h), x2, Row(y2, h), Shade(top, 0.75));
    }
    for (int y = Row(y1, h); y < Row(y2, h); y += 5)
      for (int x = x1 + (y % 3); x < x2; x += 7) c.Set(x, y, Shade(top, 0.9));
    c.Rect(x1, Row(y1, h), x2, Row(y1, h) + 1, Shade(top, 1.2));
    if (h > z0) {
      c.Rect(x1, Row(y2, h), x2, Row(y2, z0), front);
      for (int y = Row(y2, h) + 4; y < Row(y2, z0); y += 6) c.Rect(x1, y, x2, y + 1, Shade(front, 0.85));
      c.Rect(x1, Row(y2, h), x2, Row(y2, h) + 1, Shade(front, 1.3));
    }
  }
};

}  // namespace

Canvas DrawSingleStage(int which) {
  if (which == 0) {  // the fighting ring
    Stage s(368, kThemes[2], 201);
    s.c.Gradient(0, 0, 368, kRows, Rgb{24, 20, 40}, Rgb{60, 40, 70});
    Lcg r(3);
    for (int i = 0; i < 500; ++i) {  // the crowd
      int x = r.Below(368), y = r.Below(40);
      s.c.Disc(x, y, 2, Mix(Rgb{80, 60, 90}, Rgb{200, 170, 150}, r.Unit()));
    }
    auto row = [](int y) { return static_cast<double>(y - 24); };
    // apron (the floor the ring stands on, narrowing to the front)
    s.c.Polygon({{-16, row(56)}, {383, row(56)}, {439 - 135.0, row(135)}, {135 - 72.0, row(135)}}, Rgb{90, 80, 110});
    s.c.Polygon({{63, row(135)}, {304, row(135)}, {304, row(135) + 14}, {63, row(135) + 14}}, Rgb{50, 40, 70});
    // the mat inside the ropes
    s.c.Polygon({{71, row(56)}, {296, row(56)}, {343, row(103)}, {24, row(103)}}, Rgb{210, 200, 180});
    s.c.Polygon({{86, row(62)}, {281, row(62)}, {322, row(99)}, {45, row(99)}}, Rgb{225, 215, 196});
    for (int k = 1; k <= 3; ++k) {  // ropes along the back and both sloped sides
      int h = 8 * k;
      Rgb rope = k == 2 ? Rgb{240, 240, 240} : Rgb{220, 40, 48};
      s.c.Stroke(71, row(56) - h, 296, row(56) - h, 1.5, rope);
      s.c.Stroke(71, row(56) - h, 24, row(103) - h, 1.5, rope);
      s.c.Stroke(296, row(56) - h, 343, row(103) - h, 1.5, rope);
    }
    for (auto p : {std::pair{71, 56}, {296, 56}, {24, 103}, {343, 103}}) s.c.Rect(p.first - 2, static_cast<int>(row(p.second)) - 28, p.first + 2, static_cast<int>(row(p.second)) + 2, Rgb{200, 200, 210});
    return s.c;
  }
  if (which == 1) {  // danmaku: an open sky seen from the side, ground at y 168
    Stage s(368, kThemes[3], 202);
    s.c.Gradient(0, 0, 368, kRows, Rgb{40, 80, 180}, Rgb{200, 230, 255});
    for (int i = 0; i < 8; ++i) {
      int x = s.rng.Below(368), y = 10 + s.rng.Below(100);
      s.c.Ellipse(x, y, 18, 5, Rgb{245, 250, 255});
      s.c.Ellipse(x + 8, y - 3, 10, 4, Rgb{255, 255, 255});
    }
    s.c.Rect(0, Row(168, 0), 368, kRows, Rgb{96, 168, 80});
    s.c.Rect(0, Row(168, 0), 368, Row(168, 0) + 2, Rgb{150, 220, 110});
    s.c.Rect(0, 0, 8, Row(168, 0), Rgb{120, 110, 140});     // the side walls
    s.c.Rect(360, 0, 368, Row(168, 0), Rgb{120, 110, 140});
    return s.c;
  }
  // ceiling-break hall: two climbing columns under the ceiling
  Stage s(368, kThemes[2], 203);
  s.c.Gradient(0, 0, 368, kRows, Rgb{70, 60, 80}, Rgb{110, 96, 110});
  for (int x = 0; x < 368; x += 24) s.c.Rect(x, 0, x + 2, Row(154, 0), Rgb{90, 78, 96});
  s.Block(56, 321, 154, 185, 0, 0, Rgb{170, 150, 120}, Rgb{120, 100, 80});
  s.c.Rect(56, 0, 64, kRows, Rgb{60, 50, 66});   // walls at the sides of the play area
  s.c.Rect(311, 0, 321, kRows, Rgb{60, 50, 66});
  for (auto col : {std::pair{165, 187}, {190, 211}}) {
    s.c.Rect(col.first, 24, col.second, Row(157, 0), Rgb{150, 120, 80});
    for (int z = 6; z < 130; z += 8) s.c.Rect(col.first, Row(157, z), col.second, Row(157, z) + 1, Rgb{200, 170, 110});
    s.c.Frame(col.first, 24, col.second, Row(157, 0), Rgb{80, 60, 40});
  }
  s.c.Rect(160, 0, 216, 24, Rgb{50, 40, 56});  // the frame the ceiling hangs in
  s.c.Frame(160, 0, 216, 25, Rgb{200, 180, 120});
  return s.c;
}

Canvas DrawCrossEffect() {
  Canvas sheet(56, 40);
  // each cell painted and edged on its own, so no edge spills into a neighbour
  auto cell = [&](int x, int y, int w, int h, auto paint) {
    Canvas c(w, h);
    paint(c);
    c.Outline();
    sheet.Blit(c, x, y, false);
  };
  cell(0, 0, 16, 16, [](Canvas& c) {  // the box on the shelf opens
    c.Rect(2, 6, 14, 15, Rgb{170, 110, 50});
    c.Rect(1, 2, 15, 6, Rgb{200, 140, 70});
    c.Rect(6, 8, 10, 12, Rgb{255, 220, 80});
  });
  cell(16, 0, 32, 16, [](Canvas& c) {  // the plank that comes down
    c.Rect(1, 6, 31, 12, Rgb{180, 130, 70});
    for (int x = 5; x < 31; x += 6) c.Rect(x, 6, x + 1, 12, Rgb{120, 80, 40});
  });
  cell(48, 0, 8, 16, [](Canvas& c) {  // the lever that was tripped
    c.Rect(3, 7, 5, 15, Rgb{100, 100, 110});
    c.Disc(4, 5, 2.5, Rgb{220, 40, 40});
  });
  cell(0, 16, 24, 24, [](Canvas& c) {  // a burst of flowers on the high ledge
    for (int i = 0; i < 6; ++i) {
      double a = i * 1.047;
      c.Disc(12 + 7 * std::cos(a), 12 + 7 * std::sin(a), 3, Rgb{255, 120, 180});
    }
    c.Disc(12, 12, 3, Rgb{255, 230, 80});
  });
  return sheet;
}

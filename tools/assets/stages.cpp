// Stage backgrounds. The game draws a stage picture at screen (-camera x, 24), and a
// stage point (x, y, z) appears at screen (x - camera x, y - z), so picture row
// r = y - z - 24. Every floor, wall, pit, water, climb and goal of the maps is painted
// where the maps put it: floors as blocks with a top and a front face, water and pits
// as sunken areas, goals as chequered lines.
#include <algorithm>
#include <cmath>
#include <functional>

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

  // Sky above the horizon row, far ground below it, so no part of the picture is left
  // transparent before the floors are laid over it.
  void Backdrop(int horizonRow) {
    c.Gradient(0, 0, c.width(), horizonRow, th.skyTop, th.skyBottom);
    c.Gradient(0, horizonRow, c.width(), kRows, Shade(th.hill, 0.9), Shade(th.front, 0.8));
    // distant hills
    for (int x = 0; x < c.width(); ++x) {
      double h = 10 + 6 * std::sin(x * 0.021) + 4 * std::sin(x * 0.057 + 1.3);
      c.Rect(x, horizonRow - static_cast<int>(h), x + 1, horizonRow, th.hill);
    }
    for (int i = 0; i < c.width() / 60; ++i) {  // clouds
      int x = rng.Below(c.width()), y = 4 + rng.Below(std::max(1, horizonRow / 3));
      c.Ellipse(x, y, 12, 3, Shade(th.skyBottom, 1.15));
      c.Ellipse(x + 6, y - 2, 7, 3, Shade(th.skyBottom, 1.2));
    }
  }

  // The ground behind a back edge: a wall or hedge from its foot up.
  void BackWall(int x1, int x2, int footY, int height) {
    int r2 = Row(footY, 0), r1 = r2 - height;
    c.Rect(x1, r1, x2, r2, th.wall);
    for (int y = r1; y < r2; y += 6) c.Rect(x1, y, x2, y + 1, Shade(th.wall, 0.8));
    for (int y = r1; y < r2; y += 6)
      for (int x = x1 + ((y - r1) / 6 % 2) * 6; x < x2; x += 12) c.Rect(x, y, x + 1, y + 6, Shade(th.wall, 0.8));
    c.Rect(x1, r1, x2, r1 + 2, Shade(th.wall, 1.2));
  }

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

  // A sloped floor over x1..x2 from height h1 to h2, with its front face.
  void Slope(int x1, int x2, int y1, int y2, std::function<int(int)> floor) {
    for (int x = x1; x < x2; ++x) {
      int h = floor(x);
      c.Rect(x, Row(y1, h), x + 1, Row(y2, h), (x / 4) % 2 ? th.top : Shade(th.top, 0.95));
      c.Set(x, Row(y1, h), Shade(th.top, 1.2));
      if (h > 0) c.Rect(x, Row(y2, h), x + 1, Row(y2, 0), th.front);
    }
  }

  // Water (or a pit when dry) sunk to depth d over x1..x2, y1..y2.
  void Water(int x1, int x2, int y1, int y2, int depth, bool dry = false) {
    Rgb deep = dry ? Rgb{24, 20, 28} : Shade(th.water, 0.7), surf = dry ? Rgb{48, 40, 48} : th.water;
    c.Rect(x1, Row(y1, 0), x2, Row(y1, depth), deep);  // the far bank going down
    c.Rect(x1, Row(y1, depth), x2, Row(y2, depth), surf);
    if (!dry)
      for (int y = Row(y1, depth) + 2; y < Row(y2, depth); y += 5)
        for (int x = x1 + (y * 7) % 9; x + 3 < x2; x += 14) c.Rect(x, y, x + 4, y + 1, Shade(surf, 1.3));
  }

  void Ground(int x1, int x2, int y1, int y2) { Block(x1, x2, y1, y2, 0); }

  // A chequered goal line across the depth at x.
  void GoalLine(int x, int y1, int y2, int z = 0) {
    for (int y = y1; y < y2; ++y)
      for (int dx = 0; dx < 4; ++dx) c.Set(x + dx, Row(y, z), ((y / 4) + dx / 2) % 2 ? Rgb{255, 255, 255} : Rgb{20, 20, 20});
    // a post with a flag at the back end
    int top = Row(y1, z) - 28;
    c.Rect(x, top, x + 2, Row(y1, z), Rgb{90, 60, 40});
    for (int j = 0; j < 8; ++j)
      for (int i = 0; i < 12; ++i) c.Set(x + 2 + i, top + j, ((i / 3) + (j / 3)) % 2 ? Rgb{255, 255, 255} : Rgb{20, 20, 20});
  }

  // A vertical goal line for the side-view courses.
  void GoalColumn(int x, int r1, int r2) {
    for (int r = r1; r < r2; ++r)
      for (int dx = 0; dx < 4; ++dx) c.Set(x + dx, r, ((r / 4) + dx / 2) % 2 ? Rgb{255, 255, 255} : Rgb{20, 20, 20});
  }

  void StartLine(int x, int y1, int y2, int z) {
    for (int y = y1; y < y2; ++y) c.Rect(x, Row(y, z), x + 2, Row(y, z) + 1, Rgb{255, 255, 255});
  }

  void TripSpot(int x1, int x2, int y1, int y2) {
    for (int y = y1; y < y2; y += 4)
      for (int x = x1; x < x2; x += 4) {
        c.Ellipse(x + 2, Row(y, 0) + 2, 2, 1.4, Rgb{130, 126, 120});
        c.Set(x + 1, Row(y, 0) + 1, Rgb{200, 196, 190});
      }
  }

  void SlowBand(int x1, int x2, int y1, int y2, int z) {
    for (int y = y1; y < y2; ++y)
      for (int x = x1; x < x2; ++x)
        if ((x * 3 + y * 5) % 7 < 3) c.Set(x, Row(y, z), Rgb{120, 90, 60});
  }

  // A climbable face: rungs over the front face between heights z1 and z2 at depth y.
  void Climb(int x1, int x2, int y, int z1, int z2) {
    for (int z = z1 + 3; z < z2; z += 6) c.Rect(x1, Row(y, z), x2, Row(y, z) + 1, Rgb{230, 210, 120});
    for (int x = x1; x < x2; x += 12) c.Rect(x, Row(y, z2), x + 1, Row(y, z1), Rgb{150, 110, 50});
  }
};

// Side-view water courses 8 and 9: y is pinned to 184, so row = 160 - z.
struct SideView {
  std::function<int(int)> floor, waterTop;
  std::function<bool(int, int)> wall;  // x, z
};

Canvas PaintSideView(const SideView& v, const Theme& th) {
  Canvas c(496, kRows);
  c.Gradient(0, 0, 496, kRows, th.skyTop, th.skyBottom);
  for (int x = 0; x < 496; ++x)
    for (int r = 0; r < kRows; ++r) {
      int z = 160 - r;
      Rgb p;
      if (z < v.floor(x)) p = ((x / 5 + r / 3) % 4) ? Rgb{216, 196, 140} : Rgb{196, 176, 120};
      else if (v.wall(x, z)) p = ((x / 3 + r / 4) % 3) ? Rgb{110, 100, 96} : Rgb{90, 80, 76};
      else if (z < v.waterTop(x)) p = Mix(Shade(th.water, 1.2), Shade(th.water, 0.55), std::clamp((v.waterTop(x) - z) / 140.0, 0.0, 1.0));
      else continue;
      c.Set(x, r, p);
    }
  // surface crests
  for (int x = 0; x < 496; ++x) {
    int top = v.waterTop(x);
    if (!v.wall(x, top - 1) && top > v.floor(x)) c.Set(x, 160 - top, (x / 3) % 2 ? Rgb{230, 245, 255} : Rgb{160, 210, 250});
  }
  for (int r = 0; r < kRows; r += 24)
    for (int x = 20 + (r * 13) % 40; x < 496; x += 90) c.Disc(x, r + 6, 1.2, Rgb{220, 240, 255});  // bubbles
  Canvas out = c;
  for (int r = 0; r < kRows; ++r)
    for (int dx = 0; dx < 4; ++dx) out.Set(488 + dx, r, ((r / 4) + dx / 2) % 2 ? Rgb{255, 255, 255} : Rgb{20, 20, 20});
  return out;
}

}  // namespace

int CourseWidth(int course) {
  switch (course) {
    case 3: case 5: case 11: case 12: case 14: return 360;
    default: return 496;
  }
}

Canvas DrawCourse(int n) {
  const Theme& th = kThemes[(n - 1) / 4];
  if (n == 8) {
    SideView v;
    v.floor = [](int x) { return x < 112 ? 24 : x < 160 ? 40 : x < 256 ? 8 : x < 368 ? 40 : x < 472 ? 24 : 40; };
    v.waterTop = [](int x) { return x < 112 ? 128 : x < 160 ? 80 : x < 288 ? 128 : x < 368 ? 64 : x < 472 ? 112 : 64; };
    v.wall = [](int x, int z) {
      auto near = [&](int at) { return x >= at - 3 && x < at + 3; };
      return (near(112) && (z < 40 || z >= 80)) || (near(160) && (z < 40 || z >= 80)) || (near(256) && z < 40) ||
             (near(288) && z >= 64) || (near(368) && (z < 40 || z >= 64)) || (near(472) && (z < 40 || z >= 64));
    };
    return PaintSideView(v, th);
  }
  if (n == 9) {
    SideView v;
    v.floor = [](int x) { return x < 48 ? 56 : x < 80 ? 24 : (x >= 320 && x < 416) ? 24 : 8; };
    v.waterTop = [](int x) { return x < 48 ? 80 : x < 216 ? 160 : x < 320 ? 112 : 160; };
    v.wall = [](int x, int z) {
      auto near = [&](int at) { return x >= at - 3 && x < at + 3; };
      return (near(48) && (z < 56 || z >= 80)) || (near(80) && z <= 23) || (near(216) && z >= 112) ||
             (near(320) && (z <= 23 || z >= 112)) || (near(416) && z <= 23);
    };
    return PaintSideView(v, th);
  }

  const int w = CourseWidth(n);
  Stage s(w, th, 100u + static_cast<uint32_t>(n));
  switch (n) {
    case 1:
      s.Backdrop(Row(96, 0));
      s.BackWall(0, 25, 96, 16);
      s.Block(0, 400, 112, 185, 32);
      s.Block(0, 25, 96, 112, 32);
      s.BackWall(329, 375, 128, 0);
      s.Block(329, 375, 112, 128, 32, 32, Shade(th.wall, 1.0), th.front);  // a notch in the back
      s.Block(400, 448, 112, 185, 16);
      s.Ground(448, w, 112, 185);
      s.StartLine(104, 112, 184, 32);
      s.GoalLine(488, 112, 184);
      break;
    case 2:
      s.Backdrop(Row(88, 0));
      s.BackWall(0, w, 136, 40);
      s.Ground(0, 263, 136, 185);
      s.Ground(263, 295, 120, 185);
      s.Ground(295, 415, 96, 185);
      s.Ground(415, 449, 88, 185);
      s.Ground(449, w, 96, 185);
      s.BackWall(255, 288, 136, 16);
      s.BackWall(287, 295, 120, 24);
      s.TripSpot(360, 368, 112, 128);
      s.TripSpot(368, 376, 96, 112);
      s.TripSpot(384, 392, 96, 128);
      // the goal is the back edge: a gate at the gap
      s.GoalLine(415, 88, 96);
      s.GoalLine(445, 88, 96);
      s.c.Rect(415, Row(88, 0) - 30, 449, Row(88, 0) - 26, Rgb{200, 40, 40});
      break;
    case 3:
      s.Backdrop(Row(112, 0));
      s.Ground(0, w, 120, 169);
      s.Block(152, 168, 112, 122, 29);
      s.Block(168, 216, 120, 136, 16);
      s.Block(216, 232, 120, 128, 32);
      s.Block(216, 232, 128, 136, 16);
      s.Block(232, 248, 120, 137, 32);
      s.Block(248, 264, 120, 136, 16);
      for (int y = 120; y < 169; ++y) s.c.Rect(0, Row(y, 0), std::max(0, 223 - y), Row(y, 0) + 1, th.wall);  // sloped wall
      s.TripSpot(156, 168, 144, 160);
      s.GoalLine(304, 120, 168);
      break;
    case 4:
      s.Backdrop(Row(96, 0));
      s.Ground(0, w, 96, 185);
      s.BackWall(241, 367, 136, 40);
      s.Block(241, 367, 96, 136, 40, 0, Shade(th.wall, 1.1), th.wall);
      s.Block(0, 40, 150, 185, 56);  // the starting ledge
      for (int y = 120; y < 185; ++y) s.c.Rect(0, Row(y, 0), std::max(0, 183 - y), Row(y, 0) + 1, th.wall);
      s.GoalLine(488, 96, 184);
      break;
    case 5:
      s.Backdrop(Row(96, 0));
      s.Ground(0, w, 152, 185);
      s.Block(120, w, 96, 152, 56);
      s.Climb(128, 304, 152, 0, 56);
      s.Block(0, 56, 120, 152, 24, 0, th.wall, th.wall);
      s.GoalLine(304, 96, 152, 56);
      break;
    case 6:
      s.Backdrop(Row(88, 0));
      s.Ground(0, 209, 88, 169);
      s.Ground(209, 239, 120, 169);
      s.Ground(239, w, 104, 169);
      s.BackWall(209, 239, 120, 32);
      s.BackWall(216, 232, 120, 32);
      for (int y = 88; y < 169; ++y) s.c.Rect(0, Row(y, 0), std::max(0, (168 - y) / 2), Row(y, 0) + 1, th.wall);
      s.TripSpot(330, 334, 140, 168);
      s.TripSpot(410, 414, 131, 168);
      s.GoalLine(488, 104, 168);
      break;
    case 7:
      s.Backdrop(Row(120, 0));
      s.Ground(0, 72, 120, 136);
      s.Block(72, 120, 120, 136, 32);
      s.Block(120, 432, 120, 136, 64);
      s.Ground(432, w, 120, 136);
      s.Ground(0, 448, 136, 185);
      s.Block(200, 256, 136, 152, 16);
      s.Block(296, 336, 136, 168, 32);
      s.Block(336, 368, 136, 152, 64);
      s.Block(400, 432, 136, 185, 64);
      s.Water(448, w, 136, 185, -32, true);
      s.GoalLine(448, 136, 184, -32);
      break;
    case 10:
      s.Backdrop(Row(120, 0));
      s.Ground(0, 376, 120, 136);
      s.Block(376, w, 120, 160, 8);
      s.Water(0, w, 136, 185, -16);
      s.Block(376, w, 136, 160, 8, -16);
      s.Block(65, 96, 153, 168, 0, -16, Rgb{170, 170, 160}, Rgb{120, 120, 110});
      s.Block(177, 208, 169, 185, 0, -16, Rgb{170, 170, 160}, Rgb{120, 120, 110});
      s.Block(281, 312, 161, 176, 0, -16, Rgb{170, 170, 160}, Rgb{120, 120, 110});
      s.GoalLine(488, 120, 160, 8);
      break;
    case 11:
      s.Backdrop(Row(112, 0));
      s.Ground(0, w, 112, 152);
      s.Block(112, 144, 112, 152, 16);
      s.Block(248, 280, 112, 152, 16);
      s.Water(0, w, 152, 185, -16);
      s.Block(248, 280, 152, 185, 16, -16);
      s.GoalLine(304, 112, 152);
      break;
    case 12:
      s.Backdrop(Row(72, 0));
      s.Ground(0, 184, 72, 152);
      s.Block(184, w, 72, 152, 16);
      s.SlowBand(0, 184, 80, 152, 0);
      s.SlowBand(184, w, 80, 152, 16);
      s.Water(0, 184, 152, 185, -16);
      s.Ground(184, w, 152, 185);
      s.GoalLine(304, 72, 184, 16);
      break;
    case 13:
      s.Backdrop(Row(96, 0));
      s.Block(0, 112, 128, 185, 8);
      s.Water(112, 288, 136, 185, -16, true);
      s.Block(112, 288, 128, 136, 8);
      s.Block(128, 160, 152, 168, 0, -16);
      s.Block(192, 224, 152, 168, 0, -16);
      s.Block(240, 272, 169, 185, 0, -16);
      s.Block(288, w, 128, 185, 8);
      s.Block(368, 464, 96, 128, 88, 24, th.wall, th.wall);
      s.Block(368, 464, 128, 160, 24);
      s.Climb(376, 472, 128, 24, 88);
      for (int x = 368; x < 464; ++x)  // the goal is the top of the climbing wall
        for (int r = Row(128, 88) - 3; r < Row(128, 88) + 1; ++r)
          s.c.Set(x, r, ((x / 4) + (r / 2)) % 2 ? Rgb{255, 255, 255} : Rgb{20, 20, 20});
      break;
    case 14: {
      s.Backdrop(Row(104, 0));
      auto back = [](int x) { return x < 104 ? 16 : x < 136 ? x / 2 - 36 : x < 200 ? 32 : x < 232 ? 132 - x / 2 : x < 280 ? 16 : x / 2 - 124; };
      auto front = [](int x) { return x < 136 ? 16 : x < 168 ? 84 - x / 2 : x < 200 ? 0 : x < 232 ? x / 2 - 100 : x < 280 ? 16 : x / 2 - 124; };
      s.Slope(0, w, 104, 144, back);
      s.Slope(0, w, 144, 184, front);
      s.GoalLine(304, 104, 184, 16);
      break;
    }
    case 15: {
      s.Backdrop(Row(120, 0));
      auto fl = [](int x) { return x < 48 ? 0 : x < 112 ? x / 2 - 24 : x < 176 ? 32 : x < 240 ? x / 2 - 56 : x < 304 ? 64 : x < 368 ? x / 2 - 88 : 96; };
      s.Slope(0, w, 120, 185, fl);
      s.GoalLine(488, 120, 184, 96);
      break;
    }
    case 16:
      s.Backdrop(Row(104, 0));
      s.Block(0, w, 104, 177, 8);
      for (int y = 120; y < 177; ++y) {
        int x1 = std::max(0, 272 - y), x2 = std::min(w, y + 80);
        s.c.Rect(x1, Row(y, 0), x2, Row(y, 0) + 1, (y / 3) % 2 ? Rgb{150, 120, 80} : Rgb{140, 110, 72});
      }
      s.GoalLine(368, 104, 176, 8);
      break;
  }
  return s.c;
}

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

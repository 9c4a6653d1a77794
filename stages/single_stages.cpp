#include "stages/single_stages.h"

#include <algorithm>
#include <memory>

namespace {

// How far the moved point lies beyond each kind of boundary (0 on the allowed side).
double BehindBack(double yMin, int16_t y, double d) { return std::max(0.0, yMin - (y + d)); }
double BeforeFront(double yMax, int16_t y, double d) { return std::max(0.0, (y + d) - yMax); }
double LeftOf(double xMin, int16_t x, double d) { return std::max(0.0, xMin - (x + d)); }
double RightOf(double xMax, int16_t x, double d) { return std::max(0.0, (x + d) - xMax); }

struct Points {
  int16_t x[4], y[4], z[4];
};

void CopyPoints(const Points& p, int16_t x[4], int16_t y[4], int16_t z[4]) {
  std::copy(p.x, p.x + 4, x);
  std::copy(p.y, p.y + 4, y);
  std::copy(p.z, p.z + 4, z);
}

constexpr Points kRingItems{{112, 248, 176, 184}, {56, 56, 80, 112}, {0, 0, 0, 0}};
constexpr Points kRingStarts{{120, 120, 240, 240}, {104, 72, 104, 72}, {0, 0, 0, 0}};
constexpr Points kDanmakuItems{{112, 256, 0, 0}, {168, 168, 0, 0}, {0, 0, 0, 0}};
constexpr Points kDanmakuStarts{{48, 48, 320, 320}, {168, 168, 168, 168}, {48, 96, 48, 96}};
constexpr Points kHallItems{{112, 252, 0, 0}, {168, 168, 0, 0}, {0, 0, 0, 0}};
constexpr Points kHallStarts{{72, 88, 303, 287}, {168, 152, 168, 152}, {0, 0, 0, 0}};

template <class Map>
std::unique_ptr<Map> MakeStage(int16_t width, int16_t kind, const HitBox& openBox) {
  auto map = std::make_unique<Map>();
  map->course = 1;
  map->width = width;
  map->kind = kind;
  map->openBox = openBox;
  return map;
}

// The open boxes: the ring's floor between its side walls and in front of its back
// edge; the danmaku sky from the floor to the zone above 144; the hall's floor in
// front of the columns, below the zone from 71 up and clear of the climbing spots.
constexpr HitBox kRingOpen{71, 56, 0, 296, 103, 32767};
constexpr HitBox kDanmakuOpen{8, 168, 0, 360, 168, 144};
constexpr HitBox kHallOpen{64, 158, 1, 311, 184, 70};

}  // namespace

std::unique_ptr<KKMap01> MakeKKMap01() { return MakeStage<KKMap01>(496, 1, kRingOpen); }
std::unique_ptr<DGMap01> MakeDGMap01() { return MakeStage<DGMap01>(368, 2, kDanmakuOpen); }
std::unique_ptr<TWMap01> MakeTWMap01() { return MakeStage<TWMap01>(496, 2, kHallOpen); }

// ---- the fighting ring -------------------------------------------------------------
// A raised trapezoid: sloped side walls along x = 127 - y and x = y + 240 at the back,
// floor edges along y = x + 72 and y = 439 - x; off it the floor drops to -255.

std::string KKMap01::BackgroundFile() const { return "images\\bgKakutou01.bmp"; }

double KKMap01::PastBackEdge(int16_t x, int16_t y, int16_t z, double d) const {
  double yMin;
  if (z >= 0) {
    yMin = x >= 32 && x <= 335 ? 56 : 104;
  } else {
    // Below the floor the ring itself is in the way.
    yMin = x >= 64 && x <= 303 ? 135 : 104;
  }
  return BehindBack(yMin, y, d);
}

double KKMap01::PastFrontEdge(int16_t, int16_t, int16_t, double) const { return 0; }

double KKMap01::PastLeftWall(int16_t x, int16_t y, int16_t z, double d) const {
  if (z < 0 || y > 103) return 0;
  return LeftOf(127 - y, x, d);
}

double KKMap01::PastRightWall(int16_t x, int16_t y, int16_t z, double d) const {
  if (z < 0 || y > 103) return 0;
  return RightOf(y + 240, x, d);
}

double KKMap01::FloorGap(int16_t x, int16_t y, int16_t z, double d) const {
  const bool onRing = y < 136 && x + 72 >= y && 439 - x >= y;
  const double floor = onRing ? 0 : -255;
  return floor - (z + d);
}

bool KKMap01::InPit(int16_t, int16_t, int16_t) const { return false; }

bool KKMap01::OutOfArea(int16_t x, int16_t y, int16_t z) const {
  return x < -32 || x > 400 || y > 168 || z < -48;
}

int16_t KKMap01::ZoneCode(int16_t, int16_t, int16_t) const { return 0; }

void KKMap01::ItemPoints(int16_t x[4], int16_t y[4], int16_t z[4]) const {
  CopyPoints(kRingItems, x, y, z);
}

void KKMap01::StartPositions(int16_t x[4], int16_t y[4], int16_t z[4]) const {
  CopyPoints(kRingStarts, x, y, z);
}

// ---- the danmaku stage: seen from the side, depth pinned to 168 ---------------------

std::string DGMap01::BackgroundFile() const { return "images\\bgDanmaku.bmp"; }

double DGMap01::PastBackEdge(int16_t, int16_t y, int16_t, double d) const {
  return BehindBack(168, y, d);
}

double DGMap01::PastFrontEdge(int16_t, int16_t y, int16_t, double d) const {
  return BeforeFront(168, y, d);
}

double DGMap01::PastLeftWall(int16_t x, int16_t, int16_t, double d) const { return LeftOf(8, x, d); }

double DGMap01::PastRightWall(int16_t x, int16_t, int16_t, double d) const {
  return RightOf(360, x, d);
}

double DGMap01::FloorGap(int16_t, int16_t, int16_t z, double d) const { return -(z + d); }

bool DGMap01::InPit(int16_t, int16_t, int16_t) const { return false; }

bool DGMap01::OutOfArea(int16_t, int16_t, int16_t) const { return false; }

int16_t DGMap01::ZoneCode(int16_t, int16_t, int16_t z) const { return z > 144 ? 3 : 0; }

void DGMap01::ItemPoints(int16_t x[4], int16_t y[4], int16_t z[4]) const {
  CopyPoints(kDanmakuItems, x, y, z);
}

void DGMap01::StartPositions(int16_t x[4], int16_t y[4], int16_t z[4]) const {
  CopyPoints(kDanmakuStarts, x, y, z);
}

// ---- the ceiling-break hall: two climbing columns in the middle ---------------------

std::string TWMap01::BackgroundFile() const { return "images\\bgTamawari.bmp"; }

double TWMap01::PastBackEdge(int16_t x, int16_t y, int16_t, double d) const {
  const bool column = (x >= 169 && x <= 180) || (x >= 195 && x <= 206);
  return BehindBack(column ? 158 : 154, y, d);
}

double TWMap01::PastFrontEdge(int16_t, int16_t y, int16_t, double d) const {
  return BeforeFront(184, y, d);
}

double TWMap01::PastLeftWall(int16_t x, int16_t y, int16_t, double d) const {
  double xMin;
  if (y > 157) {
    xMin = 64;
  } else {
    xMin = x >= 202 ? 202 : x < 178 ? 64 : 178;
  }
  return LeftOf(xMin, x, d);
}

double TWMap01::PastRightWall(int16_t x, int16_t y, int16_t, double d) const {
  double xMax;
  if (y > 157) {
    xMax = 311;
  } else {
    xMax = x <= 172 ? 173 : x > 198 ? 311 : 199;
  }
  return RightOf(xMax, x, d);
}

double TWMap01::FloorGap(int16_t, int16_t, int16_t z, double d) const { return -(z + d); }

bool TWMap01::InPit(int16_t, int16_t, int16_t) const { return false; }

bool TWMap01::OutOfArea(int16_t x, int16_t, int16_t) const { return x < 56 || x > 320; }

int16_t TWMap01::ZoneCode(int16_t x, int16_t y, int16_t z) const {
  if (y <= 157 && z == 0 && ((x >= 165 && x <= 186) || (x >= 190 && x <= 210))) return 1;
  if (y == 158 && z == 0) return (x >= 173 && x <= 180) || (x >= 195 && x <= 202) ? 1 : 0;
  return z >= 71 ? 2 : 0;
}

void TWMap01::ItemPoints(int16_t x[4], int16_t y[4], int16_t z[4]) const {
  CopyPoints(kHallItems, x, y, z);
}

void TWMap01::StartPositions(int16_t x[4], int16_t y[4], int16_t z[4]) const {
  CopyPoints(kHallStarts, x, y, z);
}

// The race course backgrounds, painted from the course model: every walkable cell shows
// its top one pixel row high at the row where a racer standing on it is drawn, nearer
// cells painted over farther ones, and the front face of a higher cell shows down to
// the ground in front of it. Steps, slopes, walls, water, pits, zones and goals thus
// appear exactly where the course data puts them.
#include <algorithm>
#include <cmath>

#include "tools/assets/assets.h"
#include "tools/assets/course_model.h"
#include "tools/assets/course_palette.h"

namespace course_art {
namespace {

bool Chequer(int x, int y) { return ((x / 2) + (y / 2)) % 2 == 0; }

void Backdrop(Canvas& c, const Palette& p, uint32_t seed) {
  c.Gradient(0, 0, c.width(), kRows, p.skyTop, p.skyBottom);
  for (int x = 0; x < c.width(); ++x) {
    const double h = 30 + 8 * std::sin(x * 0.021) + 5 * std::sin(x * 0.057 + 1.3);
    c.Rect(x, 70 - static_cast<int>(h), x + 1, kRows, p.hill);
  }
  Lcg rng(seed);
  for (int i = 0; i < c.width() / 60; ++i) {
    const int x = rng.Below(c.width()), y = 4 + rng.Below(20);
    c.Ellipse(x, y, 12, 3, Shade(p.skyBottom, 1.15));
    c.Ellipse(x + 6, y - 2, 7, 3, Shade(p.skyBottom, 1.2));
  }
}

// The colour of a walkable top.
Rgb TopColour(const CourseModel& m, const Palette& p, int x, int y) {
  const Cell& cell = m.At(x, y);
  if (cell.goal) {
    // a band of chequer where the goal is crossed
    const course::Course& c = *m.data;
    const bool edge = !c.goal.Yes(x - 4, y, cell.h) || !c.goal.Yes(x, y + 8, cell.h) || cell.h < 0;
    if (edge) return Chequer(x, y) ? kGoalDark : kGoalLight;
  }
  if (cell.pit) return (x + 3 * y) % 11 == 0 ? p.waterAlt : p.water;
  switch (cell.zone) {
    case kZoneSlowing: return (x * 3 + y * 5) % 7 < 3 ? kMudAlt : kMud;
    case kZoneTrip: return (x + y) % 3 == 0 ? kStoneAlt : kStone;
    case kZoneBoxTrigger: case kZonePlankTrigger: case kZoneLeverTrigger: return kTrigger;
    default: break;
  }
  const bool dropInFront = !m.Walkable(x, y + 1) || m.At(x, y + 1).h < cell.h - 2;
  if (dropInFront && !cell.climbFoot) return p.rim;
  const int left = m.Walkable(x - 1, y) ? m.At(x - 1, y).h : cell.h;
  const int right = m.Walkable(x + 1, y) ? m.At(x + 1, y).h : cell.h;
  if (right > left) return p.topLit;
  if (right < left) return p.topShade;
  return (x / 4 + y / 3) % 5 == 0 ? p.topAlt : p.top;
}

void PaintTopView(const CourseModel& m, const Palette& p, Canvas& c) {
  for (int y = CourseModel::kFarY; y <= CourseModel::kNearY; ++y) {
    for (int x = 0; x < m.width; ++x) {
      const Cell& cell = m.At(x, y);
      if (cell.kind == CellKind::None) continue;
      const int top = RowOf(y, cell.h);
      Rgb topColour, face = p.face;
      switch (cell.kind) {
        case CellKind::Floor:
          topColour = TopColour(m, p, x, y);
          if (cell.pit) face = p.waterFace;
          break;
        case CellKind::BackWall:
        case CellKind::Gap:
          topColour = cell.goal && Chequer(x, y) ? kGoalDark : cell.goal ? kGoalLight : p.wallTop;
          face = p.wallFace;
          break;
        default:
          topColour = p.verge;
          break;
      }
      // the face first, strata every 8 of height, then the top on its row
      for (int r = std::max(top + 1, 0); r < kRows; ++r) {
        const int z = y - 24 - r;
        c.Set(x, r, (z % 8 == 0) ? p.faceLine : face);
      }
      if (top >= 0 && top < kRows) c.Set(x, top, topColour);
    }
  }
}

// Rungs up the face behind every foot of a climb, as far as the face reaches.
void PaintClimbs(const CourseModel& m, Canvas& c) {
  for (int x = 0; x < m.width; ++x)
    for (int y = CourseModel::kFarY + 1; y <= CourseModel::kNearY; ++y) {
      const Cell& foot = m.At(x, y);
      if (foot.kind != CellKind::Floor || !foot.climbFoot) continue;
      const Cell& behind = m.At(x, y - 1);
      const int from = RowOf(y, foot.h) - 1, to = RowOf(y - 1, behind.h) + 1;
      for (int r = from; r >= to && r >= 0; --r) {
        const int z = y - 24 - r;
        if (x % 12 == 0) c.Set(x, r, kRail);
        else if ((z - foot.h) % 6 == 3) c.Set(x, r, kRung);
      }
    }
}

// A white line where the false-start zone begins.
void PaintStartLine(const CourseModel& m, Canvas& c) {
  for (int x = 1; x < m.width; ++x)
    for (int y = CourseModel::kFarY; y <= CourseModel::kNearY; ++y) {
      if (!m.Walkable(x, y) || !m.Walkable(x - 1, y)) continue;
      if (m.At(x, y).zone == kZoneStartLine && m.At(x - 1, y).zone != kZoneStartLine) {
        c.Set(x, RowOf(y, m.At(x, y).h), kStartLine);
        c.Set(x + 1, RowOf(y, m.At(x, y).h), kStartLine);
      }
    }
}

// Racers who wait above the ground stand on a ledge: a board at their height reaching
// from the start of the course to just past the lanes, on two posts.
void PaintStartLedge(const CourseModel& m, Canvas& c) {
  const course::Course& d = *m.data;
  int maxX = -1, minY = 1000, maxY = -1000, h = 0;
  for (const course::Lane& l : d.lanes) {
    if (l.at.z <= d.floor.Answer(l.at.x, l.at.y, l.at.z) + 8) continue;
    maxX = std::max<int>(maxX, l.at.x + 12);
    minY = std::min<int>(minY, l.at.y - 6);
    maxY = std::max<int>(maxY, l.at.y + 6);
    h = l.at.z;
  }
  if (maxX < 0) return;
  for (int x : {4, maxX - 4}) c.Rect(x, RowOf(maxY, h), x + 3, RowOf(maxY, 0), kLedgeFace);
  for (int y = minY; y <= maxY; ++y) c.Rect(0, RowOf(y, h), maxX, RowOf(y, h) + 1, kLedgeTop);
  c.Rect(0, RowOf(maxY, h) + 1, maxX, RowOf(maxY, h) + 4, kLedgeFace);
}

void PaintSideView(const CourseModel& m, const Palette& p, Canvas& c) {
  const course::Course& d = *m.data;
  for (int r = 0; r < kRows; ++r) {
    for (int x = 0; x < m.width; ++x) {
      const int z = RowOf(184, r);
      Rgb px;
      switch (m.SideAt(x, r)) {
        case SideKind::Rock: px = (x / 5 + r / 3) % 4 ? p.rock : p.rockAlt; break;
        case SideKind::Wall: px = (x / 3 + r / 4) % 3 ? kUnderWall : kUnderWallAlt; break;
        case SideKind::Surface: px = kSurfaceBand; break;
        case SideKind::Water: px = z >= 96 ? p.waterAlt : z >= 48 ? p.water : p.waterFace; break;  // darker deeper
        case SideKind::Air: continue;  // the sky already painted
      }
      c.Set(x, r, px);
    }
  }
  // the crest where water meets the air above it
  for (int r = 1; r < kRows; ++r)
    for (int x = 0; x < m.width; ++x) {
      const SideKind here = m.SideAt(x, r), above = m.SideAt(x, r - 1);
      if ((here == SideKind::Water || here == SideKind::Surface) && above == SideKind::Air) c.Set(x, r, kCrest);
    }
  for (int r = 0; r < kRows; ++r)
    for (int x = 4; x < m.width; ++x) {
      const int z = RowOf(184, r);
      const SideKind k = m.SideAt(x, r);
      if (k == SideKind::Rock || k == SideKind::Wall) continue;
      if (d.goal.Yes(x, 184, z) && !d.goal.Yes(x - 4, 184, z)) c.Set(x, r, Chequer(x, r) ? kGoalDark : kGoalLight);
    }
}

}  // namespace
}  // namespace course_art

int CourseWidth(int course) {
  const course::Course* c = course::CourseData(course);
  return c == nullptr ? 0 : c->width;
}

Canvas DrawCourse(int n) {
  using namespace course_art;
  const CourseModel m = BuildCourseModel(n);
  if (m.data == nullptr) return Canvas();
  const Palette& p = PaletteOf(n);
  Canvas c(std::max(m.width, kScreenWidth), kRows);
  Backdrop(c, p, 100u + static_cast<uint32_t>(n));
  if (m.sideView) {
    PaintSideView(m, p, c);
  } else {
    PaintTopView(m, p, c);
    PaintClimbs(m, c);
    PaintStartLine(m, c);
    PaintStartLedge(m, c);
  }
  // A course shorter than the screen never scrolls: its last column runs on to the
  // screen's edge, so no strip of the cleared screen shows beside it.
  for (int x = m.width; x < c.width(); ++x)
    for (int r = 0; r < kRows; ++r) c.Set(x, r, c.At(m.width - 1, r));
  return c;
}

#include "tools/assets/course_model.h"

#include <algorithm>

namespace course_art {

namespace {

constexpr int kHighest = 127, kLowest = -48;
constexpr int kWallRise = 24;  // how far a back wall stands above the ground in front
constexpr int kWallDepth = 5;  // how deep its top reaches back before the sky

int FloorAt(const course::Course& c, int x, int y, int z) { return static_cast<int>(c.floor.Answer(x, y, z)); }

// The highest height a racer can stand at on (x, y), or kLowest - 1.
int StandingHeight(const course::Course& c, int x, int y) {
  // Most floors do not depend on the height asked from: try the floor seen from above
  // before searching every height.
  const int fromAbove = FloorAt(c, x, y, kHighest);
  if (fromAbove <= kHighest && FloorAt(c, x, y, fromAbove) == fromAbove && Inside(c, x, y, fromAbove)) return fromAbove;
  for (int z = kHighest; z >= kLowest; --z)
    if (FloorAt(c, x, y, z) == z && Inside(c, x, y, z)) return z;
  return kLowest - 1;
}

// How high the wall behind a walkable cell stands: above the ground in front, up to
// the top of a climb that starts there, or up to a goal that lies on top of it.
int WallTop(const course::Course& c, int x, int y, const Cell& front, bool* goalOnTop) {
  int top = front.h + kWallRise;
  *goalOnTop = false;
  for (int z = front.h + 1; z <= kHighest; ++z) {
    if (front.climbFoot && c.zone.Answer(x, y, z) == kZoneClimbTop) top = std::max(top, z);
    if (c.goal.Yes(x, y - 1, z) && !c.goal.Yes(x, y - 1, front.h)) {
      *goalOnTop = true;
      return std::max(top, z);
    }
  }
  return top;
}

void FillColumn(const course::Course& c, CourseModel& m, int x) {
  constexpr int kFar = CourseModel::kFarY, kNear = CourseModel::kNearY;
  for (int y = kFar; y <= kNear; ++y) {
    const int h = StandingHeight(c, x, y);
    if (h < kLowest) continue;
    Cell& cell = m.At(x, y);
    cell.kind = CellKind::Floor;
    cell.h = static_cast<int16_t>(h);
    cell.zone = static_cast<int16_t>(c.zone.Answer(x, y, h));
    cell.pit = c.pit.Yes(x, y, h);
    cell.goal = c.goal.Yes(x, y, h);
    cell.climbFoot = cell.zone == kZoneClimb;
  }
  // What is not walkable takes its look from the walkable ground around it.
  for (int y = kFar; y <= kNear; ++y) {
    if (m.At(x, y).kind == CellKind::Floor) continue;
    int front = y + 1, back = y - 1;
    while (front <= kNear && m.At(x, front).kind != CellKind::Floor) ++front;
    while (back >= kFar && m.At(x, back).kind != CellKind::Floor) --back;
    Cell& cell = m.At(x, y);
    const bool hasFront = front <= kNear, hasBack = back >= kFar;
    if (hasFront && hasBack) {
      cell.kind = CellKind::Gap;
      cell.h = std::max(m.At(x, front).h, m.At(x, back).h);
    } else if (hasFront && front - y <= kWallDepth) {
      cell.kind = CellKind::BackWall;
      bool goalOnTop;
      cell.h = static_cast<int16_t>(WallTop(c, x, front, m.At(x, front), &goalOnTop));
      cell.goal = goalOnTop;
    } else if (hasBack) {
      cell.kind = CellKind::Verge;
      cell.h = m.At(x, back).h;
    }
  }
}

bool HasFloor(const CourseModel& m, int x) {
  for (int y = CourseModel::kFarY; y <= CourseModel::kNearY; ++y)
    if (m.At(x, y).kind == CellKind::Floor) return true;
  return false;
}

// Columns nobody can reach (beyond the strip's end walls) show a block of rock shaped
// like the nearest column that can be reached, a wall's height above it.
void WallOffUnreachableColumns(CourseModel& m) {
  std::vector<bool> reachable(m.width);
  for (int x = 0; x < m.width; ++x) reachable[x] = HasFloor(m, x);
  for (int x = 0; x < m.width; ++x) {
    if (reachable[x]) continue;
    int from = -1;
    for (int d = 1; d < m.width && from < 0; ++d) {
      if (x - d >= 0 && reachable[x - d]) from = x - d;
      else if (x + d < m.width && reachable[x + d]) from = x + d;
    }
    if (from < 0) return;
    for (int y = CourseModel::kFarY; y <= CourseModel::kNearY; ++y) {
      const Cell& src = m.At(from, y);
      Cell& cell = m.At(x, y);
      cell = Cell{};
      if (src.kind == CellKind::None) continue;
      cell.kind = CellKind::Gap;
      cell.h = static_cast<int16_t>(src.kind == CellKind::Floor ? src.h + kWallRise : src.h);
    }
  }
}

void FillSideView(const course::Course& c, CourseModel& m) {
  constexpr int kDepth = 184;
  m.side.assign(static_cast<std::size_t>(m.width) * kRows, SideKind::Air);
  for (int row = 0; row < kRows; ++row) {
    const int z = RowOf(kDepth, row);
    for (int x = 0; x < m.width; ++x) {
      SideKind k;
      if (z < FloorAt(c, x, kDepth, z)) {
        k = SideKind::Rock;
      } else {
        const int zone = static_cast<int>(c.zone.Answer(x, kDepth, z));
        k = zone == kZoneWaterBand ? SideKind::Air
            : zone == kZoneSurface  ? SideKind::Surface
                                    : SideKind::Water;
      }
      m.side[static_cast<std::size_t>(row) * m.width + x] = k;
    }
    // A wall stands where a boundary stops a racer short of the strip's ends: four
    // pixels thick on the far side of the boundary.
    for (int x = 0; x < m.width; ++x) {
      const int right = static_cast<int>(c.rightWall.Answer(x, kDepth, z));
      const int left = static_cast<int>(c.leftWall.Answer(x, kDepth, z));
      auto mark = [&](int from) {
        for (int i = from; i < from + 4; ++i)
          if (i >= 0 && i < m.width && m.SideAt(i, row) != SideKind::Rock)
            m.side[static_cast<std::size_t>(row) * m.width + i] = SideKind::Wall;
      };
      if (right < m.width && right >= x) mark(right);
      if (left > 8 && left <= x) mark(left - 4);
    }
  }
}

}  // namespace

bool Inside(const course::Course& c, int x, int y, int z) {
  return c.backEdge.Answer(x, y, z) <= y && y <= c.frontEdge.Answer(x, y, z) && c.leftWall.Answer(x, y, z) <= x &&
         x <= c.rightWall.Answer(x, y, z);
}

CourseModel BuildCourseModel(int number) {
  CourseModel m;
  m.data = course::CourseData(number);
  if (m.data == nullptr) return m;
  const course::Course& c = *m.data;
  m.width = c.width;
  // The courses seen from the side pin the depth: back and front edge are one line.
  m.sideView = c.backEdge.Answer(0, 0, 0) == c.frontEdge.Answer(0, 0, 0);
  if (m.sideView) {
    FillSideView(c, m);
    return m;
  }
  m.cells.resize(static_cast<std::size_t>(m.width) * (CourseModel::kNearY - CourseModel::kFarY + 1));
  for (int x = 0; x < m.width; ++x) FillColumn(c, m, x);
  WallOffUnreachableColumns(m);
  return m;
}

}  // namespace course_art

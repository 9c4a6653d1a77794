// A course picture with the rules drawn over it, for a person to check that art and
// rules agree: the picture is dimmed and enlarged twice, then every limit of the
// walkable ground, every zone, pit and goal is outlined in its own colour, and the start
// lanes and item points are marked. Everything here is read from the course data, the
// same as the game reads it.
#include <algorithm>

#include "tools/assets/assets.h"
#include "tools/assets/course_model.h"

namespace course_art {
namespace {

constexpr Rgb kEdge{255, 236, 40};      // limits of the walkable ground and height steps
constexpr Rgb kPitLine{40, 230, 255};   // pits (water)
constexpr Rgb kGoalLine{255, 40, 40};
constexpr Rgb kLane{255, 255, 255};
constexpr Rgb kItemMark{255, 140, 0};
constexpr Rgb kBandLine{40, 230, 255};  // the water's surface band and air (side view)

Rgb ZoneLine(int zone) {
  switch (zone) {
    case kZoneClimb: case kZoneClimbTop: return {255, 60, 255};  // climbs
    case kZoneStartLine: return {255, 255, 255};
    case kZoneSlowing: return {255, 150, 40};
    case kZoneTrip: return {255, 90, 90};
    case kZoneBoxTrigger: case kZonePlankTrigger: case kZoneLeverTrigger: return {60, 255, 120};
    default: return {200, 200, 200};
  }
}

void Dot(Canvas& c, int x, int row, Rgb colour) { c.Rect(2 * x, 2 * row, 2 * x + 2, 2 * row + 2, colour); }

void Mark(Canvas& c, int x, int row, Rgb colour) {
  c.Frame(2 * x - 4, 2 * row - 4, 2 * x + 5, 2 * row + 5, colour);
  c.Rect(2 * x - 1, 2 * row - 1, 2 * x + 2, 2 * row + 2, colour);
}

void OutlineTopView(const CourseModel& m, Canvas& out) {
  const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
  for (int x = 0; x < m.width; ++x)
    for (int y = CourseModel::kFarY; y <= CourseModel::kNearY; ++y) {
      if (!m.Walkable(x, y)) continue;
      const Cell& cell = m.At(x, y);
      const int row = RowOf(y, cell.h);
      if (row < 0 || row >= kRows) continue;
      bool edge = false, zoneEdge = false, pitEdge = false, goalEdge = false;
      for (int k = 0; k < 4; ++k) {
        const int nx = x + dx[k], ny = y + dy[k];
        if (!m.Walkable(nx, ny)) {
          edge = true;
          continue;
        }
        const Cell& n = m.At(nx, ny);
        edge |= std::abs(n.h - cell.h) > 2;
        zoneEdge |= n.zone != cell.zone;
        pitEdge |= n.pit != cell.pit;
        goalEdge |= n.goal != cell.goal;
      }
      // The slope covers a whole course: outlining it would hide the rest.
      const bool zoneShown = cell.zone != kZoneNone && cell.zone != kZoneSlope;
      if (cell.goal && (edge || goalEdge)) Dot(out, x, row, kGoalLine);
      else if (cell.pit && (edge || pitEdge)) Dot(out, x, row, kPitLine);
      else if (zoneShown && (edge || zoneEdge)) Dot(out, x, row, ZoneLine(cell.zone));
      else if (edge) Dot(out, x, row, kEdge);
    }
  // the goal on top of a wall (a climb's end)
  for (int x = 0; x < m.width; ++x)
    for (int y = CourseModel::kFarY; y < CourseModel::kNearY; ++y) {
      const Cell& cell = m.At(x, y);
      if (cell.kind == CellKind::BackWall && cell.goal && m.At(x, y + 1).kind != CellKind::BackWall)
        Dot(out, x, RowOf(y, cell.h), kGoalLine);
    }
}

void OutlineSideView(const CourseModel& m, Canvas& out) {
  const course::Course& d = *m.data;
  auto open = [&](int x, int r) {
    if (x < 0 || x >= m.width || r < 0 || r >= kRows) return false;
    const SideKind k = m.SideAt(x, r);
    return k != SideKind::Rock && k != SideKind::Wall;
  };
  for (int r = 0; r < kRows; ++r)
    for (int x = 0; x < m.width; ++x) {
      if (!open(x, r)) continue;
      const SideKind k = m.SideAt(x, r);
      const bool edge = !open(x + 1, r) || !open(x - 1, r) || !open(x, r + 1) || !open(x, r - 1);
      const bool band = (r > 0 && open(x, r - 1) && m.SideAt(x, r - 1) != k) ||
                        (x > 0 && open(x - 1, r) && m.SideAt(x - 1, r) != k);
      const int z = RowOf(184, r);
      const bool goalEdge = d.goal.Yes(x, 184, z) && !d.goal.Yes(x - 1, 184, z);
      if (goalEdge) Dot(out, x, r, kGoalLine);
      else if (edge) Dot(out, x, r, kEdge);
      else if (band) Dot(out, x, r, kBandLine);
    }
}

}  // namespace
}  // namespace course_art

Canvas DrawCourseOverlay(int n, const Canvas& drawn) {
  using namespace course_art;
  const CourseModel m = BuildCourseModel(n);
  if (m.data == nullptr || drawn.width() < m.width) return Canvas();
  const Canvas picture = drawn.Scaled(2);
  Canvas out(picture.width(), picture.height());
  for (int r = 0; r < out.height(); ++r)
    for (int x = 0; x < out.width(); ++x) out.Set(x, r, Mix(picture.At(x, r), Rgb{40, 40, 48}, 0.55));
  if (m.sideView) OutlineSideView(m, out);
  else OutlineTopView(m, out);
  for (const course::Lane& l : m.data->lanes) Mark(out, l.at.x, RowOf(l.at.y, l.at.z), kLane);
  for (const course::Point& p : m.data->items)
    if (!(p == course::Point{})) Mark(out, p.x, RowOf(p.y, p.z), kItemMark);
  return out;
}

// What a race course looks like from the camera, worked out from the course data the
// game plays by: for every column x and depth y, the ground a racer can stand on there
// (the highest height h the floor gives at which the point lies inside the edges and
// walls), and what fills the rest (walls behind the back edge, ground in front of the
// front edge). The picture and the overlay sheet are both painted from this.
//
// A stage point (x, y, z) shows at picture row y - z - 24 (the picture is drawn at
// screen row 24 and a point at screen row y - z).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "stages/cc_course_data.h"

namespace course_art {

constexpr int kRows = 160;
// The game's screen is this wide; no course picture is narrower.
constexpr int kScreenWidth = 368;
constexpr int RowOf(int y, int z) { return y - z - 24; }

enum class CellKind : uint8_t {
  None,      // nothing: the backdrop shows
  Floor,     // walkable ground at height h
  BackWall,  // behind the back edge: a wall whose top is at h
  Gap,       // unreachable ground between two walkable strips
  Verge,     // in front of the front edge
};

struct Cell {
  CellKind kind = CellKind::None;
  int16_t h = 0;
  int16_t zone = 0;        // at (x, y, h), walkable cells only
  bool pit = false;        // splashing in: water
  bool goal = false;
  bool climbFoot = false;  // kZoneClimb
};

// Side-view courses: what the pixel at (x, row) shows.
enum class SideKind : uint8_t { Rock, Wall, Water, Surface, Air };

struct CourseModel {
  static constexpr int kNearY = 200, kFarY = 40;
  const course::Course* data = nullptr;
  int width = 0;
  bool sideView = false;  // depth pinned: z is drawn straight up
  std::vector<Cell> cells;      // top view: width x (kNearY - kFarY + 1)
  std::vector<SideKind> side;   // side view: width x kRows

  SideKind SideAt(int x, int row) const { return side[static_cast<std::size_t>(row) * width + x]; }

  const Cell& At(int x, int y) const { return cells[static_cast<std::size_t>(x) * (kNearY - kFarY + 1) + (y - kFarY)]; }
  Cell& At(int x, int y) { return cells[static_cast<std::size_t>(x) * (kNearY - kFarY + 1) + (y - kFarY)]; }
  bool Walkable(int x, int y) const {
    return x >= 0 && x < width && y >= kFarY && y <= kNearY && At(x, y).kind == CellKind::Floor;
  }
};

// Whether the point lies inside the course's edges and walls.
bool Inside(const course::Course& c, int x, int y, int z);
CourseModel BuildCourseModel(int course);

}  // namespace course_art

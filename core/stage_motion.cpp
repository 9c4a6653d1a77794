/*
 * Turns speeds into whole-pixel moves and takes back whatever part would pass an edge or wall of
 * the map.
 */
#include "core/stage_motion.h"

#include <cmath>

#include "core/geometry.h"
#include "core/map_abstract.h"

// The step is truncated, not the sum, so both directions move alike: from 100, 2.7 gives 102 and
// -2.7 gives 98.
int16_t AddStep(int16_t coordinate, double step) {
  return static_cast<int16_t>(coordinate + static_cast<int32_t>(std::trunc(step)));
}

void StepDepth(const MvMapAbstract* map, int16_t x, int16_t& y, int16_t z, double vy, int16_t n) {
  if (vy > 0) {
    const int16_t d = DitherHalfStep(vy, n);
    y = AddStep(y, d - (map ? map->PastFrontEdge(x, y, z, d) : 0));
  } else if (vy < 0) {
    const int16_t d = DitherHalfStep(vy, n);
    y = AddStep(y, d + (map ? map->PastBackEdge(x, y, z, d) : 0));
  }
}

// The walls are probed even when vx is 0, so a standing body that overlaps one is still corrected.
// With d = -3 and l = 2, x moves by -1.
bool StepAcross(const MvMapAbstract* map, int16_t& x, int16_t y, int16_t z, double vx, int16_t n) {
  // The probes are the two edges of the body, 8 pixels to each side.
  const double d = vx == 0 ? 0.0 : DitherStep(vx, n);
  const double r = map ? map->PastRightWall(x, y, z, d + 8) : 0;
  const double l = map ? map->PastLeftWall(x, y, z, d - 8) : 0;
  const double correction = l > 0 ? l : (r > 0 ? -r : 0.0);
  x = AddStep(x, d + correction);
  return l > 0 || r > 0;
}

bool StepAcrossStage(const MvMapAbstract* map, int16_t& x, int16_t& y, int16_t z, double vx,
                     double vy, int16_t n) {
  StepDepth(map, x, y, z, vy, n);
  return StepAcross(map, x, y, z, vx, n);
}

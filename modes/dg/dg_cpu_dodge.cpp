// The flying CPU's look at the shots: the nearest shot coming its way decides how it
// gets out of the way, and a shot of the two wide kinds (a column along z, a line along
// x) decides at once.
#include <climits>
#include <cmath>
#include <cstdlib>

#include "core/actor.h"
#include "modes/dg/dg_cpu.h"

namespace {

constexpr int16_t kColumnShot = 34;  // reaches up and down: dodge along z
constexpr int16_t kLineShot = 37;    // reaches along x: dodge sideways

constexpr int16_t kPlanUp = 3, kPlanDown = 5, kPlanRight = 41, kPlanLeft = 42;
constexpr int16_t kPlanKeepApart = 15;

bool ComesToward(const Shot& s, const Actor& me) {
  if (s.vx > 0) return s.x <= me.x;
  if (s.vx < 0) return s.x >= me.x;
  return true;
}

}  // namespace

int16_t DGDodgePlan(const ShotList& shots, int16_t player, const Actor& me, int16_t width) {
  int16_t plan = -1;
  int nearest = INT_MAX;
  for (const Shot& s : shots) {
    if (s.owner == player || !ComesToward(s, me)) continue;
    // Where the shot is a frame from now, its speed rounded up.
    const int ex = std::abs(me.x - s.x + static_cast<int>(std::ceil(s.vx)));
    // So far off along x only a line shot can still matter (most of a full sky).
    if (ex >= 64 && s.type != kLineShot) continue;
    const int ez = std::abs(me.z - s.z + static_cast<int>(std::ceil(s.vz)));
    if (s.type == kColumnShot && ex < 8) {
      return (s.z < me.z && me.z < 128) || me.z < 16 ? kPlanUp : kPlanDown;
    }
    if (s.type == kLineShot && ez < 8) {
      return (s.x < me.x && me.x < width - 16) || me.x < 16 ? kPlanRight : kPlanLeft;
    }
    if (ex + ez >= nearest) continue;
    if (ex < 32 && ez < 8) {
      nearest = ex + ez;
      plan = (s.z < me.z && me.z < 120) || me.z < 24 ? kPlanUp : kPlanDown;
    } else if (ex < 16 && ez < 32) {
      nearest = ex + ez;
      if (me.x <= 32 || me.x >= width - 32) {
        plan = kPlanKeepApart;
      } else {
        plan = me.x > s.x ? kPlanLeft : kPlanRight;
      }
    } else if (ex < 64 && ez < 64) {
      nearest = ex + ez;
      plan = kPlanWait;
    }
  }
  return plan;
}

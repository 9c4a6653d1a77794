// What the race asks of every course besides its geometry: the items laid out when a
// course begins and where the camera wants to be.
#include <algorithm>

#include "core/actor.h"
#include "core/item.h"
#include "platform/platform.h"
#include "core/map_abstract.h"

namespace {

// The race's kind table; the spell card (kind 2) only comes with the spell-card rule.
int16_t CourseItemKind(int16_t spellCardRule) {
  const int extra = spellCardRule == 1 ? 2 : spellCardRule == 2 ? 15 : 0;
  const int c = RandomUpTo(13 + extra);
  return c <= 2 ? 1 : c <= 5 ? 3 : c <= 7 ? 4 : c <= 9 ? 6 : c <= 11 ? 11 : c == 12 ? 7 : c == 13 ? 5 : 2;
}

int16_t CourseItemLevel() {
  const int l = RandomUpTo(31);
  return l == 0 ? 2 : l <= 4 ? 1 : 0;
}

bool CarriedByAnyone(int item, const Actor actors[4]) {
  return std::any_of(actors, actors + 4,
                     [item](const Actor& a) { return a.carriedItem == item && a.carriedKind != 0; });
}

}  // namespace

void CCMapAbstract::PlaceItems(Item items[8], const Actor actors[4], int16_t spellCardRule) const {
  int16_t px[2], py[2], pz[2];
  ItemSpawnPoints(px, py, pz);
  int used = 0;
  for (int i = 0; i < kItemCount; ++i) {
    // A racer keeps what he carries from course to course.
    if (CarriedByAnyone(i, actors)) continue;
    Item& item = items[i];
    item.index = static_cast<int16_t>(i);
    item.vx = item.vy = item.vz = 0;
    if (used < 2) {
      item.x = px[used];
      item.y = py[used];
      item.z = pz[used];
      const bool noPoint = px[used] == 0 && py[used] == 0 && pz[used] == 0;
      item.kind = noPoint ? int16_t{0} : CourseItemKind(spellCardRule);
      item.SetUp(noPoint ? int16_t{0} : CourseItemLevel());
      ++used;
    } else {
      item.kind = 0;
      item.SetUp(0);
      item.x = item.y = item.z = 0;
    }
  }
}

int16_t CCMapAbstract::ScrollTarget(int16_t x) const {
  const int target = x - 304;
  return static_cast<int16_t>(target + 368 > width ? width - 368 : target);
}

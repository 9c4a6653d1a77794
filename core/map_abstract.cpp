/*
 * Places things on a stage: a racer coming back at a course edge, and a single stage's items, each
 * given its point, kind and level by lot.
 */
#include "core/map_abstract.h"

#include "core/action_state.h"
#include "core/actor.h"
#include "core/item.h"
#include "platform/platform.h"

Actor CCMapAbstract::ReenterAtEdge(Actor actor, int16_t x) const {
  actor.x = x;
  actor.actionState = actor.y >= 136 ? int16_t{27} : ActionState::Dash;
  return actor;
}

// Three items in four get a kind; the spell card (kind 2) only under the spell-card rule.
void SingleStageMapAbstract::PlaceItems(Item* items, int16_t spellCardRule) const {
  int16_t x[4] = {}, y[4] = {}, z[4] = {};
  ItemPoints(x, y, z);
  for (int i = 0; i < itemCount; ++i) {
    Item& item = items[i];
    item.index = static_cast<int16_t>(i);
    item.x = x[i];
    item.y = y[i];
    item.z = z[i];
    int16_t level = 0;
    if (RandomUpTo(3) != 0) {
      // b widens the draw: c runs 0..14 at b 0 and never reaches kind 2, which starts at 15; at b
      // 15 it has 15 of 30 values.
      const int b = spellCardRule == 1 ? 2 : spellCardRule == 2 ? 15 : 0;
      const int c = RandomUpTo(b + 14);
      item.kind = c <= 2 ? 1 : c <= 5 ? 3 : c <= 7 ? 4 : c <= 9 ? 6 : c <= 11 ? 11 : c == 12 ? 7
                  : c <= 14 ? 5 : 2;
      const int l = RandomUpTo(31);
      level = l == 0 ? 2 : l <= 4 ? 1 : 0;
    } else {
      item.kind = 0;
    }
    item.SetUp(level);
  }
}

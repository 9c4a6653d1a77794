#include "core/map_abstract.h"

#include "core/action_state.h"
#include "core/actor.h"

Actor CCMapAbstract::ReenterAtEdge(Actor actor, int16_t x) const {
  actor.x = x;
  actor.actionState = actor.y >= 136 ? int16_t{27} : ActionState::Dash;
  return actor;
}

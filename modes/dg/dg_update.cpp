// The danmaku update frame: the shared frame with the danmaku's frame rules, the shared
// state families under the danmaku rules value, and the flight and pattern states.
#include "core/action_state.h"
#include "core/actor.h"
#include "core/actor_frame.h"
#include "core/states/families.h"
#include "core/states/state_table.h"
#include "modes/dg/dg_states.h"
#include "modes/dg/event_dg.h"

const StateTable& DGStateTable() {
  static const StateTable table{DGFlightRows(), DGPatternRows(), MovementRows(),  StrikeRows(),
                                ArmedRows(),    ReactionRows(),  ItemActionRows()};
  return table;
}

void UpdateDGActor(EventAbstract& match, int16_t p, int16_t a, int16_t b, int16_t c) {
  RunActorFrame(match, DGStateTable(), kDGFrameRules, p, a, b, c);
}

void EventDG::UpdateActor(int16_t i, int16_t a, int16_t b, int16_t c) {
  UpdateDGActor(*this, i, a, b, c);
}

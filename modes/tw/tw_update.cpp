// The ceiling-break update frame: the shared frame with the race's frame rules, the
// column states, then the shared state families under the race's rules value (whose
// foot step climbs from the walk and the dash).
#include "core/action_state.h"
#include "core/actor.h"
#include "core/actor_frame.h"
#include "core/states/families.h"
#include "core/states/state_table.h"
#include "modes/tw/event_tw.h"
#include "modes/tw/tw_states.h"

const StateTable& TWStateTable() {
  static const StateTable table{TWColumnRows(), MovementRows(), StrikeRows(),
                                ArmedRows(),    ReactionRows(), ItemActionRows()};
  return table;
}

void UpdateTWActor(EventAbstract& match, int16_t p, int16_t a, int16_t b, int16_t c) {
  RunActorFrame(match, TWStateTable(), kTWFrameRules, p, a, b, c);
}

void EventTW::UpdateActor(int16_t i, int16_t a, int16_t b, int16_t c) { UpdateTWActor(*this, i, a, b, c); }

// The danmaku update frame: the shared frame with the danmaku's frame rules, the shared
// state families under the danmaku rules value, and the flight and pattern states.
#include "core/action_state.h"
#include "core/actor.h"
#include "core/actor_frame.h"
#include "core/states/families.h"
#include "core/states/state_table.h"
#include "modes/dg/dg_states.h"
#include "modes/dg/event_dg.h"

namespace {

constexpr FrameRule kOwn = FrameRule::kOwn;

// The flight states count their own frames (and keep the actor supported).
void Flight(ActorFrame& f) { RunDGFlightState(f); }
void Pattern(ActorFrame& f) { RunDGPatternState(f); }

constexpr StateRow kFlightRows[] = {
    {ActionState::Hover, ActionState::ShotDown, kOwn, Flight},
    {ActionState::FlyingStrikeA, ActionState::FlyingStrikeB, kOwn, Flight},
    {ActionState::ShotPatternA, ActionState::ShotPatternB, kOwn, Pattern},
    {ActionState::FlyingItemSwing, ActionState::FlyingItemThrow, kOwn, Flight},
};

}  // namespace

StateFamily DGFlightRows() { return kFlightRows; }

const StateTable& DGStateTable() {
  static const StateTable table{DGFlightRows(), MovementRows(), StrikeRows(),
                                ArmedRows(),    ReactionRows(), ItemActionRows()};
  return table;
}

void UpdateDGActor(EventAbstract& match, int16_t p, int16_t a, int16_t b, int16_t c) {
  RunActorFrame(match, DGStateTable(), kDGFrameRules, p, a, b, c);
}

void EventDG::UpdateActor(int16_t i, int16_t a, int16_t b, int16_t c) { UpdateDGActor(*this, i, a, b, c); }

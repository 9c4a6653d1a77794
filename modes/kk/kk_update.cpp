#include "core/action_state.h"
#include "core/actor.h"
#include "core/event_abstract.h"
#include "modes/kk/event_kk.h"
#include "modes/kk/kk_coded_states.h"
#include "modes/kk/kk_frame.h"

namespace {

const FrameRules kKKFrameRules{false, true, true, nullptr};

}  // namespace

void UpdateKKActor(EventAbstract& match, int16_t p, int16_t a, int16_t b, int16_t c) {
  ActorFrame f(match, p, a, b, c);
  f.stateHasCode = KKStateHasCode;
  if (f.me.actionState != ActionState::Out) RunMotionStep(f, kKKFrameRules);
  if (!RunKKMovementState(f) && !RunKKReactionState(f) && !RunKKStrikeState(f) &&
      !RunKKItemActionState(f) && !RunKKFinisherSkillState(f) &&
      !RunKKRushSkillState(f) &&
      !RunKKAirSkillState(f) && !RunKKGroundSkillState(f) &&
      !RunKKHoldSkillState(f) && !RunKKFallenSkillState(f)) {
    RunKKArmedState(f);
  }
  RunCommonTail(f, kKKFrameRules);
}

void EventKK::UpdateActor(int16_t i, int16_t a, int16_t b, int16_t c) { UpdateKKActor(*this, i, a, b, c); }

// The fighting update frame: the shared frame with the fighting's frame rules over its
// state table, the shared families and the characters' skills.
#include "core/action_state.h"
#include "core/actor.h"
#include "core/event_abstract.h"
#include "core/states/families.h"
#include "core/states/state_table.h"
#include "modes/kk/event_kk.h"
#include "modes/kk/kk_frame.h"

namespace {

const FrameRules kKKFrameRules{false, true, true, nullptr};

}  // namespace

const StateTable& KKStateTable() {
  static const StateTable table{MovementRows(),       ReactionRows(),      StrikeRows(),
                                ItemActionRows(),     KKSkillChargeRows(), KKFinisherSkillRows(),
                                KKRushSkillRows(),    KKAirSkillRows(),    KKGroundSkillRows(),
                                KKHoldSkillRows(),    KKFallenSkillRows(), KKTumbleRows(),
                                ArmedRows()};
  return table;
}

void UpdateKKActor(EventAbstract& match, int16_t p, int16_t a, int16_t b, int16_t c) {
  RunActorFrame(match, KKStateTable(), kKKFrameRules, p, a, b, c);
}

void EventKK::UpdateActor(int16_t i, int16_t a, int16_t b, int16_t c) {
  UpdateKKActor(*this, i, a, b, c);
}

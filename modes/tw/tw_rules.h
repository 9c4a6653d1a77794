// The ceiling-break race's rules value for the shared state code: the danmaku's calm
// reactions, with the card volley of a charged kind-2 item, the swing and the
// landed throws ending on their end frames, and the climb in the walk and the dash.
#pragma once

#include "core/action_state.h"
#include "core/mode_rules.h"
#include "modes/tw/tw_states.h"

// The swing ends on frame 18 (24), the landed throws on 16; the walk and the dash climb
// a column from its foot.
inline constexpr ModeRules kCeilingBreakRules = [] {
  ModeRules rules = CalmRules(true, 16, ActionState::GroundWalk);
  rules.endsOnEndFrame = true;
  rules.footStep = ClimbFromColumnFoot;
  return rules;
}();

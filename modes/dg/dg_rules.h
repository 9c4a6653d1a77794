// The danmaku battle's rules value for the shared state code: the calm reactions, no
// card volley from a kind-2 item, the strikes, swing and landed throws ending on their
// end frames, and the walk of a mode that flies.
#pragma once

#include "core/action_state.h"
#include "core/mode_rules.h"

inline constexpr ModeRules kDanmakuRules = [] {
  ModeRules rules = CalmRules(false, 21, ActionState::GroundWalk);
  rules.endsOnEndFrame = true;
  return rules;
}();

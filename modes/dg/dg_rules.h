// The danmaku battle's rules value for the shared state code: the calm reactions, no
// card volley from a kind-2 item, and the walk of a mode that flies.
#pragma once

#include "core/action_state.h"
#include "core/mode_rules.h"

inline constexpr ModeRules kDanmakuRules = CalmRules(false, 21, ActionState::GroundWalk);

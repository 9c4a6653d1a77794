// The ceiling-break race's rules value for the shared state code: the danmaku's calm
// reactions, with the card volley of a charged kind-2 item and the long landed throw
// ending with the short one.
#pragma once

#include "core/action_state.h"
#include "core/mode_rules.h"

inline constexpr ModeRules kCeilingBreakRules = CalmRules(true, 16, ActionState::GroundWalk);

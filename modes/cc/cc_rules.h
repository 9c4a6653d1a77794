// The race's rules value for the shared code: no character skills (the race has none),
// the traits acting (the open-air drain, regeneration), the calm reactions, no card
// volley from a kind-2 item, the long landed throw ending with the short one, and
// letting go of A in the stance walk returning to the race walk.
#pragma once

#include "core/action_state.h"
#include "core/mode_rules.h"

inline constexpr ModeRules kRaceRules = CalmRules(false, 16, ActionState::RaceWalk);

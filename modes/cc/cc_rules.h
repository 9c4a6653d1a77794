// The race's rules value for the shared code: no character skills (the race has none),
// the traits acting (the open-air drain, regeneration), the calm reactions, teammates safe from blows, no card
// volley from a kind-2 item, the long landed throw ending with the short one, and
// letting go of A in the stance walk returning to the race walk.
#pragma once

#include "core/action_state.h"
#include "core/mode_rules.h"

// Unlike the other calm modes, a racer's blows never land on his own team.
inline constexpr ModeRules kRaceRules = [] {
  ModeRules rules = CalmRules(false, 16, ActionState::RaceWalk);
  rules.teammatesSafe = true;
  return rules;
}();

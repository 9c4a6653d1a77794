// The fighting mode's rules value: every ability acts, and the rougher reactions
// (a run into a wall is a blow-away, a parry pushes back, teammates are spared).
#pragma once

#include "core/action_state.h"
#include "core/event_abstract.h"
#include "core/mode_rules.h"

inline constexpr ModeRules kFightingRules{
    .skillsAct = true,
    .traitsAct = true,
    .downedClearsRaisedBox = true,
    .knockOutDropsItem = true,
    .thrownBodyRestartsFrame = true,
    .bodiesBounceAtOnce = false,
    .parryPushesBack = true,
    .parrySound = kSoundDeflect,
    .dashBouncesOffWall = true,
    .stanceDashBouncesOffWall = true,
    .kind2SwingVolleys = true,
    .swingThrustFrame = 3,
    .heldAirSwingSoundFrame = 3,
    .longLandedThrowEnd = 21,
    .teammatesSafe = true,
    .stanceExitWalk = ActionState::Walk,
};

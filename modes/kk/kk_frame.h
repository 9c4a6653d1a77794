// The fighting mode's update frame: the shared frame of core/actor_frame.h with the
// fighting state families.
#pragma once

#include <cstdint>

#include "core/actor_frame.h"

class EventAbstract;

// One frame of player p against the other three.
void UpdateKKActor(EventAbstract& match, int16_t p, int16_t a, int16_t b, int16_t c);

// The state families; each returns false for a state it does not run.
bool RunKKMovementState(ActorFrame& f);
bool RunKKReactionState(ActorFrame& f);
bool RunKKStrikeState(ActorFrame& f);
bool RunKKArmedState(ActorFrame& f);
bool RunKKItemActionState(ActorFrame& f);

// The speed of a run along x, toward the facing side.
double RunVelocity(const ActorFrame& f);
// The depth speed of a run: up or down held speeds it up to a limit, neither stops it.
void DashDepthSpeed(ActorFrame& f);

// A human player's buttons on foot in the modes without skills (danmaku, ceiling-break):
// standing, walking, dashing and the jumps, the strikes and item attacks they lead to,
// the late second button that turns an attack into a jump, and the item stance. A mode
// reads its own rows (flight, the column) first and hands every other state here.
#pragma once

#include <cstdint>

struct Actor;

// The other button pressed in an attack's first frames, fewer than this, is a late one.
constexpr int32_t kLateButtonFrames = 4;

// The rows of the actor's state; nothing for a state they do not cover.
void ReadGroundInput(Actor& actor);
// A moving jump the way a direction is held, else straight up; at frame 0.
void JumpByHeldDirection(Actor& actor);

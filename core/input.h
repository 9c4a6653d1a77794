// Reading the players' controls into their Actors, and the double-tap recognisers.
#pragma once

#include <cstdint>

#include "core/actor.h"
#include "core/records.h"

// One sample of the actor's player (by its playerIndex): last frame's words move to
// prevButtons, the pad is translated through the map, and one direction code is
// pushed to the front of the history.
void SampleActorInput(Actor& actor, KeyMap map);

// direction 1 means right, anything else left. They look at the history before its
// newest entry: the caller tests the new press itself.
bool DetectDoubleTap(const Actor& actor, int32_t direction);
bool DetectDoubleTapUp(const Actor& actor);
bool DetectDoubleTapDown(const Actor& actor);

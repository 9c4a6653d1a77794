// Reading the players' controls into their Actors, and the double-tap recognisers.
#pragma once

#include <cstdint>

#include "core/actor.h"
#include "core/records.h"

// Players 1..4's pad bits for one frame, in player order, as the platform reports them.
// A match tick is handed its frame's record and reads the players from it alone.
struct PadRecord {
  int bits[4] = {};
};

// Reads the four pads once, for the loop that drives a tick or a menu screen; a tick
// itself never reads the platform.
PadRecord ReadPadRecord();

// One sample of the actor's player (by its playerIndex): last frame's words move to
// prevButtons, his pad in the record is translated through the map, and one direction
// code is pushed to the front of the history.
void SampleActorInput(Actor& actor, KeyMap map, const PadRecord& pads);

// direction 1 means right, anything else left. They look at the history before its
// newest entry: the caller tests the new press itself.
bool DetectDoubleTap(const Actor& actor, int32_t direction);
bool DetectDoubleTapUp(const Actor& actor);
bool DetectDoubleTapDown(const Actor& actor);

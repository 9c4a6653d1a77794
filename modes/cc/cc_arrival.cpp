#include "core/actor.h"
#include "modes/cc/cc_states.h"

double RaceWalkVelocity(const Actor& actor) { return actor.facing * (actor.raceAttrs[2] / 3.0 * 0.8 + 1); }

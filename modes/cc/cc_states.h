// The race's state code: the human input now; the frame and the state families follow.
#pragma once

#include <cstdint>

#include "modes/cc/cc_coded_states.h"
#include "modes/cc/cc_race.h"

// A human racer's buttons turned into state changes of his own Actor.
void ReadCCInput(EventAbstract& match, int16_t p);

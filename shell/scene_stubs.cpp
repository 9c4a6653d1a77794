// TEMPORARY stand-ins for the scenes not built yet, one function each. Whoever lands a
// scene deletes its stand-in here. Each one picks the result that changes nothing.
#include "shell/scenes.h"

// TEMPORARY: 1, as an aborted match.
int16_t RunCeilingBreakMatch(SceneContext&) { return 1; }

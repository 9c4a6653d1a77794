// The danmaku's frame rules for the shared actor frame.
#include "modes/dg/dg_states.h"

const FrameRules kDGFrameRules{true, false, false, DGStockUpkeepAfterCarry};

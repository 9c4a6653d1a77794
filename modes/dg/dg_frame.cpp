#include "modes/dg/dg_states.h"

const FrameRules kDGFrameRules{true, false, false, DGStockUpkeepAfterCarry};

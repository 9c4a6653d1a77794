/*
 * Looks a state up in the race's table, unless a live test object makes the answer yes for every
 * number.
 */
#include "modes/cc/cc_coded_states.h"

#include "core/states/state_table.h"
#include "modes/cc/cc_states.h"

namespace {

// A count, not a flag, so that with two objects alive, destroying one leaves 1 and the override
// holds.
int g_allCodedForTest = 0;

}  // namespace

AllCCStatesCodedForTest::AllCCStatesCodedForTest() { ++g_allCodedForTest; }
AllCCStatesCodedForTest::~AllCCStatesCodedForTest() { --g_allCodedForTest; }

bool CCStateHasCode(int16_t state) {
  return g_allCodedForTest > 0 || CCStateTable().Find(state) != nullptr;
}

// The one gate for race states whose code is not in the race yet (the hit reactions,
// trips and bumps, and the item, grab and attack states): a state has its code when
// the race's state table has a row for it.
#pragma once

#include <cstdint>

bool CCStateHasCode(int16_t state);

// Tests only: while one lives, every state counts as having its code, so that the rules
// that lead into the later families can be checked before the families exist.
class AllCCStatesCodedForTest {
 public:
  AllCCStatesCodedForTest();
  ~AllCCStatesCodedForTest();
  AllCCStatesCodedForTest(const AllCCStatesCodedForTest&) = delete;
  AllCCStatesCodedForTest& operator=(const AllCCStatesCodedForTest&) = delete;
};

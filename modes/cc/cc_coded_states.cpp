#include "modes/cc/cc_coded_states.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

namespace {

// Remove a family's line when its states get their code.
constexpr std::initializer_list<int16_t> kAwaitingCode = {
    // hit reactions, knock-downs, trips and bumps
    28, 29, 61, 62, 63, 64, 65, 66, 67, 68, 71, 72, 73, 76, 81, 86, 92, 98, 99,
    // items, grabs, attacks and the spell card
    51, 56, 111, 112, 113, 116, 117, 118, 121, 122, 123, 125, 126, 127, 128, 130, 131, 132, 133,
    141, 142, 143, 161, 176, 177, 178, 226, 228, 231, 233, 241, 242, 243, 244, 245, 246, 251, 252,
};

int g_allCodedForTest = 0;

}  // namespace

AllCCStatesCodedForTest::AllCCStatesCodedForTest() { ++g_allCodedForTest; }
AllCCStatesCodedForTest::~AllCCStatesCodedForTest() { --g_allCodedForTest; }

bool CCStateHasCode(int16_t state) {
  if (g_allCodedForTest > 0) return true;
  return std::find(std::begin(kAwaitingCode), std::end(kAwaitingCode), state) ==
         std::end(kAwaitingCode);
}

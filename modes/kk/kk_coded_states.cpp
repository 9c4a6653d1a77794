/*
 * Answers whether a state may be entered, by looking it up in a list of states still waiting for
 * code, and filters state choices by that answer.
 */
#include "modes/kk/kk_coded_states.h"

#include <algorithm>
#include <iterator>

#include "core/actor_frame.h"

namespace {

// Remove a family's line when its states get their code.
constexpr std::initializer_list<int16_t> kAwaitingCode = {
};

// A count rather than a flag, so nested test objects work: the override ends when the last one is
// destroyed.
int g_allCodedForTest = 0;

}  // namespace

AllStatesCodedForTest::AllStatesCodedForTest() { ++g_allCodedForTest; }
AllStatesCodedForTest::~AllStatesCodedForTest() { --g_allCodedForTest; }

bool KKStateHasCode(int16_t state) {
  if (g_allCodedForTest > 0) return true;
  // Not found means coded; with the list empty, every state passes.
  return std::find(std::begin(kAwaitingCode), std::end(kAwaitingCode), state) ==
         std::end(kAwaitingCode);
}

int16_t FirstCodedChoice(std::initializer_list<StateChoice> choices) {
  return FirstChoice(choices, KKStateHasCode);
}

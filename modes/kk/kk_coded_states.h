// The one gate for states whose code is not in the fighting mode yet (character skills,
// item actions, holds). Input, strikes and hits consult it so that nobody is sent into
// a state that would freeze him; as each family lands, its line leaves the list.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>

bool KKStateHasCode(int16_t state);

// Tests only: while one lives, every state counts as having its code, so that the rules
// that lead into the skills can be checked before the skills themselves exist.
class AllStatesCodedForTest {
 public:
  AllStatesCodedForTest();
  ~AllStatesCodedForTest();
  AllStatesCodedForTest(const AllStatesCodedForTest&) = delete;
  AllStatesCodedForTest& operator=(const AllStatesCodedForTest&) = delete;
};

// (condition, state) pairs tried in order, as the skill and item tests are written.
using StateChoice = std::pair<bool, int16_t>;
// The first choice whose condition holds and whose state has code, or -1.
int16_t FirstCodedChoice(std::initializer_list<StateChoice> choices);

// The one gate for states whose code is not in the fighting mode yet (character skills,
// item actions, holds). Input, strikes and hits consult it so that nobody is sent into
// a state that would freeze him; as each family lands, its line leaves the list.
#pragma once

#include <cstdint>

bool KKStateHasCode(int16_t state);

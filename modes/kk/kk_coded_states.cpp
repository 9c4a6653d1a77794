#include "modes/kk/kk_coded_states.h"

#include <algorithm>
#include <iterator>

namespace {

// Remove a family's line when its states get their code.
constexpr int16_t kAwaitingCode[] = {
    // holds and throws
    319, 320, 360, 361, 434, 435, 436, 447, 448, 449, 450, 455, 469, 470, 471, 472, 474,
    // attacks on fallen and flying opponents
    366, 367, 368, 371, 372, 404, 405, 432, 454, 476, 477, 478, 479, 481,
    // charge finishers, shots, tricks
    317, 323, 343, 346, 348, 349, 350, 351, 378, 379, 380, 381, 403, 408, 424, 439, 441, 443,
    444, 445, 453, 463, 468,
    // rushes, spins, evasions
    306, 307, 308, 310, 318, 332, 336, 352, 359, 369, 413, 414, 415, 416, 417, 421, 422, 423,
    425, 426, 427, 433, 437, 438, 446, 464, 465, 475,
    // air and landing attacks
    303, 305, 314, 316, 326, 330, 333, 334, 339, 347, 353, 354, 355, 356, 358, 365, 373, 374,
    375, 382, 386, 387, 388, 389, 391, 393, 396, 399, 400, 401, 402, 411, 412, 420, 429, 430,
    431, 442, 452, 456, 457, 467,
    // ground combos, counters, stances
    312, 324, 328, 335, 337, 357, 362, 363, 364, 390, 392, 394, 395, 397, 398, 409, 418, 419,
    451,
};

int g_allCodedForTest = 0;

}  // namespace

AllStatesCodedForTest::AllStatesCodedForTest() { ++g_allCodedForTest; }
AllStatesCodedForTest::~AllStatesCodedForTest() { --g_allCodedForTest; }

bool KKStateHasCode(int16_t state) {
  if (g_allCodedForTest > 0) return true;
  return std::find(std::begin(kAwaitingCode), std::end(kAwaitingCode), state) ==
         std::end(kAwaitingCode);
}

int16_t FirstCodedChoice(std::initializer_list<StateChoice> choices) {
  for (const StateChoice& c : choices) {
    if (c.first && KKStateHasCode(c.second)) return c.second;
  }
  return -1;
}

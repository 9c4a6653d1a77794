// The race's attack boxes, and its attack check: a racer's box offered to each of the
// others he may still hit, then to the items.
#include "core/action_state.h"
#include "core/actor.h"
#include "core/attack_box_index.h"
#include "modes/cc/cc_hits.h"
#include "modes/cc/cc_race.h"

namespace {

// Every race box strikes items as well.
constexpr bool Y = true;

const AttackBoxRow kBoxRows[] = {
    Always({ActionState::Launched, ActionState::ThrownBody}, -8, 8, 5, 12, 21, Y),
    Swing(Row({111, 112, 113, 241}, 6, 8, 8, 16, 5, 10, 28, Y)),
    Swing(Row({116, 117, 118, 243}, 8, 10, 7, 15, 5, 9, 25, Y)),
    Row({131, 133, 245}, 8, 10, 7, 39, 5, 10, 30, Y),
    Swing(Always({178}, 15, 15, 5, 0, 8, Y), false),
    Row({226}, 7, 11, 5, 18, 5, 14, 21, Y),
    Row({228}, 6, 13, 5, 18, 5, 13, 20, Y),
    // The back reach hits behind him.
    Row({231}, 5, 8, -15, -7, 5, 12, 16, Y),
    Row({233}, 4, kEveryFrame, 1, 17, 5, 1, 8, Y),
    Swing(Row({251}, 6, 8, 12, 23, 5, 8, 16, Y)),
};

}  // namespace

std::span<const AttackBoxRow> CCAttackBoxRows() { return kBoxRows; }

const AttackBoxIndex& CCAttackBoxes() {
  static const AttackBoxIndex index(CCAttackBoxRows());
  return index;
}

void CheckCCAttacks(RaceMatch& match, int16_t i, int16_t a, int16_t b, int16_t c) {
  const int16_t opponents[3] = {a, b, c};
  CheckAttacksByRows(match, CCAttackBoxes(), i, opponents);
}

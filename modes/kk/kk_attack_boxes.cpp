/*
 * Lists the attack boxes of the fighting mode's skill states and joins them to the shared states'
 * rows. KKAttackBoxRows builds the joined list on its first call and hands out a view of it;
 * KKAttackBoxes builds an index over that view, which the attack check uses to find rows by state.
 * To change a skill's reach, edit its row here.
 */
#include "modes/kk/kk_attack_boxes.h"

#include <vector>

#include "core/states/attack_rows.h"

namespace {

// Short names for the flag that ends a row, so that the columns stay narrow. A state number may
// stand in more than one row: 422 and 423 are listed twice, once with 9 and 12 and once with 13
// and 15 after the state list, and the two rows differ in their widths too.
constexpr bool Y = true, N = false;

// The skills' rows; the shared states' rows come first.
const AttackBoxRow kRows[] = {
    Row({394, 454}, 5, 8, 6, 21, 5, 6, 15, Y),
    Row({385}, 5, 8, 4, 23, 5, 5, 17, Y),
    Row({430}, 4, kEveryFrame, 1, 17, 5, 1, 16, Y),
    Row({399}, 6, 13, 4, 21, 5, 9, 22, Y),
    Row({301, 303}, 3, kEveryFrame, 7, 24, 5, 10, 31, Y),
    Always({305, 347}, -19, 19, 10, -15, 4, Y),
    Always({306, 307, 320}, -22, 22, 5, 0, 16, Y),
    Always({308, 310}, -22, 22, 10, -5, 13, N),
    Row({312, 314}, 3, 17, 24, 38, 5, 14, 18, Y),
    Always({316}, -1, 15, 8, -8, 22, N),
    Row({319}, 5, kEveryFrame, -22, 22, 5, 0, 16, Y),
    Reach(Row({323}, 0, 4, 0, 0, 10, 4, 45, N), BoxReach::kToRingWall),
    Swing(Row({324, 326}, 3, kEveryFrame, 8, 15, 5, 10, 24, Y)),
    Swing(Row({328, 330}, 3, kEveryFrame, 7, 15, 5, 9, 25, Y)),
    Always({332, 353, 431, 442, 474}, -12, 12, 5, 0, 24, N),
    Row({333}, 0, 11, 1, 17, 9, 4, 34, Y),
    Always({334}, -1, 14, 8, 0, 16, N),
    Row({335}, 3, 3, -24, 24, 11, 0, 40, Y),
    Row({336, 352, 415, 416, 417, 475}, 5, 13, 0, 10, 5, 5, 32, N),
    Swing(Row({337, 339}, 3, 17, 4, 22, 9, 10, 33, Y), false),
    Always({343}, 2, 23, 5, 10, 24, Y),
    Always({355}, -12, 12, 5, -4, 10, N),
    Always({356}, -18, 18, 5, 0, 0, N),
    Always({357, 358, 409}, -15, 15, 8, 0, 38, Y),
    Always({359}, -3, 14, 2, 0, 3, N),
    Always({360}, 0, 17, 5, 0, 10, N),
    Row({362, 363, 411}, 4, 8, 7, 27, 5, 8, 28, Y),
    Row({364, 365}, 5, 12, 3, 24, 7, 2, 27, Y),
    Always({369}, 0, 10, 5, 5, 32, N),
    Always({374}, -8, 8, 5, -2, 8, N),
    Reach(Row({375}, 1, 1, 0, 0, 0, 0, 0, N), BoxReach::kWholeRing),
    Always({382, 467}, -15, 15, 7, 3, 33, Y),
    Row({383, 384}, 4, 8, 9, 24, 5, 8, 26, Y),
    Row({387, 412}, 9, kEveryFrame, 7, 25, 5, 8, 30, Y),
    Row({388, 389}, 8, kEveryFrame, -1, 17, 8, 2, 12, Y),
    Row({390, 391}, 3, kEveryFrame, 6, 21, 5, 6, 15, Y),
    Row({392, 393}, 3, kEveryFrame, 4, 21, 5, 10, 22, Y),
    Row({396}, 8, 8, 6, 21, 5, 1, 12, Y),
    Row({397}, 7, 11, 2, 23, 5, 10, 24, Y),
    Always({402}, -23, 23, 15, 0, 5, Y),
    Row({405}, 6, 19, -33, 33, 16, 0, 30, N),
    Row({413, 414}, 5, 13, 0, 13, 5, 5, 32, Y),
    AbsoluteHeight(Reach(Always({419}, 0, 0, 0, -64, 256, N), BoxReach::kWholeRing)),
    Row({420}, 6, kEveryFrame, 1, 14, 5, 1, 13, N),
    Swing(Row({422, 423}, 9, 12, 8, 16, 5, 10, 28, Y)),
    Swing(Row({422, 423}, 13, 15, 8, 32, 5, 10, 28, Y)),
    Row({424}, 4, 6, -22, 22, 10, -12, 12, Y),
    Always({426, 427}, 5, 18, 5, 10, 22, Y),
    Row({433}, 5, kEveryFrame, 3, 24, 7, 2, 27, Y),
    Row({437, 438}, 4, 15, -11, 18, 5, -5, 32, Y),
    Row({444}, 3, kEveryFrame, 13, 31, 5, 15, 37, N),
    OwnLeft(Row({446}, 0, 24, -4, 16, 7, 0, 5, N), -16, -4),
    Row({451, 452}, 3, kEveryFrame, 0, 21, 5, 9, 18, Y),
    Always({455}, -42, 78, 35, 0, 0, N),
    Always({456}, -16, 16, 7, 0, 32, N),
    Reach(Always({469, 470}, 0, 39, 10, 5, 20, Y), BoxReach::kSwingCycle),
    Always({471}, 6, 30, 5, 0, 24, Y),
};

}  // namespace

// The span points into the static vector, so it stays valid after the call and callers need not
// copy the rows.
std::span<const AttackBoxRow> KKAttackBoxRows() {
  // Built once, on the first call; later calls return the same rows without joining them again.
  static const std::vector<AttackBoxRow> rows = ExtendRows<AttackBoxRow>(SharedAttackBoxRows(), kRows);
  return rows;
}

// Returns one shared index, so the rows are not sorted out anew for every player on every tick.
const AttackBoxIndex& KKAttackBoxes() {
  // The first call here also builds the joined rows, since the index takes them from
  // KKAttackBoxRows.
  static const AttackBoxIndex index(KKAttackBoxRows());
  return index;
}

#include "modes/kk/kk_attack_boxes.h"

#include <climits>
#include <initializer_list>

namespace {

constexpr int32_t kAlways = INT32_MIN;

constexpr AttackBoxRow Row(std::initializer_list<int16_t> states, int32_t first, int32_t last,
                           int16_t x1, int16_t x2, int16_t depth, int16_t z1, int16_t z2,
                           bool strikesItems) {
  AttackBoxRow row{{-1, -1, -1, -1, -1, -1}, first, last, x1, x2, false, 0, 0, false, depth,
                   z1, z2, false, false, strikesItems, BoxReach::kPlain};
  int i = 0;
  for (int16_t s : states) row.states[i++] = s;
  return row;
}
// Always active: every frame of the state.
constexpr AttackBoxRow Always(std::initializer_list<int16_t> states, int16_t x1, int16_t x2,
                              int16_t depth, int16_t z1, int16_t z2, bool strikesItems) {
  return Row(states, kAlways, kEveryFrame, x1, x2, depth, z1, z2, strikesItems);
}
// The armed swings: reach x2 + M and height z1 - M/2 .. z2 + M/2.
constexpr AttackBoxRow Swing(AttackBoxRow row, bool sizedHeight = true) {
  row.sizedReach = true;
  row.sizedHeight = sizedHeight;
  return row;
}
constexpr AttackBoxRow Reach(AttackBoxRow row, BoxReach reach) {
  row.reach = reach;
  return row;
}
constexpr AttackBoxRow OwnLeft(AttackBoxRow row, int16_t leftX1, int16_t leftX2) {
  row.ownLeftExtent = true;
  row.leftX1 = leftX1;
  row.leftX2 = leftX2;
  return row;
}
constexpr AttackBoxRow AbsoluteHeight(AttackBoxRow row) {
  row.absoluteHeight = true;
  return row;
}

constexpr bool Y = true, N = false;

const AttackBoxRow kRows[] = {
    Always({73, 76}, -8, 8, 5, 12, 21, N),
    Swing(Row({111, 114}, 6, 8, 8, 16, 5, 10, 28, Y)),
    Swing(Row({113}, 6, 12, 8, 16, 5, 10, 28, Y)),
    Swing(Row({116, 118, 119}, 8, 10, 7, 15, 5, 9, 25, Y)),
    Row({131, 133}, 8, 10, 7, 39, 5, 10, 30, Y),
    Swing(Always({178}, 15, 15, 5, 0, 8, Y), false),
    Row({201, 394, 454}, 5, 8, 6, 21, 5, 6, 15, Y),
    Row({203, 385}, 5, 8, 4, 23, 5, 5, 17, Y),
    Row({205}, 5, 11, 6, 21, 5, 0, 11, Y),
    Row({208, 430}, 4, kEveryFrame, 1, 17, 5, 1, 16, Y),
    Row({215}, 7, 11, 4, 21, 5, 10, 22, Y),
    Row({217}, 7, 11, 3, 23, 5, 8, 24, Y),
    Row({219, 399}, 6, 13, 4, 21, 5, 9, 22, Y),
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
    Row({1001}, 10, 19, -40, 40, 21, 0, 33, Y),
};

}  // namespace

std::span<const AttackBoxRow> KKAttackBoxRows() { return kRows; }

/*
 * Holds one constant row per item kind and copies from it into an Item. SetUp takes the size,
 * strengths, charge and landing sound; SelectGraphics uses the same row's picture numbers as
 * indices into the caller's cells. Both look the row up by the kind stored in the item.
 */
#include "core/item.h"

namespace {

struct KindValues {
  int16_t kind;
  int16_t size;
  int16_t strength[3][2];  // (A, B) by level
  int16_t charge[3];
  int16_t landingSound;
  int16_t pictures[3];
};

constexpr KindValues kKinds[] = {
    {1, 10, {{2, 1}, {7, 6}, {15, 10}}, {0, 0, 0}, 17, {0, 1, 2}},
    {2, 4, {{1, 3}, {5, 10}, {10, 25}}, {120, 90, 60}, 18, {8, 9, 8}},
    {3, 9, {{6, 2}, {12, 5}, {20, 10}}, {0, 0, 0}, 17, {3, 3, 4}},
    {4, 13, {{1, 4}, {4, 10}, {10, 20}}, {0, 0, 0}, 18, {5, 6, 7}},
    {5, 8, {{9, 9}, {15, 15}, {26, 26}}, {6, 12, 6}, 20, {10, 11, 12}},
    {6, 10, {{2, 2}, {6, 6}, {12, 12}}, {0, 0, 0}, 4, {13, 13, 14}},
    {7, 11, {{3, 1}, {7, 4}, {13, 10}}, {0, 0, 0}, 17, {16, 16, 17}},
    {11, 18, {{6, 6}, {12, 14}, {21, 24}}, {0, 0, 0}, 19, {15, 15, 15}},
    {12, 17, {{4, 4}, {10, 8}, {18, 14}}, {0, 0, 0}, 19, {18, 19, 18}},
};

const KindValues* FindKind(int16_t kind) {
  for (const KindValues& k : kKinds) {
    if (k.kind == kind) return &k;
  }
  return nullptr;
}

}  // namespace

void Item::SetUp(int16_t newLevel) {
  level = newLevel;
  state = ItemState::Lying;
  if (kind == 0) {
    state = ItemState::Absent;
    return;
  }
  const KindValues* k = FindKind(kind);
  // An unlisted kind stays Lying with its new level but keeps its old size, strengths and sound.
  if (k == nullptr) return;
  size = k->size;
  if (newLevel >= 0 && newLevel <= 2) {
    // Kind 2 at level 1 gets strengths 5 and 10 and charge 90; kinds other than 2 and 5 keep the
    // charge they had.
    strengthA = k->strength[newLevel][0];
    strengthB = k->strength[newLevel][1];
    if (kind == 2 || kind == 5) charge = k->charge[newLevel];
  }
  landingSound = k->landingSound;
}

void Item::SelectGraphics(const int32_t itemCells[kItemCellCount]) {
  const KindValues* k = FindKind(kind);
  if (k == nullptr) return;
  for (int i = 0; i < 3; ++i) graphics[i] = itemCells[k->pictures[i]];
}

/*
 * Flattens a table into one list of row pointers, a stretch for each state, and answers a lookup
 * by scanning only that stretch. The constructor walks the rows in table order within each state,
 * so overlapping frame ranges resolve to the same row as a full scan.
 */
#include "core/attack_box_index.h"

AttackBoxIndex::AttackBoxIndex(std::span<const AttackBoxRow> rows) : rows_(rows) {
  for (int s = 0; s < kStateCount; ++s) {
    start_[s] = static_cast<uint32_t>(byState_.size());
    for (const AttackBoxRow& row : rows) {
      if (RowNamesState(row, static_cast<int16_t>(s))) byState_.push_back(&row);
    }
  }
  // The closing entry lets Find read start_[state + 1] for the last state too.
  start_[kStateCount] = static_cast<uint32_t>(byState_.size());
}

const AttackBoxRow* AttackBoxIndex::Find(int16_t state, int32_t stateFrame) const {
  // No state outside the range has rows of its own; the scan answers exactly as before.
  if (state < 0 || state >= kStateCount) return FindAttackRow(rows_, state, stateFrame);
  for (uint32_t k = start_[state]; k < start_[state + 1]; ++k) {
    const AttackBoxRow* row = byState_[k];
    if (stateFrame >= row->firstFrame && stateFrame <= row->lastFrame) return row;
  }
  return nullptr;
}

std::optional<AttackBox> LookUpAttackBox(const AttackBoxIndex& index, const AttackerPose& pose,
                                         int16_t state) {
  const AttackBoxRow* row = index.Find(state, pose.stateFrame);
  if (row == nullptr) return std::nullopt;
  return BuildAttackBox(*row, pose);
}

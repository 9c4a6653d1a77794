// A table's attack-box rows grouped by the state they name, built once per table, so
// that the check each player makes every tick reads only the few rows of his state.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/action_state.h"
#include "core/attack_box_table.h"

class AttackBoxIndex {
 public:
  // The rows are not copied: they must outlive the index (the tables are static).
  explicit AttackBoxIndex(std::span<const AttackBoxRow> rows);

  // The same row FindAttackRow finds in the whole table: the first, in table order,
  // naming the state whose active frames hold the state frame.
  const AttackBoxRow* Find(int16_t state, int32_t stateFrame) const;
  std::span<const AttackBoxRow> Rows() const { return rows_; }

 private:
  static constexpr int kStateCount = ActionState::LastDrawable + 1;

  std::span<const AttackBoxRow> rows_;
  // The rows naming state s, in table order, are byState_[start_[s] .. start_[s + 1]).
  std::array<uint32_t, kStateCount + 1> start_{};
  std::vector<const AttackBoxRow*> byState_;
};

// The box of the state on the pose's frame; nothing when no row is active then.
std::optional<AttackBox> LookUpAttackBox(const AttackBoxIndex& index, const AttackerPose& pose,
                                         int16_t state);

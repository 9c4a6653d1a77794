// Whether an attack-box index finds the very row the scan of the whole table finds.
#pragma once

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <set>
#include <span>

#include "core/action_state.h"
#include "core/attack_box_index.h"

// Every state 0..LastDrawable and one past each end, on every frame where some row's
// answer changes (each first and last frame and the frames either side) and the first
// frames of any state.
inline testing::AssertionResult IndexFindsWhatTheScanFinds(std::span<const AttackBoxRow> rows) {
  const AttackBoxIndex index(rows);
  std::set<int32_t> frames{INT32_MIN, INT32_MAX};
  for (int32_t f = -1; f <= 64; ++f) frames.insert(f);
  for (const AttackBoxRow& row : rows) {
    for (int64_t edge : {int64_t{row.firstFrame}, int64_t{row.lastFrame}}) {
      for (int64_t f = edge - 1; f <= edge + 1; ++f) {
        if (f >= INT32_MIN && f <= INT32_MAX) frames.insert(static_cast<int32_t>(f));
      }
    }
  }
  for (int s = -1; s <= ActionState::LastDrawable + 1; ++s) {
    const auto state = static_cast<int16_t>(s);
    for (int32_t f : frames) {
      const AttackBoxRow* scanned = FindAttackRow(rows, state, f);
      const AttackBoxRow* indexed = index.Find(state, f);
      if (indexed != scanned) {
        auto name = [&](const AttackBoxRow* r) { return r == nullptr ? -1L : static_cast<long>(r - rows.data()); };
        return testing::AssertionFailure() << "state " << s << " frame " << f << ": the scan finds row "
                                           << name(scanned) << " (-1: none), the index row " << name(indexed);
      }
    }
  }
  return testing::AssertionSuccess();
}

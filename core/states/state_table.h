// The state code of a mode as one table: each family of states exports rows (first and
// last state, frame rule, handler) and a mode lists its families in order. The table
// indexes every state once, so a frame finds its handler without a search.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

#include "core/action_state.h"

class EventAbstract;
struct ActorFrame;
struct FrameRules;

enum class FrameRule : uint8_t {
  kCount,  // the state frame goes up by 1 before the handler runs
  kOwn,    // the handler counts its own frames (some count only in the air)
};

using StateHandler = void (*)(ActorFrame& f);

struct StateRow {
  int16_t first, last;  // the states first..last, both included
  FrameRule frame;
  StateHandler run;
};

using StateFamily = std::span<const StateRow>;

// A family's rows: its own, then one per row of each rule table it runs (a table of
// structs with a member `state`, all run by one handler that looks its rule up).
class FamilyRows {
 public:
  explicit FamilyRows(std::span<const StateRow> own) : rows_(own.begin(), own.end()) {}
  template <class Rule, size_t N>
  FamilyRows PerRule(const Rule (&rules)[N], StateHandler run) const {
    FamilyRows more = *this;
    for (const Rule& r : rules) more.rows_.push_back({r.state, r.state, FrameRule::kCount, run});
    return more;
  }
  StateFamily Rows() const { return rows_; }

 private:
  std::vector<StateRow> rows_;
};

class StateTable {
 public:
  static constexpr int kStateCount = ActionState::LastDrawable + 1;

  explicit StateTable(std::initializer_list<StateFamily> families);

  // The row that runs this state; null for a state without code in this mode.
  const StateRow* Find(int16_t state) const;
  // States that more than one row names (the first row listed wins), and rows that
  // name states outside 0..LastDrawable. Both are faults of the mode's listing.
  const std::vector<int16_t>& Overlaps() const { return overlaps_; }
  int OutOfRangeRows() const { return outOfRange_; }

 private:
  std::array<const StateRow*, kStateCount> index_{};
  std::vector<int16_t> overlaps_;
  int outOfRange_ = 0;
};

// Counts the frame as the row says and runs the handler; nothing for a state without
// a row.
void RunState(const StateTable& table, ActorFrame& f);
// One whole frame of player p against the other three a, b, c: the motion step (not
// while he is out), his state's code from the mode's table, the common tail.
void RunActorFrame(EventAbstract& match, const StateTable& table, const FrameRules& rules, int16_t p,
                   int16_t a, int16_t b, int16_t c);

/*
 * Spreads the rows of all families into an array with one pointer per state, then uses it to run a
 * player's frame as motion, state code and common tail. The array points into the callers' rows,
 * which must outlive the table.
 */
#include "core/states/state_table.h"

#include "core/actor.h"
#include "core/actor_frame.h"

StateTable::StateTable(std::initializer_list<StateFamily> families) {
  for (StateFamily family : families) {
    for (const StateRow& row : family) {
      if (row.first < 0 || row.last >= kStateCount || row.first > row.last) {
        ++outOfRange_;
        continue;
      }
      for (int s = row.first; s <= row.last; ++s) {
        if (index_[s] != nullptr) {
          // Noted once per extra row, so a state named three times appears twice.
          overlaps_.push_back(static_cast<int16_t>(s));
        } else {
          index_[s] = &row;
        }
      }
    }
  }
}

const StateRow* StateTable::Find(int16_t state) const {
  if (state < 0 || state >= kStateCount) return nullptr;
  return index_[state];
}

void RunState(const StateTable& table, ActorFrame& f) {
  // Looked up once: a state the handler switches to is not run by this call.
  const StateRow* row = table.Find(f.me.actionState);
  if (row == nullptr) return;
  if (row->frame == FrameRule::kCount) f.me.stateFrame += 1;
  row->run(f);
}

void RunActorFrame(EventAbstract& match, const StateTable& table, const FrameRules& rules, int16_t p,
                   int16_t a, int16_t b, int16_t c) {
  ActorFrame f(match, p, a, b, c);
  if (f.me.actionState != ActionState::Out) RunMotionStep(f, rules);
  RunState(table, f);
  RunCommonTail(f, rules);
}

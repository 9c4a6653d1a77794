/*
 * Picks what a CPU says at the end of a think. SpeakCpuLine checks the option and the message
 * slots before anything random, then tries the noticed events in table order, and turns to the row
 * of the actor's state only when none of them spoke. Chances draw random numbers along the way, so
 * moving a check across a draw changes what later draws give. The speaker stored with a message is
 * what the slot rule and ClearOwnCpuLine match against afterwards.
 */
#include "core/cpu/cpu_dialogue.h"

#include <unordered_map>
#include <vector>

#include "core/action_state.h"
#include "core/actor.h"
#include "core/event_abstract.h"
#include "core/message_lines.h"
#include "platform/platform.h"

namespace {

bool SlotsLetSpeak(const CpuView& cpu, CpuSlotRule rule) {
  const EventAbstract& m = cpu.match;
  if (m.messageFrames[0] != 0 && m.messageFrames[1] != 0) return false;
  if (rule == CpuSlotRule::kOneFree) return true;
  // The speaker is compared without looking at that slot's frames, so a slot still naming this CPU
  // blocks it even with 0 frames left.
  return m.messageSpeaker[0] != cpu.player && m.messageSpeaker[1] != cpu.player;
}

bool Fires(CpuChance c) { return RandomUpTo(c.max) < c.below; }

// The line when it is not empty and its chance fires, tried in the table's order.
bool TrySay(CpuView& cpu, CpuDrawOrder order, int16_t line, CpuChance chance) {
  bool say;
  if (order == CpuDrawOrder::kLineFirst) {
    say = HasCpuLine(cpu, line) && Fires(chance);
  } else {
    // The chance is drawn even for an empty line; swapping the operands would skip that draw.
    say = Fires(chance) && HasCpuLine(cpu, line);
  }
  if (say) SayCpuLine(cpu, line);
  return say;
}

bool InSpans(int16_t s, std::span<const CpuStateSpan> spans) {
  for (const CpuStateSpan& r : spans) {
    if (s >= r.first && s <= r.last) return true;
  }
  return false;
}

// The first row naming the state, -1 for none.
int ScanRows(std::span<const CpuStateLine> rows, int16_t s) {
  for (size_t r = 0; r < rows.size(); ++r) {
    if (InSpans(s, rows[r].states)) return static_cast<int>(r);
  }
  return -1;
}

// The same, worked out once per table for every drawable state: the scan of every
// row's spans ran for every CPU on every think.
int RowOfState(std::span<const CpuStateLine> rows, int16_t s) {
  // States outside 0..LastDrawable have no entry in the cached vector, so they are scanned
  // directly.
  if (s < 0 || s > ActionState::LastDrawable) return ScanRows(rows, s);
  // Keyed by the address of the first row, not by content: a table altered after its first use
  // would keep its old answers.
  static std::unordered_map<const CpuStateLine*, std::vector<int16_t>> byTable;
  auto [it, fresh] = byTable.try_emplace(rows.data());
  if (fresh) {
    it->second.resize(ActionState::LastDrawable + 1);
    for (int16_t state = 0; state <= ActionState::LastDrawable; ++state) {
      it->second[state] = static_cast<int16_t>(ScanRows(rows, state));
    }
  }
  return it->second[s];
}

void SpeakByState(CpuView& cpu, const CpuDialogue& dialogue) {
  const int16_t s = cpu.me.actionState;
  const int32_t f = cpu.me.stateFrame;
  const int r = RowOfState(dialogue.states, s);
  if (r < 0) return;
  const CpuStateLine& row = dialogue.states[static_cast<size_t>(r)];
  if (row.secondLine < 0) {
    if (f == row.frame) TrySay(cpu, dialogue.order, row.line, row.chance);
    return;
  }
  // With chance {59, 3} and secondBelow 5, a k of 0 to 2 picks the first line, 3 or 4 the second,
  // and anything higher stays silent.
  const int k = RandomUpTo(row.chance.max);
  if (f != row.frame) return;
  if (k < row.chance.below) {
    // An empty first line ends the try here; the second line does not stand in for it.
    if (HasCpuLine(cpu, row.line)) SayCpuLine(cpu, row.line);
  } else if (k < row.secondBelow && HasCpuLine(cpu, row.secondLine)) {
    SayCpuLine(cpu, row.secondLine);
  }
}

}  // namespace

bool CpuDialogueOn(const CpuView& cpu) { return cpu.match.settings.cpuDialogue == 1; }

bool HasCpuLine(const CpuView& cpu, int16_t line) { return !cpu.me.GetDialogueLine(line).empty(); }

void SayCpuLine(CpuView& cpu, int16_t line, int16_t frames) {
  ShowMessage(cpu.match, cpu.me.GetName() + cpu.me.GetDialogueLine(line), frames, cpu.player);
}

void ClearOwnCpuLine(CpuView& cpu) {
  EventAbstract& m = cpu.match;
  for (int slot = 0; slot < kMessageSlots; ++slot) {
    if (m.messageSpeaker[slot] == cpu.player) {
      m.messageSpeaker[slot] = kNoSpeaker;
      m.messageFrames[slot] = 0;
      m.messageAge[slot] = 0;
      return;
    }
  }
}

void SpeakCpuLine(CpuView& cpu, const CpuDialogue& dialogue) {
  if (!CpuDialogueOn(cpu) || !SlotsLetSpeak(cpu, dialogue.slots)) return;
  for (const CpuNoticeLine& n : dialogue.notices) {
    if (cpu.notices.*n.notice && TrySay(cpu, dialogue.order, n.line, n.chance)) return;
  }
  SpeakByState(cpu, dialogue);
}

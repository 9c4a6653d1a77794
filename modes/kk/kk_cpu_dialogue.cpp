// The fighting CPU's lines: the last-team and knock-out lines it says before anything
// else, then the shared engine with the fighting table.
#include "core/action_state.h"
#include "core/actor.h"
#include "core/cpu/cpu_dialogue.h"
#include "core/event_abstract.h"
#include "modes/kk/kk_cpu.h"
#include "platform/platform.h"

namespace {

// This one number is both the length given to SayCpuLine and the mark SpeakLastTeam searches the
// slots for, so the two uses must stay equal.
constexpr int16_t kLastTeamFrames = 999;

constexpr CpuNoticeLine kNoticeLines[] = {
    {&CpuNotices::attackPlanChosen, 0, {15, 1}},  {&CpuNotices::fellBelow70, 15, {4, 4}},
    {&CpuNotices::revengeStarted, 8, {4, 3}},     {&CpuNotices::aggressionStarted, 9, {1, 1}},
    {&CpuNotices::carryThrowChosen, 10, {3, 3}},
};

constexpr CpuStateSpan kFlinches[] = {{61, 63}, {71, 72}};
constexpr CpuStateSpan kStart51[] = {{51, 51}};
constexpr CpuStateSpan kBlownAway[] = {{65, 66}, {73, 73}};
constexpr CpuStateSpan kDowned[] = {{67, 67}};
constexpr CpuStateSpan kThrows[] = {{121, 121}, {123, 123}, {126, 126}, {128, 128}};
constexpr CpuStateSpan kSwing151[] = {{151, 151}};
constexpr CpuStateSpan kSwing156[] = {{156, 156}};
constexpr CpuStateSpan kState161[] = {{161, 161}};
constexpr CpuStateSpan kRareCry464[] = {{464, 464}};
constexpr CpuStateSpan kCry463[] = {{463, 463}};
constexpr CpuStateSpan kState425[] = {{425, 425}};
constexpr CpuStateSpan kState471[] = {{471, 471}};

// Only the flinch row fills the last two fields; the other rows leave them at their defaults.
constexpr CpuStateLine kStateLines[] = {
    {kFlinches, 3, 2, {59, 3}, 3, 5},
    {kStart51, 2, 5, {5, 1}},
    {kBlownAway, 3, 17, {7, 1}},
    {kDowned, 3, 4, {15, 1}},
    {kThrows, 3, 14, {2, 1}},
    {kSwing151, 3, 12, {6, 1}},
    {kSwing156, 68, 13, {1, 1}},
    {kState161, 3, 16, {2, 2}},
    {kCpuRareSkillCryStates, 3, 1, {13, 1}},
    {kRareCry464, 3, 1, {13, 1}},
    {kCpuSkillCryStates, 3, 1, {5, 1}},
    {kCry463, 3, 1, {5, 1}},
    {kState425, 2, 5, {5, 1}},
    {kState471, 2, 10, {1, 1}},
};

constexpr CpuDialogue kKKDialogue{CpuSlotRule::kOneFreeNotOwn, CpuDrawOrder::kLineFirst, kNoticeLines, kStateLines};

// Last team standing: line 7 for 999 frames, once while it is on screen.
void SpeakLastTeam(KKCpu& cpu) {
  const EventAbstract& m = cpu.match;
  for (int slot = 0; slot < kMessageSlots; ++slot) {
    // Returning before the clear keeps the line from being wiped and said again on each think.
    if (m.messageSpeaker[slot] == cpu.player && m.messageFrames[slot] == kLastTeamFrames) return;
  }
  ClearOwnCpuLine(cpu);
  SayCpuLine(cpu, 7, kLastTeamFrames);
}

// Knocked out: the CPU's own older line gives way; line 6, else 18, else 11.
void SpeakKnockedOut(KKCpu& cpu) {
  ClearOwnCpuLine(cpu);
  const EventAbstract& m = cpu.match;
  // The clear above comes first so that a slot held by the CPU's own line can count as free here;
  // with both still taken, nothing is said.
  if (m.messageFrames[0] != 0 && m.messageFrames[1] != 0) return;
  const int k = RandomUpTo(19);
  if (HasCpuLine(cpu, 6) && k <= 10) {
    SayCpuLine(cpu, 6);
  } else if (HasCpuLine(cpu, 18) && k <= 16) {
    SayCpuLine(cpu, 18);
  } else if (HasCpuLine(cpu, 11)) {
    SayCpuLine(cpu, 11);
  }
}

}  // namespace

// The last-team notice wins even over a knock-out. The knock-out line gets its chance on frame 3
// of the state; on other frames the shared engine runs.
void SpeakKKCpuLine(KKCpu& cpu) {
  if (!CpuDialogueOn(cpu)) return;
  if (cpu.notices.lastTeam) {
    SpeakLastTeam(cpu);
  } else if (cpu.me.actionState == ActionState::KnockedOut && cpu.me.stateFrame == 3) {
    SpeakKnockedOut(cpu);
  } else {
    SpeakCpuLine(cpu, kKKDialogue);
  }
}

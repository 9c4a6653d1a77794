// The danmaku CPU's think: the shared prologue without the last-team check, the plan
// choice of the world it is in, then the plan or the reactions, then a line.
#include "modes/dg/dg_cpu.h"

#include "core/actor.h"
#include "core/cpu/cpu_dialogue.h"
#include "core/cpu/cpu_prologue.h"
#include "modes/dg/dg_cpu_dialogue.h"
#include "modes/dg/dg_stock.h"
#include "platform/platform.h"

namespace {

constexpr CpuPrologueRules kDGCpuPrologue{
    .lastTeamCheck = false, .lowVitalityNotice = true, .moods = true, .targetChoice = true};

}  // namespace

void ThinkDGCpu(DanmakuMatch& match, int16_t player) {
  if (player < 0 || player >= kPlayerCount) return;
  DGCpu cpu(match, player);
  if (RunCpuPrologue(cpu, kDGCpuPrologue)) {
    const int r = RandomUpTo(99);
    if (cpu.Flying()) {
      ChooseDGFlightPlan(cpu, r);
    } else {
      ChooseDGGroundPlan(cpu, r);
    }
  }
  if (match.cpuEnabled != 0) {
    if (cpu.me.cpuPlan != kPlanMoveUnderWay) {
      RunDGCpuPlan(cpu);
    } else {
      RunDGCpuReaction(cpu);
    }
  }
  SpeakCpuLine(cpu, kDGCpuDialogue);
}

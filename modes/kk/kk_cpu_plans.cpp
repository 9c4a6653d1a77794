// The fighting CPU's think: the shared prologue with every step on, its plan choice, and
// the order of its stages.
#include "core/action_state.h"
#include "core/actor.h"
#include "core/cpu/cpu_plan_choice.h"
#include "core/cpu/cpu_prologue.h"
#include "modes/kk/event_kk.h"
#include "modes/kk/kk_cpu.h"
#include "platform/platform.h"

namespace {

constexpr CpuPrologueRules kKKCpuPrologue{
    .lastTeamCheck = true, .lowVitalityNotice = true, .moods = true, .targetChoice = true};

constexpr int16_t kDownedTargetAbilities[] = {18, 20, 28, 14, 79, 88, 130, 131};
constexpr CpuPlanChoiceRules kKKPlanChoice{.rows = &kCpuRingGroundRows,
                                           .downedTargetRow = true,
                                           .downedTargetAbilities = kDownedTargetAbilities,
                                           .rodPlans = true,
                                           .kindFiveWaitsForAbility7 = true,
                                           .carryThrow = true};

void ChoosePlan(KKCpu& cpu, int16_t oldPlan) {
  Actor& me = cpu.me;
  // The blinded mood goes before the choice by situation and skips the notice below; a plan of
  // kPlanMoveUnderWay on entry lets the usual choice run instead.
  if (oldPlan != kPlanMoveUnderWay && me.cpuMood == kMoodBlinded) {
    cpu.SetPlan(20, static_cast<int16_t>(RandomUpTo(140)));
    return;
  }
  ChooseCpuPlanBySituation(cpu, kKKPlanChoice, RandomUpTo(99));
  if (me.cpuPlan == 3 || me.cpuPlan == 14) cpu.notices.attackPlanChosen = true;
}

}  // namespace

void ChooseKKCpuPlan(KKCpu& cpu) { ChoosePlan(cpu, cpu.me.cpuPlan); }

// The order matters: the prologue decides whether a plan is chosen, the plan then decides between
// plan and reaction, and the line comes last so that notices raised on the way, such as
// attackPlanChosen, are already set. With cpuEnabled at 0 only the moves are skipped.
void ThinkKKCpu(EventKK& match, int16_t player) {
  if (player < 0 || player >= kPlayerCount) return;
  KKCpu cpu(match, player);
  Actor& me = cpu.me;
  if (RunCpuPrologue(cpu, kKKCpuPrologue)) ChooseKKCpuPlan(cpu);
  // Cleared before the reactions run, as they may set it to 1 again; a 1 from an earlier think
  // does not carry over.
  if (cpu.Ability(60)) me.shotVariant = 0;
  if (match.cpuEnabled != 0) {
    if (me.cpuPlan != kPlanMoveUnderWay) {
      RunKKCpuPlan(cpu);
    } else {
      RunKKCpuReaction(cpu);
    }
  }
  SpeakKKCpuLine(cpu);
}

// The ceiling-break CPU's think: the shared prologue without the last-team check, the
// plan choice with the column test first, the plan or the reactions, then a line.
#include "modes/tw/tw_cpu.h"

#include "core/action_state.h"
#include "core/actor.h"
#include "core/cpu/cpu_plan_choice.h"
#include "core/cpu/cpu_prologue.h"
#include "core/cpu_target.h"
#include "modes/tw/tw_ceiling.h"
#include "platform/platform.h"

namespace {

constexpr CpuPrologueRules kTWCpuPrologue{
    .lastTeamCheck = false, .lowVitalityNotice = true, .moods = true, .targetChoice = true};

// Only the abilities that act on a downed body in this race; the two holds do not.
constexpr int16_t kDownedTargetAbilities[] = {18, 20, 28, 14, 79, 88};
constexpr CpuPlanChoiceRules kTWPlanChoice{.rows = &kCpuRingGroundRows,
                                           .downedTargetRow = true,
                                           .downedTargetAbilities = kDownedTargetAbilities,
                                           .rodPlans = true,
                                           .kindFiveWaitsForAbility7 = false,
                                           .carryThrow = false};

constexpr int16_t kColumnWaitFrames = 15;

}  // namespace

TWCpu::TWCpu(CeilingBreakMatch& m, int16_t p) : CpuView(m, p) { weighsRosterFlags = true; }

void TWCpu::Walk() { me.actionState = ActionState::GroundWalk; }

void TWCpu::DepthToward(int16_t ty, int16_t floor) {
  if (ty < me.y) {
    Press(kButtonUp);
  } else if (ty > me.y && (floor == 0 || me.y < floor)) {
    Press(kButtonDown);
  }
}

bool TWCpu::AnyAbility(std::initializer_list<int> abilities) const {
  for (int k : abilities) {
    if (Weighs(k)) return true;
  }
  return false;
}

void ChooseTWCpuPlan(TWCpu& cpu, int r) {
  Actor& me = cpu.me;
  if (IsClingingState(me)) {
    if (r < 20 * cpu.d + 30) {
      cpu.SetPlan(31, -1);
      const Actor* o = cpu.match.actors;
      me.cpuTarget = PickNearestOpponent3D(me, o[cpu.others[0]], o[cpu.others[1]], o[cpu.others[2]]);
    } else {
      cpu.SetPlan(1, kColumnWaitFrames);
    }
    return;
  }
  if (me.cpuPlan != kPlanMoveUnderWay && me.cpuMood == kMoodBlinded) {
    cpu.SetPlan(20, static_cast<int16_t>(RandomUpTo(140)));
    return;
  }
  ChooseCpuPlanBySituation(cpu, kTWPlanChoice, r);
}

void ThinkTWCpu(CeilingBreakMatch& match, int16_t i) {
  if (i < 0 || i >= kPlayerCount) return;
  TWCpu cpu(match, i);
  // One draw a choice, made before the column is looked at.
  if (RunCpuPrologue(cpu, kTWCpuPrologue)) ChooseTWCpuPlan(cpu, RandomUpTo(99));
  if (match.cpuEnabled != 0) {
    if (cpu.me.cpuPlan == kPlanMoveUnderWay) {
      RunTWCpuReaction(cpu);
    } else {
      RunTWCpuPlan(cpu);
    }
  }
  SpeakCpuLine(cpu, kTWCpuDialogue);
}

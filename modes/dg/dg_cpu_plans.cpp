// The danmaku CPU's plan choice. In the air: dodge first, else fixed odds that neither
// the tables nor the moods change. On the ground: the shared choice by what it carries
// or holds, from its character's tables as the fighting CPU does, with its own rows.
#include "core/action_state.h"
#include "core/actor.h"
#include "core/cpu/cpu_plan_choice.h"
#include "core/cpu/cpu_prologue.h"
#include "core/cpu/cpu_rows.h"
#include "core/event_abstract.h"
#include "modes/dg/dg_cpu.h"

namespace {

// The plan of the first bound above the draw.
struct FlightRowEntry {
  int bound;
  int16_t plan, timer;
};

constexpr int16_t kDodgeFrames = 5;

constexpr FlightRowEntry kFlightNear[] = {{4, 2, 7},   {12, 4, 7},   {24, 15, 14},
                                          {30, 6, 14}, {50, 11, -1}, {75, 19, -1}};
constexpr FlightRowEntry kFlightFar[] = {{3, 2, 7},   {6, 4, 7},    {22, 15, 14},
                                         {30, 6, 14}, {69, 19, -1}, {70, 7, 120}};

// The far rows on the ground: plan 12 where the ring's have plan 6, which a flyer has no
// use for. The near rows are the ring's.
constexpr CpuPlanRow kRowFar{
    0, {{2, 30}, {3, 30}, {4, 30}, {5, 60}, {12, -1}, {15, 90}, {14, -1}, {7, 120}}, &kCpuFarMoods};
constexpr CpuPlanRow kRowArmedFar{
    2, {{2, 30}, {3, 30}, {4, 30}, {5, 60}, {12, -1}, {15, 90}, {14, -1}, {16, -1}}, &kCpuArmedFarMoods};

template <size_t N>
void ChooseFromFlightRow(DGCpu& cpu, const FlightRowEntry (&row)[N], int r) {
  for (const FlightRowEntry& e : row) {
    if (r < e.bound) {
      cpu.SetPlan(e.plan, e.timer);
      return;
    }
  }
  cpu.SetPlan(1, static_cast<int16_t>((4 - cpu.d) * 5));
}

// On the ground a flyer chooses as the ring's CPUs do, with its own far rows and
// neither the downed-target row nor the rod's plans.
// The ring's rows are constant-initialized, so they are in place before this is made.
const CpuGroundRows kDGGroundRows{kCpuRingGroundRows.nearRow, &kRowFar, kCpuRingGroundRows.armedNearRow,
                                  &kRowArmedFar};
constexpr CpuPlanChoiceRules kDGPlanChoice{.rows = &kDGGroundRows,
                                           .downedTargetRow = false,
                                           .downedTargetAbilities = {},
                                           .rodPlans = false,
                                           .kindFiveWaitsForAbility7 = false,
                                           .carryThrow = false};

}  // namespace

void ChooseDGFlightPlan(DGCpu& cpu, int r) {
  Actor& me = cpu.me;
  me.ResetToStanding();
  me.raisedBox = 1;
  me.actionState = ActionState::Hover;
  const int16_t dodge = DGDodgePlan(cpu.match.shots, cpu.player, me, cpu.StageWidth());
  if (dodge >= 0) {
    cpu.SetPlan(dodge, kDodgeFrames);
    return;
  }
  const bool near = cpu.Dx() < 35 && cpu.Dz() < 25;
  if (near) {
    ChooseFromFlightRow(cpu, kFlightNear, r);
  } else {
    ChooseFromFlightRow(cpu, kFlightFar, r);
  }
  if (me.cpuPlan == 11 || me.cpuPlan == 19) cpu.notices.attackPlanChosen = true;
}

void ChooseDGGroundPlan(DGCpu& cpu, int r) {
  ChooseCpuPlanBySituation(cpu, kDGPlanChoice, r);
  if (cpu.me.cpuPlan == 3 || cpu.me.cpuPlan == 14) cpu.notices.attackPlanChosen = true;
}

/*
 * Gives a CPU its next plan from what it has in its hands, how far off the target is and the roll
 * r handed in by the caller. ChooseCpuPlanBySituation stands the actor up, then sends the case to
 * the empty-handed, rod, kind 5, armed or holding choice, and the result is left in the CPU
 * through SetPlan or a plan row. The same r is compared with the thresholds in each branch, while
 * the carry throw makes a draw of its own. The rules argument switches the branches that differ
 * between modes.
 */
#include "core/cpu/cpu_plan_choice.h"

#include "core/action_state.h"
#include "core/actor.h"
#include "core/cpu/cpu_prologue.h"
#include "core/cpu/cpu_rows.h"
#include "core/cpu/cpu_view.h"
#include "core/event_abstract.h"
#include "core/item.h"
#include "platform/platform.h"

namespace {

// Only the fighting ring has a row for a downed target.
constexpr CpuMoodBounds kDownedMoods{{{0, 25, 0}, {5, 35, 0}, {6, 45, 10}, {7, 70, 10}},
                                     {{1, 30, 0}, {2, 50, 10}, {-1, 0, 0}, {-1, 0, 0}}};

constexpr CpuPlanRow kRowDowned{
    4, {{2, 30}, {4, 30}, {5, 60}, {7, 120}, {15, 90}, {12, -1}, {13, -1}, {18, -1}}, &kDownedMoods};
constexpr CpuPlanRow kRowNear{
    1, {{4, 30}, {5, 60}, {7, 120}, {15, 15}, {11, -1}, {12, -1}, {13, -1}, {14, -1}}, &kCpuNearMoods};
constexpr CpuPlanRow kRowFar{
    0, {{2, 30}, {3, 30}, {4, 30}, {5, 60}, {6, 45}, {15, 90}, {14, -1}, {7, 120}}, &kCpuFarMoods};
constexpr CpuPlanRow kRowArmedNear{
    3, {{4, 30}, {5, 60}, {15, 15}, {16, -1}, {11, -1}, {12, -1}, {13, -1}, {14, -1}}, &kCpuArmedNearMoods};
constexpr CpuPlanRow kRowArmedFar{
    2, {{2, 30}, {3, 30}, {4, 30}, {5, 60}, {6, 45}, {15, 90}, {14, -1}, {16, -1}}, &kCpuArmedFarMoods};

}  // namespace

// constinit: other modes copy its rows while their own tables are made.
constinit const CpuGroundRows kCpuRingGroundRows{&kRowNear, &kRowFar, &kRowArmedNear, &kRowArmedFar};

namespace {

// Harder levels hesitate less: 45 frames at d 0, 30 at d 1, 15 at d 2 and none at d 3.
int16_t WaitFrames(const CpuView& cpu) { return static_cast<int16_t>((3 - cpu.d) * 15); }

bool KindFiveOnStage(const CpuView& cpu) {
  for (const Item& item : cpu.match.items) {
    if (item.kind == 5 && item.state == ItemState::Lying && item.charge > 0) return true;
  }
  return false;
}

void ChooseEmptyHanded(CpuView& cpu, const CpuPlanChoiceRules& rules, int r) {
  Actor& me = cpu.me;
  const int d = cpu.d;
  // Tested before the downed target, so from d 2 up a CPU without a mood goes for a charged kind 5
  // item first.
  if (d >= 2 && me.cpuMood == kMoodNone && KindFiveOnStage(cpu)) {
    cpu.SetPlan(7, 10);
  } else if (rules.downedTargetRow && cpu.Target().actionState == ActionState::Downed) {
    bool downedSkill = false;
    for (int16_t k : rules.downedTargetAbilities) downedSkill = downedSkill || cpu.Weighs(k);
    if (!downedSkill) {
      ChooseFromCpuRow(cpu, kRowDowned, r);
    } else if (r < (d + 2) * 20) {
      cpu.SetPlan(18, -1);
    } else {
      cpu.SetPlan(1, WaitFrames(cpu));
    }
  } else if (cpu.Dx() < 35 && cpu.Dy() < 25) {
    ChooseFromCpuRow(cpu, *rules.rows->nearRow, r);
  } else {
    ChooseFromCpuRow(cpu, *rules.rows->farRow, r);
  }
}

void ChooseRodPlan(CpuView& cpu, const Item& carried, int r) {
  // From d 2 up, a rod with charge 20 or less gets plan 16 whatever the roll.
  if (carried.charge < 21 && cpu.d >= 2) {
    cpu.SetPlan(16, -1);
    return;
  }
  static constexpr CpuRowEntry kRods[] = {{2, 8}, {4, 8}, {15, 15}, {6, 8}, {11, -1}, {19, -1}};
  // Cumulative upper bounds matched to kRods by index: r of 0 to 4 gives plan 2, 5 to 14 plan 4,
  // 45 to 74 plan 11. Both arrays and the loop count must change together.
  static constexpr int kBounds[] = {5, 15, 35, 45, 75, 80};
  // Set first as the fallback; it stands when r is 80 or more.
  cpu.SetPlan(1, WaitFrames(cpu));
  for (int k = 0; k < 6; ++k) {
    if (r < kBounds[k]) {
      cpu.SetPlan(kRods[k].plan, kRods[k].timer);
      return;
    }
  }
}

void ChooseHolding(CpuView& cpu, const CpuPlanChoiceRules& rules, int r) {
  Actor& me = cpu.me;
  const int d = cpu.d;
  // Waits for r below 60 at d 0 and below 20 at d 2; at d 3 the bound is 0.
  if (r < (3 - d) * 20) {
    cpu.SetPlan(1, WaitFrames(cpu));
    return;
  }
  const int16_t held = me.heldPlayer;
  // The range test has to come first, as held indexes the actors. A held player of the CPU's own
  // side leads to plan 4 instead of a throw.
  if (held >= 0 && held < kPlayerCount && cpu.match.actors[held].side == me.side) {
    cpu.SetPlan(4, 60);
    return;
  }
  if (rules.carryThrow) {
    // Above d 2 the parameter is scaled by 2.5 and cut to a whole number, so 15 becomes 37. At d 0
    // and 1 the bound is 0, yet the draw below is still made.
    const int c = d <= 1 ? 0 : (d == 2 ? me.cpuParams[5] : static_cast<int>(me.cpuParams[5] * 2.5));
    if (RandomUpTo(99) < c) {
      cpu.SetPlan(21, -1);
      cpu.notices.carryThrowChosen = true;
      return;
    }
  }
  cpu.SetPlan(16, -1);
}

}  // namespace

void ChooseCpuPlanBySituation(CpuView& cpu, const CpuPlanChoiceRules& rules, int r) {
  Actor& me = cpu.me;
  me.ResetToStanding();
  // Item 0 only keeps the reference valid when nothing is carried; the branches that read it test
  // carrying first.
  const Item& carried = cpu.match.items[me.carriedItem >= 0 && me.carriedItem < kItemCount ? me.carriedItem : 0];
  const bool carrying = cpu.Carrying();
  if (!carrying && !cpu.Holding()) {
    ChooseEmptyHanded(cpu, rules, r);
  } else if (rules.rodPlans && carrying && me.carriedKind == 2 && carried.charge > 0) {
    ChooseRodPlan(cpu, carried, r);
  } else if (carrying && me.carriedKind == 5 && carried.charge > 0 &&
             !(rules.kindFiveWaitsForAbility7 && cpu.Weighs(7))) {
    // The bound rises with difficulty: 30 at d 0, 70 at d 2.
    if (r < 20 * cpu.d + 30) {
      cpu.SetPlan(11, -1);
    } else {
      cpu.SetPlan(1, WaitFrames(cpu));
    }
  } else if (!cpu.Holding()) {
    // Something is carried here, since empty hands were dealt with above. Near reaches to 40 along
    // x, against 35 for bare hands.
    ChooseFromCpuRow(cpu, cpu.Dx() < 40 && cpu.Dy() < 25 ? *rules.rows->armedNearRow : *rules.rows->armedFarRow, r);
  } else {
    ChooseHolding(cpu, rules, r);
  }
}

#include "core/cpu/cpu_plan_choice.h"

#include "core/action_state.h"
#include "core/actor.h"
#include "core/cpu/cpu_prologue.h"
#include "core/cpu/cpu_view.h"
#include "core/event_abstract.h"
#include "core/item.h"
#include "platform/platform.h"

namespace {

struct RowEntry {
  int16_t plan, timer;
};
struct PlanRow {
  int table;
  RowEntry entries[8];
};

constexpr PlanRow kRowDowned{4, {{2, 30}, {4, 30}, {5, 60}, {7, 120}, {15, 90}, {12, -1}, {13, -1}, {18, -1}}};
constexpr PlanRow kRowNear{1, {{4, 30}, {5, 60}, {7, 120}, {15, 15}, {11, -1}, {12, -1}, {13, -1}, {14, -1}}};
constexpr PlanRow kRowFar{0, {{2, 30}, {3, 30}, {4, 30}, {5, 60}, {6, 45}, {15, 90}, {14, -1}, {7, 120}}};
constexpr PlanRow kRowArmedNear{3, {{4, 30}, {5, 60}, {15, 15}, {16, -1}, {11, -1}, {12, -1}, {13, -1}, {14, -1}}};
constexpr PlanRow kRowArmedFar{2, {{2, 30}, {3, 30}, {4, 30}, {5, 60}, {6, 45}, {15, 90}, {14, -1}, {16, -1}}};

// The bounds a mood puts in place of a row's table; unnamed bounds are 0.
void MoodBounds(const PlanRow& row, int16_t mood, int d, int bounds[8]) {
  for (int k = 0; k < 8; ++k) bounds[k] = 0;
  const bool revenge = mood == kMoodRevenge;
  if (&row == &kRowDowned) {
    if (revenge) {
      bounds[0] = 25, bounds[5] = 35, bounds[6] = 10 * d + 45, bounds[7] = 10 * d + 70;
    } else {
      bounds[1] = 30, bounds[2] = 10 * d + 50;
    }
  } else if (&row == &kRowNear) {
    if (revenge) {
      bounds[3] = 10, bounds[4] = 10 * d + 45, bounds[6] = 10 * d + 60, bounds[7] = 10 * d + 70;
    } else {
      bounds[0] = 30, bounds[1] = 10 * d + 60;
    }
  } else if (&row == &kRowFar) {
    if (revenge) {
      bounds[0] = 10, bounds[1] = 10 * d + 30, bounds[6] = 10 * d + 70;
    } else {
      bounds[2] = 10 * d + 20;
    }
  } else if (&row == &kRowArmedNear) {
    if (revenge) {
      bounds[3] = 25, bounds[4] = 10 * d + 35, bounds[6] = 10 * d + 60, bounds[7] = 10 * d + 70;
    } else {
      bounds[0] = 30, bounds[1] = 10 * d + 50;
    }
  } else {
    if (revenge) {
      bounds[0] = 10, bounds[1] = 10 * d + 45, bounds[6] = 10 * d + 65, bounds[7] = 10 * d + 70;
    } else {
      bounds[2] = 10 * d + 20;
    }
  }
}

int16_t WaitFrames(const CpuView& cpu) { return static_cast<int16_t>((3 - cpu.d) * 15); }

void ChooseFromRow(CpuView& cpu, const PlanRow& row, int r) {
  int bounds[8];
  const int16_t mood = cpu.me.cpuMood;
  if (mood == kMoodRevenge || mood == kMoodAggressive) {
    MoodBounds(row, mood, cpu.d, bounds);
  } else {
    for (int k = 0; k < 8; ++k) bounds[k] = cpu.me.cpuChoiceTables[row.table][k];
  }
  for (int k = 0; k < 8; ++k) {
    if (r < bounds[k]) {
      cpu.SetPlan(row.entries[k].plan, row.entries[k].timer);
      return;
    }
  }
  cpu.SetPlan(1, WaitFrames(cpu));
}

bool KindFiveOnStage(const CpuView& cpu) {
  for (const Item& item : cpu.match.items) {
    if (item.kind == 5 && item.state == ItemState::Lying && item.charge > 0) return true;
  }
  return false;
}

void ChooseEmptyHanded(CpuView& cpu, const CpuPlanChoiceRules& rules, int r) {
  Actor& me = cpu.me;
  const int d = cpu.d;
  if (d >= 2 && me.cpuMood == kMoodNone && KindFiveOnStage(cpu)) {
    cpu.SetPlan(7, 10);
  } else if (cpu.Target().actionState == ActionState::Downed) {
    bool downedSkill = false;
    for (int16_t k : rules.downedTargetAbilities) downedSkill = downedSkill || cpu.Weighs(k);
    if (!downedSkill) {
      ChooseFromRow(cpu, kRowDowned, r);
    } else if (r < (d + 2) * 20) {
      cpu.SetPlan(18, -1);
    } else {
      cpu.SetPlan(1, WaitFrames(cpu));
    }
  } else if (cpu.Dx() < 35 && cpu.Dy() < 25) {
    ChooseFromRow(cpu, kRowNear, r);
  } else {
    ChooseFromRow(cpu, kRowFar, r);
  }
}

void ChooseRodPlan(CpuView& cpu, const Item& carried, int r) {
  if (carried.charge < 21 && cpu.d >= 2) {
    cpu.SetPlan(16, -1);
    return;
  }
  static constexpr RowEntry kRods[] = {{2, 8}, {4, 8}, {15, 15}, {6, 8}, {11, -1}, {19, -1}};
  static constexpr int kBounds[] = {5, 15, 35, 45, 75, 80};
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
  if (r < (3 - d) * 20) {
    cpu.SetPlan(1, WaitFrames(cpu));
    return;
  }
  const int16_t held = me.heldPlayer;
  if (held >= 0 && held < kPlayerCount && cpu.match.actors[held].side == me.side) {
    cpu.SetPlan(4, 60);
    return;
  }
  if (rules.carryThrow) {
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
  const Item& carried = cpu.match.items[me.carriedItem >= 0 && me.carriedItem < kItemCount ? me.carriedItem : 0];
  const bool carrying = cpu.Carrying();
  if (!carrying && !cpu.Holding()) {
    ChooseEmptyHanded(cpu, rules, r);
  } else if (carrying && me.carriedKind == 2 && carried.charge > 0) {
    ChooseRodPlan(cpu, carried, r);
  } else if (carrying && me.carriedKind == 5 && carried.charge > 0 &&
             !(rules.kindFiveWaitsForAbility7 && cpu.Weighs(7))) {
    if (r < 20 * cpu.d + 30) {
      cpu.SetPlan(11, -1);
    } else {
      cpu.SetPlan(1, WaitFrames(cpu));
    }
  } else if (!cpu.Holding()) {
    ChooseFromRow(cpu, cpu.Dx() < 40 && cpu.Dy() < 25 ? kRowArmedNear : kRowArmedFar, r);
  } else {
    ChooseHolding(cpu, rules, r);
  }
}

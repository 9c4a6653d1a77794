/*
 * Turns a random number into one of eight plans by testing upper bounds in slot order, taken from
 * the character's table or built from the mood lists, and stores the plan through the CpuView.
 */
#include "core/cpu/cpu_rows.h"

#include "core/actor.h"
#include "core/cpu/cpu_prologue.h"
#include "core/cpu/cpu_view.h"

constexpr CpuMoodBound kEnd{-1, 0, 0};

const CpuMoodBounds kCpuNearMoods{{{3, 10, 0}, {4, 45, 10}, {6, 60, 10}, {7, 70, 10}},
                                  {{0, 30, 0}, {1, 60, 10}, kEnd, kEnd}};
const CpuMoodBounds kCpuFarMoods{{{0, 10, 0}, {1, 30, 10}, {6, 70, 10}, kEnd},
                                 {{2, 20, 10}, kEnd, kEnd, kEnd}};
const CpuMoodBounds kCpuArmedNearMoods{{{3, 25, 0}, {4, 35, 10}, {6, 60, 10}, {7, 70, 10}},
                                       {{0, 30, 0}, {1, 50, 10}, kEnd, kEnd}};
const CpuMoodBounds kCpuArmedFarMoods{{{0, 10, 0}, {1, 45, 10}, {6, 65, 10}, {7, 70, 10}},
                                      {{2, 20, 10}, kEnd, kEnd, kEnd}};

void ChooseFromCpuRow(CpuView& cpu, const CpuPlanRow& row, int r) {
  int bounds[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  const int16_t mood = cpu.me.cpuMood;
  if (mood == kMoodRevenge || mood == kMoodAggressive) {
    const CpuMoodBound* list = mood == kMoodRevenge ? row.moods->revenge : row.moods->aggressive;
    for (int k = 0; k < 4 && list[k].slot >= 0; ++k) {
      // Unlisted slots keep bound 0 and cannot win. Near revenge at d = 2 gives slots 3, 4, 6 and
      // 7 the bounds 10, 65, 80 and 90, so r = 50 takes slot 4 and r = 95 takes none.
      bounds[list[k].slot] = list[k].base + list[k].perLevel * cpu.d;
    }
  } else {
    for (int k = 0; k < 8; ++k) bounds[k] = cpu.me.cpuChoiceTables[row.table][k];
  }
  for (int k = 0; k < 8; ++k) {
    if (r < bounds[k]) {
      cpu.SetPlan(row.entries[k].plan, row.entries[k].timer);
      return;
    }
  }
  // At d = 3 the timer is 0, so the next think chooses again.
  cpu.SetPlan(1, static_cast<int16_t>((3 - cpu.d) * 15));
}

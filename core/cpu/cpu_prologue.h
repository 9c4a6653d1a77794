// The start of every CPU think: the virtual pad, the moods, the plan timer and, when a
// new plan is due, a new target. Each mode switches off the steps it does not have and
// then makes its own plan choice.
#pragma once

#include <cstdint>

struct CpuView;

enum CpuMood : int16_t { kMoodNone = 0, kMoodRevenge = 1, kMoodAggressive = 2, kMoodBlinded = 3 };

// Every mode names each switch.
struct CpuPrologueRules {
  // On every sixth frame: notice that everyone still in play is on the own side.
  bool lastTeamCheck;
  // Mark, once, the first think below 70 vitality.
  bool lowVitalityNotice;
  // Revenge and aggression from a fresh hit, and every mood's decay.
  bool moods;
  // When a plan choice is due, choose the target first.
  bool targetChoice;
};

// Runs the steps in order; true when the mode's plan choice is due (no plan, or its
// timer ran out), the target then already chosen where the rules say so.
bool RunCpuPrologue(CpuView& cpu, const CpuPrologueRules& rules);

// The target choice alone: a runaway vitality leader first, else (without a mood) by
// what the CPU holds and its character's strategy.
void ChooseCpuTarget(CpuView& cpu);

// A CPU player with a clean memory for plan tests: no plan due, no mood, the nearest
// opponent as its strategy, empty choice tables and no abilities, even attacks.
#pragma once

#include <cstdint>

#include "core/actor.h"

inline void ResetCpuMemory(Actor& a, int16_t target) {
  a.cpuTarget = target;
  a.cpuPlan = 99;
  a.cpuPlanTimer = -1;
  a.cpuMood = 0;
  a.cpuMoodTimer = 0;
  a.cpuFlag = 0;
  a.stateFrame = 5;
  a.lastAttacker = kNoAttacker;
  for (int16_t& v : a.cpuParams) v = 0;
  a.cpuParams[0] = 1;  // nearest opponent
  for (auto& table : a.cpuChoiceTables) {
    for (int16_t& b : table) b = 0;
  }
  a.attackA = a.attackB = 5;
  for (uint8_t& ab : a.abilities) ab = 0;
}

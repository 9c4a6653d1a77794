// A CPU player with nothing of its own: aiming at player 1 with kPlanMoveUnderWay and no
// mood, choosing the nearest opponent, empty choice tables, attack 5 and 5, no abilities.
#pragma once

#include <cstdint>

#include "core/actor.h"

inline void MakePlainCpu(Actor& a, int16_t cpuFlag) {
  a.cpuTarget = 1;
  a.cpuPlan = kPlanMoveUnderWay;
  a.cpuPlanTimer = -1;
  a.cpuMood = 0;
  a.cpuMoodTimer = 0;
  a.cpuFlag = cpuFlag;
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

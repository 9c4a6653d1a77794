// The plan a CPU on foot chooses from its situation: empty-handed by the target's state
// and distance, by the item it carries, or by the player it holds. Each situation reads
// a row of plans with the character's choice table (or a mood's bounds in its place).
// The three single-stage modes share it and pass only what differs.
#pragma once

#include <cstdint>
#include <span>

struct CpuPlanRow;
struct CpuView;

// The rows of plans by distance, empty-handed and armed.
struct CpuGroundRows {
  const CpuPlanRow* nearRow;
  const CpuPlanRow* farRow;
  const CpuPlanRow* armedNearRow;
  const CpuPlanRow* armedFarRow;
};
// The fighting ring's, which the ceiling-break hall shares.
extern const CpuGroundRows kCpuRingGroundRows;

struct CpuPlanChoiceRules {
  const CpuGroundRows* rows;
  // An empty-handed CPU goes at a downed target by a row of its own, or straight at
  // him with one of these abilities; without the row a downed target is like any other.
  bool downedTargetRow;
  std::span<const int16_t> downedTargetAbilities;
  // A charged kind-2 item (a rod) has plans of its own; without them it is carried as
  // any other item.
  bool rodPlans;
  // A charged kind-5 item is used at once only without ability 7.
  bool kindFiveWaitsForAbility7;
  // A held opponent may be carried off to be thrown.
  bool carryThrow;
};

// Stands the CPU up, then chooses from r = RandomUpTo(99), drawn by the caller.
void ChooseCpuPlanBySituation(CpuView& cpu, const CpuPlanChoiceRules& rules, int r);

// The plan a CPU on foot chooses from its situation: empty-handed by the target's state
// and distance, by the item it carries, or by the player it holds. Each situation reads
// a row of plans with the character's choice table (or a mood's bounds in its place).
// The modes that share it pass only what differs.
#pragma once

#include <cstdint>
#include <span>

struct CpuView;

struct CpuPlanChoiceRules {
  // The abilities that send an empty-handed CPU straight at a downed target.
  std::span<const int16_t> downedTargetAbilities;
  // A charged kind-5 item is used at once only without ability 7.
  bool kindFiveWaitsForAbility7;
  // A held opponent may be carried off to be thrown.
  bool carryThrow;
};

// Stands the CPU up, then chooses from r = RandomUpTo(99), drawn by the caller.
void ChooseCpuPlanBySituation(CpuView& cpu, const CpuPlanChoiceRules& rules, int r);

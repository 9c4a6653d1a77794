// The ceiling-break CPU: one think per frame writes the player's own Actor and a virtual
// pad that the state code reads like a human's. On the column it climbs and strikes the
// ceiling or a player beside or above it; on foot it plays the fighting CPU's plans
// without skills, and a target on the column draws it to the column's feet.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "core/cpu/cpu_dialogue.h"
#include "core/cpu/cpu_view.h"

class CeilingBreakMatch;

// The controller calls this once a frame for each CPU player still in, in place of the
// human input; it does nothing for an index outside the four players.
void ThinkTWCpu(CeilingBreakMatch& match, int16_t i);

// The view every stage works through: the shared one, with the abilities read from the
// character's flags (the race's skills do not act, its CPU still weighs them).
struct TWCpu : CpuView {
  TWCpu(CeilingBreakMatch& m, int16_t p);

  void Walk();
  // Up toward a point above, down toward one below; with a floor, down only above it.
  void DepthToward(int16_t ty, int16_t floor = 0);
  bool AnyAbility(std::initializer_list<int> abilities) const;
};

// The plan choice, once the prologue has chosen the target: the column first.
void ChooseTWCpuPlan(TWCpu& cpu, int r);
// The plans that only this race has: the column's, and going for it.
void RunTWClingPlan(TWCpu& cpu);
void RunTWColumnPlan(TWCpu& cpu);
// After the plans that follow the target on foot: a target on the column draws the CPU.
void FollowTargetOntoColumn(TWCpu& cpu);
// Every other plan, and the reactions while there is none.
void RunTWCpuPlan(TWCpu& cpu);
void RunTWCpuReaction(TWCpu& cpu);

extern const CpuDialogue kTWCpuDialogue;

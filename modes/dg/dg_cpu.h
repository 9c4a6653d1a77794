// The danmaku CPU: one think per frame writes the player's own Actor and a virtual pad
// that the flight and ground state code read like a human's. It shares the fighting
// CPU's prologue (moods, targets, the plan timer) and plays two worlds of its own: in
// the air it dodges shots and picks short flight plans, on the ground it chooses from
// its character's tables.
#pragma once

#include <cstdint>

#include "core/shot.h"
#include "modes/dg/dg_cpu_view.h"

class DanmakuMatch;

// The danmaku controller's ThinkCpu(i) is this call: ThinkDGCpu(*this, i).
void ThinkDGCpu(DanmakuMatch& match, int16_t player);

// The stages, each in its own file.
// The plan to dodge the nearest threat among the shots, or -1 when there is none.
int16_t DGDodgePlan(const ShotList& shots, int16_t player, const Actor& me, int16_t width);
// The plan choice once the target is chosen, from the draw r (0..99).
void ChooseDGFlightPlan(DGCpu& cpu, int r);
void ChooseDGGroundPlan(DGCpu& cpu, int r);
void RunDGCpuPlan(DGCpu& cpu);
void RunDGCpuReaction(DGCpu& cpu);

// Small moves every mode's CPU makes the same way on its virtual pad.
#pragma once

#include <cstdint>

struct CpuView;

// Press toward x (away from it) and face that way; nothing when level with it.
void PressTowardX(CpuView& cpu, int16_t tx);
void PressAwayX(CpuView& cpu, int16_t tx);
// Facing 1 when x is to the right, else -1 (level counts as left).
void FaceX(CpuView& cpu, int16_t tx);
// Press toward the target along x without turning.
void PressTowardTargetOnly(CpuView& cpu);
// While dashing: turn to face tx; a turn restarts the dash.
void TurnToward(CpuView& cpu, int16_t tx);
// Into the dash unless already dashing.
void Dash(CpuView& cpu);
// The A/B pick: ifB with the effective attack B's share of A + B, else ifA.
int16_t PickAB(const CpuView& cpu, int16_t ifB, int16_t ifA);
// The lying item to fetch: the first one the CPU favours, else the nearest (the first
// on ties); -1 when nothing lies on the stage.
int PickFetchItem(const CpuView& cpu);

// The fighting CPU: one think per frame writes the player's own Actor and a virtual pad
// that the state code reads like a human's. Three stages: choosing a target and a plan,
// carrying out the plan, and reacting to the own state when there is no plan; then it
// may speak a line.
#pragma once

#include <cstdint>

#include "modes/kk/kk_cpu_view.h"

class EventKK;

void ThinkKKCpu(EventKK& match, int16_t player);

// The stages, each in its own file.
// The plan choice, once the prologue has chosen the target.
void ChooseKKCpuPlan(KKCpu& cpu);
void RunKKCpuPlan(KKCpu& cpu);
void RunKKCpuReaction(KKCpu& cpu);
void SpeakKKCpuLine(KKCpu& cpu);

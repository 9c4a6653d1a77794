// Shared by the course tests.
#pragma once

#include "core/action_state.h"
#include "core/actor.h"

// A racer ready to be placed: in play, somewhere else, with a breath capacity.
inline Actor Racer(int16_t capacity, int16_t breath) {
  Actor a;
  a.actionState = ActionState::Dash;
  a.x = 300;
  a.y = 100;
  a.z = 40;
  a.stateFrame = 33;
  a.facing = -1;
  a.cpuPlan = 3;
  a.cpuPlanTimer = 7;
  a.raceAttrs[3] = capacity;
  a.breath = breath;
  return a;
}

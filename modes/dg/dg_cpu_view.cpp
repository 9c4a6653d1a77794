/*
 * Wraps the state changes that the danmaku CPU's plans and reactions share, so that state, frame
 * and plan are written together where they must agree. Start hands over to the reactions, while
 * BackToFlight clears the plan.
 */
#include "modes/dg/dg_cpu_view.h"

#include <cstdlib>

#include "core/action_state.h"
#include "core/actor.h"
#include "core/map_abstract.h"
#include "modes/dg/dg_stock.h"

// Skills do not act in the battle, but the CPU still weighs what its character is.
DGCpu::DGCpu(DanmakuMatch& m, int16_t p) : CpuView(m, p) { weighsRosterFlags = true; }

bool DGCpu::Flying() const { return IsFlightState(me); }
int DGCpu::Dz() const { return std::abs(me.z - Target().z); }
int16_t DGCpu::StageWidth() const { return match.map ? match.map->width : kDGStageWidth; }

void DGCpu::Fly() {
  if (me.actionState != ActionState::Fly && me.actionState != ActionState::FlyUp) {
    me.actionState = ActionState::Fly;
    // The frame restarts on entry only, so calling this every frame does not hold the count at
    // zero.
    me.stateFrame = 0;
  }
}
void DGCpu::Walk() { me.actionState = ActionState::GroundWalk; }
void DGCpu::Start(int16_t state) {
  me.actionState = state;
  me.stateFrame = 0;
  me.cpuPlan = kPlanMoveUnderWay;
}
void DGCpu::BackToFlight() {
  me.ResetToStanding();
  // Written after the reset, so that Hover is the state that stays.
  me.actionState = ActionState::Hover;
  me.stateFrame = 0;
  me.cpuPlan = 0;
}

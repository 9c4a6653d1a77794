/*
 * Turns the fighting CPU's decisions into button presses or direct writes to its actor, and tells
 * how near it is to the ring's edges and walls. The strikes go through Start, which uses Enter to
 * set state and frame and then marks the plan as under way, so that later thinks run reactions.
 * Walk and EdgeCheck write the actor themselves, without Enter.
 */
#include "modes/kk/kk_cpu_view.h"

#include "core/action_state.h"
#include "core/actor.h"
#include "core/actor_frame.h"
#include "core/cpu/cpu_helpers.h"
#include "core/geometry.h"
#include "modes/kk/event_kk.h"
#include "platform/platform.h"

KKCpu::KKCpu(EventKK& m, int16_t p) : CpuView(m, p) {}

void KKCpu::DepthToward(int16_t ty, int limit) {
  if (ty < me.y) {
    Press(kButtonUp);
  } else if (ty > me.y) {
    // Only 128, 98 and 136 are checked; any other limit, 0 included, lets the CPU step down
    // freely.
    const bool roomBelow = limit == 128   ? MeasurePastDepth128(me.y) == 0
                           : limit == 98  ? MeasurePastDepth98(me.y) == 0
                           : limit == 136 ? me.y < 136
                                          : true;
    if (roomBelow) Press(kButtonDown);
  }
}
void KKCpu::Walk() { me.actionState = ActionState::Walk; }
bool KKCpu::Enter(int16_t state) {
  if (state < 0) return false;
  me.actionState = state;
  me.stateFrame = 0;
  return true;
}
bool KKCpu::Start(int16_t state) {
  if (!Enter(state)) return false;
  // Done after Enter has accepted the state, so a refused start keeps the old plan and timer.
  me.cpuPlan = kPlanMoveUnderWay;
  me.cpuPlanTimer = -1;
  return true;
}
void KKCpu::StartAStrike() {
  Start(FirstChoice({{Holding(), 131}, {Carrying(), 111}, {true, ActionState::StrikeA}}));
}
void KKCpu::StartBStrike() {
  Start(FirstChoice({{Holding(), 141}, {Carrying(), 121}, {true, ActionState::StrikeB}}));
}
// The :: is needed because the member's own name hides the free function.
void KKCpu::PickAB() { Start(::PickAB(*this, ActionState::StrikeB, ActionState::StrikeA)); }
bool KKCpu::NearEdgeWide(int side) const {
  const bool left = MeasureNearRingLeftEdgeWide(me.y, me.x) != 0;
  const bool right = MeasureNearRingRightEdgeWide(me.y, me.x) != 0;
  return side < 0 ? left : (side > 0 ? right : left || right);
}
bool KKCpu::NearWall(int within) const {
  // The measures are negative inside the walls; with within = 19, a measure of -19 already counts
  // as near.
  return MeasureToRingLeftWall(me.y, me.x) >= -within || MeasureToRingRightWall(me.y, me.x) >= -within;
}
bool KKCpu::EdgeCheck() {
  if (MeasureNearRingLeftEdge(me.y, me.x) == 0 && MeasureNearRingRightEdge(me.y, me.x) == 0) return false;
  // Written without Start, so actionState stays as it is while the plan, its timer and the frame
  // change.
  me.cpuPlan = 17;
  me.cpuPlanTimer = static_cast<int16_t>(RandomUpTo(25));
  me.stateFrame = 0;
  return true;
}

// The danmaku CPU's think: the shared prologue without the last-team check, the plan
// choice of the world it is in, then the plan or the reactions, then a line.
#include "modes/dg/dg_cpu.h"

#include <cstdlib>

#include "core/action_state.h"
#include "core/actor.h"
#include "core/cpu/cpu_dialogue.h"
#include "core/cpu/cpu_prologue.h"
#include "core/map_abstract.h"
#include "modes/dg/dg_cpu_dialogue.h"
#include "modes/dg/dg_stock.h"
#include "platform/platform.h"

namespace {

constexpr CpuPrologueRules kDGCpuPrologue{
    .lastTeamCheck = false, .lowVitalityNotice = true, .moods = true, .targetChoice = true};

}  // namespace

// Skills do not act in the battle, but the CPU still weighs what its character is.
DGCpu::DGCpu(DanmakuMatch& m, int16_t p) : CpuView(m, p) { weighsRosterFlags = true; }

bool DGCpu::Flying() const { return IsFlightState(me); }
int DGCpu::Dz() const { return std::abs(me.z - Target().z); }
int16_t DGCpu::StageWidth() const { return match.map ? match.map->width : kDGStageWidth; }

void DGCpu::Fly() {
  if (me.actionState != ActionState::Fly && me.actionState != ActionState::FlyUp) {
    me.actionState = ActionState::Fly;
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
  me.actionState = ActionState::Hover;
  me.stateFrame = 0;
  me.cpuPlan = 0;
}

void ThinkDGCpu(DanmakuMatch& match, int16_t player) {
  if (player < 0 || player >= kPlayerCount) return;
  DGCpu cpu(match, player);
  if (RunCpuPrologue(cpu, kDGCpuPrologue)) {
    const int r = RandomUpTo(99);
    if (cpu.Flying()) {
      ChooseDGFlightPlan(cpu, r);
    } else {
      ChooseDGGroundPlan(cpu, r);
    }
  }
  if (match.cpuEnabled != 0) {
    if (cpu.me.cpuPlan != kPlanMoveUnderWay) {
      RunDGCpuPlan(cpu);
    } else {
      RunDGCpuReaction(cpu);
    }
  }
  SpeakCpuLine(cpu, kDGCpuDialogue);
}

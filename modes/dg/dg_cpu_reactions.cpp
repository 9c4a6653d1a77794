// The danmaku CPU with a move under way (kPlanMoveUnderWay): back into the air out of a
// jump now and then, and mashing to get up from a down.
#include "core/action_state.h"
#include "core/actor.h"
#include "core/event_abstract.h"
#include "modes/dg/dg_cpu.h"
#include "platform/platform.h"

namespace {

constexpr int32_t kTakeOffFrame = 30;

// Holds A and B through the jump; on its take-off frame, back to flight with
// `chances` in ten.
void JumpReaction(DGCpu& cpu, int chances) {
  cpu.Press(kButtonA);
  cpu.Press(kButtonB);
  if (cpu.me.stateFrame == kTakeOffFrame && RandomUpTo(9) < chances) cpu.BackToFlight();
}

}  // namespace

void RunDGCpuReaction(DGCpu& cpu) {
  Actor& me = cpu.me;
  switch (me.actionState) {
    case ActionState::Jump: JumpReaction(cpu, 6); break;
    case ActionState::MovingJump: JumpReaction(cpu, 3); break;
    case ActionState::Downed:
      if (me.downCounter > 0 && RandomUpTo(31) < cpu.d * cpu.d + 2) {
        cpu.Press(cpu.match.frameCount % 2 == 0 ? kButtonA : kButtonB);
      }
      break;
    default: break;
  }
}

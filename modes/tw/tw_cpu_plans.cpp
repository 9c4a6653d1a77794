// The column plans: on the column, climb to the ceiling and strike it, or strike a
// player above or beside; on foot, run for the column's feet.
#include <cstdlib>

#include "core/action_state.h"
#include "core/actor.h"
#include "core/cpu/cpu_helpers.h"
#include "core/event_abstract.h"
#include "modes/tw/tw_cpu.h"
#include "platform/platform.h"

namespace {

// Below this height a clinger climbs on before striking the ceiling.
constexpr int16_t kStrikeHeight = 68;
// The gap between the two columns: right of it the left column is nearer.
constexpr int16_t kColumnsMiddle = 187;
constexpr int16_t kColumnPlanFrames = 30;

bool Above(const Actor& me, const Actor& t) {
  return t.z > me.z && t.z - me.z <= 36 && std::abs(me.y - t.y) <= 4 && std::abs(me.x - t.x) <= 4;
}

// Level with him on the column, give or take a step.
bool Beside(const Actor& me, const Actor& t) {
  return std::abs(me.z - t.z - 4) <= 20 && std::abs(me.y - t.y) <= 4 && std::abs(me.x - t.x) <= 24;
}

}  // namespace

void RunTWClingPlan(TWCpu& cpu) {
  Actor& me = cpu.me;
  const Actor& t = cpu.Target();
  // The plain rule strikes T above or beside him whoever T is. A target not chosen yet
  // can be the CPU himself (every player starts out targeting player 1), and he is
  // always "beside" himself: he would strike the air instead of climbing, so only
  // someone else is struck.
  const bool someoneElse = me.cpuTarget != cpu.player;
  me.stateFrame = 0;
  cpu.SetPlan(kPlanMoveUnderWay, -1);
  if (someoneElse && Above(me, t)) {
    me.actionState = ActionState::CeilingStrike;
    cpu.notices.attackPlanChosen = true;
    return;
  }
  if (RandomUpTo(3) <= 2 && someoneElse && Beside(me, t)) {
    me.facing = me.x < t.x ? 1 : -1;
    cpu.notices.attackPlanChosen = true;
    me.actionState = me.z < t.z ? ActionState::ColumnSideStrike : ActionState::ColumnStrikeB;
    return;
  }
  me.actionState = me.z < kStrikeHeight ? ActionState::ClimbUp : ActionState::CeilingStrike;
}

void RunTWColumnPlan(TWCpu& cpu) {
  Actor& me = cpu.me;
  if (std::abs(me.x - cpu.Target().x) > 4) {
    Dash(cpu);
  } else {
    cpu.Walk();
    me.vx = 0;
    me.dashing = 0;
  }
  cpu.Press(kButtonUp);
  if (me.x > kColumnsMiddle) {
    cpu.Press(kButtonLeft);
    me.facing = -1;
  } else {
    cpu.Press(kButtonRight);
    me.facing = 1;
  }
}

void FollowTargetOntoColumn(TWCpu& cpu) {
  if (IsClingingState(cpu.Target())) cpu.SetPlan(3, kColumnPlanFrames);
}

// The ceiling-break CPU carrying out its plan on foot, and reacting to its own state
// once an attack or a move is under way.
#include <cstdlib>

#include "core/action_state.h"
#include "core/actor.h"
#include "core/actor_frame.h"
#include "core/cpu/cpu_helpers.h"
#include "core/event_abstract.h"
#include "core/geometry.h"
#include "core/item.h"
#include "modes/tw/tw_cpu.h"
#include "platform/platform.h"

namespace {

// The lowest depth a CPU walks down to while going for something.
constexpr int16_t kLowFloor = 136;
// The hall's middle, for the throws and the way off the edge.
constexpr int16_t kThrowMiddle = 183;
constexpr int16_t kWanderMiddle = 185;

// Left (from the right half) or right, facing that way.
void HeadBack(TWCpu& cpu, bool left) {
  cpu.Press(left ? kButtonLeft : kButtonRight);
  cpu.me.facing = left ? -1 : 1;
}

// The attack a jump ends in; on the spot the B strike weighs less for the characters
// whose B moves are slow to come out.
void StartAirAttack(TWCpu& cpu, bool atTarget) {
  const bool lightSpotB = cpu.AnyAbility({2, 64, 6, 59, 17, 11, 114});
  // The held throw counts x 183 itself as the left half.
  cpu.Start(JumpAttack(cpu, atTarget, kThrowMiddle + 1, lightSpotB));
}

// Up while above T's depth; level, up half the time.
void DepthOff(TWCpu& cpu) {
  const Actor& me = cpu.me;
  const Actor& t = cpu.Target();
  if (me.y < t.y || (me.y == t.y && RandomUpTo(1) == 1)) cpu.Press(kButtonUp);
}

// Runs the rest of the way, walking the last few pixels, and keeps to the depth.
void RunTo(TWCpu& cpu, int16_t x, int16_t y, int near) {
  if (std::abs(cpu.me.x - x) > near) {
    Dash(cpu);
  } else {
    cpu.Walk();
    cpu.me.dashing = 0;
  }
  PressTowardX(cpu, x);
  cpu.DepthToward(y, kLowFloor);
}

bool Reaches(const Actor& me, int16_t x, int16_t y, int16_t z, int hx, int hy) {
  return PointInBox(x, y, z, MakeHitBox(me.x - hx, me.y - hy, me.z, me.x + hx, me.y + hy, me.z));
}

void PlanFaceTarget(TWCpu& cpu) { FaceX(cpu, cpu.Target().x); }

void PlanWalkUp(TWCpu& cpu) {
  const Actor& t = cpu.Target();
  cpu.Walk();
  PressTowardX(cpu, t.x);
  cpu.DepthToward(t.y);
  if (cpu.Dx() < 30 && cpu.Dy() < 15) cpu.me.cpuPlan = 0;
  FollowTargetOntoColumn(cpu);
}

void PlanWalkAway(TWCpu& cpu) {
  cpu.Walk();
  PressAwayX(cpu, cpu.Target().x);
  DepthOff(cpu);
}

void PlanDashAway(TWCpu& cpu) {
  Dash(cpu);
  TurnToward(cpu, static_cast<int16_t>(2 * cpu.me.x - cpu.Target().x));
  DepthOff(cpu);
}

void PlanLineUpX(TWCpu& cpu) {
  Actor& me = cpu.me;
  const Actor& t = cpu.Target();
  cpu.Walk();
  if (me.x == t.x) {
    me.cpuPlan = 0;
  } else {
    PressTowardX(cpu, t.x);
    if (t.y < me.y) {
      cpu.Press(kButtonDown);
    } else if (t.y > me.y) {
      cpu.Press(kButtonUp);
    }
  }
  FollowTargetOntoColumn(cpu);
}

void PlanFetchItem(TWCpu& cpu) {
  const int k = PickFetchItem(cpu);
  if (k < 0) {
    cpu.me.cpuPlan = 0;
    return;
  }
  const Item& item = cpu.match.items[k];
  RunTo(cpu, item.x, item.y, 5);
  if (Reaches(cpu.me, item.x, item.y, item.z, 6, 5) && item.state == ItemState::Lying) {
    cpu.Start(ActionState::StrikeA);  // the strike that picks it up
  }
}

void PlanActNow(TWCpu& cpu) {
  Actor& me = cpu.me;
  FaceX(cpu, cpu.Target().x);
  if (cpu.Holding()) {
    cpu.Start(cpu.Weighs(14) || RandomUpTo(2) != 0 ? 141 : 131);
  } else if (cpu.Carrying()) {
    cpu.Start(111);
  } else {
    const int16_t strike = PickAB(cpu, ActionState::StrikeB, ActionState::StrikeA);
    cpu.Start(strike);
    if (strike == ActionState::StrikeA && cpu.AnyAbility({19, 67, 78, 96, 27}) && RandomUpTo(9) < 4) {
      me.dashing = 1;
    }
  }
}

void PlanJumpOnSpot(TWCpu& cpu) {
  if (JumpOnTheSpotReady(cpu)) StartAirAttack(cpu, false);
}

void PlanJumpAt(TWCpu& cpu, bool dashing) {
  if (JumpAtReady(cpu, dashing)) StartAirAttack(cpu, true);
}

void PlanLineUpDepth(TWCpu& cpu) {
  Actor& me = cpu.me;
  const Actor& t = cpu.Target();
  cpu.Walk();
  if (std::abs(t.x - me.x) < 80) PressAwayX(cpu, t.x);
  if (me.y == t.y) {
    me.cpuPlan = 0;
  } else {
    cpu.DepthToward(t.y);
  }
  FollowTargetOntoColumn(cpu);
}

void PlanUseHeld(TWCpu& cpu) {
  Actor& me = cpu.me;
  if (cpu.Holding()) {
    if (cpu.d >= 2) me.facing = me.x > kThrowMiddle ? 1 : -1;
    cpu.Start(141);
  } else if (RandomUpTo(9) > 1) {
    FaceX(cpu, cpu.Target().x);
    cpu.Start(121);
  } else {
    cpu.SetPlan(19, -1);
  }
}

void PlanLeaveEdge(TWCpu& cpu) {
  cpu.Walk();
  cpu.Press(kButtonUp);
  HeadBack(cpu, cpu.me.x > kThrowMiddle);
}

void PlanDowned(TWCpu& cpu) {
  Actor& me = cpu.me;
  const Actor& t = cpu.Target();
  if (t.actionState != ActionState::Downed && t.actionState != ActionState::DownedHit) {
    me.cpuPlan = 0;
    return;
  }
  RunTo(cpu, t.x, t.y, 5);
  if (Reaches(me, t.x, t.y, t.z, 9, 6)) cpu.Start(PickAB(cpu, ActionState::StrikeB, ActionState::StrikeA));
}

void PlanBackOffThrow(TWCpu& cpu) {
  Actor& me = cpu.me;
  const Actor& t = cpu.Target();
  Dash(cpu);
  TurnToward(cpu, static_cast<int16_t>(2 * me.x - t.x));
  cpu.DepthToward(t.y);
  if (me.y != t.y || cpu.Dx() < 96) return;
  FaceX(cpu, t.x);
  // With nothing left to throw, a plain strike.
  cpu.Start(cpu.Holding() ? 141 : cpu.Carrying() ? 121 : ActionState::StrikeA);
}

void PlanBlindWander(TWCpu& cpu) {
  Actor& me = cpu.me;
  if (me.actionState == ActionState::Stand && me.raisedBox == 0) Dash(cpu);
  if (me.actionState == ActionState::Dash && RandomUpTo(9) == 0 && me.stateFrame != 0) {
    me.stateFrame = 0;
    HeadBack(cpu, me.x >= kWanderMiddle);
  }
  if (me.y < 70) {
    cpu.Press(kButtonDown);
  } else if (me.y > 100) {
    cpu.Press(kButtonUp);
  }
}

// Holds A while the charge should go on to its release.
void ConductSwing(TWCpu& cpu) {
  const Actor& me = cpu.me;
  const int d = cpu.d, dx = cpu.Dx(), dy = cpu.Dy();
  PressTowardX(cpu, cpu.Target().x);
  bool hold = false;
  if (me.leaderClass == 2) {
    hold = me.stateFrame != 69 ? me.stateFrame <= 85 - 5 * d && dx > 20 && dx < 70 && dy < 40
                               : dx < 53 - 5 * d && dy < 45 - 5 * d;
  } else if (me.leaderClass == 4) {
    hold = me.stateFrame <= 85 - 5 * d && dx > 10 * d + 25 && dy < 5 * d + 20;
  }
  if (hold) cpu.Press(kButtonA);
}

}  // namespace

void RunTWCpuPlan(TWCpu& cpu) {
  switch (cpu.me.cpuPlan) {
    case 2: PlanWalkUp(cpu); break;
    case 3: RunTWColumnPlan(cpu); break;
    case 4: PlanWalkAway(cpu); break;
    case 5: PlanDashAway(cpu); break;
    case 6: PlanLineUpX(cpu); break;
    case 7: PlanFetchItem(cpu); break;
    case 11: PlanActNow(cpu); break;
    case 12: PlanJumpOnSpot(cpu); break;
    case 13: PlanJumpAt(cpu, false); break;
    case 14: PlanJumpAt(cpu, true); break;
    case 15: PlanLineUpDepth(cpu); break;
    case 16: PlanUseHeld(cpu); break;
    case 17: PlanLeaveEdge(cpu); break;
    case 18: PlanDowned(cpu); break;
    case 19: PlanBackOffThrow(cpu); break;
    case 20: PlanBlindWander(cpu); break;
    case 31: RunTWClingPlan(cpu); break;
    default: PlanFaceTarget(cpu); break;
  }
}

void RunTWCpuReaction(TWCpu& cpu) {
  Actor& me = cpu.me;
  switch (me.actionState) {
    case ActionState::Jump:
    case ActionState::MovingJump:
      cpu.Press(kButtonA);
      cpu.Press(kButtonB);
      break;
    case ActionState::Downed:
      if (me.downCounter >= 1 && RandomUpTo(31) < cpu.d * cpu.d + 2) {
        cpu.Press(cpu.match.frameCount % 2 != 0 ? kButtonB : kButtonA);
      }
      break;
    case 151:
    case 156:
    case 157: ConductSwing(cpu); break;
    case 208: PressTowardX(cpu, cpu.Target().x); break;
    default: break;
  }
}

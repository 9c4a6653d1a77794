/*
 * Carries out a CPU's small decisions by pressing buttons on its pad and, where a move needs it,
 * writing the actor's facing, state and state frame directly. The jump helpers are meant to be
 * called think after think: the first call from standing takes off, later ones steer or face the
 * target while stateFrame counts the rise, and a true result means the jump is ready for its
 * attack. JumpAttack then supplies the number of that attack. The pickers only return a choice and
 * leave acting on it to the caller.
 */
#include "core/cpu/cpu_helpers.h"

#include <cstdlib>

#include "core/action_state.h"
#include "core/actor_frame.h"
#include "core/actor.h"
#include "core/cpu/cpu_view.h"
#include "core/event_abstract.h"
#include "core/geometry.h"
#include "core/item.h"
#include "platform/platform.h"

void PressTowardX(CpuView& cpu, int16_t tx) {
  Actor& me = cpu.me;
  if (me.x < tx) {
    cpu.Press(kButtonRight);
    me.facing = 1;
  } else if (me.x > tx) {
    cpu.Press(kButtonLeft);
    me.facing = -1;
  }
}

void PressAwayX(CpuView& cpu, int16_t tx) {
  Actor& me = cpu.me;
  if (me.x < tx) {
    cpu.Press(kButtonLeft);
    me.facing = -1;
  } else if (me.x > tx) {
    cpu.Press(kButtonRight);
    me.facing = 1;
  }
}

void FaceX(CpuView& cpu, int16_t tx) { cpu.me.facing = cpu.me.x < tx ? 1 : -1; }

void PressTowardTargetOnly(CpuView& cpu) {
  const int16_t tx = cpu.Target().x;
  if (cpu.me.x < tx) {
    cpu.Press(kButtonRight);
  } else if (cpu.me.x > tx) {
    cpu.Press(kButtonLeft);
  }
}

// Turns only when facing away from tx; when level with it, neither branch runs and both the facing
// and the dash frame stay.
void TurnToward(CpuView& cpu, int16_t tx) {
  Actor& me = cpu.me;
  bool turned = false;
  if (me.facing == -1 && tx > me.x) {
    cpu.Press(kButtonRight);
    me.facing = 1;
    turned = true;
  } else if (me.facing == 1 && tx < me.x) {
    cpu.Press(kButtonLeft);
    me.facing = -1;
    turned = true;
  }
  if (turned && me.actionState == ActionState::Dash) me.stateFrame = 0;
}

void Dash(CpuView& cpu) {
  Actor& me = cpu.me;
  // The check keeps stateFrame running, so calling this on every think does not restart the dash.
  if (me.actionState != ActionState::Dash) {
    me.actionState = ActionState::Dash;
    me.stateFrame = 0;
  }
}

int16_t PickAB(const CpuView& cpu, int16_t ifB, int16_t ifA) {
  const int a = cpu.me.GetEffectiveAttackA();
  const int b = cpu.me.GetEffectiveAttackB();
  // With A 30 and B 10 the draw is RandomUpTo(40) and has to come out below 10 for ifB.
  return RandomUpTo(a + b) < b ? ifB : ifA;
}

int PickFetchItem(const CpuView& cpu) {
  const Actor& me = cpu.me;
  int best = -1, bestDistance = 0;
  for (int k = 0; k < kItemCount; ++k) {
    const Item& item = cpu.match.items[k];
    if (item.state != ItemState::Lying) continue;
    // Kinds 3, 6 and 4 count as favoured only for a CPU that weighs one of the paired abilities;
    // kind 5 counts for any CPU while it has charge.
    const bool favoured = (item.kind == 3 && (cpu.Weighs(16) || cpu.Weighs(91))) ||
                          (item.kind == 6 && (cpu.Weighs(82) || cpu.Weighs(60))) ||
                          (item.kind == 4 && (cpu.Weighs(54) || cpu.Weighs(65))) ||
                          (item.kind == 5 && item.charge > 0);
    // Returned at once in index order, so a favoured item wins even when a plain one lies nearer.
    if (favoured) return k;
    // Distance is the sum of the x and y gaps; height is ignored.
    const int distance = std::abs(me.y - item.y) + std::abs(me.x - item.x);
    if (best < 0 || distance < bestDistance) {
      best = k;
      bestDistance = distance;
    }
  }
  return best;
}

bool CpuReachesPoint(const CpuView& cpu, int16_t x, int16_t y, int16_t z, int hx, int hy) {
  const Actor& me = cpu.me;
  return PointInBox(x, y, z, MakeHitBox(me.x - hx, me.y - hy, me.z, me.x + hx, me.y + hy, me.z));
}

void TakeOffDepthToward(CpuView& cpu) {
  const int gap = cpu.me.y - cpu.Target().y;
  // The gap is in whole pixels, so the two tests mirror each other: 6 presses up, -6 presses down,
  // and -5 to 5 presses nothing.
  if (gap >= 6) {
    cpu.Press(kButtonUp);
  } else if (gap < -5) {
    cpu.Press(kButtonDown);
  }
}

void StartJumpAt(CpuView& cpu, bool dashJump) {
  Actor& me = cpu.me;
  PressTowardX(cpu, cpu.Target().x);
  // Only raised here; an ordinary jump leaves the flag as it was.
  if (dashJump) me.dashing = 1;
  me.actionState = ActionState::MovingJump;
  me.stateFrame = 0;
}

void SteerJumpAt(CpuView& cpu, int16_t tx) {
  Actor& me = cpu.me;
  cpu.Press(kButtonA);
  cpu.Press(kButtonB);
  const int g = cpu.d == 2 ? 8 : 16;
  // On difficulty 2, moving right at x 100 toward 105, 108 is past the target and the CPU turns
  // back; toward 110 it keeps going. With no horizontal speed it never turns.
  if (me.vx > 0 && me.x + g > tx) {
    cpu.Press(kButtonLeft);
    me.facing = -1;
  } else if (me.vx < 0 && me.x - g < tx) {
    cpu.Press(kButtonRight);
    me.facing = 1;
  }
}

bool JumpAtReady(CpuView& cpu, bool dashJump) {
  Actor& me = cpu.me;
  if (me.actionState == ActionState::Stand) {
    StartJumpAt(cpu, dashJump);
    TakeOffDepthToward(cpu);
    return false;
  }
  // A CPU knocked into some other state gets false, so no attack follows a broken-off jump.
  if (me.actionState != ActionState::MovingJump && me.actionState != ActionState::LeapJump) return false;
  if (me.stateFrame < (dashJump ? 15 : 10)) {
    SteerJumpAt(cpu, cpu.Target().x);
    return false;
  }
  return true;
}

bool JumpOnTheSpotReady(CpuView& cpu) {
  Actor& me = cpu.me;
  if (me.actionState == ActionState::Stand) {
    me.vx = 0;
    me.actionState = ActionState::Jump;
    me.stateFrame = 0;
    TakeOffDepthToward(cpu);
    return false;
  }
  if (me.actionState != ActionState::Jump) return false;
  // The rise shortens with difficulty: 14 frames at d 0, 10 at d 2.
  if (me.stateFrame < 14 - 2 * cpu.d) {
    const int16_t tx = cpu.Target().x;
    if (me.x < tx) {
      me.facing = 1;
    } else if (me.x > tx) {
      me.facing = -1;
    }
    return false;
  }
  return true;
}

int16_t JumpAttack(CpuView& cpu, bool onTheRun, int16_t throwMiddle, bool lightSpotB) {
  Actor& me = cpu.me;
  if (cpu.Holding()) {
    // Weighing ability 14 or 79 skips the draw altogether and leads straight to the throw.
    if (!cpu.Weighs(14) && !cpu.Weighs(79) && RandomUpTo(2) == 0) return 133;
    if (cpu.d >= 2) me.facing = me.x < throwMiddle ? 1 : -1;
    return 143;
  }
  if (cpu.Carrying()) return 113;
  const int a = me.GetEffectiveAttackA(), b = me.GetEffectiveAttackB();
  if (onTheRun) return RandomUpTo(a + 4 * b) < 4 * b ? 208 : 219;
  const int w = lightSpotB ? b / 2 : 5 * b;
  // With A and B both 10, w is 50 and a draw from RandomUpTo(60) above 10 gives 205; lightSpotB
  // makes w 5 and the draw RandomUpTo(15). A draw equal to A still gives 219.
  return RandomUpTo(w + a) > a ? 205 : 219;
}

// What a CPU racer does besides running: picking up what lies at his feet, striking
// and throwing at racers in range (by a chance that grows with the difficulty), and
// chasing the one he holds a grudge against.
#include <cstdlib>
#include <initializer_list>

#include "core/action_state.h"
#include "core/actor.h"
#include "core/cpu/cpu_helpers.h"
#include "core/cpu/cpu_prologue.h"
#include "core/event_abstract.h"
#include "core/geometry.h"
#include "core/item.h"
#include "modes/cc/cc_cpu.h"
#include "modes/cc/cc_states.h"
#include "platform/platform.h"

namespace {

// The race's own move numbers.
constexpr int16_t kSwing = 111, kJumpSwing = 113, kThrow = 121, kJumpThrow = 123;
constexpr int16_t kHeave = 131, kJumpHeave = 133, kThrowRacer = 141;
constexpr int16_t kWaterSwing = 241, kWaterHeave = 245, kSwimStrike = 251;

constexpr int16_t kNone = -1;

bool In(int16_t s, std::initializer_list<int16_t> states) {
  for (int16_t t : states) {
    if (s == t) return true;
  }
  return false;
}

bool OnFoot(int16_t s) { return In(s, {ActionState::Stand, ActionState::Dash, ActionState::RaceWalk}); }
bool InAir(int16_t s) { return In(s, {ActionState::Jump, ActionState::MovingJump, ActionState::Fall}); }
bool Swimming(int16_t s) { return In(s, {ActionState::Float, ActionState::StrokeCarrying, ActionState::SwimUp}); }

// An item lies within the box around the racer: x and y half-widths, z from below to
// above his height.
bool ItemLiesNear(const CCCpu& cpu, int hx, int hy, int zBelow, int zAbove) {
  const Actor& me = cpu.me;
  for (const Item& item : cpu.match.items) {
    if (item.state != ItemState::Lying) continue;
    if (std::abs(item.x - me.x) <= hx && std::abs(item.y - me.y) <= hy && item.z >= me.z - zBelow &&
        item.z <= me.z + zAbove) {
      return true;
    }
  }
  return false;
}

bool PickUp(CCCpu& cpu) {
  if (cpu.Carrying() || cpu.Holding()) return false;
  const int16_t s = cpu.me.actionState;
  if (OnFoot(s) && ItemLiesNear(cpu, 8, 6, 1, 1)) {
    cpu.Start(kReachFront);
    return true;
  }
  if ((s == ActionState::Float || s == ActionState::Stroke) && ItemLiesNear(cpu, 14, 0, 6, 4)) {
    cpu.Start(ActionState::Dive);
    return true;
  }
  return false;
}

bool Opponent(const CCCpu& cpu, const Actor& other) {
  return other.side != cpu.me.side && ClassifyHitImmunity(other) != kImmuneUntouchable;
}

bool Within(const Actor& me, const Actor& other, int hx, int hy, int hz) {
  return std::abs(me.x - other.x) <= hx && std::abs(me.y - other.y) <= hy && std::abs(me.z - other.z) <= hz;
}

// The bare-handed reach on foot or the blow in the air, forward or back.
int16_t BareHanded(const CCCpu& cpu, const Actor& other) {
  const int16_t s = cpu.me.actionState;
  const bool facing = cpu.Faces(other);
  if (OnFoot(s)) return facing ? kReachFront : kReachBack;
  if (InAir(s)) return facing ? kJumpStrike : kJumpKick;
  return kNone;
}

int16_t CloseRangeMove(const CCCpu& cpu, int16_t k, const Actor& other) {
  const Actor& me = cpu.me;
  const int16_t s = me.actionState;
  if (cpu.Holding()) {
    if (me.x >= other.x || me.heldPlayer == k) return kNone;
    if (OnFoot(s)) return kHeave;
    if (InAir(s)) return kJumpHeave;
    return s == ActionState::WaterStand ? kWaterHeave : kNone;
  }
  if (!cpu.Carrying()) return BareHanded(cpu, other);
  if (!cpu.Faces(other)) return kNone;
  if (OnFoot(s)) return kSwing;
  if (InAir(s)) return kJumpSwing;
  if (s == ActionState::WaterStand || s == ActionState::Wade) return kWaterSwing;
  if (Swimming(s)) return kSwimStrike;
  return kNone;
}

int16_t FarMove(const CCCpu& cpu, const Actor& other) {
  const Actor& me = cpu.me;
  const int16_t s = me.actionState;
  if (cpu.d >= 3 && Swimming(s)) return kSwimStrike;
  if (cpu.d < 1 || IsLongItemKind(me.carriedKind) || !Opponent(cpu, other) || !Within(me, other, 88, 4, 20) ||
      !cpu.Faces(other)) {
    return kNone;
  }
  if (OnFoot(s)) return kThrow;
  if (InAir(s)) return kJumpThrow;
  return kNone;
}

}  // namespace

bool RunCCActions(CCCpu& cpu) {
  if (PickUp(cpu)) return true;
  if (RandomUpTo(99) > 4 * cpu.d * cpu.d) return false;
  for (int16_t k : cpu.others) {
    const Actor& other = cpu.match.actors[k];
    int16_t move = kNone;
    if (Opponent(cpu, other) && Within(cpu.me, other, 40, 6, 44)) {
      move = CloseRangeMove(cpu, k, other);
    } else if (cpu.Carrying()) {
      move = FarMove(cpu, other);
    }
    if (move != kNone) {
      cpu.Start(move);
      return true;
    }
  }
  return false;
}

namespace {

// Close enough to strike the target: the move for what the racer has in hand.
int16_t StrikeAtTarget(const CCCpu& cpu, const Actor& t) {
  const Actor& me = cpu.me;
  const int16_t s = me.actionState;
  if (cpu.Holding()) return OnFoot(s) ? kHeave : kNone;
  if (!cpu.Carrying()) return BareHanded(cpu, t);
  if (!cpu.Faces(t)) return kNone;
  if (OnFoot(s)) return kSwing;
  if (InAir(s)) return kJumpSwing;
  return kNone;
}

bool FacingAway(const Actor& me, int16_t tx) { return (me.facing == 1 && tx < me.x) || (me.facing == -1 && tx > me.x); }

}  // namespace

void RunCCChase(CCCpu& cpu) {
  Actor& me = cpu.me;
  // The grudge is over (its target gone, or the spot bars it): choose again. The plain
  // rule runs the chase on to its timer; it ends with the grudge because a chase after
  // a target who is out or parked must end early, and that is when the grudge ends.
  if (me.cpuMood == kMoodNone) {
    cpu.SetPlan(cc_plan::kChoose, 0);
    return;
  }
  const int16_t target = me.cpuTarget;
  const Actor& t = cpu.Target();
  if (me.actionState == ActionState::Jump || me.actionState == ActionState::MovingJump) {
    cpu.Press(kButtonB);
    cpu.Press(kButtonA);
    PressTowardX(cpu, t.x);
    return;
  }
  if (std::abs(me.x - t.x) < 16) {
    if (me.dashing != 0) {
      cpu.Start(ActionState::Skid);
      return;
    }
    if (me.actionState == ActionState::RaceWalk) {
      PressTowardX(cpu, t.x);
      FaceX(cpu, t.x);
    } else {
      me.actionState = ActionState::RaceWalk;
      me.stateFrame = 0;
      PressTowardX(cpu, t.x);
    }
  } else if (me.dashing == 0) {
    FaceX(cpu, t.x);
    me.actionState = ActionState::Dash;
    me.stateFrame = 0;
  } else if (FacingAway(me, t.x)) {
    cpu.Start(ActionState::Skid);
    return;
  }
  if (me.heldPlayer != target && t.z > me.z + 8) {
    me.dashing = 1;
    me.actionState = ActionState::MovingJump;
    me.stateFrame = 0;
    return;
  }
  if (t.y < me.y) {
    cpu.Press(kButtonUp);
  } else if (t.y > me.y) {
    cpu.Press(kButtonDown);
  }
  if (me.heldPlayer == target) {
    if (OnFoot(me.actionState)) cpu.Start(kThrowRacer);
    return;
  }
  if (std::abs(me.x - t.x) < 16 && std::abs(me.y - t.y) < 6 && std::abs(me.z - t.z) < 16) {
    const int16_t move = StrikeAtTarget(cpu, t);
    if (move != kNone) cpu.Start(move);
  }
}

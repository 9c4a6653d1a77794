// The danmaku CPU carrying out its plan: most plans have one rule in the air and another
// on foot. Starting a move writes the state and hands over to the reactions
// (kPlanMoveUnderWay).
#include <cstdlib>

#include "core/action_state.h"
#include "core/actor.h"
#include "core/cpu/cpu_helpers.h"
#include "core/event_abstract.h"
#include "core/item.h"
#include "modes/dg/dg_cpu.h"
#include "platform/platform.h"

namespace {

constexpr int16_t kStageMiddle = 184;  // the throws on the harder levels face by it

// Facing toward T; level with it keeps the facing.
void FaceTarget(DGCpu& cpu) {
  const int16_t tx = cpu.Target().x;
  if (cpu.me.x < tx) {
    cpu.me.facing = 1;
  } else if (cpu.me.x > tx) {
    cpu.me.facing = -1;
  }
}

// Turns toward the target's mirror image: at x 100 with the target at 130 the point is 70, on the
// far side.
void TurnAwayFrom(DGCpu& cpu, int16_t tx) { TurnToward(cpu, static_cast<int16_t>(2 * cpu.me.x - tx)); }

// Up (down) along z toward the target's height; nothing when level.
void HeightToward(DGCpu& cpu) {
  const int16_t tz = cpu.Target().z;
  if (cpu.me.z < tz) {
    cpu.Press(kButtonUp);
  } else if (cpu.me.z > tz) {
    cpu.Press(kButtonDown);
  }
}
// Presses nothing when level, so a CPU at the target's exact height is not moved off it by this.
void HeightAway(DGCpu& cpu) {
  const int16_t tz = cpu.Target().z;
  if (tz < cpu.me.z) {
    cpu.Press(kButtonUp);
  } else if (cpu.me.z < tz) {
    cpu.Press(kButtonDown);
  }
}

// On the harder levels a held player is thrown by where the thrower stands on the
// stage, not at the target.
void FaceHeldThrow(DGCpu& cpu) {
  if (cpu.d < 2) return;
  const Actor& me = cpu.me;
  const bool left = me.x < kStageMiddle;
  // The side flips with depth: at x 100 he faces right while y is 100 or less, and left from 101
  // on.
  cpu.me.facing = me.y < 101 ? (left ? 1 : -1) : (left ? -1 : 1);
}

// The attack out of a jump, whatever the distance.
int16_t AirAttack(DGCpu& cpu, bool onTheRun) { return JumpAttack(cpu, onTheRun, kStageMiddle, false); }

void PlanWait(DGCpu& cpu) { FaceX(cpu, cpu.Target().x); }

// Plan 0 ends the approach and makes a new choice due. In the air both distances must be short;
// the height bound of 30 is looser than the 25 of the near flight row, so stopping at a height gap
// of 27 still draws from the far row.
void PlanApproach(DGCpu& cpu) {
  PressTowardX(cpu, cpu.Target().x);
  if (cpu.Flying()) {
    HeightToward(cpu);
    if (cpu.Dx() < 35 && cpu.Dz() < 30) cpu.me.cpuPlan = 0;
  } else if (cpu.Dx() < 30) {
    cpu.me.cpuPlan = 0;
  }
}

void PlanAwayAlongX(DGCpu& cpu) {
  PressAwayX(cpu, cpu.Target().x);
  if (cpu.Flying()) HeightAway(cpu);
}

// The coin is drawn only when both stand at the same y. With the target at a smaller y nothing is
// pressed, and the dash alone carries him off.
void PlanDashAway(DGCpu& cpu) {
  Actor& me = cpu.me;
  const Actor& t = cpu.Target();
  Dash(cpu);
  TurnAwayFrom(cpu, t.x);
  if (me.y < t.y || (me.y == t.y && RandomUpTo(1) == 1)) cpu.Press(kButtonUp);
}

void PlanLineUp(DGCpu& cpu) {
  Actor& me = cpu.me;
  const int16_t tx = cpu.Target().x;
  if (me.x == tx) {
    me.cpuPlan = 0;
  } else {
    PressTowardX(cpu, tx);
  }
  // Runs even on the frame that ends the plan, so the height is still corrected then.
  HeightToward(cpu);
}

void PlanKeepApart(DGCpu& cpu) {
  Actor& me = cpu.me;
  const Actor& t = cpu.Target();
  if (std::abs(t.x - me.x) < 80) PressAwayX(cpu, t.x);
  // Apart in height too: away from the target's level.
  if (me.z == t.z) {
    me.cpuPlan = 0;
  } else {
    HeightAway(cpu);
  }
}

// The item is picked afresh on each call, so the goal can change on the way; with none to fetch
// the plan ends at once.
void PlanFetchItem(DGCpu& cpu) {
  Actor& me = cpu.me;
  const int k = PickFetchItem(cpu);
  if (k < 0) {
    me.cpuPlan = 0;
    return;
  }
  const Item& item = cpu.match.items[k];
  // Within 6 along x he drops from the dash to a walk, so that he does not overshoot the item.
  if (std::abs(me.x - item.x) < 6) {
    if (me.actionState != ActionState::GroundWalk) {
      me.actionState = ActionState::GroundWalk;
      me.dashing = 0;
    }
  } else {
    Dash(cpu);
  }
  TurnToward(cpu, item.x);
  if (item.y < me.y) {
    cpu.Press(kButtonUp);
  } else if (me.y < item.y && me.y < 136) {
    // Down is not pressed from y 136 on, even for an item that lies further down.
    cpu.Press(kButtonDown);
  }
  // Reach alone is not enough: an item that has left the Lying state in the meantime is not
  // grabbed at.
  if (CpuReachesPoint(cpu, item.x, item.y, item.z, 6, 5) && item.state == ItemState::Lying) {
    cpu.Start(ActionState::StrikeA);  // the grab
  }
}

// The plan is handed over before the move is picked, so from the next frame the reactions run
// instead of this. The move depends on flight first, then on a held player, then on a carried
// item.
void PlanActNow(DGCpu& cpu) {
  Actor& me = cpu.me;
  me.cpuPlan = kPlanMoveUnderWay;
  me.stateFrame = 0;
  FaceTarget(cpu);
  if (cpu.Flying()) {
    me.actionState = cpu.Carrying() ? ActionState::FlyingItemSwing
                                    : PickAB(cpu, ActionState::FlyingStrikeB, ActionState::FlyingStrikeA);
  } else if (cpu.Holding()) {
    // State 131 comes up one time in three, and never when Weighs(14) holds; the rest is 141.
    me.actionState = !cpu.Weighs(14) && RandomUpTo(2) == 0 ? 131 : 141;
  } else if (cpu.Carrying()) {
    me.actionState = 111;
  } else {
    me.actionState = PickAB(cpu, ActionState::StrikeB, ActionState::StrikeA);
  }
}

void PlanJumpOnTheSpot(DGCpu& cpu) {
  if (JumpOnTheSpotReady(cpu)) cpu.Start(AirAttack(cpu, false));
}

// Plans 13 and 14 share this code and differ in the flag given to JumpAtReady. Once ready, three
// draws in ten go back to flight and the other seven attack out of the jump.
void PlanJumpAt(DGCpu& cpu) {
  if (!JumpAtReady(cpu, cpu.me.cpuPlan == 14)) return;
  if (RandomUpTo(9) < 3) {
    cpu.BackToFlight();
    return;
  }
  cpu.Start(AirAttack(cpu, true));
}

void PlanThrow(DGCpu& cpu) {
  Actor& me = cpu.me;
  if (cpu.Holding()) {
    me.actionState = 141;
    FaceHeldThrow(cpu);
    me.stateFrame = 0;
    // The timer is left alone here, as it is in Start.
    me.cpuPlan = kPlanMoveUnderWay;
  } else if (RandomUpTo(9) > 1) {
    cpu.Start(121);
    FaceTarget(cpu);
  } else {
    // Two draws in ten switch to plan 19, which backs off before throwing.
    cpu.SetPlan(19, -1);
  }
}

// Works in stages: while the y values differ he dashes away and closes the gap in y, and only when
// level and more than 95 away does he turn round and throw. At distance 95 he is still running.
void PlanBackOffAndThrow(DGCpu& cpu) {
  Actor& me = cpu.me;
  const Actor& t = cpu.Target();
  Dash(cpu);
  TurnAwayFrom(cpu, t.x);
  if (t.y < me.y) {
    cpu.Press(kButtonUp);
  } else if (me.y < t.y) {
    cpu.Press(kButtonDown);
  } else if (cpu.Dx() > 95) {
    FaceTarget(cpu);
    if (cpu.Holding()) {
      me.actionState = 141;
    } else if (cpu.Carrying()) {
      me.actionState = 121;
    }
    // Reached with empty hands too: the state then stays as the dash left it, and the plan still
    // ends.
    me.cpuPlan = kPlanMoveUnderWay;
    me.stateFrame = 0;
  }
}

// Plan numbers are read differently here and in RunGroundPlan: 5 is a descent in the air and a
// dash away on foot. The steering plans call Fly first because the Hover state reads no buttons,
// so presses made in it would move nobody.
void RunFlightPlan(DGCpu& cpu) {
  Actor& me = cpu.me;
  switch (me.cpuPlan) {
    case 2: cpu.Fly(); PlanApproach(cpu); break;
    case 3: cpu.Fly(); cpu.Press(kButtonUp); break;
    case 4: cpu.Fly(); PlanAwayAlongX(cpu); break;
    case 5: cpu.Fly(); cpu.Press(kButtonDown); break;
    case 6: cpu.Fly(); PlanLineUp(cpu); break;
    // One draw in four is the jump on the spot, the other three the moving one; either way he
    // leaves flight.
    case 7: cpu.Start(RandomUpTo(3) == 0 ? ActionState::Jump : ActionState::MovingJump); break;
    case 11: PlanActNow(cpu); break;
    // Plans with a rule on foot only; in the air they do nothing.
    case 12: case 13: case 14: case 16: break;
    case 15: cpu.Fly(); PlanKeepApart(cpu); break;
    case 19:
      // In flight this plan fires a shot pattern, where on foot it backs off and throws.
      me.stateFrame = 0;
      me.cpuPlan = kPlanMoveUnderWay;
      FaceTarget(cpu);
      me.actionState = PickAB(cpu, ActionState::ShotPatternB, ActionState::ShotPatternA);
      break;
    case 41: cpu.Fly(); cpu.Press(kButtonRight); break;
    case 42: cpu.Fly(); cpu.Press(kButtonLeft); break;
    default: PlanWait(cpu); break;
  }
}

void RunGroundPlan(DGCpu& cpu) {
  Actor& me = cpu.me;
  switch (me.cpuPlan) {
    case 2: cpu.Walk(); PlanApproach(cpu); break;
    case 3: Dash(cpu); TurnToward(cpu, cpu.Target().x); break;
    case 4: cpu.Walk(); PlanAwayAlongX(cpu); break;
    case 5: PlanDashAway(cpu); break;
    case 6: case 15:
      // A flight plan left over on landing.
      me.cpuPlan = kPlanMoveUnderWay;
      me.stateFrame = 0;
      break;
    case 7: PlanFetchItem(cpu); break;
    case 11: PlanActNow(cpu); break;
    case 12: PlanJumpOnTheSpot(cpu); break;
    case 13: case 14: PlanJumpAt(cpu); break;
    case 16: PlanThrow(cpu); break;
    case 19: PlanBackOffAndThrow(cpu); break;
    // The sideways dodges belong to flight and do nothing on foot.
    case 41: case 42: break;
    default: PlanWait(cpu); break;
  }
}

}  // namespace

void RunDGCpuPlan(DGCpu& cpu) {
  if (cpu.Flying()) {
    RunFlightPlan(cpu);
  } else {
    RunGroundPlan(cpu);
  }
}

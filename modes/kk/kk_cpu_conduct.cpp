// The fighting CPU carrying out its plan: moving by Walk and Dash and the virtual pad,
// and starting an attack at the right distance.
#include <cstdlib>
#include <initializer_list>

#include "core/action_state.h"
#include "core/actor.h"
#include "core/cpu/cpu_helpers.h"
#include "core/actor_frame.h"
#include "core/geometry.h"
#include "modes/kk/event_kk.h"
#include "modes/kk/kk_cpu.h"
#include "platform/platform.h"

namespace {

// True as soon as one of the listed abilities is present; an empty list gives false.
bool AnyOf(const KKCpu& cpu, std::initializer_list<int> abilities) {
  for (int k : abilities) {
    if (cpu.Ability(k)) return true;
  }
  return false;
}

// A higher d waits less: 0 gives 45 frames, 2 gives 15 and 3 gives none.
int16_t WaitFrames(const KKCpu& cpu) { return static_cast<int16_t>((3 - cpu.d) * 15); }

// Writes Stand straight into the actor each time it runs, so whatever state he was in ends here.
void PlanWait(KKCpu& cpu) {
  FaceX(cpu, cpu.Target().x);
  cpu.me.actionState = ActionState::Stand;
}

// Depth away from T, as a CPU walking off: up from below, down from above.
void DepthAway(KKCpu& cpu) {
  Actor& me = cpu.me;
  const Actor& t = cpu.Target();
  bool up = me.y < t.y;
  // On equal depth neither direction leads away, so a draw decides. Down is pressed only while the
  // depth measure reports 0; Up has no such test here.
  if (me.y == t.y) up = RandomUpTo(1) == 1;
  if (up) {
    cpu.Press(kButtonUp);
  } else if (MeasurePastDepth128(me.y) == 0) {
    cpu.Press(kButtonDown);
  }
}

// Up when at least 6 below T, down when more than 5 above (not past the 98 line).
void TakeOffDepth(KKCpu& cpu) {
  const int gap = cpu.me.y - cpu.Target().y;
  if (gap >= 6) {
    cpu.Press(kButtonUp);
  } else if (gap < -5 && MeasurePastDepth98(cpu.me.y) == 0) {
    cpu.Press(kButtonDown);
  }
}

// Closes in on foot until Dx is under 30 and Dy under 15, then clears the plan so that a new one
// can be chosen. With special shots in hand it switches to plan 19 before taking a step.
void PlanWalkUp(KKCpu& cpu) {
  Actor& me = cpu.me;
  if (me.specialShots > 0) {
    cpu.SetPlan(19, -1);
    return;
  }
  if (cpu.Ability(82) && cpu.Start(379)) return;
  cpu.Walk();
  const Actor& t = cpu.Target();
  PressTowardX(cpu, t.x);
  cpu.DepthToward(t.y, 0);
  if (cpu.Dx() < 30 && cpu.Dy() < 15) me.cpuPlan = 0;
  cpu.EdgeCheck();
}

void PlanDashStrike(KKCpu& cpu) {
  Actor& me = cpu.me;
  const Actor& t = cpu.Target();
  // Almost on top of the target he drops to a walk and loses his speed, so that he does not run
  // past.
  if (cpu.Dx() < 5) {
    cpu.Walk();
    me.dashing = 0;
    me.vx = 0;
  } else {
    Dash(cpu);
  }
  TurnToward(cpu, t.x);
  cpu.DepthToward(t.y, 128);
  // The two skills wait until the state has run more than 20 frames, so they come out of a longer
  // run and not at its start.
  if (cpu.Ability(21) && me.stateFrame > 20 && cpu.Start(359)) return;
  if (cpu.Ability(117) && me.stateFrame > 20 && cpu.Start(446)) return;
  // When the edge check acts, the strike below is skipped for this frame.
  if (cpu.EdgeCheck()) return;
  if (cpu.Dx() <= 29 && cpu.Dy() <= 14) {
    if (!cpu.Carrying() && !cpu.Holding()) {
      cpu.PickAB();
    } else {
      cpu.StartAStrike();
    }
    // Set after the strike is started, which also undoes the 0 written above when Dx was under 5.
    me.dashing = 1;
  }
}

void PlanWalkAway(KKCpu& cpu) {
  cpu.Walk();
  PressAwayX(cpu, cpu.Target().x);
  DepthAway(cpu);
  cpu.EdgeCheck();
}

void PlanDashAway(KKCpu& cpu) {
  Actor& me = cpu.me;
  if (cpu.NearWall(19)) {
    cpu.Walk();
    me.cpuPlan = 0;
    return;
  }
  if (cpu.EdgeCheck()) return;
  // There is no return after the switch, so this frame still runs on with the dash away.
  if (AnyOf(cpu, {10, 63}) && RandomUpTo(9) < 2) cpu.SetPlan(19, -1);
  Dash(cpu);
  const int16_t tx = cpu.Target().x;
  // Mirrors the target through the own position: at 150 with the target at 100 he turns toward
  // 200.
  TurnToward(cpu, static_cast<int16_t>(2 * me.x - tx));
  DepthAway(cpu);
}

void PlanLineUpX(KKCpu& cpu) {
  Actor& me = cpu.me;
  const Actor& t = cpu.Target();
  cpu.Walk();
  // Ends only on an exact match of x; a carrier with ability 23 first tries the throw, and the
  // plan is cleared when that does not start.
  if (me.x == t.x) {
    // The throw that lands beside the target.
    if (!(cpu.Ability(23) && cpu.Carrying() && cpu.Start(121))) me.cpuPlan = 0;
    return;
  }
  PressTowardX(cpu, t.x);
  // While x closes in, depth opens up: at y 100 with the target at 90 he presses Down, away from
  // him.
  if (t.y < me.y) {
    if (MeasurePastDepth128(me.y) == 0) cpu.Press(kButtonDown);
  } else if (me.y < t.y) {
    cpu.Press(kButtonUp);
  }
  cpu.EdgeCheck();
}

// Walks the last few pixels, runs the rest; down only while above 136.
void RunTo(KKCpu& cpu, int16_t x, int16_t y) {
  if (std::abs(cpu.me.x - x) < 6) {
    cpu.Walk();
    cpu.me.dashing = 0;
  } else {
    Dash(cpu);
  }
  TurnToward(cpu, x);
  cpu.DepthToward(y, 136);
}

void PlanFetchItem(KKCpu& cpu) {
  Actor& me = cpu.me;
  // Tested at state frame 1 alone, so the chance is not drawn again on every frame of the run.
  if (me.stateFrame == 1 && cpu.Ability(82) && me.specialShots <= 4 && RandomUpTo(3) == 0 &&
      cpu.Start(379)) {
    return;
  }
  const int k = PickFetchItem(cpu);
  if (cpu.Ability(31) && me.stateFrame == 1 && RandomUpTo(2) == 0 && (cpu.AnyItem() || cpu.d < 2) &&
      cpu.Start(348)) {
    return;
  }
  // No item worth fetching: the plan is cleared first, then ability 99 may still start 425.
  if (k < 0) {
    me.cpuPlan = 0;
    if (cpu.Ability(99)) cpu.Start(425);
    return;
  }
  const Item& item = cpu.match.items[k];
  RunTo(cpu, item.x, item.y);
  // A moving item is followed but not grabbed; the grab needs it both within reach and lying.
  if (CpuReachesPoint(cpu, item.x, item.y, item.z, 6, 5) && item.state == ItemState::Lying) {
    cpu.Start(ActionState::StrikeA);  // the grab
  } else if (cpu.d >= 2 && cpu.NearWall(9)) {
    cpu.Walk();
    me.cpuPlan = 0;
  }
}

void PlanActNow(KKCpu& cpu) {
  Actor& me = cpu.me;
  const Actor& t = cpu.Target();
  // Written before the choices below, so a move that starts leaves this mark in place, while the
  // SetPlan branches replace it.
  me.cpuPlan = kPlanMoveUnderWay;
  me.stateFrame = 0;
  FaceX(cpu, t.x);
  if (cpu.Ability(101) && RandomUpTo(3) == 0) {
    // Turns toward the nearer side: x 100 gives -1 and x 200 gives 1.
    if (cpu.d >= 2 && me.y > 101) me.facing = me.x < 184 ? -1 : 1;
    cpu.Enter(421);
    return;
  }
  if (cpu.Carrying()) {
    // An index out of range reads item 0 instead of memory outside the array.
    const Item& carried = cpu.match.items[me.carriedItem >= 0 && me.carriedItem < kItemCount ? me.carriedItem : 0];
    if (cpu.Ability(91) && me.carriedKind == 3) {
      cpu.SetPlan(12, -1);
      return;
    }
    // Kinds 2 and 5 count as plain only once their charge is below 1; other kinds do so whatever
    // their charge.
    const bool plain = (me.carriedKind != 2 && me.carriedKind != 5) || carried.charge < 1;
    if (cpu.Ability(75) && RandomUpTo(3) < 3 && plain && cpu.Enter(422)) return;
    cpu.StartAStrike();
    return;
  }
  if (!cpu.Holding()) {
    if (cpu.Ability(116)) {
      cpu.SetPlan(2, 30);
      return;
    }
    if ((AnyOf(cpu, {10, 92, 113}) || (cpu.Ability(82) && me.specialShots > 0)) && RandomUpTo(9) < 4) {
      cpu.SetPlan(19, -1);
      return;
    }
    // From here a failed Enter falls through to the next choice, so the order of the lines is the
    // order of preference, with PickAB as the last resort.
    if (cpu.Ability(117) && RandomUpTo(9) == 0 && cpu.Enter(446)) return;
    if (cpu.Ability(24) && RandomUpTo(9) < 4 && cpu.Enter(357)) return;
    if (cpu.Ability(100) && RandomUpTo(9) < 4 && cpu.Enter(424)) return;
    const int16_t ts = t.actionState;
    const bool flying = ts == 65 || ts == 66 || ts == 71 || ts == 72 || ts == 76 || ts == 458 || ts == 459;
    if (cpu.Ability(115) && flying && cpu.Enter(454)) return;
    if (AnyOf(cpu, {19, 67, 78, 96, 27}) && RandomUpTo(9) < 4) {
      me.dashing = 1;
      cpu.Enter(ActionState::StrikeA);
      return;
    }
    cpu.PickAB();
    return;
  }
  if (cpu.Ability(28) && RandomUpTo(4) != 0) {
    // A draw no higher than d acts at once, a higher one waits. If 371 cannot be entered, the
    // choices below still get their turn.
    if (RandomUpTo(3) <= cpu.d) {
      if (cpu.Enter(371)) return;
    } else {
      cpu.SetPlan(1, WaitFrames(cpu));
      return;
    }
  }
  if (cpu.Ability(105) && me.powerTimer > 0 && RandomUpTo(4) != 0 && cpu.Enter(432)) return;
  if (cpu.Ability(79)) {
    // Hands over to the jump on the spot, so the held player is attacked with from the air.
    me.cpuPlan = 12;
    return;
  }
  if (!cpu.Ability(14) && RandomUpTo(2) == 0) {
    cpu.StartAStrike();  // 131
    return;
  }
  // Turns toward the middle, unlike the turn for ability 101 above: x 200 gives -1 and x 100 gives
  // 1.
  if (cpu.d >= 2) me.facing = me.x > 183 ? -1 : 1;
  cpu.StartBStrike();  // 141
}

// The attack out of a jump while carrying an item or holding a player.
void AirAttackArmed(KKCpu& cpu) {
  Actor& me = cpu.me;
  const bool jump = me.actionState == ActionState::Jump;
  // The plain B move depends on the take-off: 205 out of a standing jump, 208 out of a moving one.
  const int16_t plainB = jump ? int16_t{205} : int16_t{208};
  if (cpu.Carrying()) {
    const bool spin = cpu.Ability(75) && RandomUpTo(3) < 3;
    cpu.Start(FirstChoice({{spin, 423}, {true, 113}, {true, 219}}));
    return;
  }
  if (cpu.Ability(28) && RandomUpTo(2) != 0 && cpu.Start(372)) return;
  if (cpu.Ability(130)) {
    cpu.Start(FirstChoice({{true, 133}, {true, 219}}));
    return;
  }
  // Abilities 14 and 79 rule out the A throw and go straight to the B choices below.
  if (!cpu.Ability(14) && !cpu.Ability(79) && RandomUpTo(2) == 0) {
    cpu.Start(FirstChoice({{true, 133}, {true, 219}}));
    return;
  }
  if (cpu.d >= 2) me.facing = me.x < 184 ? 1 : -1;
  cpu.Start(FirstChoice({{true, 143}, {true, plainB}}));
}

void AirAttackOnTheSpot(KKCpu& cpu) {
  if (cpu.Carrying() || cpu.Holding()) {
    AirAttackArmed(cpu);
    return;
  }
  Actor& me = cpu.me;
  if (cpu.Ability(24) && RandomUpTo(9) < 4 && cpu.Start(358)) return;
  const int a = me.GetEffectiveAttackA();
  const int b = me.GetEffectiveAttackB();
  // Weighs B against A. With a 10 and b 4 the weight is 20, and a draw up to 30 picks the B list
  // when above 10; one of the listed abilities cuts the weight to 2 and the draw to 12.
  const int w = AnyOf(cpu, {2, 64, 6, 59, 17, 11, 114}) ? b / 2 : 5 * b;
  const int r = RandomUpTo(w + a);
  if (r > a) {
    cpu.Start(FirstChoice({{cpu.Ability(33), 389}, {cpu.Ability(98), 420}, {cpu.Ability(70), 354}, {true, 205}}));
  } else {
    cpu.Start(FirstChoice({{cpu.Ability(32), 388}, {cpu.Ability(11), 412}, {true, 219}}));
  }
}

void AirAttackOnTheRun(KKCpu& cpu) {
  if (cpu.Carrying() || cpu.Holding()) {
    AirAttackArmed(cpu);
    return;
  }
  Actor& me = cpu.me;
  const int a = me.GetEffectiveAttackA();
  const int b = me.GetEffectiveAttackB();
  const int r = RandomUpTo(a + 4 * b);
  // One draw serves all the skill chances, so several can hold together and the order decides:
  // with abilities 33 and 24 and a 2, 389 wins over 358.
  const int k = RandomUpTo(9);
  cpu.Start(FirstChoice({{cpu.Ability(12) && k <= 6, 387}, {cpu.Ability(33) && k < 4, 389},
                              {cpu.Ability(32) && k <= 3, 388}, {cpu.Ability(24) && k <= 3, 358},
                              {cpu.Ability(98) && k <= 3, 420}, {cpu.Ability(37) && k <= 3, 429},
                              {r < 4 * b, 208}, {true, 219}}));
}

// The extra shots out of a jump: true when one fired.
bool BonusShots(KKCpu& cpu) {
  Actor& me = cpu.me;
  if (cpu.Ability(121) && me.bonusShots > 0 && RandomUpTo(99) < 5 && cpu.Enter(466)) return true;
  // State 465 must not restart itself, or it would begin again while still running.
  return cpu.Ability(120) && me.bonusShots > 0 && RandomUpTo(99) < 9 && me.actionState != 465 &&
         cpu.Enter(465);
}

void PlanJumpOnTheSpot(KKCpu& cpu) {
  Actor& me = cpu.me;
  const int16_t s = me.actionState;
  // The first frame only takes off; the attack is chosen on later frames, once the jump is under
  // way.
  if (s == ActionState::Stand) {
    me.actionState = ActionState::Jump;
    me.vx = 0;
    me.stateFrame = 0;
    TakeOffDepth(cpu);
    return;
  }
  if (s != ActionState::Jump && s != 464 && s != 465 && s != 466) return;
  // A higher d attacks sooner: at 0 he faces the target through frame 13, at 3 only through frame
  // 7.
  if (me.stateFrame <= 13 - 2 * cpu.d) {
    FaceX(cpu, cpu.Target().x);
    return;
  }
  const bool trick = cpu.Ability(29) ? RandomUpTo(2) < 2 : (me.copiedAttributes != 0 && RandomUpTo(2) == 0);
  if (trick && cpu.Enter(403)) {
    // Picks the direction of the trick: 0 and 1 left, 2 and 3 up, 4 and 5 right, anything higher
    // none.
    const int way = RandomUpTo(6);
    if (way <= 1) {
      cpu.Press(kButtonLeft);
    } else if (way <= 3) {
      cpu.Press(kButtonUp);
    } else if (way <= 5) {
      cpu.Press(kButtonRight);
    }
    return;
  }
  if (cpu.Ability(31) && RandomUpTo(1) == 0 && (cpu.AnyItem() || cpu.d < 2) && cpu.Start(349)) return;
  if (BonusShots(cpu)) return;
  if (cpu.Ability(69) && RandomUpTo(2) == 0 && cpu.Start(317)) return;
  if (cpu.Dx() <= 79 && cpu.Dy() <= 19) AirAttackOnTheSpot(cpu);
}

void PlanJumpAt(KKCpu& cpu) {
  Actor& me = cpu.me;
  const Actor& t = cpu.Target();
  const int16_t s = me.actionState;
  // Plans 13 and 14 share this code; 14 takes off from a dash and steers through frame 15 instead
  // of 10 before it may attack.
  const bool dashJump = me.cpuPlan == 14;
  if (s == ActionState::Stand) {
    // Too near the edge to leap: the plan is dropped before anything of the jump is started.
    if (cpu.NearEdgeWide(0)) {
      me.cpuPlan = 0;
      return;
    }
    StartJumpAt(cpu, dashJump);
    TakeOffDepth(cpu);
    return;
  }
  if (s != ActionState::MovingJump && s != ActionState::LeapJump && s != 464 && s != 465 &&
      s != 466) {
    return;
  }
  if (me.stateFrame <= (dashJump ? 15 : 10)) {
    SteerJumpAt(cpu, t.x);
    return;
  }
  if (BonusShots(cpu)) return;
  if (cpu.Dx() < 80 && cpu.Dy() < 20) AirAttackOnTheRun(cpu);
}

void PlanLineUpDepth(KKCpu& cpu) {
  Actor& me = cpu.me;
  const Actor& t = cpu.Target();
  cpu.Walk();
  // Keeps his distance while the depths are brought level: at 150 with the target at 100 he
  // presses Right. From 80 apart he presses neither side.
  if (t.x < me.x && me.x - t.x < 80) {
    cpu.Press(kButtonRight);
  } else if (t.x > me.x && t.x - me.x < 80) {
    cpu.Press(kButtonLeft);
  }
  if (me.y == t.y) {
    me.cpuPlan = 0;
  } else {
    cpu.DepthToward(t.y, 128);
  }
  cpu.EdgeCheck();
}

void PlanUseCarried(KKCpu& cpu) {
  Actor& me = cpu.me;
  if (cpu.Holding()) {
    if (cpu.Ability(28) && RandomUpTo(2) != 0 && cpu.Start(371)) return;
    if (cpu.Ability(130) || cpu.Ability(131)) {
      cpu.StartAStrike();  // 131
      return;
    }
    if (cpu.d >= 2) {
      // The turn depends on depth: at x 100 he faces 1 when y is under 101 and -1 otherwise.
      me.facing = me.y < 101 ? (me.x < 184 ? 1 : -1) : (me.x < 184 ? -1 : 1);
    }
    cpu.StartBStrike();  // 141
    return;
  }
  const int16_t kind = me.carriedKind;
  if (cpu.Ability(31) && RandomUpTo(2) == 0 && (cpu.AnyItem() || cpu.d < 2) && cpu.Start(348)) return;
  if ((cpu.Ability(16) && (kind == 3 || kind == 7)) || cpu.Ability(7) || (cpu.Ability(54) && kind == 4)) {
    // A low draw acts now through plan 11; otherwise plan 1 waits for the frames WaitFrames gives.
    // The next group does the same with plan 12, the jump.
    if (RandomUpTo(9) < 2) {
      cpu.SetPlan(11, -1);
    } else {
      cpu.SetPlan(1, WaitFrames(cpu));
    }
    return;
  }
  if ((cpu.Ability(91) && kind == 3) || (cpu.Ability(55) && kind == 4)) {
    if (RandomUpTo(9) < 2) {
      cpu.SetPlan(12, -1);
    } else {
      cpu.SetPlan(1, WaitFrames(cpu));
    }
    return;
  }
  if (cpu.Ability(60) && kind == 6) {
    if (RandomUpTo(9) <= 1) {
      cpu.SetPlan(11, -1);
    } else {
      cpu.SetPlan(1, WaitFrames(cpu));
    }
    return;
  }
  if (cpu.Ability(82)) {
    // Shots already in hand are used first; 379 is tried only when there are none.
    if (me.specialShots != 0) {
      cpu.SetPlan(19, -1);
      return;
    }
    if (cpu.Start(379)) return;
  }
  if (RandomUpTo(9) > 1) {
    FaceX(cpu, cpu.Target().x);
    cpu.StartBStrike();  // the throw, 121
  } else {
    cpu.SetPlan(19, -1);
  }
}

// Walks up and toward the middle at 184. Nothing here clears the plan, so its end must come from
// elsewhere.
void PlanLeaveEdge(KKCpu& cpu) {
  Actor& me = cpu.me;
  cpu.Walk();
  cpu.Press(kButtonUp);
  if (me.x < 184) {
    cpu.Press(kButtonRight);
    me.facing = 1;
  } else {
    cpu.Press(kButtonLeft);
    me.facing = -1;
  }
}

void PlanGoForDowned(KKCpu& cpu) {
  Actor& me = cpu.me;
  const Actor& t = cpu.Target();
  // Checked on each run, because the target may get up while he is on his way.
  if (t.actionState != ActionState::Downed && t.actionState != ActionState::DownedHit) {
    me.cpuPlan = 0;
    return;
  }
  RunTo(cpu, t.x, t.y);
  if (!CpuReachesPoint(cpu, t.x, t.y, t.z, 9, 6)) return;
  me.stateFrame = 0;
  me.cpuPlan = kPlanMoveUnderWay;
  if (cpu.Ability(18)) {
    // The higher d is, the more draws lead to the attack and the fewer to a wait.
    if (RandomUpTo(3) > cpu.d) {
      cpu.SetPlan(1, WaitFrames(cpu));
    } else {
      me.actionState = ActionState::Jump;  // the stamp comes off the take-off
    }
  } else if (cpu.Ability(20)) {
    cpu.Start(ActionState::StrikeA);
  } else if (!(cpu.Ability(88) && cpu.Start(404))) {
    cpu.PickAB();
  }
}

void PlanBackOffAndShoot(KKCpu& cpu) {
  Actor& me = cpu.me;
  const Actor& t = cpu.Target();
  Dash(cpu);
  TurnToward(cpu, static_cast<int16_t>(2 * me.x - t.x));
  cpu.DepthToward(t.y, 128);
  if (cpu.EdgeCheck()) return;
  // Keeps backing off until a wall is near, or until both stand on the same depth with Dx at 96 or
  // more.
  if (!cpu.NearWall(19) && !(me.y == t.y && cpu.Dx() >= 96)) return;
  FaceX(cpu, t.x);
  if (cpu.Holding()) {
    if (cpu.Ability(130) || cpu.Ability(131)) {
      cpu.StartAStrike();  // 131
    } else {
      cpu.StartBStrike();  // 141
    }
  } else if (cpu.Carrying()) {
    // Kind 3 without special shots is thrown with B; kind 2, or any kind with shots in hand, goes
    // to the A strike.
    if (me.carriedKind != 2 && me.specialShots < 1) {
      cpu.StartBStrike();  // 121
    } else {
      cpu.StartAStrike();  // 111
    }
  } else if (!(cpu.Ability(82) && me.specialShots < 5 && RandomUpTo(1) == 0 && cpu.Start(379))) {
    // Cleared before the strike, so that it does not start as a dashing one.
    me.dashing = 0;
    cpu.Start(ActionState::StrikeA);
  }
  me.stateFrame = 0;
}

void PlanBlindWander(KKCpu& cpu) {
  Actor& me = cpu.me;
  if (me.actionState == ActionState::Stand && me.raisedBox == 0) Dash(cpu);
  // The turn sets the frame to 0 and frame 0 is excluded, so he cannot turn again before the
  // counter has moved on.
  if (me.actionState == ActionState::Dash && RandomUpTo(9) == 0 && me.stateFrame != 0) {
    if (me.x > 184) {
      me.facing = -1;
      cpu.Press(kButtonLeft);
    } else {
      me.facing = 1;
      cpu.Press(kButtonRight);
    }
    me.stateFrame = 0;
  }
  // Holds y between 70 and 100; inside that band no depth key is pressed.
  if (me.y < 70) {
    cpu.Press(kButtonDown);
  } else if (me.y >= 101) {
    cpu.Press(kButtonUp);
  }
}

void PlanCarryOut(KKCpu& cpu) {
  Actor& me = cpu.me;
  // The held player may have come free on the way; without him there is nothing to throw.
  if (!cpu.Holding()) {
    me.cpuPlan = 0;
    return;
  }
  const bool left = me.x <= 184;
  // The goals lie 104 to either side of 184, and he throws outward: from x 150 he runs to 80 and
  // faces -1.
  const int16_t goal = left ? 80 : 288;
  const int16_t throwFacing = left ? -1 : 1;
  const bool atGoal = std::abs(me.x - goal) < 6;
  if (atGoal) {
    cpu.Walk();
    me.dashing = 0;
  } else {
    Dash(cpu);
  }
  TurnToward(cpu, goal);
  // Aims for y 112 exactly, where neither key is pressed.
  if (me.y < 112) {
    cpu.Press(kButtonDown);
  } else if (me.y >= 113) {
    cpu.Press(kButtonUp);
  }
  // The draw is repeated while he stands ready, so d sets how long he hesitates: at 0 it must be
  // 0, at 2 up to 4 will do, at 3 up to 9.
  if (atGoal && me.y > 109 && RandomUpTo(19) <= cpu.d * cpu.d) {
    me.facing = throwFacing;
    cpu.StartBStrike();  // 141, the throw of the held player
  }
}

}  // namespace

// Runs one step of the current plan. A number without a case, such as 0, 1 or 8, ends in PlanWait,
// which is how the waits set through plan 1 work.
void RunKKCpuPlan(KKCpu& cpu) {
  switch (cpu.me.cpuPlan) {
    case 2: PlanWalkUp(cpu); break;
    case 3: PlanDashStrike(cpu); break;
    case 4: PlanWalkAway(cpu); break;
    case 5: PlanDashAway(cpu); break;
    case 6: PlanLineUpX(cpu); break;
    case 7: PlanFetchItem(cpu); break;
    case 11: PlanActNow(cpu); break;
    case 12: PlanJumpOnTheSpot(cpu); break;
    case 13: case 14: PlanJumpAt(cpu); break;
    case 15: PlanLineUpDepth(cpu); break;
    case 16: PlanUseCarried(cpu); break;
    case 17: PlanLeaveEdge(cpu); break;
    case 18: PlanGoForDowned(cpu); break;
    case 19: PlanBackOffAndShoot(cpu); break;
    case 20: PlanBlindWander(cpu); break;
    case 21: PlanCarryOut(cpu); break;
    default: PlanWait(cpu); break;
  }
}

// The fighting CPU without a plan: buttons held or tapped at the right moments of its
// own state (charging, aiming, steering, getting up), and a few chains from one skill
// into another.
#include <cstdlib>

#include "core/action_state.h"
#include "core/actor.h"
#include "core/cpu/cpu_helpers.h"
#include "core/geometry.h"
#include "modes/kk/event_kk.h"
#include "modes/kk/kk_cpu.h"
#include "platform/platform.h"

namespace {

// The frame window of a reaction: frames up to (n - d) * 5.
bool Within(const KKCpu& cpu, int n) { return cpu.me.stateFrame <= (n - cpu.d) * 5; }

void PressAB(KKCpu& cpu) {
  cpu.Press(kButtonA);
  cpu.Press(kButtonB);
}

// Mashing to rise: A on even frames, B on odd ones.
void Mash(KKCpu& cpu) {
  // The chance grows with the square of d: draws 0 and 1 pass at d = 0, draws 0 to 10 at d = 3.
  const int d2 = cpu.d * cpu.d;
  if (cpu.me.downCounter > 0 && RandomUpTo(31) < d2 + 2) {
    cpu.Press(cpu.match.frameCount % 2 == 0 ? kButtonA : kButtonB);
  }
}

// Only the step down asks for room on the floor; at equal depth nothing is pressed.
void DepthStep(KKCpu& cpu) {
  const Actor& t = cpu.Target();
  if (t.y < cpu.me.y) {
    cpu.Press(kButtonUp);
  } else if (t.y > cpu.me.y && MeasurePastDepth98(cpu.me.y) == 0) {
    cpu.Press(kButtonDown);
  }
}

// Toward T along x unless that side is near a floor edge, and in depth.
void Steer(KKCpu& cpu, bool depth) {
  const Actor& t = cpu.Target();
  if (cpu.me.x < t.x) {
    if (!cpu.NearEdgeWide(1)) cpu.Press(kButtonRight);
  } else if (cpu.me.x > t.x) {
    if (!cpu.NearEdgeWide(-1)) cpu.Press(kButtonLeft);
  }
  if (depth) DepthStep(cpu);
}

// Decides once per landing, on frame 3. Enter accepts any state that is not negative, so the first
// ability that matches ends the chain and the order of the checks is the order of preference.
void Landing(KKCpu& cpu) {
  Actor& me = cpu.me;
  if (me.stateFrame != 3) return;
  const int d = cpu.d;
  // Ability 87 shuts out the rest of the chain, even when its draw fails or the target is at the
  // same depth.
  if (cpu.Ability(87)) {
    if (RandomUpTo(9) < d + 5) {
      const Actor& t = cpu.Target();
      if (t.y < me.y) {
        cpu.Enter(400);
      } else if (t.y > me.y && me.y <= 98) {
        cpu.Enter(401);
      }
    }
    return;
  }
  if (RandomUpTo(9) >= d + 2) return;
  if (cpu.Ability(61) && cpu.Enter(335)) return;
  if (cpu.Ability(74)) {
    me.invisible = 1;
    return;
  }
  // The band around x = 184 shrinks as d grows: 60 to each side at d = 0, 20 at d = 2, and none at
  // d = 3, where only the depth test can pass.
  if (me.y < 101 || std::abs(me.x - 184) < (3 - d) * 20) {
    if (cpu.Ability(8) && cpu.Enter(316)) return;
    if (cpu.Ability(1) && cpu.Enter(333)) return;
    if (cpu.Ability(3) && cpu.Enter(334)) return;
    if (cpu.Ability(35)) cpu.Enter(456);
  }
}

void Downed(KKCpu& cpu) {
  Actor& me = cpu.me;
  const int d = cpu.d;
  if (cpu.Ability(60) && RandomUpTo(99) == 0) me.shotVariant = 1;
  // Ability 80 comes into play only once downCounter has run out. On frame 140 a draw of 0 or 1
  // skips the hold for that think.
  if (me.downCounter > 0) {
    Mash(cpu);
  } else if (cpu.Ability(80) && !(me.stateFrame == 140 && RandomUpTo(4) < 2)) {
    bool hold;
    if (d == 0) {
      // At d = 0 the others are not looked at; the buttons are held through frame 600 however near
      // they are.
      hold = me.stateFrame <= 600;
    } else {
      hold = me.stateFrame <= 1200;
      // Any other player inside the box ends the hold: 36 by 18 at d = 1, 12 by 6 at d = 3. The
      // CPU's own slot must be skipped, since its distance of 0 would end the hold at once.
      for (int16_t o = 0; o < kPlayerCount && hold; ++o) {
        if (o == cpu.player) continue;
        const Actor& other = cpu.match.actors[o];
        if (std::abs(me.x - other.x) < (4 - d) * 12 && std::abs(me.y - other.y) < (4 - d) * 6) hold = false;
      }
    }
    if (hold) PressAB(cpu);
  }
  // Mashing or resting, it steers as well: the direction it holds is how a fighter with
  // ability 53 rises by the teleport.
  Steer(cpu, true);
}

void StrikeFollowUp(KKCpu& cpu) {
  const int d = cpu.d, dx = cpu.Dx(), dy = cpu.Dy();
  // One A press covers whichever ability fits the distance. Abilities 9, 92, 90, 112 and 122 want
  // the target near, 10 and 63 want it far: at d = 2, ability 9 needs dx below 50 and ability 10
  // dx above 45. Ability 113 fires outside a box instead, at d = 1 when dx is 18 or more or dy is
  // above 9.
  const bool fire = (cpu.Ability(9) && dx < (12 - d) * 5 && dy <= 19) ||
                    (cpu.Ability(92) && dx < (24 - d) * 5 && dy <= 49) ||
                    (cpu.Ability(90) && dx < (17 - d) * 5 && dy <= 19) ||
                    (cpu.Ability(112) && dx < (11 - d) * 5 && dy <= 14) ||
                    (cpu.Ability(122) && dx < (16 - d) * 5 && dy < 5 * d + 15) ||
                    (cpu.Ability(10) && dx > 10 * d + 25 && dy < 5 * d + 15) ||
                    (cpu.Ability(63) && dx > 10 * d + 25 && dy <= 49) ||
                    (cpu.Ability(113) && (dx >= 8 * d + 10 || dy > 9));
  if (fire) cpu.Press(kButtonA);
}

void ItemSwing(KKCpu& cpu) {
  const Actor& me = cpu.me;
  const int d = cpu.d, dx = cpu.Dx(), dy = cpu.Dy();
  PressTowardTargetOnly(cpu);
  if (me.leaderClass == 2) {
    // Class 2 has two chances: frame 69 alone for a close target (at d = 1, dx below 48 and dy
    // below 40), and the early window for dx from 21 to 69.
    if (me.stateFrame == 69 && dx < 53 - 5 * d && dy < (9 - d) * 5) cpu.Press(kButtonA);
    if (Within(cpu, 17) && dx > 20 && dx < 70 && dy < 40) cpu.Press(kButtonA);
  } else if (me.leaderClass == 4) {
    if (Within(cpu, 17) && dx > 10 * d + 25 && dy < 5 * d + 20) cpu.Press(kButtonA);
  }
}

// The CPU's own type-10 effect, or null.
const Shot* OwnAimedEffect(const KKCpu& cpu) {
  for (const Shot& s : cpu.match.effects) {
    if (s.type == 10 && s.owner == cpu.player) return &s;
  }
  return nullptr;
}

// A is pressed through the opening frames, up to frame 49 at d = 1. After that it is pressed only
// while the CPU's effect exists and is still outside 40 by 10 of the target; inside that box no
// button is pressed.
void SteerEffect(KKCpu& cpu) {
  Actor& me = cpu.me;
  if (me.stateFrame < (11 - cpu.d) * 5) {
    cpu.Press(kButtonA);
    return;
  }
  const Shot* s = OwnAimedEffect(cpu);
  if (s == nullptr) return;
  const Actor& t = cpu.Target();
  if (std::abs(s->x - t.x) <= 40 && std::abs(s->y - t.y) <= 10) return;
  cpu.Press(kButtonA);
  if (s->x < t.x) {
    cpu.Press(kButtonRight);
    // Facing is written directly as well as pressing the direction, so it changes within this
    // think.
    me.facing = 1;
  } else if (s->x > t.x) {
    cpu.Press(kButtonLeft);
    me.facing = -1;
  }
  if (s->y > t.y) {
    cpu.Press(kButtonUp);
  } else if (s->y < t.y) {
    cpu.Press(kButtonDown);
  }
}

}  // namespace

// ThinkKKCpu comes here only while the plan is kPlanMoveUnderWay. Most windows depend on d:
// Within(cpu, 11) lasts through frame 55 at d = 0 and frame 40 at d = 3.
void RunKKCpuReaction(KKCpu& cpu) {
  Actor& me = cpu.me;
  const Actor& t = cpu.Target();
  const int d = cpu.d, dx = cpu.Dx(), dy = cpu.Dy();
  // A copy, because Enter sets me.stateFrame to 0; case 341 needs the old value back.
  const int32_t f = me.stateFrame;
  switch (me.actionState) {
    case ActionState::Land: case ActionState::HardLand: Landing(cpu); break;
    case ActionState::Jump: case ActionState::MovingJump: PressAB(cpu); break;
    case ActionState::KnockedDown:
      if (cpu.Ability(60) && RandomUpTo(33) == 0) me.shotVariant = 1;
      // A single try on frame 6: d = 0 needs a draw of 0, while d = 3 accepts draws up to 3.
      if (cpu.Ability(30) && f == 6 && RandomUpTo(3) <= d) cpu.Enter(418);
      break;
    case ActionState::BlownAwayFront: case ActionState::BlownAwayBack:
    case ActionState::AirHitFront: case ActionState::AirHitBack: case ActionState::ThrownBody:
      if (cpu.Ability(60) && RandomUpTo(66) == 0) me.shotVariant = 1;
      if (me.vitality > 0 && cpu.Ability(56) && f > 7 && RandomUpTo(100) == 0) cpu.Enter(353);
      PressTowardTargetOnly(cpu);
      break;
    case 208: PressTowardTargetOnly(cpu); break;
    case ActionState::Downed: Downed(cpu); break;
    case 318: Steer(cpu, true); break;
    case 306:
      // At d = 0 the threshold is 0, so the leap never happens and the CPU only steps in depth; at
      // d = 3 draws 0 to 5 leap.
      if (RandomUpTo(99) < 2 * d && cpu.Enter(ActionState::LeapJump)) {
        // Plan 13 replaces kPlanMoveUnderWay, which takes the CPU out of these reactions and back
        // to RunKKCpuPlan.
        if (d == 3 && RandomUpTo(1) == 0) cpu.SetPlan(13, -1);
      } else {
        DepthStep(cpu);
      }
      break;
    case 121:
      if (cpu.Ability(93) && dx > 10 * d + 25 && dy < 5 * d + 15) cpu.Press(kButtonB);
      break;
    case 151: case 156: case 157: ItemSwing(cpu); break;
    case 203: case 217:
      if (cpu.Ability(115) && f == 10 && RandomUpTo(1) == 0) cpu.Enter(454);
      break;
    case ActionState::StrikeA: case 219: case 383: StrikeFollowUp(cpu); break;
    case 321: case 322:
      if (Within(cpu, 15) && dx > 10 * d + 25 && dy < 5 * d + 15) {
        cpu.Press(kButtonA);
        PressTowardTargetOnly(cpu);
      }
      break;
    case 332:
      if (f == 20 && RandomUpTo(3) == 0 && cpu.Enter(442)) Steer(cpu, false);
      break;
    case 341:
    case 342:
      // The move from 341 into 428 keeps its frame count. It must be restored before the next
      // check, since Within reads me.stateFrame and a 0 would reopen the window.
      if (me.actionState == 341 && cpu.Ability(103) && cpu.Enter(428)) me.stateFrame = f;
      if (Within(cpu, 11) && dx < (12 - d) * 5 && dy < 20) {
        cpu.Press(kButtonA);
        FaceX(cpu, t.x);
      }
      break;
    case 344: case 345:
      if (f <= 101 - 5 * d && dx > 10 * d + 25 && dy < 50) {
        cpu.Press(kButtonA);
        PressTowardTargetOnly(cpu);
      }
      break;
    case 348:
      // Close to the target the state is dropped, within 20 by 10 at d = 2; otherwise it goes on
      // to 350 after frame 70 at that d.
      if (dx <= 10 * d && dy <= 5 * d) {
        me.ResetToStanding();
      } else if (f > (9 - d) * 10) {
        cpu.Enter(350);
      }
      break;
    case 349:
      if (f > (9 - d) * 10) cpu.Enter(350);
      break;
    case 362:
      cpu.Press(kButtonA);
      if (cpu.match.frameCount % 2 == 0) cpu.Press(kButtonUp);
      FaceX(cpu, t.x);
      break;
    case 366: case 367:
      cpu.Press(kButtonA);
      // Down is tried on every third match frame: d = 0 needs a draw of 0, d = 2 one up to 4, and
      // d = 3 takes draws up to 9.
      if (cpu.match.frameCount % 3 == 0 && RandomUpTo(9) <= d * d) cpu.Press(kButtonDown);
      break;
    case 376: case 377:
      if (Within(cpu, 11) && dx < (24 - d) * 5 && dy < 50) {
        cpu.Press(kButtonA);
        FaceX(cpu, t.x);
        if (dx > 50) PressTowardTargetOnly(cpu);
        // Depth is left alone while the two are within 30 of each other.
        if (me.y - t.y >= 31) {
          cpu.Press(kButtonUp);
        } else if (me.y - t.y < -30) {
          cpu.Press(kButtonDown);
        }
      }
      break;
    case 380:
      if (Within(cpu, 11) && dx > 10 * d + 25 && dy < 5 * d + 15) {
        cpu.Press(kButtonB);
        FaceX(cpu, t.x);
      }
      break;
    case 406: case 407:
      if (Within(cpu, 6) && dx < (17 - d) * 5 && dy < 20) {
        cpu.Press(kButtonA);
        FaceX(cpu, t.x);
      }
      break;
    case 413:
      // First link of a chain from 413 through 415 and 417 to 476. Enter restarts the frame count,
      // so each link waits for its own frame and makes its own draw, which passes up to 6 at d = 0
      // and up to 9 at d = 3.
      if (f == 20 && dx < 32 && dy < 12 && RandomUpTo(9) <= d + 6) cpu.Enter(415);
      break;
    case 415:
      if (f == 20 && dx < 32 && dy < 12 && RandomUpTo(9) <= d + 6) cpu.Enter(417);
      break;
    case 417:
      // The frame comes earlier the higher the target's grabStrength: 14 at strength 2, 9 at
      // strength 3.
      if (cpu.Ability(126) && f == 24 - 5 * t.grabStrength && dx < 40 && dy < 12 && RandomUpTo(9) <= d + 6) {
        cpu.Enter(476);
      }
      break;
    case 428:
      if (Within(cpu, 11) && dx < (12 - d) * 5 && dy < 20) {
        cpu.Press(kButtonA);
        if (dx > 20) PressTowardTargetOnly(cpu);
        if (me.y > t.y) {
          cpu.Press(kButtonUp);
        } else if (me.y < t.y) {
          cpu.Press(kButtonDown);
        }
      }
      break;
    case 439: case 440: SteerEffect(cpu); break;
    case 443:
      if (RandomUpTo(3) == 0) PressAB(cpu);
      break;
    case 444:
      if (f < 241 && me.mayHit[0] == 1 && me.mayHit[1] == 1 && me.mayHit[2] == 1 && dx < (12 - d) * 5 &&
          dy < 20) {
        cpu.Press(kButtonA);
        // A direction is added only when the CPU faces away from the target.
        if (t.x > me.x && me.facing == -1) {
          cpu.Press(kButtonRight);
        } else if (t.x < me.x && me.facing == 1) {
          cpu.Press(kButtonLeft);
        }
      }
      break;
    case 447:
      if (cpu.Ability(116) && f == 16) cpu.Enter(449);
      break;
    case 457:
      if (cpu.Ability(114) && RandomUpTo(9) == 0) cpu.Enter(453);
      break;
    case 461: case 462:
      if (Within(cpu, 11) && dx < (16 - d) * 5 && dy < 5 * d + 15) {
        cpu.Press(kButtonA);
        PressTowardTargetOnly(cpu);
      }
      break;
    case 471:
      // The two wall measures together say the same as !cpu.NearWall(19).
      if (f < 60 && MeasureToRingLeftWall(me.y, me.x) < -19 && MeasureToRingRightWall(me.y, me.x) < -19 &&
          !cpu.NearEdgeWide(0)) {
        cpu.Press(kButtonA);
      }
      break;
    case ActionState::Dragged: case 474: Mash(cpu); break;
    default: break;
  }
}

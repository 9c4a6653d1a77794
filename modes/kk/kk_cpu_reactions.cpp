// The fighting CPU without a plan: buttons held or tapped at the right moments of its
// own state (charging, aiming, steering, getting up), a few chains from one skill into
// another; and the lines it speaks when the dialogue option is on.
#include <cstdlib>
#include <initializer_list>
#include <utility>

#include "core/action_state.h"
#include "core/actor.h"
#include "core/geometry.h"
#include "core/message_lines.h"
#include "modes/kk/event_kk.h"
#include "modes/kk/kk_cpu.h"
#include "platform/platform.h"

namespace {

constexpr int16_t kLineFrames = 270;
constexpr int16_t kLastTeamFrames = 999;

// The frame window of a reaction: frames up to (n - d) * 5.
bool Within(const KKCpu& cpu, int n) { return cpu.me.stateFrame <= (n - cpu.d) * 5; }

void PressAB(KKCpu& cpu) {
  cpu.Press(kButtonA);
  cpu.Press(kButtonB);
}

// Mashing to rise: A on even frames, B on odd ones.
void Mash(KKCpu& cpu) {
  const int d2 = cpu.d * cpu.d;
  if (cpu.me.downCounter > 0 && RandomUpTo(31) < d2 + 2) {
    cpu.Press(cpu.match.frameCount % 2 == 0 ? kButtonA : kButtonB);
  }
}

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

void Landing(KKCpu& cpu) {
  Actor& me = cpu.me;
  if (me.stateFrame != 3) return;
  const int d = cpu.d;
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
  if (me.downCounter > 0) {
    Mash(cpu);
  } else if (cpu.Ability(80) && !(me.stateFrame == 140 && RandomUpTo(4) < 2)) {
    bool hold;
    if (d == 0) {
      hold = me.stateFrame <= 600;
    } else {
      hold = me.stateFrame <= 1200;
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
  cpu.PressTowardTargetOnly();
  if (me.leaderClass == 2) {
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

void RunKKCpuReaction(KKCpu& cpu) {
  Actor& me = cpu.me;
  const Actor& t = cpu.Target();
  const int d = cpu.d, dx = cpu.Dx(), dy = cpu.Dy();
  const int32_t f = me.stateFrame;
  switch (me.actionState) {
    case ActionState::Land: case ActionState::HardLand: Landing(cpu); break;
    case ActionState::Jump: case ActionState::MovingJump: PressAB(cpu); break;
    case ActionState::KnockedDown:
      if (cpu.Ability(60) && RandomUpTo(33) == 0) me.shotVariant = 1;
      if (cpu.Ability(30) && f == 6 && RandomUpTo(3) <= d) cpu.Enter(418);
      break;
    case 65: case 66: case 71: case 72: case 76:
      if (cpu.Ability(60) && RandomUpTo(66) == 0) me.shotVariant = 1;
      if (me.vitality > 0 && cpu.Ability(56) && f > 7 && RandomUpTo(100) == 0) cpu.Enter(353);
      cpu.PressTowardTargetOnly();
      break;
    case 208: cpu.PressTowardTargetOnly(); break;
    case ActionState::Downed: Downed(cpu); break;
    case 318: Steer(cpu, true); break;
    case 306:
      if (RandomUpTo(99) < 2 * d && cpu.Enter(18)) {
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
    case 215: case 219: case 383: StrikeFollowUp(cpu); break;
    case 321: case 322:
      if (Within(cpu, 15) && dx > 10 * d + 25 && dy < 5 * d + 15) {
        cpu.Press(kButtonA);
        cpu.PressTowardTargetOnly();
      }
      break;
    case 332:
      if (f == 20 && RandomUpTo(3) == 0 && cpu.Enter(442)) Steer(cpu, false);
      break;
    case 341:
    case 342:
      if (me.actionState == 341 && cpu.Ability(103) && cpu.Enter(428)) me.stateFrame = f;
      if (Within(cpu, 11) && dx < (12 - d) * 5 && dy < 20) {
        cpu.Press(kButtonA);
        cpu.FaceX(t.x);
      }
      break;
    case 344: case 345:
      if (f <= 101 - 5 * d && dx > 10 * d + 25 && dy < 50) {
        cpu.Press(kButtonA);
        cpu.PressTowardTargetOnly();
      }
      break;
    case 348:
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
      cpu.FaceX(t.x);
      break;
    case 366: case 367:
      cpu.Press(kButtonA);
      if (cpu.match.frameCount % 3 == 0 && RandomUpTo(9) <= d * d) cpu.Press(kButtonDown);
      break;
    case 376: case 377:
      if (Within(cpu, 11) && dx < (24 - d) * 5 && dy < 50) {
        cpu.Press(kButtonA);
        cpu.FaceX(t.x);
        if (dx > 50) cpu.PressTowardTargetOnly();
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
        cpu.FaceX(t.x);
      }
      break;
    case 406: case 407:
      if (Within(cpu, 6) && dx < (17 - d) * 5 && dy < 20) {
        cpu.Press(kButtonA);
        cpu.FaceX(t.x);
      }
      break;
    case 413:
      if (f == 20 && dx < 32 && dy < 12 && RandomUpTo(9) <= d + 6) cpu.Enter(415);
      break;
    case 415:
      if (f == 20 && dx < 32 && dy < 12 && RandomUpTo(9) <= d + 6) cpu.Enter(417);
      break;
    case 417:
      if (cpu.Ability(126) && f == 24 - 5 * t.grabStrength && dx < 40 && dy < 12 && RandomUpTo(9) <= d + 6) {
        cpu.Enter(476);
      }
      break;
    case 428:
      if (Within(cpu, 11) && dx < (12 - d) * 5 && dy < 20) {
        cpu.Press(kButtonA);
        if (dx > 20) cpu.PressTowardTargetOnly();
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
        cpu.PressTowardTargetOnly();
      }
      break;
    case 471:
      if (f < 60 && MeasureToRingLeftWall(me.y, me.x) < -19 && MeasureToRingRightWall(me.y, me.x) < -19 &&
          !cpu.NearEdgeWide(0)) {
        cpu.Press(kButtonA);
      }
      break;
    case 473: case 474: Mash(cpu); break;
    default: break;
  }
}

namespace {

void ClearSlot(EventKK& m, int slot) {
  m.messageSpeaker[slot] = kNoSpeaker;
  m.messageFrames[slot] = 0;
  m.messageAge[slot] = 0;
}

// Clears this CPU's line from slot 1, or else from slot 2.
void ClearOwnLine(KKCpu& cpu) {
  for (int slot = 0; slot < kMessageSlots; ++slot) {
    if (cpu.match.messageSpeaker[slot] == cpu.player) {
      ClearSlot(cpu.match, slot);
      return;
    }
  }
}

bool Has(const KKCpu& cpu, int16_t line) { return !cpu.me.GetDialogueLine(line).empty(); }

void Say(KKCpu& cpu, int16_t line, int16_t frames = kLineFrames) {
  ShowMessage(cpu.match, cpu.me.GetName() + cpu.me.GetDialogueLine(line), frames, cpu.player);
}

bool InList(int16_t s, std::initializer_list<int16_t> list) {
  for (int16_t v : list) {
    if (v == s) return true;
  }
  return false;
}

bool InRanges(int16_t s, std::initializer_list<std::pair<int16_t, int16_t>> ranges) {
  for (const auto& r : ranges) {
    if (s >= r.first && s <= r.second) return true;
  }
  return false;
}

// Line 1 as a skill starts: the odds of its state, or -1.
int SkillCryOdds(int16_t s) {
  if (InList(s, {301, 303, 308, 310, 312, 314, 324, 326, 328, 330, 364, 365, 379, 387, 390, 391, 392,
                 393, 394, 396, 397, 399, 451, 452, 464})) {
    return 13;
  }
  if (InList(s, {305, 307, 316, 317, 323, 339, 343, 344, 347, 355, 362, 371, 372, 374, 378, 381, 382, 385,
                 386, 388, 389, 400, 401, 405, 408, 409, 418, 426, 427, 437, 439, 443, 444, 446, 449, 453,
                 454, 463}) ||
      InRanges(s, {{332, 337}, {350, 353}, {357, 360}, {367, 369}, {411, 413}, {422, 424}, {430, 434}})) {
    return 5;
  }
  return -1;
}

// A line said on one frame of a state: line `line` when RandomUpTo(max) < below.
struct StateLine {
  int16_t state;
  int32_t frame;
  int16_t line;
  int max, below;
};
constexpr StateLine kStateLines[] = {
    {51, 2, 5, 5, 1},    {65, 3, 17, 7, 1},   {66, 3, 17, 7, 1},   {73, 3, 17, 7, 1},
    {67, 3, 4, 15, 1},   {121, 3, 14, 2, 1},  {123, 3, 14, 2, 1},  {126, 3, 14, 2, 1},
    {128, 3, 14, 2, 1},  {151, 3, 12, 6, 1},  {156, 68, 13, 1, 1}, {161, 3, 16, 2, 2},
    {425, 2, 5, 5, 1},   {471, 2, 10, 1, 1},
};

void SpeakByState(KKCpu& cpu) {
  const int16_t s = cpu.me.actionState;
  const int32_t f = cpu.me.stateFrame;
  if (s == 61 || s == 62 || s == 63 || s == 71 || s == 72) {
    const int k = RandomUpTo(59);  // drawn on every frame of these states
    if (f != 3) return;
    if (k <= 2 && Has(cpu, 2)) {
      Say(cpu, 2);
    } else if (k > 2 && k <= 4 && Has(cpu, 3)) {
      Say(cpu, 3);
    }
    return;
  }
  for (const StateLine& l : kStateLines) {
    if (l.state != s) continue;
    if (f == l.frame && Has(cpu, l.line) && RandomUpTo(l.max) < l.below) Say(cpu, l.line);
    return;
  }
  const int odds = SkillCryOdds(s);
  if (odds > 0 && f == 3 && Has(cpu, 1) && RandomUpTo(odds) == 0) Say(cpu, 1);
}

}  // namespace

void SpeakKKCpuLine(KKCpu& cpu) {
  EventKK& m = cpu.match;
  if (m.settings.cpuDialogue != 1) return;
  const int16_t p = cpu.player;
  if (cpu.flags.lastTeam) {
    for (int slot = 0; slot < kMessageSlots; ++slot) {
      if (m.messageSpeaker[slot] == p && m.messageFrames[slot] == kLastTeamFrames) return;
    }
    ClearOwnLine(cpu);
    Say(cpu, 7, kLastTeamFrames);
    return;
  }
  const bool bothBusy = m.messageFrames[0] != 0 && m.messageFrames[1] != 0;
  if (cpu.me.actionState == ActionState::KnockedOut && cpu.me.stateFrame == 3) {
    ClearOwnLine(cpu);
    if (m.messageFrames[0] != 0 && m.messageFrames[1] != 0) return;
    const int k = RandomUpTo(19);
    if (Has(cpu, 6) && k <= 10) {
      Say(cpu, 6);
    } else if (Has(cpu, 18) && k <= 16) {
      Say(cpu, 18);
    } else if (Has(cpu, 11)) {
      Say(cpu, 11);
    }
    return;
  }
  if (bothBusy || m.messageSpeaker[0] == p || m.messageSpeaker[1] == p) return;
  const KKCpuFlags& fl = cpu.flags;
  if (fl.chargeChosen && Has(cpu, 0) && RandomUpTo(15) == 0) return Say(cpu, 0);
  if (fl.fellBelow70 && Has(cpu, 15) && RandomUpTo(4) <= 3) return Say(cpu, 15);
  if (fl.revengeStarted && Has(cpu, 8) && RandomUpTo(4) <= 2) return Say(cpu, 8);
  if (fl.aggressionStarted && Has(cpu, 9) && RandomUpTo(1) == 0) return Say(cpu, 9);
  if (fl.carryThrowChosen && Has(cpu, 10) && RandomUpTo(3) <= 2) return Say(cpu, 10);
  SpeakByState(cpu);
}

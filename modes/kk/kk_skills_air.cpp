// The skills that strike from the air or spring up out of a landing: air strings, the
// hovering spin, the landing leaps and their shock, dives and pounds, the gust, single
// air blows, the air spring and the spring kick.
#include <algorithm>

#include "core/action_state.h"
#include "core/actor.h"
#include "core/event_abstract.h"
#include "core/geometry.h"
#include "core/shot.h"
#include "modes/kk/kk_frame.h"
#include "core/states/state_steps.h"
#include "platform/platform.h"

namespace {


// ---- multi-hit air strings ---------------------------------------------------------

struct AirString {
  int16_t state;
  int16_t first, step, last;  // arming frames first, first + step, ... up to last
};

constexpr AirString kAirStrings[] = {
    {303, 1, 5, 11}, {452, 1, 5, 11}, {314, 1, 6, 13}, {326, 1, 6, 13}, {330, 1, 6, 13},
    {339, 1, 6, 13}, {391, 1, 6, 13}, {393, 1, 8, 17},
};

void RunAirString(ActorFrame& f, const AirString& s) {
  Actor& a = f.me;
  const int32_t sf = a.stateFrame;
  if (OnBeat(sf, s.first, s.step, s.last)) {
    Arm(a);
    f.Sound(kSoundShot);
  }
  FallAndLand(f);
}

// Hits every six frames while it drops; it gives up the attack after 42 frames.
void DroppingString(ActorFrame& f) {
  Actor& a = f.me;
  if (a.stateFrame % 6 == 1) Arm(a);
  if (FirstRun(a)) f.Sound(36);
  Gravity(a);
  if (a.stateFrame >= 43) IntoFall(a);
  if (f.landed) a.Land();
}

// ---- hovering spin -----------------------------------------------------------------

// No gravity and no landing: it drifts up, then sinks, until it lets go at frame 52.
void HoveringSpin(ActorFrame& f) {
  Actor& a = f.me;
  if (FirstRun(a)) {
    a.vx = a.vy = 0;
    a.z = static_cast<int16_t>(a.z - 4);
    a.vz = 0.15;
  }
  if (a.stateFrame % 12 == 1) {
    Arm(a);
    f.Sound(kSoundStatus);
    return;
  }
  if (a.stateFrame >= 30 && a.stateFrame <= 51) a.vz -= 0.03;
  if (a.stateFrame >= 52) {
    IntoFall(a);
    a.vz = 0;
  }
}

// ---- landing leaps -----------------------------------------------------------------

struct Leap {
  int16_t state;
  double vz, vx, vy;  // vx along the facing
  int16_t sound;
  double pull;        // taken off vz every frame on top of gravity
  bool shock;         // lands into the landing shock
};

constexpr Leap kLeaps[] = {
    {316, 2.9, 3.5, 0, 31, 0, false},   {333, 4, 0.6, 0, 32, 0.1, false},
    {334, 5.5, 3, 0, 31, 0.2, false},   {400, 2.8, 2.2, -1.2, 0, 0, true},
    {401, 2.8, 2.2, 1.2, 0, 0, true},
};

void RunLeap(ActorFrame& f, const Leap& leap) {
  Actor& a = f.me;
  if (FirstRun(a)) {
    a.vy = leap.vy;
    a.vz = leap.vz;
    a.vx = leap.vx * a.facing;
    f.Sound(leap.sound);
    a.dashing = 1;
    a.raisedBox = 1;
    a.z = static_cast<int16_t>(a.z + 1);
    Arm(a);
  } else {
    Gravity(a);
    a.vz -= leap.pull;
  }
  BounceOffWall(f);
  if (!f.landed) return;
  a.Land();
  if (leap.shock) EnterAt(a, ActionState::LandingShock);
}

struct Dust {
  int dx, dy;
  double vx, vy;
};

constexpr Dust kShockDust[] = {
    {-5, -1, -2, 0}, {-3, -3, -1, -1.73}, {3, -3, 1, -1.73},
    {5, -1, 2, 0},   {3, 1, 1, 1.73},     {-3, 1, -1, 1.73},
};

void LandingShock(ActorFrame& f) {
  Actor& a = f.me;
  Friction(a);
  if (!FirstRun(a)) {
    a.Land();
    a.stateFrame = 1;
    return;
  }
  Arm(a);
  f.Sound(31);
  SweepDownedIn(f, MakeHitBox(a.x - 23, a.y - 10, a.z - 1, a.x + 23, a.y + 10, a.z),
                0.4 * a.GetEffectiveAttackB());
  for (const Dust& d : kShockDust) {
    Shot& dust = StillEffect(f, 7, 7, 0, 0, a.x + d.dx, a.y + d.dy, a.z);
    dust.SetVelocityX(d.vx);
    dust.SetVelocityY(d.vy);
  }
}

// ---- dives and pounds --------------------------------------------------------------

constexpr int kNoSound = -1;

// A hop without gravity before a drop: a landing ends it, at frame `until` the drop.
void HopBeforeDrop(ActorFrame& f, double vx, double vz, int sound, int32_t until, int16_t drop) {
  Actor& a = f.me;
  if (FirstRun(a)) {
    a.dashing = 0;
    a.vx = vx * a.facing;
    a.vz = vz;
    a.vy = 0;
    if (sound != kNoSound) f.Sound(sound);
  }
  if (f.landed) {
    a.Land();
    return;
  }
  if (a.stateFrame >= until) EnterAt(a, drop);
}

void StraightDrop(ActorFrame& f, int16_t impact) {
  Actor& a = f.me;
  if (FirstRun(a)) {
    Arm(a);
    a.vx = 0;
    a.vz = -2;
  }
  Gravity(a);
  if (!f.landed) return;
  a.z = 0;
  a.vx = a.vz = 0;
  EnterAt(a, impact);
}

// The pound's impact bounces the actor back up.
void PoundImpact(ActorFrame& f) {
  Actor& a = f.me;
  if (FirstRun(a)) {
    Arm(a);
    f.Sound(9);
  }
  if (a.stateFrame < 4) return;
  a.z = 1;
  a.vz = 3.5;
  a.vx = -0.5 * a.facing;
  IntoFall(a);
}

// The crash shakes the screen and keeps the actor down a while.
void CrashImpact(ActorFrame& f) {
  Actor& a = f.me;
  Friction(a);
  if (FirstRun(a)) {
    Arm(a);
    f.match.shakeFrames = 15;
    f.Sound(9);
  }
  if (a.stateFrame >= 31) a.ResetToStanding();
}

void ItemDive(ActorFrame& f) {
  Actor& a = f.me;
  if (FirstRun(a)) {
    a.dashing = 1;
    a.vx = 3.2 * a.facing;
    a.vy = 0;
    a.vz = -4.1;
  }
  if (a.stateFrame % 6 == 1) Arm(a);
  if (a.stateFrame % 5 == 1) f.Sound(kSoundShot);
  if (!f.landed) return;
  a.Land();
  EnterAt(a, 467);
}

void ItemDiveLanding(ActorFrame& f) {
  Actor& a = f.me;
  if (FirstRun(a)) {
    a.dashing = 1;
    Arm(a);
  }
  Friction(a);
  if (FirstRun(a)) a.vy = 0;
  if (a.stateFrame < 4) return;
  a.Land();
  EnterAt(a, ActionState::HardLand);
}

// Speeds up as it falls; a hit springs it back up into a leap.
void StoopingDive(ActorFrame& f) {
  Actor& a = f.me;
  if (FirstRun(a)) {
    Arm(a);
    a.vx = 1.9 * a.facing;
    a.vy = 0;
    a.vz = -3.6;
    f.Sound(21);
  }
  a.vz = std::min(a.vz * 0.95, -0.5);
  a.vx = a.vx * 1.05;
  if (HitLanded(a)) {
    a.vx = -a.facing;
    a.vy = 0;
    EnterAt(a, ActionState::LeapJump);
    if (RandomUpTo(3) < 3) {
      a.cpuPlan = 13;
      a.cpuPlanTimer = -1;
    }
    return;
  }
  if (f.landed) {
    a.vx = a.vx * 0.67;
    a.Land();
    EnterAt(a, ActionState::HardLand);
  } else if (a.stateFrame >= 25) {
    a.vx = a.vx * 0.67;
    IntoFall(a);
  }
}

void DashDive(ActorFrame& f) {
  Actor& a = f.me;
  if (FirstRun(a)) {
    Arm(a);
    a.vx = 4.0 * a.facing;
    a.vz = -6.7;
  }
  if (a.stateFrame % 2 == 0 && f.Ability(57)) {
    StillEffect(f, 7, 5, 0, 0, a.x - 8 * a.facing, a.y, a.z + 6 + RandomUpTo(13));
  }
  if (!f.landed) return;
  a.Land();
  EnterAt(a, ActionState::HardLand);
}

// Lands with a bounce and strikes whoever lies just ahead.
void PoundSweep(ActorFrame& f, bool attackA) {
  Actor& a = f.me;
  Gravity(a);
  WallTurn(f);
  if (FirstRun(a)) {
    Arm(a);
    f.Sound(kSoundShot);
  }
  if (!f.landed) return;
  f.Sound(9);
  a.z = 1;
  a.vz = 3;
  a.vx = 0;
  IntoFall(a);
  const int ahead = a.x + 8 * a.facing;
  const int16_t attack = attackA ? a.GetEffectiveAttackA() : a.GetEffectiveAttackB();
  SweepDownedIn(f, MakeHitBox(ahead - 14, a.y - 6, a.z - 1, ahead + 14, a.y + 6, a.z), 0.3 * attack);
}

// Pushes everybody else along the facing, the lighter the further.
void Gust(ActorFrame& f) {
  Actor& a = f.me;
  if (FirstRun(a)) {
    a.vx = a.vx * 0.2;
    a.vy = 0;
    a.vz = -0.1;
    f.Sound(28);
  }
  const int32_t sf = a.stateFrame;
  if (sf >= 35 && sf <= 44) {
    const double rate = sf == 35 ? 0.2 : 0.1;
    for (int16_t o : f.others) {
      Actor& other = f.match.actors[o];
      other.vx += (5 - other.grabStrength) * rate * a.facing;
    }
    if (sf == 35) f.Sound(39);
  }
  if (f.landed) {
    a.Land();
    return;
  }
  if (sf >= 55) {
    IntoFall(a);
    a.vz = 0;
  }
}

// ---- single air blows --------------------------------------------------------------

void DropKick(ActorFrame& f) {
  Actor& a = f.me;
  if (FirstRun(a)) {
    f.Sound(kSoundShot);
    Arm(a);
  }
  Gravity(a);
  BounceOffWall(f);
  if (f.landed) {
    a.Land();
    return;
  }
  if (a.stateFrame >= 25) IntoFall(a);
}

// A blow that arms late, on frame 5; 412 stops in the air first and does not turn at walls.
void LateAirBlow(ActorFrame& f, bool stopsFirst) {
  Actor& a = f.me;
  Gravity(a);
  if (stopsFirst && FirstRun(a)) a.vx = a.vy = 0;
  if (a.stateFrame == 5) {
    Arm(a);
    f.Sound(31);
  }
  if (!stopsFirst) WallTurn(f);
  if (f.landed) a.Land();
}

// Stops at its first hit with a flash of impact and falls away.
void ImpactAirBlow(ActorFrame& f) {
  Actor& a = f.me;
  if (FirstRun(a)) Arm(a);
  if (a.stateFrame == 4) f.Sound(kSoundShot);
  Gravity(a);
  if (HitLanded(a)) {
    StillEffect(f, 4, 20, 20, 8, a.x + 15 * a.facing, a.y, a.z + 10);
    IntoFall(a);
  }
  BounceOffWall(f);
  if (f.landed) a.Land();
}

// The blow that spends the raised charge level on its hit.
void ChargedAirBlow(ActorFrame& f) {
  Actor& a = f.me;
  if (FirstRun(a)) Arm(a);
  if (a.stateFrame == 5) {
    f.Sound(kSoundShot);
  } else if (a.stateFrame < 20) {
    Gravity(a);
  } else if (a.stateFrame == 20) {
    IntoFall(a);
  }
  WallTurn(f);
  if (!f.landed) return;
  if (HitLanded(a)) a.chargeLevel = 0;
  a.Land();
}

// ---- springs -----------------------------------------------------------------------

void AirSpring(ActorFrame& f) {
  Actor& a = f.me;
  if (a.stateFrame % 6 == 1) Arm(a);
  if (FirstRun(a)) {
    if (f.Held(kButtonLeft)) {
      a.vx -= 1;
    } else if (f.Held(kButtonRight)) {
      a.vx += 1;
    }
    a.vx = std::clamp(a.vx, -2.0, 2.0);
    a.vz = 3.8;
    if (f.Held(kButtonDown)) {
      a.vz -= 1;
    } else if (f.Held(kButtonUp)) {
      a.vz += 1;
    }
    f.Sound(21);
    a.raisedBox = 1;
    return;
  }
  Gravity(a);
  if (f.landed) a.Land();
}

// Hangs in the air from frame 7 to 19 unless it connects.
void SpringKick(ActorFrame& f) {
  Actor& a = f.me;
  const int32_t sf = a.stateFrame;
  if (FirstRun(a)) {
    a.dashing = 1;
    a.raisedBox = 1;
    a.z = static_cast<int16_t>(a.z + 1);
    a.vz = 3.6;
    a.vx = 3.2 * a.facing;
    a.vy = 0;
    f.Sound(21);
    Arm(a);
  } else if (sf < 6 || sf >= 20) {
    Gravity(a);
  } else if (sf == 6) {
    a.vz = 0;
  }
  if (HitLanded(a)) EnterAt(a, 457);
  if (f.landed) a.Land();
}

void SpringRebound(ActorFrame& f) {
  Actor& a = f.me;
  if (FirstRun(a)) {
    a.vz = 2.5;
    a.vx = -0.7 * a.facing;
    a.vy = 0;
    for (int16_t& flag : a.mayHit) flag = 0;
  }
  if (a.stateFrame >= 2 && a.stateFrame <= 10) Gravity(a);
  if (a.stateFrame >= 11) a.actionState = ActionState::MovingJump;
  if (f.landed) a.Land();
}

}  // namespace

namespace {

using enum FrameRule;

constexpr StateRow kRows[] = {
    {305, 305, kCount, HoveringSpin},
    {347, 347, kCount, HoveringSpin},
    {353, 353, kCount, AirSpring},
    {431, 431, kCount, AirSpring},
    {442, 442, kCount, AirSpring},
    {354, 354, kCount, [](ActorFrame& f) { HopBeforeDrop(f, 1.3, 0.5, kNoSound, 12, 355); }},
    {373, 373, kCount, [](ActorFrame& f) { HopBeforeDrop(f, 1.3, 0.5, kNoSound, 24, 374); }},
    {355, 355, kCount, [](ActorFrame& f) { StraightDrop(f, 356); }},
    {374, 374, kCount, [](ActorFrame& f) { StraightDrop(f, 375); }},
    {356, 356, kCount, PoundImpact},
    {375, 375, kCount, CrashImpact},
    {358, 358, kCount, DroppingString},
    {365, 365, kCount, DropKick},
    {382, 382, kCount, ItemDive},
    {467, 467, kCount, ItemDiveLanding},
    {386, 386, kCount, Gust},
    {387, 387, kCount, [](ActorFrame& f) { LateAirBlow(f, false); }},
    {412, 412, kCount, [](ActorFrame& f) { LateAirBlow(f, true); }},
    {388, 388, kCount, [](ActorFrame& f) { PoundSweep(f, true); }},
    {389, 389, kCount, [](ActorFrame& f) { PoundSweep(f, false); }},
    {396, 396, kCount, ImpactAirBlow},
    {399, 399, kCount, ImpactAirBlow},
    {ActionState::LandingShock, ActionState::LandingShock, kCount, LandingShock},
    {411, 411, kCount, ChargedAirBlow},
    {420, 420, kCount, StoopingDive},
    {429, 429, kCount, [](ActorFrame& f) { HopBeforeDrop(f, 2.2, 3.7, 21, 10, 430); }},
    {430, 430, kCount, DashDive},
    {456, 456, kCount, SpringKick},
    {457, 457, kCount, SpringRebound},
};

void AirStringState(ActorFrame& f) { RunAirString(f, *FindStateRule(kAirStrings, f.me.actionState)); }
void LeapState(ActorFrame& f) { RunLeap(f, *FindStateRule(kLeaps, f.me.actionState)); }

}  // namespace

StateFamily KKAirSkillRows() {
  static const FamilyRows rows =
      FamilyRows(kRows).PerRule(kAirStrings, AirStringState)
          .PerRule(kLeaps, LeapState);
  return rows.Rows();
}

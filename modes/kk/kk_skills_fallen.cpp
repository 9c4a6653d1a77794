// The skills that hurt players lying down, held or flying: the mount and its punches,
// the jump stomp, punches on a held body, the sit-down, the ride and the shockwave
// juggle with the heavy landing's bounce. Most deal their damage straight to the victim.
#include <algorithm>
#include <cmath>

#include "core/action_state.h"
#include "core/actor.h"
#include "core/event_abstract.h"
#include "core/geometry.h"
#include "core/shot.h"
#include "modes/kk/kk_frame.h"
#include "core/states/state_steps.h"

namespace {


// Runs the follow-up attacks on a victim who is down, held or airborne, one call per frame, with
// kRows choosing the handler by state number. Victims are found by a box search, through
// linkedPlayer, which then carries the victim from frame to frame, or through Seized. Strike and
// LowerDownCount act on the victim's own Actor, and EnterAt moves either fighter into the next
// state. The ride splits into two chains that run side by side: 476 to 477 for the attacker, 478
// to 479 for the body.
bool IsPlayer(int16_t i) { return i >= 0 && i < kPlayerCount; }

// Gives null for an unset or out-of-range link and for a link to the actor himself, so callers
// need only one null test before touching the victim.
Actor* Linked(ActorFrame& f) {
  const int16_t v = f.me.linkedPlayer;
  return IsPlayer(v) && v != f.player ? &f.match.actors[v] : nullptr;
}

bool Lying(const Actor& v) { return v.actionState == ActionState::Downed || v.actionState == ActionState::DownedHit; }

// DownedHit also counts as Lying, so a struck victim still passes the check on the next frame and
// a series of punches can go on.
void Strike(Actor& victim, double damage) {
  victim.SetPendingDamage(damage);
  EnterAt(victim, ActionState::DownedHit);
}

// Copied again on every held frame, so the sitter follows a body that slides. Height is forced to
// the floor, which agrees with MountHolds accepting only a victim at z 0.
void SitOn(Actor& a, const Actor& victim) {
  a.x = victim.x;
  a.y = static_cast<int16_t>(victim.y + 1);  // drawn in front of him
  a.z = 0;
}

// Callers scale the amount by holdPower: with power 3 the mount takes 6 off each frame and the
// stomp takes 90 at once.
void LowerDownCount(Actor& victim, int amount) {
  victim.downCounter = static_cast<int16_t>(victim.downCounter - amount);
}

void Score(ActorFrame& f, int32_t points) { f.match.score[f.player][0] += points; }

// ---- mount --------------------------------------------------------------------------

bool MountHolds(const Actor* victim) {
  // The null test must stay first, because Linked may return null.
  return victim != nullptr && victim->z == 0 && Lying(*victim);
}

// Frame 1 only searches for a body. From the next frame on, the hold lasts while the victim lies
// on the floor and A stays down; a search that found nobody leaves no valid link and ends here
// too.
void Mount(ActorFrame& f) {
  Actor& a = f.me;
  Friction(a);
  if (a.stateFrame == 1) {
    const HitBox reach = MakeHitBox(a.x - 14, a.y - 6, a.z, a.x + 14, a.y + 6, a.z);
    ForDownedIn(f, reach, [&](int k, Actor& victim) {
      a.linkedPlayer = f.others[k];  // a later one replaces an earlier one
      SitOn(a, victim);
      Stop(a);
      a.facing = static_cast<int16_t>(-victim.facing);
      return true;
    });
    return;
  }
  Actor* victim = Linked(f);
  // The link is dropped before standing up, so a later state does not pick up this victim through
  // Linked.
  if (!MountHolds(victim) || !f.Held(kButtonA)) {
    a.linkedPlayer = kNoPlayer;
    a.ResetToStanding();
    return;
  }
  SitOn(a, *victim);
  LowerDownCount(*victim, 2 * a.holdPower);
  if (a.PressedDown()) EnterAt(a, 367);
}

// The punches are a detour from the mount: after 24 frames, or once the victim is lost, control
// goes back to 366, which decides whether the hold goes on.
void MountPunches(ActorFrame& f) {
  Actor& a = f.me;
  Friction(a);
  Actor* victim = Linked(f);
  if (a.stateFrame >= 25 || !MountHolds(victim)) {
    EnterAt(a, 366);
    return;
  }
  SitOn(a, *victim);
  if (a.stateFrame == 1 || a.stateFrame == 7 || a.stateFrame == 13) {
    f.Sound(38);
    // Each of the three punches carries a fifth of the sum: attack 14 with holdPower 2 gives (14 +
    // 6) * 0.2 = 4, so 12 for the series.
    Strike(*victim, (a.GetEffectiveAttackA() + 3 * a.holdPower) * 0.2);
  }
  LowerDownCount(*victim, 2 * a.holdPower);
}

// ---- jump stomp ---------------------------------------------------------------------

void Stomp(ActorFrame& f, bool first) {
  Actor& a = f.me;
  if (first) {
    Actor* victim = Linked(f);
    if (victim != nullptr) {
      a.x = victim->x;
      a.y = static_cast<int16_t>(victim->y - 1);
    }
    a.vx = a.vy = 0;
    a.vz = 3.1;
    a.raisedBox = 1;
    f.Sound(kSoundHeavyHit);
    // He may have got up before the take-off: the bounce still happens.
    if (victim != nullptr && Lying(*victim)) {
      // Jump 5 gives 2 * 5 + 1 = 11 damage.
      Strike(*victim, 2 * a.GetEffectiveJump() + 1);
      LowerDownCount(*victim, 30 * a.holdPower);
    }
    // Cleared only after the strike, which still needs the victim found through it.
    a.linkedPlayer = kNoPlayer;
    return;
  }
  a.vz = ApplyGravity(a.vz);
  BounceOffWall(f);
  if (!f.landed) return;
  a.Land();
  a.ResetToStanding();
}

// ---- punches on a held body ---------------------------------------------------------

double DashScaled(const Actor& a, double d) {
  return a.dashing != 0 ? ScaleDashPower(a.GetEffectiveSpeed(), d) : d;
}

// Serves 371 on the ground and 372 in the air. The two differ in movement, in base damage and in
// how they end: standing up or falling.
void HeldPunches(ActorFrame& f) {
  Actor& a = f.me;
  const bool ground = a.actionState == 371;
  if (ground) {
    Friction(a);
  } else {
    BounceOffWall(f);
    a.vz = ApplyGravity(a.vz);
    // Landing ends the air version before any punch or carry offset is handled on that frame.
    if (f.landed) {
      a.Land();
      return;
    }
  }
  Actor* held = Seized(f);
  if (a.stateFrame >= 25 || held == nullptr || !Lying(*held)) {
    if (ground) {
      a.ResetToStanding();
    } else {
      EnterAt(a, ActionState::Fall);
    }
    return;
  }
  const int32_t frame = a.stateFrame;
  if (frame == 1 || frame == 7 || frame == 13) {
    f.Sound(kSoundHeavyHit);
    const double base = ground ? a.GetEffectiveAttackB()
                               : ScaleThrowPower(a.GetEffectiveJump(), a.GetEffectiveAttackB());
    // Three hits of a quarter each add up to 75 percent of the base, after any dash scaling.
    Strike(*held, DashScaled(a, base) * 0.25);
  }
  // He hangs in front, facing the puncher.
  f.carryDx = static_cast<int16_t>(18 * a.facing);
  f.carryDy = 1;
  f.carryDz = 5;
  f.carryFacing = static_cast<int16_t>(-a.facing);
}

// Unlike HeldPunches, a held victim who is not lying does not end the state: the frame is skipped,
// without a hit or new carry offsets, until frame 25.
void DrainingPunches(ActorFrame& f) {
  Actor& a = f.me;
  Friction(a);
  Actor* held = Seized(f);
  if (a.stateFrame >= 25 || held == nullptr) {
    a.ResetToStanding();
    return;
  }
  if (!Lying(*held)) return;
  const int32_t frame = a.stateFrame;
  if (frame == 4 || frame == 7 || frame == 13) {
    f.Sound(51);
    const double d = DashScaled(a, a.GetEffectiveAttackB() * 0.4);
    Strike(*held, d);
    // Half of the damage comes back as health, with the fraction dropped and the total capped at
    // 255. Attack 13 without a dash deals 5.2 and heals 2.
    a.SetHp(std::min(255, a.vitality + static_cast<int>(std::trunc(d * 0.5))));
  }
  f.carryDx = static_cast<int16_t>(6 * a.facing);
  f.carryDy = -2;
  f.carryDz = 14;
}

// ---- sit-down -----------------------------------------------------------------------

void SitDown(ActorFrame& f) {
  Actor& a = f.me;
  if (a.stateFrame != 1) {
    a.ResetToStanding();  // nobody was there to sit on
    return;
  }
  Friction(a);
  const HitBox reach = MakeHitBox(a.x - 16, a.y - 7, a.z, a.x + 16, a.y + 7, a.z);
  ForDownedIn(f, reach, [&](int k, Actor& victim) {
    Strike(victim, (a.GetEffectiveAttackA() + a.GetEffectiveAttackB()) * 0.25);
    // Flags the two other entries of f.others and leaves the victim's own entry alone.
    for (int j = 0; j < 3; ++j) {
      if (j != k) a.mayHit[j] = 1;
    }
    a.linkedPlayer = f.others[k];
    SitOn(a, victim);
    Stop(a);
    f.Sound(kSoundHit);
    EnterAt(a, 405);
    return false;  // the first one only
  });
}

// Damage was already dealt by SitDown, so this only keeps time: sounds on frames 5, 15, 25 and 35,
// then standing up on frame 40.
void Seat(ActorFrame& f, int32_t before) {
  Actor& a = f.me;
  if (before < 39) {
    if (a.stateFrame % 10 == 5) f.Sound(38);
    return;
  }
  // Takes back the one step in y that SitOn added.
  a.y = static_cast<int16_t>(a.y - 1);
  a.linkedPlayer = kNoPlayer;
  a.ResetToStanding();
  a.invincibleTimer = 10;
}

// ---- ride ---------------------------------------------------------------------------

bool BlownAway(const Actor& v) {
  return v.actionState == ActionState::BlownAwayFront || v.actionState == ActionState::BlownAwayBack;
}

void RideLeap(ActorFrame& f, bool first) {
  Actor& a = f.me;
  if (first) f.Sound(37);
  const int32_t frame = a.stateFrame;
  if (frame <= 20) {
    a.vx *= 0.88;
    a.vy *= 0.88;
  }
  if (frame == 22) {
    const int cx = a.x + 10 * a.facing;
    // The box lies ahead of and above the leaper: at x 100 facing right it spans 80 to 140, and it
    // starts 40 above his own height. It is fixed before the loop, so moving him onto one body
    // does not shift the test for the next.
    const HitBox reach = MakeHitBox(cx - 30, a.y - 6, a.z + 40, cx + 30, a.y + 6, a.z + 72);
    for (int16_t o : f.others) {
      Actor& v = f.match.actors[o];
      if (!BlownAway(v) || !PointInBox(v.x, v.y, v.z, reach)) continue;
      a.x = v.x;
      a.y = static_cast<int16_t>(v.y + 1);
      // Read before the body is lowered by 16, so the rider ends up 4 above it: a body at 60 puts
      // him at 48 and itself drops to 44.
      a.z = static_cast<int16_t>(v.z - 12);
      EnterAt(a, 477);
      Stop(a);
      f.Sound(kSoundHeavyHit);
      v.SetPendingDamage(1.5 * a.GetEffectiveAttackB());
      v.lastAttacker = f.player;
      EnterAt(v, 478);
      v.z = static_cast<int16_t>(v.z - 16);
      v.vz = 0.2;
      v.vx = 0;
    }
    return;
  }
  if (frame >= 36 && a.actionState == 476) a.ResetToStanding();
}

// Runs on its own clock and never looks at the body: 25 frames up there, then a turn and a small
// hop, then an ordinary fall.
void Rider(ActorFrame& f, int32_t before) {
  Actor& a = f.me;
  if (before < 25) {
    f.unsupported = false;  // he stays up on the body
    return;
  }
  if (before == 25) {
    a.facing = static_cast<int16_t>(-a.facing);
    a.vz = 1.2;
    return;
  }
  a.vz = ApplyGravity(a.vz);
  if (f.landed) a.Land();
}

// Here f.me is the victim, not the attacker. He is held up for 7 frames, driven down on frame 11,
// and goes on to the bounce whenever he touches the floor.
void Ridden(ActorFrame& f, int32_t before) {
  Actor& a = f.me;
  if (before < 7) f.unsupported = false;
  if (a.stateFrame == 11) a.vz = -6;  // slammed down
  if (!f.landed) return;
  EnterAt(a, 479);
  f.Sound(4);
}

// The slammed body bounces once and lies down.
void RiddenBounce(ActorFrame& f, bool first) {
  Actor& a = f.me;
  if (first) {
    a.raisedBox = 1;
    a.vz = 2.5;
    a.vx = a.vy = 0;
    return;
  }
  a.vz = ApplyGravity(a.vz);
  if (!f.landed) return;
  EnterAt(a, ActionState::Downed);
  // The points come off the slammed player's own score, since this handler runs for him.
  Score(f, -5);
  f.Sound(4);
}

// ---- shockwave juggle ---------------------------------------------------------------

// 1 thrown or blown away, 2 and 3 already juggled once or twice; 0 not flying.
int FlyingClass(int16_t state) {
  switch (state) {
    case ActionState::BlownAwayFront: case ActionState::BlownAwayBack:
    case ActionState::AirHitFront: case ActionState::AirHitBack: case ActionState::ThrownBody:
      return 1;
    case 458: return 2;
    case 459: return 3;
    default: return 0;
  }
}

// Yields -1, 0 or 1, so a body without sideways speed gets none from the juggle either.
int Sign(double v) { return (v > 0) - (v < 0); }

void Juggle(ActorFrame& f, Actor& v, int kind) {
  const Actor& a = f.me;
  f.Sound(kSoundHeavyHit);
  v.SetPendingDamage(ScaleThrowPower(a.GetEffectiveJump(), a.GetEffectiveAttackB()) * 0.5);
  v.lastAttacker = f.player;
  // Taken before the switch overwrites vx. A body flying right goes on at 0.5, is turned back at
  // -1 by the second wave and thrown right again at 3 by the third. That last state, 460, has no
  // class in FlyingClass, so a further wave passes it by.
  const int s = Sign(v.vx);
  switch (kind) {
    case 1: EnterAt(v, 458); v.vz = 2.4; v.vx = 0.5 * s; break;
    case 2: EnterAt(v, 459); v.vz = 2.4; v.vx = -1.0 * s; break;
    default: EnterAt(v, 460); v.vz = 0.5; v.vx = -3.0 * s; break;
  }
  StillEffect(f, 33, 45, 0, 0, v.x, v.y, v.z).SetVelocityZ(0.5);
}

void Shockwave(ActorFrame& f, bool first) {
  Actor& a = f.me;
  if (first) {
    a.raisedBox = 1;
    a.vz = 2.5;
    a.vx = a.facing;
    f.Sound(3);
    Arm(a);
  }
  // The wave exists for this one frame, so each flying body is juggled at most once per use.
  if (a.stateFrame == 8) {
    // Teammates fly too: the wave takes everybody in the air.
    const HitBox wave = MakeHitBox(a.x - 128, a.y - 16, a.z - 128, a.x + 128, a.y + 16, a.z + 128);
    for (int16_t o : f.others) {
      Actor& v = f.match.actors[o];
      const int kind = FlyingClass(v.actionState);
      if (kind != 0 && PointInBox(v.x, v.y, v.z, wave)) Juggle(f, v, kind);
    }
  }
  a.vz = ApplyGravity(a.vz);
  if (f.wallContact) a.vx = 0;
  if (!f.landed) return;
  a.Land();
  // Written after Land so that the hard landing is the state that remains.
  a.actionState = ActionState::HardLand;
}

void HeavyLandingBounce(ActorFrame& f, bool first) {
  Actor& a = f.me;
  if (first) {
    a.z = static_cast<int16_t>(a.z + 1);
    a.vz = 2.8;
    // Keeps 30 percent of the sideways speed: 2 becomes 0.6.
    a.vx *= 0.3;
    a.vy = 0;
    return;
  }
  a.vz = ApplyGravity(a.vz);
  BounceOffWall(f);
  if (!f.landed) return;
  f.Sound(4);
  Stop(a);
  EnterAt(a, ActionState::Downed);
  Score(f, -5);
}

}  // namespace

namespace {

using enum FrameRule;

// The handlers that take the frame before the count get it back as stateFrame - 1.
constexpr StateRow kRows[] = {
    {366, 366, kCount, Mount},
    {367, 367, kCount, MountPunches},
    {368, 368, kCount, [](ActorFrame& f) { Stomp(f, f.me.stateFrame == 1); }},
    {371, 371, kCount, HeldPunches},
    {372, 372, kCount, HeldPunches},
    {432, 432, kCount, DrainingPunches},
    {404, 404, kCount, SitDown},
    {405, 405, kCount, [](ActorFrame& f) { Seat(f, f.me.stateFrame - 1); }},
    {476, 476, kCount, [](ActorFrame& f) { RideLeap(f, f.me.stateFrame == 1); }},
    {477, 477, kCount, [](ActorFrame& f) { Rider(f, f.me.stateFrame - 1); }},
    {478, 478, kCount, [](ActorFrame& f) { Ridden(f, f.me.stateFrame - 1); }},
    {479, 479, kCount, [](ActorFrame& f) { RiddenBounce(f, f.me.stateFrame == 1); }},
    {454, 454, kCount, [](ActorFrame& f) { Shockwave(f, f.me.stateFrame == 1); }},
    {481, 481, kCount, [](ActorFrame& f) { HeavyLandingBounce(f, f.me.stateFrame == 1); }},
};

}  // namespace

// Each row covers a single state number. 371 and 372 share a handler that reads actionState to
// tell them apart, so a new state pointed at it would be treated as the air version.
StateFamily KKFallenSkillRows() { return kRows; }

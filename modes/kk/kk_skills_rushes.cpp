// The skills that move the actor fast while it attacks, spin it, or take it out of
// harm's way: dash rushes, spin attacks, the zig-zag, the teleport strike, dash jumps,
// item spins, the back-flip, the rising teleport and the jump to an item.
#include <cmath>
#include <cstdlib>

#include "core/action_state.h"
#include "core/actor.h"
#include "core/cpu_target.h"
#include "core/event_abstract.h"
#include "core/geometry.h"
#include "core/item.h"
#include "modes/kk/kk_frame.h"
#include "core/states/state_steps.h"

namespace {

// TeleportStrike takes this index from PickNearestAhead to mean that no target was found.
constexpr int16_t kNobody = 8;

// Applied once a frame, so a speed of 10 goes to 8.8 and then to about 7.7.
void Slowing(Actor& a) {
  a.vx *= 0.88;
  a.vy *= 0.88;
}

void Disarm(Actor& a) {
  for (int16_t& flag : a.mayHit) flag = 0;
}

void Landing(ActorFrame& f) {
  if (f.landed) f.me.Land();
}

// Writes the state and its count and nothing else. Speeds, boxes and armed flags stay as they are,
// so callers set those themselves, before or after.
void EnterAtFrameZero(Actor& a, int16_t state) {
  a.actionState = state;
  a.stateFrame = 0;
}

// ---- dash rushes -----------------------------------------------------------------------

struct RushRule {
  int16_t state;
  double launch;  // x walk velocities on frame 4
  // The slowing still runs on this frame, and then the rush stands up.
  int32_t end;
};

// Rush treats 332, 352, 369 and 433 specially. Any other row launches and arms on frame 4 and is
// slowed on every other frame.
constexpr RushRule kRushes[] = {
    {332, 1.4, 31}, {336, 2.7, 31}, {352, 2.3, 30}, {369, 2.7, 31}, {413, 2, 31},
    {415, 2, 31},   {417, 2, 45},   {433, 2.7, 38},
};

// State 332 arms on frames 1, 7, 13 and so on, 433 on each fifth frame, and the rest once,
// together with the launch.
bool ArmedFrame(int16_t state, int32_t n) {
  if (state == 332) return n % 6 == 1;
  if (state == 433) return n % 5 == 0;
  return n == 4;
}

// The rushing charger bounces off whoever it has hit.
void BounceOffTheHit(Actor& a) {
  Disarm(a);
  // Lifted off the floor with an upward speed, so the Fall starts as a hop backwards.
  a.z = 1;
  a.raisedBox = 1;
  a.vz = 3.5;
  a.vx = -0.5 * a.facing;
  a.vy = 0;
  EnterAtFrameZero(a, ActionState::Fall);
}

// The order matters: launch and arm first, then the early exits of 352 and 369, then the slowing,
// then the end. The frames that set a speed are left out of the slowing, or the launch would lose
// part of its speed at once.
void Rush(ActorFrame& f, const RushRule& rule) {
  Actor& a = f.me;
  const int32_t n = a.stateFrame;
  const double w = ComputeWalkVelocity(a);
  // This rush has a run-up: 1.7 walk velocities on frame 1, slowed twice to about 1.3, then 2.7 on
  // frame 4. It steers in depth here, which is why the launch skips that for 433.
  if (rule.state == 433 && n == 1) {
    a.vx = 1.7 * w;
    DepthSteer(f, 1);
  }
  if (n == 4) {
    a.vx = rule.launch * w;
    if (rule.state != 433) DepthSteer(f, 1);
    f.Sound(rule.state == 433 ? 36 : kSoundShot);
  }
  if (ArmedFrame(rule.state, n)) Arm(a);

  // Once this rush has something in hand after its launch, it is over at once.
  if (rule.state == 352 && n > 4 && a.carriedKind != 0) {
    a.ResetToStanding();
    return;
  }
  if (rule.state == 369 && n >= 4 && HitLanded(a)) {
    BounceOffTheHit(a);
    return;
  }
  if (rule.state == 332) {
    if (n != 4) {
      a.vx *= 0.96;
      a.vy *= 0.96;
    }
  } else if (rule.state == 352) {
    if (n > 4) Slowing(a);
  } else if (rule.state == 433) {
    if (n == 2 || n == 3 || n >= 5) Slowing(a);
  } else if (n != 4) {
    Slowing(a);
  }
  if (n < rule.end) return;
  a.ResetToStanding();
  // GroundCharge follows ResetToStanding so that the reset cannot undo the charge it starts.
  if (rule.state == 352 && a.carriedKind == 0 && f.Held(kButtonA)) GroundCharge(f);
}

void MissedRush(Actor& a) {
  Slowing(a);
  if (a.stateFrame >= 30) a.ResetToStanding();
}

// ---- spins -----------------------------------------------------------------------------

void Turn(Actor& a) { a.facing = static_cast<int16_t>(-a.facing); }

// Arms on frames 3, 9, 15 and 21. The turn on frame 12 is undone by the one on 24, so he ends
// facing the way he began. The flag named frameZero is true on stateFrame 1, as in the other
// handlers here.
void GroundSpinAttack(ActorFrame& f, bool frameZero) {
  Actor& a = f.me;
  if (frameZero) a.vy *= 0.75;
  const int32_t n = a.stateFrame;
  if (n % 6 == 3) {
    f.Sound(kSoundShot);
    Arm(a);
  }
  if (n == 12) Turn(a);
  if (n >= 24) {
    Turn(a);
    a.ResetToStanding();
  }
}

// The same spin without a last frame: landing ends it, so touching down between the two turns
// leaves him facing the other way. The turning frames are multiples of six and never fall on an
// arming one.
void AirSpinAttack(ActorFrame& f, bool frameZero) {
  Actor& a = f.me;
  if (frameZero) a.vy *= 0.75;
  const int32_t n = a.stateFrame;
  if (n == 12 || n == 24) {
    Turn(a);
  } else if (n % 6 == 3) {
    f.Sound(kSoundShot);
    Arm(a);
  }
  Gravity(a);
  WallTurn(f);
  Landing(f);
}

void AirSpin(ActorFrame& f, bool frameZero) {
  Actor& a = f.me;
  if (frameZero) {
    a.dashing = 1;
    if (a.vx > 0) {
      a.facing = 1;
    } else if (a.vx < 0) {
      a.facing = -1;
    }
  } else if (a.stateFrame % 6 == 0) {
    Arm(a);
  }
  Gravity(a);
  WallTurn(f);
  if (!f.landed) return;
  // The flying speed is read before Land so it can be compared below.
  const double before = a.vx;
  a.Land();
  const double spin = 1.5 * ComputeWalkVelocity(a);
  a.actionState = 306;
  a.dashing = 1;
  a.raisedBox = 0;
  // The larger speed wins whatever its sign. With a walk velocity of 4 the spin offers 6: a flight
  // at 5 is raised to 6, one at -7 stays -7.
  a.vx = std::fabs(spin) > std::fabs(before) ? spin : before;
}

void GroundSpin(ActorFrame& f) {
  Actor& a = f.me;
  if (a.stateFrame % 6 == 0) Arm(a);
  // Up wins if both are held, and with neither held the depth speed is zero at once. The speed
  // along x is left alone until a wall ends the spin.
  a.vy = f.Held(kButtonUp) ? -1.0 : (f.Held(kButtonDown) ? 1.0 : 0.0);
  if (!f.wallContact) return;
  EnterAtFrameZero(a, ActionState::BlownAwayFront);
  a.vx *= 0.5;
  a.vz = 1.5;
  f.Sound(kSoundHit);
}

// ---- zig-zag, teleport strike, dash jumps ----------------------------------------------

void ZigZag(ActorFrame& f) {
  Actor& a = f.me;
  const int32_t n = a.stateFrame;
  // A wall throws him back only while he is zig-zagging; from frame 25 on he is braking and
  // contact is ignored.
  if (n <= 24 && f.wallContact) {
    BounceIntoBlowAway(f);
    return;
  }
  if (n == 1) {
    f.Sound(37);
    a.vx = 1.4 * a.facing;
    a.invincibleTimer = 8;
  }
  if (n == 1 || n == 4 || n == 10 || n == 16 || n == 22) {
    Arm(a);
    // The first and last legs last three frames and the middle ones six. At 10 a frame that is
    // -30, +60, -60, +60 and -30, so the path ends at the depth it started from.
    a.vy = n == 4 || n == 16 ? 10 : -10;
  }
  if (n >= 25 && n <= 37) {
    a.vx *= 0.82;
    a.vy = 0;
  }
  if (n < 38) return;
  a.ResetToStanding();
  // Called after the reset, so a dash begun here is not overwritten by standing.
  DashOnHeldSide(f);
}

void TeleportStrike(ActorFrame& f, bool frameZero) {
  Actor& a = f.me;
  if (frameZero) {
    const EventAbstract& m = f.match;
    const int16_t t = PickNearestAhead(a, m.actors[f.others[0]], m.actors[f.others[1]],
                                       m.actors[f.others[2]]);
    if (t != kNobody && t >= 0 && t < kPlayerCount) {
      const Actor& target = m.actors[t];
      a.vx = 3.1 * a.facing;
      // He appears 12 short of the target on the side he comes from: facing right with the target
      // at 200, he lands at 188. With no target he strikes from where he stands.
      a.x = static_cast<int16_t>(target.x - 12 * a.facing);
      a.y = target.y;
    }
    a.invincibleTimer = 4;
    f.Sound(37);
    Arm(a);
    a.vy = 0;
    return;
  }
  if (a.stateFrame >= 25) {
    a.ResetToStanding();
    return;
  }
  Friction(a);
  // Checked on each frame from the second on, so a strike that has not landed by then already
  // turns into the tumble below.
  if (HitLanded(a)) return;
  // Nobody was struck: the strike overreaches.
  EnterWithoutPlan(a, ActionState::Tumble);
  a.vz = 2;
  a.dashing = 0;
  a.raisedBox = 0;
  // The missed strike stays armed unless cleared, and could still hit during the tumble.
  Disarm(a);
  f.Sound(kSoundShot);
}

void DashJump(ActorFrame& f, bool frameZero) {
  Actor& a = f.me;
  if (frameZero) {
    a.dashing = 1;
    a.raisedBox = 1;
    a.z = static_cast<int16_t>(a.z + 1);
    a.vz = 3.2;
    // An effective jump of 5 gives 5 * 0.4 + 1.2 = 3.2 forward.
    a.vx = (a.GetEffectiveJump() * 0.4 + 1.2) * a.facing;
    a.vy = f.Held(kButtonUp) ? -1.2 : (f.Held(kButtonDown) ? 1.2 : 0.0);
    f.Sound(3);
  } else {
    Gravity(a);
  }
  BounceOffWall(f);
  Landing(f);
}

// Landing and walls are tested before anything else and end the dash. No gravity is applied here
// and vz is zeroed on frame 1, so the flight is level until frame 16 hands over to LeapJump,
// entered at its frame 6.
void AirDash(ActorFrame& f) {
  Actor& a = f.me;
  a.dashing = 1;
  if (f.landed) {
    a.Land();
    return;
  }
  if (f.wallContact) {
    BounceIntoBlowAway(f);
    return;
  }
  const int32_t n = a.stateFrame;
  if (n == 1) {
    a.vx = 1.7 * ComputeWalkVelocity(a);
    a.vy = a.vz = 0;
    f.Sound(21);
    a.bonusShots = static_cast<int16_t>(a.bonusShots - 1);
  }
  if (n >= 9 && n <= 15) Friction(a);
  if (n >= 16) {
    a.actionState = ActionState::LeapJump;
    a.stateFrame = 6;
  }
}

// ---- item spins ------------------------------------------------------------------------

struct ItemSpinRule {
  int16_t state;
  bool air;
  double depth;  // 0: the depth speed is kept
  int32_t end;
};

// Both air rows have depth 0 and so keep the depth speed they came with.
constexpr ItemSpinRule kItemSpins[] = {
    {308, false, 0.8, 36}, {437, false, 0.75, 24}, {310, true, 0, 37}, {438, true, 0, 25},
};

// Arms once, on frame 1, while the sound repeats on frames 2, 11, 20 and 29. In the air a landing
// ends the spin before the frame limit does, and reaching the limit there goes on into Fall, not
// standing.
void ItemSpin(ActorFrame& f, const ItemSpinRule& rule) {
  Actor& a = f.me;
  const int32_t n = a.stateFrame;
  if (n % 9 == 2) f.Sound(kSoundSpark);
  if (n == 1) {
    Arm(a);
    if (rule.depth != 0) DepthSteer(f, rule.depth);
  }
  if (rule.air) {
    if (n >= 2) Gravity(a);
    WallTurn(f);
    if (f.landed) {
      a.Land();
      return;
    }
    if (n >= rule.end) EnterAtFrameZero(a, ActionState::Fall);
  } else if (n >= rule.end) {
    ReturnToStanding(a);
  }
}

void SweepingSwing(ActorFrame& f, bool frameZero) {
  Actor& a = f.me;
  if (frameZero) Arm(a);
  const int32_t n = a.stateFrame;
  if (n == 3) f.Sound(49);
  if (n <= 11) {
    // A dash carries the swing through frame 11 without friction; from frame 12 friction applies
    // to both.
    if (a.dashing == 0) Friction(a);
    a.vy *= 0.97;
  } else if (n <= 23) {
    Friction(a);
    a.vy *= 0.92;
  } else {
    a.ResetToStanding();
  }
}

// Has no last frame of its own: FallAndLand brings it down and ends it.
void AirSweepingSwing(ActorFrame& f, bool frameZero) {
  Actor& a = f.me;
  if (frameZero) {
    Arm(a);
    f.Sound(49);
  }
  FallAndLand(f);
}

// ---- evasions --------------------------------------------------------------------------

void BackFlip(ActorFrame& f, bool frameZero) {
  Actor& a = f.me;
  if (frameZero) {
    a.raisedBox = 1;
    a.vz = 2.5;
    a.vx = -3.2 * a.facing;
    f.Sound(3);
    Disarm(a);
    a.invincibleTimer = 10;
    // Leaves before the landing test, since he is still at floor height on this frame.
    return;
  }
  Gravity(a);
  // A wall stops the backward flight but not the fall.
  if (f.wallContact) a.vx = 0;
  Landing(f);
}

void RisingTeleport(ActorFrame& f) {
  Actor& a = f.me;
  const int32_t n = a.stateFrame;
  if (n == 7) {
    if (f.Held(kButtonRight)) {
      // This speed is cleared on the next frame, so it acts as a single leap of 44 to the held
      // side. With neither side held, vx is not changed.
      a.vx = 44;
    } else if (f.Held(kButtonLeft)) {
      a.vx = -44;
    }
    DepthSteer(f, 24);
    f.Sound(kSoundStatus);
  }
  if (n == 8) {
    a.raisedBox = 1;
    a.z = static_cast<int16_t>(a.z + 28);
    a.vx = a.vy = 0;
  }
  // Until the lift on frame 8 he is still on the ground, so gravity and the landing test must
  // wait.
  if (n < 8) return;
  Gravity(a);
  if (!f.landed) return;
  a.Land();
  const int16_t v = f.match.settings.invincibilityRule;
  // The time grows with the square of the setting: 0 gives 5, 1 gives 10, 2 gives 25 and 3 gives
  // 50.
  a.invincibleTimer = static_cast<int16_t>(v * v * 5 + 5);
}

// The lying item nearest by |dx| + |dy|; the first of equal ones; -1 for none.
int NearestLyingItem(const ActorFrame& f) {
  int best = -1;
  int bestDistance = 0;
  for (int i = 0; i < kItemCount; ++i) {
    const Item& item = f.match.items[i];
    if (item.state != ItemState::Lying) continue;
    // Only x and depth count; a difference in height is ignored.
    const int d = std::abs(item.x - f.me.x) + std::abs(item.y - f.me.y);
    if (best < 0 || d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return best;
}

void JumpToItem(ActorFrame& f, bool frameZero) {
  Actor& a = f.me;
  if (frameZero) {
    a.vx = a.vy = 0;
    a.dashing = 0;
    f.Sound(37);
  }
  if (a.stateFrame < 21) return;
  // The item is looked for at the end of the wait, not at its start, so one taken or moved
  // meanwhile is judged by where it is now.
  const int i = NearestLyingItem(f);
  if (i >= 0) {
    a.x = f.match.items[i].x;
    a.y = f.match.items[i].y;
    EnterAtFrameZero(a, ActionState::PickUp);
    return;
  }
  a.ResetToStanding();
  // Comes after the reset, which would otherwise leave him standing instead of tumbling.
  EnterAtFrameZero(a, ActionState::Tumble);
  a.vx = a.facing;
  a.vz = 2;
}

}  // namespace

namespace {

using enum FrameRule;

constexpr StateRow kRows[] = {
    {414, 414, kCount, [](ActorFrame& f) { MissedRush(f.me); }},
    {416, 416, kCount, [](ActorFrame& f) { MissedRush(f.me); }},
    {475, 475, kCount, [](ActorFrame& f) { MissedRush(f.me); }},
    {426, 426, kCount, [](ActorFrame& f) { GroundSpinAttack(f, f.me.stateFrame == 1); }},
    {427, 427, kCount, [](ActorFrame& f) { AirSpinAttack(f, f.me.stateFrame == 1); }},
    {307, 307, kCount, [](ActorFrame& f) { AirSpin(f, f.me.stateFrame == 1); }},
    {306, 306, kCount, GroundSpin},
    {446, 446, kCount, ZigZag},
    {359, 359, kCount, [](ActorFrame& f) { TeleportStrike(f, f.me.stateFrame == 1); }},
    {464, 464, kCount, [](ActorFrame& f) { DashJump(f, f.me.stateFrame == 1); }},
    {465, 465, kCount, AirDash},
    {422, 422, kCount, [](ActorFrame& f) { SweepingSwing(f, f.me.stateFrame == 1); }},
    {423, 423, kCount, [](ActorFrame& f) { AirSweepingSwing(f, f.me.stateFrame == 1); }},
    {421, 421, kCount, [](ActorFrame& f) { BackFlip(f, f.me.stateFrame == 1); }},
    {318, 318, kCount, RisingTeleport},
    {425, 425, kCount, [](ActorFrame& f) { JumpToItem(f, f.me.stateFrame == 1); }},
};

// The lookup result is used without a null test, so this handler may be bound only to states
// listed in kRushes, as PerRule does below. The same holds for ItemSpinState and its table.
void RushState(ActorFrame& f) { Rush(f, *FindStateRule(kRushes, f.me.actionState)); }
void ItemSpinState(ActorFrame& f) { ItemSpin(f, *FindStateRule(kItemSpins, f.me.actionState)); }

}  // namespace

StateFamily KKRushSkillRows() {
  // Built on the first call and kept for the rest of the program, so the rows handed out stay
  // valid.
  static const FamilyRows rows =
      FamilyRows(kRows).PerRule(kRushes, RushState)
          .PerRule(kItemSpins, ItemSpinState);
  return rows.Rows();
}

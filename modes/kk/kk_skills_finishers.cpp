// The skills that release a charge, fire shots or change items, shots or the actor
// itself: charge finishers, the orb, fans and showers of shots, the reflector, the item
// lift, the power throw, the copy, the power-up and the rising blast.
#include <cmath>
#include <numbers>

#include "core/action_state.h"
#include "core/actor.h"
#include "core/event_abstract.h"
#include "core/geometry.h"
#include "core/item.h"
#include "core/shot.h"
#include "modes/kk/kk_frame.h"
#include "core/states/state_steps.h"
#include "platform/platform.h"

namespace {

// Runs skills that make shots or change items, shots and the actor himself, one call per frame,
// mostly with one-time work on frame 1 and an exit at a later frame. Shots are built by SkillShot,
// adjusted, then pushed to effects or shots; the reflector searches only shots. Longer skills pass
// through several states: 439 to 441, 444 to 468 and back or on to 445, and 380 to 381. These
// hand-overs set stateFrame to 0, so that the next handler's first call sees frame 1.
constexpr double kSixDegrees = 0.1047198;
constexpr float kPi = std::numbers::pi_v<float>;

// A skill's shot: it starts at the maker with x speed facing, and no dash blocks it.
Shot SkillShot(ActorFrame& f, int16_t type, int16_t lifetime, int16_t size, int bonus,
               int16_t cell) {
  Shot s = MakeShotOfType(type, lifetime, f.me, cell, static_cast<int16_t>(bonus), size,
                          f.match.bulletCells);
  s.blockable = 0;
  return s;
}

// Meant to be called at the end of an airborne frame. The state is set after Land so that the hard
// landing is what remains.
void HardLanding(ActorFrame& f) {
  if (!f.landed) return;
  f.me.Land();
  f.me.actionState = ActionState::HardLand;
}

// ---- charge finishers ----------------------------------------------------------------

struct FinisherRule {
  int16_t state;
  int16_t sound;
  // The frame on which the actor stands up again, counted from 1: with 14 he gets 13 full frames
  // and leaves on the next.
  int32_t duration;
};

// Finishers that strike where the actor stands; he may still turn.
constexpr FinisherRule kStrikingFinishers[] = {{323, 0, 20}, {343, 30, 14}, {441, 0, 40}};
// Finishers that fire; the shots are made on frame 1.
constexpr FinisherRule kFiringFinishers[] = {{346, 47, 70}, {378, 6, 70}, {408, 0, 20}, {463, 30, 14}};

// Makes no shot: the actor is armed once, on frame 1, and can be turned on any frame until the
// duration runs out.
void StrikingFinisher(ActorFrame& f, const FinisherRule& rule) {
  Actor& a = f.me;
  if (a.stateFrame == 1) {
    f.Sound(rule.sound);
    Arm(a);
  }
  FaceByHeldDirection(f);
  Friction(a);
  // Depth speed loses another 4 percent a frame on top of what Friction does.
  a.vy = a.vy * 0.96;
  if (a.stateFrame >= rule.duration) a.ResetToStanding();
}

// Ten shots 36 degrees apart form a full circle: number 0 flies straight ahead and number 5
// straight back. Facing flips both speeds, so the circle stays complete either way.
void ShotRing(ActorFrame& f) {
  const double u = f.me.facing;
  for (int k = 0; k < 10; ++k) {
    const auto angle = static_cast<float>(k * 0.6283185);
    Shot s = SkillShot(f, 2, 90, 3, 8, 0);
    s.SetVelocityY(FloatSin(angle) * u * 0.8);
    s.SetVelocityX(FloatCos(angle) * u * 0.8);
    s.variant = 3;
    f.match.effects.push_back(s);
  }
}

// One pillar lands at a chosen spot and four scatter around it. Holding left or right picks the
// side regardless of facing and widens everything by half; up or down shifts the group by 20 in
// depth, and up wins if both are held.
void Pillars(ActorFrame& f) {
  const Actor& a = f.me;
  int dx = 20 * a.facing;
  double scale = 1;
  if (f.Held(kButtonRight)) {
    dx = 30;
    scale = 1.5;
  } else if (f.Held(kButtonLeft)) {
    dx = -30;
    scale = 1.5;
  }
  const int dy = f.Held(kButtonUp) ? -20 : (f.Held(kButtonDown) ? 20 : 0);
  const int spread = static_cast<int>(40 * scale);
  const auto cell = static_cast<int16_t>(f.match.series.team[f.player]);
  for (int k = 0; k < 5; ++k) {
    Shot s = SkillShot(f, 32, 40, 5, 20, cell);
    if (k == 0) {
      // Only this pillar's distance is scaled: 20 ahead by default, but 30 * 1.5 = 45 with a
      // direction held.
      s.x = static_cast<int16_t>(a.x + static_cast<int>(dx * scale));
      s.y = static_cast<int16_t>(a.y + dy);
    } else {
      // Pillars 1 and 2 are moved back by a full spread, so two fall on the left of dx and two on
      // the right. With right held, dx is 30 and the spread 60, which gives about -30 to 30 and 30
      // to 90.
      const int back = k <= 2 ? spread : 0;
      s.x = static_cast<int16_t>(a.x + RandomUpTo(spread) + dx - back);
      s.y = static_cast<int16_t>(a.y + RandomUpTo(40) + dy - 20);
    }
    s.z = 0;
    s.SetVelocityX(0);
    f.match.effects.push_back(s);
  }
}

void FiringFinisher(ActorFrame& f, const FinisherRule& rule) {
  Actor& a = f.me;
  Friction(a);
  if (a.stateFrame == 1) {
    f.Sound(rule.sound);
    const double u = a.facing;
    // A rule added to kFiringFinishers without its own case here fires the shot of the default
    // branch.
    switch (rule.state) {
      case 346: ShotRing(f); break;
      case 378: Pillars(f); break;
      case 408: {
        Shot s = SkillShot(f, 6, 18, 2, 4, 0);
        s.SetVelocityX(u * 4);
        f.match.effects.push_back(s);
        break;
      }
      default: {
        Shot s = SkillShot(f, 15, 60, 16, 32, 0);
        s.SetVelocityX(u * 3.5);
        // Works against the flight: at 0.05 a frame it would take 70 frames to use up 3.5, longer
        // than the shot's life of 60, so the shot slows but does not turn back.
        s.SetAccelerationX(-0.05 * a.facing);
        f.match.effects.push_back(s);
        break;
      }
    }
  }
  if (a.stateFrame >= rule.duration) a.ResetToStanding();
}

// ---- orb charge ------------------------------------------------------------------------

void OrbCharge(ActorFrame& f) {
  Actor& a = f.me;
  Friction(a);
  a.vy = 0;
  a.dashing = 0;
  FaceByHeldDirection(f);
  if (a.stateFrame == 5) f.Sound(28);
  if (f.Held(kButtonA)) {
    if (a.stateFrame == 40) {
      // Shot power 10 and attack 8 give a bonus of 2 * 10 + 2 * 8 = 36.
      const int bonus = 2 * a.GetEffectiveShotPower() + 2 * a.GetEffectiveAttackA();
      Shot orb = SkillShot(f, 10, kUnlimitedLife, 20, bonus, 0);
      orb.z = static_cast<int16_t>(a.z + 20);
      orb.SetVelocityX(0);
      f.match.effects.push_back(orb);
    }
    return;
  }
  // The orb appears on frame 40 only while A is held, so the earliest release with an orb out is
  // frame 41. A lower limit would let the finisher run without one.
  if (a.stateFrame < 41) {
    a.ResetToStanding();
  } else {
    a.actionState = 441;
    // StrikingFinisher plays its sound and arms the actor on frame 1, so the count has to restart.
    a.stateFrame = 0;
  }
}

// ---- fans and showers ------------------------------------------------------------------

void TurningFan(ActorFrame& f) {
  Actor& a = f.me;
  Friction(a);
  if (a.stateFrame == 1) {
    a.vy = 0;
    const double u = a.facing;
    for (int k = -1; k <= 4; ++k) {
      Shot s = SkillShot(f, 3, 70, 3, 16, static_cast<int16_t>(RandomUpTo(1)));
      s.x = static_cast<int16_t>(a.x + 15 * a.facing);
      const float angle = static_cast<float>(k - 3) * kPi / 6;
      // Always 90 degrees ahead of the flight angle, so the push is sideways at first and bends
      // the path. Shot k = 3 starts straight ahead and is pushed purely in depth.
      const float turn = static_cast<float>(k) * kPi / 6;
      s.SetVelocityY(FloatSin(angle) * u);
      s.SetVelocityX(FloatCos(angle) * u);
      s.SetAccelerationY(FloatSin(turn) * 0.025 * a.facing);
      s.SetAccelerationX(FloatCos(turn) * 0.025 * a.facing);
      f.match.shots.push_back(s);
    }
    f.Sound(kSoundShot);
  }
  if (a.stateFrame >= 35) a.ResetToStanding();
}

// Each volley's colour follows how many special shots are left.
int16_t ShowerCell(int16_t specialShots) {
  constexpr int16_t kCells[] = {1, 3, 5, 6, 2};
  // The range test guards the table index; counts outside 1 to 5 get cell 0.
  return specialShots >= 1 && specialShots <= 5 ? kCells[specialShots - 1] : int16_t{0};
}

// Volleys are due on frames 1, 9, 17, 25, 33 and 41, and each one costs a special shot. With 5 in
// stock the last leaves on frame 33, but the actor still stays up until frame 50.
void ShotShower(ActorFrame& f, bool frameZero) {
  Actor& a = f.me;
  if (frameZero) {
    a.vx = a.vy = 0;
    a.z = static_cast<int16_t>(a.z + 2);
    a.vz = 0.2;
    a.raisedBox = 1;
    a.invincibleTimer = 8;
  }
  if (a.stateFrame < 42 && a.stateFrame % 8 == 1 && a.specialShots >= 1) {
    const double u = a.facing;
    const int16_t cell = ShowerCell(a.specialShots);
    for (int j = 0; j < 6; ++j) {
      Shot s = SkillShot(f, 1, 50, 3, 0, cell);
      s.z = 20;
      // Six shots 60 degrees apart, turned by the stock: 5 left starts at 60 degrees and 4 left at
      // 48, so each volley is 12 degrees off the one before.
      const double angle = (2 * a.specialShots + 10 * j) * kSixDegrees;
      const double turn = angle + 15 * kSixDegrees;
      s.SetVelocityY(FloatSin(static_cast<float>(angle)) * u * 0.9);
      s.SetVelocityX(FloatCos(static_cast<float>(angle)) * u);
      s.SetAccelerationY(FloatSin(static_cast<float>(turn)) * 0.02 * a.facing);
      s.SetAccelerationX(FloatCos(static_cast<float>(turn)) * 0.02 * a.facing);
      f.match.shots.push_back(s);
    }
    Arm(a);
    f.Sound(kSoundShot);
    // Must follow the loop, because the colour and the angles are read from the count before this
    // volley is paid for.
    a.specialShots = static_cast<int16_t>(a.specialShots - 1);
  }
  if (a.stateFrame >= 50) {
    IntoFall(a);
    a.vz = 0;
  }
}

// The actor drifts backwards, then the throw on frame 15 kicks him back harder and upwards.
// Gravity waits until frame 17, so the lift he is given holds until then.
void Lob(ActorFrame& f, bool frameZero) {
  Actor& a = f.me;
  if (frameZero) {
    a.vx = -0.4 * a.facing;
    a.vy = 0;
    a.vz = 0.4;
  }
  if (a.stateFrame == 15) {
    a.vx = -0.9 * a.facing;
    a.vy = 0;
    a.vz = 1.2;
    Shot s = SkillShot(f, 13, kUnlimitedLife, 12, 2 * a.GetEffectiveAttackA(), 0);
    s.x = static_cast<int16_t>(a.x + 10 * a.facing);
    s.z = static_cast<int16_t>(a.z + 25);
    s.SetVelocityX(1.9 * a.facing);
    s.SetVelocityZ(-0.5);
    // Adds to the downward speed the shot already has, so its path steepens as it flies.
    s.SetAccelerationZ(-0.2);
    f.match.effects.push_back(s);
  }
  if (a.stateFrame >= 17) a.vz = ApplyGravity(a.vz);
  HardLanding(f);
}

void SpecialShotCharge(ActorFrame& f) {
  Actor& a = f.me;
  Friction(a);
  if (a.stateFrame == 1) {
    a.vy = 0;
    if (a.specialShots < 5) {
      f.Sound(kSoundStatus);
      // One more per use, up to 5; carrying kind 6 fills the stock at once. At 5 nothing is gained
      // and no sound plays, yet the 26 frames are still spent.
      a.specialShots = a.carriedKind == 6 ? int16_t{5} : static_cast<int16_t>(a.specialShots + 1);
    }
  }
  if (a.stateFrame >= 26) a.ResetToStanding();
}

// ---- reflector -------------------------------------------------------------------------

HitBox ReflectingBox(const Actor& a) {
  // The box is 25 wide and starts 5 in front of the actor: at x 100 it covers 105 to 130 facing
  // right and 70 to 95 facing left.
  const int near = a.facing > 0 ? a.x + 5 : a.x - 30;
  return MakeHitBox(near, a.y - 5, a.z + 5, near + 25, a.y + 5, a.z + 40);
}

void Reflected(ActorFrame& f) {
  f.Sound(kSoundDeflect);
  f.match.score[f.player][4] += 5;
}

void ReflectItemsAndShots(ActorFrame& f) {
  const HitBox mirror = ReflectingBox(f.me);
  for (Item& item : f.match.items) {
    // An item sent back belongs to the reflecting player from then on, so this test skips it on
    // the next frame. Without the change of thrower it would flip direction again and again while
    // inside the box.
    if (item.thrower == f.player || !IsItemInFlight(item.state)) continue;
    const HitBox box = MakeHitBox(item.x - 3, item.y - 1, item.z - 5, item.x + 3, item.y + 1, item.z + 5);
    if (!BoxesOverlap(box, mirror)) continue;
    Reflected(f);
    item.thrower = f.player;
    item.tick = 1;
    item.vx = -item.vx;
    item.direction = static_cast<int16_t>(-item.direction);
  }
  for (Shot& s : f.match.shots) {
    // Changing the owner below protects a turned shot in the same way.
    if (s.owner == f.player) continue;
    // A shot's box is shallower in depth than in width, rounded up: size 10 gives 4, and size 3
    // still gives 1.
    const int depth = static_cast<int>(std::ceil(s.size * 0.33));
    const HitBox box = MakeHitBox(s.x - s.size, s.y - depth, s.z - s.size, s.x + s.size,
                                  s.y + depth, s.z + s.size);
    if (!BoxesOverlap(box, mirror)) continue;
    Reflected(f);
    s.owner = f.player;
    s.vx = -s.vx;
    s.vy = -s.vy;
    s.direction = static_cast<int16_t>(-s.direction);
  }
}

// Reflects from frame 3 for as long as the state lasts. Holding the opposite direction from frame
// 7 leads to the turn in 468, and letting go of A from frame 11 to the recoil in 445.
void Reflector(ActorFrame& f) {
  Actor& a = f.me;
  Friction(a);
  if (a.stateFrame == 1) a.vy = 0;
  if (a.stateFrame == 4) Arm(a);
  if (a.stateFrame >= 3) ReflectItemsAndShots(f);
  const bool turning = (f.Held(kButtonRight) && a.facing < 0) || (f.Held(kButtonLeft) && a.facing > 0);
  if (a.stateFrame >= 7 && turning) {
    a.actionState = 468;
    a.stateFrame = 0;
    return;
  }
  // On the sound frames 10, 19, 28 and so on the button is not looked at, so a release there takes
  // effect one frame later.
  if (a.stateFrame % 9 == 1) {
    f.Sound(kSoundShot);
  } else if (a.stateFrame >= 11 && !f.Held(kButtonA)) {
    a.actionState = 445;
    a.stateFrame = 0;
  }
}

// Nothing is reflected during these 8 frames, since only Reflector does that. Returning to 444 at
// frame 0 makes it arm again on its frame 4.
void ReflectorTurn(Actor& a, bool frameZero) {
  if (frameZero) {
    for (int16_t& flag : a.mayHit) flag = 0;
  }
  if (a.stateFrame == 4) a.facing = static_cast<int16_t>(-a.facing);
  if (a.stateFrame >= 8) {
    a.actionState = 444;
    a.stateFrame = 0;
  }
}

// ---- item lift -------------------------------------------------------------------------

void LiftItems(ActorFrame& f) {
  f.Sound(34);
  for (Item& item : f.match.items) {
    if (!IsItemLoose(item.state)) continue;
    item.state = ItemState::Rising;
    item.tick = 0;
    item.thrower = f.player;
    item.vx = item.vy = 0;
    item.vz = 1.0;
  }
}

void GroundLift(ActorFrame& f) {
  Friction(f.me);
  if (f.me.stateFrame == 1) {
    f.me.vy = 0;
    LiftItems(f);
  }
}

// The landing test is skipped on the first frame, so a lift begun at floor level is not ended at
// once.
void AirLift(ActorFrame& f, bool frameZero) {
  Actor& a = f.me;
  if (frameZero) {
    a.vx = a.vy = 0;
    a.vz = 0.26;
    LiftItems(f);
  } else if (f.landed) {
    a.Land();
  } else {
    // Bobs in a 60 frame cycle, half pulling down and half pushing up. The pull is slightly
    // stronger, 30 * 0.0205 against 30 * 0.02, so each cycle loses 0.015 of speed and the actor
    // slowly sinks.
    a.vz += a.stateFrame % 60 >= 30 ? 0.02 : -0.0205;
  }
}

void LaunchItems(ActorFrame& f) {
  Actor& a = f.me;
  Friction(a);
  if (a.stateFrame == 1) {
    f.Sound(35);
    for (Item& item : f.match.items) {
      // Items still in the Rising state are passed over, so launching too early leaves them
      // behind.
      if (item.state != ItemState::Hovering) continue;
      item.state = ItemState::Homing;
      item.tick = 0;
      item.throwPower = 2 * a.GetEffectiveThrowPower();
      item.live = 1;
    }
  }
  if (a.stateFrame < 30) return;
  // The same state ends both lifts: a ground user stands up, an airborne one starts to fall.
  if (a.z < 1) {
    a.ResetToStanding();
  } else {
    IntoFall(a);
  }
}

// ---- power throw -----------------------------------------------------------------------

void PowerThrowWindUp(ActorFrame& f) {
  Actor& a = f.me;
  FaceByHeldDirection(f);
  if (a.stateFrame == 1) {
    a.vy = 0;
    a.dashing = 0;
  }
  if (a.stateFrame % 12 == 1) f.Sound(kSoundShot);
  if (f.Held(kButtonB)) {
    Friction(a);
  } else if (a.stateFrame < 40) {
    a.ResetToStanding();
  } else {
    a.actionState = 381;
    a.stateFrame = 0;
  }
}

void PowerThrow(ActorFrame& f, bool frameZero) {
  Actor& a = f.me;
  if (frameZero) {
    a.vx = ComputeWalkVelocity(a);
    // Both values are read before ThrowItem, because they describe the hand before the throw and
    // are needed afterwards to find the item.
    const bool carrying = a.carriedKind != 0;
    const int16_t index = a.carriedItem;
    f.match.ThrowItem(f.player, f.others[0], f.others[1], f.others[2],
                      2.5 * a.GetEffectiveThrowPower());
    // Only an item that really left the hand is sped up.
    if (carrying && index >= 0 && index < kItemCount) {
      Item& item = f.match.items[index];
      item.state = 13;
      // Multiplies the speed the throw has just given, so it has to come after ThrowItem: 2
      // becomes 7.
      item.vx = item.vx * 3.5;
      item.piercing = 1;
    }
  }
  if (a.stateFrame <= 17) {
    Friction(a);
  } else {
    a.ResetToStanding();
  }
}

// ---- copy, power-up, rising blast --------------------------------------------------------

void CopyStrength(ActorFrame& f, bool frameZero) {
  Actor& a = f.me;
  if (frameZero) {
    Stop(a);
    a.boosted = 0;
    int16_t source = -1;
    if (f.Held(kButtonLeft)) {
      source = f.others[0];
    } else if (f.Held(kButtonUp)) {
      source = f.others[1];
    } else if (f.Held(kButtonRight)) {
      source = f.others[2];
    }
    if (source >= 0) {
      a.CopyEffectiveAttributes(f.match.actors[source]);
      a.copiedAttributes = 1;
    } else {
      a.ReloadAttributes();
      a.copiedAttributes = 0;
    }
    f.Sound(40);
  }
  if (a.stateFrame >= 15) IntoFall(a);
}

void PowerUp(ActorFrame& f, bool frameZero) {
  Actor& a = f.me;
  if (frameZero) {
    Stop(a);
    f.Sound(kSoundStatus);
  }
  if (a.stateFrame >= 21) {
    // Granted only on frame 21, so an actor knocked out of this state earlier gets nothing.
    a.powerTimer = 480;
    IntoFall(a);
  }
}

void RisingBlast(ActorFrame& f, bool frameZero) {
  Actor& a = f.me;
  if (frameZero) {
    a.raisedBox = 1;
    a.vz = 2.6;
    f.Sound(3);
    // This damage goes to the user himself: it is the price of the move.
    a.SetPendingDamage(3);
    a.invincibleTimer = 7;
    Shot blast = SkillShot(f, 4, 20, 17, 0, 0);
    blast.z = static_cast<int16_t>(a.z + 5);
    blast.SetVelocityZ(0.3);
    f.match.effects.push_back(blast);
    // Leaves before gravity and the landing test, so standing on the floor at take-off does not
    // count as landing.
    return;
  }
  const int16_t jump = a.GetEffectiveJump();
  // Holding both buttons adds lift for as many frames as the jump value. Jump 10 covers frames 4
  // to 13, each adding (1 + 1) * 0.32 = 0.64 before gravity.
  if (a.stateFrame >= 4 && a.stateFrame < jump + 4 && f.Held(kButtonA) && f.Held(kButtonB)) {
    a.vz += (jump * 0.1 + 1) * 0.32;
  }
  a.vz = ApplyGravity(a.vz);
  BounceOffWall(f);
  HardLanding(f);
}

}  // namespace

namespace {

using enum FrameRule;

void ReflectorRecoil(ActorFrame& f) {
  Friction(f.me);
  if (f.me.stateFrame >= 7) f.me.ResetToStanding();
}

constexpr StateRow kRows[] = {
    {439, 439, kCount, OrbCharge},
    {351, 351, kCount, TurningFan},
    {424, 424, kCount, [](ActorFrame& f) { ShotShower(f, f.me.stateFrame == 1); }},
    {453, 453, kCount, [](ActorFrame& f) { Lob(f, f.me.stateFrame == 1); }},
    {379, 379, kCount, SpecialShotCharge},
    {444, 444, kCount, Reflector},
    {445, 445, kCount, ReflectorRecoil},
    {468, 468, kCount, [](ActorFrame& f) { ReflectorTurn(f.me, f.me.stateFrame == 1); }},
    {348, 348, kCount, GroundLift},
    {349, 349, kCount, [](ActorFrame& f) { AirLift(f, f.me.stateFrame == 1); }},
    {350, 350, kCount, LaunchItems},
    {380, 380, kCount, PowerThrowWindUp},
    {381, 381, kCount, [](ActorFrame& f) { PowerThrow(f, f.me.stateFrame == 1); }},
    {403, 403, kCount, [](ActorFrame& f) { CopyStrength(f, f.me.stateFrame == 1); }},
    {317, 317, kCount, [](ActorFrame& f) { PowerUp(f, f.me.stateFrame == 1); }},
    {443, 443, kCount, [](ActorFrame& f) { RisingBlast(f, f.me.stateFrame == 1); }},
};

// The lookup result is used without a null test. That holds because this handler is registered
// only for states taken from the same table.
void StrikingState(ActorFrame& f) { StrikingFinisher(f, *FindStateRule(kStrikingFinishers, f.me.actionState)); }
void FiringState(ActorFrame& f) { FiringFinisher(f, *FindStateRule(kFiringFinishers, f.me.actionState)); }

}  // namespace

StateFamily KKFinisherSkillRows() {
  // Built on the first call and kept for the rest of the run. A new striking finisher needs only a
  // line in its table, as PerRule ties the handler to the rules listed there.
  static const FamilyRows rows =
      FamilyRows(kRows).PerRule(kStrikingFinishers, StrikingState)
          .PerRule(kFiringFinishers, FiringState);
  return rows.Rows();
}

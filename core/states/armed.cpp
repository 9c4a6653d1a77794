// Attacks with what is in hand: swinging and throwing a carried item, swinging and
// throwing a held player. The first frame of a swing may hand over to an item action
// or a skill; the states a long item uses are chosen there too.
#include "core/action_state.h"
#include "core/actor.h"
#include "core/event_abstract.h"
#include "core/geometry.h"
#include "core/item.h"
#include "core/shot.h"
#include "core/states/families.h"
#include "core/states/state_steps.h"
#include "core/states/paired_shots.h"

namespace {


bool TowardFacing(const ActorFrame& f) {
  return (f.Held(kButtonRight) && f.me.facing == 1) || (f.Held(kButtonLeft) && f.me.facing == -1);
}

bool SideHeld(const ActorFrame& f) { return f.Held(kButtonLeft) || f.Held(kButtonRight); }

// Friction acts on the other motion while depth speed decays by 4 percent a frame: 1.0 becomes
// 0.96.
void Glide(Actor& a) {
  Friction(a);
  a.vy = a.vy * 0.96;
}

void Throw(ActorFrame& f, double strength) {
  f.match.ThrowItem(f.player, f.others[0], f.others[1], f.others[2], strength);
}

// Shared by AirThrow and LandedThrow, so an early landing does not change the formula; a ground
// throw uses the throw power alone.
double AirThrowStrength(const Actor& a) {
  return ScaleThrowPower(a.GetEffectiveJump(), a.GetEffectiveThrowPower());
}

// A spark that stays by the swing; ability 60 with a kind-6 item.
void MakeSpark(ActorFrame& f) {
  Actor& a = f.me;
  Shot spark = MakeShotOfType(8, kUnlimitedLife, a, 0, 0, 8, f.match.bulletCells);
  // The offset follows the facing: from x = 100, a player facing left puts the spark at 88.
  spark.x = static_cast<int16_t>(a.x + 12 * a.facing);
  spark.y = a.y;
  spark.z = static_cast<int16_t>(a.z + 4);
  spark.SetVelocityX(0);
  spark.SetVelocityY(0);
  spark.blockable = 0;
  f.match.effects.push_back(spark);
  // GroundSwing reads this count and makes no spark at 2 or more, so it has to rise with each one
  // made.
  a.liveShots += 1;
}

// The thrust speed of a forward swing (114, 119). Set with the form on frame 1, it is
// the throw's: 0.6 toward the facing side, else none; set with the sound on frame 3, a
// run is slowed to 0.6 of itself instead.
void Thrust(ActorFrame& f, int16_t frame) {
  Actor& a = f.me;
  if (frame == 1) {
    a.vx = TowardFacing(f) ? 0.6 * a.facing : 0.0;
  } else if (a.dashing != 0) {
    a.vx = a.vx * 0.6;
  } else if (TowardFacing(f)) {
    // With neither a run nor the facing direction held, vx keeps the value it had.
    a.vx = 0.6 * a.facing;
  }
}

// A swing picks its form on frame 1 and keeps it as its state: 114 or 119 with a direction held,
// 111 or 116 without, the second of each pair for long items. Later frames read the form back from
// actionState, not from the buttons.
void GroundSwing(ActorFrame& f) {
  Actor& a = f.me;
  const ModeRules& rules = f.match.rules;
  if (a.stateFrame == 1) {
    const int16_t kind = a.carriedKind;
    const bool longItem = IsLongItemKind(kind);
    // Each pair is a condition and the state to enter. A hand-over returns at once, so neither Arm
    // nor the choice of form below touches the new state.
    if (f.EnterFirst({{f.Ability(75) && SideHeld(f), 422},
                      {(kind == 3 || kind == 7) && f.Ability(16), 308},
                      {kind == 1 && f.Ability(52), 337},
                      {kind == 2 && rules.kind2SwingVolleys && CarriedCharge(f) >= 1, 151},
                      {f.Ability(62) && kind == 11, 351},
                      {f.Ability(15) && kind == 4, 437},
                      {f.Ability(7), longItem ? int16_t{328} : int16_t{324}},
                      {kind == 5 && CarriedCharge(f) != 0, 161}})) {
      return;
    }
    Arm(a);
    if (TowardFacing(f) || f.Held(kButtonUp) || f.Held(kButtonDown)) {
      a.actionState = longItem ? int16_t{119} : int16_t{114};
      DepthSteer(f, 0.4);
    } else {
      a.vy = 0;
      a.actionState = longItem ? int16_t{116} : int16_t{111};
    }
  }
  // Both flags are read after frame 1 has chosen the form; read earlier, a swing that began as 111
  // would miss a thrust set for frame 1.
  const bool thrust = a.actionState == 114 || a.actionState == 119;
  const bool longSwing = a.actionState == 116 || a.actionState == 119;
  if (a.stateFrame == 3) {
    f.Sound(kSoundShot);
    if (a.specialShots >= 1) FirePairedShots(a, f.match);
    if (f.Ability(60) && a.carriedKind == 6 && a.liveShots < 2) MakeSpark(f);
  }
  if (thrust && a.stateFrame == rules.swingThrustFrame) Thrust(f, rules.swingThrustFrame);
  const int32_t end = longSwing ? 24 : 18;
  if (BeforeTheEnd(f, end)) {
    // A thrust keeps its speed through frame 14 and slows from 15 on; the standing forms slow from
    // the start.
    if (!thrust || a.stateFrame >= 15) Glide(a);
    return;
  }
  // Taken before ResetToStanding, which ends the state this test reads. Only the standing long
  // swing (116) can pass into 176.
  const bool stance = a.actionState == 116 && a.carriedKind == 12 && f.Held(kButtonA);
  a.ResetToStanding();
  if (stance) f.EnterFirst({{true, 176}});
}

void AirSwing(ActorFrame& f) {
  Actor& a = f.me;
  if (a.stateFrame == 1) {
    const int16_t kind = a.carriedKind;
    const bool longItem = IsLongItemKind(kind);
    // Unlike the ground swing, a hand-over does not return: it skips Arm and the long form, but
    // the body still falls this frame.
    if (!f.EnterFirst({{f.Ability(75) && SideHeld(f), 423},
                       {kind == 3 && f.Ability(91), 373},
                       {(kind == 3 || kind == 7) && f.Ability(16), 310},
                       {kind == 1 && f.Ability(52), 339},
                       {kind == 2 && f.match.rules.kind2SwingVolleys && CarriedCharge(f) >= 1 &&
                            f.Held(kButtonA) && a.leaderClass != 1,
                        157},
                       {kind == 4 && f.Ability(55), 382},
                       {kind == 4 && f.Ability(15), 438},
                       {f.Ability(7), longItem ? int16_t{330} : int16_t{326}}})) {
      if (longItem) a.actionState = 118;
      Arm(a);
    }
  }
  if (a.stateFrame == 3) f.Sound(kSoundShot);
  FallAndLand(f);
}

// The form is chosen on frame 1 and the item leaves the hand on frame 7. The state ends at frame
// 16, or at 21 for a long item.
void GroundThrow(ActorFrame& f) {
  Actor& a = f.me;
  if (a.stateFrame == 1) {
    const bool longItem = IsLongItemKind(a.carriedKind);
    if (TowardFacing(f)) {
      a.actionState = longItem ? int16_t{129} : int16_t{124};
      DepthSteer(f, 0.4);
      a.vx = 0.6 * a.facing;
    } else if (f.Held(kButtonUp) || f.Held(kButtonDown)) {
      a.actionState = longItem ? int16_t{129} : int16_t{124};
      DepthSteer(f, 0.4);
      // Up or down alone also gives the moving form, but it steers only in depth.
      a.vx = 0;
    } else {
      a.vy = 0;
      if (longItem) a.actionState = 126;
    }
  }
  if (a.stateFrame == 7) {
    // This comes before Throw, so entering 380 skips the ordinary release.
    if (f.Ability(93) && f.Held(kButtonB) && f.EnterFirst({{true, 380}})) return;
    Throw(f, a.GetEffectiveThrowPower());
  }
  const bool thrust = a.actionState == 124 || a.actionState == 129;
  if (!thrust || a.stateFrame >= 15) Glide(a);
  const bool longThrow = a.actionState == 126 || a.actionState == 129;
  if (a.stateFrame >= (longThrow ? 21 : 16)) a.ResetToStanding();
}

// The frame count runs only while airborne: a throw that lands early goes on standing.
void AirThrow(ActorFrame& f) {
  Actor& a = f.me;
  if (a.stateFrame == 0 && IsLongItemKind(a.carriedKind)) a.actionState = 128;
  // The count starts at 0 and rises only at the end of an airborne frame. A landing at 6 or later
  // comes after the release; an earlier one leaves it to LandedThrow.
  if (a.stateFrame == 6) Throw(f, AirThrowStrength(a));
  a.vz = ApplyGravity(a.vz);
  BounceOffWall(f);
  if (!f.landed) {
    a.stateFrame += 1;
  } else if (a.stateFrame >= 6) {
    a.Land();
  } else {
    a.z = 0;
    a.vz = 0;
    a.vy = 0;
    a.vx = a.vx * 0.6;
    // stateFrame is kept, so LandedThrow resumes the count. After a landing at 4, it handles 4 and
    // 5 and throws on 6, once in all.
    a.actionState = a.actionState == 128 ? int16_t{130} : int16_t{125};
  }
}

void LandedThrow(ActorFrame& f) {
  Actor& a = f.me;
  // The test needs the count from before the increment, to match the 6 that AirThrow checks before
  // its own.
  const int32_t before = a.stateFrame;
  a.stateFrame += 1;
  if (before == 6) Throw(f, AirThrowStrength(a));
  const ModeRules& rules = f.match.rules;
  const int32_t end = a.actionState == 130 ? rules.longLandedThrowEnd : 16;
  if (BeforeTheEnd(f, end)) {
    Friction(a);
  } else {
    a.Land();
  }
}

void HeldSwing(ActorFrame& f) {
  Actor& a = f.me;
  const bool ground = a.actionState == 131;
  if (a.stateFrame == 1) {
    const bool handedOver = ground ? f.EnterFirst({{f.Ability(130), 469}, {f.Ability(131), 471}})
                                   : f.EnterFirst({{f.Ability(130), 470}});
    // A ground hand-over stops here, while an air one goes on so that FallAndLand still moves the
    // body.
    if (handedOver && ground) return;
    if (!handedOver) {
      if (ground) a.vy = 0;
      Arm(a);
    }
  }
  const int32_t frame = a.stateFrame;
  if (frame == (ground ? 3 : f.match.rules.heldAirSwingSoundFrame)) f.Sound(kSoundShot);
  // Swung in front instead of overhead.
  if (frame >= 8) {
    // The sideways offset mirrors with the facing: 24 when facing right, -24 when facing left.
    f.carryDx = static_cast<int16_t>(24 * a.facing);
    f.carryDy = 0;
    f.carryDz = 10;
  }
  if (!ground) {
    FallAndLand(f);
    return;
  }
  Friction(a);
  if (a.stateFrame >= 24) a.ResetToStanding();
}

void ReleaseHeldPlayer(ActorFrame& f) {
  Actor& a = f.me;
  // The range test guards the array index when nobody is held. The hold is cleared and the sound
  // requested even if no body is thrown.
  if (a.heldPlayer >= 0 && a.heldPlayer < kPlayerCount) {
    Actor& held = f.match.actors[a.heldPlayer];
    // Only a player still in the Downed state is thrown; one who has left it is merely let go.
    if (held.actionState == ActionState::Downed) {
      BodyThrow(f, held);
      held.downCounter = 1500;
    }
  }
  a.heldPlayer = kNoPlayer;
  f.Sound(kSoundShot);
}

void HeldThrow(ActorFrame& f) {
  Actor& a = f.me;
  const bool ground = a.actionState == 141;
  const int32_t frame = a.stateFrame;  // a landing on frame 7 still lets go
  if (ground) {
    Friction(a);
    if (a.stateFrame == 1) a.vy = 0;
  } else {
    const bool handedOver = a.stateFrame == 1 && f.EnterFirst({{f.Ability(79), 360}});
    FallAndLand(f);
    if (handedOver) return;
  }
  if (frame == 7) {
    ReleaseHeldPlayer(f);
    // Only the ground throw adds these 5 points; the air throw shares the release but not the
    // score.
    if (ground) f.match.score[f.player][0] += 5;
  }
  if (ground && a.stateFrame >= 21) a.ResetToStanding();
}

}  // namespace

// With no carried item the charge reads as 0, so the callers' tests for a charge simply fail.
int16_t CarriedCharge(const ActorFrame& f) {
  const Item* carried = CarriedItemOf(f.match, f.me);
  return carried != nullptr ? carried->charge : int16_t{0};
}

void BodyThrow(ActorFrame& f, Actor& held) {
  const Actor& a = f.me;
  // A grabStrength of 1 gives a speed of 2.0 and 3 gives 1.0, signed by the thrower's facing.
  held.vx = (2.5 - 0.5 * held.grabStrength) * a.facing;  // a firmer grip flies less far
  held.vz = 3.5;
  held.facing = static_cast<int16_t>(-a.facing);
  Arm(held);
  held.actionState = f.Ability(14) ? int16_t{319} : ActionState::ThrownBody;
  // The count restarts with the new state; otherwise the thrown state would begin at the count of
  // the old one.
  held.stateFrame = 0;
  held.lastAttacker = f.player;
}

namespace {

using enum FrameRule;

// Forms chosen in mid-state need rows too: a swing begun as 111 may be 119 on the next frame. The
// kOwn handlers advance stateFrame themselves and start from 0, while the kCount handlers leave
// that to the caller and test for 1 as their first frame.
constexpr StateRow kRows[] = {
    {111, 111, kCount, GroundSwing},
    {113, 113, kCount, AirSwing},
    {114, 114, kCount, GroundSwing},
    {116, 116, kCount, GroundSwing},
    {118, 118, kCount, AirSwing},
    {119, 119, kCount, GroundSwing},
    {121, 121, kCount, GroundThrow},
    {123, 123, kOwn, AirThrow},  // counts only in the air
    {124, 124, kCount, GroundThrow},
    {125, 125, kOwn, LandedThrow},
    {126, 126, kCount, GroundThrow},
    {128, 128, kOwn, AirThrow},
    {129, 129, kCount, GroundThrow},
    {130, 130, kOwn, LandedThrow},
    {131, 131, kCount, HeldSwing},
    {133, 133, kCount, HeldSwing},
    {141, 141, kCount, HeldThrow},
    {143, 143, kCount, HeldThrow},
};

}  // namespace

// The handlers sit in an unnamed namespace, so code elsewhere reaches them through these rows and
// not by name.
StateFamily ArmedRows() { return kRows; }

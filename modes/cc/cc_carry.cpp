// Racers lifting and throwing other racers, and the attacks made in the water.
#include "core/action_state.h"
#include "core/actor.h"
#include "core/event_abstract.h"
#include "core/geometry.h"
#include "core/states/state_steps.h"
#include "modes/cc/cc_states.h"

namespace {

constexpr int32_t kThrowPoints = 5;

void Throw(CCFrame& f) {
  f.match.ThrowItem(f.player, f.others[0], f.others[1], f.others[2], f.me.GetEffectiveThrowPower());
}

// The reset comes first, so that the state left at the end is WaterStand and not the one the reset
// sets.
void EndInWater(Actor& a) {
  a.ResetToStanding();
  a.actionState = ActionState::WaterStand;
}

// Lifted overhead: from frame 8 the held racer hangs out in front at chest height.
void HeaveOffset(CCFrame& f) {
  if (f.me.stateFrame < 8) return;
  // Facing left gives -24. CarryHeldRacer applies the offset after the state step, to a held racer
  // who is lying down.
  f.carryDx = static_cast<int16_t>(24 * f.me.facing);
  f.carryDz = 10;
}

// Runs 131, 133 and 245. The airborne 133 has no end frame here: it falls until the motion step's
// landing rule ends it, while the other two end at frame 24.
void Heave(CCFrame& f) {
  Actor& a = f.me;
  if (a.actionState != 133) Friction(a);
  if (a.stateFrame == 1) {
    if (a.actionState != 133) a.vy = 0;
    Arm(a);
  }
  if (a.stateFrame == (a.actionState == 133 ? 1 : 3)) f.Sound(kSoundShot);
  HeaveOffset(f);
  if (a.actionState == 133) {
    Gravity(a);
    BounceOffWall(f);
  } else if (a.stateFrame >= 24) {
    if (a.actionState == 245) {
      EndInWater(a);
    } else {
      a.ResetToStanding();
    }
  }
}

// A downed racer held is thrown; whoever else is held is only let go. True when one
// was thrown.
bool ThrowHeldRacer(CCFrame& f) {
  Actor* held = Seized(f);
  f.me.heldPlayer = kNoPlayer;
  f.Sound(kSoundShot);
  if (held == nullptr || held->actionState != ActionState::Downed) return false;
  BodyThrow(f, *held);
  held->y = f.me.y;
  held->downCounter = 1500;
  return true;
}

void ThrowRacer(CCFrame& f) {
  Actor& a = f.me;
  const int16_t s = a.actionState;
  if (s == 141) {
    Friction(a);
    if (a.stateFrame == 1) a.vy = 0;
  }
  if (a.stateFrame == 7) {
    // Fetched before the throw, because ThrowHeldRacer clears heldPlayer. It cannot be null where
    // the damage is added, since a null racer makes ThrowHeldRacer return false.
    Actor* held = Seized(f);
    if (ThrowHeldRacer(f) && s == 141) {
      // The damage comes from the thrown racer's own parameter and is credited to the thrower: a
      // value of 20 costs him 40.
      held->AddDamageFrom(f.player, static_cast<int16_t>(2 * held->cpuParams[1]));
    }
    if (s != 143) f.match.score[f.player][0] += kThrowPoints;
  }
  if (s == 143) {
    Gravity(a);
    BounceOffWall(f);
  } else if (a.stateFrame >= 21) {
    if (s == 246) {
      EndInWater(a);
    } else {
      a.ResetToStanding();
    }
  }
}

void WaterSwing(CCFrame& f) {
  Actor& a = f.me;
  if (a.stateFrame == 1) {
    // Only the state number changes, so the frame count runs on and the swing continues under
    // 243's own row of attack boxes.
    if (IsLongItemKind(a.carriedKind)) a.actionState = 243;
    Arm(a);
  }
  if (a.stateFrame == 3) f.Sound(kSoundShot);
  if (a.stateFrame >= 24) EndInWater(a);
}

void WaterThrow(CCFrame& f) {
  Actor& a = f.me;
  if (a.stateFrame == 1 && IsLongItemKind(a.carriedKind)) a.actionState = 244;
  if (a.stateFrame == 7) Throw(f);
  if (a.stateFrame >= 16) EndInWater(a);
}

// A swimmer strikes or throws the way he steers.
void SwimSteer(CCFrame& f) {
  // Left wins when both sides are held. Facing must be set before vx, which takes its sign from
  // it: with raceAttrs[2] at 3, swimming left gives -1.8.
  Actor& a = f.me;
  const bool right = f.Held(kButtonRight), left = f.Held(kButtonLeft);
  if (right) a.facing = 1;
  if (left) a.facing = -1;
  a.vx = right || left ? RaceWalkVelocity(a) : 0;
  a.vz = f.Held(kButtonUp) ? 1 : (f.Held(kButtonDown) ? -1 : 0);
}

void SwimAttack(CCFrame& f) {
  Actor& a = f.me;
  const bool strike = a.actionState == 251;
  // The pad is read on frame 1 only; this handler then leaves the velocity alone until the move
  // ends in Float.
  if (a.stateFrame == 1) {
    SwimSteer(f);
    if (strike) Arm(a);
  }
  if (a.stateFrame == 3) f.Sound(kSoundShot);
  if (!strike && a.stateFrame == 7) Throw(f);
  if (a.stateFrame >= (strike ? 28 : 20)) ResetKeepingVz(a, ActionState::Float);
}

}  // namespace

// CCStateTable joins these rows with the other families. 251 and 252 can share a row because
// SwimAttack tells strike from throw by the state number.
StateFamily CCCarryRows() {
  using S = StateRow;
  constexpr FrameRule kCount = FrameRule::kCount;
  static const S rows[] = {
      {131, 131, kCount, OnCourse<Heave>},
      {133, 133, kCount, OnCourse<Heave>},
      {141, 141, kCount, OnCourse<ThrowRacer>},
      {143, 143, kCount, OnCourse<ThrowRacer>},
      {241, 241, kCount, OnCourse<WaterSwing>},
      {242, 242, kCount, OnCourse<WaterThrow>},
      {243, 243, kCount, OnCourse<WaterSwing>},
      {244, 244, kCount, OnCourse<WaterThrow>},
      {245, 245, kCount, OnCourse<Heave>},
      {246, 246, kCount, OnCourse<ThrowRacer>},
      {251, 252, kCount, OnCourse<SwimAttack>},
  };
  return rows;
}

// The skills fought on the ground: multi-hit strings, the blows that show their hit, the
// charge-level stance, the spinning parry, the landing uppercut and the rising counter.
#include "core/action_state.h"
#include "core/actor.h"
#include "core/event_abstract.h"
#include "core/geometry.h"
#include "core/shot.h"
#include "modes/kk/kk_frame.h"
#include "core/states/state_steps.h"
#include "platform/platform.h"

namespace {

constexpr int16_t kMaxChargeLevel = 5;

// ---- ground strings ----------------------------------------------------------------

struct GroundString {
  int16_t state;
  int16_t first, step, last;  // arming frames first, first + step, ... up to last
  int32_t end;                // standing up at this frame
};

constexpr GroundString kGroundStrings[] = {
    {312, 1, 6, 13, 25}, {337, 1, 6, 13, 25}, {324, 1, 6, 13, 19}, {328, 1, 6, 13, 19},
    {390, 1, 6, 13, 19}, {392, 1, 8, 17, 24}, {451, 1, 5, 16, 21},
};

void RunGroundString(ActorFrame& f, const GroundString& s) {
  Actor& a = f.me;
  const int32_t sf = a.stateFrame;
  Friction(a);
  if (FirstRun(a)) a.vy = 0;
  if (OnBeat(sf, s.first, s.step, s.last)) {
    Arm(a);
    f.Sound(kSoundShot);
  }
  if (sf >= s.end) a.ResetToStanding();
}

void SlowingBlow(ActorFrame& f) {
  Actor& a = f.me;
  a.vx = a.vx * 0.92;
  a.vy = a.vy * 0.9;
  if (FirstRun(a)) {
    f.Sound(kSoundShot);
    Arm(a);
  }
  if (a.stateFrame >= 24) a.ResetToStanding();
}

// Keeps whatever speed it started with: from a dash it slides on, hitting as it goes.
void SlidingString(ActorFrame& f) {
  Actor& a = f.me;
  if (a.stateFrame % 6 == 1) Arm(a);
  if (FirstRun(a)) f.Sound(36);
  if (a.stateFrame >= 35) a.ResetToStanding();
}

// ---- impact blows ------------------------------------------------------------------

// Stands up at frame 30, sliding to a stop until then.
void ImpactShown(ActorFrame& f) {
  Actor& a = f.me;
  if (a.stateFrame < 30) {
    Friction(a);
  } else {
    a.ResetToStanding();
  }
}

// The first frame that finds the hit landed shows it once and goes on as `shown`.
void ImpactBlow(ActorFrame& f, int16_t shown) {
  Actor& a = f.me;
  if (FirstRun(a)) {
    f.Sound(kSoundShot);
    a.vy = 0;
    Arm(a);
  }
  if (HitLanded(a)) {
    StillEffect(f, 4, 20, 20, 8, a.x + 15 * a.facing, a.y, a.z + 22).blockable = 0;
    a.actionState = shown;
  }
  ImpactShown(f);
}

// ---- charge-level stance -----------------------------------------------------------

void ChargeStance(ActorFrame& f) {
  Actor& a = f.me;
  const int32_t sf = a.stateFrame;
  const bool charging = a.actionState == 363;
  Friction(a);
  if (f.Held(kButtonRight)) {
    a.facing = 1;
  } else if (f.Held(kButtonLeft)) {
    a.facing = -1;
  }
  if (FirstRun(a)) {
    Arm(a);
    a.vy = 0;
  }
  if (sf == 5) {
    f.Sound(kSoundShot);
    if (charging && a.chargeLevel < kMaxChargeLevel) a.chargeLevel += 1;
  }
  // The raised power is spent on the hit it lands.
  if (((sf >= 2 && sf <= 4) || (sf >= 6 && sf <= 14)) && HitLanded(a)) a.chargeLevel = 0;
  if (sf < 15) return;
  if (!f.Held(kButtonA)) {
    a.ResetToStanding();
    return;
  }
  a.dashing = 0;
  if (!charging && f.Held(kButtonUp)) {
    EnterAt(a, 363);
  } else if (charging && f.Held(kButtonDown)) {
    EnterAt(a, 362);
  }
}

// ---- parry, uppercut, rising counter -----------------------------------------------

void SpinningParry(ActorFrame& f) {
  Actor& a = f.me;
  if (FirstRun(a)) a.vx = a.vy = a.vz = 0;
  if (a.stateFrame % 15 == 1) {
    Arm(a);
    f.Sound(41);
  }
  if (a.stateFrame >= 37) {
    a.ResetToStanding();
    a.invincibleTimer = 3;
  }
}

void LandingUppercut(ActorFrame& f) {
  Actor& a = f.me;
  Friction(a);
  if (FirstRun(a)) {
    a.raisedBox = 0;
    f.Sound(kSoundStatus);
    Arm(a);
  }
  if (a.stateFrame >= 30) a.ResetToStanding();
}

void RisingCounter(ActorFrame& f) {
  Actor& a = f.me;
  if (FirstRun(a)) {
    f.Sound(42);
    return;
  }
  if (a.stateFrame <= 34) {
    Friction(a);
  } else {
    EnterAt(a, 419);
  }
}

void CounterBlow(ActorFrame& f) {
  Actor& a = f.me;
  if (FirstRun(a)) Arm(a);
  if (a.stateFrame == 1 || a.stateFrame == 8) WhiteFlash(f.match);
  if (a.stateFrame < 25) {
    Friction(a);
  } else {
    a.ResetToStanding();
  }
}

}  // namespace

namespace {

// Three blows in one: armed again on frames 6 and 11.
void TripleStrike(ActorFrame& f) {
  Actor& a = f.me;
  Friction(a);
  if (a.stateFrame == 1) a.vy = 0;
  if (a.stateFrame == 1 || a.stateFrame == 6 || a.stateFrame == 11) {
    Arm(a);
    f.Sound(kSoundShot);
  }
  if (a.stateFrame >= 15) a.ResetToStanding();
}

}  // namespace

namespace {

using enum FrameRule;

constexpr StateRow kRows[] = {
    {301, 301, kCount, TripleStrike},
    {335, 335, kCount, LandingUppercut},
    {357, 357, kCount, SlidingString},
    {362, 362, kCount, ChargeStance},
    {363, 363, kCount, ChargeStance},
    {364, 364, kCount, SlowingBlow},
    {394, 394, kCount, [](ActorFrame& f) { ImpactBlow(f, 395); }},
    {397, 397, kCount, [](ActorFrame& f) { ImpactBlow(f, 398); }},
    {395, 395, kCount, ImpactShown},
    {398, 398, kCount, ImpactShown},
    {409, 409, kCount, SpinningParry},
    {418, 418, kCount, RisingCounter},
    {419, 419, kCount, CounterBlow},
};

void GroundStringState(ActorFrame& f) { RunGroundString(f, *FindStateRule(kGroundStrings, f.me.actionState)); }

}  // namespace

StateFamily KKGroundSkillRows() {
  static const FamilyRows rows =
      FamilyRows(kRows).PerRule(kGroundStrings, GroundStringState);
  return rows.Rows();
}

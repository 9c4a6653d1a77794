// What a carried item's charge pays for (the spell charge and its two
// spell moves, the spell card), the charges that the skills share, the parry and the
// long-item stance.
#include <algorithm>
#include <numbers>

#include "core/action_state.h"
#include "core/actor.h"
#include "core/event_abstract.h"
#include "core/geometry.h"
#include "core/shot.h"
#include "core/states/card_volley.h"
#include "core/states/charges.h"
#include "core/states/families.h"
#include "core/states/state_steps.h"
#include "platform/platform.h"

namespace {

// The carried item's record; null when nothing is carried (nothing to spend).
Item* CarriedItem(ActorFrame& f) { return CarriedItemOf(f.match, f.me); }

constexpr float kPi = std::numbers::pi_v<float>;

// ---- charges -----------------------------------------------------------------------

// The item's own spell charge, on foot and in the air.
constexpr ChargeRule kSpellCharge{156, 70, 12, 158, false};
constexpr AirChargeRule kAirSpellCharge{157, 156, 12};

// A ready charge turns into its finisher.
void EnterFinisher(ActorFrame& f, int16_t next) { f.EnterFirst({{true, next}}); }

}  // namespace

// Right wins when both are held; with neither the facing stays as it was.
void FaceByHeldDirection(ActorFrame& f) {
  if (f.Held(kButtonRight)) {
    f.me.facing = 1;
  } else if (f.Held(kButtonLeft)) {
    f.me.facing = -1;
  }
}

// Enters the strike at frame 7, so the arming and the sound are done here instead of being left to
// the frames it skips.
void StrikeFromChargeMiddle(ActorFrame& f) {
  Actor& a = f.me;
  a.actionState = ActionState::StrikeA;
  a.stateFrame = 7;
  a.dashing = 0;
  Arm(a);
  f.Sound(kSoundShot);
}

// For the spell charge (limit 70), letting go before frame 70 returns to standing, letting go from
// 70 to 89 enters the finisher at once, and at 90 the finisher comes even with A still held.
void RunGroundCharge(ActorFrame& f, const ChargeRule& rule) {
  Actor& a = f.me;
  Friction(a);
  a.vy = 0;
  a.dashing = 0;
  FaceByHeldDirection(f);
  if (a.stateFrame == 5) f.Sound(rule.sound);
  if (f.Held(kButtonA) && a.stateFrame < rule.limit + 20) return;
  if (a.stateFrame >= rule.limit) {
    EnterFinisher(f, rule.next);
  } else if (rule.shortPressStrikes) {
    // Before frame 5 a released press changes nothing yet: let go on frame 2, the charge runs on
    // and strikes at frame 5, unless A is held again by then.
    if (a.stateFrame >= 5) StrikeFromChargeMiddle(f);
  } else {
    a.ResetToStanding();
  }
}

// In the air a charge never reaches its finisher, however long it is held; it has to land first.
void RunAirCharge(ActorFrame& f, const AirChargeRule& rule) {
  Actor& a = f.me;
  a.vz = ApplyGravity(a.vz);
  FaceByHeldDirection(f);
  if (a.stateFrame == 5) f.Sound(rule.sound);
  // Tested before the landing, so letting go on the very frame of touchdown gives a fall and not
  // the ground charge.
  if (!f.Held(kButtonA)) {
    a.actionState = ActionState::Fall;
    a.stateFrame = 0;
    return;
  }
  if (!f.landed) return;
  a.z = 0;
  a.vx = a.vy = a.vz = 0;
  // stateFrame is deliberately not reset: 40 frames charged in the air leave 30 to the ground
  // charge's limit of 70.
  a.actionState = rule.ground;
  a.dashing = 0;
  a.raisedBox = 0;
}

namespace {

// ---- spell moves ---------------------------------------------------------------------

void SpellRelease(ActorFrame& f) {
  Actor& a = f.me;
  const bool shooter = a.leaderClass == 4;
  // The cost is not checked against the charge; a shortfall goes below zero, and the next call
  // turns it into a spell break.
  SpendCarriedCharge(f, shooter ? 25 : 15);
  SpellBreakIfSpent(f);
  a.actionState = shooter ? ActionState::SpellShot : ActionState::SpellMove;
  // Both moves give their invincibility on frame 0 and count frames themselves, so they must start
  // from 0.
  a.stateFrame = 0;
}

void SpellMove(ActorFrame& f) {
  Actor& a = f.me;
  // Given once, on entry. The value equals this move's length of 45 frames; the spell shot gets
  // the same 45 but lasts 70.
  if (a.stateFrame == 0) a.invincibleTimer = 45;
  a.stateFrame += 1;
  if (a.stateFrame == 10) {
    Arm(a);
    WhiteFlash(f.match);
    f.Sound(13);
  }
  if (a.stateFrame >= 45) a.ResetToStanding();
}

void SpellShot(ActorFrame& f) {
  Actor& a = f.me;
  if (a.stateFrame == 0) a.invincibleTimer = 45;
  a.stateFrame += 1;
  if (a.stateFrame == 5) {
    WhiteFlash(f.match);
    // A spell break on release cleared only the charge, so the item's strengthA still counts in
    // this shot.
    Shot s = CarriedItemShot(f);
    s.type = 31;
    // Worked out again because the type has just changed; the picture depends on it.
    s.graphic = ShotGraphic(s.type, s.cell, f.match.bulletCells);
    s.power = static_cast<int16_t>(s.power + 70);
    s.size = 20;
    s.lifetime = s.lifeLeft = 60;
    // Adds a depth speed of about 0.87 times vx and leaves vx itself alone.
    s.SetVelocityY(FloatSin(kPi / 3) * s.vx);
    f.match.shots.push_back(s);
    f.Sound(14);
  }
  if (a.stateFrame >= 70) a.ResetToStanding();
}

void SpellCard(ActorFrame& f) {
  Actor& a = f.me;
  Friction(a);
  if (a.stateFrame == 1) a.vy = 0;
  // Nothing is spent or healed before frame 33, so leaving the state earlier costs no charge.
  if (a.stateFrame < 33) return;
  Item* item = CarriedItem(f);
  const int16_t c = item != nullptr ? item->charge : int16_t{0};
  // Recovery classes run 0..3; an odd value must not divide by zero.
  const int per_use = 12 / (4 - std::clamp<int16_t>(a.recoveryClass, 0, 3));
  // Recovery classes 0 to 3 allow 3, 4, 6 and 12 units, capped by the charge. Class 2 with a
  // charge of 4 uses 4: 28 vitality and 12 on the score. With no item n is 0, and the state simply
  // ends with its sound.
  const int n = std::min<int>(per_use, c);
  a.SetHp(a.vitality + 7 * n);
  if (item != nullptr) {
    // Both strengths drop along with the charge, so healing also weakens the item's later shots.
    item->charge = static_cast<int16_t>(item->charge - n);
    item->strengthA = static_cast<int16_t>(item->strengthA - n);
    item->strengthB = static_cast<int16_t>(item->strengthB - n);
  }
  f.Sound(8);
  f.match.score[f.player][2] += 3 * n;
  a.ResetToStanding();
}

// ---- parry ---------------------------------------------------------------------------

bool AttackerClose(const ActorFrame& f) {
  const int16_t k = f.me.lastAttacker;
  // Rejects an index outside the players before it is used on actors.
  if (k < 0 || k >= kPlayerCount) return false;
  const Actor& o = f.match.actors[k];
  const Actor& a = f.me;
  // The limits are exclusive: 29 apart in x still counts as close, 30 does not.
  return std::abs(a.x - o.x) < 30 && std::abs(a.y - o.y) < 5 && std::abs(a.z - o.z) < 32;
}

// Serves both the Parry state and 410, which differ here only in the state number.
void Parry(ActorFrame& f) {
  Actor& a = f.me;
  if (a.stateFrame == 1) {
    // The counters come first: entering one skips the push-back and the parry sound.
    if (f.EnterFirst({{f.Ability(22), 409}, {f.Ability(107) && AttackerClose(f), 434}})) return;
    // The frame count runs on, so 410 continues with the recovery below instead of starting this
    // step again.
    if (f.Ability(34)) a.actionState = 410;
    const ModeRules& rules = f.match.rules;
    if (rules.parryPushesBack) {
      a.vx = -1.05 * a.facing;
      a.vy = a.vz = 0;
    }
    if (rules.parrySound >= 0) f.Sound(rules.parrySound);
    return;
  }
  Friction(a);
  if (a.stateFrame >= 24) {
    a.ResetToStanding();
    a.invincibleTimer = 5;
  }
}

// ---- item stance ---------------------------------------------------------------------

void ItemStance(ActorFrame& f) {
  Friction(f.me);
  f.me.vy = 0;
  if (!f.Held(kButtonA)) f.me.ResetToStanding();
}

// Right beats left and up beats down when both are held. The facing is not touched, so the actor
// can back away while still pointing the item ahead.
void ItemStanceWalk(ActorFrame& f) {
  Actor& a = f.me;
  a.vx = f.Held(kButtonRight) ? 1.0 : (f.Held(kButtonLeft) ? -1.0 : 0.0);
  a.vy = f.Held(kButtonUp) ? -1.0 : (f.Held(kButtonDown) ? 1.0 : 0.0);
  if (f.Ability(72)) a.vx = a.vx * 1.4;
  if (!f.Held(kButtonA)) {
    a.actionState = f.match.rules.stanceExitWalk;
    a.stateFrame = 0;
  }
}

// The long item's tip sweeps the floor ahead: whoever lies there is struck again.
void SweepDowned(ActorFrame& f) {
  const Actor& a = f.me;
  // At x = 100 facing left the tip is at 76 and the box covers 68 to 84.
  const int tip = a.x + 24 * a.facing;
  const HitBox sweep = MakeHitBox(tip - 8, a.y - 4, a.z - 1, tip + 8, a.y + 4, a.z);
  const Item* item = CarriedItem(f);
  const int16_t strength = item != nullptr ? item->strengthA : int16_t{0};
  // Whole-number half: a strength of 7 sweeps with 3, and with no item the sweep has 0.
  SweepDownedIn(f, sweep, strength / 2);
}

void ItemStanceDash(ActorFrame& f) {
  Actor& a = f.me;
  a.dashing = 1;
  if (a.stateFrame == 1) a.vx = RunVelocity(f) * 1.2;
  if (a.PressedRight() || a.PressedLeft()) a.vx = RunVelocity(f);
  // Arming again every 10 frames renews the dash's own attack, while the sweep for those lying
  // down runs on its own beat of 4.
  if (a.stateFrame % 10 == 0) Arm(a);
  if (a.stateFrame % 4 == 0) SweepDowned(f);
  DashDepthSpeed(f);
  if (a.vx == 0 && a.vy == 0) {
    a.ResetToStanding();
    // Set after the reset, which leaves the actor standing, so a stopped dash falls back into the
    // stance.
    a.actionState = ActionState::ItemStance;
  } else if (f.wallContact && f.match.rules.stanceDashBouncesOffWall) {
    BounceIntoBlowAway(f);
  }
  // Letting go runs on, also out of a stop or a bounce of this very frame.
  if (!f.Held(kButtonA)) {
    // The plain dash does not clear these flags itself, so they are dropped here to keep the armed
    // dash's hits from carrying over.
    for (int16_t& flag : a.mayHit) flag = 0;
    a.actionState = ActionState::Dash;
  }
}

}  // namespace

void ItemRecoveryStep(ActorFrame& f) { SpellCard(f); }
void ItemStanceStep(ActorFrame& f) { ItemStance(f); }
void ItemStanceWalkStep(ActorFrame& f) { ItemStanceWalk(f); }
void SweepDownedStep(ActorFrame& f) { SweepDowned(f); }

namespace {

using enum FrameRule;


// States marked kOwn advance stateFrame themselves or leave at once, as SpellRelease does; the
// kCount steps never advance it and rely on the table's runner. Marking SpellMove or SpellShot
// kCount would count their frames twice.
constexpr StateRow kRows[] = {
    {151, 151, kCount, [](ActorFrame& f) { RunCardVolley(f, kRingCardVolley); }},
    {158, 158, kOwn, SpellRelease},
    {ActionState::SpellCard, ActionState::SpellCard, kCount, SpellCard},
    {ActionState::Parry, ActionState::Parry, kCount, Parry},
    {ActionState::ItemStance, ActionState::ItemStance, kCount, ItemStance},
    {ActionState::ItemStanceWalk, ActionState::ItemStanceWalk, kCount, ItemStanceWalk},
    {ActionState::ItemStanceDash, ActionState::ItemStanceDash, kCount, ItemStanceDash},
    {410, 410, kCount, Parry},
    {156, 156, kCount, [](ActorFrame& f) { RunGroundCharge(f, kSpellCharge); }},
    {157, 157, kCount, [](ActorFrame& f) { RunAirCharge(f, kAirSpellCharge); }},
    {ActionState::SpellMove, ActionState::SpellMove, kOwn, SpellMove},
    {ActionState::SpellShot, ActionState::SpellShot, kOwn, SpellShot},
};

}  // namespace

StateFamily ItemActionRows() { return kRows; }

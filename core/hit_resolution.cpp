/*
 * Decides what one blow does to one victim. ResolveBlow runs through the refusals in order (no
 * overlap, immunity, teammates, a blind miss, a parry) and the first that applies ends the call. A
 * blow that passes them takes its power and knock from the mode's tables, either the row of the
 * attacker's state or the entry for a body in flight, using figures collected by GatherBlowInputs.
 * The outcome is left in the victim's impact, knock and lastAttacker fields and in the shared
 * sound requests.
 */
#include "core/hit_resolution.h"

#include <cmath>

#include "core/action_state.h"
#include "core/actor.h"
#include "core/event_abstract.h"
#include "platform/platform.h"

namespace {

// Guards the lookups into actors, since a link to another player may hold a value that names
// nobody.
bool IsPlayerIndex(int16_t i) { return i >= 0 && i < kPlayerCount; }

void RequestHitSound(EventAbstract& match) { match.soundRequest[kSoundHit] = 1; }
void RequestHeavySound(EventAbstract& match) {
  // The heavy sound replaces the plain one, which ResolveBlow has already requested by then.
  match.soundRequest[kSoundHit] = 0;
  match.soundRequest[kSoundHeavyHit] = 1;
}

}  // namespace

const DamageRow* FindDamageRow(std::span<const DamageRow> rows, int16_t state) {
  // The first match wins, so a state listed in two rows uses the earlier one. The pointer refers
  // to the caller's table.
  for (const DamageRow& row : rows) {
    for (int16_t s : row.states) {
      if (s == state) return &row;
    }
  }
  return nullptr;
}

const BodyBlow* FindBodyBlow(std::span<const BodyBlow> bodies, int16_t state) {
  for (const BodyBlow& body : bodies) {
    if (body.state == state) return &body;
  }
  return nullptr;
}

BlowInputs GatherBlowInputs(const EventAbstract& match, int16_t attacker, int16_t victim) {
  const Actor& a = match.actors[attacker];
  const Actor& v = match.actors[victim];
  BlowInputs in{};
  in.A = a.GetEffectiveAttackA();
  in.B = a.GetEffectiveAttackB();
  in.I = a.GetEffectiveItemAttack();
  in.T = a.GetEffectiveThrowPower();
  in.S = a.GetEffectiveShotPower();
  in.Sp = a.GetEffectiveSpeed();
  in.Tg = a.GetEffectiveToughness();
  in.J = a.GetEffectiveJump();
  in.g = a.grabStrength;
  in.p = a.parry;
  in.a6 = a.holdPower;
  const Item* carried = CarriedItemOf(match, a);
  // Inputs that depend on an item or another player become 0 when there is none, so a power
  // formula can read them without checking.
  in.s = carried != nullptr ? carried->strengthA : 0;
  in.holding = IsPlayerIndex(a.heldPlayer);
  in.h = in.holding ? match.actors[a.heldPlayer].grabStrength : 0;
  in.linked = IsPlayerIndex(a.linkedPlayer);
  in.linkedS = in.linked ? match.actors[a.linkedPlayer].GetEffectiveShotPower() : 0;
  in.gv = v.grabStrength;
  in.vx = a.vx;
  in.chargeLevel = a.chargeLevel;
  in.victimCarries = v.carriedKind != 0;
  in.r2 = a.raceAttrs[2];
  return in;
}

int16_t ResolveBlow(EventAbstract& match, const HitRules& rules, int16_t attacker,
                    int16_t victim, const HitBox& box) {
  Actor& a = match.actors[attacker];
  Actor& v = match.actors[victim];

  HitBox body{};
  if (!BoxesOverlap(box, GetBodyBox(match.rules, v, body))) return kHitNothing;
  const int16_t immunity = ClassifyHitImmunity(v);
  if (immunity == kImmuneUntouchable) return kHitNothing;
  if (rules.refuseItemImmune && immunity == kImmuneToItems) return kHitNothing;

  const BodyBlow* flying = FindBodyBlow(rules.bodies, a.actionState);
  // A body in flight does hit its own side, unless the mode's bodiesSpareTeammates is set.
  if (match.rules.teammatesSafe && a.side == v.side &&
      (flying == nullptr || rules.bodiesSpareTeammates)) {
    return kHitNothing;
  }
  // The random draw comes last in the condition, so a number is used up only when the attacker is
  // really blinded.
  if ((flying == nullptr || rules.bodiesMissBlind) && a.blindTimer > 0 && RandomUpTo(2) == 0) {
    a.missTimer = 20;
    return kHitSpent;
  }
  // A body in flight cannot be parried. A negative parry state means the victim has none, and the
  // automatic parry is tried only after the timed window has failed.
  if (flying == nullptr) {
    const int16_t parry = rules.parryState(v);
    if (parry >= 0 && !IsUnparryableState(a) &&
        (IsInParryWindow(match.rules, v, a.x) ||
         (rules.autoParry && TryAutoParry(match.rules, v, a.x)))) {
      v.vx = 0;
      v.vz = 0;
      v.actionState = parry;
      v.stateFrame = 0;
      v.cpuPlan = kPlanMoveUnderWay;
      v.cpuPlanTimer = -1;
      v.lastAttacker = attacker;
      return kHitSpent;
    }
  }

  // Saved before the request below overwrites it, so that another blow's hit sound from the same
  // frame can be put back at the end.
  const uint8_t earlier_hit = match.soundRequest[kSoundHit];
  RequestHitSound(match);
  double k = a.facing;
  double z = 0;
  double power = 0;
  const BlowInputs in = GatherBlowInputs(match, attacker, victim);
  if (flying != nullptr) {
    power = flying->power + flying->perGrab * in.g;
    k = flying->knockSign * a.facing;
    if (flying->knockVz != kKnockVzUnchanged) v.knockVz = flying->knockVz;
    if (flying->victimState >= 0) {
      v.actionState = flying->victimState;
      if (rules.bodyVictimFromFrame0) v.stateFrame = 0;
    }
  } else if (const DamageRow* row = FindDamageRow(rules.rows, a.actionState)) {
    power = row->power(in);
    k = a.facing * row->knockFactor;
    if (row->knockVz != kKnockVzUnchanged) v.knockVz = row->knockVz;
    z = row->bigHitZ;
    if (row->heavy) RequestHeavySound(match);
    if (row->effect != nullptr) {
      BlowContext context{match, attacker, victim, in};
      // Runs after the row's own knockVz is stored, so an effect that writes that field has the
      // later word.
      row->effect(context);
    }
  }

  // Both factors can apply, and they come before the 24 test: power 12 with speed 4 and jump 4
  // gives 16.8, then 25.2, though neither factor alone would reach 24.
  if (a.dashing != 0) power = power * (0.075 * in.Sp + 1.1);
  if (a.raisedBox != 0) power = power * (0.075 * in.J + 1.2);
  // z stays 0 for a body in flight and for a row without a big-hit factor, so those never get the
  // stronger knock.
  if (std::fabs(power) >= 24 && z != 0) {
    k = k * z;
    v.knockVz = 1.0;
    RequestHeavySound(match);
  }
  if (rules.heavyKeepsEarlierHit && match.soundRequest[kSoundHit] == 0) {
    match.soundRequest[kSoundHit] = earlier_hit;
  }
  v.knockVx = k;
  // The sign carries the direction. It is assigned, not added, so a later blow replaces an earlier
  // one's impact.
  v.impact = power * a.facing;
  if (flying != nullptr) {
    // The credit goes to whoever last hit the flying body, or to the body itself if nobody did.
    v.lastAttacker = a.lastAttacker == kNoAttacker ? attacker : a.lastAttacker;
  } else {
    v.lastAttacker = attacker;
  }
  return kHitLanded;
}

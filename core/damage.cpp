/*
 * Settles a frame's accumulated damage for one player: ApplyBlowDamage takes off pending damage,
 * then handles the impact by raising stun, asking the mode's ladder for a reaction and subtracting
 * the loss, and last lets stun decay. BlowReactionOnFoot has the form of such a ladder and judges
 * by stun, so the blow has to be added before it runs. The accumulators are cleared once used, so
 * that a blow counts a single time.
 */
#include "core/damage.h"

#include <cmath>

#include "core/action_state.h"
#include "core/actor.h"
#include "core/event_abstract.h"
#include "core/geometry.h"
#include "core/mode_rules.h"
#include "core/shot.h"

int32_t PendingDamageLoss(double pendingDamage, int16_t defence) {
  return ComputeForceDamage(defence, pendingDamage);
}

int32_t ImpactLoss(double impact, int16_t effectiveToughness) {
  // Rounds up: toughness 3 and impact -20 give 3.5 x 20 x 0.085 = 5.95, a loss of 6.
  return static_cast<int32_t>(std::ceil((6.5 - effectiveToughness) * std::fabs(impact) * 0.085));
}

bool BlowFromFront(const Actor& victim) {
  return (victim.facing == 1 && victim.impact < 0) || (victim.facing == -1 && victim.impact > 0);
}

void CreditLastAttacker(EventAbstract& match, const Actor& victim, int32_t points) {
  if (victim.lastAttacker >= 0 && victim.lastAttacker < kPlayerCount) {
    match.score[victim.lastAttacker][0] += points;
  }
}

void ShowDamageNumber(EventAbstract& match, const Actor& victim, int32_t loss) {
  if (match.settings.showDamage != 1) return;
  Shot number = MakeShotOfType(29, 26, victim, 0, 0, 0, match.bulletCells);
  number.power = static_cast<int16_t>(loss);
  number.x = victim.x;
  number.y = victim.y;
  number.z = static_cast<int16_t>(victim.z + 36);
  number.SetVelocityX(0);
  number.SetVelocityY(0);
  number.SetVelocityZ(0.5);
  match.effects.push_back(number);
}

void ApplyBlowDamage(EventAbstract& match, int16_t player, const DamageRules& rules) {
  Actor& p = match.actors[player];
  if (p.pendingDamage > 0) {
    const int32_t loss = PendingDamageLoss(p.pendingDamage, p.defence);
    p.SetHp(p.vitality - loss);
    ShowDamageNumber(match, p, loss);
    p.pendingDamage = 0;
  }
  if (p.impact != 0) {
    p.stun = p.stun + std::fabs(p.impact) + 6;
    // Has to precede the ladder, which may replace the actionState tested here.
    if (rules.breaksHold != nullptr && rules.breaksHold(p.actionState)) p.heldPlayer = kNoPlayer;
    // The ladder stands first so that it runs, and can set the state, even when
    // reactionAlwaysApplies would decide the result.
    const bool reacts = rules.ladder(match, player) || rules.reactionAlwaysApplies;
    const int32_t loss = ImpactLoss(p.impact, p.GetEffectiveToughness());
    p.SetHp(p.vitality - loss);
    ShowDamageNumber(match, p, loss);
    if (reacts) {
      p.vy = 0;
      p.vx = p.knockVx;
      p.vz = p.knockVz;
      p.invisible = 0;
      p.linkedPlayer = kNoPlayer;
      for (int16_t& flag : p.mayHit) flag = 0;
      p.dashing = 0;
      p.raisedBox = 0;
      p.cpuPlan = kPlanMoveUnderWay;
      p.cpuPlanTimer = -1;
    }
    p.impact = 0;
    p.knockVx = 0;
    p.knockVz = 0;
  }
  p.stun = p.stun - kStunDecay;
  if (p.stun < 0) p.stun = 0;
}

bool IsFlungState(int16_t s) {
  return s == ActionState::BlownAwayFront || s == ActionState::BlownAwayBack || s == ActionState::AirHitFront ||
         s == ActionState::AirHitBack || s == ActionState::Launched;
}

bool BlowReactionOnFoot(EventAbstract& match, int16_t player) {
  Actor& p = match.actors[player];
  const bool front = BlowFromFront(p);
  const bool shrugs = AbilityActs(match.rules, p, 128) && p.dashing != 0;
  if (p.actionState == ActionState::KnockedDown || p.actionState == 418 || p.actionState == 306 ||
      p.knockVz != 0) {
    p.actionState = front ? ActionState::BlownAwayFront : ActionState::BlownAwayBack;
    p.stun = 0;
    p.stateFrame = 0;
    p.guardTimer = 0;
    CreditLastAttacker(match, p, 10);
    return true;
  }
  if (p.raisedBox == 0) {
    // The stun is kept, so further blows can add up and break through.
    if (shrugs && p.stun < 31) return false;
    // A flinch keeps the stun too: from 0, a blow of impact 10 makes 16 and he flinches, and a
    // second one on the next call brings 31.85 and knocks him down.
    if (!shrugs && p.stun < 20.5) {
      p.actionState = front ? ActionState::FlinchFront : ActionState::FlinchBack;
      p.stateFrame = 0;
      return true;
    }
    // Stun restarts at 0, and a further blow in this state takes the blown-away branch above.
    p.actionState = ActionState::KnockedDown;
    p.stateFrame = 0;
    p.stun = 0;
    return true;
  }
  if (shrugs && p.stun < 31) return false;
  p.actionState = front ? ActionState::AirHitFront : ActionState::AirHitBack;
  p.stun = 0;
  p.stateFrame = 0;
  CreditLastAttacker(match, p, 10);
  return true;
}

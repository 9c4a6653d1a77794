#include "core/damage.h"

#include <cmath>

#include "core/actor.h"
#include "core/event_abstract.h"
#include "core/geometry.h"
#include "core/shot.h"

int32_t PendingDamageLoss(double pendingDamage, int16_t defence) {
  return ComputeForceDamage(defence, pendingDamage);
}

int32_t ImpactLoss(double impact, int16_t effectiveToughness) {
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
    if (rules.breaksHold != nullptr && rules.breaksHold(p.actionState)) p.heldPlayer = kNoPlayer;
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
      p.cpuPlan = 99;
      p.cpuPlanTimer = -1;
    }
    p.impact = 0;
    p.knockVx = 0;
    p.knockVz = 0;
  }
  p.stun = p.stun - kStunDecay;
  if (p.stun < 0) p.stun = 0;
}

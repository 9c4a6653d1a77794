// Turning the frame's hit accumulators into vitality loss and a hit reaction. The
// reaction ladder differs by mode and is passed in; the pending damage, the vitality
// loss, the knock velocities, the damage numbers and the stun decay are shared.
#pragma once

#include <cstdint>

class EventAbstract;
struct Actor;

// Chooses the reaction of player p to the blow in his accumulators (stun already
// raised). Returns true when the reaction applies: his velocities become the knock
// velocities and an attack in progress is cancelled.
using ReactionLadder = bool (*)(EventAbstract& match, int16_t player);

struct DamageRules {
  ReactionLadder ladder;
  bool reactionAlwaysApplies;
  bool (*breaksHold)(int16_t state);  // a blow in these states lets go; may be null
};

constexpr double kStunDecay = 0.15;

int32_t PendingDamageLoss(double pendingDamage, int16_t defence);
int32_t ImpactLoss(double impact, int16_t effectiveToughness);

// Flung into the air by a blow (blown away, hit in the air, launched): a further blow
// leaves him flying in the state he is in.
bool IsFlungState(int16_t state);
// A blow comes from the front when it comes from the side the player faces.
bool BlowFromFront(const Actor& victim);
// The player who hit the victim gains points on score counter 0 (nobody for 8).
void CreditLastAttacker(EventAbstract& match, const Actor& victim, int32_t points);
// A rising number showing a loss, when the damage display is on.
void ShowDamageNumber(EventAbstract& match, const Actor& victim, int32_t loss);

// The reaction of a player not flung: blown away from a knock-down (or by a launching
// blow), a flinch or a knock-down on the ground, a hit in the air; a dashing player with
// ability 128 shrugs off the lighter blows. True when the reaction applies.
bool BlowReactionOnFoot(EventAbstract& match, int16_t player);

void ApplyBlowDamage(EventAbstract& match, int16_t player, const DamageRules& rules);

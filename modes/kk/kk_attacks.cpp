// The fighting mode's attack check, hit resolution and damage.
#include "core/actor.h"
#include "core/attack_box_table.h"
#include "core/damage.h"
#include "core/hit_resolution.h"
#include "modes/kk/event_kk.h"
#include "modes/kk/kk_attack_boxes.h"
#include "modes/kk/kk_hit_rules.h"

void EventKK::CheckAttacks(int16_t i, int16_t a, int16_t b, int16_t c) {
  // Keeps the caller's order of opponents, which is the order the shared check receives them in.
  const int16_t opponents[3] = {a, b, c};
  CheckAttacksByRows(*this, KKAttackBoxes(), i, opponents);
}

// The shared blow code does the work; this mode contributes its hit rules, as ApplyDamage
// contributes its damage rules.
int16_t EventKK::ResolveHit(int16_t attacker, int16_t victim, HitBox box) {
  return ResolveBlow(*this, KKHitRules(), attacker, victim, box);
}

void EventKK::ApplyDamage(int16_t i) { ApplyBlowDamage(*this, i, KKDamageRules()); }

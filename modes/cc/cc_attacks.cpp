// The race controller's attack slots: the race's own boxes, hits, damage and throw.
#include "modes/cc/cc_hits.h"
#include "modes/cc/event_cc.h"

void EventCC::CheckAttacks(int16_t i, int16_t a, int16_t b, int16_t c) { CheckCCAttacks(*this, i, a, b, c); }

int16_t EventCC::ResolveHit(int16_t attacker, int16_t victim, HitBox box) {
  return ResolveCCHit(*this, attacker, victim, box);
}

void EventCC::ThrowItem(int16_t i, int16_t a, int16_t b, int16_t c, double strength) {
  ThrowCCItem(*this, i, a, b, c, strength);
}

void EventCC::ApplyDamage(int16_t i) { ApplyCCDamage(*this, i); }

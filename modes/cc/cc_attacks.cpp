// Placeholders: the race's attacks, hits, damage and throws come with their own family
// and replace this file. Until then racers pass through each other unharmed.
#include "modes/cc/event_cc.h"

void EventCC::CheckAttacks(int16_t, int16_t, int16_t, int16_t) {}

int16_t EventCC::ResolveHit(int16_t, int16_t, HitBox) { return 0; }

void EventCC::ThrowItem(int16_t, int16_t, int16_t, int16_t, double) {}

void EventCC::ApplyDamage(int16_t) {}

// The per-frame item update and the two item contact tests of a match.
#pragma once

#include <cstdint>

#include "core/geometry.h"

class EventAbstract;

enum ItemContact : int16_t { kNoContact = 0, kItemHitPlayer = 2, kItemTouchedThrower = 3 };

// Once per frame from every Tick, after CheckAttacks and before the shot updates.
void UpdateItems(EventAbstract& match);
// Whether item i touches player p; a hit writes p's hit accumulators.
int16_t CheckItemContact(EventAbstract& match, int16_t p, int16_t i);
// An attack knocking a flying item out of the air: 1 when it did, else 0.
int16_t StrikeItem(EventAbstract& match, int16_t attacker, int16_t i, HitBox box, int16_t allowed);

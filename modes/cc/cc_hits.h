// The race's blows: its attack rows and damage rows on the shared box, hit and damage
// code, its own reaction ladder, and the throw of a carried item. The race controller
// calls these from its attack check, hit test, damage step and throws.
#pragma once

#include <cstdint>
#include <span>

#include "core/attack_box_table.h"
#include "core/hit_resolution.h"

class RaceMatch;

std::span<const AttackBoxRow> CCAttackBoxRows();
// The rows indexed by state, as the attack check reads them.
const AttackBoxIndex& CCAttackBoxes();
std::span<const DamageRow> CCDamageRows();

// Racer i's box for his state and frame, offered to a, b, c he may still hit through
// the match's hit resolution, then to the eight items.
void CheckCCAttacks(RaceMatch& match, int16_t i, int16_t a, int16_t b, int16_t c);
// 0 nothing, 1 an attack spent on a miss, 2 a hit (the force stored on the victim).
int16_t ResolveCCHit(RaceMatch& match, int16_t attacker, int16_t victim, const HitBox& box);
// The frame's stored force turned into vitality loss, a reaction, points and the CPU's
// grudge tally.
void ApplyCCDamage(RaceMatch& match, int16_t i);
// The carried item leaves the racer's hands with this strength.
void ThrowCCItem(RaceMatch& match, int16_t i, int16_t a, int16_t b, int16_t c, double strength);

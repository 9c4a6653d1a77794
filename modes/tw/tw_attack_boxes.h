// The ceiling-break race's own attack rows, the strikes from the column, and its
// attack check, in which an upward strike from the column can hit the ceiling. The
// race's tables are the shared rows followed by these.
#pragma once

#include <cstdint>
#include <span>

#include "core/attack_box_index.h"
#include "core/attack_box_table.h"
#include "core/damage.h"
#include "core/hit_resolution.h"

class CeilingBreakMatch;

std::span<const AttackBoxRow> TWColumnBoxRows();
// The same rows indexed by state.
const AttackBoxIndex& TWColumnBoxes();
std::span<const DamageRow> TWColumnDamageRows();

// The race's whole tables: the shared rows (with the held swing that weighs the
// victim's grip), then the column's.
const AttackBoxIndex& TWAttackBoxes();
std::span<const DamageRow> TWDamageRows();
// Blows land on teammates too; a clinger parries on the column; a launched victim
// flies on at the count he had.
const HitRules& TWHitRules();
// A flung player flies on; one on the column is hit there or knocked off it; the rest
// react on foot.
const DamageRules& TWDamageRules();

// Player i's attack check against the others a, b, c (ascending): his box from the
// rows, offered to each of them he may still hit, then to the ceiling, then to the items.
void CheckCeilingBreakAttacks(CeilingBreakMatch& match, const AttackBoxIndex& boxes, int16_t i,
                              int16_t a, int16_t b, int16_t c);

// The ceiling-break race's own attack rows, the strikes from the column, and its
// attack check, in which an upward strike from the column can hit the ceiling. The
// race's tables are the shared rows followed by these.
#pragma once

#include <cstdint>
#include <span>

#include "core/attack_box_table.h"
#include "core/hit_resolution.h"

class CeilingBreakMatch;

std::span<const AttackBoxRow> TWColumnBoxRows();
std::span<const DamageRow> TWColumnDamageRows();

// How much one ceiling strike takes from the ceiling.
int16_t CeilingStrikePower(const Actor& striker);

// Player i's attack check against the others a, b, c (ascending): his box from the
// rows, offered to each of them he may still hit, then to the ceiling, then to the items.
void CheckCeilingBreakAttacks(CeilingBreakMatch& match, std::span<const AttackBoxRow> rows, int16_t i,
                              int16_t a, int16_t b, int16_t c);

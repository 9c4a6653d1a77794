// The attack-box and damage rows of the shared states (bodies, swings, held swings,
// the stance sweep, the strikes, the spell move). A mode's table is these rows followed
// by its own.
#pragma once

#include <span>
#include <vector>

#include "core/attack_box_table.h"
#include "core/hit_resolution.h"

std::span<const AttackBoxRow> SharedAttackBoxRows();
std::span<const DamageRow> SharedDamageRows();
// The launched and the thrown body: a launched one launches whom it hits, a thrown one
// pushes back toward its thrower.
std::span<const BodyBlow> SharedBodyBlows();
// The held swing (131, 133) of the modes that weigh the victim's own grip.
std::span<const DamageRow> VictimGripSwingRows();

// The shared rows, then the mode's own: a lookup takes the first row that fits.
template <class Row>
std::vector<Row> ExtendRows(std::span<const Row> shared, std::span<const Row> own) {
  std::vector<Row> rows(shared.begin(), shared.end());
  rows.insert(rows.end(), own.begin(), own.end());
  return rows;
}

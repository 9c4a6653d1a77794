// The danmaku battle's attack boxes, blows and reactions: the shared rows with the
// flying strikes and swing on top, blows that land on teammates too, and a reaction
// ladder that splits a player hit in flight from one on foot.
#pragma once

#include <span>

#include "core/attack_box_table.h"
#include "core/damage.h"
#include "core/hit_resolution.h"

std::span<const AttackBoxRow> DGAttackBoxRows();
std::span<const DamageRow> DGDamageRows();
const HitRules& DGHitRules();
const DamageRules& DGDamageRules();

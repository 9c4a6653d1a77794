// The fighting mode's attack-box rows.
#pragma once

#include <span>

#include "core/attack_box_index.h"
#include "core/attack_box_table.h"

std::span<const AttackBoxRow> KKAttackBoxRows();
// The same rows indexed by state, for the attack check each tick.
const AttackBoxIndex& KKAttackBoxes();

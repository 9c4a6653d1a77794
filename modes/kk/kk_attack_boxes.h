// The fighting mode's attack-box rows.
#pragma once

#include <span>

#include "core/attack_box_table.h"

std::span<const AttackBoxRow> KKAttackBoxRows();

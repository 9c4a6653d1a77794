// The fighting mode's rows and rules for hit resolution and damage.
#pragma once

#include <cstdint>
#include <span>

#include "core/damage.h"
#include "core/hit_resolution.h"

class EventAbstract;
struct Actor;

std::span<const DamageRow> KKDamageRows();
const HitRules& KKHitRules();
const DamageRules& KKDamageRules();

// One status effect on the victim for a roll r of 0..99 (draws the wear-off time
// where the band has one) and its message line.
void ApplyStatusBand(EventAbstract& match, Actor& victim, int r);

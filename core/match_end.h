// Closing a match: its scores and the placement bonus into the series, each lineup's
// vitality and carried item on to the next match, the match number advanced, and every
// graphic and sound of the match released. Runs once, however the match was left.
#pragma once

#include <cstdint>

#include "core/records.h"

class EventAbstract;

// 300, 150, 50 and 10 for first to fourth, -50 for retired, 0 otherwise (still
// playing, or the shared place 4 of a time limit).
int32_t PlacementBonus(int32_t place);

// The vitality a lineup member starts his next match with: g is his vitality at the
// end (he played, rest 0) or his stored gauge (he rested, rest 32), base his full value.
int16_t CarriedGauge(int32_t g, int32_t rest, int32_t base);

void FinishMatch(SeriesState& series, EventAbstract& match, GameSettings& settings);

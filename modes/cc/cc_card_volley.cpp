// The race's card volley: the shared volley with the race's own patterns (fewer styles,
// the aimed shot costing one, the fan and the three shots fired in another order), one
// end frame for every style, and the picture cell one below the team's.

#include "core/states/card_volley.h"
#include "modes/cc/cc_states.h"

namespace {

using volley_shots::kPi;

constexpr int16_t kTwin[] = {4}, kAimed[] = {7}, kPair[] = {1}, kThree[] = {2}, kFan[] = {3}, kBeam[] = {6};
constexpr VolleyShotRule kThreeShots[] = {
    {VolleyAim::kAngled, kPi / 6, 1.5}, {VolleyAim::kAngled, 0, 1.5}, {VolleyAim::kAngled, 11 * kPi / 6, 1.5}};
constexpr VolleyShotRule kFanShots[] = {{VolleyAim::kAngled, 5 * kPi / 3, 1},
                                        {VolleyAim::kAngled, kPi / 3, 1},
                                        {VolleyAim::kAngled, 0, 1},
                                        {VolleyAim::kAngled, kPi / 6, 1},
                                        {VolleyAim::kAngled, 11 * kPi / 6, 1}};
constexpr VolleyPatternRule kPatterns[] = {
    {kTwin, true, volley_shots::kTwin, 2},   {kAimed, true, volley_shots::kAimed, 1}, {kPair, false, volley_shots::kPair, 2},
    {kThree, false, kThreeShots, 3}, {kFan, false, kFanShots, 5},  {kBeam, false, volley_shots::kBeam, 5},
};

}  // namespace

const CardVolleyRules kRaceCardVolley{-1, kPatterns, {}, 28};

void RaceCardVolley(ActorFrame& f) { RunCardVolley(f, kRaceCardVolley); }

/*
 * Defines the constant attack-box, damage and body-blow tables that the modes have in common and
 * hands them out as views over static data, so the views stay valid for the whole run and own
 * nothing. The tables are plain data except for the damage lambdas, which work out a blow from its
 * inputs, and one hook that changes the struck actor. Because ExtendRows puts these rows ahead of
 * a mode's own, a fitting row here wins over a later one for the same state.
 */
#include "core/states/attack_rows.h"

#include <algorithm>

#include "core/action_state.h"
#include "core/actor.h"
#include "core/event_abstract.h"

namespace {

constexpr bool Y = true, N = false;

const AttackBoxRow kBoxRows[] = {
    Always({73, 76}, -8, 8, 5, 12, 21, N),
    Swing(Row({111, 114}, 6, 8, 8, 16, 5, 10, 28, Y)),
    Swing(Row({113}, 6, 12, 8, 16, 5, 10, 28, Y)),
    Swing(Row({116, 118, 119}, 8, 10, 7, 15, 5, 9, 25, Y)),
    Row({131, 133}, 8, 10, 7, 39, 5, 10, 30, Y),
    Swing(Always({178}, 15, 15, 5, 0, 8, Y), false),
    Row({201}, 5, 8, 6, 21, 5, 6, 15, Y),
    Row({203}, 5, 8, 4, 23, 5, 5, 17, Y),
    Row({205}, 5, 11, 6, 21, 5, 0, 11, Y),
    Row({208}, 4, kEveryFrame, 1, 17, 5, 1, 16, Y),
    Row({215}, 7, 11, 4, 21, 5, 10, 22, Y),
    Row({217}, 7, 11, 3, 23, 5, 8, 24, Y),
    Row({219}, 6, 13, 4, 21, 5, 9, 22, Y),
    Row({1001}, 10, 19, -40, 40, 21, 0, 33, Y),
};

constexpr double U = kKnockVzUnchanged;
using In = const BlowInputs&;

// Adds to the stun the victim already has, so repeated blows build it up.
void AddStun2_5(BlowContext& c) { c.match.actors[c.victim].stun += 2.5; }

// The held swing (131, 133) is left to each mode: whose grip it weighs differs.
const DamageRow kDamageRows[] = {
    {{111, 113, 114, 116, 118, 119, -1, -1}, [](In i) { return i.I + i.s; }, 1, U, 3, false, nullptr},
    {{178, -1, -1, -1, -1, -1, -1, -1}, [](In i) { return i.I + i.s; }, 1, 1.5, 3, false, nullptr},
    {{201, 205, -1, -1, -1, -1, -1, -1}, [](In i) { return i.B + 1; }, 1, U, 0, false, nullptr},
    {{203, -1, -1, -1, -1, -1, -1, -1}, [](In i) { return std::max(1.2 * i.B + 5, 6.5); }, 1, 1.5, 0, true, nullptr},
    {{208, -1, -1, -1, -1, -1, -1, -1}, [](In i) { return i.B + 1; }, 1, U, 0, false, AddStun2_5},
    {{215, 219, -1, -1, -1, -1, -1, -1}, [](In i) { return i.A; }, 1, U, 0, false, nullptr},
    {{217, -1, -1, -1, -1, -1, -1, -1}, [](In i) { return std::max(1.5 * i.A + 4, 8.5); }, 1, 1.5, 0, true, nullptr},
    {{1001, -1, -1, -1, -1, -1, -1, -1}, [](In i) { return 3.5 * i.S; }, 3.5, 1.5, 1.5, false, nullptr},
};

// The victim's gv counts from one: gv 0 still adds 3 to I, and gv 2 adds 9.
const DamageRow kVictimGripSwing[] = {
    {{131, 133, -1, -1, -1, -1, -1, -1}, [](In i) { return i.I + 3 * (i.gv + 1); }, 1, U, 3, false, nullptr},
};

const BodyBlow kBodies[] = {
    {ActionState::Launched, -5, -3, 1, 2.0, ActionState::Launched},
    {ActionState::ThrownBody, -5, -3, -1, 1.5, -1},
};

}  // namespace

std::span<const BodyBlow> SharedBodyBlows() { return kBodies; }
std::span<const AttackBoxRow> SharedAttackBoxRows() { return kBoxRows; }
// The floors for 203 and 217 matter only at low inputs: B = 1 gives 6.2 and is raised to 6.5, B =
// 2 gives 7.4; A below 3 stays at 8.5.
std::span<const DamageRow> SharedDamageRows() { return kDamageRows; }
std::span<const DamageRow> VictimGripSwingRows() { return kVictimGripSwing; }

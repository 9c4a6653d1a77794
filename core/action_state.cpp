/*
 * Answers what a player's action state allows: whether he can be hit, whether his blow can be
 * parried, and whether he clings, flies or may parry now. The state sets are tables of number
 * ranges, and the predicates on actors pass their actionState to the predicates on numbers. Hit
 * immunity and the two parry tests add timers, facing and abilities to that. Nothing here changes
 * an actor, but the automatic parry draws a random number, so calling it affects later draws.
 */
#include "core/action_state.h"

#include <algorithm>
#include <array>

#include "core/actor.h"
#include "core/mode_rules.h"
#include "platform/platform.h"

namespace {

// Both ends belong to the range, so a single state is written with the same number twice.
struct Range {
  int16_t first, last;
};

template <size_t N>
bool InRanges(const Range (&ranges)[N], int16_t state) {
  for (const Range& r : ranges) {
    if (state >= r.first && state <= r.last) return true;
  }
  return false;
}

constexpr Range kUntouchable[] = {
    {22, 25},   {28, 30},   {32, 35},   {42, 44},   {65, 69},   {71, 73},   {76, 76},
    {81, 81},   {98, 99},   {106, 107}, {171, 171}, {267, 267}, {318, 320}, {353, 353},
    {361, 361}, {403, 403}, {405, 405}, {409, 410}, {419, 419}, {434, 436}, {449, 450},
    {455, 455}, {458, 460}, {473, 474}, {478, 481},
};

constexpr Range kUnparryable[] = {
    {337, 337}, {339, 339}, {343, 343}, {355, 355}, {394, 394}, {396, 397},
    {399, 399}, {418, 418}, {433, 433}, {446, 446}, {1001, 1001},
};

// States 104 and 105 are in flight yet missing from the untouchable list, which lets
// ClassifyHitImmunity give them a class of their own.
constexpr Range kFlight[] = {{101, 107}, {271, 272}, {276, 277}, {281, 282}};

// A list of ranges as one flag per state up to the last drawable one: the untouchable
// test runs for every player against every blow and shot.
template <size_t N>
struct StateFlags {
  std::array<bool, ActionState::LastDrawable + 1> flag{};
  constexpr explicit StateFlags(const Range (&ranges)[N]) {
    for (const Range& r : ranges) {
      // Clipping to 0 and LastDrawable keeps the writes inside the array. States cut off here are
      // still found by the range scan in IsUntouchableState.
      for (int s = std::max<int>(r.first, 0); s <= r.last && s <= ActionState::LastDrawable; ++s) flag[s] = true;
    }
  }
};

constexpr StateFlags kUntouchableFlags(kUntouchable);

// The defender must face the attacker, unless ability 34 lets him parry from any side.
bool PassesParryFacing(const ModeRules& rules, const Actor& defender, int16_t attackerX) {
  if (AbilityActs(rules, defender, Ability::ParryAnySide, AbilityUse::kTrait)) return true;
  // Both comparisons are strict, so an attacker at exactly the defender's x fails whichever way he
  // faces.
  if (defender.facing == 1) return defender.x < attackerX;
  if (defender.facing == -1) return defender.x > attackerX;
  return false;
}

}  // namespace

bool IsUntouchableState(int16_t state) {
  // A state outside the table must not index it, so it is looked up in the ranges themselves.
  if (state < 0 || state > ActionState::LastDrawable) return InRanges(kUntouchable, state);
  return kUntouchableFlags.flag[static_cast<size_t>(state)];
}
bool IsUnparryableStateNumber(int16_t state) { return InRanges(kUnparryable, state); }
bool IsClingingStateNumber(int16_t state) {
  return state == ActionState::Cling ||
         (state >= ActionState::ClimbUp && state <= ActionState::ClingParry);
}
bool IsFlightStateNumber(int16_t state) { return InRanges(kFlight, state); }

// The result is added to the defender's parry value. -1 has to stay distinct from 0, which would
// still open a window of that length.
int16_t ParryWindowAllowance(int16_t state) {
  switch (state) {
    case 201: case 383: return 1;
    case 215: case 265: return 2;
    case 362: case 363: return 3;
    case 263: return 4;
    default: return -1;
  }
}

// The first match wins, so the order is the priority: a dashing actor in state 104 is classed as
// dashing, not as immune to items.
int16_t ClassifyHitImmunity(const Actor& actor) {
  if (actor.invincibleTimer > 0) return kImmuneUntouchable;
  if (IsUntouchableState(actor.actionState)) return kImmuneUntouchable;
  if (actor.dashing != 0) return kImmuneDashing;
  if (actor.actionState == ActionState::FlightFlinch ||
      actor.actionState == ActionState::FlightStunned) {
    return kImmuneToItems;
  }
  return kHittable;
}

bool IsUnparryableState(const Actor& attacker) { return IsUnparryableStateNumber(attacker.actionState); }
bool IsClingingState(const Actor& actor) { return IsClingingStateNumber(actor.actionState); }
bool IsFlightState(const Actor& actor) { return IsFlightStateNumber(actor.actionState); }

bool IsInParryWindow(const ModeRules& rules, const Actor& defender, int16_t attackerX) {
  if (!PassesParryFacing(rules, defender, attackerX)) return false;
  if (defender.blindTimer != 0) return false;
  const int16_t allowance = ParryWindowAllowance(defender.actionState);
  if (allowance < 0) return false;
  // The last frame counts: with parry 5 in state 215 the allowance is 2, so the window holds
  // through stateFrame 7.
  return defender.stateFrame <= static_cast<int32_t>(defender.parry) + allowance;
}

bool TryAutoParry(const ModeRules& rules, const Actor& defender, int16_t attackerX) {
  if (!AbilityActs(rules, defender, Ability::AutoParry)) return false;
  if (defender.heldPlayer != kNoPlayer || defender.carriedKind != 0) return false;
  if (!PassesParryFacing(rules, defender, attackerX)) return false;
  if (defender.blindTimer != 0) return false;
  // A draw equal to the parry value still passes. The state is tested only after the draw, and
  // testing it earlier would skip draws and shift the random sequence for everything that follows.
  const int r = RandomUpTo(3);
  if (r > defender.parry) return false;
  return defender.actionState == ActionState::Stand || defender.actionState == ActionState::Walk;
}

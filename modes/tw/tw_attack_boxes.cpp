/*
 * Joins the column strikes to the shared attack and damage rows and feeds the result to the shared
 * hit code. CheckAttacks finds the attacker's box and offers it round; for an opponent it goes
 * through the virtual ResolveHit, which applies TWHitRules. ApplyDamage settles a blow under
 * TWDamageRules, where TWReaction picks how the victim reacts. The joined tables are built once,
 * on first use, and then shared by every later call.
 */
#include "modes/tw/tw_attack_boxes.h"

#include <vector>

#include "core/action_state.h"
#include "core/actor.h"
#include "core/states/attack_rows.h"
#include "modes/tw/event_tw.h"
#include "modes/tw/tw_ceiling.h"
#include "modes/tw/tw_states.h"

namespace {

const AttackBoxRow kBoxRows[] = {
    Row({ActionState::ColumnSideStrike}, 7, 14, 4, 18, 5, 16, 22, true),
    // Straight up over his head, the same whichever way he faces.
    Row({ActionState::CeilingStrike}, 7, 14, -8, 8, 5, 32, 43, true),
    Row({ActionState::ColumnStrikeB}, 5, 8, 3, 18, 5, 8, 16, true),
};

using In = const BlowInputs&;

// Unused places in the eight-state list hold -1. The B strike's formula adds one, so an input B of
// 4 yields 5.
const DamageRow kDamageRows[] = {
    {{ActionState::ColumnSideStrike, ActionState::CeilingStrike, -1, -1, -1, -1, -1, -1},
     [](In i) { return i.A; }, 1, kKnockVzUnchanged, 0, false, nullptr},
    {{ActionState::ColumnStrikeB, -1, -1, -1, -1, -1, -1, -1}, [](In i) { return i.B + 1; }, 1,
     kKnockVzUnchanged, 0, false, nullptr},
};

bool TWReaction(EventAbstract& match, int16_t player) {
  Actor& p = match.actors[player];
  // Flung players are caught first, so neither later reaction can change their state.
  // ReactOnColumn returns false for anyone not clinging, which passes him on to the reaction on
  // foot.
  if (IsFlungState(p.actionState)) {
    p.stun = 0;
    return true;
  }
  if (ReactOnColumn(match, player)) return true;
  return BlowReactionOnFoot(match, player);
}

const DamageRules kDamageRules{TWReaction, true, nullptr};

}  // namespace

std::span<const AttackBoxRow> TWColumnBoxRows() { return kBoxRows; }
std::span<const DamageRow> TWColumnDamageRows() { return kDamageRows; }

const AttackBoxIndex& TWColumnBoxes() {
  static const AttackBoxIndex index(TWColumnBoxRows());
  return index;
}

const AttackBoxIndex& TWAttackBoxes() {
  static const std::vector<AttackBoxRow> rows =
      ExtendRows<AttackBoxRow>(SharedAttackBoxRows(), kBoxRows);
  // The row vector is static and built before the index, so it also outlives it.
  static const AttackBoxIndex index(rows);
  return index;
}

std::span<const DamageRow> TWDamageRows() {
  static const std::vector<DamageRow> rows =
      ExtendRows<DamageRow>(ExtendRows<DamageRow>(SharedDamageRows(), VictimGripSwingRows()),
                            kDamageRows);
  // The span owns nothing; it stays valid because the vector is static.
  return rows;
}

const HitRules& TWHitRules() {
  // A launched victim flies on at the count he had.
  static const HitRules rules{.rows = TWDamageRows(),
                              .bodies = SharedBodyBlows(),
                              .refuseItemImmune = false,
                              .autoParry = false,
                              .parryState = TWParryState,
                              .bodiesSpareTeammates = false,
                              .bodyVictimFromFrame0 = false};
  return rules;
}

const DamageRules& TWDamageRules() { return kDamageRules; }

void CheckCeilingBreakAttacks(CeilingBreakMatch& match, const AttackBoxIndex& boxes, int16_t i,
                              int16_t a, int16_t b, int16_t c) {
  Actor& attacker = match.actors[i];
  const std::optional<AttackBox> box = LookUpAttackBox(
      boxes, PoseOf(match.rules, attacker, CarriedItemSize(match, attacker)), attacker.actionState);
  if (!box) return;
  const int16_t opponents[3] = {a, b, c};
  OfferToOpponents(attacker, opponents, box->box, [&](int16_t victim, const HitBox& hitBox) {
    return match.ResolveHit(i, victim, hitBox);
  });
  // StrikeCeiling needs all three mayHit flags still at 1, so a flag cleared while the opponents
  // were offered the box spares the ceiling.
  match.StrikeCeiling(i, box->box);
  OfferToItems(match, i, *box);
}

void EventTW::CheckAttacks(int16_t i, int16_t a, int16_t b, int16_t c) {
  CheckCeilingBreakAttacks(*this, TWAttackBoxes(), i, a, b, c);
}

int16_t EventTW::ResolveHit(int16_t attacker, int16_t victim, HitBox box) {
  return ResolveBlow(*this, TWHitRules(), attacker, victim, box);
}

void EventTW::ApplyDamage(int16_t i) { ApplyBlowDamage(*this, i, TWDamageRules()); }

#include "modes/dg/dg_attacks.h"

#include <vector>

#include "core/action_state.h"
#include "core/actor.h"
#include "core/attack_box_index.h"
#include "core/states/attack_rows.h"
#include "modes/dg/event_dg.h"

namespace {

constexpr bool Y = true;
constexpr double U = kKnockVzUnchanged;
using In = const BlowInputs&;

// The flying moves; the shared states' rows come first.
const AttackBoxRow kBoxRows[] = {
    Row({ActionState::FlyingStrikeA}, 8, 15, 5, 28, 5, 10, 24, Y),
    Row({ActionState::FlyingStrikeB}, 15, 17, -4, 23, 5, 3, 13, Y),
    Swing(Row({ActionState::FlyingItemSwing}, 6, 8, 7, 26, 5, 4, 24, Y)),
};

// After the shared rows and the held swing that weighs the victim's own grip.
const DamageRow kDamageRows[] = {
    {{ActionState::FlyingItemSwing, -1, -1, -1, -1, -1, -1, -1}, [](In i) { return i.I + i.s; }, 1, U, 3, false, nullptr},
    {{ActionState::FlyingStrikeA, -1, -1, -1, -1, -1, -1, -1}, [](In i) { return i.A; }, 1, U, 0, false, nullptr},
    {{ActionState::FlyingStrikeB, -1, -1, -1, -1, -1, -1, -1}, [](In i) { return 1.2 * i.B; }, 1, U, 0, false, nullptr},
};

int16_t DGParryState(const Actor&) { return ActionState::Parry; }

// Flung bodies and a player already shot down keep their state.
bool KeepsItsFall(int16_t s) { return s == ActionState::ShotDown || IsFlungState(s); }

constexpr double kFlightStunLimit = 24;
constexpr int32_t kStunnedFlyerPoints = 5;

bool DGReaction(EventAbstract& match, int16_t player) {
  Actor& p = match.actors[player];
  if (KeepsItsFall(p.actionState)) {
    p.stun = 0;
    return true;
  }
  if (IsFlightState(p)) {
    // A launching or a heavy enough blow stuns a flyer; anything else makes him flinch.
    if (p.knockVz != 0 || p.stun >= kFlightStunLimit) {
      p.actionState = ActionState::FlightStunned;
      p.stun = 0;
      CreditLastAttacker(match, p, kStunnedFlyerPoints);
    } else {
      p.actionState = ActionState::FlightFlinch;
    }
    p.stateFrame = 0;
    return true;
  }
  return BlowReactionOnFoot(match, player);
}

const DamageRules kDamageRules{DGReaction, true, nullptr};

}  // namespace

std::span<const AttackBoxRow> DGAttackBoxRows() {
  static const std::vector<AttackBoxRow> rows = ExtendRows<AttackBoxRow>(SharedAttackBoxRows(), kBoxRows);
  return rows;
}
std::span<const DamageRow> DGDamageRows() {
  static const std::vector<DamageRow> rows = ExtendRows<DamageRow>(
      ExtendRows<DamageRow>(SharedDamageRows(), VictimGripSwingRows()), kDamageRows);
  return rows;
}
const HitRules& DGHitRules() {
  // Blows spare nobody here, bodies included.
  static const HitRules rules{DGDamageRows(), SharedBodyBlows(), true, false, DGParryState, false};
  return rules;
}
const DamageRules& DGDamageRules() { return kDamageRules; }

// In a state or frame without a box the plain rule still offers a point box at x 0,
// z 0 to the opponents and the items. Nothing on the danmaku stage reaches that point,
// so nothing is offered at all.
void EventDG::CheckAttacks(int16_t i, int16_t a, int16_t b, int16_t c) {
  const int16_t opponents[3] = {a, b, c};
  static const AttackBoxIndex index(DGAttackBoxRows());
  CheckAttacksByRows(*this, index, i, opponents);
}

int16_t EventDG::ResolveHit(int16_t attacker, int16_t victim, HitBox box) {
  return ResolveBlow(*this, DGHitRules(), attacker, victim, box);
}

void EventDG::ApplyDamage(int16_t i) { ApplyBlowDamage(*this, i, DGDamageRules()); }

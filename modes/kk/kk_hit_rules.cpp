/*
 * Supplies the tables and callbacks that turn a hit in the fighting mode into power, knock-back
 * and side effects. Rows pair attack states with a power formula and, for some, an effect function
 * that changes the victim or the attacker through the BlowContext. The accessors join the shared
 * rows with the mode's own on the first call and hand out the same lists afterwards. One effect
 * spends a status charge and passes a random roll to ApplyStatusBand, which picks a band by its
 * upper limit, changes the victim and shows a message.
 */
#include "modes/kk/kk_hit_rules.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/action_state.h"
#include "core/actor.h"
#include "core/event_abstract.h"
#include "core/message_lines.h"
#include "core/states/attack_rows.h"
#include "platform/platform.h"

namespace {

// Short name for the row tables, so that rows leaving the vertical knock alone stand out from rows
// that give a number.
constexpr double U = kKnockVzUnchanged;

// ---- effects ---------------------------------------------------------------------

Actor& Victim(BlowContext& c) { return c.match.actors[c.victim]; }
// Returns a reference, so the effects below change the actor in place and not a copy.
Actor& Attacker(BlowContext& c) { return c.match.actors[c.attacker]; }

void AddStun10(BlowContext& c) { Victim(c).stun += 10; }
void ClearStun(BlowContext& c) { Victim(c).stun = 0; }
void LowerStun1(BlowContext& c) { Victim(c).stun -= 1; }
// Sets the timer and does not add to it, so a second poisoning restarts at 1800 and does not
// stack.
void Poison(BlowContext& c) { Victim(c).poisonTimer = 1800; }
// State 480 is in the 478..481 range that IsFlyingState accepts, so while the victim is in it
// KKReaction clears his stun and skips the on-foot reaction. The frame goes back to 0 so that the
// new state starts from its beginning.
void Flip480(BlowContext& c) {
  Victim(c).actionState = 480;
  Victim(c).stateFrame = 0;
}

// The victim's item changes hands, but only into an empty hand.
void StealItem(BlowContext& c) {
  Actor& v = Victim(c);
  Actor& a = Attacker(c);
  // Kind 0 means an empty hand. A victim without an item gets no lift from this effect either.
  if (v.carriedKind == 0) return;
  v.knockVz = 1.5;
  // The lift is already set here, so an attacker with a full hand still knocks the victim up but
  // leaves him his item.
  if (a.carriedKind != 0) return;
  a.carriedItem = v.carriedItem;
  a.carriedKind = v.carriedKind;
  // Clearing comes after both fields are copied; without it two fighters would carry the same
  // item.
  v.carriedItem = 0;
  v.carriedKind = 0;
}

// Hurts the player in the attacker's grip, looked up through heldPlayer and not through the blow's
// victim. The amount is added to pendingDamage, so damage already waiting there is kept.
void SqueezeHeld(BlowContext& c) {
  Actor& a = Attacker(c);
  // heldPlayer can be a value that names no player, so it is checked before it serves as an index.
  if (a.heldPlayer < 0 || a.heldPlayer >= kPlayerCount) return;
  // Only the second term is rounded up: with h = 4 and I = 5 the sum is 4 + ceil(1.5) = 6.
  c.match.actors[a.heldPlayer].pendingDamage += c.in.h + std::ceil(0.3 * c.in.I);
}

void StatusRoll(BlowContext& c) {
  Actor& a = Attacker(c);
  // With no charges left the blow keeps its row's power and gets no status, sound change or lift.
  if (a.statusCharges <= 0) return;
  // The charge is spent before the roll, so even a band that helps the victim costs one.
  a.statusCharges -= 1;
  // The hit sound's request is withdrawn so that the status sound is heard in its place.
  c.match.soundRequest[kSoundHit] = 0;
  c.match.soundRequest[kSoundStatus] = 1;
  Victim(c).knockVz = 1.5;
  ApplyStatusBand(c.match, Victim(c), RandomUpTo(99));
}

// ---- powers ----------------------------------------------------------------------

using In = const BlowInputs&;

// The skills' rows and the held swing; the shared states' rows come first.
const DamageRow kRows[] = {
    {{422, 423, -1, -1, -1, -1, -1, -1}, [](In i) { return i.I + i.s; }, 1, U, 3, false, nullptr},
    {{131, 133, -1, -1, -1, -1, -1, -1}, [](In i) { return i.holding ? i.I + 3 * (i.h + 1) : 0.0; }, 1, U, 3, false, nullptr},
    {{454, -1, -1, -1, -1, -1, -1, -1}, [](In i) { return i.B + 1; }, 1, U, 0, false, nullptr},
    {{383, 384, -1, -1, -1, -1, -1, -1}, [](In i) { return i.A; }, 1, U, 0, false, nullptr},
    {{301, 303, 312, 314, -1, -1, -1, -1}, [](In i) { return 0.6 * i.A; }, 1, U, 3, false, nullptr},
    {{305, 347, -1, -1, -1, -1, -1, -1}, [](In i) { return 1.2 * i.B; }, 3.5, 1.0, 0, false, nullptr},
    {{306, 307, -1, -1, -1, -1, -1, -1}, [](In i) { return std::fabs(i.vx) + 2.2 * (i.g + 1); }, 1, U, 3, false, nullptr},
    {{308, 310, -1, -1, -1, -1, -1, -1}, [](In i) { return 0.8 * (i.I + i.s); }, 1, 1.5, 3, false, nullptr},
    {{316, -1, -1, -1, -1, -1, -1, -1}, [](In i) { return 1.35 * i.A; }, 3.5, 1.0, 0, false, nullptr},
    {{323, -1, -1, -1, -1, -1, -1, -1}, [](In i) { return 2 * i.A; }, 1, 1.5, 0, true, nullptr},
    {{324, 326, 328, 330, -1, -1, -1, -1}, [](In i) { return 0.5 * i.I + 0.3 * i.s; }, 1, U, 3, false, nullptr},
    {{332, 353, 431, 442, 474, -1, -1, -1}, [](In i) { return 2.5 * (i.g + 1); }, 1, U, 0, false, nullptr},
    {{333, -1, -1, -1, -1, -1, -1, -1}, [](In i) { return 1.4 * i.A; }, 0.7, 5.5, 0, false, nullptr},
    {{334, -1, -1, -1, -1, -1, -1, -1}, [](In i) { return i.B; }, 4.5, 1.0, 0, false, nullptr},
    {{335, -1, -1, -1, -1, -1, -1, -1}, [](In i) { return i.A; }, 1, 1.5, 0, false, Poison},
    {{336, -1, -1, -1, -1, -1, -1, -1}, [](In i) { return i.A + 3 * i.g; }, 4.5, 1.0, 0, false, nullptr},
    {{337, 339, 382, 467, -1, -1, -1, -1}, [](In i) { return 0.5 * (i.I + i.s); }, 1, U, 3, false, nullptr},
    {{343, -1, -1, -1, -1, -1, -1, -1}, [](In i) { return 4 * i.A; }, 5.5, 1.0, 0, true, nullptr},
    {{352, -1, -1, -1, -1, -1, -1, -1}, [](In i) { return i.victimCarries ? 2 * i.A : i.A; }, 1, U, 0, false, StealItem},
    {{355, -1, -1, -1, -1, -1, -1, -1}, [](In i) { return i.B + 3 * (i.g + 1); }, 1, U, 0, false, nullptr},
    {{356, -1, -1, -1, -1, -1, -1, -1}, [](In i) { return 2 * i.g + 2; }, 1, 1.5, 0, false, nullptr},
    {{357, 358, -1, -1, -1, -1, -1, -1}, [](In i) { return 3 * (i.p + 1); }, 1, U, 0, false, nullptr},
    {{359, -1, -1, -1, -1, -1, -1, -1}, [](In i) { return 3 * (i.Sp + 2) + 1.2 * i.B; }, 4.5, 1.0, 0, false, nullptr},
    {{360, -1, -1, -1, -1, -1, -1, -1}, [](In i) { return i.T + 3 * (i.g + 1); }, 1, U, 3, false, nullptr},
    {{362, 363, 411, -1, -1, -1, -1, -1}, [](In i) { return i.A + 4 * i.chargeLevel; }, 1, U, 3, false, nullptr},
    {{364, 365, -1, -1, -1, -1, -1, -1}, [](In i) { return 1.4 * i.B; }, 2.5, 1.0, 1.65, false, nullptr},
    {{369, -1, -1, -1, -1, -1, -1, -1}, [](In i) { return i.A; }, 1, U, 0, false, StatusRoll},
    {{374, 375, -1, -1, -1, -1, -1, -1}, [](In i) { return 1.2 * (i.I + 3 * i.g + i.s); }, 1, 1.5, 0, false, nullptr},
    {{385, -1, -1, -1, -1, -1, -1, -1}, [](In i) { return std::max(1.2 * i.B + 5, 6.5); }, 3.5, 2.0, 0, true, Flip480},
    {{387, -1, -1, -1, -1, -1, -1, -1}, [](In i) { return 1.5 * i.A; }, 2.5, 1.0, 0, false, nullptr},
    {{388, -1, -1, -1, -1, -1, -1, -1}, [](In i) { return 1.3 * i.A; }, 3.5, 1.0, 0, true, nullptr},
    {{389, -1, -1, -1, -1, -1, -1, -1}, [](In i) { return 1.3 * i.B; }, 3.5, 1.0, 0, true, nullptr},
    {{390, 391, -1, -1, -1, -1, -1, -1}, [](In i) { return 0.6 * i.B; }, 1, U, 3, false, nullptr},
    {{392, 393, -1, -1, -1, -1, -1, -1}, [](In i) { return 0.8 * i.A; }, 1, U, 3, false, nullptr},
    {{394, 396, -1, -1, -1, -1, -1, -1}, [](In i) { return 2 * i.B; }, 3.5, 1.0, 0, false, nullptr},
    {{397, 399, -1, -1, -1, -1, -1, -1}, [](In i) { return 2 * i.A; }, 3.5, 1.0, 0, false, nullptr},
    {{402, -1, -1, -1, -1, -1, -1, -1}, [](In i) { return -2 * i.B; }, 1, 1.5, 0, false, nullptr},
    {{405, -1, -1, -1, -1, -1, -1, -1}, [](In i) { return i.linked ? 2.5 * i.linkedS : 0.0; }, 1, U, 3, false, nullptr},
    {{409, -1, -1, -1, -1, -1, -1, -1}, [](In i) { return 2 * i.p + 2; }, 1, U, 0, false, nullptr},
    {{412, -1, -1, -1, -1, -1, -1, -1}, [](In i) { return 1.25 * i.A; }, 1, U, 3, false, AddStun10},
    {{413, 414, -1, -1, -1, -1, -1, -1}, [](In i) { return 0.7 * i.A; }, 2.2, U, 0, false, ClearStun},
    {{415, 416, -1, -1, -1, -1, -1, -1}, [](In i) { return 0.7 * i.B; }, 2.2, U, 0, false, ClearStun},
    {{417, 475, -1, -1, -1, -1, -1, -1}, [](In i) { return 2.5 * i.A; }, 0.7, 5.5, 0, true, nullptr},
    {{419, -1, -1, -1, -1, -1, -1, -1}, [](In i) { return 2 * (i.S + 2 * i.Tg); }, 3.5, 1.0, 0, false, nullptr},
    {{420, -1, -1, -1, -1, -1, -1, -1}, [](In i) { return i.B; }, 1, U, 3, false, nullptr},
    {{424, -1, -1, -1, -1, -1, -1, -1}, [](In i) { return i.S; }, 1, U, 0, false, nullptr},
    {{426, 427, -1, -1, -1, -1, -1, -1}, [](In i) { return 4 * i.g + 4; }, 1, 1.5, 3, false, nullptr},
    {{430, -1, -1, -1, -1, -1, -1, -1}, [](In i) { return 1.6 * i.B; }, 2.5, 1.0, 1.65, false, nullptr},
    {{433, -1, -1, -1, -1, -1, -1, -1}, [](In i) { return 0.7 * i.B; }, 1, U, 0, false, nullptr},
    {{437, 438, -1, -1, -1, -1, -1, -1}, [](In i) { return i.I + 1.2 * i.s; }, 1, 1.5, 3, false, nullptr},
    {{444, -1, -1, -1, -1, -1, -1, -1}, [](In i) { return 1.25 * i.A; }, 1, U, 3, false, nullptr},
    {{446, -1, -1, -1, -1, -1, -1, -1}, [](In i) { return 3 * (i.Sp + 1) + 0.8 * i.B; }, 1, U, 0, false, nullptr},
    {{451, 452, -1, -1, -1, -1, -1, -1}, [](In i) { return 0.4 * i.A; }, 1, U, 3, false, LowerStun1},
    {{455, -1, -1, -1, -1, -1, -1, -1}, [](In i) { return i.holding ? 2 * (i.h + 2 * i.a6) : 0.0; }, 1, 1.5, 0, false, nullptr},
    {{456, -1, -1, -1, -1, -1, -1, -1}, [](In i) { return i.A + 3 * i.g; }, 1, U, 0, false, nullptr},
    {{469, 470, -1, -1, -1, -1, -1, -1}, [](In i) { return i.holding ? i.I + 3 * (i.h + 1) : 0.0; }, 1, U, 3, false, SqueezeHeld},
    {{471, -1, -1, -1, -1, -1, -1, -1}, [](In i) { return i.holding ? 2.5 * (i.h + 1) : 0.0; }, 1, U, 0, false, nullptr},
};

// ---- status bands ----------------------------------------------------------------

enum class StatusKind { kLower, kMaximum, kPoison, kBlind, kDrain, kRestore };

// One slice of the roll. Both ends of the modifier range are included; kinds that change no
// modifier carry 0 and -1, an empty range.
struct StatusBand {
  int last;  // bands run from the previous band's last + 1
  StatusKind kind;
  int16_t firstModifier, lastModifier;  // statModifiers touched
  const char16_t* text;
};

const StatusBand kBands[] = {
    {24, StatusKind::kLower, kModAttackA, kModAttackB, u"は　ちからがでなくなった！"},
    {29, StatusKind::kMaximum, kModAttackA, kModAttackB, u"は　ちからがみなぎった！"},
    {54, StatusKind::kLower, kModSpeed, kModJump, u"は　からだがおもくなった！"},
    {59, StatusKind::kMaximum, kModSpeed, kModJump, u"は　みがるになった！"},
    {72, StatusKind::kPoison, 0, -1, u"は　どくをうけた！"},
    {85, StatusKind::kBlind, 0, -1, u"は　まわりがみえなくなった！"},
    {95, StatusKind::kLower, kModToughness, kModThrowPower, u"は　ひさんなじょうたいになった！"},
    {96, StatusKind::kMaximum, kModToughness, kModThrowPower, u"は　ふるぱわーもーどだ！"},
    {97, StatusKind::kDrain, 0, -1, u"は　ちからつきた！"},
    {99, StatusKind::kRestore, 0, -1, u"は　けんこうになった！"},
};

// ---- rules -----------------------------------------------------------------------

// The skills' bodies; the launched and the thrown body come first.
const BodyBlow kOwnBodies[] = {
    {319, 3, 3, 1, U, -1},
    {320, 3, 3, 1, U, -1},
};

// The actor is ignored: every fighter parries in the same state. The parameter is there to fit the
// callback slot in HitRules.
int16_t KKParryState(const Actor&) { return ActionState::Parry; }

// State 471 also has a damage row above, and its power is 0 unless the attacker is holding
// someone.
bool BreaksKKHold(int16_t state) { return state == 447 || state == 471; }

// The skills' own flights (478..481) as well.
bool IsFlyingState(int16_t s) { return IsFlungState(s) || (s >= 478 && s <= 481); }

// The flying test has to come first, or a fighter in mid-flight would be given the reaction meant
// for one on his feet. In flight only the stun is cleared and the result is true; otherwise the
// shared reaction decides.
bool KKReaction(EventAbstract& match, int16_t player) {
  Actor& p = match.actors[player];
  if (IsFlyingState(p.actionState)) {
    p.stun = 0;
    return true;
  }
  return BlowReactionOnFoot(match, player);
}

// The values are matched by position, so they must follow the order in which DamageRules declares
// its members.
const DamageRules kDamageRules{KKReaction, false, BreaksKKHold};

}  // namespace

// The span does not own its rows. The static vector behind it is never changed after it is built,
// so spans handed out earlier stay valid.
std::span<const DamageRow> KKDamageRows() {
  static const std::vector<DamageRow> rows = ExtendRows<DamageRow>(SharedDamageRows(), kRows);
  return rows;
}
const HitRules& KKHitRules() {
  // Must stay above the rules object, which is built from it, and must be static like it so that
  // both live equally long.
  static const std::vector<BodyBlow> bodies = ExtendRows<BodyBlow>(SharedBodyBlows(), kOwnBodies);
  static const HitRules rules{KKDamageRows(), bodies, false, true, KKParryState, false};
  return rules;
}
const DamageRules& KKDamageRules() { return kDamageRules; }

// A roll of 27 passes the band ending at 24 and stops at the one ending at 29, which raises the
// attack modifiers to maximum and sets the status timer to 1800.
void ApplyStatusBand(EventAbstract& match, Actor& victim, int r) {
  const StatusBand* band = &kBands[0];
  for (const StatusBand& b : kBands) {
    // Assigned before the test, so a roll above 99 ends in the last band and band is never left
    // unset.
    band = &b;
    if (r <= b.last) break;
  }
  switch (band->kind) {
    case StatusKind::kLower:
      // Counts from the first modifier to the last, which relies on the kMod constants between
      // them being consecutive.
      for (int m = band->firstModifier; m <= band->lastModifier; ++m) victim.statModifiers[m] = kStatLowered;
      // Gives 1800 to 4200, which fits the 16-bit timer. All modifiers share this one timer, so a
      // later band replaces the time an earlier one had left.
      victim.statusTimer = static_cast<int16_t>(1800 + RandomUpTo(2400));
      break;
    case StatusKind::kMaximum:
      for (int m = band->firstModifier; m <= band->lastModifier; ++m) victim.statModifiers[m] = kStatMaximum;
      victim.statusTimer = 1800;
      break;
    case StatusKind::kPoison:
      victim.poisonTimer = 1800;
      break;
    case StatusKind::kBlind:
      victim.blindTimer = 1800;
      break;
    case StatusKind::kDrain:
      // Goes straight to the hit points and does not pass through pendingDamage as SqueezeHeld
      // does.
      victim.SetHp(0);
      break;
    case StatusKind::kRestore:
      victim.SetHp(255);
      break;
  }
  // The band texts begin with the particle that follows a subject, so the name has to come first.
  ShowMessage(match, victim.GetName() + band->text, 420, kNoSpeaker);
}

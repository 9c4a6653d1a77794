#include <cmath>

#include "core/action_state.h"
#include "core/actor.h"
#include "core/damage.h"
#include "core/item.h"
#include "core/item_update.h"
#include "modes/cc/cc_hits.h"
#include "modes/cc/cc_race.h"
#include "modes/cc/cc_states.h"

namespace {

constexpr double U = kKnockVzUnchanged;
using In = const BlowInputs&;

double SwingPower(In i) { return i.s + i.I; }
double HeavePower(In i) { return i.I + 3 * (i.gv + 1); }
double WaterSwingPower(In i) { return (i.s + i.I) * 0.75 + 2 * i.r2; }
double SwimStrikePower(In i) { return (i.s + i.I) * 0.6 + 3 * i.r2; }

const DamageRow kDamageRows[] = {
    {{111, 112, 113, 116, 117, 118, -1, -1}, SwingPower, 1, U, 3, false, nullptr},
    {{131, 133, 245, -1, -1, -1, -1, -1}, HeavePower, 1, U, 3, false, nullptr},
    {{178, -1, -1, -1, -1, -1, -1, -1}, SwingPower, 1.5, 1, 3, false, nullptr},
    {{226, 228, -1, -1, -1, -1, -1, -1}, [](In i) { return i.A; }, 1, U, 0, false, nullptr},
    // The back reach: the blow and the knock both point behind him.
    {{231, -1, -1, -1, -1, -1, -1, -1}, [](In i) { return -i.A; }, -1, U, 0, false, nullptr},
    {{233, -1, -1, -1, -1, -1, -1, -1}, [](In i) { return i.B + 1; }, 1, U, 0, false, nullptr},
    {{241, 243, -1, -1, -1, -1, -1, -1}, WaterSwingPower, 1, U, 3, false, nullptr},
    {{251, -1, -1, -1, -1, -1, -1, -1}, SwimStrikePower, 1, U, 0, false, nullptr},
};

// A flying racer hits with his own weight (a thrown one knocks the other the way he
// came from) and passes on the credit to whoever sent him flying. He is tested like any
// attacker: never on his own team, and a blind one may miss.
const BodyBlow kBodies[] = {
    {ActionState::Launched, 0, 0, 1, U, -1},
    {ActionState::ThrownBody, -5, -3, -1, 1.5, -1},
};

int16_t CannotParry(const Actor&) { return -1; }

const HitRules kHitRules{kDamageRows, kBodies, false, false, CannotParry, true, true, true};

constexpr double kKnockDownStun = 20.5;
constexpr int32_t kDownPoints = 5;

bool IsFlying(int16_t s) {
  return s == kShallowsFlungFront || s == kShallowsFlungBack ||
         s == ActionState::BlownAwayFront || s == ActionState::BlownAwayBack ||
         (s >= ActionState::AirHitFront && s <= ActionState::Launched);
}
bool IsInShallows(int16_t s) {
  return s == ActionState::WaterStand || s == ActionState::Wade || s == ActionState::Splash ||
         (s >= 241 && s <= 244);
}
bool IsSwimming(int16_t s) {
  return (s >= ActionState::Float && s <= ActionState::Dive) ||
         (s >= ActionState::FloatBreathless && s <= ActionState::ItemGrabbed) || s == 251 ||
         s == 252;
}

void Enter(Actor& p, int16_t state) {
  p.actionState = state;
  p.stateFrame = 0;
}

// The grudge the CPU keeps against whoever hit him, in units of his own temper.
void Tally(Actor& p, int units) {
  p.AddDamageFrom(p.lastAttacker, static_cast<int16_t>(units * p.cpuParams[1]));
}

bool RaceReaction(EventAbstract& match, int16_t player) {
  Actor& p = match.actors[player];
  const bool front = BlowFromFront(p);
  const int16_t s = p.actionState;
  if (IsFlying(s)) {
    p.stun = 0;
  } else if (IsInShallows(s)) {
    Enter(p, front ? kShallowsFlungFront : kShallowsFlungBack);
    p.stun = 0;
    Tally(p, 1);
  } else if (IsSwimming(s)) {
    if (p.stun >= kKnockDownStun) {
      Enter(p, ActionState::WaterDown);
      p.stun = 0;
      CreditLastAttacker(match, p, kDownPoints);
      Tally(p, 2);
    } else {
      // A light blow only pushes him under.
      p.knockVx = 0;
      p.knockVz = -0.4;
      Enter(p, ActionState::WaterFlinch);
      Tally(p, 1);
    }
  } else if (s == ActionState::KnockedDown || s == 64 || s == 418 || p.knockVz != 0) {
    Enter(p, front ? ActionState::BlownAwayFront : ActionState::BlownAwayBack);
    p.stun = 0;
    CreditLastAttacker(match, p, kDownPoints);
    p.guardTimer = 0;
    Tally(p, 2);
  } else if (p.raisedBox != 0 || s == ActionState::Climb) {
    Enter(p, front ? ActionState::AirHitFront : ActionState::AirHitBack);
    p.stun = 0;
    CreditLastAttacker(match, p, kDownPoints);
    Tally(p, 2);
  } else if (p.stun >= kKnockDownStun) {
    Enter(p, s == ActionState::Dash ? int16_t{64} : ActionState::KnockedDown);
    p.stun = 0;
    Tally(p, 1);
  } else {
    // A flinch keeps the stun: a second blow soon after knocks him down.
    Enter(p, front ? ActionState::FlinchFront : ActionState::FlinchBack);
    Tally(p, 1);
  }
  return true;
}

const DamageRules kDamageRules{RaceReaction, true, nullptr};

}  // namespace

std::span<const DamageRow> CCDamageRows() { return kDamageRows; }

int16_t ResolveCCHit(RaceMatch& match, int16_t attacker, int16_t victim, const HitBox& box) {
  const int16_t result = ResolveBlow(match, kHitRules, attacker, victim, box);
  // A hit racer stops rising or falling until the blow is applied.
  if (result == kHitLanded) match.actors[victim].vz = 0;
  return result;
}

void ApplyCCDamage(RaceMatch& match, int16_t i) { ApplyBlowDamage(match, i, kDamageRules); }

void ThrowCCItem(RaceMatch& match, int16_t i, int16_t, int16_t, int16_t, double strength) {
  Actor& thrower = match.actors[i];
  // Nothing carried, nothing thrown (carriedItem may be stale), as in the plain throw.
  Item* carried = CarriedItemOf(match, thrower);
  if (carried == nullptr) return;
  Item& item = *carried;
  thrower.carriedKind = 0;
  item.tick = 0;
  match.soundRequest[kSoundShot] = 1;
  item.x = static_cast<int16_t>(thrower.x + 2 * thrower.facing);
  item.y = thrower.y;
  if (thrower.actionState == 252) {
    // From the water it skims along the surface.
    item.state = ItemState::Gliding;
    item.z = static_cast<int16_t>(thrower.z + 13);
  } else {
    item.state = ItemState::Thrown;
    item.z = static_cast<int16_t>(thrower.z + 25);
    if (IsLongItemKind(item.kind)) item.vz = 3;
  }
  item.vx = 1;
  item.vy = 0;
  item.thrower = i;
  item.throwPower = strength;
  if (thrower.dashing != 0) item.throwPower *= thrower.GetEffectiveSpeed() * 0.075 + 1.1;
  item.live = 1;
  item.direction = thrower.facing;
}

/*
 * Moves one actor through a frame and applies the rules that follow his state code. The motion
 * step writes the new position and leaves its findings in the ActorFrame: wallContact, landed and
 * unsupported. Later steps read those flags, so motion has to run before BounceOffWall and
 * RunCommonTail in the same frame. The tail then carries the held player, runs the timers and
 * periodic effects, and last turns a missing floor or a position outside the stage into a new
 * state.
 */
#include "core/actor_frame.h"

#include <algorithm>

#include "core/action_state.h"
#include "core/actor.h"
#include "core/event_abstract.h"
#include "core/geometry.h"
#include "core/item.h"
#include "core/message_lines.h"
#include "core/stage_motion.h"

namespace {

bool IsPlayer(int16_t i) { return i >= 0 && i < kPlayerCount; }

// Without a stage (a bare test match) the floor is flat at 0 and there are no walls.
struct Stage {
  const MvMapAbstract* map;
  // Positive when a step of d would end below the floor, by that depth; negative while the floor
  // is still lower. On the flat floor z 3 with d -5 gives 2, and d -2 gives -1.
  double Floor(const Actor& a, double d) const {
    return map ? map->FloorGap(a.x, a.y, a.z, d) : -(a.z + d);
  }
  bool Out(const Actor& a) const { return map && map->OutOfArea(a.x, a.y, a.z); }
  bool Headroom(const Actor& a, int16_t z) const { return !map || map->ZoneCode(a.x, a.y, z + 24) != 3; }
};

}  // namespace

// Height goes last so that the floor is read under the new x and y.
void RunMotionStep(ActorFrame& f, const FrameRules& rules) {
  RunDepthStep(f);
  RunAcrossStep(f, f.me.vx);
  RunHeightStep(f, rules);
}

void RunDepthStep(ActorFrame& f) {
  Actor& a = f.me;
  StepDepth(f.match.map.get(), a.x, a.y, a.z, a.vy, static_cast<int16_t>(a.stateFrame));
}

void RunAcrossStep(ActorFrame& f, double vx) {
  Actor& a = f.me;
  f.wallContact = StepAcross(f.match.map.get(), a.x, a.y, a.z, vx, static_cast<int16_t>(a.stateFrame));
}

void RunHeightStep(ActorFrame& f, const FrameRules& rules) {
  const Stage stage{f.match.map.get()};
  Actor& a = f.me;
  const int16_t n = static_cast<int16_t>(a.stateFrame);
  if (a.vz > 0) {
    const int16_t nz = AddStep(a.z, DitherStep(a.vz, n));
    if (!rules.headroomZone3 || stage.Headroom(a, nz)) a.z = nz;
  } else if (a.vz < 0) {
    const double dz = DitherStep(a.vz, n);
    const double gap = stage.Floor(a, dz);
    if (gap > 0) {
      // The gap cancels the part of the step below the floor: on the flat floor z 3, dz -5 and gap
      // 2 end at 0.
      a.z = AddStep(a.z, gap + dz);
      f.landed = true;
    } else if (gap < 0) {
      a.z = AddStep(a.z, dz);
    }
  } else if (stage.Floor(a, 0) < 0) {
    // Only noted here; the tail starts the fall, after the state code has had its chance to set
    // vz.
    f.unsupported = true;
  }
}

namespace {

void CarryHeldPlayer(ActorFrame& f, const FrameRules& rules) {
  Actor& a = f.me;
  if (a.heldPlayer == kNoPlayer) return;
  if (!IsPlayer(a.heldPlayer)) {
    a.heldPlayer = kNoPlayer;
    return;
  }
  Actor& held = f.match.actors[a.heldPlayer];
  const int16_t s = held.actionState;
  if (s == ActionState::Downed || s == ActionState::DownedHit ||
      (s == ActionState::Dragged && rules.carriesDragged)) {
    held.x = static_cast<int16_t>(a.x + f.carryDx);
    held.y = static_cast<int16_t>(a.y + f.carryDy);
    held.z = static_cast<int16_t>(a.z + f.carryDz);
    held.facing = f.carryFacing;
    // A holder above hold power 2 slows the held player's recovery.
    held.downCounter = static_cast<int16_t>(held.downCounter + 4 * (2 - a.holdPower));
  } else if (s != 361 && s != 435 && s != 436 && s != 448 && s != 450) {
    // The five numbered states above keep the hold without moving the player; in other states the
    // hold ends.
    a.heldPlayer = kNoPlayer;
  }
}

void CountDown(int16_t& timer) {
  if (timer > 0) timer -= 1;
}

// Also true on frame 0. A period of 0 or less gives false, which keeps the remainder from dividing
// by zero.
bool EveryFrames(uint32_t frameCount, int64_t period) {
  return period > 0 && frameCount % static_cast<uint64_t>(period) == 0;
}

void WearOffStatus(ActorFrame& f) {
  Actor& a = f.me;
  if (a.statusTimer <= 0) return;
  a.statusTimer -= 1;
  if (a.statusTimer != 0) return;
  for (int m = kModToughness; m <= kModThrowPower; ++m) a.statModifiers[m] = kStatNormal;
  ShowMessage(f.match, a.GetName() + u"は　もとのじょうたいに　もどった", 420, kNoSpeaker);
}

void UnderdogBoost(ActorFrame& f) {
  Actor& a = f.me;
  int16_t strongest = 0;
  for (int16_t o : f.others) {
    const Actor& other = f.match.actors[o];
    strongest = std::max<int16_t>(strongest, other.actionState == ActionState::Out ? 0 : other.vitality);
  }
  const bool behind = strongest > a.vitality;
  a.boosted = behind ? 1 : 0;
  for (int m : {kModToughness, kModSpeed, kModJump, kModAttackA, kModAttackB, kModItemAttack,
                kModThrowPower, kModShotPower}) {
    a.statModifiers[m] = behind ? kStatRaised : kStatNormal;
  }
}

// Rules other than 0 and 1 leave the actor's state and position alone, but a held opponent is
// still let go.
void LeaveRing(ActorFrame& f) {
  Actor& a = f.me;
  if (f.match.settings.fallOutRule == 0) {
    a.SetHp(a.vitality / 2);
    EnterWithoutPlan(a, ActionState::Out);
  } else if (f.match.settings.fallOutRule == 1) {
    EnterWithoutPlan(a, ActionState::DroppedIn);
    a.x = 184;
    a.y = 80;
    a.z = 125;
    a.vx = 0;
    a.vy = 0;
    a.vz = -5;
  }
  for (int16_t o : f.others) {
    if (a.heldPlayer == o) {
      a.heldPlayer = kNoPlayer;
      f.match.actors[o].actionState = ActionState::AirHitBack;
      f.match.actors[o].stateFrame = 0;
    }
  }
}

}  // namespace

void RunCommonTail(ActorFrame& f, const FrameRules& rules) {
  const Stage stage{f.match.map.get()};
  Actor& a = f.me;
  EventAbstract& m = f.match;
  // These two states skip everything below, so their timers stand still.
  if (a.actionState == ActionState::KnockedOut || a.actionState == ActionState::Out) return;
  CarryHeldPlayer(f, rules);
  if (rules.afterCarry != nullptr) rules.afterCarry(f);
  CountDown(a.powerTimer);
  CountDown(a.blindTimer);
  CountDown(a.missTimer);
  if (a.poisonTimer > 0) {
    // Defence shortens poison: at defence 2 the timer loses 3 a frame, so 180 lasts 60 frames. It
    // may pass below 0, which the test above counts as over.
    a.poisonTimer = static_cast<int16_t>(a.poisonTimer - (a.defence + 1));
    if (EveryFrames(m.frameCount, 60)) a.SetPendingDamage(0.5);
  }
  if (a.guardTimer > 0) {
    a.guardTimer -= 1;
    a.vx = a.vy = a.vz = 0;
  }
  CountDown(a.invincibleTimer);
  RunSharedUpkeep(f);
  WearOffStatus(f);
  if (rules.underdogAndInvisibility) {
    if (f.Ability(89) && EveryFrames(m.frameCount, 60)) UnderdogBoost(f);
    if (a.invisible != 0 && EveryFrames(m.frameCount, 120)) m.score[f.player][0] -= 1;
  }
  // The flag dates from the motion step, so vz is tested again: an actor who has since gained
  // vertical speed is not put into Fall.
  if (f.unsupported && a.vz == 0 && a.raisedBox == 0) {
    EnterWithoutPlan(a, ActionState::Fall);
  }
  if (stage.Out(a)) LeaveRing(f);
}

void RunSharedUpkeep(ActorFrame& f) {
  Actor& a = f.me;
  EventAbstract& m = f.match;
  // The period grows with defence: 120 frames at 0, 300 at 3. At 50 vitality the drain stops.
  if (m.mapKind == 1 && f.Trait(Ability::StageDrain) && a.vitality > 50 && a.carriedKind != 4 &&
      EveryFrames(m.frameCount, (a.defence + 2) * 60)) {
    a.SetPendingDamage(0.5);
  }
  if (f.Trait(Ability::Regeneration) && a.vitality < a.baseVitality && EveryFrames(m.frameCount, 600)) {
    a.SetHp(a.vitality + 3);
  }
  if (EveryFrames(m.frameCount, 60) && a.carriedKind == 2 && a.carriedItem >= 0 &&
      a.carriedItem < kItemCount) {
    const int16_t charge = m.items[a.carriedItem].charge;
    if (charge >= 1 && charge <= 19) f.Sound(10);
  }
}

// me refers to the actor in the match, so changes take effect at once. carryFacing starts as his
// facing now; a later turn does not alter it.
ActorFrame::ActorFrame(EventAbstract& m, int16_t p, int16_t a, int16_t b, int16_t c)
    : match(m), player(p), others{a, b, c}, me(m.actors[p]), carryFacing(m.actors[p].facing) {}

bool ActorFrame::Held(int button) const { return me.buttons[button] != 0; }
bool ActorFrame::Ability(int k) const { return AbilityActs(match.rules, me, k); }
bool ActorFrame::Trait(int k) const { return AbilityActs(match.rules, me, k, AbilityUse::kTrait); }
void ActorFrame::Sound(int index) { match.soundRequest[index] = 1; }

// All conditions are evaluated while the list is built, so a later one must not depend on an
// earlier one having failed. With no match the state and its frame stay as they are.
bool ActorFrame::EnterFirst(std::initializer_list<std::pair<bool, int16_t>> choices) {
  const int16_t state = FirstChoice(choices);
  if (state < 0) return false;
  me.actionState = state;
  me.stateFrame = 0;
  return true;
}

int16_t FirstChoice(std::initializer_list<StateChoice> choices) {
  for (const auto& [condition, state] : choices) {
    if (condition) return state;
  }
  return -1;
}

void Friction(Actor& actor) { actor.vx = DampVelocity(actor.vx); }

// Gives back the hits that OfferToOpponents spends.
void Arm(Actor& actor) {
  for (int16_t& flag : actor.mayHit) flag = 1;
}

void ReturnToStanding(Actor& actor) {
  actor.ResetToStanding();
  actor.vx = 0;
}

void EnterWithoutPlan(Actor& actor, int16_t state) {
  actor.actionState = state;
  actor.stateFrame = 0;
  actor.cpuPlan = kPlanMoveUnderWay;
  actor.cpuPlanTimer = -1;
}

void BounceOffWall(ActorFrame& f) {
  if (f.wallContact) f.me.vx = -f.me.vx;
}

void BounceIntoBlowAway(ActorFrame& f) {
  Actor& a = f.me;
  EnterWithoutPlan(a, ActionState::BlownAwayFront);
  a.vx = a.vx * -0.5;
  a.vz = 1.5;
  f.Sound(kSoundHit);
}

void DropCarriedItem(EventAbstract& match, Actor& actor) {
  if (actor.carriedKind == 0) return;
  if (actor.carriedItem >= 0 && actor.carriedItem < kItemCount) {
    Item& item = match.items[actor.carriedItem];
    item.state = ItemState::Bounce1;
    item.x = actor.x;
    item.y = actor.y;
    item.z = static_cast<int16_t>(actor.z + 24);
    item.tick = 0;
  }
  // Cleared even when the item index is out of range, so the actor ends up empty-handed either
  // way.
  actor.carriedKind = 0;
}

bool PointInBox(int16_t x, int16_t y, int16_t z, const HitBox& box) {
  return BoxesOverlap(MakeHitBox(x, y, z, x, y, z), box);
}

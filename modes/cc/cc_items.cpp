// A racer's hands: picking up items and downed racers, the reaches, item swings and
// throws, the bare-handed jumping strike and kick, the recovery item and the stance.
#include <cstdlib>

#include "core/action_state.h"
#include "core/actor.h"
#include "core/event_abstract.h"
#include "core/geometry.h"
#include "core/item.h"
#include "core/states/state_steps.h"
#include "modes/cc/cc_states.h"

namespace {

bool Near(int d, int range) { return std::abs(d) <= range; }

// The first lying item within x +-dx, y +-dy, z +-1 of the racer; -1 for none.
int16_t LyingItemNear(const CCFrame& f, int dx, int dy) {
  const Actor& a = f.me;
  for (int16_t i = 0; i < kItemCount; ++i) {
    const Item& item = f.match.items[i];
    if (item.state == ItemState::Lying && Near(item.x - a.x, dx) && Near(item.y - a.y, dy) &&
        Near(item.z - a.z, 1)) {
      return i;
    }
  }
  return -1;
}

// Back into a dash already under way when he was dashing.
void ResetResumingDash(CCFrame& f) {
  Actor& a = f.me;
  const bool dashing = a.dashing != 0;
  a.ResetToStanding();
  if (!dashing) return;
  a.dashing = 1;
  a.stateFrame = 4 * a.raceAttrs[1] + 6;
  a.actionState = ActionState::Dash;
}

void PickUp(CCFrame& f) {
  Actor& a = f.me;
  Friction(a);
  if (a.stateFrame == 1 && a.dashing == 0) {
    a.vx *= 0.7;
    a.vy *= 0.5;
  }
  if (a.stateFrame >= 4 && a.stateFrame <= 6) Friction(a);
  if (a.stateFrame < 7) return;
  const int16_t i = LyingItemNear(f, 18, 11);
  if (i >= 0) {
    Item& item = f.match.items[i];
    item.state = ItemState::Carried;
    item.x = 0;
    item.y = 0;
    a.carriedItem = item.index;
    a.carriedKind = item.kind;
  }
  ResetResumingDash(f);
}

void LiftDowned(CCFrame& f) {
  Actor& a = f.me;
  Friction(a);
  if (a.stateFrame == 1 && a.dashing != 0) a.vy = 0;
  if (a.stateFrame < 8) return;
  if (a.heldPlayer == kNoPlayer) {
    const HitBox reach = MakeHitBox(a.x - 14, a.y - 6, a.z, a.x + 14, a.y + 6, a.z);
    ForDownedIn(f, reach, [&](int k, Actor&) {
      a.heldPlayer = f.others[k];  // the last one found wins
      return true;
    });
  }
  a.ResetToStanding();
}

// A reach takes a lying item or a downed racer first; failing both it is a blow.
void Reach(CCFrame& f) {
  Actor& a = f.me;
  if (a.stateFrame == 1) {
    if (LyingItemNear(f, 9, 7) >= 0) {
      EnterAt(a, ActionState::PickUp);
      return;
    }
    if (a.heldPlayer == kNoPlayer) {
      const HitBox reach = MakeHitBox(a.x - 8, a.y - 6, a.z, a.x + 8, a.y + 6, a.z);
      bool found = false;
      ForDownedIn(f, reach, [&](int, Actor&) {
        found = true;
        return false;
      });
      if (found) {
        EnterAt(a, ActionState::LiftDowned);
        return;
      }
    }
    a.vy = 0;
    Arm(a);
  }
  if (a.stateFrame == 3) f.Sound(kSoundShot);
  const int32_t last = a.actionState == kReachFront ? 12 : 16;
  if (a.stateFrame >= last) {
    ResetResumingDash(f);
  } else if (a.dashing == 0) {
    Friction(a);
  }
}

// The jumping strike and kick: open on the way up, ended by the landing.
void AirStrike(CCFrame& f) {
  Actor& a = f.me;
  if (a.stateFrame == 1) Arm(a);
  const int32_t soundFrame = a.actionState == kJumpKick ? 1 : 3;
  if (a.stateFrame == soundFrame) f.Sound(kSoundShot);
  Gravity(a);
  BounceOffWall(f);
}

bool LongItem(const Actor& a) { return IsLongItemKind(a.carriedKind); }

void Throw(CCFrame& f, double power) {
  f.match.ThrowItem(f.player, f.others[0], f.others[1], f.others[2], power);
}

// The item swing: a recovery item with charge is used instead; the swing picks its
// form by the dash and the item's length. A long spear held on goes into the stance.
void Swing(CCFrame& f) {
  Actor& a = f.me;
  const bool long_item = LongItem(a);
  if (a.stateFrame == 1) {
    const Item* item = CarriedItemOf(f.match, a);
    if (a.carriedKind == 5 && item != nullptr && item->charge != 0) {
      EnterAt(a, ActionState::SpellCard);
      return;
    }
    if (a.dashing == 0) {
      a.vy = 0;
      if (long_item) a.actionState = 116;
    } else {
      a.actionState = long_item ? int16_t{117} : int16_t{112};
    }
    Arm(a);
  }
  if (a.stateFrame == 3) f.Sound(kSoundShot);
  if (a.stateFrame < (long_item ? 24 : 18)) {
    if (a.dashing == 0) Friction(a);
    return;
  }
  const bool stance = a.dashing == 0 && a.carriedKind == 12 && f.Held(kButtonA);
  ResetResumingDash(f);
  if (stance) a.actionState = ActionState::ItemStance;
}

void JumpSwing(CCFrame& f) {
  Actor& a = f.me;
  if (a.stateFrame == 1) {
    if (LongItem(a)) a.actionState = 118;
    Arm(a);
  }
  if (a.stateFrame == 3) f.Sound(kSoundShot);
  Gravity(a);
  BounceOffWall(f);
}

void ItemThrow(CCFrame& f) {
  Actor& a = f.me;
  const bool long_item = LongItem(a);
  if (a.stateFrame == 1) {
    if (a.dashing != 0) {
      a.actionState = long_item ? int16_t{127} : int16_t{122};
    } else {
      a.vy = 0;
      if (long_item) a.actionState = 126;
    }
  }
  if (a.stateFrame == 7) Throw(f, a.GetEffectiveThrowPower());
  // The item is gone after the throw: the long forms are known by their state.
  if (a.stateFrame < (a.actionState >= 126 ? 21 : 16)) {
    if (a.dashing == 0) Friction(a);
    return;
  }
  ResetResumingDash(f);
}

// Counts only in the air; landing before the throw finishes it standing (125, 130).
void JumpThrow(CCFrame& f) {
  Actor& a = f.me;
  if (a.stateFrame == 0 && LongItem(a)) a.actionState = 128;
  if (a.stateFrame == 6) Throw(f, ScaleThrowPower(a.GetEffectiveJump(), a.GetEffectiveThrowPower()));
  Gravity(a);
  BounceOffWall(f);
  if (!f.landed) {
    a.stateFrame += 1;
  } else if (a.stateFrame >= 6) {
    a.EnterState(ActionState::Land);
  } else {
    a.vz = a.vy = 0;
    a.vx *= 0.6;
    EnterAt(a, a.actionState == 128 ? int16_t{130} : int16_t{125});
  }
}

void LandedThrow(CCFrame& f) {
  Actor& a = f.me;
  if (a.stateFrame == 7) Throw(f, a.GetEffectiveThrowPower());
  Friction(a);
  if (a.stateFrame >= f.match.rules.longLandedThrowEnd) a.EnterState(ActionState::Land);
}

void StanceWalk(CCFrame& f) {
  ItemStanceWalkStep(f);
  if (f.me.actionState != ActionState::ItemStanceWalk) return;
  SlowOrTrip(f);
  BumpOnWall(f);
}

// The stance dash sweeps the floor ahead as it runs; stopped, it is the stance again.
void StanceDash(CCFrame& f) {
  Actor& a = f.me;
  a.dashing = 1;
  if (a.stateFrame == 1) a.vx = 1.2 * ComputeWalkVelocity(a);
  if (a.PressedLeft() || a.PressedRight()) a.vx = ComputeWalkVelocity(a);
  if (a.stateFrame % 10 == 0) Arm(a);
  if (a.stateFrame % 4 == 0) SweepDownedStep(f);
  RaceDashDepth(f);
  SlowOrTrip(f);
  if (a.vx == 0 && a.vy == 0) {
    a.ResetToStanding();
    a.actionState = ActionState::ItemStance;
  } else {
    BumpOnWall(f);
  }
  if (!f.Held(kButtonA)) {
    for (int16_t& flag : a.mayHit) flag = 0;
    a.actionState = ActionState::Dash;
  }
}

// The race has no spell charge: a racer left holding A after his card stands at once.
void SpellChargeStands(ActorFrame& f) { f.me.ResetToStanding(); }

}  // namespace

StateFamily CCItemRows() {
  using S = StateRow;
  constexpr FrameRule kCount = FrameRule::kCount;
  static const S rows[] = {
      {ActionState::PickUp, ActionState::PickUp, kCount, OnCourse<PickUp>},
      {ActionState::LiftDowned, ActionState::LiftDowned, kCount, OnCourse<LiftDowned>},
      {151, 151, kCount, RaceCardVolley},
      {156, 156, kCount, SpellChargeStands},
      {ActionState::SpellCard, ActionState::SpellCard, kCount, ItemRecoveryStep},
      {ActionState::ItemStance, ActionState::ItemStance, kCount, ItemStanceStep},
      {ActionState::ItemStanceWalk, ActionState::ItemStanceWalk, kCount, OnCourse<StanceWalk>},
      {ActionState::ItemStanceDash, ActionState::ItemStanceDash, kCount, OnCourse<StanceDash>},
      {111, 112, kCount, OnCourse<Swing>},
      {113, 113, kCount, OnCourse<JumpSwing>},
      {116, 117, kCount, OnCourse<Swing>},
      {118, 118, kCount, OnCourse<JumpSwing>},
      {121, 122, kCount, OnCourse<ItemThrow>},
      {123, 123, FrameRule::kOwn, OnCourse<JumpThrow>},
      {125, 125, kCount, OnCourse<LandedThrow>},
      {126, 127, kCount, OnCourse<ItemThrow>},
      {128, 128, FrameRule::kOwn, OnCourse<JumpThrow>},
      {130, 130, kCount, OnCourse<LandedThrow>},
      {kReachFront, kReachFront, kCount, OnCourse<Reach>},
      {kJumpStrike, kJumpStrike, kCount, OnCourse<AirStrike>},
      {kReachBack, kReachBack, kCount, OnCourse<Reach>},
      {kJumpKick, kJumpKick, kCount, OnCourse<AirStrike>},
  };
  return rows;
}

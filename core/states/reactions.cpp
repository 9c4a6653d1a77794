// Pick-ups, hit reactions, lying down, getting up and being knocked out.
#include "core/action_state.h"
#include "core/actor.h"
#include "core/event_abstract.h"
#include "core/geometry.h"
#include "core/states/families.h"
#include "core/states/state_steps.h"
#include "platform/platform.h"

namespace {

// Frame 1 cuts the speed, frames 2 to 6 only brake, and frame 7 does the picking and ends the
// state.
void PickUp(ActorFrame& f) {
  Actor& a = f.me;
  Friction(a);
  if (a.stateFrame == 1) {
    a.vx = a.vx * 0.7;
    a.vy = a.vy * 0.5;
  } else if (a.stateFrame <= 6) {
    // A second braking on top of the one above, so frames 2 to 6 slow down faster than frame 1.
    Friction(a);
    return;
  }
  if (a.stateFrame < 7) return;
  const HitBox reach = MakeHitBox(a.x - 14, a.y - 10, a.z, a.x + 14, a.y + 10, a.z);
  // The carriedKind test stops the search at the first lying item in index order, and skips it for
  // a player whose hands are already full.
  for (int16_t i = 0; i < kItemCount && a.carriedKind == 0; ++i) {
    Item& item = f.match.items[i];
    if (item.state != ItemState::Lying || !PointInBox(item.x, item.y, item.z, reach)) continue;
    item.state = ItemState::Carried;
    item.x = 0;
    item.y = 0;
    a.carriedItem = item.index;
    a.carriedKind = item.kind;
  }
  a.ResetToStanding();
}

void LiftDowned(ActorFrame& f) {
  Actor& a = f.me;
  Friction(a);
  if (a.stateFrame == 1) a.vy = 0;
  if (a.stateFrame < 8) return;
  // Someone already held is kept and no search is made. Only heldPlayer is set here; the lifted
  // player's own state stays as it is.
  if (a.heldPlayer == kNoPlayer) {
    const HitBox reach = MakeHitBox(a.x - 14, a.y - 6, a.z, a.x + 14, a.y + 6, a.z);
    for (int16_t o : f.others) {
      const Actor& other = f.match.actors[o];
      if (PointInBox(other.x, other.y, other.z, reach) && other.actionState == ActionState::Downed) {
        a.heldPlayer = o;  // the last such player wins
      }
    }
  }
  a.ResetToStanding();
}

}  // namespace

// Brakes through frame 16 and stands on frame 17. The pause is drawn for humans too, which keeps
// the random sequence the same whoever plays.
void FlinchStep(ActorFrame& f) {
  Actor& a = f.me;
  if (a.stateFrame <= 16) {
    Friction(a);
    return;
  }
  a.ResetToStanding();
  CpuPauseAfterHit(f);
}

void KnockedDownStep(ActorFrame& f) {
  Actor& a = f.me;
  if (a.stateFrame == 1) {
    a.vx = 0;
    DropUnlessKept(f);
  }
  if (a.stateFrame >= 44) {
    a.ResetToStanding();
  } else {
    Friction(a);
  }
}

namespace {

// The freed player gets the holder's vx, so this must run before LaunchBlownAway softens that
// speed. Frame 0 lets his own count reach 1, where the same launch code runs for him.
void ReleaseIntoAirHit(ActorFrame& f) {
  Actor& a = f.me;
  for (int16_t o : f.others) {
    if (a.heldPlayer != o) continue;
    a.heldPlayer = kNoPlayer;
    Actor& held = f.match.actors[o];
    held.actionState = ActionState::AirHitFront;
    held.stateFrame = 0;
    held.vx = a.vx;
    return;
  }
}

}  // namespace

void LaunchBlownAway(ActorFrame& f) {
  Actor& a = f.me;
  a.raisedBox = 1;
  if (a.carriedKind == 0) {
    ReleaseIntoAirHit(f);
  } else {
    DropUnlessKept(f);
  }
  a.z += 1;
  const int16_t g = a.grabStrength;
  // With a grip of 2 and vz 4 this gives 4 * 6 * 0.125 + 2 = 5; a grip of 8 leaves only the 2
  // upward and no vx.
  a.vz = a.vz * (8 - g) * 0.125 + 2;  // a stronger grip is flung less far
  a.vx = a.vx * (8 - g) * 0.125;
  a.vy = 0;
  if (a.actionState == ActionState::Launched) Arm(a);
}

void LandBlownAway(ActorFrame& f) {
  Actor& a = f.me;
  a.actionState = ActionState::Downed;
  a.vx = a.vy = a.vz = 0;
  // Downed counts before it runs, so it starts at frame 1 and its first-frame step is not missed.
  a.stateFrame = 0;
  f.match.score[f.player][0] -= 5;
}

void LandThrownBody(ActorFrame& f) {
  Actor& a = f.me;
  a.vx = a.vy = a.vz = 0;
  a.actionState = ActionState::Downed;
  // Without this rule Downed goes on from the frame the flight had reached, and its frame 1 step
  // is passed over.
  if (f.match.rules.thrownBodyRestartsFrame) a.stateFrame = 0;
  // A grip of 3 sets 3 * 2 + 2 = 8.
  a.SetPendingDamage(a.grabStrength * 2 + 2);
  f.Sound(4);
  f.match.score[f.player][0] -= 5;
}

void GetUpStep(ActorFrame& f) {
  Friction(f.me);
  if (f.me.stateFrame >= 5) ReturnToStanding(f.me);
}

namespace {

// The first frame launches without gravity. Unless bodies bounce at once it also ends there, so
// neither wall nor floor is looked at before frame 2.
void BlownAway(ActorFrame& f, bool firstFrame) {
  Actor& a = f.me;
  if (firstFrame) {
    LaunchBlownAway(f);
    if (!f.match.rules.bodiesBounceAtOnce) return;
  } else {
    a.vz = ApplyGravity(a.vz);
  }
  BounceOffWall(f);
  if (!f.landed) return;
  // State 480 does not lie down on its first landing: it goes to 481, and the 5 points are not
  // taken here.
  if (a.actionState == 480) {
    a.actionState = 481;
    f.Sound(4);
    a.stateFrame = 0;
    return;
  }
  LandBlownAway(f);
}

// Both buttons with ability 110 win over everything else. Otherwise height decides: below 1 the
// player gets up, or enters 318 with ability 53 and a direction held, and higher up he hops.
void Rise(ActorFrame& f) {
  Actor& a = f.me;
  const bool both = f.Held(kButtonA) && f.Held(kButtonB);
  const bool direction = f.Held(kButtonUp) || f.Held(kButtonDown) || f.Held(kButtonLeft) ||
                         f.Held(kButtonRight);
  if (f.Ability(110) && both) {
    a.actionState = 443;
  } else if (a.z < 1) {
    a.actionState = f.Ability(53) && direction ? int16_t{318}
                                                                       : ActionState::GetUp;
  } else {
    a.actionState = ActionState::Hop;
  }
  a.stateFrame = 0;
  GetUpGuard(f);
}

// Also runs Dragged. The order of the tests matters: no vitality means a knock-out at once, then
// the count must fill, and only then can the player choose to stay down or rise.
void Downed(ActorFrame& f) {
  Actor& a = f.me;
  if (a.stateFrame == 1 && f.match.rules.downedClearsRaisedBox) a.raisedBox = 0;
  Friction(a);
  if (a.vitality < 1) {
    a.actionState = ActionState::KnockedOut;
    a.stateFrame = 0;
  } else if (a.downCounter < kRiseCount) {
    MashDownCount(a);
  } else if (f.Ability(80) && f.Held(kButtonA) && f.Held(kButtonB) && a.stateFrame < 900) {
    // Staying down heals 1 vitality on each 60th frame and costs 1 point each time. Frame 900 ends
    // it, as does letting go of A or B, and the next branch makes him rise.
    if (a.stateFrame % 60 == 0 && a.vitality < a.baseVitality) {
      a.SetHp(a.vitality + 1);
      f.match.score[f.player][0] -= 1;
    }
  } else {
    Rise(f);
  }
  // Reset on every path, even after Rise, so the rest of the frame does not treat the body as
  // lacking support.
  f.unsupported = false;
}

void DownedHit(ActorFrame& f) {
  Actor& a = f.me;
  a.downCounter = static_cast<int16_t>(a.downCounter + 10);
  Friction(a);
  if (a.stateFrame >= 6) {
    a.actionState = ActionState::Downed;
    // Coming back at frame 10 keeps Downed from repeating its frame 1 step.
    a.stateFrame = 10;
  }
  f.unsupported = false;
}

// Frame 0 raises the box without gravity. The frame goes up only while airborne, so it must be
// counted here and not by the table.
void DroppedIn(ActorFrame& f) {
  Actor& a = f.me;
  if (a.stateFrame == 0) {
    a.raisedBox = 1;
  } else {
    a.vz = ApplyGravity(a.vz);
  }
  if (!f.landed) {
    a.stateFrame += 1;
    return;
  }
  a.z = 0;
  a.vx = a.vy = a.vz = 0;
  a.actionState = ActionState::Downed;
  a.stateFrame = 10;
  a.SetPendingDamage(32);
  f.Sound(4);
  f.match.score[f.player][0] -= 5;
  // Leaves 600 of the 1800 to go, which is 60 frames at the unaided 10 a frame.
  a.downCounter = 1200;
}

void ThrownBody(ActorFrame& f, bool firstFrame) {
  Actor& a = f.me;
  if (firstFrame) {
    a.raisedBox = 1;  // the throw's own frame: no gravity
  } else {
    a.vz = ApplyGravity(a.vz);
  }
  // Unlike BlownAway, the landing below is tested on the first frame whatever the rule says; only
  // the wall waits.
  if (!firstFrame || f.match.rules.bodiesBounceAtOnce) BounceOffWall(f);
  if (f.landed) LandThrownBody(f);
}

void KnockedOut(ActorFrame& f) {
  Actor& a = f.me;
  // Repeated each frame, so nothing can push or lift the body during the 80 frames before Out.
  a.vx = a.vy = a.vz = 0;
  a.z = 0;
  if (a.stateFrame == 1) {
    f.Sound(15);
    // Where a knock-out drops the item, even ability 124 lets go now.
    if (f.match.rules.knockOutDropsItem) DropCarriedItem(f.match, a);
  }
  if (a.stateFrame >= 80) EnterWithoutPlan(a, ActionState::Out);
}

}  // namespace

void DropUnlessKept(ActorFrame& f) {
  if (!f.Ability(124)) DropCarriedItem(f.match, f.me);
}

void MashDownCount(Actor& a) {
  int add = 10;
  if (a.PressedA()) add += 50;
  if (a.PressedB()) add += 50;
  // The four directions share one bonus, so a frame adds 10, 60, 110 or 160.
  if (a.PressedUp() || a.PressedDown() || a.PressedLeft() || a.PressedRight()) add += 50;
  a.downCounter = static_cast<int16_t>(a.downCounter + add);
}

void GetUpGuard(ActorFrame& f) {
  Actor& a = f.me;
  // This is the head start of the next fall: a down time of 2 gives 660, leaving 1140, or 114
  // frames without mashing.
  a.downCounter = static_cast<int16_t>(a.GetEffectiveDownTime() * 330);
  const int16_t v = f.match.settings.invincibilityRule;
  // The rule grows by its square: 0 gives 3 frames, 1 gives 8, 2 gives 23.
  a.invincibleTimer = static_cast<int16_t>(v * v * 5 + 3);
}

namespace {

using enum FrameRule;

// Its rows use kCount, so the first run of a state sees frame 1, not 0.
void FirstFrameBlownAway(ActorFrame& f) { BlownAway(f, f.me.stateFrame == 1); }

// StateTable keeps pointers to these rows, so they need static lifetime. A state named twice would
// run the earlier listed row.
constexpr StateRow kRows[] = {
    {ActionState::PickUp, ActionState::PickUp, kCount, PickUp},
    {ActionState::LiftDowned, ActionState::LiftDowned, kCount, LiftDowned},
    {ActionState::FlinchFront, ActionState::FlinchBack, kCount, FlinchStep},
    {ActionState::KnockedDown, ActionState::KnockedDown, kCount, KnockedDownStep},
    {ActionState::BlownAwayFront, ActionState::BlownAwayBack, kCount, FirstFrameBlownAway},
    {ActionState::Downed, ActionState::Downed, kCount, Downed},
    {ActionState::DownedHit, ActionState::DownedHit, kCount, DownedHit},
    {ActionState::DroppedIn, ActionState::DroppedIn, kOwn, DroppedIn},  // counts only in the air
    {ActionState::AirHitFront, ActionState::Launched, kCount, FirstFrameBlownAway},
    {ActionState::ThrownBody, ActionState::ThrownBody, kCount,
     [](ActorFrame& f) { ThrownBody(f, f.me.stateFrame == 1); }},
    {ActionState::GetUp, ActionState::GetUp, kCount, GetUpStep},
    {ActionState::KnockedOut, ActionState::KnockedOut, kCount, KnockedOut},
    {458, 460, kCount, FirstFrameBlownAway},
    {ActionState::Dragged, ActionState::Dragged, kCount, Downed},
    {480, 480, kCount, FirstFrameBlownAway},
};

}  // namespace

StateFamily ReactionRows() { return kRows; }

// The bare-handed strikes. A strike's first frame looks around: a lying item is picked
// up, a lying opponent lifted, a skill taken over, a knocked-down opponent finished.
#include "core/action_state.h"
#include "core/actor.h"
#include "core/event_abstract.h"
#include "core/geometry.h"
#include "core/shot.h"
#include "core/states/families.h"
#include "core/states/state_steps.h"
#include "core/states/paired_shots.h"
#include "platform/platform.h"

namespace {

HitBox NearBox(const Actor& a) { return MakeHitBox(a.x - 8, a.y - 6, a.z, a.x + 8, a.y + 6, a.z); }

bool LyingItemNear(const ActorFrame& f) {
  const HitBox near = NearBox(f.me);
  for (const Item& item : f.match.items) {
    if (item.state == ItemState::Lying && PointInBox(item.x, item.y, item.z, near)) return true;
  }
  return false;
}

bool DownedOpponentNear(const ActorFrame& f) {
  // A player who already holds someone never lifts another.
  if (f.me.heldPlayer != kNoPlayer) return false;
  const HitBox near = NearBox(f.me);
  for (int16_t o : f.others) {
    const Actor& other = f.match.actors[o];
    if (other.actionState == ActionState::Downed && PointInBox(other.x, other.y, other.z, near)) {
      return true;
    }
  }
  return false;
}

// A knocked-down opponent inside the finishing reach; near is the reach's inner edge.
bool KnockedDownInReach(const ActorFrame& f, int16_t near) {
  const Actor& a = f.me;
  // The box lies on the facing side. At x 100 with near 5 it spans 105 to 121 facing right and 79
  // to 95 facing left, and it is 23 high.
  const HitBox reach = a.facing == -1
                           ? MakeHitBox(a.x - 21, a.y - 5, a.z, a.x - near, a.y + 5, a.z + 23)
                           : MakeHitBox(a.x + near, a.y - 5, a.z, a.x + 21, a.y + 5, a.z + 23);
  for (int16_t o : f.others) {
    const Actor& other = f.match.actors[o];
    const HitBox body = MakeHitBox(other.x - 8, other.y, other.z, other.x + 8, other.y, other.z + 31);
    if (BoxesOverlap(reach, body) && other.actionState == ActionState::KnockedDown) return true;
  }
  return false;
}

void SwingSound(ActorFrame& f) {
  // Frame 3 is also when GroundStrikeA fires its paired shots.
  if (f.me.stateFrame == 3) f.Sound(kSoundShot);
}

}  // namespace

// Holding A after the strike starts the charge of the actor's charge ability.
void GroundCharge(ActorFrame& f) {
  // The order of the list is the priority for an actor with several charge abilities. The CPU plan
  // changes only if one of them was entered.
  if (f.EnterFirst({{f.Ability(10), 321}, {f.Ability(9) || f.Ability(103), 341},
                    {f.Ability(92), 376}, {f.Ability(90), 406}, {f.Ability(63), 344},
                    {f.Ability(113), 439}, {f.Ability(122), 461}})) {
    f.me.cpuPlan = kPlanMoveUnderWay;
  }
}

namespace {

// Runs StrikeB and its finishers 203 and 385. Frame 1 settles what the strike becomes, in order:
// pick up, lift, skill, finisher, plain strike. Each of the first three returns before the strike
// is armed.
void GroundStrikeB(ActorFrame& f) {
  Actor& a = f.me;
  if (a.stateFrame == 1) {
    if (LyingItemNear(f)) {
      f.EnterFirst({{true, 51}});
      return;
    }
    if (DownedOpponentNear(f)) {
      f.EnterFirst({{true, 56}});
      return;
    }
    if (f.EnterFirst({{a.dashing != 0 && f.Ability(102), 433}, {f.Ability(84), 394},
                      {f.Ability(5), 390}, {f.Ability(13), 364}})) {
      return;
    }
    if (KnockedDownInReach(f, 5)) {
      // The state is changed without resetting the frame, so this call carries on as the
      // finisher's frame 1. Clearing dashing also keeps a finisher from running on at its end.
      a.actionState = f.Ability(95) ? int16_t{385} : int16_t{203};
      a.dashing = 0;
      a.vx = 0;
    }
    a.vy = 0;
    Arm(a);
  }
  SwingSound(f);
  // The finishers last longer than the plain strike: 26 or 30 frames against 16, with BeforeTheEnd
  // deciding whether the end frame itself still belongs to the move.
  const int32_t last = a.actionState == 203 ? 26 : (a.actionState == 385 ? 30 : 16);
  if (BeforeTheEnd(f, last)) {
    Friction(a);
    return;
  }
  // Read before the reset to standing, since the choice to run on depends on how the strike began.
  const bool was_dashing = a.dashing != 0;
  a.ResetToStanding();
  if (!was_dashing) return;
  // A dashing strike runs on.
  if (DashOnHeldSide(f)) return;
  if (f.Held(kButtonUp) || f.Held(kButtonDown)) {
    a.actionState = ActionState::Dash;
    a.stateFrame = 1;  // no new run-up speed
  }
}

void AirStrikeB(ActorFrame& f) {
  Actor& a = f.me;
  // Worked out anew each frame, because the trail below needs it as well as the first frame.
  const bool flying_kick = a.dashing != 0 && f.Ability(57);
  // A skill that takes over skips the sound and the arming, but the fall below still runs this
  // frame.
  if (a.stateFrame == 1 &&
      !f.EnterFirst({{f.Ability(84), 396}, {f.Ability(5), 391}, {f.Ability(13), 365}})) {
    if (flying_kick) {
      // Takes the size of the speed and points it to the facing side, so a vx of -3 while facing 1
      // becomes 5.01.
      a.vx = (a.vx < 0 ? -a.vx : a.vx) * 1.67 * a.facing;
      a.vz = 0;
      f.Sound(50);
    } else {
      f.Sound(kSoundShot);
    }
    Arm(a);
  }
  // Leaves a trail on frames 2, 7, 12 and so on, 8 behind the kicker.
  if (flying_kick && a.stateFrame % 5 == 2) {
    Shot trail = MakeShotOfType(7, 7, a, 0, 0, 0, f.match.bulletCells);
    trail.x = static_cast<int16_t>(a.x - 8 * a.facing);
    trail.y = a.y;
    trail.z = static_cast<int16_t>(a.z + 6 + RandomUpTo(13));
    trail.SetVelocityX(0);
    trail.SetVelocityY(0);
    trail.blockable = 0;
    f.match.effects.push_back(trail);
  }
  FallAndLand(f);
  if (f.landed) return;
  if (f.Ability(38) && a.dashing != 0) {
    // The follow-up is offered on the first airborne frame that finds a hit landed. A direction
    // held then enters 431; otherwise the jump to frame 1000 makes this test fail for the rest of
    // the strike.
    if (HitLanded(a) && a.stateFrame < 1000) {
      const bool direction = f.Held(kButtonUp) || f.Held(kButtonDown) || f.Held(kButtonLeft) ||
                             f.Held(kButtonRight);
      if (direction) {
        for (int16_t& flag : a.mayHit) flag = 0;
        f.EnterFirst({{true, 431}});
      } else {
        a.stateFrame = 1000;  // the follow-up is no longer offered
      }
    }
  }
}

// Runs StrikeA, 217 and 383. On frame 1 a lying item comes first, then the dash skills, which
// therefore beat lifting a downed opponent, then the standing skills, and last the finisher 217.
void GroundStrikeA(ActorFrame& f) {
  Actor& a = f.me;
  if (a.stateFrame == 1) {
    if (LyingItemNear(f)) {
      f.EnterFirst({{true, 51}});
      return;
    }
    const bool dashing = a.dashing != 0;
    if (f.EnterFirst({{dashing && f.Ability(78) && a.statusCharges >= 1, 369},
                      {dashing && f.Ability(96), 413}, {dashing && f.Ability(19), 332},
                      {dashing && f.Ability(27), 426}, {dashing && f.Ability(67), 336},
                      {dashing && f.Ability(58), 352}})) {
      return;
    }
    // With ability 20 a downed opponent is met with 366; the entry with true is the fallback that
    // lifts him.
    if (DownedOpponentNear(f) && f.EnterFirst({{f.Ability(20), 366}, {true, 56}})) return;
    if (f.EnterFirst({{f.Ability(83), 397}, {f.Ability(6), 301}, {f.Ability(59), 312},
                      {f.Ability(118), 451}, {f.Ability(4), 392}, {f.Ability(76), 362}})) {
      return;
    }
    if (KnockedDownInReach(f, 4)) {
      a.actionState = 217;
      a.dashing = 0;
      a.vx = 0;
    } else if (f.Ability(94)) {
      a.actionState = 383;
    }
    a.vy = 0;
    Arm(a);
  }
  SwingSound(f);
  // The store must hold at least 1 here, as FirePairedShots takes one without looking. Frame 3
  // passes once per strike, so one strike spends one.
  if (a.stateFrame == 3 && a.specialShots >= 1) FirePairedShots(a, f.match);
  // Offered on frame 12 alone, and the state test leaves out 217 and 383, which share this
  // handler.
  if (f.Ability(112) && a.stateFrame == 12 && a.actionState == ActionState::StrikeA &&
      f.Held(kButtonA) && f.EnterFirst({{true, 444}})) {
    return;
  }
  const int32_t last = a.actionState == ActionState::StrikeA ? 14 : (a.actionState == 217 ? 23 : 12);
  if (BeforeTheEnd(f, last)) {
    Friction(a);
    return;
  }
  a.ResetToStanding();
  // Comes after the reset, so the charge is entered from standing.
  if (f.Held(kButtonA)) GroundCharge(f);
}

void AirStrikeA(ActorFrame& f) {
  Actor& a = f.me;
  if (a.stateFrame == 1 &&
      !f.EnterFirst({{f.Ability(2), 305}, {f.Ability(64), 347}, {f.Ability(114), 453},
                     {f.Ability(17), 307}, {f.Ability(73), 386}, {f.Ability(83), 399},
                     {f.Ability(6), 303}, {f.Ability(59), 314}, {f.Ability(4), 393},
                     {f.Ability(118), 452}, {f.Ability(76), 411},
                     {a.dashing != 0 && f.Ability(27), 427}})) {
    // 384 has the same handler as 219, so the strike goes on below and in later frames without a
    // break.
    if (f.Ability(94)) a.actionState = 384;
    Arm(a);
  }
  SwingSound(f);
  a.vz = ApplyGravity(a.vz);
  BounceOffWall(f);
  // From frame 14 A held starts the charge in the air. The abilities and their order match
  // GroundCharge, and each state is one higher, such as 322 for 321.
  if (a.stateFrame >= 14 && f.Held(kButtonA) &&
      f.EnterFirst({{f.Ability(10), 322}, {f.Ability(9) || f.Ability(103), 342},
                    {f.Ability(92), 377}, {f.Ability(90), 407}, {f.Ability(63), 345},
                    {f.Ability(113), 440}, {f.Ability(122), 462}})) {
    // Clears the strike's hit flags, so they do not carry over into the charge.
    for (int16_t& flag : a.mayHit) flag = 0;
  }
  if (f.landed) {
    // Land must come first, as GroundCharge then picks the state that replaces the landing.
    a.Land();
    if (f.Held(kButtonA)) GroundCharge(f);
  }
}

}  // namespace

namespace {

using enum FrameRule;

constexpr StateRow kRows[] = {
    {ActionState::StrikeB, ActionState::StrikeB, kCount, GroundStrikeB},
    {203, 203, kCount, GroundStrikeB},
    {385, 385, kCount, GroundStrikeB},
    {205, 205, kCount, AirStrikeB},
    {208, 208, kCount, AirStrikeB},
    {ActionState::StrikeA, ActionState::StrikeA, kCount, GroundStrikeA},
    {217, 217, kCount, GroundStrikeA},
    {383, 383, kCount, GroundStrikeA},
    {219, 219, kCount, AirStrikeA},
    {384, 384, kCount, AirStrikeA},
};

}  // namespace

StateFamily StrikeRows() { return kRows; }

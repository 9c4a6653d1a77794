// The skills that seize another player: the grab of a downed opponent and its slams, the
// piledriver, the counter-throw after a parry, the swing, the drag run and the sliding
// thrown body.
#include <algorithm>
#include <cmath>

#include "core/action_state.h"
#include "core/actor.h"
#include "core/event_abstract.h"
#include "core/geometry.h"
#include "core/item.h"
#include "core/shot.h"
#include "modes/kk/kk_frame.h"
#include "core/states/state_steps.h"

namespace {


// The coordinates come in as int because sums such as a.x + 16 * a.facing are computed as int;
// each is narrowed to the 16-bit field, so a caller must keep the result within that range.
void PlaceAt(Actor& a, int x, int y, int z) {
  a.x = static_cast<int16_t>(x);
  a.y = static_cast<int16_t>(y);
  a.z = static_cast<int16_t>(z);
}

// Both grips count: the thrower's and the thrown's.
double ThrowDamage(const Actor& a, const Actor& held) { return 3 * a.grabStrength + 3 * held.grabStrength + 3; }

// The body is driven into the floor in front of the thrower and flung off it.
void DriveDownAndThrow(ActorFrame& f, Actor& held) {
  const Actor& a = f.me;
  // With grips of 2 for the thrower and 1 for the thrown, the damage is 3 * 2 + 3 * 1 + 3 = 12.
  held.SetPendingDamage(ThrowDamage(a, held));
  held.x = static_cast<int16_t>(a.x + 16 * a.facing);
  held.z = 0;
  BodyThrow(f, held);
}

// A negative count takes points away. The player is used as an index unchecked, so it must be a
// real player and not kNoPlayer.
void Score(ActorFrame& f, int16_t player, int32_t points) { f.match.score[player][0] += points; }

// ---- grab and slams -----------------------------------------------------------------

void GrabDowned(ActorFrame& f, bool first) {
  Actor& a = f.me;
  if (first) {
    Stop(a);
    f.Sound(7);
    return;
  }
  const Actor* held = Seized(f);
  // The grab lasts as long as the seized body stays in 448, and 140 frames at most. The null test
  // has to stand before the state test, which reads through the pointer.
  if (a.stateFrame >= 140 || held == nullptr || held->actionState != 448) a.ResetToStanding();
}

// The seized side runs on its own clock of 140 frames and does not look at the holder, while
// GrabDowned does look at the body and lets go once it leaves 448.
void Grabbed(ActorFrame& f, bool first) {
  Actor& a = f.me;
  if (first) {
    Stop(a);
    return;
  }
  if (a.stateFrame >= 140) a.ResetToStanding();
}

// The holder swings the body over and down in front of him.
void SlamDown(ActorFrame& f, bool withSound) {
  Actor& a = f.me;
  Actor* held = Seized(f);
  if (held == nullptr) return;
  PlaceAt(*held, a.x + 16 * a.facing, a.y, a.z);
  EnterAt(*held, ActionState::DownedHit);
  held->downCounter = 1200;
  // A holdPower of 3 against a grabStrength of 2 gives 4 * 3 + 2 * 2 = 16.
  held->SetPendingDamage(4 * a.holdPower + 2 * held->grabStrength);
  if (withSound) f.Sound(4);
  Score(f, f.player, 10);
  // The victim's loss is booked through heldPlayer, so this must come before the hold is cleared
  // below.
  Score(f, a.heldPlayer, -5);
  a.heldPlayer = kNoPlayer;
}

// The holder turns round on frame 1 and puts the body into 450, where HeldByOther leaves it to be
// moved from here. At x 100 and facing right before the turn, he faces left afterwards: frame 2
// puts the body at 112, behind him, and frame 13 at 88, in front. Frame 20 slams it down and frame
// 29 stands him up.
void Slam(ActorFrame& f, bool first) {
  Actor& a = f.me;
  Actor* held = Seized(f);
  const int32_t frame = a.stateFrame;
  if (first) {
    a.facing = static_cast<int16_t>(-a.facing);
    Stop(a);
    if (held != nullptr) {
      EnterAt(*held, 450);
      held->cpuPlan = kPlanMoveUnderWay;
      held->y = static_cast<int16_t>(a.y - 1);
    }
    return;
  }
  if (held != nullptr && frame == 2) {
    held->x = static_cast<int16_t>(a.x - 12 * a.facing);
    held->z = static_cast<int16_t>(a.z + 5);
  }
  if (held != nullptr && frame == 13) {
    held->x = static_cast<int16_t>(a.x + 12 * a.facing);
    held->z = static_cast<int16_t>(a.z + 4);
  }
  // Frame 18 is the last chance to branch before the plain slam on frame 20. Because stateFrame is
  // left alone, PowerSlam picks up at 19, the first frame it acts on, and HoldsMeIn accepts 449
  // and 455 alike, so the body stays held across the change.
  if (frame == 18 && f.Ability(119)) {
    a.actionState = 455;  // the count goes on
    return;
  }
  if (frame == 20) SlamDown(f, true);
  if (frame >= 29) a.ResetToStanding();
}

// Reached from Slam with the count already running, so its frame numbers continue that move's. The
// blow is armed on frame 19 and the mayHit flags are cleared on 20, just before the body itself is
// slammed. Frame 19 has played its own sound, hence the false passed to SlamDown.
void PowerSlam(ActorFrame& f) {
  Actor& a = f.me;
  if (a.stateFrame == 19) {
    Arm(a);
    f.match.shakeFrames = 10;
    f.Sound(9);
  }
  if (a.stateFrame == 20) {
    for (int16_t& flag : a.mayHit) flag = 0;
    SlamDown(f, false);
  }
  if (a.stateFrame >= 29) a.ResetToStanding();
}

// ---- piledriver ---------------------------------------------------------------------

void Piledriver(ActorFrame& f, bool first) {
  Actor& a = f.me;
  Actor* held = Seized(f);
  if (first) {
    // The move needs a seized body that is still lying Downed. Otherwise he drops into Fall at
    // once, before anything has been done to the other player.
    if (held == nullptr || held->actionState != ActionState::Downed) {
      EnterAt(a, ActionState::Fall);
      return;
    }
    Stop(a);
    f.Sound(kSoundShot);
    EnterAt(*held, 361);
    held->downCounter = 1500;
    PlaceAt(*held, a.x - 8 * a.facing, a.y - 1, a.z + 22);
    held->vx = 3 * a.facing;
    held->vz = -1;
  }
  f.unsupported = false;
  BounceOffWall(f);
  // The leap starts here. Gravity is applied from frame 11 on, so the full lift of 2.8 stands for
  // this frame.
  if (a.stateFrame == 10) {
    a.vx = 1.2 * a.facing;
    a.vz = 2.8;
    if (held != nullptr) {
      held->x = static_cast<int16_t>(a.x + 8 * a.facing);
      held->z = a.z;
      held->vx = 0;
    }
    Arm(a);
  }
  if (a.stateFrame >= 11) {
    a.vz = ApplyGravity(a.vz);
    if (held != nullptr) {
      // The body is placed anew each frame, 14 ahead and at his height, so it follows the arc
      // without a flight of its own.
      held->x = static_cast<int16_t>(a.x + 14 * a.facing);
      held->z = a.z;
    }
  }
  // What follows runs on the landing frame, which also leaves the state through EnterAt.
  if (!f.landed) return;
  if (held != nullptr) {
    DriveDownAndThrow(f, *held);
  }
  a.heldPlayer = kNoPlayer;
  Score(f, f.player, 5);
  Shot& burst = StillEffect(f, 4, 20, 20, 16, a.x, a.y, a.z + 20);
  burst.SetVelocityZ(0);
  burst.blockable = 0;
  a.invincibleTimer = 4;
  // Height 1 and an upward speed start the Fall in the air instead of on the floor he has just
  // reached.
  a.z = 1;
  a.vz = 3.5;
  a.vx = -0.5 * a.facing;  // he springs back off the body
  EnterAt(a, ActionState::Fall);
}

// ---- counter-throw ------------------------------------------------------------------

void TakeAttacker(ActorFrame& f) {
  Actor& a = f.me;
  a.z = 5;
  Stop(a);
  // The index is copied before the field is overwritten in the next line. It is then checked
  // against the player range, since it is used to index the actors.
  const int16_t attacker = a.lastAttacker;
  a.lastAttacker = 8;
  f.Sound(7);
  // A parry by a shot or an item has nobody to take.
  if (attacker < 0 || attacker >= kPlayerCount || attacker == f.player) return;
  a.heldPlayer = attacker;
  Actor& held = f.match.actors[attacker];
  PlaceAt(held, a.x + 14 * a.facing, a.y - 1, a.z);
  Stop(held);
  held.facing = a.facing;
  EnterAt(held, 435);
  if (!f.Ability(124) && held.carriedKind != 0) {
    // The item's index is read before the drop, so the item can still be found afterwards and
    // moved to 24 above the thrower.
    const int16_t item = held.carriedItem;
    DropCarriedItem(f.match, held);
    if (item >= 0 && item < kItemCount) {
      Item& dropped = f.match.items[item];
      dropped.x = a.x;
      dropped.y = a.y;
      dropped.z = static_cast<int16_t>(a.z + 24);
    }
  }
  held.invisible = 0;
  held.dashing = 0;
  held.raisedBox = 0;
  // Whatever blow the seized player had armed is dropped with the other leftovers of his move, so
  // it cannot go on hitting while he is held.
  for (int16_t& flag : held.mayHit) flag = 0;
  held.cpuPlan = kPlanMoveUnderWay;
  held.cpuPlanTimer = -1;
}

// Frame 1 seizes the attacker, frames 12 to 14 move him 18 ahead in state 436, frames 15 to 19
// sink both, and frame 20 throws. The later frames ask Seized again, so the thrower finishes his
// move even if the body is gone.
void CounterThrow(ActorFrame& f) {
  Actor& a = f.me;
  const int32_t frame = a.stateFrame;
  f.unsupported = false;
  if (frame == 1) {
    TakeAttacker(f);
    return;
  }
  Actor* held = Seized(f);
  if (frame >= 12 && frame <= 14 && held != nullptr) {
    held->x = static_cast<int16_t>(a.x + 18 * a.facing);
    held->z = a.z;
    EnterAt(*held, 436);
  }
  if (frame >= 15 && frame <= 19) {
    // TakeAttacker set the thrower to height 5, so five steps bring him to 0. The body is set from
    // the height before each step, at 3, 2, 1, 0 and -1, until DriveDownAndThrow puts it on 0.
    const int16_t before = a.z;
    a.z = static_cast<int16_t>(a.z - 1);
    if (held != nullptr) held->z = static_cast<int16_t>(before - 2);
  }
  if (frame != 20) return;
  if (held != nullptr) {
    DriveDownAndThrow(f, *held);
    Score(f, f.player, 5);
  }
  f.Sound(43);
  a.heldPlayer = kNoPlayer;
  a.Land();
  // Written after Land, so that HardLand is the state that remains.
  a.actionState = ActionState::HardLand;
  a.invincibleTimer = 4;
}

// A hold counts only if both sides agree: the holder names this player, and his state is the
// partner of the held one. States 435 and 436 take the default and need a holder in 434. A new
// held state needs its own case here, or HeldByOther drops the body on its first frame.
bool HoldsMeIn(const ActorFrame& f, const Actor& holder) {
  if (holder.heldPlayer != f.player) return false;
  switch (f.me.actionState) {
    case 450: return holder.actionState == 449 || holder.actionState == 455;
    case 361: return holder.actionState == 360;
    default: return holder.actionState == 434;
  }
}

// The held states wait for the holder to move them; a holder knocked out of the move
// would leave the body hanging for good, so it falls free instead.
void HeldByOther(ActorFrame& f) {
  f.unsupported = false;
  for (int16_t o : f.others) {
    if (HoldsMeIn(f, f.match.actors[o])) return;
  }
  EnterWithoutPlan(f.me, ActionState::AirHitBack);
}

// ---- swing --------------------------------------------------------------------------

struct SwingStep {
  // dx is mirrored by the holder's facing, dy is depth and is not; reversed turns the carried
  // body's facing round.
  int16_t dx, dy;
  bool reversed;
};

// Around the holder in 18 frames, three frames per sixth of the turn.
constexpr SwingStep kSwingSteps[6] = {{18, -2, true}, {24, 0, true},   {18, 2, true},
                                      {-18, 2, false}, {-24, 0, false}, {-18, -2, false}};

// Serves 469 on the ground and 470 in the air. In the air, landing ends the handler before the
// body is carried. The body's position is handed over through the carry fields of the frame and is
// not written to the actor here.
void Swing(ActorFrame& f, bool first) {
  Actor& a = f.me;
  const bool ground = a.actionState == 469;
  if (ground && first) {
    a.vx *= 0.8;
    DepthSteer(f, 0.6);
  }
  if (!ground) {
    FallAndLand(f);
    if (f.landed) return;
  }
  Actor* held = Seized(f);
  const int32_t frame = a.stateFrame;
  // Frame 37 leaves before the test below, which it would pass too (37 % 9 is 1). A full swing
  // therefore arms four times, on frames 1, 10, 19 and 28, over two turns of 18 frames.
  if (held == nullptr || frame >= 37) {
    if (ground) {
      a.ResetToStanding();
    } else {
      EnterAt(a, ActionState::Fall);
    }
    return;
  }
  if (frame % 9 == 1) {
    f.Sound(kSoundShot);
    Arm(a);
    // A holdPower of 2 takes 140 off each time, 560 over a full swing.
    held->downCounter = static_cast<int16_t>(held->downCounter - (50 * a.holdPower + 40));
  }
  // Frame 10 gives 10 / 3 = 3, the first step behind the holder. The remainder keeps the index
  // within 0 to 5.
  const SwingStep& step = kSwingSteps[(frame % 18) / 3];
  f.carryDx = static_cast<int16_t>(step.dx * a.facing);
  f.carryDy = step.dy;
  f.carryDz = 10;
  if (step.reversed) f.carryFacing = static_cast<int16_t>(-f.carryFacing);
}

// ---- drag run -----------------------------------------------------------------------

void DragCarry(ActorFrame& f, Actor& held) {
  Actor& a = f.me;
  // Charged on each carried frame, in the run and in the release: a holdPower of 3 costs 5 a
  // frame, 300 over 60 frames.
  held.downCounter = static_cast<int16_t>(held.downCounter - (a.holdPower + 2));
  f.carryDx = static_cast<int16_t>(20 * a.facing);
  f.carryDy = 0;
  f.carryDz = a.z;
}

void TumbleAway(Actor& a) {
  EnterAt(a, ActionState::Tumble);
  a.vz = 2;
}

void DragRun(ActorFrame& f) {
  Actor& a = f.me;
  Actor* held = Seized(f);
  if (held == nullptr) {
    TumbleAway(a);
    return;
  }
  DragCarry(f, *held);
  const int32_t frame = a.stateFrame;
  // Letting go of the button earlier has no effect until frame 6, and pressing it again before
  // then keeps the run going.
  if (!f.Held(kButtonA) && frame >= 6) {
    EnterAt(a, 472);
    return;
  }
  if (frame == 1) {
    a.dashing = 1;
    // A stronger grip on the dragged player makes the start slower: speed 20 against grip 2 gives
    // (20 - 2 + 5) * 0.1 = 2.3.
    a.vx = (a.GetEffectiveSpeed() - held->grabStrength + 5) * 0.1 * a.facing;
    a.vy = 0;
    EnterAt(*held, ActionState::Dragged);
  } else {
    const double limit = 1.25 * std::fabs(ComputeWalkVelocity(a));
    // The run gains two percent a frame up to 1.25 times the walk velocity. The limit is taken
    // without its sign, because clamp needs its lower bound not to exceed the upper one.
    a.vx = std::clamp(a.vx * 1.02, -limit, limit);
  }
  if (frame % 6 == 1) Arm(a);
  if (f.wallContact) BounceIntoBlowAway(f);
}

// The body is carried through frame 5 and then let go, so the branch without a body is also the
// normal ending: friction up to frame 15, then standing. Losing the body before frame 5 makes him
// tumble instead.
void DragRelease(ActorFrame& f) {
  Actor& a = f.me;
  Actor* held = Seized(f);
  const int32_t frame = a.stateFrame;
  if (held == nullptr) {
    if (frame < 5) {
      TumbleAway(a);
    } else if (frame <= 15) {
      Friction(a);
    } else {
      a.ResetToStanding();
    }
    return;
  }
  DragCarry(f, *held);
  if (frame != 5) return;
  if (held->actionState == ActionState::Dragged) {
    EnterAt(*held, 474);
    held->lastAttacker = f.player;
    held->x = static_cast<int16_t>(a.x + 25 * a.facing);
    held->vx = a.vx * 1.3;
    held->downCounter = static_cast<int16_t>(held->downCounter - 225);
  }
  // Let go even of a body that slipped out of the drag, so the run can end.
  a.heldPlayer = kNoPlayer;
  f.Sound(kSoundShot);
}

void DraggedSlide(ActorFrame& f) {
  Actor& a = f.me;
  if (a.stateFrame % 6 == 5) Arm(a);
  // Tested before MashDownCount, so what the player mashes on this frame is first looked at on the
  // next.
  if (a.downCounter >= 1800) {
    EnterAt(a, ActionState::GetUp);
    GetUpGuard(f);
    return;
  }
  MashDownCount(a);
  if (!f.wallContact) return;
  EnterAt(a, ActionState::BlownAwayFront);
  a.vx *= 0.5;
  a.vz = 1.5;
  a.downCounter = 1500;
  double damage = 3 * a.grabStrength + 9;
  // The speed is measured after the halving above, so the upper step needs a slide faster than
  // 3.6. With grabStrength 2 the base is 15: a slide at 4 leaves 2 and costs 22.5, one at 2 leaves
  // 1 and costs 18.
  const double speed = std::fabs(a.vx);
  if (speed > 1.8) {
    damage *= 1.5;
  } else if (speed > 0.75) {
    damage *= 1.2;
  }
  a.SetPendingDamage(damage);
  f.Sound(kSoundHeavyHit);
}

// ---- sliding thrown body ------------------------------------------------------------

void SlidingBody(ActorFrame& f, bool first) {
  Actor& a = f.me;
  if (first) {
    a.dashing = 1;
    a.raisedBox = 1;
    if (a.vx > 0) a.facing = 1;
    if (a.vx < 0) a.facing = -1;
    // A stronger grip means a slower slide: grabStrength 0 gives 2.5, 3 gives 1.5 and 6 gives 0.5.
    // The 3.0 keeps the division from dropping its fraction.
    a.vx = ((3 - a.grabStrength) / 3.0 + 1.5) * a.facing;
  }
  if (a.stateFrame % 6 == 0) Arm(a);
  a.vz = ApplyGravity(a.vz);
  WallTurn(f);
  if (!f.landed) return;
  // Kept aside and put back after Land and EnterAt, so the body slides on at the speed it flew
  // with.
  const double vx = a.vx;
  a.Land();
  EnterAt(a, 320);
  a.dashing = 1;
  a.vx = vx;
}

void SlidingBodyOnFloor(ActorFrame& f) {
  // Nothing in this handler slows or times the slide; touching a wall is what ends it. The damage
  // there is flat, unlike DraggedSlide's, which grows with speed.
  Actor& a = f.me;
  if (a.stateFrame % 6 == 0) Arm(a);
  if (!f.wallContact) return;
  EnterAt(a, ActionState::BlownAwayFront);
  a.vx *= 0.5;
  a.vz = 1.5;
  a.SetPendingDamage(3 * a.grabStrength + 5);
  f.Sound(kSoundHit);
}

}  // namespace

namespace {

using enum FrameRule;

// Rows whose handler takes first pass a test for stateFrame 1. The four held states share
// HeldByOther and must agree with the pairs in HoldsMeIn.
constexpr StateRow kRows[] = {
    {447, 447, kCount, [](ActorFrame& f) { GrabDowned(f, f.me.stateFrame == 1); }},
    {448, 448, kCount, [](ActorFrame& f) { Grabbed(f, f.me.stateFrame == 1); }},
    {449, 449, kCount, [](ActorFrame& f) { Slam(f, f.me.stateFrame == 1); }},
    {455, 455, kCount, PowerSlam},
    {360, 360, kCount, [](ActorFrame& f) { Piledriver(f, f.me.stateFrame == 1); }},
    {434, 434, kCount, CounterThrow},
    {450, 450, kCount, HeldByOther},
    {361, 361, kCount, HeldByOther},
    {435, 435, kCount, HeldByOther},
    {436, 436, kCount, HeldByOther},
    {469, 469, kCount, [](ActorFrame& f) { Swing(f, f.me.stateFrame == 1); }},
    {470, 470, kCount, [](ActorFrame& f) { Swing(f, f.me.stateFrame == 1); }},
    {471, 471, kCount, DragRun},
    {472, 472, kCount, DragRelease},
    {474, 474, kCount, DraggedSlide},
    {319, 319, kCount, [](ActorFrame& f) { SlidingBody(f, f.me.stateFrame == 1); }},
    {320, 320, kCount, SlidingBodyOnFloor},
};

}  // namespace

StateFamily KKHoldSkillRows() { return kRows; }

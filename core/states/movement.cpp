// Standing, walking, dashing, the landings, the jumps, the hop and falling.
#include <cmath>

#include "core/action_state.h"
#include "core/actor.h"
#include "core/event_abstract.h"
#include "core/geometry.h"
#include "core/states/families.h"
#include "core/states/state_steps.h"

namespace {

// Take-off speed of both the jumps and the leap.
constexpr double kJumpSpeed = 3.8;

void Stand(ActorFrame& f) {
  Friction(f.me);
  f.me.vy = 0;
}

// Ability 116 grabs a knocked-down opponent walked into.
void GrabKnockedDown(ActorFrame& f) {
  // The reach goes 12 ahead on the facing side only, 2 each way in depth and 5 up. Opponents are
  // tried in the order of f.others and the first match is taken, so at most one is grabbed. The
  // victim's plan is replaced and he is turned to face the other way from the grabber.
  Actor& a = f.me;
  const HitBox reach = a.facing == -1 ? MakeHitBox(a.x - 12, a.y - 2, a.z, a.x, a.y + 2, a.z + 5)
                                      : MakeHitBox(a.x, a.y - 2, a.z, a.x + 12, a.y + 2, a.z + 5);
  for (int16_t o : f.others) {
    Actor& other = f.match.actors[o];
    const HitBox body = MakeHitBox(other.x - 8, other.y, other.z, other.x + 8, other.y, other.z + 31);
    if (!BoxesOverlap(reach, body) || other.actionState != ActionState::KnockedDown) continue;
    EnterWithoutPlan(a, 447);
    a.heldPlayer = o;
    other.actionState = 448;
    other.stateFrame = 0;
    other.cpuPlan = kPlanMoveUnderWay;
    other.facing = static_cast<int16_t>(-a.facing);
    return;
  }
}

void Walk(ActorFrame& f) {
  Actor& a = f.me;
  a.vx = f.Held(kButtonRight) ? 1.0 : (f.Held(kButtonLeft) ? -1.0 : 0.0);
  // Only an actor who is walking sideways with both hands free, holding no player and carrying
  // nothing, can grab.
  if (f.Ability(116) && (f.Held(kButtonRight) || f.Held(kButtonLeft)) &&
      a.heldPlayer == kNoPlayer && a.carriedKind == 0) {
    // The rest of the walk step still runs after a grab, so the depth speed and the foot step
    // apply on that frame too.
    GrabKnockedDown(f);
  }
  a.vy = f.Held(kButtonUp) ? -1.0 : (f.Held(kButtonDown) ? 1.0 : 0.0);
  if (f.Ability(72)) a.vx = a.vx * 1.4;
  if (f.match.rules.footStep != nullptr) f.match.rules.footStep(f);
}

void Dash(ActorFrame& f) {
  Actor& a = f.me;
  a.dashing = 1;
  if (a.stateFrame == 1) {
    if (f.Ability(123)) {
      // The dash is left for 464 with its count at 0, but this call does not return: the running
      // speed is still set below, so 464 begins with it.
      a.actionState = 464;
      a.stateFrame = 0;
      a.cpuPlan = 14;
      a.cpuPlanTimer = -1;
    }
    a.vx = RunVelocity(f);
  }
  // A fresh press renews the full running speed in the middle of a dash; merely holding the
  // direction does not.
  if (a.PressedRight() || a.PressedLeft()) a.vx = RunVelocity(f);
  DashDepthSpeed(f);
  // A step that ends the dash's frame (a climb begun) is not undone by the stop below.
  if (f.match.rules.footStep != nullptr && f.match.rules.footStep(f)) return;
  // Standing still means exactly zero on both axes, so a dash stopped in x goes on while up or
  // down is held.
  if (a.vx == 0 && a.vy == 0) {
    a.ResetToStanding();
  } else if (f.wallContact && f.match.rules.dashBouncesOffWall) {
    BounceIntoBlowAway(f);
  }
}

}  // namespace

// Keeps the sign of the walk velocity, which is why DashDepthSpeed takes the absolute value.
double RunVelocity(const ActorFrame& f) {
  const double v = ComputeWalkVelocity(f.me);
  return f.Ability(72) ? v * 1.12 : v;
}

// Depth speed starts at 1 and grows by 0.5 a frame up to about three quarters of the walk
// velocity. With a walk velocity of 4, holding down gives 1, 1.5, 2, 2.5, 3, 3.5, then 3 again,
// swinging between the last two. Letting go drops it to 0 at once, and reversing starts over at 1
// the other way.
void DashDepthSpeed(ActorFrame& f) {
  Actor& a = f.me;
  const double w = std::fabs(ComputeWalkVelocity(a));
  if (f.Held(kButtonUp)) {
    if (a.vy > -1) {
      a.vy = -1;
    } else if (-0.75 * w > a.vy) {
      a.vy = -0.75 * w;
    } else {
      a.vy = a.vy - 0.5;
    }
  } else if (f.Held(kButtonDown)) {
    if (a.vy < 1) {
      a.vy = 1;
    } else if (0.75 * w < a.vy) {
      a.vy = 0.75 * w;
    } else {
      a.vy = a.vy + 0.5;
    }
  } else {
    a.vy = 0;
  }
}

namespace {

void Landing(ActorFrame& f, int32_t lastFrame) {
  Actor& a = f.me;
  Friction(a);
  if (a.stateFrame == 1) a.vy = 0;
  // The soft landing ends at frame 6, the hard one at 13.
  if (a.stateFrame >= lastFrame) ReturnToStanding(a);
}

// Ability 18 stamps on a player lying in Downed at the take-off point.
bool Stomp(ActorFrame& f) {
  Actor& a = f.me;
  if (!f.Ability(18)) return false;
  // The box has no height, so only a player at the same z can be stamped on.
  const HitBox box = MakeHitBox(a.x - 8, a.y - 5, a.z, a.x + 8, a.y + 5, a.z);
  for (int16_t o = 0; o < kPlayerCount; ++o) {
    if (o == f.player) continue;
    const Actor& other = f.match.actors[o];
    if (PointInBox(other.x, other.y, other.z, box) && other.actionState == ActionState::Downed) {
      a.linkedPlayer = o;
      a.actionState = 368;
      a.stateFrame = 0;
      // Tells Jump to give up its take-off; the state has already changed to 368.
      return true;
    }
  }
  return false;
}

// While A and B stay held a jump keeps rising a little longer.
void Boost(ActorFrame& f) {
  Actor& a = f.me;
  const int16_t jump = a.GetEffectiveJump();
  // The boost lasts jump + 1 frames: an effective jump of 5 adds 0.48 on each of frames 6 to 11,
  // one of 0 adds 0.32 on frame 6 alone. Letting go of either button stops it for that frame.
  if (a.stateFrame >= 6 && a.stateFrame < jump + 7 && f.Held(kButtonA) && f.Held(kButtonB)) {
    a.vz += (jump * 0.1 + 1) * 0.32;
  }
}

}  // namespace

// With neither held vy is left alone, not cleared, so a jump keeps the depth speed it took off
// with.
void DepthSteer(ActorFrame& f, double speed) {
  if (f.Held(kButtonUp)) {
    f.me.vy = -speed;
  } else if (f.Held(kButtonDown)) {
    f.me.vy = speed;
  }
}

void FallAndLand(ActorFrame& f) {
  f.me.vz = ApplyGravity(f.me.vz);
  BounceOffWall(f);
  if (f.landed) f.me.Land();
}

// False means nothing was changed. The frame count is left as it is, which matters because Dash
// sets its running speed only on frame 1 or on a fresh press.
bool DashOnHeldSide(ActorFrame& f) {
  if (f.Held(kButtonRight)) {
    f.me.facing = 1;
  } else if (f.Held(kButtonLeft)) {
    f.me.facing = -1;
  } else {
    return false;
  }
  f.me.actionState = ActionState::Dash;
  return true;
}

namespace {

void Jump(ActorFrame& f) {
  Actor& a = f.me;
  if (a.stateFrame == 1) {
    for (int16_t& flag : a.mayHit) flag = 0;
    a.invincibleTimer = 4;
    // Paid before the stomp is tried, so a 466 jump that turns into a stomp costs the bonus shot
    // too.
    if (a.actionState == 466) a.bonusShots -= 1;
    if (Stomp(f)) return;
    a.raisedBox = 1;
    a.vz = kJumpSpeed;
    DepthSteer(f, 0.75);
    if (a.actionState == ActionState::MovingJump) {
      // A moving jump goes at least 1 toward the facing, even from a near stop; the other jumps
      // halve the speed they had, 3 becoming 1.5.
      if (std::fabs(a.vx) < 1) a.vx = a.facing;
    } else {
      a.vx = a.vx / 2;
    }
    f.Sound(3);
    // Gravity, wall bounce and the landing test wait for the next frame, so the take-off speed is
    // not cut on the frame it is set.
    return;
  }
  // Steering in the air begins at frame 9 and changes vx by 0.05 a frame, with no limit here.
  if (a.stateFrame >= 9) {
    if (f.Held(kButtonRight)) {
      a.vx += 0.05;
    } else if (f.Held(kButtonLeft)) {
      a.vx -= 0.05;
    }
  }
  Boost(f);
  FallAndLand(f);
}

void Hop(ActorFrame& f) {
  Actor& a = f.me;
  if (a.stateFrame == 0) {
    a.raisedBox = 1;
    a.z += 1;
    a.vz = 1.9;
    a.vx = a.facing;
    DepthSteer(f, 1);
    f.Sound(3);
    a.stateFrame += 1;
  } else {
    a.vz = ApplyGravity(a.vz);
    // Past the jump's boost and input lock.
    a.actionState = ActionState::MovingJump;
    // Frame 16 lies beyond the boost for any effective jump up to 9, and beyond frame 1, so Jump
    // does not repeat its take-off.
    a.stateFrame = 16;
    a.cpuPlan = 13;
  }
  BounceOffWall(f);
  // Comes last, so a landing on this frame overrides the change to MovingJump.
  if (f.landed) a.Land();
}

void LeapJump(ActorFrame& f) {
  Actor& a = f.me;
  if (a.stateFrame == 1) {
    a.raisedBox = 1;
    a.vz = kJumpSpeed;
    // Unlike the other jumps the leap gains a tenth on its run-up speed and takes no steering.
    a.vx = a.vx * 1.1;
    f.Sound(3);
    for (int16_t& flag : a.mayHit) flag = 0;
    return;
  }
  Boost(f);
  FallAndLand(f);
}

void Fall(ActorFrame& f) {
  f.unsupported = false;
  FallAndLand(f);
}

}  // namespace

namespace {

using enum FrameRule;

// Jump, MovingJump and 466 run the same step, which looks at actionState to tell them apart. Hop
// is the only kOwn row: it must see frame 0 to take off.
constexpr StateRow kRows[] = {
    {ActionState::Stand, ActionState::Stand, kCount, Stand},
    {ActionState::Walk, ActionState::Walk, kCount, Walk},
    // The walk of the modes that fly: the same steps, and those modes let no ability act.
    {ActionState::GroundWalk, ActionState::GroundWalk, kCount, Walk},
    {ActionState::Dash, ActionState::Dash, kCount, Dash},
    {ActionState::Land, ActionState::Land, kCount, [](ActorFrame& f) { Landing(f, 6); }},
    {ActionState::HardLand, ActionState::HardLand, kCount, [](ActorFrame& f) { Landing(f, 13); }},
    {ActionState::Jump, ActionState::MovingJump, kCount, Jump},
    {466, 466, kCount, Jump},
    {ActionState::Hop, ActionState::Hop, kOwn, Hop},  // counts its own first frame
    {ActionState::LeapJump, ActionState::LeapJump, kCount, LeapJump},
    {ActionState::Fall, ActionState::Fall, kCount, Fall},
};

}  // namespace

StateFamily MovementRows() { return kRows; }

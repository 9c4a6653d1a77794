// The race's states on land: standing, running and walking, skids and landings, jumps,
// the climb, the lane waits, wading, the pit splash, parking and re-entering.
#include <cmath>
#include <cstdint>

#include "core/action_state.h"
#include "core/actor.h"
#include "core/event_abstract.h"
#include "core/geometry.h"
#include "core/map_abstract.h"
#include "modes/cc/cc_states.h"
#include "stages/cc_course_zones.h"

namespace {

constexpr double kJumpSpeed = 4.369999999999999;
constexpr double kHopSpeed = 1.9;
constexpr int16_t kSoundJump = 3;
constexpr int16_t kSoundSkid = 21;
constexpr int16_t kSoundPitSplash = 22;
constexpr int16_t kSoundReentering = 24;
constexpr int16_t kSoundReentered = 25;


// -1 up, 1 down, 0 neither.
double DepthHeld(const CCFrame& f) {
  return f.Held(kButtonUp) ? -1.0 : (f.Held(kButtonDown) ? 1.0 : 0.0);
}
double SideHeld(const CCFrame& f) {
  return f.Held(kButtonRight) ? 1.0 : (f.Held(kButtonLeft) ? -1.0 : 0.0);
}

void Trip(CCFrame& f, int16_t state) { EnterWithoutPlan(f.me, state); }

void Standing(CCFrame& f) {
  Friction(f.me);
  f.me.vy = 0;
}

// The run builds up over its first frames, faster for a quicker starter; holding up or
// down swerves, swinging about three quarters of the run's speed.
void Dash(CCFrame& f) {
  Actor& a = f.me;
  const int32_t n = a.stateFrame;
  a.dashing = 1;
  const int16_t p = a.raceAttrs[0];
  const double w = ComputeWalkVelocity(a);
  a.vx = n < 48 - 12 * p ? w * (n / ((4.0 - p) * 18) + 0.3333) : w;
  RaceDashDepth(f);
  SlowOrTrip(f);
  BumpOnWall(f);
}

// One pixel a frame toward the held directions.
void StepWalk(CCFrame& f) {
  f.me.vx = SideHeld(f);
  f.me.vy = DepthHeld(f);
}

void RaceWalk(CCFrame& f) {
  StepWalk(f);
  SlowOrTrip(f);
  BumpOnWall(f);
}

void Skid(CCFrame& f) {
  Actor& a = f.me;
  if (a.stateFrame == 1) {
    a.vx *= 0.5;
    a.vy *= 0.5;
    a.dashing = 0;
    f.Sound(kSoundSkid);
    return;
  }
  BumpOnWall(f);
  if (a.stateFrame >= 21 - 4 * a.raceAttrs[1]) a.ResetToStanding();
}

void Landing(CCFrame& f) {
  Actor& a = f.me;
  const int32_t n = a.stateFrame;
  Friction(a);
  if (n == 1) a.vy = 0;
  if (n >= 8 - a.raceAttrs[1]) {
    a.ResetToStanding();
    a.vx = 0;
    a.cpuPlan = kPlanWait;
    a.cpuPlanTimer = static_cast<int16_t>(9 - 3 * f.match.settings.difficulty);
  }
}

// Gravity, the walls turn him back, and touching the floor lands him.
void FallUntilLanding(CCFrame& f) {
  Actor& a = f.me;
  a.vz = ApplyGravity(a.vz);
  BounceOffWall(f);
  if (f.landed) a.EnterState(ActionState::Land);
}

// 11 and 12 jump, 20 is the small hop off an edge. Holding A and B early keeps lifting.
void Jump(CCFrame& f) {
  Actor& a = f.me;
  const int32_t n = a.stateFrame;
  if (n == 1) {
    for (int16_t& flag : a.mayHit) flag = 0;
    a.invincibleTimer = 4;
    a.raisedBox = 1;
    a.vz = a.actionState == ActionState::EdgeHop ? kHopSpeed : kJumpSpeed;
    if (a.dashing != 0) a.vz *= 1.05;
    if (f.Held(kButtonUp)) {
      a.vy = -0.75;
    } else if (f.Held(kButtonDown)) {
      a.vy = 0.75;
    }
    if (a.actionState == ActionState::MovingJump) {
      if (std::fabs(a.vx) < 1) a.vx = a.facing;
    } else {
      a.vx *= 0.5;
    }
    f.Sound(kSoundJump);
    return;
  }
  if (n >= 9) {
    if (f.Held(kButtonRight)) {
      a.vx += 0.05;
    } else if (f.Held(kButtonLeft)) {
      a.vx -= 0.05;
    }
  }
  const int16_t jump = a.GetEffectiveJump();
  if (n >= 6 && n < jump + 7 && f.Held(kButtonA) && f.Held(kButtonB)) {
    a.vz += (jump * 0.1 + 1) * 0.4;
  }
  FallUntilLanding(f);
}

void Climb(CCFrame& f) {
  Actor& a = f.me;
  if (a.stateFrame == 1) a.vx = a.vy = a.vz = 0;
  const double climb = (a.raceAttrs[6] * 1.5 + 4.5) * 0.1;
  a.vz = f.Held(kButtonUp) ? climb : (f.Held(kButtonDown) ? -climb : 0.0);
  KeepOwnEdge(f);
  if (f.Zone() == kZoneClimbTop) {
    a.y -= 1;
    a.z += 8;
    a.ResetToStanding();
  }
}

// Tossed clear by a racer who reached the goal carrying him: a short hop that carries
// on as a moving jump past its lifting frames.
void Tossed(CCFrame& f) {
  Actor& a = f.me;
  if (a.stateFrame == 0) {
    a.raisedBox = 1;
    a.z += 1;
    a.vz = kHopSpeed;
    a.vx = a.facing;
    if (f.Held(kButtonUp)) {
      a.vy = -1;
    } else if (f.Held(kButtonDown)) {
      a.vy = 1;
    }
    f.Sound(kSoundJump);
    a.stateFrame = 1;
  } else {
    a.vz = ApplyGravity(a.vz);
    a.actionState = ActionState::MovingJump;
    a.stateFrame = 16;
  }
  BounceOffWall(f);
  if (f.landed) a.Land();
}

void Falling(CCFrame& f) {
  if (f.me.stateFrame == 1) f.me.raisedBox = 1;
  KeepOwnEdge(f);
  FallUntilLanding(f);
}

// Lane n is let go after 10 + 30n frames, into the state its course gives the lane.
void LaneWait(CCFrame& f) {
  Actor& a = f.me;
  const int lane = a.actionState - ActionState::LaneWait0;
  KeepOwnEdge(f);
  if (a.stateFrame < 11 + 30 * lane) return;
  a.ResetToStanding();
  a.actionState = f.course.laneRelease[lane];
  a.cpuPlan = kPlanWait;
  a.cpuPlanTimer = static_cast<int16_t>(45 - 15 * f.match.settings.difficulty);
}

void Wade(CCFrame& f) {
  Actor& a = f.me;
  a.vx = f.Held(kButtonRight) || f.Held(kButtonLeft) ? RaceWalkVelocity(a) : 0.0;
  a.vy = DepthHeld(f);
}

void PitSplash(CCFrame& f) {
  Actor& a = f.me;
  const int32_t n = a.stateFrame;
  if (n == 1) a.vx = a.vy = a.vz = 0;
  if (n == 5) f.Sound(kSoundPitSplash);
  if (n >= 20) {
    a.ResetToStanding();
    a.actionState = ActionState::WaterStand;
  }
}

void Parked(CCFrame& f) {
  KeepOwnEdge(f);
}

// Walks in from behind the view's left edge, then is put back into the race at it.
void Reenter(CCFrame& f) {
  Actor& a = f.me;
  if (a.stateFrame == 1) {
    f.Sound(kSoundReentering);
    a.facing = 1;
    return;
  }
  const int16_t edge = f.match.cameraX;
  if (a.x < edge + 16) {
    a.vx = ComputeWalkVelocity(a);
    return;
  }
  f.Sound(kSoundReentered);
  a.ResetToStanding();
  a = f.course.ReenterAtEdge(a, edge);
}

}  // namespace

void SlowOrTrip(CCFrame& f) {
  Actor& a = f.me;
  if (f.Zone() == kZoneSlowing) {
    const double footing = (a.raceAttrs[1] + 4) * 0.1;
    a.vx *= footing;
    a.vy *= footing;
  } else if (f.tripSpot) {
    Trip(f, ActionState::Tumble);
  }
}

void BumpOnWall(CCFrame& f) {
  if (f.wallContact) Trip(f, ActionState::Bump);
}

void KeepOwnEdge(CCFrame& f) { f.unsupported = false; }

StateFamily CCLandRows() {
  using S = StateRow;
  constexpr FrameRule kCount = FrameRule::kCount;
  static const S rows[] = {
      {ActionState::Stand, ActionState::Stand, kCount, OnCourse<Standing>},
      {ActionState::Dash, ActionState::Dash, kCount, OnCourse<Dash>},
      {ActionState::RaceWalk, ActionState::RaceWalk, kCount, OnCourse<RaceWalk>},
      {ActionState::Skid, ActionState::Skid, kCount, OnCourse<Skid>},
      {ActionState::Land, ActionState::Land, kCount, OnCourse<Landing>},
      {ActionState::Jump, ActionState::MovingJump, kCount, OnCourse<Jump>},
      {ActionState::Climb, ActionState::Climb, kCount, OnCourse<Climb>},
      {ActionState::Hop, ActionState::Hop, FrameRule::kOwn, OnCourse<Tossed>},
      {ActionState::EdgeHop, ActionState::EdgeHop, kCount, OnCourse<Jump>},
      {ActionState::Fall, ActionState::Fall, kCount, OnCourse<Falling>},
      {ActionState::LaneWait0, ActionState::LaneWait3, kCount, OnCourse<LaneWait>},
      {ActionState::WaterStand, ActionState::WaterStand, kCount, OnCourse<Standing>},
      {ActionState::Wade, ActionState::Wade, kCount, OnCourse<Wade>},
      {ActionState::Splash, ActionState::Splash, kCount, OnCourse<PitSplash>},
      {ActionState::Parked, ActionState::Parked, kCount, OnCourse<Parked>},
      {ActionState::Reenter, ActionState::Reenter, kCount, OnCourse<Reenter>},
      {ActionState::SlowWalk, ActionState::SlowWalk, kCount, OnCourse<StepWalk>},
  };
  return rows;
}

void RaceDashDepth(CCFrame& f) {
  Actor& a = f.me;
  const double w = ComputeWalkVelocity(a);
  const double c = 0.75 * std::fabs(w);
  if (f.Held(kButtonUp)) {
    if (a.vy > -1) {
      a.vy = -1;
    } else if (a.vy >= -c) {
      a.vy -= 0.5;
    } else {
      a.vy = -c;
    }
  } else if (f.Held(kButtonDown)) {
    if (a.vy < 1) {
      a.vy = 1;
    } else if (a.vy <= c) {
      a.vy += 0.5;
    } else {
      a.vy = c;
    }
  } else {
    a.vy = 0;
  }
}

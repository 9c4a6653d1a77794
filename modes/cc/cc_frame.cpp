// One racer's frame: the motion against the course (the zone read between the depth
// and across steps, the slope, landing), the state step from the race's state table,
// and the rules after it (arrival, breath, the carried racer, the course triggers,
// walking off an edge).
#include <algorithm>
#include <cstdint>

#include "core/action_state.h"
#include "core/actor.h"
#include "core/event_abstract.h"
#include "core/geometry.h"
#include "core/map_abstract.h"
#include "core/stage_motion.h"
#include "modes/cc/cc_states.h"
#include "stages/cc_course_zones.h"

namespace {

constexpr int16_t kSoundSlope = 45;

bool IsPlayer(int16_t i) { return i >= 0 && i < kPlayerCount; }

// States whose own handler takes the landing (jumps, swimming, flights, airborne moves).
bool HandlesOwnLanding(int16_t s) {
  return s == ActionState::Jump || s == ActionState::MovingJump || s == ActionState::EdgeHop ||
         s == ActionState::Fall || (s >= ActionState::Float && s <= ActionState::ItemGrabbed) ||
         s == ActionState::BlownAwayFront || s == ActionState::BlownAwayBack ||
         (s >= ActionState::AirHitFront && s <= ActionState::Launched) ||
         s == ActionState::ThrownBody || s == 123 || s == 128 || s == 251 || s == 252;
}

// Someone close ahead on the slope (not lying down) lets the racer behind keep his pace.
bool SlipstreamAhead(const CCFrame& f) {
  const Actor& a = f.me;
  for (int16_t o : f.others) {
    const Actor& b = f.match.actors[o];
    if (b.x >= a.x + 8 && b.x <= a.x + 72 && b.y >= a.y - 8 && b.y <= a.y + 8 && b.z >= a.z &&
        b.z <= a.z + 16 && b.actionState != ActionState::Downed) {
      return true;
    }
  }
  return false;
}

// The x velocity this frame's step uses: the slope of course 15 slows the climb and
// speeds the way down by the racer's grip.
double SlopeVelocity(CCFrame& f, int16_t zone) {
  const Actor& a = f.me;
  if (a.vx == 0 || zone != kZoneSlope) return a.vx;
  if (f.match.frameCount % 180 == 0) f.Sound(kSoundSlope);
  if (SlipstreamAhead(f)) return a.vx;
  return a.vx > 0 ? a.vx * (a.grabStrength + 5) * 0.1 : a.vx * (15 - a.grabStrength) * 0.1;
}

// Depth at half rate, stopped at the back and front edges: the shared motion's depth
// step, run here on its own because the race reads the zone between depth and across.
void StepRacerDepth(CCFrame& f, int16_t n) {
  Actor& a = f.me;
  if (a.vy > 0) {
    const int16_t s = DitherHalfStep(a.vy, n);
    a.y = AddStep(a.y, s - f.course.PastFrontEdge(a.x, a.y, a.z, s));
  } else if (a.vy < 0) {
    const int16_t s = DitherHalfStep(a.vy, n);
    a.y = AddStep(a.y, s + f.course.PastBackEdge(a.x, a.y, a.z, s));
  }
}

// Across, only on a frame with a whole step: standing beside a wall never pushes.
void StepRacerAcross(CCFrame& f, double vx, int16_t zone, int16_t n) {
  Actor& a = f.me;
  if (vx == 0) return;
  const double s = DitherStep(vx, n);
  if (s == 0) return;
  // The probes are the two edges of the body, 8 pixels to each side.
  const double r = f.course.PastRightWall(a.x, a.y, a.z, s + 8);
  const double l = f.course.PastLeftWall(a.x, a.y, a.z, s - 8);
  f.wallContact = r > 0 || l > 0;
  a.x = AddStep(a.x, l > 0 ? s + l : s - r);
  f.tripSpot = zone == kZoneTrip || (zone == kZonePlankTrigger && f.race.currentCourse == 3);
}

void Land(CCFrame& f) {
  Actor& a = f.me;
  f.landed = true;
  const int16_t s = a.actionState;
  if (HandlesOwnLanding(s)) return;
  if (s == kShallowsFlungFront || s == kShallowsFlungBack || s == ActionState::DroppedIn) {
    a.EnterState(ActionState::Downed);
  } else if (s == ActionState::Tumble || s == ActionState::Bump) {
    a.EnterState(ActionState::Stand);
    a.cpuPlan = 0;
    a.cpuPlanTimer = 0;
  } else {
    a.EnterState(ActionState::Land);
  }
}

void StepRacerHeight(CCFrame& f, int16_t n) {
  Actor& a = f.me;
  const CCMapAbstract& c = f.course;
  if (a.vz > 0) {
    const int16_t nz = AddStep(a.z, DitherStep(a.vz, n));
    if (c.ZoneCode(a.x, a.y, static_cast<int16_t>(nz + 24)) == kZoneSurface) {
      // His head breaks the surface: he takes breath where he is.
      EnterWithoutPlan(a, ActionState::Surface);
    } else if (c.ZoneCode(a.x, a.y, static_cast<int16_t>(nz + 16)) != kZoneWaterBand) {
      a.z = nz;
    }
  } else if (a.vz < 0) {
    const double s = DitherStep(a.vz, n);
    const double g = c.FloorGap(a.x, a.y, a.z, s);
    if (g >= 0) {
      a.z = AddStep(a.z, g + s);
      if (c.InPit(a.x, a.y, a.z)) {
        a.EnterState(ActionState::Splash);
      } else if (c.FloorGap(a.x, a.y, a.z, 0) == 0) {
        Land(f);
      }
    } else {
      a.z = AddStep(a.z, s);
      if (c.InPit(a.x, a.y, a.z)) a.EnterState(ActionState::Splash);
    }
  } else {
    const double g = c.FloorGap(a.x, a.y, a.z, 0);
    if (g < -2) {
      f.unsupported = true;
    } else if (g <= 2) {
      a.z = AddStep(a.z, g);
    }
  }
}

// A held racer lying down is carried along; any other state but being hauled lets go.
void CarryHeldRacer(CCFrame& f) {
  Actor& a = f.me;
  if (a.heldPlayer == kNoPlayer) return;
  if (!IsPlayer(a.heldPlayer) || a.heldPlayer == f.player) {
    a.heldPlayer = kNoPlayer;
    return;
  }
  Actor& held = f.match.actors[a.heldPlayer];
  const int16_t s = held.actionState;
  if (s == ActionState::Downed || s == ActionState::DownedHit) {
    held.x = static_cast<int16_t>(a.x + f.carryDx);
    held.y = a.y;
    held.z = static_cast<int16_t>(a.z + f.carryDz);
    held.facing = f.carryFacing;
  } else if (s != 361) {
    a.heldPlayer = kNoPlayer;
  }
}

void UpdateBreath(CCFrame& f) {
  Actor& a = f.me;
  if (a.breath <= 0) {
    a.SetHp(0);
    EnterWithoutPlan(a, ActionState::Exhausted);
    return;
  }
  const int16_t s = a.actionState;
  const bool swimming = (s >= ActionState::Float && s <= ActionState::SwimUp) ||
                        (s >= ActionState::FloatBreathless && s <= ActionState::SwimUpBreathless);
  if (!swimming) return;
  if (a.breath >= kShortOfBreath || static_cast<int>(f.match.frameCount % 9) > a.defence) {
    a.breath -= 1;
  }
}

// Racers who are not on the course, or are drowning, keep out of the rules after the
// state step.
bool SkipsAfterState(int16_t s) {
  return s == ActionState::KnockedOut || s == ActionState::Out || s == ActionState::Exhausted ||
         (s >= ActionState::LaneWait0 && s <= ActionState::LaneWait3) || s == ActionState::Parked;
}

// A racer lying down is carried above the floor; he must not hop off as if he had
// walked over an edge, or the carrier lets him go at once.
bool LiesHeld(int16_t s) { return s == ActionState::Downed || s == ActionState::DownedHit; }

}  // namespace

CCFrame::CCFrame(RaceMatch& m, CCMapAbstract& c, int16_t p, int16_t a, int16_t b, int16_t d)
    : ActorFrame(m, p, a, b, d), course(c), race(m.race) {}

int16_t CCFrame::Zone() const { return course.ZoneCode(me.x, me.y, me.z); }

void RunCCMotion(CCFrame& f) {
  Actor& a = f.me;
  const int16_t n = static_cast<int16_t>(a.stateFrame);
  StepRacerDepth(f, n);
  const int16_t zone = f.Zone();
  StepRacerAcross(f, SlopeVelocity(f, zone), zone, n);
  StepRacerHeight(f, n);
  f.match.cameraX = std::max(f.match.cameraX, f.course.ScrollTarget(a.x));
}

const StateTable& CCStateTable() {
  static const StateTable table{CCLandRows(), CCWaterRows(), CCReactionRows(), CCItemRows(),
                                CCCarryRows()};
  return table;
}

void RunCCStateStep(CCFrame& f) { RunState(CCStateTable(), f); }

void RunCCAfterState(CCFrame& f) {
  Actor& a = f.me;
  if (SkipsAfterState(a.actionState)) return;
  if (ApplyArrivalRule(f)) {
    // Parked off the course: what was under him before no longer is.
    f.unsupported = false;
  }
  UpdateBreath(f);
  CarryHeldRacer(f);
  if (a.invincibleTimer > 0) a.invincibleTimer -= 1;
  RunSharedUpkeep(f);
  const int16_t zone = f.Zone();
  if (zone >= kZoneBoxTrigger && zone < kZoneBoxTrigger + kRaceEffectTriggers) {
    f.race.effectTriggers[zone - kZoneBoxTrigger] = 1;
  }
  if (f.unsupported && a.vz == 0 && a.raisedBox == 0 && !LiesHeld(a.actionState)) {
    EnterWithoutPlan(a, ActionState::EdgeHop);
  }
}

void UpdateCCActor(RaceMatch& match, int16_t p, int16_t a, int16_t b, int16_t c) {
  CCMapAbstract* course = match.Course();
  if (course == nullptr) return;
  CCFrame f(match, *course, p, a, b, c);
  const int16_t s = f.me.actionState;
  if (s != ActionState::Out && s != ActionState::Parked) RunCCMotion(f);
  RunCCStateStep(f);
  RunCCAfterState(f);
}

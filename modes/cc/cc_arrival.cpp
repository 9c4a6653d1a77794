// A racer reaching the goal: the arrival order and lanes of the next course, the race
// points, and the racer parked off the course (on the last course, placed instead).
#include <cstdint>

#include "core/action_state.h"
#include "core/actor.h"
#include "core/event_abstract.h"
#include "core/map_abstract.h"
#include "modes/cc/cc_states.h"

namespace {

constexpr int16_t kSoundFirstHome = 23;
// Race points on score counter 1 for the first, second and third home.
constexpr int32_t kRacePoints[kPlayerCount] = {20, 10, 5, 0};

// A racer carried over the line is tossed clear and lies down longer for it.
void TossHeldRacer(CCFrame& f) {
  Actor& a = f.me;
  for (int16_t o : f.others) {
    if (a.heldPlayer != o) continue;
    a.heldPlayer = kNoPlayer;
    Actor& held = f.match.actors[o];
    held.actionState = ActionState::Hop;
    held.stateFrame = 0;
    held.downCounter = static_cast<int16_t>(a.GetEffectiveDownTime() * 330);
    return;
  }
}

// Off the course, out of everyone's way, until the next course places him.
void Park(Actor& a) {
  a.ResetToStanding();
  EnterWithoutPlan(a, ActionState::Parked);
  a.x = 496;
  a.y = 0;
  a.z = 256;
  a.vx = 0;
}

}  // namespace

double RaceWalkVelocity(const Actor& actor) {
  return actor.facing * (actor.raceAttrs[2] / 3.0 * 0.8 + 1);
}

bool ApplyArrivalRule(CCFrame& f) {
  Actor& a = f.me;
  EventAbstract& m = f.match;
  if (m.place[f.player] != kPlaceStillPlaying || !f.course.AtGoal(a.x, a.y, a.z)) return false;
  TossHeldRacer(f);
  RaceProgress& race = f.race;
  // Four racers arrive at most once each; the count never reaches past the lanes.
  const int16_t order = race.arrivals;
  const bool counted = order >= 0 && order < kPlayerCount;
  if (counted) race.laneOrder[order] = f.player;
  if (race.currentCourse == kLastCourse) {
    m.place[f.player] = order;
    if (order == 0) f.Sound(kSoundFirstHome);
  } else {
    Park(a);
    if (counted) m.score[f.player][kRacePointCounter] += kRacePoints[order];
  }
  race.arrivals += 1;
  return true;
}

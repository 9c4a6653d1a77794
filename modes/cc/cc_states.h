// The race's frame and its state families. A racer's frame has three stages: the
// motion against the course, the handler of his state, and the rules after it (goal,
// breath, the carried racer, timers, the course triggers, walking off an edge).
#pragma once

#include <cstdint>

#include "core/actor_frame.h"
#include "core/states/state_table.h"
#include "modes/cc/cc_race.h"

class CCMapAbstract;

// The race's own strikes: the reaches on foot and the bare-handed jumping strike and
// kick.
constexpr int16_t kReachFront = 226, kJumpStrike = 228, kReachBack = 231, kJumpKick = 233;
// Flung out of the shallows by a blow, from the front or the back: a little higher at
// the start, lying down on landing.
constexpr int16_t kShallowsFlungFront = 28, kShallowsFlungBack = 29;

// One racer's frame on the course being played.
struct CCFrame : ActorFrame {
  CCMapAbstract& course;
  RaceProgress& race;
  // He moved in x while on a trip spot this frame.
  bool tripSpot = false;

  CCFrame(RaceMatch& m, CCMapAbstract& c, int16_t p, int16_t a, int16_t b, int16_t d);
  // The zone code at the racer's point now.
  int16_t Zone() const;
};

// One frame of racer p against the other three. Nothing happens before a course is
// made.
void UpdateCCActor(RaceMatch& match, int16_t p, int16_t a, int16_t b, int16_t c);
// A human racer's buttons turned into state changes of his own Actor.
void ReadCCInput(EventAbstract& match, int16_t p);

// The three stages, for the frame above and for tests.
void RunCCMotion(CCFrame& f);
void RunCCStateStep(CCFrame& f);
void RunCCAfterState(CCFrame& f);

// The race's state code as one table; a state without a row has no code in the race.
const StateTable& CCStateTable();
// Standing, running, walking, jumps, climbing, lane waits, wading, the pit splash,
// parking and re-entering.
StateFamily CCLandRows();
// Floating, strokes, rising, surfacing, diving for items, hits in the water, drowning.
StateFamily CCWaterRows();
// Hit reactions, flights, lying down and getting up, trips, bumps, knock-outs.
StateFamily CCReactionRows();
// Pick-ups, reaches, the bare-handed jumping blows, the recovery item, the stance.
StateFamily CCItemRows();
// Heaving and throwing racers, and the attacks in the water.
StateFamily CCCarryRows();

// The race's handlers take the racer's frame; the table holds frame handlers. The race
// runs its table only on a CCFrame.
template <void (*Handler)(CCFrame&)>
void OnCourse(ActorFrame& f) {
  Handler(static_cast<CCFrame&>(f));
}

// The walking speed in the water and the shallows, toward the facing side.
double RaceWalkVelocity(const Actor& actor);
// Breath falls by amount, never below 0 (a racer at 0 drowns).
void LoseBreath(Actor& actor, int amount);
// Below this much breath a swimmer is short of breath.
constexpr int16_t kShortOfBreath = 301;

// The racer crossing the goal (his place still 9): arrivals counted, lane order and race
// points on courses 1..15 (parked off the course), the place on course 16. True when he
// arrived on this frame.
bool ApplyArrivalRule(CCFrame& f);

// Steps several states share: on a slowing spot (kZoneSlowing) both speeds scale by the
// racer's footing, elsewhere a trip spot trips him; running into a wall bumps him.
void SlowOrTrip(CCFrame& f);
void BumpOnWall(CCFrame& f);
// The depth speed of a dash: up or down held speeds it up to a limit, neither stops it.
void RaceDashDepth(CCFrame& f);
// Keeps a state's own edge: a racer in it does not walk off by the after-state rule.
void KeepOwnEdge(CCFrame& f);
// The card volley (151) by the race's patterns.
struct CardVolleyRules;
extern const CardVolleyRules kRaceCardVolley;
void RaceCardVolley(ActorFrame& f);
// ResetToStanding, then the state, keeping the vertical speed (the swimmers' way back).
void ResetKeepingVz(Actor& actor, int16_t state);

// The race's CPU: one think per frame for a computer racer (and for any racer home on
// the last course). It keeps a grudge against whoever hurt it most, picks a plan, and
// then lets the course steer, looks for items and racers to strike, chases the grudge,
// or waits. It plays through the racer's button words and by entering states.
#pragma once

#include <cstdint>

#include "core/actor.h"
#include "core/cpu/cpu_view.h"

class CCMapAbstract;
class RaceMatch;
struct RaceProgress;

// The plans of the race's CPU.
namespace cc_plan {
constexpr int16_t kChoose = 0;
constexpr int16_t kPause = kPlanWait;  // wait out the timer, then steer
constexpr int16_t kSteer = 3;          // the course steers, then the actions
constexpr int16_t kActions = 6;        // the actions alone: the open start of course 1
constexpr int16_t kChase = 11;         // after the grudge target
constexpr int16_t kHome = 98;          // home on the last course: the course steers only
}  // namespace cc_plan

// A tally of damage from one opponent this high starts a grudge against him.
constexpr int16_t kGrudgeTally = 75;

struct CCCpu : CpuView {
  CCCpu(RaceMatch& m, int16_t p, bool startWindowClosed);
  RaceProgress& race;
  CCMapAbstract* course;  // null before the first course is made
  // The start window of course 1 has closed (always, past course 1).
  bool startWindowClosed;

  // Facing the other racer: he is on the side the racer faces (level is not facing).
  bool Faces(const Actor& other) const;
};

// The controller's think for racer i; nothing for an index outside the four.
void ThinkCCCpu(RaceMatch& match, int16_t i, bool startWindowClosed);

// The steps of the think, in its order, for tests.
void KeepCCGrudge(CCCpu& cpu);        // the grudge, the tallies' decay, the no-grudge spots
void ChooseCCCpuPlan(CCCpu& cpu);     // draws what the choice needs
void RunCCNoPlan(CCCpu& cpu);         // kPlanMoveUnderWay
// Pick-ups, then the attack chance and the strikes and throws at racers in range. True
// when a state was chosen.
bool RunCCActions(CCCpu& cpu);
void RunCCChase(CCCpu& cpu);

// The race's own match record: the shared one with the course progress on top, which
// the racers' states read and the arrival rule writes. The race controller derives
// from RaceMatch; the courses are CCMapAbstract maps installed in match.map.
#pragma once

#include <cstdint>

#include "core/event_abstract.h"
#include "modes/cc/cc_rules.h"

class CCMapAbstract;

// The last of the sixteen courses: its arrival order is the match placing.
constexpr int16_t kLastCourse = 16;
// The score counter the race points are kept on.
constexpr int kRacePointCounter = 1;

// The overlays a course can switch on (the course-3 trigger spots).
constexpr int kRaceEffectTriggers = 3;

struct RaceProgress {
  int16_t currentCourse = 0;  // 0 before the first, 1..16, 17 once the race is over
  int16_t arrivals = 0;       // racers who reached the goal of this course
  // Player per start lane for the next course; the arrivals fill it in order.
  int16_t laneOrder[kPlayerCount] = {0, 1, 2, 3};
  uint8_t effectTriggers[kRaceEffectTriggers] = {0, 0, 0};
};

class RaceMatch : public EventAbstract {
 public:
  RaceMatch() : EventAbstract(kRaceRules) {}
  RaceProgress race;

  // CourseOf(*this) for the racers' frames and the CPUs' steering, instead of a cast
  // for each of them: looked up again once a tick (TakeCourse), and whenever the map
  // is no longer the one it was looked up for.
  CCMapAbstract* Course() { return courseFor_ == map.get() ? course_ : TakeCourse(); }
  CCMapAbstract* TakeCourse();

 private:
  const MvMapAbstract* courseFor_ = nullptr;
  CCMapAbstract* course_ = nullptr;
};

// The race states run only in a RaceMatch; any other match is a caller's mistake and
// fails the cast.
RaceProgress& RaceProgressOf(EventAbstract& match);
// The course being played; null before the first course is made.
CCMapAbstract* CourseOf(EventAbstract& match);

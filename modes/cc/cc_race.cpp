/*
 * Reaches the race's progress and course by checked casts, and caches the course beside its map
 * pointer.
 */
#include "modes/cc/cc_race.h"

#include "core/map_abstract.h"

RaceProgress& RaceProgressOf(EventAbstract& match) { return dynamic_cast<RaceMatch&>(match).race; }

CCMapAbstract* CourseOf(EventAbstract& match) { return dynamic_cast<CCMapAbstract*>(match.map.get()); }

CCMapAbstract* RaceMatch::TakeCourse() {
  courseFor_ = map.get();
  course_ = CourseOf(*this);
  return course_;
}

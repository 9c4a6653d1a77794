#include "modes/cc/cc_race.h"

#include "core/map_abstract.h"

RaceProgress& RaceProgressOf(EventAbstract& match) { return dynamic_cast<RaceMatch&>(match).race; }

CCMapAbstract* CourseOf(EventAbstract& match) { return dynamic_cast<CCMapAbstract*>(match.map.get()); }

// The fighting mode's update frame: the shared frame of core/actor_frame.h with the
// shared state families of core/states and the fighting skills.
#pragma once

#include <cstdint>

#include "core/actor_frame.h"
#include "core/states/state_table.h"

class EventAbstract;
struct Actor;

// One frame of player p against the other three.
void UpdateKKActor(EventAbstract& match, int16_t p, int16_t a, int16_t b, int16_t c);

// The fighting mode's own state families (its skills), as rows of its state table.
StateFamily KKSkillChargeRows();
StateFamily KKTumbleRows();
StateFamily KKFinisherSkillRows();
StateFamily KKRushSkillRows();
StateFamily KKAirSkillRows();
StateFamily KKGroundSkillRows();
StateFamily KKHoldSkillRows();
StateFamily KKFallenSkillRows();
// The fighting mode's families in order.
const StateTable& KKStateTable();


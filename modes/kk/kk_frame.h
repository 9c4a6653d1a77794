// The fighting mode's update frame: the shared frame of core/actor_frame.h with the
// fighting state families.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/actor_frame.h"
#include "core/states/state_table.h"

class EventAbstract;
struct Actor;

// One frame of player p against the other three.
void UpdateKKActor(EventAbstract& match, int16_t p, int16_t a, int16_t b, int16_t c);

// The state families, as rows of the fighting mode's state table.
StateFamily KKMovementRows();
StateFamily KKReactionRows();
StateFamily KKStrikeRows();
StateFamily KKArmedRows();
StateFamily KKItemActionRows();
StateFamily KKFinisherSkillRows();
StateFamily KKRushSkillRows();
StateFamily KKAirSkillRows();
StateFamily KKGroundSkillRows();
StateFamily KKHoldSkillRows();
StateFamily KKFallenSkillRows();
// The fighting mode's families in order.
const StateTable& KKStateTable();

// The speed of a run along x, toward the facing side.
double RunVelocity(const ActorFrame& f);
// The depth speed of a run: up or down held speeds it up to a limit, neither stops it.
void DashDepthSpeed(ActorFrame& f);
// Right or left held turns the actor that way.
void FaceByHeldDirection(ActorFrame& f);
// Holding A after the strike starts the charge of the actor's charge ability.
void GroundCharge(ActorFrame& f);
// Up or down held sets the depth speed to -speed or speed; neither leaves it.
void DepthSteer(ActorFrame& f, double speed);
// Gravity and the walls for a falling actor, who lands on touching the floor.
void FallAndLand(ActorFrame& f);
// What is left of the carried item's charge; 0 when nothing is carried.
int16_t CarriedCharge(const ActorFrame& f);
// The held player is flung away, sliding if the thrower has the knack.
void BodyThrow(ActorFrame& f, Actor& held);
// A player lying on the floor counts toward rising; mashing rises faster.
void MashDownCount(Actor& a);
// The down count and the invincibility a player gets up with.
void GetUpGuard(ActorFrame& f);
// Right or left held runs on that way; false when neither is held.
bool DashOnHeldSide(ActorFrame& f);
// Adds 1 to the state frame; true when the state runs its frame 0 code.
bool CountStateFrame(Actor& a);

// The row of a table of state rules (each with a member `state`) for this state; null
// when the table has none.
template <class Rule, size_t N>
const Rule* FindStateRule(const Rule (&rules)[N], int16_t state) {
  for (const Rule& r : rules) {
    if (r.state == state) return &r;
  }
  return nullptr;
}

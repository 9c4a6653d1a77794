// The ceiling-break race's own state code: the climbing columns. Walking or dashing
// into a column's foot starts a climb; on the column a player clings, steps up and
// down, strikes sideways or up at the ceiling, and can be hit without falling off.
#pragma once

#include <cstdint>

#include "core/actor_frame.h"
#include "core/states/state_table.h"

class EventAbstract;
struct Actor;

// The race's frame: no headroom limit, only a player lying down is carried, no
// underdog boost, no upkeep of its own.
extern const FrameRules kTWFrameRules;

// The climb from a column's foot, for the walk (GroundWalk) and the dash once their
// speeds are set. True when that state's code ends for this frame: a climb has started,
// or a dash finds the way up barred by a player clinging low on the column.
bool ClimbFromColumnFoot(ActorFrame& f);

// The column's family of states for the race's state table: Cling, the climbing steps,
// the strikes from the column and the two hit states on it. None of them ever falls:
// the column holds the player.
StateFamily TWColumnRows();
// The race's families in order: the column's, then the shared ones.
const StateTable& TWStateTable();
// One frame of player p against the other three.
void UpdateTWActor(EventAbstract& match, int16_t p, int16_t a, int16_t b, int16_t c);

// A human's buttons while he clings: B strikes (turned by a held direction), A strikes
// sideways toward a held direction or else up at the ceiling, a fresh press of up
// steps up, holding down steps down. False when he is not clinging or presses nothing.
bool ReadClingingInput(Actor& actor);

// A parrying victim on the column parries without leaving it.
int16_t TWParryState(const Actor& victim);
// The reaction of a player hit on the column: a heavy or launching blow knocks him off
// it, nearer the viewer; a light one leaves him hanging there, hit. False when he is
// not on the column, for the rest of the reactions to decide.
bool ReactOnColumn(EventAbstract& match, int16_t player);

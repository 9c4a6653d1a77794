// The danmaku battle's own state families: flight and the flying moves, losing a life,
// and the shot patterns, each a list of rows of the danmaku's state table.
#pragma once

#include "core/actor_frame.h"
#include "core/states/state_table.h"
#include "modes/dg/dg_stock.h"

// Hover, flying, the hit reactions in flight, being shot down and falling out, and the
// four flying strikes and item moves (dg_flight.cpp).
StateFamily DGFlightRows();
// The two shot-pattern states: the player's A or B pattern, paid from his stock
// (dg_patterns.cpp).
StateFamily DGPatternRows();
// The danmaku's families in order: its own, then the shared ones.
const StateTable& DGStateTable();
// One frame of player p against the other three.
void UpdateDGActor(EventAbstract& match, int16_t p, int16_t a, int16_t b, int16_t c);

// The danmaku frame: a head at the stage's ceiling zone stops climbing, only a player
// lying down is carried, no underdog boost, and the stock upkeep after the carry.
extern const FrameRules kDGFrameRules;

// The flight speeds from the two flight attributes (0..3 give 0.8..1.4); the horizontal
// one points the way the actor faces.
double DGHorizontalFlightSpeed(const Actor& actor);
double DGVerticalFlightSpeed(const Actor& actor);

// Every flight state counts its frame and is never left unsupported: a flying actor
// hangs in the air. Returns the new frame count.
int32_t CountFlightFrame(ActorFrame& f);
// Both flight speeds damped toward rest.
void DampFlightSpeeds(Actor& actor);
// Back into Hover at frame 0, the vertical speed kept through the reset.
void BackToHover(Actor& actor);

// Pickers that choose another player for the CPU logic and a few automatic actions.
// Each takes the deciding player (self) and the three others A, B, C in the caller's
// order; ties go to the later candidate. Results are player indices.
#pragma once

#include <cstdint>

struct Actor;
struct Item;

constexpr int16_t kNobodyAhead = 8;

int16_t PickNearestOpponent(const Actor& self, const Actor& a, const Actor& b, const Actor& c);
int16_t PickNearestOpponent3D(const Actor& self, const Actor& a, const Actor& b, const Actor& c);
// kNobodyAhead when all three are behind or out; teammates count.
int16_t PickNearestAhead(const Actor& self, const Actor& a, const Actor& b, const Actor& c);
int16_t PickNearestAheadOfItem(const Item& item, const Actor& a, const Actor& b, const Actor& c);
// Self's index when no opponent is in play.
int16_t PickAimTarget3D(const Actor& self, const Actor& a, const Actor& b, const Actor& c);
// Self's index on a three-way tie.
int16_t PickThrowTarget(const Actor& self, const Actor& a, const Actor& b, const Actor& c);
// The thrower's index on a three-way tie.
int16_t PickNearestToItem(const Item& item, const Actor actors[4]);
int16_t PickNearestActiveOpponent(const Actor& self, const Actor& a, const Actor& b, const Actor& c);
// difficulty 0..3; self's index unless someone leads far enough.
int16_t PickVitalityLeader(const Actor& self, const Actor& a, const Actor& b, const Actor& c,
                           int16_t difficulty);
// 0 = highest vitality.
int16_t RankOwnVitality(const Actor& self, const Actor& a, const Actor& b, const Actor& c);
int16_t PickOpponentHighestAttr15(const Actor& self, const Actor& a, const Actor& b, const Actor& c);
int16_t PickOpponentLowestAttr15(const Actor& self, const Actor& a, const Actor& b, const Actor& c);
int16_t PickOpponentHighestVitality(const Actor& self, const Actor& a, const Actor& b, const Actor& c);
int16_t PickOpponentLowestVitality(const Actor& self, const Actor& a, const Actor& b, const Actor& c);

// Places of the two elimination modes (fighting and danmaku): the worst free place for
// each player who drops out, and the ranking of the last side standing.
#pragma once

#include <cstdint>

class EventAbstract;

// Player i, once out and still unplaced, gets the place just above the best one given.
// Players out in the same frame are placed in call order, so the lower index fares worse.
void PlaceRetiredPlayer(EventAbstract& match, int16_t i);
// When every player still in play is on one side, ranks them by vitality. True once
// nobody is still playing.
bool RankLastTeamStanding(EventAbstract& match);

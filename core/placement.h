// Places. The two elimination modes (fighting and danmaku) give each player who drops
// out the worst free place and rank the last side standing; the two races (cross-country
// and ceiling-break) retire whoever is out. Also the places when time runs out.
#pragma once

#include <cstdint>

class EventAbstract;

// Player i, once out and still unplaced, gets the place just above the best one given.
// Players out in the same frame are placed in call order, so the lower index fares worse.
void PlaceRetiredPlayer(EventAbstract& match, int16_t i);
// When every player still in play is on one side, ranks them by vitality. True once
// nobody is still playing.
bool RankLastTeamStanding(EventAbstract& match);

// The players still in at the time limit share the worst place still free: 4, which
// earns no bonus, when nobody has been placed yet.
void ShareWorstFreePlace(EventAbstract& match);
// The races: player i, once out and still unplaced, is retired (place 10).
void RetireOutPlayer(EventAbstract& match, int16_t i);
// The races' time limit: every player retired, those already placed too.
void RetireEveryone(EventAbstract& match);

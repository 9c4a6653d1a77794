/*
 * Turns eliminations and time-outs into numbers in the match's place array, 0 being the best.
 * Holding kPlaceStillPlaying marks a player as open to placing, so a place once given stays,
 * except under RetireEveryone. Out players must be placed before RankLastTeamStanding runs, since
 * it looks at places and not at action states.
 */
#include "core/placement.h"

#include <utility>

#include "core/action_state.h"
#include "core/event_abstract.h"

void PlaceRetiredPlayer(EventAbstract& m, int16_t i) {
  if (i < 0 || i >= kPlayerCount) return;
  if (m.actors[i].actionState != ActionState::Out || m.place[i] != kPlaceStillPlaying) return;
  // Starting from 4, the first player out gets 3 and the next 2.
  int32_t best = 4;
  for (int32_t p : m.place) {
    if (p < best) best = p;
  }
  m.place[i] = best - 1;
}

namespace {
bool AnyoneStillPlaying(const EventAbstract& m) {
  for (int32_t p : m.place) {
    if (p == kPlaceStillPlaying) return true;
  }
  return false;
}
}  // namespace

bool RankLastTeamStanding(EventAbstract& m) {
  int16_t side = 0;
  bool sideKnown = false;
  for (int p = 0; p < kPlayerCount; ++p) {
    if (m.place[p] != kPlaceStillPlaying) continue;
    if (sideKnown && m.actors[p].side != side) return false;
    side = m.actors[p].side;
    sideKnown = true;
  }

  // The exchange sort over the players in index order; not stable.
  int order[kPlayerCount] = {0, 1, 2, 3};
  for (int j = 0; j < 3; ++j) {
    for (int k = j + 1; k < kPlayerCount; ++k) {
      if (m.actors[order[j]].vitality < m.actors[order[k]].vitality) std::swap(order[j], order[k]);
    }
  }
  // Numbering restarts at the top: with 3 and 2 already given, the last two get 0 and 1, higher
  // vitality first.
  int32_t next = 0;
  for (int p : order) {
    if (m.place[p] == kPlaceStillPlaying && m.actors[p].side == side) m.place[p] = next++;
  }
  return !AnyoneStillPlaying(m);
}

void ShareWorstFreePlace(EventAbstract& m) {
  // Ends one above the best place given: 3 and 2 taken leave 1, in whichever order they are met.
  int32_t shared = 4;
  for (int32_t p : m.place) {
    if (shared >= p) shared = p - 1;
  }
  for (int32_t& p : m.place) {
    if (p == kPlaceStillPlaying) p = shared;
  }
}

void RetireOutPlayer(EventAbstract& m, int16_t i) {
  if (i < 0 || i >= kPlayerCount) return;
  if (m.actors[i].actionState == ActionState::Out && m.place[i] == kPlaceStillPlaying) {
    m.place[i] = kPlaceRetired;
  }
}

void RetireEveryone(EventAbstract& m) {
  for (int32_t& p : m.place) p = kPlaceRetired;
}

/*
 * Scores the players and returns the index of the best one. The pickers among three fill their
 * scores from distance, vitality or attr15, give players that may not be chosen a score meant to
 * lose, and let Smallest or Largest settle the winner. The two vitality rankings sort all four
 * players instead. When all three candidates are excluded with equal scores, Smallest and Largest
 * fall through to the last one, so pickers that need a different answer test for that case first.
 */
#include "core/cpu_target.h"

#include <cstdlib>
#include <utility>

#include "core/action_state.h"
#include "core/actor.h"
#include "core/item.h"

namespace {

constexpr int16_t kExcluded = 9999;

// The smallest value wins; ties go to the later candidate.
template <typename T>
int Smallest(T va, T vb, T vc) {
  // Scores 5, 5, 9 give index 1, while 5, 9, 5 and three equal scores give index 2.
  if (va < vb) return va < vc ? 0 : 2;
  return vb < vc ? 1 : 2;
}

template <typename T>
int Largest(T va, T vb, T vc) {
  if (va > vb) return va > vc ? 0 : 2;
  return vb > vc ? 1 : 2;
}

int16_t Sum16(int a, int b, int c = 0) { return static_cast<int16_t>(a + b + c); }

// Distance is the sum of the axis differences, not the straight line: 3 across and 4 deep count as
// 7.
int16_t Distance2D(int16_t x, int16_t y, const Actor& o) {
  return Sum16(std::abs(x - o.x), std::abs(y - o.y));
}

int16_t Distance3D(const Actor& s, const Actor& o) {
  return Sum16(std::abs(s.x - o.x), std::abs(s.y - o.y), std::abs(s.z - o.z));
}

bool IsOut(const Actor& a) { return a.actionState == ActionState::Out; }
bool IsOpponent(const Actor& self, const Actor& o) { return o.side != self.side; }

// A player at the same x is not behind, whichever way the facing points.
bool IsBehind(int16_t x, int16_t facing, const Actor& o) {
  return facing == 1 ? o.x < x : o.x > x;
}

bool IsLyingOrOut(const Actor& a) {
  return a.actionState == ActionState::Downed || a.actionState == ActionState::KnockedOut ||
         a.actionState == ActionState::Out;
}

// An invisible opponent scores 9990, just under the exclusion value, so he loses to a visible
// opponent at any smaller distance but still comes ahead of teammates and players who are out.
int16_t NearestOpponent(const Actor& self, const Actor* c[3], bool threeD) {
  int16_t v[3];
  for (int k = 0; k < 3; ++k) {
    if (IsOut(*c[k]) || !IsOpponent(self, *c[k])) v[k] = kExcluded;
    else if (c[k]->invisible) v[k] = 9990;
    else v[k] = threeD ? Distance3D(self, *c[k]) : Distance2D(self.x, self.y, *c[k]);
  }
  return c[Smallest(v[0], v[1], v[2])]->playerIndex;
}

int16_t NearestAheadOf(int16_t x, int16_t y, int16_t facing, const Actor* c[3]) {
  int16_t v[3];
  for (int k = 0; k < 3; ++k) {
    v[k] = (IsOut(*c[k]) || IsBehind(x, facing, *c[k])) ? kExcluded : Distance2D(x, y, *c[k]);
  }
  // Tested before the pick, because the three-way tie would otherwise name the last candidate.
  if (v[0] == kExcluded && v[1] == kExcluded && v[2] == kExcluded) return kNobodyAhead;
  return c[Smallest(v[0], v[1], v[2])]->playerIndex;
}

int16_t ThrowTarget(const Actor& self, const Actor* c[3], bool opponentsOnly) {
  int16_t v[3];
  for (int k = 0; k < 3; ++k) {
    const bool excluded = IsLyingOrOut(*c[k]) || (opponentsOnly && !IsOpponent(self, *c[k]));
    v[k] = excluded ? kExcluded : Distance2D(self.x, self.y, *c[k]);
  }
  // Catches three excluded players, but also three real distances that happen to be equal, such as
  // 40, 40 and 40.
  if (v[0] == v[1] && v[1] == v[2]) return self.playerIndex;
  return c[Smallest(v[0], v[1], v[2])]->playerIndex;
}

// The exchange sort of the vitality pickers, descending; not stable.
void SortDescending(int16_t val[4], int16_t who[4]) {
  for (int i = 0; i < 3; ++i) {
    for (int j = i + 1; j < 4; ++j) {
      if (val[i] < val[j]) {
        // Values and owners are swapped together so that who[i] keeps naming the owner of val[i].
        std::swap(val[i], val[j]);
        std::swap(who[i], who[j]);
      }
    }
  }
}

// The excluded value must lose the comparison: below the real values when the largest wins, above
// them when the smallest does.
template <typename Value>
int16_t PickOpponentBy(const Actor& self, const Actor* c[3], Value value, int16_t excluded, bool largest) {
  int16_t v[3];
  for (int k = 0; k < 3; ++k) {
    v[k] = (IsOut(*c[k]) || !IsOpponent(self, *c[k])) ? excluded : value(*c[k]);
  }
  return c[largest ? Largest(v[0], v[1], v[2]) : Smallest(v[0], v[1], v[2])]->playerIndex;
}

int16_t Attr15(const Actor& a) { return a.attr15; }
int16_t Vitality(const Actor& a) { return a.vitality; }

}  // namespace

int16_t PickNearestOpponent(const Actor& self, const Actor& a, const Actor& b, const Actor& c) {
  const Actor* list[3] = {&a, &b, &c};
  return NearestOpponent(self, list, false);
}

int16_t PickNearestOpponent3D(const Actor& self, const Actor& a, const Actor& b, const Actor& c) {
  const Actor* list[3] = {&a, &b, &c};
  return NearestOpponent(self, list, true);
}

int16_t PickNearestAhead(const Actor& self, const Actor& a, const Actor& b, const Actor& c) {
  const Actor* list[3] = {&a, &b, &c};
  return NearestAheadOf(self.x, self.y, self.facing, list);
}

int16_t PickNearestAheadOfItem(const Item& item, const Actor& a, const Actor& b, const Actor& c) {
  const Actor* list[3] = {&a, &b, &c};
  return NearestAheadOf(item.x, item.y, item.direction, list);
}

int16_t PickAimTarget3D(const Actor& self, const Actor& a, const Actor& b, const Actor& c) {
  const Actor* list[3] = {&a, &b, &c};
  int16_t v[3];
  int excludedCount = 0;
  for (int k = 0; k < 3; ++k) {
    const Actor& o = *list[k];
    if (IsOut(o) || !IsOpponent(self, o)) {
      v[k] = kExcluded;
      ++excludedCount;
    } else {
      v[k] = Distance3D(self, o);
      if (o.invisible) v[k] = static_cast<int16_t>(v[k] + 4999);
    }
    // Being behind costs 4999, as does being invisible, so a visible opponent behind at distance
    // 50 scores 5049 and beats an invisible one ahead at 100, who scores 5099.
    if (IsBehind(self.x, self.facing, o)) v[k] = static_cast<int16_t>(v[k] + 4999);
  }
  // Counted rather than read from the scores, since the penalty for being behind also changes an
  // excluded player's score.
  if (excludedCount == 3) return self.playerIndex;
  return list[Smallest(v[0], v[1], v[2])]->playerIndex;
}

// Teammates are candidates here; players lying down or out are not.
int16_t PickThrowTarget(const Actor& self, const Actor& a, const Actor& b, const Actor& c) {
  const Actor* list[3] = {&a, &b, &c};
  return ThrowTarget(self, list, false);
}

// Lying opponents are excluded as well as those out, and invisibility makes no difference. The
// result is self's index when nobody qualifies.
int16_t PickNearestActiveOpponent(const Actor& self, const Actor& a, const Actor& b, const Actor& c) {
  const Actor* list[3] = {&a, &b, &c};
  return ThrowTarget(self, list, true);
}

int16_t PickNearestToItem(const Item& item, const Actor actors[4]) {
  int32_t v[3] = {kExcluded, kExcluded, kExcluded};
  int16_t who[3] = {item.thrower, item.thrower, item.thrower};
  int n = 0;
  // The n < 3 test keeps the writes inside the arrays when the thrower is not one of the four.
  for (int16_t p = 0; p < 4 && n < 3; ++p) {
    if (p == item.thrower) continue;
    const Actor& o = actors[p];
    v[n] = IsLyingOrOut(o) ? kExcluded : std::abs(item.x - o.x) + std::abs(item.y - o.y);
    who[n] = p;
    ++n;
  }
  if (v[0] == v[1] && v[1] == v[2]) return item.thrower;
  return who[Smallest(v[0], v[1], v[2])];
}

int16_t PickVitalityLeader(const Actor& self, const Actor& a, const Actor& b, const Actor& c,
                           int16_t difficulty) {
  if (difficulty <= 1) return self.playerIndex;
  const Actor* list[4] = {&self, &a, &b, &c};
  int16_t val[4];
  int16_t who[4];
  for (int k = 0; k < 4; ++k) {
    const Actor& o = *list[k];
    who[k] = o.playerIndex;
    const bool counts = k == 0 ? !IsOut(o) : (IsOpponent(self, o) && !IsOut(o));
    val[k] = counts ? o.vitality : int16_t{-1};
  }
  SortDescending(val, who);
  // The lead must exceed 48 at difficulty 2 and 32 at difficulty 3. At difficulty 2, 100 against
  // 50 passes, since 52 > 50, but 100 against 52 does not.
  if (val[0] + (difficulty - 5) * 16 > val[1]) return who[0];
  return self.playerIndex;
}

int16_t RankOwnVitality(const Actor& self, const Actor& a, const Actor& b, const Actor& c) {
  const Actor* list[4] = {&self, &a, &b, &c};
  int16_t val[4];
  int16_t who[4];
  for (int k = 0; k < 4; ++k) {
    who[k] = static_cast<int16_t>(k);  // positions, so that self is found even if indices repeat
    // Teammates count in this ranking, unlike in PickVitalityLeader.
    val[k] = IsOut(*list[k]) ? int16_t{-1} : list[k]->vitality;
  }
  // A rival with equal vitality can rank ahead: self 50, A 50, B 60, C 40 sorts to B, A, self, C,
  // which gives rank 2.
  SortDescending(val, who);
  for (int16_t k = 0; k < 4; ++k) {
    if (who[k] == 0) return k;
  }
  return 3;
}

int16_t PickOpponentHighestAttr15(const Actor& self, const Actor& a, const Actor& b, const Actor& c) {
  const Actor* list[3] = {&a, &b, &c};
  return PickOpponentBy(self, list, Attr15, -1, true);
}

int16_t PickOpponentLowestAttr15(const Actor& self, const Actor& a, const Actor& b, const Actor& c) {
  const Actor* list[3] = {&a, &b, &c};
  return PickOpponentBy(self, list, Attr15, 9, false);
}

int16_t PickOpponentHighestVitality(const Actor& self, const Actor& a, const Actor& b, const Actor& c) {
  const Actor* list[3] = {&a, &b, &c};
  return PickOpponentBy(self, list, Vitality, -1, true);
}

int16_t PickOpponentLowestVitality(const Actor& self, const Actor& a, const Actor& b, const Actor& c) {
  const Actor* list[3] = {&a, &b, &c};
  return PickOpponentBy(self, list, Vitality, kExcluded, false);
}

/*
 * Steps menu values, starts requested system sounds, and totals and ranks series scores for the
 * menu screens. The functions keep no state of their own and work on what the caller passes in.
 */
#include "shell/menu_common.h"

#include <algorithm>
#include <functional>

#include "platform/platform.h"

int16_t StepWrapped(int16_t value, int delta, int16_t low, int16_t high) {
  const int next = value + delta;
  if (InRange(next, low, high)) return static_cast<int16_t>(next);
  // A window scale of 4 in the range 1..3 steps up to 5 and lands on 1; stepping down reaches 3
  // directly.
  return delta > 0 ? low : high;
}

void FlushSystemSounds(SystemSound sounds[2],
                       const std::function<void(const SystemSound&)>& started) {
  for (int i = 0; i < 2; ++i) {
    if (sounds[i].request != 0) {
      if (IsSoundPlaying(sounds[i].handle) == 1) StopSound(sounds[i].handle);
      StartSound(sounds[i].handle, 1, 1);
      if (started) started(sounds[i]);
    }
    sounds[i].request = 0;
  }
}

int32_t SeriesTotal(const SeriesState& series, int player) {
  int32_t total = 0;
  for (int s = 0; s < 6; ++s) {
    for (int c = 0; c < 5; ++c) total += series.score[player][s][c];
  }
  return total;
}

void RankTotals(const int32_t totals[4], int16_t ranks[4]) {
  int32_t sorted[4];
  std::copy(totals, totals + 4, sorted);
  std::sort(sorted, sorted + 4, std::greater<int32_t>());
  for (int p = 0; p < 4; ++p) {
    // The first equal entry counts, so totals 50, 80, 80, 10 rank 3, 1, 1, 4.
    ranks[p] = static_cast<int16_t>(1 + (std::find(sorted, sorted + 4, totals[p]) - sorted));
  }
}

const char16_t* PlayerLabel(int player) {
  static constexpr const char16_t* kLabels[4] = {u"１Ｐ", u"２Ｐ", u"３Ｐ", u"４Ｐ"};
  return kLabels[player & 3];
}

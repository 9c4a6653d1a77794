/*
 * Carries a finished match over into the series. The results are built in the match's own copy of
 * the series, which then replaces the caller's, and the match's resources are released last.
 * Scores are added and the match number is raised, so a second run would count the match twice.
 */
#include "core/match_end.h"

#include <algorithm>

#include "core/event_abstract.h"
#include "core/roster.h"
#include "platform/platform.h"

int32_t PlacementBonus(int32_t place) {
  switch (place) {
    case 0: return 300;
    case 1: return 150;
    case 2: return 50;
    case 3: return 10;
    case kPlaceRetired: return -50;
    default: return 0;
  }
}

int16_t CarriedGauge(int32_t g, int32_t rest, int32_t base) {
  // Above the base stays; resting heals by the rest but not beyond the base; never
  // below 16.
  if (g > base) return static_cast<int16_t>(g);
  // With base 120, a rested 100 becomes 120 and not 132; a rested 0 becomes 32, while a played 0
  // falls through to 16.
  if (g + rest > base) return static_cast<int16_t>(base);
  if (g + rest >= 16) return static_cast<int16_t>(g + rest);
  return 16;
}

void FinishMatch(SeriesState& series, EventAbstract& match, GameSettings& settings) {
  StopSound(match.musicA);
  StopSound(match.musicB);

  SeriesState& out = match.series;
  for (int p = 0; p < kPlayerCount; ++p) {
    const Actor& actor = match.actors[p];
    const int16_t s = std::clamp<int16_t>(out.chosenSlot[p], 0, 5);
    // The bonus goes into counter 0 alone, so retiring lowers that counter by 50.
    out.score[p][s][0] += match.score[p][0] + PlacementBonus(match.place[p]);
    for (int k = 1; k < kScoreCounters; ++k) out.score[p][s][k] += match.score[p][k];

    out.itemKind[p][s] = actor.carriedKind;
    out.itemLevel[p][s] = match.items[std::clamp<int16_t>(actor.carriedItem, 0, kItemCount - 1)].level;

    for (int16_t e = 0; e < 6; ++e) {
      CharacterAttributes attributes{};
      LoadCharacterAttributes(out.lineup[p][e], attributes, e);
      const int32_t base = attributes.words[kAttrBaseVitality];
      const bool played = e == s;
      const int32_t g = played ? actor.vitality : out.gauge[p][e];
      out.gauge[p][e] = CarriedGauge(g, played ? 0 : 32, base);
    }
  }
  out.matchNumber += 1;

  series = out;
  settings = match.settings;
  match.ReleaseMatchResources();
}

// The ceiling-break match record: the single-stage controller on the hall of the two
// columns, with the ceiling on top: its strength, who is credited with breaking it, the
// frame's ceiling test with the break phase that shakes every clinger off, the places
// the match ends with, and the ceiling on the screen. The race's controller derives
// from CeilingBreakMatch; it keeps nothing of the ceiling itself.
#pragma once

#include <cstdint>

#include "core/single_stage/event_single_stage.h"
#include "core/geometry.h"
#include "modes/tw/tw_rules.h"

constexpr int16_t kCeilingFullStrength = 255;
constexpr int16_t kNoBreaker = 8;
// The break phase lasts this many frames, the breaking frame counted as the first.
constexpr int16_t kBreakPhaseFrames = 29;
// Places at the end of the race: the breaker's side wins, the rest still in come after.
constexpr int32_t kPlaceCeilingWinner = 1;
constexpr int32_t kPlaceCeilingOthers = 3;

// The ceiling's box over the two columns.
inline constexpr HitBox kCeilingBox{168, 152, 112, 207, 159, 136};

class CeilingBreakMatch : public EventSingleStage {
 public:
  CeilingBreakMatch();

  // Gone at or below 0.
  int16_t ceilingStrength = kCeilingFullStrength;
  // The player whose strike last lowered the ceiling; kNoBreaker before any.
  int16_t breaker = kNoBreaker;
  HitBox ceilingBox = kCeilingBox;
  int16_t framesSinceBreak = 0;

  // A fresh ceiling, as the stage set-up leaves it.
  void RaiseCeiling();
  bool CeilingBroken() const { return ceilingStrength <= 0; }

  // The frame's test, after the retired players are placed. While the ceiling stands
  // the match is decided only once all four are out (each already placed as retired);
  // once it is broken every frame counts, blows the clingers off and, on the last frame
  // of the break phase, places the players. True when the match is decided.
  bool RunCeilingTest();
  // Everyone on the column or the ceiling flies off it, away from the middle.
  void BlowOffClingers();
  // The breaker and his side win; the others still in come after; the retired stay
  // retired. A breaker outside 0..3 (nobody) wins nothing for anyone.
  void PlaceAfterBreak();

  // One ceiling strike of player i with this box (state, flags and reach checked):
  // lowers the ceiling and credits him. True when it landed.
  bool StrikeCeiling(int16_t i, const HitBox& box);

  // A player who is out is retired; nobody is ranked while others play on.
  void PlaceRetired(int16_t i) override;

 protected:
  // A fresh ceiling over the hall.
  void SetupPlayers() override;
  // The ceiling test.
  bool EndTest() override;
  // Out of time everyone is retired, whatever the ceiling.
  void PlaceAtTimeLimit() override;
  // The ceiling's picture by its strength.
  void DrawStageExtras() const override;
  // The retired sign for a retired player; the rest, placed or not, show name,
  // vitality and score.
  void DrawPlayerBlocks() const override;
};

// The ceiling of the match a ceiling-break state runs in; any other match is a caller's
// mistake and fails the cast.
CeilingBreakMatch& CeilingOf(EventAbstract& match);

// How much one ceiling strike takes from the ceiling.
int16_t CeilingStrikePower(const Actor& striker);

// The picture of the ceiling by strength: a HUD cell and where it is drawn. The broken
// ceiling is wider and starts further left.
struct CeilingPicture {
  int16_t hudCell;
  int16_t x, y;
};
CeilingPicture CeilingPictureFor(int16_t strength);

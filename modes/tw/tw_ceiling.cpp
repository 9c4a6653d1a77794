#include "modes/tw/tw_ceiling.h"

#include "core/action_state.h"
#include "core/actor.h"
#include "core/actor_frame.h"
#include "core/match/match_display.h"
#include "core/placement.h"
#include "platform/platform.h"
#include "stages/single_stages.h"

namespace {

// Flung off the ceiling's halves: the right half from this x on.
constexpr int16_t kCeilingMiddleX = 188;
constexpr double kBlowOffVx = 1.7;
constexpr double kBlowOffVz = 2.5;

bool IsPlayerIndex(int16_t i) { return i >= 0 && i < kPlayerCount; }

std::unique_ptr<SingleStageMapAbstract> MakeHall() { return MakeTWMap01(); }
void LoadFightingBody(Actor& actor, int16_t team) { actor.LoadFightingBodySheet(team); }

// The race is fought in the fighting bodies, over the fighting mode's bottom panel.
constexpr SingleStageLayout kCeilingBreakLayout{MakeHall, LoadFightingBody, "images\\bgSystemBottom.bmp",
                                                184, &GameSettings::timeLimitTW};

}  // namespace

CeilingBreakMatch::CeilingBreakMatch() : EventSingleStage(kCeilingBreakRules, kCeilingBreakLayout) {}

void CeilingBreakMatch::SetupPlayers() { RaiseCeiling(); }

bool CeilingBreakMatch::EndTest() { return RunCeilingTest(); }

void CeilingBreakMatch::PlaceAtTimeLimit() { RetireEveryone(*this); }

void CeilingBreakMatch::PlaceRetired(int16_t i) { RetireOutPlayer(*this, i); }

void CeilingBreakMatch::DrawStageExtras() const {
  const CeilingPicture picture = CeilingPictureFor(ceilingStrength);
  DrawGraphic(picture.x, picture.y, hudCells[picture.hudCell], 1);
}

void CeilingBreakMatch::DrawPlayerBlocks() const {
  for (int i = 0; i < kPlayerCount; ++i) {
    if (place[i] == kPlaceRetired) {
      DrawPlacedBlock(*this, i);
    } else {
      DrawPlayingBlock(*this, i, 200);
    }
  }
}

void CeilingBreakMatch::RaiseCeiling() {
  ceilingStrength = kCeilingFullStrength;
  breaker = kNoBreaker;
  ceilingBox = kCeilingBox;
}

bool CeilingBreakMatch::RunCeilingTest() {
  if (!CeilingBroken()) {
    for (const Actor& a : actors) {
      if (a.actionState != ActionState::Out) return false;
    }
    return true;
  }
  framesSinceBreak += 1;
  BlowOffClingers();
  if (framesSinceBreak < kBreakPhaseFrames) return false;
  PlaceAfterBreak();
  return true;
}

void CeilingBreakMatch::BlowOffClingers() {
  for (Actor& a : actors) {
    if (!IsClingingState(a)) continue;
    EnterWithoutPlan(a, ActionState::BlownAwayBack);
    const bool right = a.x >= kCeilingMiddleX;
    a.facing = right ? 1 : -1;
    a.vx = right ? kBlowOffVx : -kBlowOffVx;
    a.vz = kBlowOffVz;
  }
}

void CeilingBreakMatch::PlaceAfterBreak() {
  const bool credited = IsPlayerIndex(breaker);
  for (int16_t i = 0; i < kPlayerCount; ++i) {
    if (place[i] == kPlaceRetired) continue;
    const bool winner = credited && (i == breaker || actors[i].side == actors[breaker].side);
    place[i] = winner ? kPlaceCeilingWinner : kPlaceCeilingOthers;
  }
}

CeilingBreakMatch& CeilingOf(EventAbstract& match) { return dynamic_cast<CeilingBreakMatch&>(match); }

CeilingPicture CeilingPictureFor(int16_t strength) {
  if (strength >= 193) return {32, 176, 24};
  if (strength >= 129) return {33, 176, 24};
  if (strength >= 65) return {34, 176, 24};
  if (strength >= 1) return {35, 176, 24};
  return {36, 172, 24};
}

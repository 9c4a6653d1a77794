/*
 * Carries the ceiling from full strength to its break and on to the final places. StrikeCeiling
 * lowers the strength and names the breaker; RunCeilingTest, reached through EndTest, reads the
 * result. While the ceiling stands it waits for everyone to be out; once it is broken it counts
 * frames, blows off the clingers and at last has PlaceAfterBreak turn the breaker into places.
 */
#include "modes/tw/tw_ceiling.h"

#include "core/action_state.h"
#include "core/actor.h"
#include "core/actor_frame.h"
#include "core/match/match_display.h"
#include "core/placement.h"
#include "core/shot.h"
#include "platform/platform.h"
#include "stages/single_stages.h"

namespace {

// Flung off the ceiling's halves: the right half from this x on.
constexpr int16_t kCeilingMiddleX = 188;
constexpr double kBlowOffVx = 1.7;
constexpr double kBlowOffVz = 2.5;

// The ceiling giving way: a burst in the middle of it.
constexpr int16_t kBreakEffectType = 4;
constexpr int16_t kBreakEffectSize = 20;
constexpr int16_t kBreakEffectLife = 20;
constexpr int16_t kBreakX = 188, kBreakY = 156, kBreakZ = 128;
constexpr int32_t kCeilingStrikePoints = 5;

bool FreshStrike(const Actor& a) {
  return a.mayHit[0] == 1 && a.mayHit[1] == 1 && a.mayHit[2] == 1;
}

bool IsPlayerIndex(int16_t i) { return i >= 0 && i < kPlayerCount; }

std::unique_ptr<SingleStageMapAbstract> MakeHall() { return MakeTWMap01(); }
void LoadFightingBody(Actor& actor, int16_t team) { actor.LoadFightingBodySheet(team); }

// The race is fought in the fighting bodies, over the fighting mode's bottom panel.
constexpr SingleStageLayout kCeilingBreakLayout{MakeHall, LoadFightingBody,
                                                "images\\bgSystemBottom.bmp", 184,
                                                &GameSettings::timeLimitTW};

}  // namespace

CeilingBreakMatch::CeilingBreakMatch()
    : EventSingleStage(kCeilingBreakRules, kCeilingBreakLayout) {}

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
  // From a count of 0, calls 1 to 28 return false and the 29th places the players.
  if (framesSinceBreak < kBreakPhaseFrames) return false;
  PlaceAfterBreak();
  return true;
}

void CeilingBreakMatch::BlowOffClingers() {
  for (Actor& a : actors) {
    if (!IsClingingState(a)) continue;
    EnterWithoutPlan(a, ActionState::BlownAwayBack);
    // The middle itself counts as right: x 187 flies off at -1.7, x 188 at 1.7.
    const bool right = a.x >= kCeilingMiddleX;
    a.facing = right ? 1 : -1;
    a.vx = right ? kBlowOffVx : -kBlowOffVx;
    a.vz = kBlowOffVz;
  }
}

void CeilingBreakMatch::PlaceAfterBreak() {
  // Guards the index below: kNoBreaker is 8, past the last actor, and the && stops before
  // actors[breaker] is read.
  const bool credited = IsPlayerIndex(breaker);
  for (int16_t i = 0; i < kPlayerCount; ++i) {
    if (place[i] == kPlaceRetired) continue;
    const bool winner = credited && (i == breaker || actors[i].side == actors[breaker].side);
    place[i] = winner ? kPlaceCeilingWinner : kPlaceCeilingOthers;
  }
}

// An effective attack of 3 gives 5, so such a striker needs 255 / 5 = 51 strikes from full
// strength.
int16_t CeilingStrikePower(const Actor& striker) {
  return static_cast<int16_t>(striker.GetEffectiveAttackA() + 2);
}

bool CeilingBreakMatch::StrikeCeiling(int16_t i, const HitBox& box) {
  Actor& striker = actors[i];
  // Only the upward strike, and only while it has hit nothing yet.
  if (striker.actionState != ActionState::CeilingStrike || !FreshStrike(striker)) return false;
  if (!BoxesOverlap(box, ceilingBox)) return false;
  // May go below 0: 3 left minus 5 is -2, which CeilingBroken also accepts.
  ceilingStrength = static_cast<int16_t>(ceilingStrength - CeilingStrikePower(striker));
  breaker = i;
  score[i][0] += kCeilingStrikePoints;
  if (!CeilingBroken()) {
    soundRequest[kSoundHit] = 1;
  } else {
    Shot burst = MakeShotOfType(kBreakEffectType, kBreakEffectLife, striker, 0, 0, kBreakEffectSize,
                                bulletCells);
    // The burst is made from the striker, so its speed and position are overwritten to hold it
    // still at the ceiling's middle.
    burst.vx = 0;
    burst.vy = 0;
    burst.x = kBreakX;
    burst.y = kBreakY;
    burst.z = kBreakZ;
    effects.push_back(burst);
  }
  // Spends the whole swing: with the flags down FreshStrike fails, so an overlap on later frames
  // takes nothing more.
  for (int16_t& flag : striker.mayHit) flag = 0;
  return true;
}

CeilingBreakMatch& CeilingOf(EventAbstract& match) {
  // A reference cast throws std::bad_cast instead of giving null, so the result needs no check.
  return dynamic_cast<CeilingBreakMatch&>(match);
}

CeilingPicture CeilingPictureFor(int16_t strength) {
  // Tested from the top down, so each line needs only its lower bound: 192 fails the first and
  // takes cell 33, while 0 or less falls through to 36.
  if (strength >= 193) return {32, 176, 24};
  if (strength >= 129) return {33, 176, 24};
  if (strength >= 65) return {34, 176, 24};
  if (strength >= 1) return {35, 176, 24};
  return {36, 172, 24};
}

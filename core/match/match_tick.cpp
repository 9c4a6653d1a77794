/*
 * Holds the steps of a match frame, which the controllers call in their own order. Pad samples and
 * CPU decisions come before the actor updates that act on them. The key readers use player 1's
 * latest sample, and ReadFastForwardKey also needs the result of ReadPlayers.
 */
#include "core/match/match_tick.h"

#include "core/action_state.h"
#include "core/event_abstract.h"
#include "core/input.h"
#include "core/item_update.h"
#include "core/shot_update.h"

bool TickPaused(EventAbstract& m, const PadRecord& pads) {
  if (m.paused == 0) return false;
  SampleActorInput(m.actors[0], m.settings.keyMaps[0], pads);
  if (m.actors[0].PressedStart()) m.paused = 0;
  // Also true on the frame that ends the pause, so a caller that stops here cannot pause again on
  // the same press.
  return true;
}

void TickFinished(EventAbstract& m) {
  if (m.finishFrames == 0) m.fastForward = 0;
  ++m.finishFrames;
  // The count is raised first, so leave is set on call 181.
  if (m.finishFrames > kFinishedFramesShown) m.leave = 1;
}

bool ReadPlayers(EventAbstract& m, const PadRecord& pads) {
  bool noHuman = true;
  for (int16_t i = 0; i < kPlayerCount; ++i) {
    Actor& actor = m.actors[i];
    switch (m.settings.playerKind[i]) {
      case 1:
        SampleActorInput(actor, m.settings.keyMaps[i], pads);
        if (actor.actionState != ActionState::Out) {
          m.ReadHumanInput(i);
          noHuman = false;
        }
        break;
      case 2:
        // Sampled before the test for Out, so player 1's keys still work after he is out.
        if (i == 0) SampleActorInput(actor, m.settings.keyMaps[0], pads);
        if (actor.actionState != ActionState::Out) m.ThinkCpu(i);
        break;
      default:
        break;
    }
  }
  return noHuman;
}

void RunPlayersItemsAndShots(EventAbstract& m) {
  for (int16_t i = 0; i < kPlayerCount; ++i) {
    m.UpdateActor(i, kOtherPlayers[i][0], kOtherPlayers[i][1], kOtherPlayers[i][2]);
  }
  // A separate loop, so every attack is checked against four players who have all moved this
  // frame.
  for (int16_t i = 0; i < kPlayerCount; ++i) {
    m.CheckAttacks(i, kOtherPlayers[i][0], kOtherPlayers[i][1], kOtherPlayers[i][2]);
  }
  UpdateItems(m);
  UpdateShotList(m.shots, m);
  UpdateShotList(m.effects, m);
  for (int16_t i = 0; i < kPlayerCount; ++i) m.ApplyDamage(i);
}

void ReadPauseKey(EventAbstract& m) {
  if (!m.actors[0].PressedStart()) return;
  m.paused = 1;
  m.soundRequest[kSoundPause] = 1;
}

void ReadFastForwardKey(EventAbstract& m, bool noHuman) {
  if (noHuman && m.actors[0].PressedSelect()) m.fastForward = 1;
}

void PlaceRetiredPlayers(EventAbstract& m) {
  for (int16_t i = 0; i < kPlayerCount; ++i) m.PlaceRetired(i);
}

void CountDownShakeAndFlash(EventAbstract& m) {
  if (m.shakeFrames > 0) --m.shakeFrames;
  if (m.flashFrames > 0) --m.flashFrames;
}

/*
 * Advances a match's sound by one frame: music first, then the mute countdown, then the requested
 * effects. The countdown runs before new requests are taken, so a fresh hold loses nothing on the
 * frame that sets it. Once the match is finished, only the switch to the jingle remains.
 */
#include "core/sound_manager.h"

#include "core/event_abstract.h"
#include "platform/platform.h"

namespace {

void UpdateMusic(EventAbstract& m) {
  if (m.paused) {
    if (IsSoundPlaying(m.musicA) && IsSoundPlaying(m.musicB)) StopSound(m.musicA);
    StopSound(m.musicB);
    return;
  }
  if (m.frameCount > 10 && !IsSoundPlaying(m.musicA) && !IsSoundPlaying(m.musicB)) {
    StartSound(m.musicA, 1, 0);
    StartSound(m.musicB, 1, 0);
    m.musicInStep = 0;
  }
  if (m.frameCount % 300 == 0 || (m.musicInStep == 0 && m.frameCount % 60 == 0)) {
    if (GetSoundPosition(m.musicB) == GetSoundPosition(m.musicA)) {
      m.musicInStep = 1;
    } else {
      // The first layer is the reference: both stop, the second takes its position, and both start
      // again.
      StopSound(m.musicA);
      StopSound(m.musicB);
      SetSoundPosition(GetSoundPosition(m.musicA), m.musicB);
      StartSound(m.musicB, 1, 0);
      StartSound(m.musicA, 1, 0);
      m.musicInStep = 0;
    }
  }
}

void UpdateDucking(EventAbstract& m) {
  // A hold of 6 set on one frame gives the volume back six updates later.
  if (m.duckFrames > 1) {
    --m.duckFrames;
  } else if (m.duckFrames == 1) {
    m.duckFrames = 0;
    SetSoundVolume(kRestoredLayerVolume, m.musicB);
  }
}

void PlayRequestedEffects(EventAbstract& m) {
  for (int i = 0; i < kSoundCount; ++i) {
    if (!m.soundRequest[i]) continue;
    if (IsSoundPlaying(m.soundHandle[i])) StopSound(m.soundHandle[i]);
    // These two share a voice: the later one cuts the earlier off.
    if (i == 35 && IsSoundPlaying(m.soundHandle[34])) StopSound(m.soundHandle[34]);
    StartSound(m.soundHandle[i], 1, 1);
    // Overlapping effects keep the longest remaining hold, so a short one cannot end the mute
    // early.
    if (m.soundHold[i] > m.duckFrames) m.duckFrames = m.soundHold[i];
    SetSoundVolume(0, m.musicB);
    m.soundRequest[i] = 0;
  }
}

}  // namespace

void UpdateMatchSound(EventAbstract& m) {
  if (m.finished) {
    if (m.finishFrames == 1) {
      StopSound(m.musicA);
      StopSound(m.musicB);
      StartSound(m.jingle, 1, 1);
    }
    return;
  }
  if (m.musicA != 0 && m.musicB != 0) {
    UpdateMusic(m);
    UpdateDucking(m);
  }
  PlayRequestedEffects(m);
}

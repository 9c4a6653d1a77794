// The set-up every match shares, run by each match runner right after building the
// mode's controller: sides, players, carried items, music and volumes, then the mode's
// own SetupStage.
#pragma once

#include <cstdint>

#include "core/records.h"

class EventAbstract;

// The sides of players 1..4 under a tag pairing; players on one side are allies.
// Values the settings never hold play without pairing.
void TagPairingSides(int16_t pairing, int16_t sides[4]);

// The two music layers of a music choice (0..5); nullptr for no music.
struct MusicLayers {
  const char* a;
  const char* b;
};
MusicLayers MusicLayersOf(int16_t choice);

// A volume setting in percent as the 0..255 the platform takes.
int VolumeOfPercent(int16_t percent);

void StartMatch(EventAbstract& match, GameSettings settings, SeriesState series, int16_t mode);

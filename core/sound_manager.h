// The match sound update of every mode: keeps the two music layers running and in step,
// plays the requested effects, mutes the second layer while they sound, and plays the
// end jingle once the match is decided.
#pragma once

class EventAbstract;

constexpr int kRestoredLayerVolume = 204;

// Once per drawn frame, after Draw.
void UpdateMatchSound(EventAbstract& match);

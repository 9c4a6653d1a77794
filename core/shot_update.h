// The per-frame update of a shot list and the two hit tests (bullets and beams).
#pragma once

#include <cstdint>

#include "core/shot.h"

class EventAbstract;

enum ShotContact : int16_t { kShotMissed = 0, kShotHit = 1, kShotGrazed = 2 };

// Once per frame per list (shots, then effects). Records appended during the pass are
// first visited on the next one.
void UpdateShotList(ShotList& list, EventAbstract& match);
// Bullets: hit, graze (a danmaku near miss) or nothing; a hit writes p's accumulators.
int16_t ShotHitsPlayer(EventAbstract& match, const Shot& shot, int16_t p);
// Beams, with their own boxes, inside their active window only.
int16_t BeamHitsPlayer(EventAbstract& match, const Shot& shot, int16_t p);
void EraseDeadShots(ShotList& list);

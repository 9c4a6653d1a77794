// The scene runners the entry point calls in its fixed nesting. Each takes the context
// and returns a short result; 0 always also means "the window was closed".
#pragma once

#include <cstdint>

#include "core/records.h"

int16_t RunTitleScene(SceneContext& context);       // 2 exhibition, 3 options, 4 quit
int16_t RunOptionsScene(SceneContext& context);     // 1 keep the changes, 2 discard
int16_t RunExhibitionScene(SceneContext& context);  // 1 back, 2 + mode index for a series
int16_t RunCharacterSelectScene(SceneContext& context, int16_t mode);  // 1 Escape, 2 decided

// 0 more matches follow, 1 aborted by Escape, 2 the series is over.
int16_t RunFightingMatch(SceneContext& context);
int16_t RunCrossCountryMatch(SceneContext& context);
int16_t RunCeilingBreakMatch(SceneContext& context);
int16_t RunDanmakuMatch(SceneContext& context);

int16_t RunResultsScene(SceneContext& context);  // 1 Escape, 0 otherwise

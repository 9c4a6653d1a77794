// 60 frames a second on the microsecond clock (sleeping through most of each wait),
// and the frames-per-second read-out at the top right.
#pragma once

#include <cstdint>

#include "core/records.h"

constexpr int64_t kFrameMicroseconds = 16666;

// 1,000,000 / frameLength, truncated; 0 when no time has passed (a closed window can cut
// the wait short), so it never divides by zero.
int32_t FrameRateFigure(int64_t frameLength);

// Once per drawn frame, after drawing and before PresentFrame. The first frame is not
// held back; each later one is shown 16,666 microseconds after the one before.
void PaceFrame(SceneContext& context);

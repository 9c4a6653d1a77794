// Time limits are set in whole minutes and counted in match frames.
#pragma once

#include <cstdint>

constexpr int32_t kFramesPerMinute = 3600;

// The frames a limit of this many minutes lasts; 0 means no limit.
constexpr int64_t TimeLimitFrames(int32_t minutes) {
  return static_cast<int64_t>(minutes) * kFramesPerMinute;
}

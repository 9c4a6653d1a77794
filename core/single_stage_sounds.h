// The sounds every single-stage mode (fighting, danmaku, ceiling-break) adds to the base
// table, and the one its match starts with.
#pragma once

#include <cstdint>

#include "core/event_abstract.h"

inline constexpr int kSingleStageSoundCount = 25;
extern const SoundTableEntry kSingleStageSounds[kSingleStageSoundCount];
inline constexpr int16_t kSoundMatchStart = 27;

// Our WAV reader: PCM at 8 or 16 bits, mono or stereo, at the file's own rate, as the
// mixer's 16-bit samples. Every chunk is checked against the bytes before anything is
// allocated.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform_internal {

struct SoundData;

// Null with the sound in `out`; else why the bytes are refused.
const char* ReadWav(const uint8_t* data, size_t size, SoundData& out);

}  // namespace platform_internal

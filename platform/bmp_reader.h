// Our BMP reader: the variants a person replacing one of the game's pictures would
// save (1 to 32 bits, palettes, bit-field masks, rows either way up, RLE8 and RLE4).
// Every size and offset is checked against the bytes before anything is allocated.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform_internal {

struct RgbPicture {
  int width = 0, height = 0;
  std::vector<uint32_t> rgb;  // 0xRRGGBB, row-major from the top
};

// Null with the picture in `out`; else why the bytes are refused.
const char* ReadBmp(const uint8_t* data, size_t size, RgbPicture& out);

}  // namespace platform_internal

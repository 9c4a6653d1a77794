// Hand-made RLE pictures: the file around some RLE codes, and the cases where runs,
// literal groups and skips meet a picture's right edge or go over its top row, with the
// pixels each must give. Shared by our reader's tests and the comparison with SDL's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/le_bytes.h"

namespace rle_pictures {

using Bytes = std::vector<uint8_t>;

constexpr uint32_t kPaper = 0x102030, kInk = 0xA0B0C0;  // palette indices 0 and 1

// An RLE8 (or, for 4 bits, RLE4) picture of the given size: a 40-byte header, a
// palette of two and `codes`.
inline Bytes RleBmp(int32_t width, int32_t height, const Bytes& codes, uint32_t bits = 8) {
  Bytes out = {'B', 'M'};
  const uint32_t pixelsAt = 14 + 40 + 2 * 4;
  le_bytes::Put32(out, pixelsAt + static_cast<uint32_t>(codes.size()));
  le_bytes::Put32(out, 0);
  le_bytes::Put32(out, pixelsAt);
  le_bytes::Put32(out, 40);
  le_bytes::Put32(out, static_cast<uint32_t>(width));
  le_bytes::Put32(out, static_cast<uint32_t>(height));
  le_bytes::Put16(out, 1);
  le_bytes::Put16(out, bits);
  le_bytes::Put32(out, bits == 4 ? 2 : 1);
  le_bytes::Put32(out, static_cast<uint32_t>(codes.size()));
  le_bytes::Put32(out, 2835);
  le_bytes::Put32(out, 2835);
  le_bytes::Put32(out, 2);
  le_bytes::Put32(out, 0);
  le_bytes::Put32(out, kPaper);
  le_bytes::Put32(out, kInk);
  out.insert(out.end(), codes.begin(), codes.end());
  return out;
}

struct ClipCase {
  const char* name;
  uint32_t bits;
  Bytes codes;  // for a 4 x 2 picture
  const char* pixels;  // rows from the top: '.' index 0 (also where nothing lands), '#' index 1
  // SDL writes what crosses the right edge into the row below, and what crosses it
  // over the top into the top row; where nothing does, it reads as we do.
  bool sdlAgrees;
};

inline const std::vector<ClipCase>& ClipCases() {
  // clang-format off
  static const std::vector<ClipCase> cases = {
      {"a run ending exactly at the right edge", 8,
       {1, 0, 3, 1, 0, 0, 4, 1, 0, 1}, "####.###", true},
      {"runs crossing and past the right edge", 8,
       {2, 0, 5, 1, 3, 1, 0, 0, 1, 1, 0, 1}, "#.....##", true},
      {"a run crossing the right edge of the top row", 8,
       {0, 0, 2, 0, 5, 1, 0, 1}, "..##....", false},
      {"a run over the top crossing the right edge", 8,
       {0, 0, 0, 0, 6, 1, 0, 1}, "........", false},
      {"a literal group crossing the right edge", 8,
       {1, 0, 0, 5, 1, 1, 1, 1, 1, 0, 0, 1}, ".....###", true},
      {"a skip past the right edge", 8,
       {0, 2, 9, 0, 2, 1, 0, 0, 1, 1, 0, 1}, "#.......", true},
      {"runs and a literal group over the top row", 8,
       {0, 0, 2, 1, 0, 0, 4, 1, 0, 0, 0, 3, 1, 1, 1, 0, 0, 1}, "##......", true},
      {"long runs over the top row", 8,
       {4, 1, 0, 0, 0, 0, 255, 1, 255, 1, 0, 0, 255, 1, 0, 1}, "....####", false},
      {"skips in the picture, then over the top", 8,
       {1, 1, 0, 2, 1, 1, 1, 1, 0, 2, 0, 9, 1, 1, 0, 0, 2, 1, 0, 1}, "..#.#...", true},
      {"a skip from the bottom row straight over the top", 8,
       {2, 1, 0, 2, 0, 2, 2, 1, 0, 1}, "....##..", true},
      {"colours outside the palette where nothing lands", 8,
       {4, 1, 2, 7, 0, 3, 7, 7, 7, 0, 0, 0, 0, 0, 1, 9, 0, 3, 9, 9, 9, 0, 0, 1}, "....####", true},
      {"RLE4 runs alternate from their first pixel, to the right edge", 4,
       {5, 0x10, 0, 0, 3, 0x00, 2, 0x1F, 0, 1}, "...##.#.", false},
      {"an RLE4 run crossing the right edge", 4,
       {1, 0x00, 5, 0x10, 0, 1}, ".....#.#", true},
      {"an RLE4 literal group crossing the right edge", 4,
       {2, 0x00, 0, 3, 0x11, 0xF0, 0, 1}, "......##", true},
  };
  // clang-format on
  return cases;
}

// The picture a case's pixels describe, row-major from the top.
inline std::vector<uint32_t> ClipPixels(const ClipCase& c) {
  std::vector<uint32_t> rgb;
  for (const char* p = c.pixels; *p != '\0'; ++p) rgb.push_back(*p == '#' ? kInk : kPaper);
  return rgb;
}

}  // namespace rle_pictures

// Our BMP reader. The header is judged whole before the picture is allocated: the
// size is capped at kLargestPicture each way and uncompressed rows must fit in the
// file, so a few damaged bytes never make it allocate more than a picture of the
// largest size needs. RLE data is judged whole before the picture is allocated, and
// every run is clipped to the picture in one step, so its cost is bounded by the file
// and the picture, whatever the runs claim.
#include "platform/bmp_reader.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/internal.h"
#include "platform/little_endian.h"

namespace platform_internal {
namespace {

constexpr uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6;

// One colour channel of a packed pixel, widened to 8 bits: v * 255 / max rounded down,
// but 4v + v / 24 for 6 bits (565 green) and the top 8 bits of a wider channel. Cut
// back to RGB565, a 5- or 6-bit channel gives its own v again.
struct Channel {
  uint32_t mask = 0;
  int shift = 0;
  uint32_t max = 0;

  static bool Make(uint32_t mask, Channel& out) {
    out = Channel{};
    if (mask == 0) return true;  // a channel the picture does not have reads as 0
    out.mask = mask;
    out.shift = std::countr_zero(mask);
    out.max = mask >> out.shift;
    return (out.max & (out.max + 1)) == 0;  // contiguous bits only
  }
  uint32_t Of(uint32_t pixel) const {
    if (max == 0) return 0;
    const uint32_t v = (pixel & mask) >> shift;
    if (max >= 255) return v >> (std::bit_width(max) - 8);
    if (max == 63) return 4 * v + v / 24;
    return v * 255 / max;
  }
};

struct Header {
  int64_t width = 0, height = 0;
  bool topDown = false;
  uint32_t bits = 0, compression = kRgb;
  uint32_t headerSize = 0;
  uint64_t pixelsAt = 0;
  uint32_t colours = 0;      // palette entries, for 8 bits and fewer
  uint32_t entryBytes = 4;   // 3 in the old 12-byte header
  Channel r, g, b;
};

const char* ReadHeader(const uint8_t* data, size_t size, Header& h) {
  if (size < 18 || data[0] != 'B' || data[1] != 'M') return "not a BMP picture";
  h.headerSize = Le32(data + 14);
  h.pixelsAt = Le32(data + 10);
  uint32_t used = 0;
  if (h.headerSize == 12) {
    if (size < 26) return "its header is cut short";
    h.width = Le16(data + 18);
    h.height = Le16(data + 20);
    h.bits = Le16(data + 24);
    h.entryBytes = 3;
  } else if (h.headerSize >= 40) {
    if (size < 14 + 40 || h.headerSize > size - 14) return "its header is cut short";
    h.width = static_cast<int32_t>(Le32(data + 18));
    h.height = static_cast<int32_t>(Le32(data + 22));
    h.bits = Le16(data + 28);
    h.compression = Le32(data + 30);
    used = Le32(data + 46);
  } else {
    return "an unknown BMP header";
  }
  h.topDown = h.height < 0;
  if (h.topDown) h.height = -h.height;  // rows stored from the top
  if (h.width <= 0 || h.height == 0) return "it has no size";
  if (h.width > kLargestPicture || h.height > kLargestPicture) return "wider or taller than 4,096";
  if (h.pixelsAt > size) return "its pixel data lies past the end of the file";

  switch (h.compression) {
    case kRgb:
      if (h.bits != 1 && h.bits != 2 && h.bits != 4 && h.bits != 8 && h.bits != 16 &&
          h.bits != 24 && h.bits != 32) {
        return "an unknown pixel depth";
      }
      break;
    case kRle8:
      if (h.bits != 8) return "RLE8 pixels that are not 8 bits";
      break;
    case kRle4:
      if (h.bits != 4) return "RLE4 pixels that are not 4 bits";
      break;
    case kBitFields:
    case kAlphaBitFields:
      if (h.bits != 16 && h.bits != 32) return "bit-field masks on pixels of neither 16 nor 32 bits";
      break;
    default:
      return "a compression the game does not read (only RLE8 and RLE4)";
  }
  if ((h.compression == kRle8 || h.compression == kRle4) && h.topDown) {
    return "RLE rows stored from the top";
  }

  if (h.bits <= 8) {
    const uint32_t most = 1u << h.bits;
    h.colours = used == 0 ? most : used;
    if (h.colours > most) return "more palette colours than its pixels can name";
    const uint64_t paletteEnd = 14 + uint64_t{h.headerSize} + uint64_t{h.colours} * h.entryBytes;
    if (paletteEnd > size) return "its palette lies past the end of the file";
  } else if (h.compression == kBitFields || h.compression == kAlphaBitFields) {
    // The masks follow a 40-byte header, or sit in that same place inside a longer one.
    if (size < 14 + 40 + 12) return "its bit-field masks are cut short";
    if (!Channel::Make(Le32(data + 54), h.r) || !Channel::Make(Le32(data + 58), h.g) ||
        !Channel::Make(Le32(data + 62), h.b)) {
      return "bit-field masks that are not contiguous";
    }
  } else if (h.bits == 16) {
    Channel::Make(0x7C00, h.r), Channel::Make(0x03E0, h.g), Channel::Make(0x001F, h.b);
  } else {
    Channel::Make(0xFF0000, h.r), Channel::Make(0x00FF00, h.g), Channel::Make(0x0000FF, h.b);
  }

  if (h.compression != kRle8 && h.compression != kRle4) {
    const uint64_t rowBytes = (static_cast<uint64_t>(h.width) * h.bits + 31) / 32 * 4;
    if (rowBytes * static_cast<uint64_t>(h.height) > size - h.pixelsAt) {
      return "its pixel data cannot fit in the file";
    }
  } else if (h.pixelsAt >= size) {
    return "its pixel data lies past the end of the file";
  }
  return nullptr;
}

std::vector<uint32_t> Palette(const uint8_t* data, const Header& h) {
  std::vector<uint32_t> palette(h.colours);
  const uint8_t* at = data + 14 + h.headerSize;
  for (uint32_t i = 0; i < h.colours; ++i, at += h.entryBytes) {
    palette[i] = uint32_t{at[2]} << 16 | uint32_t{at[1]} << 8 | at[0];
  }
  return palette;
}

const char* ReadRows(const uint8_t* data, const Header& h, const std::vector<uint32_t>& palette,
                     RgbPicture& out) {
  const uint64_t rowBytes = (static_cast<uint64_t>(h.width) * h.bits + 31) / 32 * 4;
  for (int64_t i = 0; i < h.height; ++i) {
    const uint8_t* row = data + h.pixelsAt + i * rowBytes;
    uint32_t* dst = out.rgb.data() + (h.topDown ? i : h.height - 1 - i) * h.width;
    for (int64_t x = 0; x < h.width; ++x) {
      uint32_t c;
      if (h.bits <= 8) {
        const uint64_t bit = static_cast<uint64_t>(x) * h.bits;
        const uint32_t index = (row[bit / 8] >> (8 - h.bits - bit % 8)) & ((1u << h.bits) - 1);
        if (index >= palette.size()) return "a pixel with a colour outside its palette";
        c = palette[index];
      } else if (h.bits == 24) {
        const uint8_t* p = row + x * 3;
        c = uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];
      } else {
        const uint32_t p = h.bits == 16 ? Le16(row + x * 2) : Le32(row + x * 4);
        c = h.r.Of(p) << 16 | h.g.Of(p) << 8 | h.b.Of(p);
      }
      dst[x] = c;
    }
  }
  return nullptr;
}

// RLE8 and RLE4, from the bottom row up. Each run and literal group is clipped to the
// picture in one step: its pixels past the right edge or over the top row are neither
// drawn nor judged against the palette, so such a run costs only its bytes. The pixels
// inside go to `put(offset, count, a, b)`: `count` pixels alternating indices a and b.
template <class Put>
const char* WalkRle(const uint8_t* data, size_t size, const Header& h, uint32_t colours, Put put) {
  const bool four = h.compression == kRle4;
  int64_t x = 0, y = 0;  // y counts rows from the bottom
  auto inside = [&](uint32_t n) -> int64_t {
    return y < h.height && x < h.width ? std::min<int64_t>(n, h.width - x) : 0;
  };
  auto offset = [&] { return static_cast<size_t>((h.height - 1 - y) * h.width + x); };
  constexpr const char* kCut = "its RLE data ends before its end mark";
  constexpr const char* kOutside = "a pixel with a colour outside its palette";
  size_t at = h.pixelsAt;
  for (;;) {
    if (size - at < 2) return kCut;
    const uint32_t count = data[at], value = data[at + 1];
    at += 2;
    if (count > 0) {  // a run of one index, or of two alternating
      const uint32_t a = four ? value >> 4 : value, b = four ? value & 15 : value;
      const int64_t n = inside(count);
      if ((n > 0 && a >= colours) || (n > 1 && b >= colours)) return kOutside;
      if (n > 0) put(offset(), n, a, b);
      x += count;
    } else if (value == 0) {  // end of the row
      x = 0;
      ++y;
    } else if (value == 1) {  // end of the picture
      return nullptr;
    } else if (value == 2) {  // move right and up
      if (size - at < 2) return kCut;
      x += data[at];
      y += data[at + 1];
      at += 2;
    } else {  // `value` pixels as they are, padded to whole 16-bit words
      const size_t bytes = four ? (value + 1) / 2 : value;
      const size_t padded = bytes + (bytes & 1);
      if (size - at < padded) return kCut;
      const int64_t n = inside(value);
      const size_t first = n > 0 ? offset() : 0;
      for (int64_t i = 0; i < n; ++i) {
        const uint8_t b = data[at + (four ? i / 2 : i)];
        const uint32_t index = four ? (i % 2 == 0 ? b >> 4 : b & 15) : b;
        if (index >= colours) return kOutside;
        put(first + i, 1, index, index);
      }
      x += value;
      at += padded;
    }
  }
}

// Walked once to judge the data, so a refused file never has its picture allocated,
// then again to draw it; the first walk costs the file's bytes, the second those and
// the picture's pixels. Pixels no run reaches keep palette colour 0.
const char* ReadRle(const uint8_t* data, size_t size, const Header& h,
                    const std::vector<uint32_t>& palette, RgbPicture& out) {
  const uint32_t colours = static_cast<uint32_t>(palette.size());
  if (const char* bad = WalkRle(data, size, h, colours, [](size_t, int64_t, uint32_t, uint32_t) {})) {
    return bad;
  }
  out.rgb.assign(static_cast<size_t>(h.width * h.height), palette[0]);
  WalkRle(data, size, h, colours, [&](size_t at, int64_t n, uint32_t a, uint32_t b) {
    for (int64_t i = 0; i < n; ++i) out.rgb[at + i] = palette[i % 2 == 0 ? a : b];
  });
  return nullptr;
}

}  // namespace

const char* ReadBmp(const uint8_t* data, size_t size, RgbPicture& out) {
  out = RgbPicture{};
  Header h;
  if (const char* bad = ReadHeader(data, size, h)) return bad;
  const std::vector<uint32_t> palette = h.bits <= 8 ? Palette(data, h) : std::vector<uint32_t>{};
  RgbPicture picture;
  picture.width = static_cast<int>(h.width);
  picture.height = static_cast<int>(h.height);
  const bool rle = h.compression == kRle8 || h.compression == kRle4;
  if (!rle) picture.rgb.resize(static_cast<size_t>(h.width * h.height));
  const char* bad = rle ? ReadRle(data, size, h, palette, picture) : ReadRows(data, h, palette, picture);
  if (bad != nullptr) return bad;
  out = std::move(picture);
  return nullptr;
}

}  // namespace platform_internal

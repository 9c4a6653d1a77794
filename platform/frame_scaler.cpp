/*
 * Converts RGB565 rows to a window's pixel format and enlarges them by a whole factor. The
 * constructor checks the channel masks once and settles on a method; WriteRows then picks a row
 * writer by pixel size, and the writer converts through the table, by shifts or not at all. The
 * writers do not size the scratch rows themselves, so they rely on WriteRows having grown them.
 * TakeChangedRows stands apart and yields bands whose first and count suit WriteRows.
 */
#include "platform/frame_scaler.h"

#include <bit>
#include <cstddef>
#include <cstring>

namespace platform_internal {
namespace {

// Shifts the trailing zeros away, then adds one: a solid run of ones shares no bit with its
// successor. 0x07E0 becomes 0x3F, and 0x3F & 0x40 is 0; 0x0500 becomes 5, and 5 & 6 is 4, so it
// fails. Zero is refused first, since its shift count would be 32.
bool Contiguous(uint32_t mask) {
  if (mask == 0) return false;
  const uint32_t low = mask >> std::countr_zero(mask);
  return (low & (low + 1)) == 0;
}

// 5 or 6 bits to 8, repeating the top bits into the low ones, so white stays white.
uint32_t Widen5(uint32_t v) { return v << 3 | v >> 2; }
uint32_t Widen6(uint32_t v) { return v << 2 | v >> 4; }

// An 8-bit channel cut (or, for wider channels, stretched) to the mask's width.
uint32_t Place(uint32_t value8, uint32_t mask) {
  const int shift = std::countr_zero(mask);
  const int bits = std::popcount(mask);
  // Wide channels repeat the top bits below, so 0xFF in 10 bits is 0x3FC | 0x3 = 0x3FF. More than
  // 16 bits would make the last shift count negative, which the constructor rules out.
  const uint32_t v = bits <= 8 ? value8 >> (8 - bits) : value8 << (bits - 8) | value8 >> (16 - bits);
  return v << shift & mask;
}

template <int Scale, class T>
void WidenBy(const T* in, int n, T* out) {
  for (int i = 0; i < n; ++i) {
    for (int k = 0; k < Scale; ++k) out[i * Scale + k] = in[i];
  }
}

template <class T>
void Widen(const T* in, int n, int scale, T* out) {
  switch (scale) {
    case 1: std::memcpy(out, in, static_cast<size_t>(n) * sizeof(T)); break;
    case 2: WidenBy<2>(in, n, out); break;
    case 3: WidenBy<3>(in, n, out); break;
    case 4: WidenBy<4>(in, n, out); break;
    default:
      for (int i = 0; i < n; ++i) {
        for (int k = 0; k < scale; ++k) out[i * scale + k] = in[i];
      }
  }
}

}  // namespace

FrameScaler::FrameScaler(const PixelLayout& layout) : layout_(layout) {
  const int bpp = layout.bytesPerPixel;
  // An early return leaves method_ at kUnsupported, so WriteRows does nothing.
  if (bpp < 2 || bpp > 4) return;
  // 3-byte pixels are written low byte first, which is their value only on little-endian.
  if (bpp == 3 && std::endian::native != std::endian::little) return;
  const uint32_t channels[3] = {layout.redMask, layout.greenMask, layout.blueMask};
  // Computed in 64 bits because 4-byte pixels shift by 32.
  const uint64_t room = (uint64_t{1} << (8 * bpp)) - 1;
  uint32_t seen = 0;
  for (uint32_t mask : channels) {
    if (!Contiguous(mask) || std::popcount(mask) > 16 || mask > room || (seen & mask) != 0) return;
    seen |= mask;
  }
  // Alpha has no 16-bit limit because it is ORed in whole instead of going through Place.
  if (layout.alphaMask != 0 &&
      (!Contiguous(layout.alphaMask) || layout.alphaMask > room || (seen & layout.alphaMask) != 0)) {
    return;
  }
  for (int c = 0; c < 3; ++c) shift_[c] = std::countr_zero(channels[c]);
  auto wholeByte = [](uint32_t mask) {
    return mask == 0xFFu || mask == 0xFF00u || mask == 0xFF0000u || mask == 0xFF000000u;
  };
  if (bpp == 2 && layout.redMask == 0xF800 && layout.greenMask == 0x07E0 && layout.blueMask == 0x001F) {
    method_ = Method::kSame565;
  } else if (bpp == 4 && wholeByte(layout.redMask) && wholeByte(layout.greenMask) &&
             wholeByte(layout.blueMask)) {
    method_ = Method::kEightBitChannels;
  } else {
    method_ = Method::kTable;
    table_.resize(65536);
    // The counter is 32 bits wide; a uint16_t would wrap before reaching 65536.
    for (uint32_t c = 0; c < 65536; ++c) table_[c] = Convert(static_cast<uint16_t>(c));
  }
  row_.resize(1024);
  row16_.resize(1024);
}

uint32_t FrameScaler::Convert(uint16_t colour) const {
  const uint32_t r = Widen5(colour >> 11 & 0x1F), g = Widen6(colour >> 5 & 0x3F), b = Widen5(colour & 0x1F);
  return Place(r, layout_.redMask) | Place(g, layout_.greenMask) | Place(b, layout_.blueMask) |
         layout_.alphaMask;
}

void FrameScaler::WriteRow16(const uint16_t* in, int width, int scale, uint16_t* out) {
  if (method_ == Method::kSame565) {
    Widen(in, width, scale, out);
    return;
  }
  uint16_t* row = row16_.data();
  for (int i = 0; i < width; ++i) row[i] = static_cast<uint16_t>(table_[in[i]]);
  Widen(row, width, scale, out);
}

// A usable 3-byte layout can only have got kTable, so table_ is filled. Writing single bytes also
// leaves out free of any alignment need.
void FrameScaler::WriteRow24(const uint16_t* in, int width, int scale, uint8_t* out) {
  for (int i = 0; i < width; ++i) {
    const uint32_t v = table_[in[i]];
    for (int k = 0; k < scale; ++k, out += 3) {
      out[0] = static_cast<uint8_t>(v);
      out[1] = static_cast<uint8_t>(v >> 8);
      out[2] = static_cast<uint8_t>(v >> 16);
    }
  }
}

void FrameScaler::WriteRow32(const uint16_t* in, int width, int scale, uint32_t* out) {
  uint32_t* row = row_.data();
  if (method_ == Method::kEightBitChannels) {
    const int rs = shift_[0], gs = shift_[1], bs = shift_[2];
    const uint32_t alpha = layout_.alphaMask;
    for (int i = 0; i < width; ++i) {
      const uint32_t c = in[i];
      const uint32_t r = c >> 11, g = c >> 5 & 0x3F, b = c & 0x1F;
      // Must give the same value as Convert: a red of 31 becomes 248 | 7 = 255, then moves to its
      // byte.
      row[i] = (r << 3 | r >> 2) << rs | (g << 2 | g >> 4) << gs | (b << 3 | b >> 2) << bs | alpha;
    }
  } else {
    for (int i = 0; i < width; ++i) row[i] = table_[in[i]];
  }
  Widen(row, width, scale, out);
}

void FrameScaler::WriteRows(const uint16_t* frame, int width, int first, int count, int scale, void* dst,
                            int pitch) {
  if (!Usable() || scale < 1 || width <= 0 || first < 0 || count <= 0 || dst == nullptr) return;
  // Both scratch rows grow together, so testing one size covers both.
  if (row_.size() < static_cast<size_t>(width)) {
    row_.resize(static_cast<size_t>(width));
    row16_.resize(static_cast<size_t>(width));
  }
  const size_t rowBytes = static_cast<size_t>(width) * scale * layout_.bytesPerPixel;
  auto* base = static_cast<uint8_t*>(dst);
  for (int y = first; y < first + count; ++y) {
    const uint16_t* in = frame + static_cast<size_t>(y) * width;
    // Inside the loop body this name hides the parameter first; the loop condition still reads the
    // parameter.
    uint8_t* first = base + static_cast<std::ptrdiff_t>(y) * scale * pitch;
    switch (layout_.bytesPerPixel) {
      case 2: WriteRow16(in, width, scale, reinterpret_cast<uint16_t*>(first)); break;
      case 3: WriteRow24(in, width, scale, first); break;
      default: WriteRow32(in, width, scale, reinterpret_cast<uint32_t*>(first)); break;
    }
    // The other rows of the band are copies of the first.
    for (int k = 1; k < scale; ++k) std::memcpy(first + static_cast<std::ptrdiff_t>(k) * pitch, first, rowBytes);
  }
}

int TakeChangedRows(uint16_t* before, const uint16_t* now, int width, int height, RowBand* out,
                    int maxBands) {
  // Returns before touching `before`, so the changes are still there to be found by a later call.
  if (maxBands <= 0) return 0;
  const size_t rowBytes = static_cast<size_t>(width) * sizeof(uint16_t);
  int bands = 0;
  for (int y = 0; y < height; ++y) {
    uint16_t* was = before + static_cast<size_t>(y) * width;
    const uint16_t* is = now + static_cast<size_t>(y) * width;
    if (std::memcmp(was, is, rowBytes) == 0) continue;
    std::memcpy(was, is, rowBytes);
    if (bands > 0) {
      RowBand& last = out[bands - 1];
      // With a last band of row 3 alone, a change in row 11 leaves 7 rows between and extends the
      // band to count 9; a change in row 12 leaves 8 and opens a new one, unless out is full.
      if (y - (last.first + last.count) < kBandGap || bands == maxBands) {
        last.count = y - last.first + 1;
        continue;
      }
    }
    out[bands++] = RowBand{y, 1};
  }
  return bands;
}

}  // namespace platform_internal

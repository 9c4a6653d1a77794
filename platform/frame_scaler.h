// Enlarges the 368 x 272 RGB565 frame by a whole rate (nearest neighbour) straight into
// a window's pixel memory, in the window's own pixel format. Knows nothing of SDL: the
// backend describes the format by its channel masks, so the conversion can be tested
// and timed without a window. Also finds the rows that changed from one frame to the
// next, so only those need converting and sending.
#pragma once

#include <cstdint>
#include <vector>

namespace platform_internal {

// A packed pixel format: bytes per pixel (2, 3 or 4) and where each channel sits in the
// pixel value (native byte order; 3-byte pixels are stored little-endian, low byte
// first). An alpha mask of 0 means there is none; alpha is written fully opaque.
struct PixelLayout {
  int bytesPerPixel = 4;
  uint32_t redMask = 0x00FF0000;
  uint32_t greenMask = 0x0000FF00;
  uint32_t blueMask = 0x000000FF;
  uint32_t alphaMask = 0;
};

class FrameScaler {
 public:
  enum class Method {
    kUnsupported,       // cannot be written: paletted, bad masks, channels over 16 bits
    kSame565,           // the window is RGB565 too: rows are copied and widened
    kEightBitChannels,  // 4-byte pixels with whole-byte channels: computed per row
    kTable,             // any other layout: one table entry per 565 colour
  };

  explicit FrameScaler(const PixelLayout& layout);

  Method method() const { return method_; }
  bool Usable() const { return method_ != Method::kUnsupported; }
  const PixelLayout& layout() const { return layout_; }

  // The window pixel value of one 565 colour (8-bit channels widened by repeating their
  // top bits, as the screenshots do; then cut to the window's channel widths).
  uint32_t Convert(uint16_t colour) const;

  // Writes the frame (width x height pixels, rows packed) enlarged scale times into dst,
  // whose rows are pitch bytes apart and must hold width * scale pixels each, for
  // height * scale rows. Does nothing when the layout is unsupported or scale < 1.
  void Write(const uint16_t* frame, int width, int height, int scale, void* dst, int pitch) {
    WriteRows(frame, width, 0, height, scale, dst, pitch);
  }
  // The same for the source rows first .. first + count - 1 only; dst is still where the
  // whole frame's top-left pixel goes.
  void WriteRows(const uint16_t* frame, int width, int first, int count, int scale, void* dst, int pitch);

 private:
  void WriteRow16(const uint16_t* in, int width, int scale, uint16_t* out);
  void WriteRow24(const uint16_t* in, int width, int scale, uint8_t* out);
  void WriteRow32(const uint16_t* in, int width, int scale, uint32_t* out);

  PixelLayout layout_;
  Method method_ = Method::kUnsupported;
  int shift_[3] = {};  // where red, green and blue start, for the computed path
  std::vector<uint32_t> table_;  // kTable only
  std::vector<uint32_t> row_;    // one converted source row
  std::vector<uint16_t> row16_;  // the same for 2-byte layouts
};

// Rows first .. first + count - 1.
struct RowBand {
  int first = 0;
  int count = 0;
};

// The rows of `now` that differ from `before` (both width x height, rows packed), as
// bands in top-down order: changes with fewer than kBandGap unchanged rows between them
// share a band (a few more rows cost less than another update), and past
// maxBands the rest join the last one. `before` is then made equal to `now`. Returns
// the number of bands written to out.
constexpr int kBandGap = 8;
constexpr int kMaxRowBands = 16;  // what a window update is handed at most
int TakeChangedRows(uint16_t* before, const uint16_t* now, int width, int height, RowBand* out,
                    int maxBands);

}  // namespace platform_internal

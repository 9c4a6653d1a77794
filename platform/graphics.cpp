// The software renderer: loaded pictures, the handle table and every drawing
// operation into the 368 x 272 RGB565 back buffer. No blending: a pixel is either
// copied or, with transparency on and equal to the picture's key, skipped.
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/bmp_reader.h"
#include "platform/internal.h"
#include "platform/decoded_file_cache.h"
#include "platform/platform.h"

namespace platform_internal {
namespace {

// A picture is a view into shared pixels, so cut graphics are cheap and outlive their
// source.
struct Graphic {
  std::shared_ptr<const std::vector<uint16_t>> pixels;
  // Row length of the whole shared picture, not of this view: cuts and tiles change w but must
  // keep stride.
  int stride = 0;
  int x0 = 0, y0 = 0, w = 0, h = 0;
  uint16_t key = 0xF81F;

  // Takes coordinates relative to the view's own corner and checks no bounds, so callers clip
  // first.
  const uint16_t* At(int64_t u, int64_t v) const {
    return pixels->data() + (y0 + v) * stride + (x0 + u);
  }
};

std::unordered_map<int, Graphic> g_graphics;
// Only ever counts up, even across ReleaseAllGraphics, so a stale handle does not come to mean a
// newer picture.
int g_nextGraphic = 1;
// Copied into a picture when it is loaded. A later change leaves existing pictures alone, and cuts
// inherit the key of their source.
uint16_t g_transparentKey = 0xF81F;

// The pointer holds until that handle is erased; adding other pictures to the map does not move
// its elements.
const Graphic* Find(int handle) {
  auto it = g_graphics.find(handle);
  return it == g_graphics.end() ? nullptr : &it->second;
}

int Store(Graphic g) {
  const int handle = g_nextGraphic++;
  g_graphics.emplace(handle, std::move(g));
  return handle;
}

// Expects channels of 0 to 255 and drops their low bits: 255, 0, 255 gives 0xF800 | 0x1F = 0xF81F.
// A larger value would spill into the neighbouring channel.
uint16_t To565(uint32_t r, uint32_t g, uint32_t b) {
  return static_cast<uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
}

// Through the cache of decoded files: a picture loaded again is not decoded again.
bool LoadCachedPicture(const char* path, Graphic& out) {
  const auto decoded = DecodedPictures().Load(path, [path](size_t& bytes) -> std::shared_ptr<const DecodedPicture> {
    auto picture = std::make_shared<DecodedPicture>();
    // An empty picture counts as a failure, so a loaded Graphic has a width and height of at least
    // 1.
    if (!DecodePictureFile(path, *picture) || picture->width <= 0 || picture->height <= 0) return nullptr;
    bytes = picture->pixels.size() * sizeof(uint16_t);
    return picture;
  });
  if (decoded == nullptr) return false;
  out = Graphic{};
  // Points at the pixel vector but shares ownership of the whole decoded picture, which therefore
  // lives as long as a Graphic uses it, whatever the cache still holds.
  out.pixels = std::shared_ptr<const std::vector<uint16_t>>(decoded, &decoded->pixels);
  out.stride = decoded->width;
  out.w = decoded->width;
  out.h = decoded->height;
  // The key belongs to the handle and not to the decoded pixels, so the same file can be loaded
  // under different keys.
  out.key = g_transparentKey;
  return true;
}

// Draws g through an integer map: destination (X, Y) in [bx0, bx1) x [by0, by1) takes
// picture pixel (u0 + uX*X + uY*Y, v0 + vX*X + vY*Y). The box must be exactly the
// image of the picture, so only the screen clip is needed.
void Blit(const Graphic& g, int64_t bx0, int64_t by0, int64_t bx1, int64_t by1, int64_t u0,
          int uX, int uY, int64_t v0, int vX, int vY, bool transparent) {
  bx0 = std::max<int64_t>(bx0, 0);
  by0 = std::max<int64_t>(by0, 0);
  bx1 = std::min<int64_t>(bx1, kScreenWidth);
  by1 = std::min<int64_t>(by1, kScreenHeight);
  if (bx0 >= bx1 || by0 >= by1) return;
  uint16_t* screen = BackBuffer();
  // How far the source moves for one destination pixel to the right. A quarter turn has uX = 0 and
  // vX = -1, so it walks up a picture column, one stride at a time.
  const int64_t step = uX + static_cast<int64_t>(vX) * g.stride;
  for (int64_t y = by0; y < by1; ++y) {
    // Evaluated at the clipped bx0, so columns cut off at the left of the screen are skipped in
    // the source as well.
    const uint16_t* src = g.At(u0 + uX * bx0 + uY * y, v0 + vX * bx0 + vY * y);
    uint16_t* dst = screen + y * kScreenWidth + bx0;
    const int64_t n = bx1 - bx0;
    if (step == 1) {  // unturned rows: the common case, kept simple for the compiler
      if (transparent) {
        // Stores to dst[i] either way, writing the old value back for key pixels, which keeps the
        // loop free of branches that would hinder vectorising.
        for (int64_t i = 0; i < n; ++i) dst[i] = src[i] != g.key ? src[i] : dst[i];
      } else {
        std::copy(src, src + n, dst);
      }
    } else if (transparent) {
      for (int64_t i = 0; i < n; ++i, src += step) {
        if (*src != g.key) dst[i] = *src;
      }
    } else {
      for (int64_t i = 0; i < n; ++i, src += step) dst[i] = *src;
    }
  }
}

// Picture point (px, py) at (x, y), turned q quarter turns clockwise about it; the
// picture is mirrored inside its own rectangle first. Each pixel's centre is turned, so
// the result is an exact pixel permutation.
void DrawQuarter(const Graphic& g, int64_t x, int64_t y, int64_t px, int64_t py, int q,
                 bool mirrored, bool transparent) {
  const int64_t W = g.w, H = g.h;
  int64_t bx0, by0, bx1, by1, u0, v0;
  int uX, uY, vX, vY;
  // The pivot is a corner between pixels, so a reversed axis needs the -1. For a 3 x 2 picture
  // with pivot 0, 0 drawn at 10, 10 with q = 1, the box is [8, 10) x [10, 13), u = Y - 10 and v =
  // 9 - X: screen pixel (9, 10) takes picture pixel (0, 0), and (8, 12) takes (2, 1).
  switch (q) {
    default:
    case 0:
      bx0 = x - px, bx1 = bx0 + W, by0 = y - py, by1 = by0 + H;
      u0 = px - x, uX = 1, uY = 0, v0 = py - y, vX = 0, vY = 1;
      break;
    case 1:
      bx0 = x + py - H, bx1 = x + py, by0 = y - px, by1 = by0 + W;
      u0 = px - y, uX = 0, uY = 1, v0 = x + py - 1, vX = -1, vY = 0;
      break;
    case 2:
      bx0 = x + px - W, bx1 = x + px, by0 = y + py - H, by1 = y + py;
      u0 = x + px - 1, uX = -1, uY = 0, v0 = y + py - 1, vX = 0, vY = -1;
      break;
    case 3:
      bx0 = x - py, bx1 = bx0 + H, by0 = y + px - W, by1 = y + px;
      u0 = y + px - 1, uX = 0, uY = -1, v0 = py - x, vX = 1, vY = 0;
      break;
  }
  // Replaces u by W - 1 - u in the map, which flips the sign of both its steps. The box stays as
  // it is, since the mirrored picture fills the same rectangle.
  if (mirrored) u0 = W - 1 - u0, uX = -uX, uY = -uY;
  Blit(g, bx0, by0, bx1, by1, u0, uX, uY, v0, vX, vY, transparent);
}

// Any other angle or scale: nearest sampling of each destination pixel's centre.
void DrawTurned(const Graphic& g, double x, double y, double px, double py, double scale,
                double angle, bool mirrored, bool transparent) {
  // Written as a negation so that a NaN scale is refused too.
  if (!(scale > 0.0) || !std::isfinite(scale) || !std::isfinite(angle)) return;
  const double c = std::cos(angle), s = std::sin(angle);
  // Bounding box of the turned rectangle, clipped to the screen before any int cast.
  double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
  // Bit 0 of corner picks the left or right edge and bit 1 the top or bottom, so 0 to 3 visit the
  // four corners.
  for (int corner = 0; corner < 4; ++corner) {
    const double du = ((corner & 1) ? g.w : 0) - px, dv = ((corner & 2) ? g.h : 0) - py;
    const double cx = x + scale * (du * c - dv * s), cy = y + scale * (du * s + dv * c);
    minX = std::min(minX, cx), maxX = std::max(maxX, cx);
    minY = std::min(minY, cy), maxY = std::max(maxY, cy);
  }
  // The upper ends are exclusive. A picture wholly off one side clamps to an empty range: minX =
  // -50 and maxX = -10 give x0 = x1 = 0.
  const int x0 = static_cast<int>(std::clamp(std::floor(minX), 0.0, double(kScreenWidth)));
  const int x1 = static_cast<int>(std::clamp(std::ceil(maxX), 0.0, double(kScreenWidth)));
  const int y0 = static_cast<int>(std::clamp(std::floor(minY), 0.0, double(kScreenHeight)));
  const int y1 = static_cast<int>(std::clamp(std::ceil(maxY), 0.0, double(kScreenHeight)));
  uint16_t* screen = BackBuffer();
  for (int Y = y0; Y < y1; ++Y) {
    for (int X = x0; X < x1; ++X) {
      const double dx = X + 0.5 - x, dy = Y + 0.5 - y;
      // The inverse of the corner formula above: turn back by the angle, undo the scale, then add
      // the pivot. Going from screen to picture leaves no holes when enlarging.
      const double u = (dx * c + dy * s) / scale + px, v = (-dx * s + dy * c) / scale + py;
      // Must come before the casts: for values that are not negative, truncation equals rounding
      // down, and At checks nothing. The negated form also skips NaN.
      if (!(u >= 0.0 && u < g.w && v >= 0.0 && v < g.h)) continue;
      int64_t su = static_cast<int64_t>(u);
      const int64_t sv = static_cast<int64_t>(v);
      if (mirrored) su = g.w - 1 - su;
      const uint16_t p = *g.At(su, sv);
      if (!transparent || p != g.key) screen[Y * kScreenWidth + X] = p;
    }
  }
}

// Whole quarter turns (the game passes single-precision multiples of pi/2) snap to
// 0..3; anything else gives -1.
int QuarterTurns(double angle) {
  if (!std::isfinite(angle)) return -1;
  const double k = angle / (std::numbers::pi / 2);
  const double r = std::nearbyint(k);
  if (std::abs(k - r) > 1e-4) return -1;
  // Reduced before the cast, so a huge angle still fits an int. The remainder keeps its sign,
  // hence the + 4 below: -pi/2 gives -1, then 3.
  const double m = std::fmod(r, 4.0);
  return (static_cast<int>(m) + 4) % 4;
}

int DrawPivoted(int64_t x, int64_t y, double px, double py, double scale, double angle,
                int handle, int transparent, int mirrored) {
  const Graphic* g = Find(handle);
  if (g == nullptr) return -1;
  const int q = QuarterTurns(angle);
  // The exact path needs an unscaled picture and a pivot on a pixel corner; otherwise pixels do
  // not map one to one and DrawTurned samples them.
  if (q >= 0 && scale == 1.0 && px == std::floor(px) && py == std::floor(py)) {
    DrawQuarter(*g, x, y, static_cast<int64_t>(px), static_cast<int64_t>(py), q, mirrored != 0,
                transparent != 0);
  } else {
    DrawTurned(*g, double(x), double(y), px, py, scale, angle, mirrored != 0, transparent != 0);
  }
  return 0;
}

// Half-open: x2 and y2 are not painted. Coordinates are clipped here, so callers may pass boxes
// that lie partly or wholly off the screen.
void Fill(int64_t x1, int64_t y1, int64_t x2, int64_t y2, uint16_t colour) {
  x1 = std::max<int64_t>(x1, 0), y1 = std::max<int64_t>(y1, 0);
  x2 = std::min<int64_t>(x2, kScreenWidth), y2 = std::min<int64_t>(y2, kScreenHeight);
  if (x1 >= x2 || y1 >= y2) return;
  uint16_t* screen = BackBuffer();
  for (int64_t y = y1; y < y2; ++y) {
    std::fill(screen + y * kScreenWidth + x1, screen + y * kScreenWidth + x2, colour);
  }
}

// Unsigned 64-bit sums, because a centre near the int limits makes each square about 2^62 and
// their sum can pass the signed maximum.
bool InCircle(int64_t X, int64_t Y, int64_t cx, int64_t cy, uint64_t r2) {
  const uint64_t dx = static_cast<uint64_t>(std::abs(X - cx));
  const uint64_t dy = static_cast<uint64_t>(std::abs(Y - cy));
  return dx * dx + dy * dy <= r2;
}

}  // namespace

bool DecodePictureFile(const char* path, DecodedPicture& out) {
  // Cleared first, so a failed load leaves an empty picture and not the previous contents.
  out = DecodedPicture{};
  RgbPicture picture;
  const bool ok = LoadAssetFile(path, kLargestPictureFile, [&](const uint8_t* data, size_t size) {
    return ReadBmp(data, size, picture);
  });
  if (!ok) return false;
  out.width = picture.width;
  out.height = picture.height;
  out.pixels.resize(picture.rgb.size());
  for (size_t i = 0; i < picture.rgb.size(); ++i) {
    const uint32_t c = picture.rgb[i];
    out.pixels[i] = To565(c >> 16 & 0xFF, c >> 8 & 0xFF, c & 0xFF);
  }
  return true;
}

// Drops the handles; pixels still owned elsewhere, as by the cache, are not freed by this.
void ReleaseAllGraphics() { g_graphics.clear(); }
int CountGraphics() { return static_cast<int>(g_graphics.size()); }

}  // namespace platform_internal

using namespace platform_internal;

int SetTransparentColor(int r, int g, int b) {
  g_transparentKey = static_cast<uint16_t>(MakeColor(r, g, b));
  return 0;
}

int MakeColor(int r, int g, int b) {
  // Clamping keeps an out-of-range channel from spilling into its neighbours' bits: 300 counts as
  // 255 and -5 as 0.
  return To565(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
}

int LoadGraphicFile(const char* path, int) {
  Graphic g;
  if (!LoadCachedPicture(path, g)) return -1;
  return Store(std::move(g));
}

int LoadGraphicTiles(const char* path, int count, int across, int down, int tileWidth,
                     int tileHeight, int* handles, int) {
  if (handles == nullptr || count <= 0) return -1;
  // Done before the other checks, so a failure past this point leaves -1 in all count entries.
  std::fill(handles, handles + count, -1);
  Graphic sheet;
  if (across <= 0 || down <= 0 || tileWidth <= 0 || tileHeight <= 0 || !LoadCachedPicture(path, sheet)) {
    return -1;
  }
  // Every tile must lie inside the sheet, or none is made.
  const int64_t rows = (static_cast<int64_t>(count) + across - 1) / across;
  // A single short row needs only count columns. With count = 10 and across = 4 the sheet must be
  // 4 tiles wide and 3 high, although the last row holds just 2.
  if (static_cast<int64_t>(std::min(count, across)) * tileWidth > sheet.w ||
      rows * tileHeight > sheet.h) {
    return -1;
  }
  for (int i = 0; i < count; ++i) {
    Graphic tile = sheet;
    // Tiles are numbered along the rows: with 4 across, tile 5 is column 1 of row 1.
    tile.x0 = (i % across) * tileWidth;
    tile.y0 = (i / across) * tileHeight;
    tile.w = tileWidth;
    tile.h = tileHeight;
    handles[i] = Store(std::move(tile));
  }
  return 0;
}

int CutGraphic(int x, int y, int width, int height, int source, int) {
  const Graphic* g = Find(source);
  // The sums are widened to 64 bits so that a large x + width cannot overflow and slip past the
  // test.
  if (g == nullptr || width <= 0 || height <= 0 || x < 0 || y < 0 ||
      static_cast<int64_t>(x) + width > g->w || static_cast<int64_t>(y) + height > g->h) {
    return -1;
  }
  Graphic cut = *g;
  // Added and not assigned, because x and y count from the source's own corner, and the source may
  // itself be a cut or a tile.
  cut.x0 += x;
  cut.y0 += y;
  cut.w = width;
  cut.h = height;
  return Store(std::move(cut));
}

// Cuts made from this picture stay drawable, as they share ownership of the pixels.
int ReleaseGraphic(int handle, int) { return g_graphics.erase(handle) > 0 ? 0 : -1; }

int GraphicWidth(int handle) {
  const Graphic* g = Find(handle);
  return g == nullptr ? -1 : g->w;
}

int GraphicHeight(int handle) {
  const Graphic* g = Find(handle);
  return g == nullptr ? -1 : g->h;
}

int DrawGraphic(int x, int y, int handle, int transparent) {
  const Graphic* g = Find(handle);
  if (g == nullptr) return -1;
  // Quarter turn 0 with pivot 0, 0 puts the picture's top-left corner at x, y.
  DrawQuarter(*g, x, y, 0, 0, 0, false, transparent != 0);
  return 0;
}

int DrawGraphicMirrored(int x, int y, int handle, int transparent) {
  const Graphic* g = Find(handle);
  if (g == nullptr) return -1;
  DrawQuarter(*g, x, y, 0, 0, 0, true, transparent != 0);
  return 0;
}

int DrawGraphicPart(int x, int y, int srcX, int srcY, int width, int height, int handle,
                    int transparent, int mirrored) {
  const Graphic* g = Find(handle);
  if (g == nullptr) return -1;
  // The part of the asked rectangle that lies in the picture; mirroring flips within
  // the asked rectangle.
  const int64_t ix0 = std::max<int64_t>(srcX, 0), iy0 = std::max<int64_t>(srcY, 0);
  const int64_t ix1 = std::min<int64_t>(int64_t{srcX} + width, g->w);
  const int64_t iy1 = std::min<int64_t>(int64_t{srcY} + height, g->h);
  // Nothing to draw is a success, and this also covers a zero or negative width or height.
  if (ix0 >= ix1 || iy0 >= iy1) return 0;
  Graphic part = *g;
  part.x0 += static_cast<int>(ix0);
  part.y0 += static_cast<int>(iy0);
  part.w = static_cast<int>(ix1 - ix0);
  part.h = static_cast<int>(iy1 - iy0);
  // Mirrored, the columns missing on the right come out on the left. Asking for 8 columns from
  // srcX = 6 of a picture 10 wide leaves 4, so drawing starts at x + 4. Unmirrored, only columns
  // missing on the left shift it: srcX = -2 starts at x + 2.
  const int64_t left = mirrored ? x + (int64_t{srcX} + width - ix1) : x + (ix0 - srcX);
  DrawQuarter(part, left, y + (iy0 - srcY), 0, 0, 0, mirrored != 0, transparent != 0);
  return 0;
}

int DrawGraphicRotated(int centreX, int centreY, double scale, double angle, int handle,
                       int transparent, int mirrored) {
  const Graphic* g = Find(handle);
  if (g == nullptr) return -1;
  // Integer halves keep the pivot whole, so pictures of odd size can still take the exact
  // quarter-turn path: a width of 5 pivots at 2.
  return DrawPivoted(centreX, centreY, g->w / 2, g->h / 2, scale, angle, handle, transparent,
                     mirrored);
}

int DrawGraphicPivoted(int x, int y, int pivotX, int pivotY, double scale, double angle,
                       int handle, int transparent, int mirrored) {
  return DrawPivoted(x, y, pivotX, pivotY, scale, angle, handle, transparent, mirrored);
}

int PaintBox(int x1, int y1, int x2, int y2, int colour, int filled) {
  const uint16_t c = static_cast<uint16_t>(colour);
  if (x1 >= x2 || y1 >= y2) return 0;
  if (filled) {
    Fill(x1, y1, x2, y2, c);
  } else {
    // Four strips, one pixel thick, are clipped separately, so a side that lies off the screen is
    // not drawn along the screen's edge instead.
    Fill(x1, y1, x2, int64_t{y1} + 1, c);
    Fill(x1, int64_t{y2} - 1, x2, y2, c);
    Fill(x1, y1, int64_t{x1} + 1, y2, c);
    Fill(int64_t{x2} - 1, y1, x2, y2, c);
  }
  return 0;
}

int PaintCircle(int centreX, int centreY, int radius, int colour, int filled) {
  if (radius < 0) return 0;
  const uint16_t c = static_cast<uint16_t>(colour);
  const int64_t cx = centreX, cy = centreY, r = radius;
  const uint64_t r2 = static_cast<uint64_t>(r * r);
  // The + 1 makes the end exclusive while keeping the column at cx + r, so radius 0 paints one
  // pixel.
  const int64_t x0 = std::max<int64_t>(cx - r, 0), x1 = std::min<int64_t>(cx + r + 1, kScreenWidth);
  const int64_t y0 = std::max<int64_t>(cy - r, 0), y1 = std::min<int64_t>(cy + r + 1, kScreenHeight);
  uint16_t* screen = BackBuffer();
  for (int64_t Y = y0; Y < y1; ++Y) {
    for (int64_t X = x0; X < x1; ++X) {
      // The neighbour tests below use the circle and not the screen, so where the screen cuts the
      // circle no outline appears along the cut. With radius 1 five pixels are inside, and the
      // outline drops just the centre.
      if (!InCircle(X, Y, cx, cy, r2)) continue;
      // The outline keeps the inside pixels that touch the outside.
      if (!filled && InCircle(X - 1, Y, cx, cy, r2) && InCircle(X + 1, Y, cx, cy, r2) &&
          InCircle(X, Y - 1, cx, cy, r2) && InCircle(X, Y + 1, cx, cy, r2)) {
        continue;
      }
      screen[Y * kScreenWidth + X] = c;
    }
  }
  return 0;
}

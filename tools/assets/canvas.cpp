/*
 * Rasterises shapes into a row-major pixel buffer and writes it out as a BMP. Ellipses, strokes
 * and polygons test pixel centres, half a unit in from the corner, while rectangles, frames and
 * gradients go through Rect, which clips before it loops. The key colour marks pixels that keyed
 * copies pass over. Outline works on what has already been drawn, so it belongs after the shapes.
 * Cropping, mirroring and scaling return new canvases and leave the source as it was.
 */
#include "tools/assets/canvas.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace {

// Clamping comes before the cast, since a value beyond 255 would otherwise wrap round to a dark
// one.
uint8_t Clamp8(double v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 255.0))); }

}  // namespace

// t = 0 gives a and t = 1 gives b; values outside that range extrapolate until Clamp8 stops them.
// From 200 to 100 at 0.25 gives 175.
Rgb Mix(Rgb a, Rgb b, double t) {
  return {Clamp8(a.r + (b.r - a.r) * t), Clamp8(a.g + (b.g - a.g) * t), Clamp8(a.b + (b.b - a.b) * t)};
}

Rgb Shade(Rgb c, double f) {
  // Up to 1 the factor darkens towards black. Above 1 the excess blends towards white: 1.25 turns
  // a channel of 100 into 139, and 2 or more gives white.
  if (f <= 1) return {Clamp8(c.r * f), Clamp8(c.g * f), Clamp8(c.b * f)};
  double t = f - 1;
  return Mix(c, Rgb{255, 255, 255}, std::min(t, 1.0));
}

Canvas::Canvas(int w, int h, Rgb fill) : w_(w), h_(h), px_(static_cast<size_t>(w) * h, fill) {}

void Canvas::Fill(Rgb c) { std::fill(px_.begin(), px_.end(), c); }

// x2 and y2 are exclusive, so an empty or reversed range draws nothing.
void Canvas::Rect(int x1, int y1, int x2, int y2, Rgb c) {
  for (int y = std::max(0, y1); y < std::min(h_, y2); ++y)
    for (int x = std::max(0, x1); x < std::min(w_, x2); ++x) Set(x, y, c);
}

// The border lies inside the rectangle, on its outermost pixels.
void Canvas::Frame(int x1, int y1, int x2, int y2, Rgb c) {
  Rect(x1, y1, x2, y1 + 1, c);
  Rect(x1, y2 - 1, x2, y2, c);
  Rect(x1, y1, x1 + 1, y2, c);
  Rect(x2 - 1, y1, x2, y2, c);
}

void Canvas::Disc(double cx, double cy, double r, Rgb c) { Ellipse(cx, cy, r, r, c); }

void Canvas::Ellipse(double cx, double cy, double rx, double ry, Rgb c) {
  if (rx <= 0 || ry <= 0) return;
  int x1 = static_cast<int>(std::floor(cx - rx)), x2 = static_cast<int>(std::ceil(cx + rx));
  int y1 = static_cast<int>(std::floor(cy - ry)), y2 = static_cast<int>(std::ceil(cy + ry));
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) {
      double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
      if (dx * dx + dy * dy <= 1.0) Set(x, y, c);
    }
}

void Canvas::Line(int x1, int y1, int x2, int y2, Rgb c) {
  // Bresenham's method with dy kept negative, so one error term serves all directions. Both end
  // points are drawn: (0, 0) to (3, 1) sets (0, 0), (1, 0), (2, 1), (3, 1).
  int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
  int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    Set(x1, y1, c);
    if (x1 == x2 && y1 == y2) break;
    int e2 = 2 * err;
    if (e2 >= dy) { err += dy; x1 += sx; }
    if (e2 <= dx) { err += dx; y1 += sy; }
  }
}

void Canvas::Stroke(double x1, double y1, double x2, double y2, double width, Rgb c) {
  double r = width / 2.0;
  int bx1 = static_cast<int>(std::floor(std::min(x1, x2) - r)) - 1;
  int bx2 = static_cast<int>(std::ceil(std::max(x1, x2) + r)) + 1;
  int by1 = static_cast<int>(std::floor(std::min(y1, y2) - r)) - 1;
  int by2 = static_cast<int>(std::ceil(std::max(y1, y2) + r)) + 1;
  double vx = x2 - x1, vy = y2 - y1, len2 = vx * vx + vy * vy;
  for (int y = by1; y <= by2; ++y)
    for (int x = bx1; x <= bx2; ++x) {
      double px = x + 0.5 - x1, py = y + 0.5 - y1;
      // t is the nearest point along the segment. Clamping it to 0..1 makes the ends round, and a
      // segment of zero length becomes a dot.
      double t = len2 > 0 ? std::clamp((px * vx + py * vy) / len2, 0.0, 1.0) : 0.0;
      double ex = px - t * vx, ey = py - t * vy;
      if (ex * ex + ey * ey <= r * r) Set(x, y, c);
    }
}

void Canvas::Polygon(const std::vector<std::pair<double, double>>& pts, Rgb c) {
  if (pts.size() < 3) return;
  double ymin = pts[0].second, ymax = pts[0].second;
  for (auto& p : pts) ymin = std::min(ymin, p.second), ymax = std::max(ymax, p.second);
  for (int y = static_cast<int>(std::floor(ymin)); y <= static_cast<int>(std::ceil(ymax)); ++y) {
    double sy = y + 0.5;
    std::vector<double> xs;
    for (size_t i = 0; i < pts.size(); ++i) {
      auto a = pts[i], b = pts[(i + 1) % pts.size()];
      // The half-open test counts a vertex on the scan line once and skips horizontal edges, which
      // also keeps the division below from having a zero divisor.
      if ((a.second <= sy && b.second > sy) || (b.second <= sy && a.second > sy))
        xs.push_back(a.first + (sy - a.second) / (b.second - a.second) * (b.first - a.first));
    }
    std::sort(xs.begin(), xs.end());
    // Fills between pairs of crossings (even-odd rule). Crossings at 2.3 and 5.6 fill pixels 2 to
    // 5, whose centres lie between them.
    for (size_t i = 0; i + 1 < xs.size(); i += 2)
      for (int x = static_cast<int>(std::ceil(xs[i] - 0.5)); x <= static_cast<int>(std::floor(xs[i + 1] - 0.5)); ++x)
        Set(x, y, c);
  }
}

void Canvas::Gradient(int x1, int y1, int x2, int y2, Rgb top, Rgb bottom) {
  for (int y = y1; y < y2; ++y) {
    // Dividing by the height minus one lets the last row reach bottom exactly; a single row takes
    // top.
    double t = y2 - y1 > 1 ? double(y - y1) / (y2 - y1 - 1) : 0.0;
    Rect(x1, y, x2, y + 1, Mix(top, bottom, t));
  }
}

void Canvas::Outline(Rgb c, bool diagonal) {
  // New edges go into a copy while the tests read the old pixels, so the outline can't grow from
  // itself.
  std::vector<Rgb> out = px_;
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      if (Opaque(x, y)) continue;
      bool edge = false;
      for (int dy = -1; dy <= 1 && !edge; ++dy)
        for (int dx = -1; dx <= 1 && !edge; ++dx) {
          if (!diagonal && dx != 0 && dy != 0) continue;
          // Pixels already in the outline colour don't count, so repeating the call with the same
          // arguments doesn't thicken the line.
          if (Opaque(x + dx, y + dy) && !(At(x + dx, y + dy) == c)) edge = true;
        }
      if (edge) out[static_cast<size_t>(y) * w_ + x] = c;
    }
  px_.swap(out);
}

void Canvas::Blit(const Canvas& src, int x, int y, bool keyed) { BlitPart(src, 0, 0, src.w_, src.h_, x, y, keyed); }

void Canvas::BlitPart(const Canvas& src, int sx, int sy, int w, int h, int x, int y, bool keyed) {
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      // Parts of the source rectangle outside src are skipped and leave the target as it was.
      if (!src.Inside(sx + i, sy + j)) continue;
      Rgb c = src.At(sx + i, sy + j);
      if (keyed && c == kKey) continue;
      Set(x + i, y + j, c);
    }
}

Canvas Canvas::Crop(int x, int y, int w, int h) const {
  Canvas out(w, h);
  out.BlitPart(*this, x, y, w, h, 0, 0, false);
  return out;
}

Canvas Canvas::Mirrored() const {
  Canvas out(w_, h_);
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) out.Set(w_ - 1 - x, y, At(x, y));
  return out;
}

Canvas Canvas::Scaled(int f) const {
  Canvas out(w_ * f, h_ * f);
  // Integer division repeats each source pixel as an f by f block.
  for (int y = 0; y < h_ * f; ++y)
    for (int x = 0; x < w_ * f; ++x) out.Set(x, y, At(x / f, y / f));
  return out;
}

bool Canvas::WriteBmp(const std::string& path) const {
  // 24-bit bottom-up BMP, rows padded to four bytes.
  const uint32_t row = (static_cast<uint32_t>(w_) * 3 + 3) & ~3u;
  // Padding example: a width of 5 gives 15 bytes, rounded up to 16. The 54 added below is the
  // 14-byte file header plus the 40-byte info header.
  const uint32_t data = row * static_cast<uint32_t>(h_);
  std::vector<uint8_t> out;
  out.reserve(54 + data);
  out.push_back('B');
  out.push_back('M');
  PutLe32(out, 54 + data);
  PutLe32(out, 0);
  PutLe32(out, 54);
  PutLe32(out, 40);
  PutLe32(out, static_cast<uint32_t>(w_));
  PutLe32(out, static_cast<uint32_t>(h_));
  PutLe16(out, 1);
  PutLe16(out, 24);
  PutLe32(out, 0);
  PutLe32(out, data);
  PutLe32(out, 2835);
  PutLe32(out, 2835);
  PutLe32(out, 0);
  PutLe32(out, 0);
  // A positive height in the header means the bottom row comes first, with each pixel stored blue,
  // green, red.
  for (int y = h_ - 1; y >= 0; --y) {
    size_t start = out.size();
    for (int x = 0; x < w_; ++x) {
      Rgb c = At(x, y);
      out.push_back(c.b);
      out.push_back(c.g);
      out.push_back(c.r);
    }
    while (out.size() - start < row) out.push_back(0);
  }
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  // If the path can't be opened the stream is already in a failed state, so the result is false.
  return static_cast<bool>(f);
}

void PutLe16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(v & 0xFF);
  out.push_back((v >> 8) & 0xFF);
}

// Low half first: 829494 (0x000CA836) becomes 36 A8 0C 00.
void PutLe32(std::vector<uint8_t>& out, uint32_t v) {
  PutLe16(out, v & 0xFFFF);
  PutLe16(out, v >> 16);
}

bool MakeDirectories(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  // Tests the error code because create_directories also returns false when the directory already
  // exists, which counts as success here.
  return !ec;
}

// A small RGB canvas and the drawing helpers the asset generator paints with.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

constexpr Rgb kKey{255, 0, 255};  // the transparent colour of every picture
constexpr Rgb kInk{24, 16, 32};   // the dark edge around figures and glyphs

Rgb Mix(Rgb a, Rgb b, double t);
Rgb Shade(Rgb c, double factor);  // < 1 darker, > 1 lighter

class Canvas {
 public:
  Canvas() = default;
  Canvas(int w, int h, Rgb fill = kKey);

  int width() const { return w_; }
  int height() const { return h_; }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }
  Rgb At(int x, int y) const { return px_[static_cast<size_t>(y) * w_ + x]; }
  bool Opaque(int x, int y) const { return Inside(x, y) && !(At(x, y) == kKey); }
  void Set(int x, int y, Rgb c) {
    if (Inside(x, y)) px_[static_cast<size_t>(y) * w_ + x] = c;
  }

  void Fill(Rgb c);
  // Filled rectangle x1 <= x < x2, y1 <= y < y2.
  void Rect(int x1, int y1, int x2, int y2, Rgb c);
  void Frame(int x1, int y1, int x2, int y2, Rgb c);
  void Disc(double cx, double cy, double r, Rgb c);
  void Ellipse(double cx, double cy, double rx, double ry, Rgb c);
  void Line(int x1, int y1, int x2, int y2, Rgb c);
  // A round-capped stroke of the given width between two points.
  void Stroke(double x1, double y1, double x2, double y2, double width, Rgb c);
  void Polygon(const std::vector<std::pair<double, double>>& pts, Rgb c);
  // Vertical gradient over the rectangle.
  void Gradient(int x1, int y1, int x2, int y2, Rgb top, Rgb bottom);
  // Dark edge on every transparent pixel next to an opaque one (8-neighbourhood).
  void Outline(Rgb c = kInk, bool diagonal = true);
  // Copies src (its key pixels skipped when keyed) with its top-left at (x, y).
  void Blit(const Canvas& src, int x, int y, bool keyed = true);
  void BlitPart(const Canvas& src, int sx, int sy, int w, int h, int x, int y, bool keyed = true);
  Canvas Crop(int x, int y, int w, int h) const;
  Canvas Mirrored() const;
  // Nearest-neighbour enlargement by a whole factor.
  Canvas Scaled(int factor) const;

  bool WriteBmp(const std::string& path) const;

 private:
  int w_ = 0, h_ = 0;
  std::vector<Rgb> px_;
};

// Deterministic pseudo-random numbers (no clock, fixed seeds).
class Lcg {
 public:
  explicit Lcg(uint32_t seed) : s_(seed * 2654435761u + 12345u) {}
  uint32_t Next() {
    s_ = s_ * 1664525u + 1013904223u;
    return s_ >> 8;
  }
  int Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<uint32_t>(n)); }
  double Unit() { return (Next() & 0xFFFFFF) / double(0x1000000); }

 private:
  uint32_t s_;
};

bool MakeDirectories(const std::string& path);

// Little-endian writers for the file headers.
void PutLe16(std::vector<uint8_t>& out, uint32_t v);
void PutLe32(std::vector<uint8_t>& out, uint32_t v);

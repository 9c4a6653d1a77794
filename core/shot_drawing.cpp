/*
 * Paints each shot record from its type and age without changing it, so the animation depends
 * wholly on UpdateShotList advancing the age. DrawShots walks the list and DrawOne picks the
 * picture, handing beams to DrawBeam and the busier effects to their own helpers. Horizontal
 * positions lose the scroll, and height z is taken off y to give the screen row.
 */
#include "core/shot_drawing.h"

#include <algorithm>
#include <cstdlib>

#include "core/body_frame.h"
#include "core/font.h"
#include "core/geometry.h"
#include "platform/platform.h"

namespace {

struct ShotPainter {
  std::span<const int32_t> cells;
  int px, py;

  // An index outside the span gives handle 0 instead of reading past the cells.
  int32_t Cell(int k) const { return k >= 0 && k < static_cast<int>(cells.size()) ? cells[k] : 0; }
  void Plain(int k, int dx, int dy) const { DrawGraphic(px + dx, py + dy, Cell(k), 1); }
  void Facing(int k, int dx, int dy, int facing) const {
    DrawGraphicByFacing(px + dx, py + dy, Cell(k), facing);
  }
};

// Four stages, each with more or wider-spread puffs; the ages between them, such as 4 and 5, draw
// nothing, which makes the burst flicker.
void DrawBurst(const ShotPainter& p, int32_t a) {
  if (a <= 3) {
    p.Plain(4, -8, -8);
  } else if (a >= 6 && a <= 8) {
    p.Plain(4, 0, -16);
    p.Plain(4, -16, 0);
  } else if (a >= 11 && a <= 13) {
    p.Plain(4, -12, -20);
    p.Plain(4, 4, -16);
    p.Plain(4, -20, 0);
    p.Plain(4, -4, 4);
  } else if (a >= 16 && a <= 18) {
    p.Plain(4, -24, -24);
    p.Plain(4, 8, -24);
    p.Plain(4, -24, 8);
    p.Plain(4, 8, 8);
  }
}

void DrawSpark(const ShotPainter& p, int32_t a, int d) {
  // From age 40 it blinks, two ticks shown and two hidden: 41 is drawn, 42 is not.
  if (a >= 40 && a % 4 >= 2) return;
  const int b = a % 16;
  // Over 16 ticks the facing flips at 8 while the picture changes at 4 and 12, giving four
  // distinct poses.
  const int f = b < 8 ? d : -d;
  if (b >= 4 && b <= 11) {
    p.Facing(22, -8 + 4 * f, -33, f);
  } else {
    p.Facing(21, -8 + 4 * f, -32, f);
  }
}

// Far ends are kept to a little beyond the screen, so that they never wrap.
int ClipX(int x) { return std::clamp(x, -16, 368 + 16); }

void DrawBeam(const Shot& s, int16_t scroll) {
  const int white = MakeColor(255, 255, 255);
  // These are the same waits BeamBox uses before a beam can hit, so the thin line serves as a
  // warning.
  const int threshold = s.type >= 34 ? 30 : 12;
  const int x = s.x - scroll;
  const int row = s.y - s.z;
  const bool vertical = s.type == 32 || s.type == 37;
  int a1 = x;
  int a2 = x;
  if (!vertical) {
    int end;
    if (s.type == 35 || s.type == 36) {
      const int reach = s.type == 35 ? 24 : 12;
      end = s.direction == 1 ? s.x + reach : s.x - reach;
    } else if (s.direction == 1) {
      // In both directions a negative measure carries the end away from the shot; BeamBox takes
      // the absolute value of the same measures.
      end = s.x - MeasureToRingRightWall(s.y, s.x);
    } else {
      end = s.x + MeasureToRingLeftWall(s.y, s.x);
    }
    end -= scroll;
    a1 = ClipX(std::min(x, end));
    a2 = ClipX(std::max(x, end));
  }
  if (s.age <= threshold) {
    if (vertical) {
      PaintBox(x, 0, x + 1, row, white, 1);
    } else {
      PaintBox(a1, row, a2, row + 1, white, 1);
    }
    return;
  }
  // Thins linearly to nothing at the end of its life.
  const int h = ((s.lifetime - s.age) * s.size * 2) / 100;
  const int edge = BeamColor(s.cell);
  if (vertical) {
    // The edge goes first, so that the white core painted over it leaves a one-pixel border.
    PaintBox(x - h - 1, 0, x + h + 1, row, edge, 1);
    PaintBox(x - h, 0, x + h, row, white, 1);
  } else {
    PaintBox(a1, row - h - 1, a2, row + h + 1, edge, 1);
    PaintBox(a1, row - h, a2, row + h, white, 1);
  }
}

void DrawOne(const Shot& s, std::span<const int32_t> cells, const int32_t* glyphs, int16_t scroll) {
  const ShotPainter p{cells, s.x - scroll, s.y - s.z};
  const int32_t a = s.age;
  const int d = s.direction;
  switch (s.type) {
    case 4:
      DrawBurst(p, a);
      return;
    case 6:
      PaintBox(p.px - 4, p.py - 1, p.px + 4, p.py + 1, MakeColor(255, 255, 255), 1);
      return;
    case 8: {
      static constexpr int kBob[4] = {-32, -33, -32, -31};
      // Each height lasts six ticks: age 13 takes entry 2, which is -32.
      p.Facing(20, -8, kBob[(a % 24) / 6], d);
      return;
    }
    case 9:
      DrawSpark(p, a, d);
      return;
    case 10: {
      if (a % 15 <= 1) return;
      const int phase = a % 24;
      const int dy = phase >= 6 && phase <= 11 ? -18 : phase >= 18 ? -20 : -19;
      p.Facing(25, -20, dy, d);
      return;
    }
    case 11:
      p.Facing(26, -12, -12, d);
      return;
    case 12:
      if (a % 6 >= 2) p.Facing(26, -12, -12, d);
      return;
    case 13:
      p.Facing(28, -12, -12, d);
      return;
    case 14:
      // A quarter turn every three ticks; the age restarts when type 13 bounces into 14, so the
      // spin begins at its first quarter.
      DrawGraphicPivoted(p.px, p.py, 12, 12, 1.0, QuarterTurns((a % 12) / 3), p.Cell(28), 1,
                         d != 1 ? 1 : 0);
      return;
    case 15:
    case 16:
      p.Plain(s.type == 15 ? 37 : 38, -8, -8);
      return;
    case 17:
      p.Plain(39, -4, -4);
      return;
    case 29:
      DrawSmallNumber(s.power, static_cast<int16_t>(p.px), static_cast<int16_t>(p.py), glyphs);
      return;
    case 33:
      // Turns about every four ticks up to age 15, holds the second picture to 34, then blinks.
      if (a <= 3 || (a >= 8 && a <= 11)) {
        p.Facing(30, -8, -12, d);
      } else if (a <= 15) {
        p.Facing(30, -8, -12, -d);
      } else if (a < 35 || a % 4 < 2) {
        p.Facing(31, -8, -12, d);
      }
      return;
    case 30:
    case 31:
    case 32:
    case 34:
    case 35:
    case 36:
    case 37:
      DrawBeam(s, scroll);
      return;
    default:
      // Types without a case of their own use the picture ShotGraphic stored in the record, not
      // the HUD cells.
      DrawGraphic(p.px - 4, p.py - 4, s.graphic, 1);
      return;
  }
}

}  // namespace

void DrawShots(std::span<const Shot> list, std::span<const int32_t> cells, const int32_t* glyphs,
               int16_t scroll) {
  for (const Shot& s : list) DrawOne(s, cells, glyphs, scroll);
}

int BeamColor(int16_t cell) {
  static constexpr int kEdges[8][3] = {{96, 208, 224}, {70, 128, 255}, {176, 16, 48},
                                       {72, 168, 16},  {144, 64, 240}, {232, 208, 32},
                                       {216, 64, 192}, {80, 128, 255}};
  if (cell < 0 || cell >= 8) return MakeColor(0, 0, 0);
  return MakeColor(kEdges[cell][0], kEdges[cell][1], kEdges[cell][2]);
}

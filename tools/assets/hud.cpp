// The HUD sheet (system.bmp), the item and bullet pictures and the HUD bands.
#include <cmath>

#include "tools/assets/assets.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
const Rgb kWhite{255, 255, 255};
const Rgb kGold{248, 200, 48};
const Rgb kPlayerColours[4] = {{232, 56, 56}, {56, 104, 232}, {48, 168, 64}, {232, 168, 32}};

void Star(Canvas& c, double cx, double cy, double r, Rgb col, int points = 5, double rot = -kPi / 2) {
  std::vector<std::pair<double, double>> pts;
  for (int i = 0; i < points * 2; ++i) {
    double a = rot + i * kPi / points, rr = i % 2 ? r * 0.45 : r;
    pts.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a)});
  }
  c.Polygon(pts, col);
}

void Ring(Canvas& c, double cx, double cy, double r1, double r2, Rgb col, int x0, int y0, int w, int h) {
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
      if (d >= r1 && d <= r2) c.Set(x, y, col);
    }
}

// Draws into its own canvas so outlines stay inside the cell, then places it.
template <typename F>
void Cell(Canvas& sheet, int x, int y, int w, int h, bool outline, F paint) {
  Canvas c(w, h);
  paint(c);
  if (outline) c.Outline();
  sheet.Blit(c, x, y, false);
}

void Glow(Canvas& c, double cx, double cy, double r, Rgb col) {
  c.Disc(cx, cy, r, Shade(col, 0.8));
  c.Disc(cx, cy, r * 0.7, col);
  c.Disc(cx - r * 0.2, cy - r * 0.2, r * 0.35, Shade(col, 1.6));
}

void Flame(Canvas& c, double cx, double base, double w, double h, Rgb outer, Rgb inner) {
  c.Polygon({{cx - w, base}, {cx - w * 0.8, base - h * 0.5}, {cx, base - h}, {cx + w * 0.8, base - h * 0.5}, {cx + w, base}},
            outer);
  c.Ellipse(cx, base - 1, w, w * 0.7, outer);
  c.Polygon({{cx - w * 0.5, base}, {cx, base - h * 0.6}, {cx + w * 0.5, base}}, inner);
  c.Ellipse(cx, base - 1, w * 0.5, w * 0.4, inner);
}

void BigDigit(Canvas& c, const FontCells& font, int glyph, int x, int y, Rgb col) {
  const Canvas& g = font.cells[glyph];
  for (int j = 0; j < 8; ++j)
    for (int i = 0; i < 8; ++i) {
      Rgb p = g.At(i, j);
      if (p == kKey) continue;
      Rgb q = p == kInk ? kInk : col;
      c.Rect(x + 2 * i, y + 2 * j, x + 2 * i + 2, y + 2 * j + 2, q);
    }
}

void Ceiling(Canvas& c, int cracks) {
  c.Rect(0, 0, 24, 24, Rgb{150, 140, 130});
  for (int y = 0; y < 24; y += 6) {
    c.Rect(0, y, 24, y + 1, Rgb{110, 100, 92});
    for (int x = (y / 6) % 2 ? 0 : 6; x < 24; x += 12) c.Rect(x, y, x + 1, y + 6, Rgb{110, 100, 92});
  }
  c.Rect(0, 0, 24, 2, Rgb{190, 182, 170});
  Lcg r(77);
  for (int k = 0; k < cracks; ++k) {
    double x = 4 + r.Below(16), y = 2 + r.Below(6);
    for (int s = 0; s < 5; ++s) {
      double nx = x + r.Below(7) - 3, ny = y + 3 + r.Below(3);
      c.Line(static_cast<int>(x), static_cast<int>(y), static_cast<int>(nx), static_cast<int>(ny), Rgb{40, 32, 30});
      x = nx;
      y = ny;
    }
  }
  c.Frame(0, 0, 24, 24, Rgb{60, 52, 48});
}

}  // namespace

Canvas DrawSystemSheet(const FontCells& font) {
  Canvas s(432, 128);
  // row 0: 8 high
  Cell(s, 0, 0, 8, 8, true, [](Canvas& c) { Star(c, 4, 4, 3.6, Rgb{255, 240, 140}, 4, 0); c.Set(4, 4, kWhite); });  // 0 spark
  Cell(s, 8, 0, 56, 8, false, [](Canvas& c) {  // 1 vitality bar frame, open inside
    // The game writes the vitality (up to three digits) over the bar's first 24
    // columns, on the rows of the frame's lines. There the frame has no light line of
    // its own: a dark dither lets half of the fill through, dimmed, so the white digits
    // read and the bar still shows how much is left.
    constexpr int kDigits = 24;
    const Rgb dim{16, 16, 40};
    for (int y = 1; y < 7; ++y)
      for (int x = 1; x < kDigits; ++x)
        if ((x + y) % 2 == 0) c.Set(x, y, dim);
    c.Frame(0, 0, 56, 8, kInk);
    c.Frame(kDigits, 1, 55, 7, Rgb{248, 248, 248});
    for (int x = 31; x < 55; x += 10) c.Set(x, 6, Rgb{248, 248, 248});
  });
  for (int p = 0; p < 5; ++p)  // player badges and the free badge
    Cell(s, 64 + 16 * p, 0, 16, 8, false, [&](Canvas& c) {
      // Small, at the cell's lower left: the team edit lays the cell over the lower half
      // of a face, and the faces look to the right, so the mark keeps to the ear and
      // cheek behind the eyes and mouth. A holder's tab carries his number; the free
      // mark is only a dot, as every free cell shows one.
      if (p == 4) {
        c.Rect(0, 5, 3, 8, Rgb{120, 120, 128});
        c.Set(1, 6, kWhite);
        return;
      }
      const Rgb bg = kPlayerColours[p];
      c.Rect(0, 1, 5, 7, bg);
      c.Rect(0, 7, 5, 8, Shade(bg, 0.55));
      for (int x : {0, 4}) {
        c.Set(x, 1, kKey);
        c.Set(x, 7, kKey);
      }
      const Canvas& digit = font.cells[111 + p];  // the small digits 1 to 4
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
          if (digit.At(x, y) == kSmallDigitColour) c.Set(x - 2, y, kWhite);
    });
  Cell(s, 144, 0, 8, 8, true, [](Canvas& c) {  // 11 where shots hit
    Ring(c, 4, 4, 2.2, 3.6, Rgb{255, 64, 64}, 0, 0, 8, 8);
    c.Set(3, 3, kWhite); c.Set(4, 4, kWhite); c.Set(3, 4, kWhite); c.Set(4, 3, kWhite);
  });
  Cell(s, 152, 0, 8, 8, true, [](Canvas& c) { Glow(c, 4, 4, 3.5, Rgb{120, 200, 255}); });  // 12 special shot
  Cell(s, 160, 0, 16, 8, true, [](Canvas& c) {  // 27 small blade
    c.Polygon({{1, 4}, {8, 1}, {15, 4}, {8, 7}}, Rgb{220, 228, 240});
    c.Rect(6, 3, 10, 5, Rgb{120, 130, 150});
  });
  Cell(s, 176, 0, 8, 8, true, [](Canvas& c) { Glow(c, 4, 4, 3, Rgb{255, 150, 220}); });  // 39
  Cell(s, 184, 0, 16, 8, false, [](Canvas& c) { c.Ellipse(8, 4, 7.5, 3.2, Rgb{40, 36, 48}); });  // 40 shadow
  Cell(s, 200, 0, 8, 8, false, [](Canvas& c) { c.Ellipse(4, 4, 3.5, 2.2, Rgb{40, 36, 48}); });  // 41 shadow

  // row 8: 16 high
  Cell(s, 0, 8, 64, 16, true, [](Canvas& c) {  // 2 dust wave on the ground
    Lcg r(5);
    for (int i = 0; i < 9; ++i) {
      double x = 5 + i * 6.8, rr = 3 + r.Below(3);
      c.Disc(x, 12 - rr * 0.4, rr, Rgb{216, 200, 168});
      c.Disc(x - 1, 11 - rr * 0.6, rr * 0.5, Rgb{240, 232, 212});
    }
  });
  Cell(s, 64, 8, 16, 16, true, [](Canvas& c) { Star(c, 8, 8, 7, Rgb{255, 255, 180}, 4, 0); c.Disc(8, 8, 2, kWhite); });  // 3
  Cell(s, 80, 8, 16, 16, true, [](Canvas& c) {  // 4 burst
    Star(c, 8, 8, 7.5, Rgb{240, 96, 32}, 6);
    Star(c, 8, 8, 5, Rgb{255, 200, 64}, 6, 0);
    c.Disc(8, 8, 2, Rgb{255, 255, 220});
  });
  for (int k = 0; k < 2; ++k)  // 13, 14 ring quarters (the ring's centre is the cell's bottom right)
    Cell(s, 96 + 16 * k, 8, 16, 16, false, [&](Canvas& c) {
      Rgb col = k ? Rgb{255, 120, 220} : Rgb{120, 232, 255};
      Ring(c, 16, 16, 10, 15, kInk, 0, 0, 16, 16);
      Ring(c, 16, 16, 11, 14, col, 0, 0, 16, 16);
      Ring(c, 16, 16, 12, 13, Shade(col, 1.5), 0, 0, 16, 16);
    });
  Cell(s, 128, 8, 16, 16, true, [](Canvas& c) {  // 15 left half of the boost wings
    for (int i = 0; i < 4; ++i) c.Ellipse(10 - i * 2.5, 6 + i * 2, 5 - i * 0.6, 2, Rgb{255, 250, 230});
    c.Ellipse(13, 8, 2.5, 4, Rgb{255, 220, 120});
  });
  Cell(s, 144, 8, 16, 16, false, [](Canvas& c) {  // 16 guard frame corner
    c.Rect(2, 2, 16, 6, kInk);
    c.Rect(2, 2, 6, 16, kInk);
    c.Rect(3, 3, 16, 5, Rgb{120, 255, 160});
    c.Rect(3, 3, 5, 16, Rgb{120, 255, 160});
  });
  for (int k = 0; k < 3; ++k)  // 17-19 a whirl in three phases
    Cell(s, 160 + 24 * k, 8, 24, 16, true, [&](Canvas& c) {
      for (int i = 0; i < 3; ++i) {
        double a = k * 2.1 + i * 2 * kPi / 3;
        c.Stroke(12 + 7 * std::cos(a), 8 + 4 * std::sin(a), 12 + 10 * std::cos(a + 1.2), 8 + 6 * std::sin(a + 1.2), 2,
                 Rgb{200, 240, 255});
      }
      c.Disc(12, 8, 2, kWhite);
    });
  for (int k = 0; k < 2; ++k)  // 30, 31 spinning blade and its fading form
    Cell(s, 232 + 24 * k, 8, 24, 16, true, [&](Canvas& c) {
      Rgb col = k ? Rgb{160, 200, 255} : Rgb{230, 236, 248};
      c.Polygon({{2, 8}, {12, 2}, {22, 8}, {12, 14}}, col);
      c.Polygon({{6, 4}, {12, 8}, {18, 12}, {12, 8}}, Shade(col, 0.7));
      c.Disc(12, 8, 2, Rgb{120, 120, 140});
    });
  Cell(s, 280, 8, 16, 16, true, [](Canvas& c) { Star(c, 8, 8, 7, kGold); c.Disc(8, 8, 1.5, kWhite); });  // 23
  Cell(s, 296, 8, 16, 16, true, [](Canvas& c) { Star(c, 8, 8, 6.5, Rgb{170, 255, 140}, 6); });            // 24
  Cell(s, 312, 8, 16, 16, true, [](Canvas& c) { Glow(c, 8, 8, 7.5, Rgb{255, 120, 80}); });                // 37
  Cell(s, 328, 8, 16, 16, true, [](Canvas& c) { Glow(c, 8, 8, 5.5, Rgb{255, 170, 90}); });                // 38

  // row 24: 24 high
  Cell(s, 0, 24, 24, 24, false, [](Canvas& c) {  // 5 golden arc quarter
    Ring(c, 24, 24, 15, 22, kInk, 0, 0, 24, 24);
    Ring(c, 24, 24, 16, 21, kGold, 0, 0, 24, 24);
    Ring(c, 24, 24, 18, 19, Rgb{255, 248, 200}, 0, 0, 24, 24);
  });
  // A placed player shows a medal (cells 6-9) and the "place" ribbon (10) side by side
  // over a black box the game paints from x 8 to 48, rows 8 to 24: together they form one
  // plate that covers that box, the ribbon filling its whole cell.
  const Rgb plate{150, 30, 50}, ribbon{200, 48, 64};
  auto platePart = [&](Canvas& c, int x1, int x2) {
    c.Rect(x1, 0, x2, 24, Shade(plate, 0.6));
    c.Rect(x1, 1, x2, 23, plate);
    c.Rect(x1, 3, x2, 21, ribbon);
    c.Rect(x1, 3, x2, 4, Shade(ribbon, 1.35));
    c.Rect(x1, 20, x2, 21, Shade(ribbon, 0.75));
  };
  const Rgb medals[4] = {{248, 200, 48}, {200, 208, 220}, {208, 136, 72}, {120, 120, 136}};
  for (int p = 0; p < 4; ++p)  // 6-9 place medals, the plate's left end behind them
    Cell(s, 24 + 24 * p, 24, 24, 24, false, [&](Canvas& c) {
      platePart(c, 8, 24);
      Canvas medal(24, 24);
      medal.Polygon({{6, 0}, {11, 0}, {13, 8}, {8, 8}}, Rgb{220, 40, 40});
      medal.Polygon({{18, 0}, {13, 0}, {11, 8}, {16, 8}}, Rgb{40, 80, 220});
      medal.Disc(12, 14, 9.5, Shade(medals[p], 0.75));
      medal.Disc(12, 14, 8, medals[p]);
      BigDigit(medal, font, 71 + p, 4, 7, Shade(medals[p], 1.7));
      medal.Outline();
      c.Blit(medal, 0, 0);
    });
  Cell(s, 120, 24, 24, 24, false, [&](Canvas& c) {  // 10 the "place" ribbon
    platePart(c, 0, 24);
    c.Rect(23, 0, 24, 24, Shade(plate, 0.6));
    DrawText(c, font, 4, 8, U"とう");
  });
  Cell(s, 144, 24, 16, 24, true, [](Canvas& c) { Flame(c, 8, 22, 6, 20, Rgb{80, 150, 255}, Rgb{220, 240, 255}); });  // 20
  Cell(s, 160, 24, 24, 24, true, [](Canvas& c) { Flame(c, 12, 22, 9, 21, Rgb{150, 90, 255}, Rgb{240, 220, 255}); });  // 21
  Cell(s, 184, 24, 24, 24, true, [](Canvas& c) { Flame(c, 12, 23, 8, 23, Rgb{190, 110, 255}, Rgb{255, 240, 255}); });  // 22
  Cell(s, 208, 24, 24, 24, true, [](Canvas& c) {  // 26 fireball
    c.Ellipse(9, 12, 8, 6, Rgb{240, 80, 32});
    c.Polygon({{9, 6}, {23, 9}, {20, 12}, {23, 15}, {9, 18}}, Rgb{240, 120, 32});
    c.Disc(9, 12, 4.5, Rgb{255, 210, 80});
    c.Disc(8, 11, 2, kWhite);
  });
  Cell(s, 232, 24, 24, 24, true, [](Canvas& c) {  // 28 spinning star blade
    Star(c, 12, 12, 11, Rgb{200, 210, 230}, 4, 0.4);
    c.Disc(12, 12, 3, Rgb{90, 96, 120});
  });
  Cell(s, 256, 24, 48, 24, false, [&](Canvas& c) {  // 29 retired sign, over the same black box
    c.Rect(0, 0, 48, 24, kInk);
    c.Rect(1, 1, 47, 23, Rgb{60, 60, 72});
    c.Frame(2, 2, 46, 22, Rgb{220, 60, 60});
    DrawText(c, font, 8, 8, U"りたいあ");
  });
  for (int k = 0; k < 4; ++k)  // 32-35 the ceiling by strength
    Cell(s, 304 + 24 * k, 24, 24, 24, false, [&](Canvas& c) { Ceiling(c, k * 3); });
  Cell(s, 400, 24, 32, 24, true, [](Canvas& c) {  // 36 the broken ceiling
    c.Polygon({{0, 0}, {9, 0}, {7, 6}, {2, 9}}, Rgb{150, 140, 130});
    c.Polygon({{23, 0}, {32, 0}, {31, 10}, {26, 5}}, Rgb{150, 140, 130});
    Lcg r(9);
    for (int i = 0; i < 7; ++i) {
      int x = 3 + r.Below(26), y = 8 + r.Below(14), w = 2 + r.Below(4);
      c.Rect(x, y, x + w, y + w - 1, Rgb{130, 120, 112});
    }
  });
  Cell(s, 0, 48, 32, 32, false, [](Canvas& c) {  // the team-edit cursor
    for (int k = 0; k < 4; ++k) {
      int x = k % 2 ? 22 : 0, y = k / 2 ? 22 : 0;
      c.Rect(x, y, x + 10, y + 10, kInk);
    }
    c.Rect(3, 3, 29, 29, kKey);
    c.Rect(10, 0, 22, 32, kKey);
    c.Rect(0, 10, 32, 22, kKey);
    for (int k = 0; k < 4; ++k) {
      int x = k % 2 ? 23 : 1, y = k / 2 ? 23 : 1;
      c.Rect(x, y, x + 8, y + 8, Rgb{255, 232, 64});
    }
    c.Rect(4, 4, 28, 28, kKey);
    c.Rect(9, 0, 23, 32, kKey);
    c.Rect(0, 9, 32, 23, kKey);
  });
  Cell(s, 0, 80, 48, 48, true, [](Canvas& c) {  // 25 a big wave of energy
    for (int i = 0; i < 4; ++i) Ring(c, 24, 24, 8 + 4 * i, 10 + 4 * i, Mix(Rgb{255, 255, 255}, Rgb{80, 200, 255}, i / 3.0), 0, 0, 48, 48);
    c.Disc(24, 24, 6, Rgb{230, 250, 255});
  });
  return s;
}

Canvas DrawItemSheet() {
  Canvas s(160, 160);
  auto cell = [&](int i, auto paint) { Cell(s, (i % 5) * 32, (i / 5) * 32, 32, 32, true, paint); };
  const Rgb wood{176, 112, 56}, woodD{120, 72, 32}, steel{200, 208, 224};
  // kind 1, a club: held, spinning, lying
  cell(0, [&](Canvas& c) { c.Stroke(8, 27, 21, 8, 3, woodD); c.Stroke(13, 20, 22, 7, 5, wood); });
  cell(1, [&](Canvas& c) { c.Stroke(16, 24, 16, 6, 3, woodD); c.Stroke(16, 16, 16, 5, 5, wood); });
  cell(2, [&](Canvas& c) { c.Stroke(4, 21, 27, 21, 3, woodD); c.Stroke(14, 20, 28, 20, 5, wood); });
  // kind 3, a brick
  cell(3, [&](Canvas& c) { c.Rect(9, 12, 25, 22, Rgb{184, 72, 48}); c.Rect(9, 16, 25, 17, Rgb{220, 200, 180}); c.Rect(16, 12, 17, 16, Rgb{220, 200, 180}); });
  cell(4, [&](Canvas& c) { c.Rect(8, 16, 26, 24, Rgb{184, 72, 48}); c.Rect(8, 19, 26, 20, Rgb{220, 200, 180}); });
  // kind 4, an umbrella: folded in hand, opened flying, lying
  // Folded, it is held at its crook in the front hand (about (21, 25) of the cell) and
  // leans forward like a club, so it passes in front of the face, not across it.
  cell(5, [&](Canvas& c) {
    c.Polygon({{22, 18}, {26, 19.5}, {31, 4}}, Rgb{220, 60, 120});
    c.Line(25, 16, 30, 6, Rgb{255, 150, 196});
    c.Stroke(23.5, 18.5, 21, 26, 2, woodD);
    c.Stroke(21, 26, 19, 28, 2, woodD);
  });
  cell(6, [&](Canvas& c) { c.Ellipse(16, 14, 14, 8, Rgb{220, 60, 120}); c.Rect(2, 14, 31, 22, kKey); c.Stroke(16, 10, 16, 27, 2, woodD); c.Rect(6, 13, 26, 14, Rgb{255, 160, 200}); });
  cell(7, [&](Canvas& c) { c.Polygon({{4, 19}, {24, 17}, {24, 23}, {4, 21}}, Rgb{220, 60, 120}); c.Stroke(24, 20, 29, 20, 2, woodD); });
  // kind 2, the spell card
  cell(8, [&](Canvas& c) { c.Rect(9, 8, 23, 26, Rgb{250, 250, 240}); c.Frame(9, 8, 23, 26, Rgb{200, 40, 60}); Star(c, 16, 17, 5, Rgb{200, 40, 60}); });
  cell(9, [&](Canvas& c) { c.Rect(13, 8, 19, 26, Rgb{250, 250, 240}); c.Frame(13, 8, 19, 26, Rgb{200, 40, 60}); });
  // kind 5, a star wand (it lies upside down)
  cell(10, [&](Canvas& c) { c.Stroke(9, 27, 18, 12, 2, Rgb{240, 240, 250}); Star(c, 20, 9, 6, kGold); });
  cell(11, [&](Canvas& c) { c.Stroke(16, 24, 16, 11, 2, Rgb{240, 240, 250}); Star(c, 16, 8, 6, kGold); });
  cell(12, [&](Canvas& c) { c.Stroke(16, 24, 16, 11, 2, Rgb{240, 240, 250}); Star(c, 16, 8, 6, Rgb{255, 240, 160}); c.Disc(16, 8, 2, kWhite); });
  // kind 6, an iron ball
  cell(13, [&](Canvas& c) { c.Disc(13, 20, 8, Rgb{80, 84, 96}); c.Disc(10, 17, 2.5, Rgb{170, 176, 190}); });
  cell(14, [&](Canvas& c) { c.Disc(16, 16, 8, Rgb{80, 84, 96}); c.Disc(13, 13, 2.5, Rgb{170, 176, 190}); });
  // kind 11, a long pole
  cell(15, [&](Canvas& c) { c.Stroke(1, 18, 31, 18, 3, Rgb{120, 176, 72}); for (int x = 6; x < 31; x += 8) c.Rect(x, 16, x + 1, 21, Rgb{72, 120, 40}); });
  // kind 7, a folding fan
  cell(16, [&](Canvas& c) { c.Polygon({{9, 26}, {4, 10}, {14, 4}, {22, 8}}, Rgb{240, 220, 120}); for (int i = 0; i < 4; ++i) c.Line(9, 26, 5 + i * 5, 8 - (i % 2), Rgb{200, 80, 40}); });
  cell(17, [&](Canvas& c) { c.Polygon({{16, 24}, {6, 14}, {16, 8}, {26, 14}}, Rgb{240, 220, 120}); c.Line(16, 24, 16, 8, Rgb{200, 80, 40}); });
  // kind 12, a big hammer (two pictures alternate in flight)
  cell(18, [&](Canvas& c) { c.Stroke(2, 22, 22, 22, 3, woodD); c.Rect(20, 12, 31, 30, steel); c.Rect(20, 12, 31, 14, kWhite); });
  cell(19, [&](Canvas& c) { c.Stroke(6, 28, 20, 12, 3, woodD); c.Polygon({{16, 4}, {28, 12}, {22, 20}, {10, 12}}, steel); });
  // spare cells
  for (int i = 20; i < 25; ++i) cell(i, [&](Canvas& c) { Star(c, 16, 16, 5 + (i - 20), Mix(kGold, Rgb{255, 120, 200}, (i - 20) / 4.0)); });
  return s;
}

Canvas DrawBulletSheet() {
  Canvas s(64, 24);
  for (int i = 0; i < 24; ++i) {
    int row = i / 8, col = i % 8;
    Rgb c = TeamColour(col).beam;
    Cell(s, col * 8, row * 8, 8, 8, true, [&](Canvas& k) {
      if (i == 8) {  // the blinding shot: a dark eye
        k.Disc(4, 4, 3.5, Rgb{48, 24, 72});
        k.Ellipse(4, 4, 2.5, 1.2, Rgb{230, 230, 250});
        k.Set(4, 4, kInk);
      } else if (row == 0) {
        Glow(k, 4, 4, 3.5, c);
      } else if (row == 1) {
        Star(k, 4, 4, 3.8, Shade(c, 1.3), 4, 0);
        k.Set(4, 4, kWhite);
      } else {
        k.Polygon({{4, 0.5}, {7.5, 4}, {4, 7.5}, {0.5, 4}}, c);
        k.Rect(3, 3, 5, 5, Shade(c, 1.6));
      }
    });
  }
  return s;
}

Canvas DrawPanel(int which, const FontCells& font) {
  if (which == 0) {
    Canvas c(368, 24);
    c.Gradient(0, 0, 368, 24, Rgb{40, 48, 96}, Rgb{16, 20, 48});
    c.Rect(0, 22, 368, 24, Rgb{120, 140, 220});
    c.Rect(156, 4, 216, 20, Rgb{8, 8, 24});
    c.Frame(156, 4, 216, 20, Rgb{160, 176, 240});
    DrawText(c, font, 184, 8, U"：");
    DrawText(c, font, 112, 8, U"ＴＩＭＥ");
    return c;
  }
  const int h = which == 1 ? 88 : 96;
  const int top = which == 1 ? 184 : 176;  // screen y of the band, so rows match the game's text
  Canvas c(368, h);
  c.Gradient(0, 0, 368, h, Rgb{28, 32, 72}, Rgb{12, 12, 32});
  c.Rect(0, 0, 368, 2, Rgb{120, 140, 220});
  // The game writes each name at (m, nameY) with voicing marks in the 8 rows above, so
  // the block's coloured top sits above those rows. Names are at most five characters;
  // the player tab hangs at the right, over the mark rows no name uses.
  const int nameY = (which == 1 ? 200 : 192) - top;
  for (int i = 0; i < 4; ++i) {
    int m = 32 + 80 * i;
    int y1 = nameY - 12, y2 = 234 - top;
    c.Rect(m - 4, y1, m + 72, y2, Rgb{20, 24, 56});
    c.Frame(m - 4, y1, m + 72, y2, Rgb{100, 116, 200});
    c.Rect(m - 4, y1, m + 72, y1 + 2, kPlayerColours[i]);
    c.Rect(m + 50, y1, m + 70, y1 + 11, kPlayerColours[i]);
    c.Rect(m + 50, y1 + 10, m + 70, y1 + 11, Shade(kPlayerColours[i], 0.55));
    DrawText(c, font, m + 52, y1 + 2, std::u32string{U"１２３４"[i], U'Ｐ'});
  }
  // The message window: its first line is written at 240 with voicing marks in the
  // three rows above, so its border keeps above them, below the blocks.
  int my = 235 - top;
  c.Rect(24, my, 344, h - 2, Rgb{8, 8, 24});
  c.Frame(24, my, 344, h - 2, Rgb{100, 116, 200});
  return c;
}

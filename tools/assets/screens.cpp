// The four menu backgrounds (368 x 272). Each leaves calm space where its screen
// draws texts and cells, and carries the captions the screen does not draw itself.
#include <cmath>

#include "tools/assets/assets.h"

namespace {

const Rgb kWhite{255, 255, 255};

void Backplate(Canvas& c, Rgb top, Rgb bottom, uint32_t seed) {
  c.Gradient(0, 0, c.width(), c.height(), top, bottom);
  Lcg r(seed);
  for (int i = 0; i < 60; ++i) {  // soft diagonal stripes
    int x = r.Below(c.width() + 200) - 100;
    Rgb s = Shade(Mix(top, bottom, 0.5), 1.08);
    for (int y = 0; y < c.height(); ++y)
      if (i % 6 == 0) c.Set(x + y / 2, y, s);
  }
}

void Window(Canvas& c, int x1, int y1, int x2, int y2, Rgb fill, Rgb edge) {
  c.Rect(x1, y1, x2, y2, fill);
  c.Frame(x1, y1, x2, y2, edge);
  c.Frame(x1 + 1, y1 + 1, x2 - 1, y2 - 1, Shade(edge, 0.6));
}

// One standing figure: the face cell under body frame 0, as the game lays them.
void Figure(Canvas& c, const Canvas& body, int cell, int x, int y, bool mirrored) {
  Canvas fig(48, 48);
  fig.Blit(DrawFace(cell, FaceView::Front), 0, 0);
  fig.Blit(body.Crop(0, 0, 48, 48), 0, 0);
  c.Blit(mirrored ? fig.Mirrored() : fig, x, y);
}

void BigText(Canvas& c, const FontCells& font, int x, int y, const std::u32string& text, int scale, Rgb col) {
  for (size_t i = 0; i < text.size(); ++i) {
    int mark = 0, g = GlyphOf(text[i], &mark);
    if (g < 0) continue;
    const Canvas& cell = font.cells[g];
    for (int j = 0; j < 8; ++j)
      for (int k = 0; k < 8; ++k) {
        Rgb p = cell.At(k, j);
        if (p == kKey) continue;
        Rgb q = p == kInk ? kInk : Mix(col, kWhite, 0.35 * (1.0 - j / 7.0));
        c.Rect(x + (8 * static_cast<int>(i) + k) * scale, y + j * scale, x + (8 * static_cast<int>(i) + k + 1) * scale,
               y + (j + 1) * scale, q);
      }
  }
}

Canvas Title(const FontCells& font) {
  Canvas c(368, 272);
  Backplate(c, Rgb{40, 40, 120}, Rgb{200, 120, 160}, 1);
  for (int i = 0; i < 40; ++i) c.Disc((i * 97) % 368, (i * 53) % 110, (i % 3) * 0.5 + 0.6, Rgb{255, 250, 220});
  // the logo, with a drop shadow
  BigText(c, font, 44 + 3, 36 + 3, U"ＭＯＲＶＡＮＥ", 4, Rgb{30, 20, 60});
  BigText(c, font, 44, 36, U"ＭＯＲＶＡＮＥ", 4, Rgb{255, 210, 80});
  DrawText(c, font, 112, 120, U"しょうじょ　ぱーてぃー");
  // a diagonal band behind the menu words
  for (int i = 0; i < 72; ++i) c.Rect(120 + i, 148 + i, 260 + i, 150 + i, Mix(Rgb{30, 30, 80}, Rgb{60, 50, 110}, i / 72.0));
  // four characters watching from the corners
  for (int k = 0; k < 4; ++k) {
    Canvas body = DrawBodySheet(k * 2, BodyMode::Fight);
    int x = k < 2 ? 8 + k * 40 : 272 + (k - 2) * 40;
    Figure(c, body, k * 12 + 1, x, 212, k >= 2);
  }
  c.Rect(0, 260, 368, 272, Rgb{30, 24, 50});
  return c;
}

Canvas Exhibition(const FontCells& font) {
  Canvas c(368, 272);
  Backplate(c, Rgb{24, 60, 96}, Rgb{16, 24, 48}, 2);
  Window(c, 64, 40, 304, 80, Rgb{16, 24, 56}, Rgb{120, 160, 230});
  Window(c, 64, 82, 304, 156, Rgb{16, 24, 56}, Rgb{120, 160, 230});
  // The game writes the music choices on two lines (the five team tracks, then the
  // common one, none and random), so one band holds both as one row.
  c.Rect(68, 134, 300, 154, Rgb{26, 38, 80});
  Window(c, 64, 160, 304, 212, Rgb{16, 24, 56}, Rgb{120, 160, 230});
  Window(c, 64, 232, 304, 252, Rgb{56, 24, 32}, Rgb{230, 140, 120});
  DrawText(c, font, 128, 16, U"るーる　せってい");
  DrawText(c, font, 80, 48, U"にんずう");
  DrawText(c, font, 144 + 24, 48, U"１");
  DrawText(c, font, 144 + 48, 48, U"２");
  DrawText(c, font, 144 + 72, 48, U"３");
  DrawText(c, font, 144 + 96, 48, U"４");
  DrawText(c, font, 144 + 120, 48, U"ＣＰＵ");
  DrawText(c, font, 80, 64, U"もーど");
  DrawText(c, font, 80, 88, U"しあいすう");
  DrawText(c, font, 80, 104, U"じかん");
  DrawText(c, font, 80, 136, U"おんがく");
  DrawText(c, font, 80, 240, U"けってい");
  DrawText(c, font, 136, 240, U"Ａ：つぎへ　Ｂ：もどる");
  return c;
}

// Rows a grid face sits below its cell's top.
constexpr int kFaceDrop = 5;

Canvas TeamSelect(const FontCells&) {
  Canvas c(368, 272);
  Backplate(c, Rgb{48, 32, 72}, Rgb{20, 16, 40}, 3);
  Window(c, 8, 32, 92, 68, Rgb{16, 16, 40}, Rgb{180, 150, 230});
  Window(c, 8, 72, 92, 180, Rgb{16, 16, 40}, Rgb{180, 150, 230});
  // the roster grid: row t holds team t, column 6 the extra characters and the random pick
  auto cellAt = [](int t, int s) { return s == 7 ? std::pair{56, 8 + 32 * t} : std::pair{96 + 40 * s, 8 + 32 * t}; };
  for (int t = 0; t < 8; ++t) {
    c.Rect(92, 6 + 32 * t, 368, 7 + 32 * t, Rgb{80, 60, 110});
    for (int s = 0; s < 8; ++s) {
      if (s == 7 && t < 6) continue;
      int r = s < 6 ? 6 * t + s : (s == 6 ? (t < 7 ? 48 + t : 60) : (t == 6 ? 57 : 58));
      auto [x, y] = cellAt(t, s);
      Rgb tint = s < 6 ? TeamColour(t).main : Rgb{180, 180, 190};
      c.Rect(x, y, x + 32, y + 32, Shade(tint, 0.45));
      c.Frame(x, y, x + 32, y + 32, Shade(tint, 0.9));
      if (r == 60) {
        c.Disc(x + 16, y + 14, 9, Rgb{90, 90, 110});
        c.Rect(x + 13, y + 6, x + 19, y + 9, kWhite);
        c.Rect(x + 17, y + 9, x + 19, y + 14, kWhite);
        c.Rect(x + 15, y + 13, x + 17, y + 17, kWhite);
        c.Rect(x + 15, y + 19, x + 17, y + 21, kWhite);
      } else {
        // Low in the cell: the game writes the holder's label and captain mark over its
        // top rows, so those fall on the hair above the brow and the eyes stay clear.
        Canvas face = DrawFace(r, FaceView::Front).Crop(8, 0, 32, 26);
        c.Blit(face, x, y + kFaceDrop);
      }
    }
  }
  return c;
}

Canvas CharSelect(const FontCells& font) {
  Canvas c(368, 272);
  Backplate(c, Rgb{72, 32, 40}, Rgb{24, 16, 24}, 4);
  DrawText(c, font, 72, 32, U"きゃらくたー　せれくと");
  DrawText(c, font, 232, 32, U"だい");
  c.Line(282, 39, 288, 32, kWhite);  // "of" between the match number and the count
  c.Line(283, 39, 289, 32, kInk);
  DrawText(c, font, 304, 32, U"しあい");
  const int ox[4] = {80, 80, 192, 192}, oy[4] = {56, 136, 56, 136};
  const Rgb tags[4] = {{232, 56, 56}, {56, 104, 232}, {48, 168, 64}, {232, 168, 32}};
  for (int p = 0; p < 4; ++p) {
    int x = ox[p] - 6, y = oy[p] - 6;
    Window(c, x, y, x + 108, y + 76, Rgb{20, 16, 32}, Shade(tags[p], 1.1));
    c.Rect(x + 2, y + 2, x + 106, y + 4, tags[p]);
    c.Ellipse(ox[p] + 80, oy[p] + 56, 14, 3, Rgb{50, 40, 60});  // where the figure stands
  }
  // The standings: the game writes each total (times 100, up to six digits and a sign)
  // ending at x + 16 on row 232 and the rank with "とう" from x on row 240, so each box
  // spans x - 32 .. x + 24 inside its border, with its colour strip above the digits.
  Window(c, 20, 222, 340, 256, Rgb{20, 16, 32}, Rgb{200, 160, 120});
  for (int p = 0; p < 4; ++p) {
    int x = 64 + 80 * p;
    Window(c, x - 36, 226, x + 28, 252, Rgb{20, 16, 32}, Shade(tags[p], 1.1));
    c.Rect(x - 34, 228, x + 26, 230, tags[p]);
  }
  return c;
}

}  // namespace

Canvas DrawScreen(int which, const FontCells& font) {
  switch (which) {
    case 0: return Title(font);
    case 1: return Exhibition(font);
    case 2: return TeamSelect(font);
    default: return CharSelect(font);
  }
}

// Team colours and the character faces. A face cell is 48 x 48 with the head centred
// at (24, 12); the body frames leave that spot free. Front is a three-quarter view
// looking right, side a profile looking right, rear a three-quarter view from behind,
// back the back of the head. Characters differ by hair style and colour, eyes, skin
// and one accessory.
#include <cmath>

#include "tools/assets/assets.h"

namespace {

constexpr double kHx = 24, kHy = 12, kHr = 9;

const Rgb kHairColours[10] = {
    {40, 36, 48},   {112, 64, 32},  {240, 208, 96}, {200, 56, 40},  {208, 208, 224},
    {56, 96, 216},  {56, 160, 80},  {240, 128, 176}, {136, 72, 192}, {240, 136, 40},
};
const Rgb kEyeColours[6] = {{40, 40, 120}, {120, 60, 20}, {30, 130, 60},
                            {170, 30, 40}, {20, 120, 170}, {140, 60, 170}};
const Rgb kSkins[3] = {{252, 220, 188}, {236, 196, 156}, {196, 144, 104}};

struct Look {
  int style;      // 0 short, 1 spiky, 2 long, 3 ponytail, 4 bob, 5 twin tails, 6 cap, 7 bun
  Rgb hair, eye, skin;
  int eyeStyle;   // 0 round, 1 narrow, 2 big
  int accessory;  // 0 none, 1 ribbon, 2 glasses, 3 headband
  Rgb accent;
};

Look LookOf(int cell) {
  // Cell 59 is the second face of roster 29: the same person, changed hair and eyes.
  int r = cell == 59 ? 29 : cell;
  Look k;
  k.style = r % 8;
  k.hair = kHairColours[(r + 3 * (r / 24)) % 10];  // no two share both style and colour
  k.eye = kEyeColours[(r * 5 + r / 3) % 6];
  k.skin = kSkins[(r * 7 / 5) % 3 == 2 && r % 4 == 1 ? 2 : (r / 5) % 2];
  k.eyeStyle = (r / 2 + r / 7) % 3;
  k.accessory = (r * 3 / 4 + r / 9) % 4;
  k.accent = TeamColour(r < 48 ? r / 6 : r % 8).main;
  if (cell == 59) {
    k.hair = Rgb{248, 248, 248};
    k.eye = Rgb{220, 30, 30};
    k.style = 2;
    k.accessory = 0;
  }
  return k;
}

void Eye(Canvas& c, int x, int y, const Look& k, bool narrow) {
  int h = k.eyeStyle == 1 ? 1 : (k.eyeStyle == 2 ? 3 : 2);
  int w = narrow ? 1 : 2;
  c.Rect(x, y - 1, x + w, y, kInk);  // brow line of the lid
  for (int j = 0; j < h; ++j) c.Rect(x, y + j, x + w, y + j + 1, j == 0 ? kInk : k.eye);
  if (k.eyeStyle == 2) c.Set(x, y + 1, Rgb{255, 255, 255});
}

void HairBackLayer(Canvas& c, const Look& k, FaceView v) {
  Rgb dark = Shade(k.hair, 0.8);
  switch (k.style) {
    case 2:  // long hair falls behind the shoulders, rounded at the ends
      if (v == FaceView::Side) {
        c.Rect(14, 10, 26, 22, dark);
        c.Ellipse(20, 22, 6, 3, dark);
      } else {
        c.Rect(15, 10, 34, 21, dark);
        c.Ellipse(24.5, 21, 9.5, 3.5, dark);
      }
      break;
    case 3:  // ponytail at the back of the head
      if (v == FaceView::Back) c.Rect(22, 12, 27, 28, dark);
      else c.Stroke(v == FaceView::Rear ? 25 : 14, 8, v == FaceView::Rear ? 22 : 10, 24, 4, dark);
      break;
    case 4:
      c.Ellipse(kHx, 14, 11, 9, dark);
      break;
    case 5:  // twin tails
      if (v != FaceView::Side) {
        c.Stroke(13, 10, 10, 25, 4, dark);
        c.Stroke(35, 10, 38, 25, 4, dark);
      } else {
        c.Stroke(18, 9, 14, 25, 4, dark);
      }
      break;
    case 7:
      c.Disc(v == FaceView::Side ? 17 : (v == FaceView::Front ? 21 : 24), 2.5, 3.5, dark);
      break;
    default:
      break;
  }
}

// The hair over the top of the head; `face` is where the face shows (front and side).
void HairTop(Canvas& c, const Look& k, FaceView v) {
  Rgb hl = Shade(k.hair, 1.25);
  double fx = v == FaceView::Front ? 29 : (v == FaceView::Side ? 32 : 0);
  if (v == FaceView::Back) {
    c.Ellipse(kHx, kHy - 0.5, kHr + 0.8, kHr + 0.6, k.hair);
  } else if (v == FaceView::Rear) {
    c.Ellipse(kHx - 1, kHy - 0.5, kHr + 0.8, kHr + 0.6, k.hair);
  } else {
    // cap of hair, leaving the face below y 10 and in front of the hairline free
    for (int y = 1; y <= 22; ++y)
      for (int x = 12; x <= 36; ++x) {
        double dx = (x + 0.5 - kHx) / (kHr + 0.8), dy = (y + 0.5 - (kHy - 0.5)) / (kHr + 0.6);
        if (dx * dx + dy * dy > 1) continue;
        bool faceArea = y >= 8 && x >= fx - 9 && y >= 8 + (x < fx - 6 ? (fx - 6 - x) * 1.2 : 0);
        if (k.style == 6) faceArea = faceArea && y >= 9;
        if (!faceArea) c.Set(x, y, k.hair);
      }
    // a fringe of locks over the brow
    for (int i = 0; i < 4; ++i) {
      int x = static_cast<int>(fx) - 7 + 3 * i;
      c.Rect(x, 8, x + 2, 9 + (i % 2), k.hair);
    }
  }
  // style marks on top
  switch (k.style) {
    case 1:  // spikes
      for (int i = 0; i < 4; ++i) {
        double x = 16 + 5 * i;
        c.Polygon({{x - 2, 5}, {x + 2, 5}, {x + 1, -0.5 + (i % 2)}}, k.hair);
      }
      break;
    case 6:  // a cap in the accent colour
      c.Ellipse(kHx, 5, 10, 4.5, k.accent);
      c.Rect(14, 5, 35, 7, k.accent);
      if (v == FaceView::Front || v == FaceView::Side) c.Rect(28, 6, 38, 8, Shade(k.accent, 0.7));
      break;
    default:
      break;
  }
  c.Rect(19, 3, 24, 4, hl);  // shine
}

}  // namespace

TeamColours TeamColour(int team) {
  static const TeamColours kColours[kTeams] = {
      {{96, 208, 224}, {248, 248, 248}, {40, 56, 112}, {32, 32, 48}, {96, 208, 224}},
      {{70, 128, 255}, {255, 232, 96}, {232, 232, 240}, {64, 40, 32}, {70, 128, 255}},
      {{176, 16, 48}, {248, 216, 216}, {56, 48, 56}, {24, 24, 24}, {176, 16, 48}},
      {{72, 168, 16}, {240, 224, 144}, {104, 72, 40}, {56, 40, 24}, {72, 168, 16}},
      {{144, 64, 240}, {224, 208, 255}, {40, 32, 56}, {24, 16, 40}, {144, 64, 240}},
      {{232, 208, 32}, {208, 48, 40}, {64, 64, 72}, {160, 40, 32}, {232, 208, 32}},
      {{216, 64, 192}, {255, 240, 248}, {248, 248, 248}, {120, 40, 100}, {216, 64, 192}},
      {{208, 212, 224}, {80, 128, 255}, {72, 80, 104}, {40, 48, 80}, {80, 128, 255}},
  };
  return kColours[((team % kTeams) + kTeams) % kTeams];
}

Canvas DrawFace(int cell, FaceView v) {
  Canvas c(48, 48);
  const Look k = LookOf(cell);
  HairBackLayer(c, k, v);
  // head and ears
  c.Ellipse(kHx, kHy, kHr, kHr + 0.4, k.skin);
  if (v == FaceView::Front) c.Ellipse(16, 13, 1.6, 2.2, k.skin);
  if (v == FaceView::Side) {
    c.Ellipse(23, 13, 1.6, 2.2, Shade(k.skin, 0.9));
    c.Rect(33, 11, 35, 14, k.skin);  // nose
  }
  if (v == FaceView::Rear) c.Ellipse(29, 13, 1.6, 2.2, k.skin);
  if (v == FaceView::Back) {
    c.Ellipse(14.5, 13, 1.4, 2, k.skin);
    c.Ellipse(33.5, 13, 1.4, 2, k.skin);
  }
  HairTop(c, k, v);
  if (v == FaceView::Rear) {  // a glimpse of cheek and ear past the hair
    c.Ellipse(32, 15, 1.8, 3, k.skin);
    c.Ellipse(29.5, 13, 1.5, 2, Shade(k.skin, 0.9));
  }
  // face details
  if (v == FaceView::Front) {
    Eye(c, 24, 12, k, false);
    Eye(c, 30, 12, k, true);
    c.Rect(27, 18, 30, 19, Shade(k.skin, 0.6));
    c.Set(21, 16, Shade(Rgb{248, 150, 150}, 1.0));
    if (k.accessory == 2) {
      c.Frame(23, 11, 27, 15, kInk);
      c.Frame(29, 11, 32, 15, kInk);
      c.Set(27, 12, kInk);
      c.Set(28, 12, kInk);
    }
  } else if (v == FaceView::Side) {
    Eye(c, 30, 12, k, false);
    c.Rect(31, 18, 33, 19, Shade(k.skin, 0.6));
    if (k.accessory == 2) c.Frame(29, 11, 33, 15, kInk);
  }
  // accessories over the hair
  if (k.accessory == 1) {
    int x = v == FaceView::Front ? 16 : (v == FaceView::Side ? 18 : (v == FaceView::Rear ? 20 : 22));
    c.Polygon({{x - 3.0, 1}, {x + 0.5, 3}, {x - 3.0, 6}}, k.accent);
    c.Polygon({{x + 4.0, 1}, {x + 0.5, 3}, {x + 4.0, 6}}, k.accent);
    c.Rect(x - 1, 2, x + 2, 5, Shade(k.accent, 0.7));
  } else if (k.accessory == 3) {
    for (int x = 14; x <= 34; ++x)
      for (int y = 5; y <= 6; ++y)
        if (c.Opaque(x, y)) c.Set(x, y, k.accent);
  }
  c.Outline();
  return c;
}

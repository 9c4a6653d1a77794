// Body sheets: 120 frames of 48 x 48, 10 across and 12 down, one sheet per team and
// mode. A frame is a little figure without its head: the game lays the character's
// face picture under the frame so that the head sits where the frame leaves room for
// it. Each pose is given as hand and foot targets around the head (local units: the
// head centre at the origin, up is -y, the figure faces +x); elbows and knees follow
// by two-bone reach. The head spot of most frames is (24, 12); the few frames whose
// face the game turns or shifts on its own get the spot where that face lands.
#include <algorithm>
#include <cmath>
#include <optional>

#include "tools/assets/assets.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// The same skin on each team's sheet: TeamColour supplies the other four colours of a figure.
constexpr Rgb kSkin{244, 204, 168};

// Serves both as a point and as an offset. y grows downward, so a positive angle turns +x towards
// +y, clockwise on the screen.
struct V {
  double x = 0, y = 0;
};
V operator+(V a, V b) { return {a.x + b.x, a.y + b.y}; }
V operator-(V a, V b) { return {a.x - b.x, a.y - b.y}; }
V operator*(V a, double k) { return {a.x * k, a.y * k}; }
double Len(V a) { return std::sqrt(a.x * a.x + a.y * a.y); }

// kBall, kArm and kLongArm each select a separate painter that ignores the hand and foot targets,
// and kBlank skips the frame. kBack and kWater only modify what is drawn.
enum Flags : unsigned {
  kBack = 1,     // seen from behind
  kWater = 2,    // standing in water: hidden below the surface line
  kBall = 4,     // curled up, spinning (drawn with its own head)
  kArm = 8,      // a stretched arm alone
  kLongArm = 16, // a stretched arm holding out an item
  kBlank = 32,   // never drawn
};

// Hands and feet are in local units around the head, while head and waterRow are in frame pixels.
// The targets are wishes: PaintFigure pulls in those the limbs can't reach. N limbs are painted
// last at full colour, F limbs first and darkened.
struct Pose {
  double lean = 0;  // degrees, forward positive
  V handN, handF, footN, footF;
  unsigned flags = 0;
  V head{24, 12};  // head spot in the frame
  // Only the direction counts, since it goes through atan2. {-1, 0} lays the figure with its feet
  // to the right of the head, {1, 0} with its feet to the left.
  V up{0, -1};     // which way the head's top points in the frame
  // Read only when kWater is set; from this row down the figure is erased.
  double waterRow = 32;
  // Multiplies upper arm and forearm alike; the legs keep their length.
  double armScale = 1;
};

// Hands come before feet and near before far. Head spot, up vector, water row and arm scale stay
// at their defaults, so callers change those on the returned pose.
Pose P(double lean, V hn, V hf, V fn, V ff, unsigned flags = 0) {
  Pose p;
  p.lean = lean;
  p.handN = hn;
  p.handF = hf;
  p.footN = fn;
  p.footF = ff;
  p.flags = flags;
  return p;
}

// With the usual head spot at row 12, a foot at y 33 lands on row 45, which leaves room for the
// shoe and its outline within the 48 rows.
const V kStandN{2, 33}, kStandF{-2, 33};

// Arms stretched up to a ceiling or a climbing hold reach higher than a chibi's arms.
Pose Long(Pose p) {
  // Arm length goes from 10.5 to 16.8 units. A hand at (9, 2) is about 12.7 from an upright
  // shoulder at (0, 11), out of reach at the normal scale.
  p.armScale = 1.6;
  return p;
}

// Hands on a ceiling or a hold above the head, seen from behind: wide enough to show
// beside the back of the head, which is drawn over the body.
Pose Hanging(Pose p) {
  // Gives arms of 21 units. A target such as (14, -6) is still about 22 away from the shoulder, so
  // Reach shortens it slightly along the same line.
  p.armScale = 2.0;
  return p;
}

// Stands for sheet cells with no pose, so that a lookup by frame number has a result for any
// number.
Pose Blank() {
  Pose p;
  p.flags = kBlank;
  return p;
}

// The frames of the fighting sheet; the race and danmaku sheets replace some.
Pose FightFrame(int f) {
  switch (f) {
    case 0: return P(0, {3, 19}, {-3, 19}, kStandN, kStandF);
    case 1: return P(3, {6, 18}, {-5, 18}, {5, 33}, {-4, 32});
    // The previous pose with near and far limbs exchanged. The targets are the same, but the
    // shading and overlap swap, which makes the opposite step.
    case 2: return P(3, {-5, 18}, {6, 18}, {-4, 32}, {5, 33});
    case 3: return P(15, {8, 13}, {-7, 19}, {8, 31}, {-8, 28});
    case 4: return P(10, {7, 19}, {-2, 21}, {5, 26}, {-3, 26});
    case 5: return Long(P(0, {9, 2}, {-8, 3}, {6, 26}, {-3, 30}));
    case 6: return P(-20, {9, 11}, {-7, 9}, {5, 33}, {-4, 33});
    case 7: return P(25, {-5, 11}, {-9, 14}, {4, 32}, {-5, 32});
    case 8: return P(-35, {9, 5}, {4, 3}, {9, 28}, {4, 30});
    case 9: return P(-45, {10, 3}, {6, 1}, {11, 25}, {6, 29});
    case 10: return P(-30, {10, 7}, {6, 3}, {11, 27}, {5, 30});
    case 11: return P(40, {-8, 12}, {-10, 7}, {-10, 27}, {-6, 30});
    case 12: {
      // Lying down: with up at {-1, 0} the body runs to the right of the head. A foot at (1, 33)
      // maps to x 11 + 33 = 44, y 24 - 1 = 23, which is why the head spot sits near the left edge.
      Pose p = P(0, {3, 20}, {-2, 20}, {1, 33}, {-1, 33});
      p.head = {11, 24};
      p.up = {-1, 0};
      return p;
    }
    case 13: {
      Pose p = P(0, {8, 14}, {-7, 13}, {4, 33}, {-3, 32});
      p.head = {12, 24};
      p.up = {-1, 0};
      return p;
    }
    case 14: return Long(P(0, {8, -5}, {-8, -5}, {3, 33}, {-3, 33}, kBack));
    case 15: return Long(P(0, {7, -7}, {-7, -7}, {3, 32}, {-3, 32}, kBack));
    case 18: return P(-5, {-9, 7}, {3, 18}, {5, 33}, {-3, 33});
    case 19: return P(0, {-7, 2}, {-2, 16}, {5, 33}, {-3, 33});
    case 20: return P(15, {11, 16}, {-4, 18}, {6, 33}, {-4, 33});
    case 21: return P(10, {13, 12}, {-5, 16}, {6, 33}, {-4, 33});
    case 22: return P(-8, {-10, 11}, {3, 16}, {4, 33}, {-4, 33});
    case 23: return P(0, {-7, 1}, {5, 14}, {5, 33}, {-4, 33});
    case 24: return P(12, {12, 17}, {6, 14}, {7, 33}, {-3, 33});
    case 25: return Long(P(0, {9, 0}, {-9, 0}, {2, 32}, {-2, 32}));
    case 26: return Long(P(2, {9, 0}, {-9, 0}, {5, 33}, {-4, 32}));
    case 27: return Long(P(2, {9, 0}, {-9, 0}, {-4, 32}, {5, 33}));
    case 28: return Long(P(10, {9, 0}, {-8, 0}, {8, 31}, {-7, 29}));
    case 29: return P(20, {14, 10}, {12, 12}, {6, 31}, {-6, 31});
    case 30: return P(12, {13, 6}, {11, 8}, {5, 32}, {-5, 32});
    // Both numbers return the same pose; DrawBodySheet tells them apart by frame number and turns
    // the second by half a revolution. The empty targets are never read.
    case 31:
    case 32: return P(0, {}, {}, {}, {}, kBall);
    case 33: return Hanging(P(0, {14, -6}, {-13, 2}, {4, 29}, {-3, 33}, kBack));
    case 39: return P(-5, {7, 12}, {4, 14}, {5, 33}, {-4, 33});
    case 40: return P(5, {14, 12}, {5, 13}, {5, 33}, {-4, 33});
    case 41: return P(8, {6, 13}, {14, 11}, {5, 33}, {-4, 33});
    case 42: return P(15, {15, 10}, {-4, 16}, {7, 33}, {-6, 33});
    case 43: return P(-5, {5, 11}, {-3, 13}, {9, 23}, {-1, 33});
    case 44: return P(-15, {4, 11}, {-6, 11}, {16, 21}, {-2, 33});
    case 45: return P(0, {-6, 14}, {6, 14}, {3, 33}, {-3, 33}, kBack);
    case 46: return P(0, {-9, 11}, {9, 11}, {-5, 30}, {2, 33}, kBack);
    case 47: return P(-20, {-6, 9}, {5, 16}, {15, 19}, {-1, 33}, kBack);
    case 48: return P(30, {11, 20}, {-6, 17}, {14, 32}, {-6, 30});
    case 49: return Long(P(-5, {9, 0}, {-2, 16}, {5, 31}, {-4, 31}));
    case 50: return P(-5, {8, 7}, {7, 10}, {5, 33}, {-4, 33});
    case 51: return P(20, {13, 14}, {11, 16}, {5, 32}, {-5, 32});
    case 52: return P(35, {13, 18}, {10, 20}, {5, 31}, {-9, 30});
    case 53: return P(10, {6, 13}, {-4, 16}, {5, 32}, {-5, 32});
    case 54: return P(0, {}, {}, {}, {}, kArm);
    case 55: return P(0, {12, 12}, {-10, 12}, {3, 33}, {-3, 33});
    case 56: return P(0, {12, 12}, {-12, 12}, {3, 33}, {-3, 33}, kBack);
    case 57: return P(0, {12, 12}, {-11, 12}, {4, 33}, {-4, 33});
    case 58: return P(30, {8, 17}, {6, 19}, {6, 26}, {3, 27});
    case 59: return P(0, {11, 1}, {-11, 1}, {4, 32}, {-4, 32}, kBack);
    case 60: return P(0, {11, 0}, {-9, 2}, {4, 33}, {-4, 33});
    case 61: return P(10, {10, 16}, {9, 18}, {6, 32}, {-6, 32});
    case 62: return P(-5, {14, 8}, {13, 10}, {6, 33}, {-5, 33});
    case 63: return P(15, {4, 18}, {-7, 16}, {6, 31}, {-4, 31});
    case 64: return P(15, {9, 9}, {-7, 16}, {6, 31}, {-4, 31});
    case 65: return P(0, {9, 14}, {-9, 14}, {7, 33}, {-7, 33});
    case 66: return P(0, {11, 7}, {-9, 14}, {7, 33}, {-7, 33});
    case 67: return P(10, {7, 21}, {-4, 22}, {6, 26}, {-5, 26});
    case 68: return P(0, {10, 5}, {8, 7}, {3, 33}, {-3, 33});
    case 69: return P(10, {13, 6}, {11, 8}, {6, 33}, {-5, 33});
    case 70: return P(15, {11, 12}, {-6, 14}, {6, 33}, {-5, 33});
    case 71: return P(0, {-7, 14}, {2, 14}, {6, 32}, {-6, 32});
    case 72: return Long(P(0, {10, 0}, {-9, 0}, {4, 31}, {-4, 31}));
    case 73: return P(60, {17, 13}, {15, 15}, {-8, 28}, {-10, 26});
    case 74: return P(45, {15, 5}, {13, 7}, {-6, 28}, {-8, 30});
    case 75: return P(0, {5, 18}, {-5, 18}, kStandN, kStandF);
    case 76: {
      // Lying the other way round: up at {1, 0} sends the feet to x 36 - 33 = 3, so the head spot
      // moves to the right side.
      Pose p = P(0, {4, -8}, {2, -8}, {1, 33}, {-1, 33});
      p.head = {36, 24};
      p.up = {1, 0};
      return p;
    }
    case 77: return P(0, {9, 7}, {-6, 12}, kStandN, kStandF);
    case 78: return P(20, {13, 18}, {-4, 18}, {6, 31}, {-6, 31});
    case 79: return P(5, {7, 16}, {5, 18}, {5, 26}, {-5, 26});
    case 80: return P(20, {16, 12}, {-6, 16}, {8, 32}, {-8, 31});
    case 81: return P(0, {6, 16}, {-6, 16}, {5, 33}, {-5, 33}, kBack);
    case 82: return Long(P(0, {8, -4}, {-8, -4}, {4, 33}, {-4, 33}, kBack));
    case 83: return P(10, {14, 10}, {-6, 14}, {6, 31}, {-6, 31});
    case 84: return P(5, {9, 5}, {-4, 16}, {6, 31}, {-6, 31});
    case 85: return P(15, {8, 13}, {-7, 19}, {8, 31}, {-8, 28});
    case 86: return P(5, {13, 12}, {12, 14}, {6, 33}, {-6, 33});
    case 87: return P(25, {9, 14}, {-8, 16}, {8, 31}, {-8, 30});
    case 88: return P(25, {-7, 16}, {9, 13}, {-8, 30}, {8, 31});
    case 89: return P(35, {11, 10}, {9, 12}, {4, 32}, {-10, 29});
    case 90: return P(0, {8, 3}, {-6, 3}, {5, 33}, {-5, 33});
    case 91: return P(0, {9, 8}, {-7, 1}, {5, 33}, {-5, 33});
    case 92: return P(0, {9, -1}, {7, 0}, {1, 33}, {-1, 32});
    case 93: return P(0, {7, 10}, {-7, 10}, {3, 31}, {-3, 31});
    case 94: return P(5, {7, 8}, {-6, 12}, {7, 28}, {-4, 33});
    case 95: return P(5, {-6, 12}, {7, 8}, {-5, 33}, {6, 28});
    case 96: return P(0, {}, {}, {}, {}, kLongArm);
    case 97: return P(20, {11, 20}, {7, 22}, {6, 30}, {-6, 30});
    case 98: return P(15, {7, 20}, {4, 22}, {5, 28}, {-5, 28});
    case 99: return Long(P(0, {7, -7}, {-7, -5}, {2, 34}, {-2, 34}, kBack));
    case 100: return P(25, {13, 14}, {-6, 14}, {6, 31}, {-6, 31});
    case 101: return P(35, {15, 16}, {-4, 16}, {5, 31}, {-7, 31});
    case 102: return P(10, {13, 12}, {3, 14}, {6, 32}, {-6, 32});
    case 103: return P(12, {5, 14}, {14, 11}, {6, 32}, {-6, 32});
    case 104: return P(15, {15, 9}, {-2, 14}, {6, 31}, {-6, 31});
    case 105: return P(15, {3, 14}, {15, 12}, {6, 31}, {-6, 31});
    case 106: return P(10, {14, 14}, {13, 16}, {6, 32}, {-6, 32});
    // The head spot is two rows higher than usual, and the whole body moves with it because each
    // local point is mapped from the head. BodyHeadSpot reports the same spot, so face and body
    // stay together.
    case 110: { Pose p = Hanging(P(0, {14, -6}, {-14, -6}, {3, 30}, {-3, 30}, kBack)); p.head = {24, 10}; return p; }
    case 111: { Pose p = Hanging(P(0, {13, -8}, {-14, -5}, {4, 28}, {-3, 31}, kBack)); p.head = {24, 10}; return p; }
    case 112: { Pose p = Hanging(P(0, {13, -9}, {-13, -9}, {2, 33}, {-2, 33}, kBack)); p.head = {24, 10}; return p; }
    case 113: { Pose p = Hanging(P(0, {14, -7}, {-14, -7}, {3, 32}, {-3, 31}, kBack)); p.head = {24, 11}; return p; }
    case 114: { Pose p = Hanging(P(0, {10, 6}, {-14, -6}, {4, 28}, {-4, 28}, kBack)); p.head = {24, 10}; return p; }
    // The scale set afterwards replaces the 1.6 from Long. The near hand at (4, -12) is over 23
    // units from the shoulder and still gets shortened to the arm's length.
    case 115: { Pose p = Long(P(0, {4, -12}, {-11, -4}, {2, 33}, {-2, 33}, kBack)); p.armScale = 2.1; return p; }
    case 116: return Long(P(0, {6, -7}, {-4, -7}, {8, 22}, {-2, 30}));
    case 117: return Long(P(-10, {6, -7}, {-4, -7}, {7, 10}, {-2, 28}));
    // The near foot asks for more than the leg has. Leaning back 20 degrees puts the hip near
    // (3.6, 18.4), about 16.4 from (5, 2), so Reach stops the foot at about (4.8, 4.0).
    case 118: return Long(P(-20, {6, -7}, {-4, -7}, {5, 2}, {-3, 26}));
    // Numbers without a case, such as 16 or 119, become blank cells.
    default: return Blank();
  }
}

// An empty result means the fighting pose stays in use. A pose returned here replaces the fighting
// one whole, flags included: frame 96 is a stretched arm there and a swimmer here.
std::optional<Pose> RaceFrame(int f) {
  // Adds the flag with |= so that flags already on the pose survive.
  auto water = [](Pose p, double row) {
    p.flags |= kWater;
    p.waterRow = row;
    return p;
  };
  // Swimming strokes share one pair of trailing feet and differ in lean, hands and head spot. A
  // lean of 80 degrees puts the hip about 10 units behind the neck, close to the head's height.
  auto swim = [](double lean, V hn, V hf, V head) {
    Pose p = P(lean, hn, hf, {-20, 14}, {-21, 18});
    p.head = head;
    return p;
  };
  switch (f) {
    case 40: return P(-20, {9, 14}, {-6, 10}, {12, 33}, {6, 33});
    case 41: return P(30, {11, 16}, {-8, 8}, {3, 33}, {-7, 30});
    case 50: return P(20, {9, 14}, {5, 16}, {6, 33}, {-6, 32});
    case 51: return P(35, {11, 14}, {7, 16}, {4, 33}, {-10, 30});
    case 52: return P(60, {15, 10}, {13, 12}, {-10, 26}, {-12, 24});
    case 53: return P(55, {14, 8}, {12, 12}, {-9, 28}, {-11, 22});
    case 60: return P(10, {9, 10}, {-6, 16}, {6, 33}, {-5, 33});
    case 61: return P(15, {15, 9}, {-6, 16}, {6, 33}, {-5, 33});
    case 62: return P(18, {15, 8}, {-6, 16}, {8, 31}, {-7, 30});
    case 63: return P(18, {15, 8}, {-6, 16}, {-6, 30}, {7, 31});
    case 64: case 65: case 66: case 67: {
      // Odd and even frames swap the feet for a two-step walk, while the surface climbs one row
      // per frame: 32, 31, 30, 29.
      Pose p = water(P(25, {8, 15}, {-6, 16}, f % 2 ? V{5, 33} : V{-4, 33}, f % 2 ? V{-4, 33} : V{5, 33}), 32 - (f - 64));
      p.head = {39, 12};
      return p;
    }
    case 70: return water(P(0, {5, 17}, {-5, 17}, kStandN, kStandF), 32);
    case 71: return water(P(-5, {-9, 7}, {3, 18}, {5, 33}, {-3, 33}), 32);
    case 72: return water(P(0, {3, -5}, {-2, 16}, {5, 33}, {-3, 33}), 32);
    case 73: return water(P(15, {11, 16}, {-4, 18}, {6, 33}, {-4, 33}), 32);
    case 74: return water(P(0, {3, -10}, {-1, -10}, {2, 32}, {-2, 32}), 32);
    case 75: return water(P(20, {14, 10}, {12, 12}, {6, 31}, {-6, 31}), 31);
    case 80: return swim(80, {9, 6}, {-3, 13}, {40, 12});
    case 81: return swim(80, {7, 13}, {2, 15}, {40, 12});
    case 82: return swim(80, {-5, 13}, {10, 5}, {40, 12});
    case 83: {
      Pose p = P(0, {4, 18}, {-3, 18}, {1, 33}, {-1, 33});
      // The head spot lies beyond the 48-pixel frame. That works because the head isn't painted
      // here and the body runs left from it: the neck lands at x 44.5 and the feet at x 20.
      p.head = {53, 24};
      p.up = {1, 0};
      return p;
    }
    case 84: return swim(70, {9, -2}, {7, 2}, {24, 12});
    case 85: return swim(70, {9, 9}, {-2, 13}, {24, 12});
    case 86: return swim(70, {4, 13}, {9, 7}, {24, 12});
    case 87: return swim(70, {10, 5}, {0, 12}, {24, 12});
    case 88: return swim(70, {2, 13}, {10, 9}, {24, 12});
    case 90: case 92: return Long(P(20, {10, -3}, {-9, -1}, {-4, 30}, {2, 32}));
    case 91: case 93: return P(20, {8, 2}, {-6, 6}, {2, 32}, {-4, 30});
    case 94: return Long(P(10, {10, -3}, {-10, 0}, {-3, 30}, {3, 32}));
    case 95: return Long(P(10, {8, 4}, {-10, -3}, {3, 32}, {-3, 30}));
    case 96: { Pose p = swim(60, {-8, 4}, {4, 12}, {24, 11}); return p; }
    case 97: return swim(60, {13, 4}, {9, 8}, {24, 12});
    case 98: return swim(60, {7, 12}, {3, 14}, {24, 12});
    default: return std::nullopt;
  }
}

// Same contract as RaceFrame: an empty result keeps the fighting pose.
std::optional<Pose> DanmakuFrame(int f) {
  // Feet behind the head for the flying poses that share them.
  const V trailN{-6, 30}, trailF{-10, 28};
  switch (f) {
    case 90: return P(30, {7, 14}, {-8, 10}, trailN, trailF);
    case 91: return P(15, {9, 8}, {-6, 6}, {-2, 32}, {-7, 30});
    case 92: return P(20, {-8, 6}, {2, 14}, trailN, trailF);
    case 93: return P(20, {13, 11}, {2, 14}, trailN, trailF);
    case 94: return P(25, {12, 18}, {-4, 14}, trailN, trailF);
    case 95: return P(10, {9, 10}, {7, 12}, {-3, 30}, {-7, 28});
    case 96: return P(10, {14, 9}, {12, 11}, {-3, 30}, {-7, 28});
    case 97: return P(10, {13, 14}, {-6, 12}, {-3, 30}, {-7, 28});
    case 98: return P(0, {11, 8}, {-11, 8}, {3, 31}, {-3, 31});
    case 99: return P(0, {12, 10}, {-12, 10}, {4, 31}, {-4, 31}, kBack);
    case 100: return Long(P(20, {9, 0}, {-8, 0}, trailN, trailF));
    case 101: return P(30, {11, 10}, {-8, 12}, trailN, trailF);
    case 102: return P(-30, {10, 4}, {6, 0}, {8, 28}, {4, 30});
    case 103: return P(-40, {9, 2}, {4, -2}, {9, 26}, {4, 29});
    case 110: {
      Pose p = P(0, {8, 6}, {-6, 4}, {3, 33}, {-3, 31});
      // As with the race frame at the same spot, the head lies outside the frame and the body
      // extends left into it.
      p.head = {53, 24};
      p.up = {1, 0};
      return p;
    }
    case 111: return P(-20, {9, 6}, {-6, 8}, {6, 30}, {-2, 32});
    default: return std::nullopt;
  }
}

// Two-bone reach from root toward target; bendSign picks the side of the joint.
V Joint(V root, V target, double a, double b, double bendSign) {
  // Law of cosines on the triangle root, joint, target. The angle at the root comes from sides a
  // and dist, then the unit direction to the target is turned by that angle and scaled to a.
  V d = target - root;
  double len = Len(d);
  // Without a direction to normalise, the joint hangs straight down from the root.
  if (len < 1e-6) return root + V{0, a};
  // Keeps the triangle possible and the divisor above zero: the distance stays just above |a - b|
  // and just below a + b. A standing leg with a = 7.5, b = 7 and distance 14.14 gets a bend of
  // about 12 degrees at the hip.
  double dist = std::clamp(len, std::fabs(a - b) + 0.01, a + b - 0.01);
  double cosA = (a * a + dist * dist - b * b) / (2 * a * dist);
  double ang = std::acos(std::clamp(cosA, -1.0, 1.0)) * bendSign;
  V u = d * (1 / len);
  V r{u.x * std::cos(ang) - u.y * std::sin(ang), u.x * std::sin(ang) + u.y * std::cos(ang)};
  return root + r * a;
}

// Pulls a target that is too far back along its own line to the given length. Joint clamps only
// its own working distance, so without this the lower limb would be drawn stretched to the
// original target.
V Reach(V root, V target, double total) {
  V d = target - root;
  double len = Len(d);
  if (len <= total || len < 1e-6) return target;
  return root + d * (total / len);
}

struct Colours {
  Rgb shirt, trim, pants, shoes, skin;
};

// Turns local coordinates into frame pixels before drawing. It rotates and shifts but doesn't
// scale, so stroke widths and radii pass through unchanged. It keeps references to the canvas and
// the pose, and both must outlive it.
class FigurePainter {
 public:
  FigurePainter(Canvas& c, const Pose& p) : c_(c), p_(p) {
    // local (0,-1) must map onto the frame's up vector
    double ang = std::atan2(p.up.x, -p.up.y);
    // The default up vector {0, -1} gives angle 0, so upright poses are only shifted. {1, 0} gives
    // a quarter turn with sine 1.
    cos_ = std::cos(ang);
    sin_ = std::sin(ang);
  }
  // Rotation about the head centre followed by a shift to the head spot, so changing either in a
  // pose moves the whole body.
  V Map(V l) const { return {p_.head.x + l.x * cos_ - l.y * sin_, p_.head.y + l.x * sin_ + l.y * cos_}; }
  void Stroke(V a, V b, double w, Rgb col) {
    V A = Map(a), B = Map(b);
    c_.Stroke(A.x, A.y, B.x, B.y, w, col);
  }
  void Dot(V a, double r, Rgb col) {
    V A = Map(a);
    c_.Disc(A.x, A.y, r, col);
  }
  void Poly(std::initializer_list<V> pts, Rgb col) {
    std::vector<std::pair<double, double>> v;
    for (V q : pts) {
      V m = Map(q);
      v.push_back({m.x, m.y});
    }
    c_.Polygon(v, col);
  }

 private:
  Canvas& c_;
  const Pose& p_;
  double cos_, sin_;
};

// Paints from back to front, so the order of the calls decides what covers what: cape, far limbs,
// torso and costume, near leg, near arm. All geometry is worked out in local units and mapped on
// drawing, which lets lying poses use the same code.
void PaintFigure(Canvas& c, const Pose& p, const Colours& col, BodyMode mode) {
  FigurePainter f(c, p);
  const double rad = p.lean * kPi / 180;
  const V neck{0, 8.5};
  // Leaning pivots about the neck, which stays under the head, so a positive lean swings the hips
  // backward. At 0 degrees the hip is at (0, 19); at 90 it would be at (-10.5, 8.5).
  const V hip = neck + V{-std::sin(rad), std::cos(rad)} * 10.5;
  const V shoulder = neck + V{-std::sin(rad), std::cos(rad)} * 2.5;
  const bool back = p.flags & kBack;
  // The sign of bend marks the kind of limb: positive for a leg, negative for an arm. It isn't the
  // bendSign given to Joint.
  struct Limb {
    V root, target;
    double a, b, bend;
  };
  const double ua = 5.5 * p.armScale, fa = 5 * p.armScale;
  // Stopping 0.1 short of full length keeps a slight bend and stays inside the range that Joint
  // clamps to. The legs do the same with 14.4 against 7.5 + 7.
  Limb armN{shoulder, Reach(shoulder, p.handN, ua + fa - 0.1), ua, fa, -1};
  Limb armF{shoulder, Reach(shoulder, p.handF, ua + fa - 0.1), ua, fa, -1};
  Limb legN{hip, Reach(hip, p.footN, 14.4), 7.5, 7, 1};
  Limb legF{hip, Reach(hip, p.footF, 14.4), 7.5, 7, 1};
  // Computes both possible joints and chooses by their x. A fixed sign wouldn't do, because the
  // side it bends to flips when a limb points up instead of down.
  auto elbowOf = [](const Limb& l) {
    // knees bend forward, elbows back and down; a raised arm bends outward, away
    // from the face
    V j1 = Joint(l.root, l.target, l.a, l.b, 1), j2 = Joint(l.root, l.target, l.a, l.b, -1);
    bool firstForward = j1.x > j2.x;
    bool forward = l.bend > 0;
    // Applies to arms whose hand is more than 4 units above the shoulder: the elbow then goes to
    // the hand's side, right for a positive x and left otherwise.
    if (l.bend < 0 && l.target.y < l.root.y - 4) forward = l.target.x > 0;
    return forward == firstForward ? j1 : j2;
  };
  auto arm = [&](const Limb& l, double shade) {
    V e = elbowOf(l);
    Rgb sleeve = Shade(col.shirt, shade), skin = Shade(col.skin, shade);
    f.Stroke(l.root, e, 3.2, sleeve);
    // The danmaku costume has sleeves down to the wrist; in the other modes the forearm is bare.
    f.Stroke(e, l.target, 2.6, mode == BodyMode::Danmaku ? sleeve : skin);
    f.Dot(l.target, 1.6, skin);
  };
  auto leg = [&](const Limb& l, double shade) {
    V k = elbowOf(l);
    Rgb pants = Shade(col.pants, shade), skin = Shade(col.skin, shade), shoe = Shade(col.shoes, shade);
    f.Stroke(l.root, k, 3.6, pants);
    // Race mode wears shorts, so the shin takes the skin colour.
    f.Stroke(k, l.target, 3.0, mode == BodyMode::Race ? skin : pants);
    V dir = l.target - k;
    double len = Len(dir);
    // The zero-length case falls back to straight down, avoiding a division by zero.
    V u = len > 0 ? dir * (1 / len) : V{0, 1};
    V fwd{-u.y, u.x};  // the foot points forward
    // The perpendicular of a shin pointing down is (-1, 0), towards the heel, so it is flipped to
    // make the toes follow +x.
    if (fwd.x < 0) fwd = fwd * -1;
    f.Stroke(l.target + u * 0.5, l.target + u * 0.5 + fwd * 2.2, 2.4, shoe);
  };
  // a cape behind the body for the danmaku costume
  if (mode == BodyMode::Danmaku && !back) {
    // Painted before the rest so that limbs and torso cover it. It hangs from behind the shoulder
    // to 6 units below the hip.
    V s = shoulder + V{-1.5, 0};
    f.Poly({s + V{0, -1}, s + V{-2, 0}, hip + V{-7, 6}, hip + V{-1, 6}}, Shade(col.trim, 0.8));
  }
  // Far limbs at 0.72 brightness stand apart from the near ones: skin 244, 204, 168 becomes 176,
  // 147, 121.
  arm(armF, 0.72);
  leg(legF, 0.72);
  // torso
  f.Stroke(shoulder, hip, 7.2, back ? Shade(col.shirt, 0.88) : col.shirt);
  f.Stroke(neck + V{0, 0.5}, shoulder, 4, col.shirt);
  // Steps 1.2 units from the hip back towards the shoulder, along the leaning spine.
  V belt = hip + V{std::sin(rad), -std::cos(rad)} * 1.2;
  f.Stroke(belt + V{-0.5, 0}, belt + V{0.5, 0}, 6.6, mode == BodyMode::Race ? col.pants : col.trim);
  if (mode == BodyMode::Race && !back) {
    V mid = (shoulder + hip) * 0.5;
    f.Stroke(mid + V{-2.5, 0}, mid + V{2.5, 0}, 1.8, col.trim);  // a race stripe
  }
  if (back) {
    V mid = (shoulder + hip) * 0.5;
    f.Stroke(shoulder + V{0, 1.5}, mid, 1.2, Shade(col.shirt, 0.7));  // the back seam
  }
  if (mode == BodyMode::Danmaku) {
    // Follows the lean for 5 units past the hip. It covers the top of the far leg, while the near
    // leg is painted over it afterwards.
    f.Stroke(hip, hip + V{-std::sin(rad), std::cos(rad)} * 5, 8, Shade(col.shirt, 0.85));  // robe skirt
  }
  leg(legN, 1.0);
  arm(armN, 1.0);
}

// Hair, shoes and spokes are placed by angle from a0, so half a turn swaps top and bottom: the
// hair moves from (24, 22) to (24, 38), the shoes from (24, 39) to (24, 21).
void PaintBall(Canvas& c, const Colours& col, bool flipped) {
  c.Disc(24, 30, 10, col.shirt);
  c.Disc(24, 30, 6, Shade(col.shirt, 0.8));
  double a0 = flipped ? kPi : 0;
  for (int i = 0; i < 3; ++i) {
    double a = a0 + i * 2 * kPi / 3;
    c.Stroke(24, 30, 24 + 8 * std::cos(a), 30 + 8 * std::sin(a), 2, col.trim);
  }
  double hx = 24 + 8 * std::cos(a0 - kPi / 2), hy = 30 + 8 * std::sin(a0 - kPi / 2);
  c.Disc(hx, hy, 4, Rgb{56, 40, 40});  // the top of a head tucked in
  c.Disc(24 + 9 * std::cos(a0 + kPi / 2), 30 + 9 * std::sin(a0 + kPi / 2), 2.5, col.shoes);
  // The streaks don't depend on a0 and stay at the left in both frames.
  for (int i = 0; i < 3; ++i) c.Rect(2 + 2 * i, 26 + 4 * i, 8 + 2 * i, 27 + 4 * i, Rgb{240, 240, 255});
}

// Drawn straight in frame pixels, without the pose. The hand ends at x 45.5, inside the 48-pixel
// frame, and the streaks above the arm are left out when it holds an item.
void PaintStretchedArm(Canvas& c, const Colours& col, int row, bool item) {
  c.Stroke(1, row, 40, row, 3, col.shirt);
  c.Stroke(18, row, 42, row, 2.6, col.skin);
  c.Disc(43, row, 2.5, col.skin);
  if (!item)
    for (int i = 0; i < 3; ++i) c.Rect(4 + 6 * i, row - 4, 8 + 6 * i, row - 3, Rgb{255, 255, 255});
}

void PaintWaterLine(Canvas& c, double row) {
  int r = static_cast<int>(row);
  // Erases with the key colour, so the submerged part counts as empty when the outline is made.
  for (int y = r; y < 48; ++y)
    for (int x = 0; x < 48; ++x) c.Set(x, y, kKey);
  for (int x = 6; x < 42; ++x) {
    bool crest = ((x / 3) % 2) == 0;
    // Crests alternate every 3 columns. On the columns between them the pale pixel falls on row r
    // and the blue one below overwrites it, so pale shows only one row above the surface.
    c.Set(x, r - (crest ? 1 : 0), Rgb{200, 236, 255});
    c.Set(x, r, Rgb{90, 160, 230});
  }
}

// The single lookup behind both the drawing and the reported head spot, which keeps the two in
// step. Mode poses take precedence over the fighting pose.
Pose FramePose(int f, BodyMode mode) {
  Pose p = FightFrame(f);
  if (mode == BodyMode::Race)
    if (auto r = RaceFrame(f)) p = *r;
  if (mode == BodyMode::Danmaku)
    if (auto d = DanmakuFrame(f)) p = *d;
  return p;
}

}  // namespace

void BodyHeadSpot(int frame, BodyMode mode, int* x, int* y) {
  // Gives the spot for blank frames too, which is the default (24, 12). Only the position is
  // returned, not the direction of the head.
  Pose p = FramePose(frame, mode);
  *x = static_cast<int>(std::lround(p.head.x));
  *y = static_cast<int>(std::lround(p.head.y));
}

// Each frame is painted, cut at the water, outlined and then copied to its cell, in that order.
Canvas DrawBodySheet(int team, BodyMode mode) {
  const TeamColours t = TeamColour(team);
  Colours col{t.main, t.trim, t.pants, t.shoes, kSkin};
  Canvas sheet(480, 576);
  for (int f = 0; f < 120; ++f) {
    Pose p = FramePose(f, mode);
    if (p.flags & kBlank) continue;
    // A canvas per frame keeps the outline from seeing neighbouring cells.
    Canvas frame(48, 48);
    if (p.flags & kBall) PaintBall(frame, col, f == 32);
    else if (p.flags & kArm) PaintStretchedArm(frame, col, 23, false);
    else if (p.flags & kLongArm) PaintStretchedArm(frame, col, 16, true);
    else PaintFigure(frame, p, col, mode);
    // Must come before Outline, so that the contour follows the cut figure and the surface line.
    if (p.flags & kWater) PaintWaterLine(frame, p.waterRow);
    frame.Outline();
    // Column is the last digit and row the tens: frame 57 goes to (336, 240). The copy is unkeyed,
    // so empty pixels are copied as well.
    sheet.Blit(frame, (f % 10) * 48, (f / 10) * 48, false);
  }
  return sheet;
}

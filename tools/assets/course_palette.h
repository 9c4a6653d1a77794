// The fixed colours the course pictures are painted with. Every kind of ground has its
// own small set, so a look at one pixel tells what the picture shows there (the asset
// tests read the pictures back this way).
#pragma once

#include "tools/assets/canvas.h"

namespace course_art {

struct Palette {
  Rgb skyTop, skyBottom, hill;
  Rgb top, topAlt, topLit, topShade;  // walkable ground: flat (two), rising, falling
  Rgb face, faceLine;                 // the front of a step or block
  Rgb wallTop, wallFace;              // ground behind the back edge and between strips
  Rgb verge;                          // ground in front of the front edge
  Rgb water, waterAlt, waterFace;     // water the racers wade or splash into
  Rgb rock, rockAlt;                  // under the floor of the water courses
  Rgb rim;                            // the front edge of walkable ground above a drop
};

// Four looks, four courses each.
inline constexpr Palette kPalettes[4] = {
    {{96, 160, 240}, {200, 230, 255}, {72, 140, 88}, {112, 192, 88}, {104, 180, 80}, {144, 212, 112},
     {84, 150, 64}, {136, 100, 64}, {112, 80, 52}, {120, 150, 100}, {96, 120, 80}, {64, 120, 64},
     {56, 120, 216}, {120, 176, 240}, {40, 84, 160}, {216, 196, 140}, {196, 176, 120}, {168, 224, 140}},
    {{240, 160, 96}, {255, 224, 176}, {168, 112, 88}, {216, 184, 120}, {204, 170, 108}, {236, 208, 150},
     {176, 140, 84}, {150, 100, 70}, {124, 80, 56}, {176, 140, 110}, {144, 112, 88}, {128, 112, 64},
     {72, 120, 200}, {136, 176, 232}, {48, 84, 150}, {216, 196, 140}, {196, 176, 120}, {244, 222, 170}},
    {{40, 48, 112}, {120, 120, 200}, {64, 72, 120}, {150, 150, 170}, {138, 138, 160}, {180, 180, 196},
     {112, 112, 132}, {90, 90, 110}, {70, 70, 90}, {110, 110, 140}, {88, 88, 116}, {80, 96, 90},
     {48, 96, 176}, {112, 152, 216}, {32, 64, 128}, {176, 168, 150}, {156, 148, 130}, {196, 196, 212}},
    {{120, 200, 240}, {230, 250, 255}, {90, 170, 150}, {120, 200, 140}, {108, 186, 128}, {156, 222, 170},
     {92, 160, 110}, {110, 120, 90}, {88, 96, 70}, {140, 170, 150}, {112, 140, 120}, {76, 130, 100},
     {40, 140, 200}, {110, 190, 232}, {28, 96, 150}, {216, 196, 140}, {196, 176, 120}, {176, 232, 186}},
};

inline const Palette& PaletteOf(int course) { return kPalettes[(course - 1) / 4]; }

// The same on every course.
inline constexpr Rgb kGoalDark{20, 20, 20}, kGoalLight{255, 255, 255};
inline constexpr Rgb kMud{120, 90, 60}, kMudAlt{100, 72, 46};          // slowing ground
inline constexpr Rgb kStone{150, 146, 140}, kStoneAlt{206, 202, 196};  // trip spots
inline constexpr Rgb kRung{230, 210, 120}, kRail{150, 110, 50};        // climbing faces
inline constexpr Rgb kStartLine{250, 250, 250};
inline constexpr Rgb kTrigger{255, 200, 40};                            // the overlay spots
inline constexpr Rgb kLedgeTop{188, 140, 84}, kLedgeFace{120, 84, 48};  // a start ledge
inline constexpr Rgb kSurfaceBand{150, 204, 246}, kCrest{236, 248, 255};
inline constexpr Rgb kUnderWall{110, 100, 96}, kUnderWallAlt{90, 80, 76};

}  // namespace course_art

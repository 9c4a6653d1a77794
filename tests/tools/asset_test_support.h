// Shared by the asset tests: the platform started with magenta as the transparent
// colour (as the game sets it), and a count of what a graphic draws.
#pragma once

#include <cstdint>
#include <vector>

#include "support/headless_fixture.h"

class AssetTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    SetTransparentColor(255, 0, 255);
  }
};

// Pixels a graphic changes when drawn with transparency at (0, 0) on a cleared screen,
// within its w x h box.
inline int DrawnPixels(int handle, int w, int h) {
  ClearScreen();
  const uint16_t* px = headless::BackBuffer();
  std::vector<uint16_t> clear(px, px + headless::kScreenWidth * headless::kScreenHeight);
  DrawGraphic(0, 0, handle, 1);
  int n = 0;
  for (int y = 0; y < h && y < headless::kScreenHeight; ++y)
    for (int x = 0; x < w && x < headless::kScreenWidth; ++x)
      n += px[y * headless::kScreenWidth + x] != clear[y * headless::kScreenWidth + x];
  return n;
}

// The 42 HUD cells the match controllers cut from system.bmp, by index.
struct CellRect {
  int x, y, w, h;
};
inline constexpr CellRect kHudRects[42] = {
    {0, 0, 8, 8},      {8, 0, 56, 8},     {0, 8, 64, 16},    {64, 8, 16, 16},   {80, 8, 16, 16},
    {0, 24, 24, 24},   {24, 24, 24, 24},  {48, 24, 24, 24},  {72, 24, 24, 24},  {96, 24, 24, 24},
    {120, 24, 24, 24}, {144, 0, 8, 8},    {152, 0, 8, 8},    {96, 8, 16, 16},   {112, 8, 16, 16},
    {128, 8, 16, 16},  {144, 8, 16, 16},  {160, 8, 24, 16},  {184, 8, 24, 16},  {208, 8, 24, 16},
    {144, 24, 16, 24}, {160, 24, 24, 24}, {184, 24, 24, 24}, {280, 8, 16, 16},  {296, 8, 16, 16},
    {0, 80, 48, 48},   {208, 24, 24, 24}, {160, 0, 16, 8},   {232, 24, 24, 24}, {256, 24, 48, 24},
    {232, 8, 24, 16},  {256, 8, 24, 16},  {304, 24, 24, 24}, {328, 24, 24, 24}, {352, 24, 24, 24},
    {376, 24, 24, 24}, {400, 24, 32, 24}, {312, 8, 16, 16},  {328, 8, 16, 16},  {176, 0, 8, 8},
    {184, 0, 16, 8},   {200, 0, 8, 8},
};

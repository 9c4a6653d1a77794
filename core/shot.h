// The record of a shot or visual effect, kept by value in the controller's two lists.
// Owns nothing: its picture handle belongs to the controller's bullet cells.
#pragma once

#include <cstdint>
#include <vector>

struct Actor;

constexpr int kBulletCellCount = 25;
constexpr int kLoadedBulletCells = 24;
constexpr int16_t kUnlimitedLife = -99;

struct Shot {
  int16_t type = 0;  // 0 = dead, removed at the end of the list update
  int16_t power = 0;
  int16_t size = 0;  // half-extent of its hit box; 0 = harmless
  int16_t cell = 0;
  int16_t x = 0, y = 0, z = 0;
  double vx = 0, vy = 0, vz = 0;  // vy applies at half rate
  double ax = 0, ay = 0, az = 0;  // accelerations, or parameters of some types
  double angle = 0;               // heading in x and z (types 19 and 26)
  double fracX = 0, fracY = 0, fracZ = 0;  // sub-pixel remainders
  int16_t owner = 0;
  int16_t target = 0;  // the player a type-19 shot turns toward
  int16_t direction = 1;
  int16_t lifetime = 0;  // kUnlimitedLife = unlimited
  int16_t lifeLeft = 0;
  int32_t age = 0;
  int16_t blockable = 1;  // a dashing target blocks it
  int16_t variant = 0;    // weaving pattern 0..3
  int16_t cooldown[4] = {0, 0, 0, 0};  // frames before it may graze player k again
  uint8_t danmaku = 0;
  int32_t graphic = 0;
  int32_t frame = 0;
  int32_t hits = 1;

  void SetVelocityX(double v) { vx = v; }
  void SetVelocityY(double v) { vy = v; }
  void SetVelocityZ(double v) { vz = v; }
  void SetAccelerationX(double a) { ax = a; }
  void SetAccelerationY(double a) { ay = a; }
  void SetAccelerationZ(double a) { az = a; }
  void SetAngle(double a) { angle = a; }
};

using ShotList = std::vector<Shot>;

// A player's ordinary shot (or his special beam with shot styles 6, 12 and 13).
// Team numbers 11..14 passed as the cell give cells 0..3.
Shot MakeShot(const Actor& owner, const int32_t bulletCells[kBulletCellCount], int16_t cell,
              int16_t powerBonus);
Shot MakeShotOfType(int16_t type, int16_t lifetime, const Actor& owner, int16_t cell,
                    int16_t powerBonus, int16_t size, const int32_t bulletCells[kBulletCellCount]);
// The picture of a shot of this type and cell; 0 (nothing drawn) outside the loaded cells.
int32_t ShotGraphic(int16_t type, int16_t cell, const int32_t bulletCells[kBulletCellCount]);

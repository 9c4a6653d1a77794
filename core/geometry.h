// Small stateless physics and geometry helpers every mode shares. Doubles are IEEE
// double precision and products are evaluated left to right as written: the exact
// rounding is part of every trajectory.
#pragma once

#include <cstdint>

struct Actor;
struct ModeRules;

// Minimum and maximum corner of an axis-aligned box, inclusive at both ends.
struct HitBox {
  int16_t x1, y1, z1, x2, y2, z2;
};

inline HitBox MakeHitBox(int x1, int y1, int z1, int x2, int y2, int z2) {
  return HitBox{static_cast<int16_t>(x1), static_cast<int16_t>(y1), static_cast<int16_t>(z1),
                static_cast<int16_t>(x2), static_cast<int16_t>(y2), static_cast<int16_t>(z2)};
}

// Computed in double and rounded to float.
float FloatCos(float angle);
float FloatSin(float angle);

// Boxes that only touch overlap. Inline: the shot tests make thousands a frame.
inline bool BoxesOverlap(const HitBox& p, const HitBox& q) {
  return int32_t{p.x2} >= q.x1 && int32_t{q.x2} >= p.x1 && int32_t{p.y2} >= q.y1 &&
         int32_t{q.y2} >= p.y1 && int32_t{p.z2} >= q.z1 && int32_t{q.z2} >= p.z1;
}

HitBox& GetBodyBox(const ModeRules& rules, const Actor& actor, HitBox& box);
HitBox& GetShotHurtBox(const ModeRules& rules, const Actor& actor, HitBox& box);
HitBox& GetNearMissBox(const ModeRules& rules, const Actor& actor, HitBox& box);

// Friction: toward 0 by 0.18, never across it.
double DampVelocity(double v);
// vz - 0.32, but never exactly 0: the modes read a vertical speed of 0 as resting.
double ApplyGravity(double vz);

// Direction from (ox, ow) to (tx, tw); w is depth or height as the caller chooses.
double ComputeAimAngle(int16_t tx, int16_t tw, int16_t ox, int16_t ow);
// ceil(|force| * (11 - defence) * 0.1).
int32_t ComputeForceDamage(int16_t defence, double force);
double ScaleDashPower(int16_t attribute, double x);
double ScaleThrowPower(int16_t attribute, double x);

// The fighting ring's measures: the sloped side walls run along x = 127 - y and
// x = y + 240 for y <= 103, the floor edges along y = x + 72 and y = 439 - x.
int32_t MeasureToRingLeftWall(int16_t y, int16_t x);
int32_t MeasureToRingRightWall(int16_t y, int16_t x);
int32_t MeasurePastDepth128(int16_t y);
int32_t MeasurePastDepth98(int16_t y);
int32_t MeasureNearRingLeftEdge(int16_t y, int16_t x);
int32_t MeasureNearRingRightEdge(int16_t y, int16_t x);
int32_t MeasureNearRingLeftEdgeWide(int16_t y, int16_t x);
int32_t MeasureNearRingRightEdgeWide(int16_t y, int16_t x);

int16_t IsMirroredFacing(int16_t facing);
// -1 for negative values, +1 otherwise (0 included).
int16_t SignOf(double x);
bool IsLongItemKind(int16_t kind);
int16_t CarriedItemFacing(int16_t facing, int16_t kind);

// Whole-pixel motion from fractional velocities, spread over ten frames by the frame
// count n: the step to apply this frame in place of v.
double DitherStep(double v, int16_t n);
// The same for depth, which moves at half rate; a whole number of pixels.
int16_t DitherHalfStep(double v, int16_t n);

// The walking x velocity: facing * (speed / 3 * 0.73 + 1.2), speed effective.
double ComputeWalkVelocity(const Actor& actor);

/*
 * Pure calculations on positions, speeds and actor states, with no state of their own. The box
 * functions fill a box the caller supplies and return that same box, ready to pass to
 * BoxesOverlap. The rest are scalar formulas: friction and gravity, force and power scaling,
 * distances to the ring's edges, and the dithering that turns fractional speeds into pixel steps.
 */
#include "core/geometry.h"

#include <cmath>
#include <cstdlib>

#include "core/action_state.h"
#include "core/actor.h"
#include "core/mode_rules.h"

namespace {

// The sum is formed as int and then narrowed, so a result beyond the 16-bit range wraps round.
int16_t Add16(int16_t a, int b) { return static_cast<int16_t>(a + b); }

bool IsLowBodyState(int16_t state) {
  switch (state) {
    case 6: case 7: case 36: case 37: case 38: case 41: case 42: case 45: case 46: case 47:
    case 49: case 51: case 56: case 101: case 102: case 251: case 252: case 271: case 276:
    case 281: case 282: case 332: case 335: case 353: case 364: case 365: case 375: case 382:
    case 388: case 389: case 402: case 420: case 446: case 467: case 476:
      return true;
    default:
      return false;
  }
}

// A box of x +- h, y +- h, z + lo .. z + hi around the actor, widened by grow.
HitBox& BoxAround(const Actor& a, int h, int lo, int hi, int grow, HitBox& box) {
  box.x1 = Add16(a.x, -h - grow);
  box.y1 = Add16(a.y, -h - grow);
  box.z1 = Add16(a.z, lo - grow);
  box.x2 = Add16(a.x, h + grow);
  box.y2 = Add16(a.y, h + grow);
  box.z2 = Add16(a.z, hi + grow);
  return box;
}

// reach is negative: t = -12 with reach -32 gives 12, while t = -40 gives 0. Beyond the edge t is
// positive and comes back unchanged, so 0 means either far inside or exactly on the edge.
int32_t NearEdge(int32_t t, int32_t reach) { return t >= reach ? std::abs(t) : 0; }

}  // namespace

float FloatCos(float angle) { return static_cast<float>(std::cos(static_cast<double>(angle))); }
float FloatSin(float angle) { return static_cast<float>(std::sin(static_cast<double>(angle))); }

HitBox& GetBodyBox(const ModeRules& rules, const Actor& a, HitBox& box) {
  box.x1 = Add16(a.x, -7);
  // The body has no depth of its own; it can still be hit because boxes that only touch overlap.
  box.y1 = a.y;
  box.z1 = a.z;
  box.x2 = Add16(a.x, 7);
  box.y2 = a.y;
  box.z2 = Add16(a.z, 30);
  const int16_t s = a.actionState;
  if (IsLowBodyState(s)) {
    box.x1 = Add16(a.x, -14);
    box.x2 = Add16(a.x, 14);
    box.z2 = Add16(a.z, 24);
  } else if (s == ActionState::Downed || s == ActionState::DownedHit) {
    box.x1 = Add16(a.x, -14);
    box.x2 = Add16(a.x, 14);
    box.z2 = Add16(a.z, 16);
  } else if (s == 306 || s == 307) {
    box.x1 = Add16(a.x, -9);
    box.x2 = Add16(a.x, 9);
    box.z2 = Add16(a.z, 16);
  } else if (s == ActionState::Climb || s == ActionState::Cling ||
             (s >= ActionState::ClimbUp && s <= ActionState::ClingParry)) {
    box.z1 = Add16(a.z, 4);
  }
  // Measured from a.z again, so it replaces the climbing states' 4 instead of adding to it.
  if (a.raisedBox == 1) box.z1 = Add16(a.z, 8);
  // Last, because it widens whatever box the state chose. The height stays as it is.
  if (AbilityActs(rules, a, Ability::WideReach, AbilityUse::kTrait)) {
    box.x1 = Add16(box.x1, -4);
    box.y1 = Add16(box.y1, -1);
    box.x2 = Add16(box.x2, 4);
    box.y2 = Add16(box.y2, 1);
  }
  return box;
}

HitBox& GetShotHurtBox(const ModeRules& rules, const Actor& a, HitBox& box) {
  const bool wide = AbilityActs(rules, a, Ability::WideReach, AbilityUse::kTrait);
  return BoxAround(a, 2, 17, 23, wide ? 1 : 0, box);
}

// Encloses the shot hurt box, widened or not, so a shot that overlaps that one overlaps this one
// too.
HitBox& GetNearMissBox(const ModeRules& rules, const Actor& a, HitBox& box) {
  const bool wide = AbilityActs(rules, a, Ability::WideReach, AbilityUse::kTrait);
  return BoxAround(a, 6, 13, 27, wide ? 3 : 0, box);
}

double DampVelocity(double v) {
  if (v > 0) {
    const double r = v - 0.18;
    return r < 0 ? 0.0 : r;
  }
  if (v < 0) {
    const double r = v + 0.18;
    return r > 0 ? 0.0 : r;
  }
  return 0.0;
}

double ApplyGravity(double vz) {
  const double r = vz - 0.32;
  // A speed of exactly 0.32 would land on 0 at the top of a jump; the tiny negative value keeps
  // the actor falling.
  return r == 0.0 ? -0.00001 : r;
}

double ComputeAimAngle(int16_t tx, int16_t tw, int16_t ox, int16_t ow) {
  // The result is in radians; two identical points give 0.
  return std::atan2(static_cast<double>(int{tw} - ow), static_cast<double>(int{tx} - ox));
}

int32_t ComputeForceDamage(int16_t defence, double force) {
  // Defence 4 against force 5.5 gives 3.85, rounded up to 4. Defence 11 gives 0, and a higher one
  // never gives a positive result.
  return static_cast<int32_t>(std::ceil(std::fabs(force) * (11 - defence) * 0.1));
}

// With s = 4 and x = 10 this gives 14, and the throw version 15.
double ScaleDashPower(int16_t s, double x) { return (s * 0.075 + 1.1) * x; }
double ScaleThrowPower(int16_t s, double x) { return (s * 0.075 + 1.2) * x; }

int32_t MeasureToRingLeftWall(int16_t y, int16_t x) {
  if (y > 101) return -368;
  // 0 on the line x = 135 - y and one lower per pixel of x to either side: y = 60, x = 100 gives
  // -25. The result is never positive.
  return -std::abs(int32_t{x} + y - 135);
}

int32_t MeasureToRingRightWall(int16_t y, int16_t x) {
  if (y > 101) return -368;
  return -std::abs(int32_t{y} + 240 - x);
}

int32_t MeasurePastDepth128(int16_t y) { return y > 128 ? y - 128 : 0; }
int32_t MeasurePastDepth98(int16_t y) { return y > 98 ? y - 98 : 0; }

int32_t MeasureNearRingLeftEdge(int16_t y, int16_t x) { return NearEdge(int32_t{y} - x - 72, -32); }
int32_t MeasureNearRingRightEdge(int16_t y, int16_t x) { return NearEdge(int32_t{x} + y - 439, -32); }
int32_t MeasureNearRingLeftEdgeWide(int16_t y, int16_t x) { return NearEdge(int32_t{y} - x - 72, -80); }
int32_t MeasureNearRingRightEdgeWide(int16_t y, int16_t x) { return NearEdge(int32_t{x} + y - 439, -80); }

int16_t IsMirroredFacing(int16_t facing) { return facing != 1 ? 1 : 0; }
int16_t SignOf(double x) { return x < 0 ? -1 : 1; }
bool IsLongItemKind(int16_t kind) { return kind == 11 || kind == 12; }
// Kind 11 keeps facing 1 whichever way its carrier looks; kind 12, though also long, turns with
// the carrier.
int16_t CarriedItemFacing(int16_t facing, int16_t kind) { return kind == 11 ? 1 : facing; }

namespace {
// The frame's share of a fractional pixel: 0, .6, .2, .8, .4, .5, .1, .7, .3, .9 for n = 0..9.
double DitherOffset(int16_t n) {
  int d = n % 10;
  if (d >= 5) d -= 5;
  const int e = n % 2;
  return (d + 5 * e) / 10.0;
}
}  // namespace

double DitherStep(double v, int16_t n) {
  double r = std::fabs(v) + DitherOffset(n);
  // Only a count of exactly 0 forces a step, so even v = 0 moves by 1 on that frame. The result
  // keeps its fraction, unlike DitherHalfStep's.
  if (n == 0 && r == 0) r = 1;
  return v < 0 ? -r : r;
}

int16_t DitherHalfStep(double v, int16_t n) {
  // The offset is added to the magnitude before truncation, so both directions move alike. For v =
  // 2.6 the half is 1.3: counts 3, 7 and 9 give 2 and the other seven give 1, making 13 pixels in
  // ten frames.
  auto r = static_cast<int16_t>(std::trunc(std::fabs(v * 0.5) + DitherOffset(n)));
  if (n == 0 && r == 0) r = 1;
  return v < 0 ? static_cast<int16_t>(-r) : r;
}

double ComputeWalkVelocity(const Actor& actor) {
  const double s = actor.GetEffectiveSpeed();
  return actor.facing * (s / 3 * 0.73 + 1.2);
}

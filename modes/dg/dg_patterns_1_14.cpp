// Shot patterns 1 to 14: fans, pairs, a ring, aimed and homing shots, a sweep, and
// three kinds of beam.
#include <cmath>

#include "core/actor.h"
#include "core/actor_frame.h"
#include "core/event_abstract.h"
#include "core/geometry.h"
#include "modes/dg/dg_patterns.h"
#include "platform/platform.h"

namespace {

constexpr int16_t kBeamLife = 68;
constexpr int16_t kBeamSize = 5;

void TwoWay(PatternFiring& p) { FireFan(p.f, 1.5, {kPi / 4, 7 * kPi / 4}); }
void ThreeWay(PatternFiring& p) { FireFan(p.f, 1.2, {0.349, 0, -0.349}); }
void FiveWay(PatternFiring& p) { FireFan(p.f, 0.8, {kPi / 4, kPi / 8, 0, -kPi / 8, -kPi / 4}); }
void Ring(PatternFiring& p) {
  FireFan(p.f, 0.7, {kPi / 4, 2 * kPi / 4, 3 * kPi / 4, 4 * kPi / 4, 5 * kPi / 4, 6 * kPi / 4,
                     7 * kPi / 4, 8 * kPi / 4});
}

// Two straight shots one above the other.
void StraightPair(ActorFrame& f, int16_t type, int16_t size, double speed) {
  for (int16_t dz : {-4, 4}) {
    Shot s = PatternShot(f, type, kUnlimitedLife, size);
    PlaceAhead(f, s, 20);
    s.SetVelocityX(speed * f.me.facing);
    s.z = static_cast<int16_t>(s.z + dz);
    FireShot(f, s);
  }
}
void Pair(PatternFiring& p) { StraightPair(p.f, 18, 2, 2.4); }
void FastPair(PatternFiring& p) { StraightPair(p.f, 21, 1, 2.9); }

void LongBeam(PatternFiring& p) {
  Shot s = PatternShot(p.f, 34, kBeamLife, kBeamSize);
  PlaceAhead(p.f, s, 20);
  s.SetVelocityX(0);
  FireShot(p.f, s);
}

// At the chosen player's height, seen from the muzzle 20 ahead and 20 up.
void Aimed(PatternFiring& p) {
  ActorFrame& f = p.f;
  const Actor& t = AimTarget(f);
  const auto muzzleX = static_cast<int16_t>(f.me.x + 20 * f.me.facing);
  const double angle = ComputeAimAngle(t.x, static_cast<int16_t>(t.z + 20), muzzleX,
                                       static_cast<int16_t>(f.me.z + 20));
  Shot s = PatternShot(f);
  PlaceAhead(f, s, 20);
  SetAngledVelocity(s, 1.2, angle);
  FireShot(f, s);
}

// Leaves to one side of the chosen player and then to the other, and turns toward him.
void Homing(PatternFiring& p) {
  ActorFrame& f = p.f;
  const Actor& t = AimTarget(f);
  const int side = p.n == 10 || p.n == 18 ? 1 : -1;
  Shot s = PatternShot(f, 19);
  PlaceAhead(f, s, 20);
  s.target = t.playerIndex;
  s.SetAngle(std::atan2(double(t.z + 20 - f.me.z), double(t.x - f.me.x)) + side * kPi / 6);
  FireShot(f, s);
}

// From below ahead, turning upward and over by an eighth of a turn each time.
void Sweep(PatternFiring& p) {
  ActorFrame& f = p.f;
  const int i = ((p.n - 10) / 3 - 1) * f.me.facing;
  Shot s = PatternShot(f, 20);
  PlaceAhead(f, s, 20);
  SetAngledVelocity(s, 2.5 * f.me.facing, i * kPi / 4);
  FireShot(f, s);
}

void Scatter(PatternFiring& p) { FireFan(p.f, 1.5, {(RandomUpTo(5) - 2) * kPi / 32}); }

// Fifteen beam pieces in a slanting row that swings toward the chosen player's side.
void BeamRow(PatternFiring& p) {
  ActorFrame& f = p.f;
  const int d = AimTarget(f).z >= f.me.z ? -1 : 1;
  for (int k = 1; k <= 15; ++k) {
    Shot s = PatternShot(f, 35, kBeamLife, kBeamSize);
    PlaceAhead(f, s, static_cast<int16_t>(20 + 24 * (k - 1)));
    s.z = static_cast<int16_t>(s.z + 2 * k * d);
    s.SetVelocityX(0);
    s.SetAccelerationZ(-k * d / 12.0);
    FireShot(f, s);
  }
}

// Thirty beam pieces bulging toward the chosen player's side; the bulge follows the
// triangle numbers from either end.
void BeamArch(PatternFiring& p) {
  ActorFrame& f = p.f;
  static constexpr int kAmplitudes[4] = {16, 25, 25, 30};
  int amplitude = kAmplitudes[RandomUpTo(3)];
  if (AimTarget(f).z < f.me.z) amplitude = -amplitude;
  for (int k = 1; k <= 30; ++k) {
    const int m = k <= 15 ? 15 - k : k - 16;
    const int t = m * (m + 1) / 2;
    Shot s = PatternShot(f, 36, kBeamLife, kBeamSize);
    PlaceAhead(f, s, static_cast<int16_t>(20 + 12 * (k - 1)));
    s.SetVelocityX(0);
    s.SetVelocityZ(0);
    s.z = static_cast<int16_t>(s.z + amplitude - amplitude * t / 105);
    FireShot(f, s);
  }
}

// A pillar standing on the floor just ahead.
void Pillar(PatternFiring& p) {
  ActorFrame& f = p.f;
  Shot s = PatternShot(f, 37, kBeamLife, kBeamSize);
  PlaceAhead(f, s, 28);
  s.SetVelocityX(0);
  const MvMapAbstract* map = f.match.map.get();
  const double gap = map != nullptr ? map->FloorGap(s.x, s.y, s.z, 0) : -double(s.z);
  s.z = static_cast<int16_t>(s.z + static_cast<int32_t>(std::trunc(gap)));
  FireShot(f, s);
}

constexpr PatternRule kRows[] = {
    FiresOnce(1, 15, {2, 2}, TwoWay),
    FiresOnce(2, 18, {3, 3}, ThreeWay),
    FiresOnce(3, 24, {5, 5}, FiveWay),
    FiresEvery(4, 28, 10, 7, 3, {2, 2}, Pair),
    FiresEvery(5, 30, 8, 6, 4, {2, 2}, FastPair),
    FiresOnce(6, 52, {8, 8}, LongBeam),
    FiresEvery(7, 38, 10, 7, 3, {1, 1}, Aimed).OpeningAt({2, 2}).SkippingShortFrames(),
    FiresOnce(8, 32, {6, 6}, Ring),
    FiresEvery(9, 44, 10, 4, 4, {1, 1}, Homing).OpeningAt({3, 3}),
    FiresEvery(10, 42, 10, 3, 8, {1, 1}, Sweep),
    FiresEvery(11, 22, 10, 3, 5, {1, 1}, Scatter),
    FiresOnce(12, 72, {10, 10}, BeamRow),
    FiresOnce(13, 64, {9, 9}, BeamArch),
    FiresOnce(14, 42, {8, 7}, Pillar),
};

}  // namespace

std::span<const PatternRule> DGPatterns1To14() { return kRows; }

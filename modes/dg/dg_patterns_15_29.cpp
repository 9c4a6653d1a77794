// Shot patterns 15 to 29: bursts that turn, twin fans, shots dropped over the
// opponents, walls with gaps, delayed lines, bending shots, spirals, rings and rain.
#include <cmath>
#include <initializer_list>

#include "core/action_state.h"
#include "core/actor.h"
#include "core/actor_frame.h"
#include "core/event_abstract.h"
#include "modes/dg/dg_patterns.h"
#include "platform/platform.h"

namespace {

// The height shots are dropped from: the top of the open sky.
constexpr int16_t kSkyHeight = 144;

void MoveOnto(Shot& s, double radius, double angle) {
  const AngledPair offset = AlongAngle(radius, angle);
  s.x = static_cast<int16_t>(s.x + static_cast<int32_t>(std::trunc(offset.x)));
  s.z = static_cast<int16_t>(s.z + static_cast<int32_t>(std::trunc(offset.z)));
}

void SetAngledAcceleration(Shot& s, double scale, double angle) {
  const AngledPair a = AlongAngle(scale, angle);
  s.SetAccelerationX(a.x);
  s.SetAccelerationZ(a.z);
}

// Four diagonal shots, twice, that slow down and then fly off along their
// accelerations, a quarter turn apart.
void TurningBurst(PatternFiring& p) {
  ActorFrame& f = p.f;
  const int facing = f.me.facing;
  for (int k = 0; k < 8; ++k) {
    Shot s = PatternShot(f, 22);
    PlaceAhead(f, s, 20);
    SetAngledVelocity(s, 2.0 * facing, (2 * (k % 4) + 1) * kPi / 4);
    SetAngledAcceleration(s, 2.0 * facing, (k % 4 + k / 4) * kPi / 2);
    FireShot(f, s);
  }
}

// Shots from the body, above and below it, each at its height offset and angle.
struct BodyShot {
  int16_t dz;
  double angle;
};

void BodyFan(ActorFrame& f, double speed, std::initializer_list<BodyShot> shots) {
  for (const BodyShot& b : shots) {
    Shot s = PatternShot(f);
    s.x = f.me.x;
    s.z = static_cast<int16_t>(s.z + b.dz);
    SetAngledVelocity(s, speed * f.me.facing, b.angle);
    FireShot(f, s);
  }
}

void CrossedPairs(PatternFiring& p) {
  const double t = p.f.me.facing * kPi / 12;
  BodyFan(p.f, 1.0, {{16, t}, {16, -2 * t}, {-16, 2 * t}, {-16, -t}});
}

void DoubleFan(PatternFiring& p) {
  const double t = p.f.me.facing * kPi / 10;
  BodyFan(p.f, 0.9, {{16, 2 * t}, {16, t}, {16, -t}, {16, -2 * t}, {-16, 2 * t}, {-16, t}, {-16, -t}, {-16, -2 * t}});
}

// Over every opponent in play, while the stock lasts, a shot that waits in the sky
// and then falls.
void DropOverOpponents(PatternFiring& p) {
  ActorFrame& f = p.f;
  for (int16_t other : f.others) {
    if (p.stock.shotStock[f.player] < 2) return;
    const Actor& o = f.match.actors[other];
    if (o.actionState == ActionState::Out || o.side == f.me.side) continue;
    Shot s = PatternShot(f, 23, kUnlimitedLife, 0);
    s.x = o.x;
    s.z = kSkyHeight;
    s.SetVelocityX(0);
    FireShot(f, s);
    f.Sound(kSoundShot);
    p.stock.shotStock[f.player] = static_cast<int16_t>(p.stock.shotStock[f.player] - 2);
  }
}

// Five heavy shots fanning downward and forward, speeding up as they go.
void DownwardFan(PatternFiring& p) {
  ActorFrame& f = p.f;
  for (int i = 0; i < 5; ++i) {
    Shot s = PatternShotWith(f, 24, static_cast<int16_t>(RandomUpTo(1)), 16);
    PlaceAhead(f, s, 20);
    const double a = (i - 6 * f.me.facing + 2) * kPi / 8;
    SetAngledVelocity(s, 0.8, a);
    SetAngledAcceleration(s, 0.025, a);
    FireShot(f, s);
  }
}

// A standing column of five with one or two gaps, a step further ahead each time.
void GappedColumn(PatternFiring& p) {
  ActorFrame& f = p.f;
  bool on[5] = {true, true, true, true, true};
  const int r = RandomUpTo(20);
  on[r % 5] = false;
  on[(r % 4 + r % 5) % 5] = false;
  for (int k = 0; k < 5; ++k) {
    if (!on[k]) continue;
    Shot s = PatternShot(f, 18, 60, 3);
    s.SetVelocityX(0);
    s.SetVelocityZ(0);
    s.z = static_cast<int16_t>(f.me.z + 46 - 13 * k);
    PlaceAhead(f, s, static_cast<int16_t>(5 * p.n - 29));
    FireShot(f, s);
  }
}

// Four shots that fly out, stop and drift apart, then all set off together: the later
// the firing, the shorter the wait.
void DelayedLines(PatternFiring& p) {
  ActorFrame& f = p.f;
  static constexpr int16_t kDz[4] = {-4, 4, -4, 4};
  static constexpr double kSpread[4] = {-0.8, 0.8, -0.4, 0.4};
  for (int k = 0; k < 4; ++k) {
    Shot s = PatternShot(f, 25);
    PlaceAhead(f, s, 20);
    s.SetVelocityX(2.0 * f.me.facing);
    s.z = static_cast<int16_t>(s.z + kDz[k]);
    s.SetAccelerationX(40 - p.n);
    s.SetAccelerationZ(kSpread[k]);
    FireShot(f, s);
  }
}

// Nine slow shots in a wedge that speed up and open out.
void BendingWedge(PatternFiring& p) {
  ActorFrame& f = p.f;
  struct Bend {
    int16_t dx, dz;
    double ax, az;
  };
  static constexpr Bend kBends[9] = {
      {2, 4, 0.042, 0.0051},  {0, 3, 0.04, 0.0029},   {6, 3, 0.042, 0.0033},
      {5, 2, 0.041, 0.0014},  {10, 0, 0.0423, 0},     {5, -2, 0.041, -0.0014},
      {6, -3, 0.042, -0.0033}, {0, -3, 0.04, -0.0029}, {2, -4, 0.042, -0.0051},
  };
  const int d = f.me.facing;
  for (const Bend& b : kBends) {
    Shot s = PatternShot(f);
    s.SetVelocityX(0.6 * d);
    PlaceAhead(f, s, b.dx);
    s.z = static_cast<int16_t>(s.z + b.dz);
    s.SetAccelerationX(b.ax * d);
    s.SetAccelerationZ(b.az);
    FireShot(f, s);
  }
}

void NarrowFan(PatternFiring& p) { FireFan(p.f, 1.1, {0.1745, 0.0873, 0, -0.0873, -0.1745}); }
void WideFan(PatternFiring& p) { FireFan(p.f, 1.8, {kPi / 6, kPi / 12, 0, -kPi / 12, -kPi / 6}); }

// Five shots that circle out, pause and come back spiralling.
void Spirals(PatternFiring& p) {
  ActorFrame& f = p.f;
  for (int k = 0; k < 5; ++k) {
    Shot s = PatternShot(f, 26);
    PlaceAhead(f, s, 20);
    s.SetVelocityX(f.me.facing);
    s.SetAngle(f.me.facing * k * (2 * kPi / 5));
    FireShot(f, s);
  }
}

// A small ring around the player that travels forward.
void TravellingRing(PatternFiring& p) {
  ActorFrame& f = p.f;
  for (int k = 1; k <= 8; ++k) {
    Shot s = PatternShot(f);
    MoveOnto(s, 20, k * kPi / 4);
    s.SetVelocityX(1.7 * f.me.facing);
    s.SetVelocityZ(0);
    FireShot(f, s);
  }
}

// Six shots falling from the top of the sky around the player, drifting forward.
void Rain(PatternFiring& p) {
  ActorFrame& f = p.f;
  const int a = RandomUpTo(3);
  const int b = RandomUpTo(3) + 1;
  const int c = RandomUpTo(3) + 2;
  const int dx[6] = {-4 * a, -8 * a, 4 * b, 8 * b, 6 * c, 10 * c};
  const double drift[6] = {0.2 + 0.08 * b, 0.2 + 0.09 * c, 0.2 + 0.1 * a,
                           0.2 + 0.11 * c, 0.2 + 0.12 * a, 0.2 + 0.13 * b};
  for (int k = 0; k < 6; ++k) {
    Shot s = PatternShot(f);
    s.x = static_cast<int16_t>(f.me.x + dx[k]);
    s.z = kSkyHeight;
    s.SetVelocityZ(-1);
    s.SetVelocityX(f.me.facing * drift[k]);
    FireShot(f, s);
  }
}

// A wide ring that closes on the player, passes through him and opens again; its
// shots are the ones he can catch back.
void ClosingRing(PatternFiring& p) {
  ActorFrame& f = p.f;
  for (int k = 1; k <= 8; ++k) {
    Shot s = PatternShot(f, 27, 85, 0);
    MoveOnto(s, 80, k * kPi / 4);
    const double inward = (k + 4) * kPi / 4;
    SetAngledVelocity(s, 1.9, inward);
    SetAngledAcceleration(s, -0.023, inward);
    FireShot(f, s);
  }
}

// A column of four that starts still and speeds up forward.
void AcceleratingColumn(PatternFiring& p) {
  ActorFrame& f = p.f;
  for (int16_t dz : {-24, -8, 8, 24}) {
    Shot s = PatternShot(f);
    PlaceAhead(f, s, 20);
    s.SetVelocityX(0);
    s.z = static_cast<int16_t>(s.z + dz);
    s.SetAccelerationX(0.038 * f.me.facing);
    FireShot(f, s);
  }
}

constexpr PatternRule kRows[] = {
    FiresOnce(15, 28, {6, 6}, TurningBurst),
    FiresOnce(16, 24, {5, 5}, CrossedPairs),
    FiresOnce(17, 34, {10, 10}, DoubleFan),
    FiresOnce(18, 20, {4, 2}, DropOverOpponents),
    FiresOnce(19, 26, {5, 5}, DownwardFan),
    FiresEvery(20, 34, 10, 3, 5, {2, 2}, GappedColumn),
    FiresEvery(21, 28, 10, 7, 3, {2, 2}, DelayedLines),
    FiresOnce(22, 30, {9, 9}, BendingWedge),
    FiresOnce(23, 34, {5, 5}, NarrowFan),
    FiresOnce(24, 36, {5, 5}, WideFan),
    FiresOnce(25, 34, {7, 7}, Spirals),
    FiresOnce(26, 28, {8, 8}, TravellingRing),
    FiresOnce(27, 24, {6, 6}, Rain),
    FiresOnce(28, 40, {10, 10}, ClosingRing),
    FiresOnce(29, 24, {5, 5}, AcceleratingColumn),
};

}  // namespace

std::span<const PatternRule> DGPatterns15To29() { return kRows; }

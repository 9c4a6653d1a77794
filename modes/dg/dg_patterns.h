// The shot patterns' table and the pieces their shots are made of. A pattern is a row:
// its length, its firing frames, what each firing frame needs and takes from the stock,
// and the code that makes one firing's shots.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <numbers>
#include <span>

#include "core/shot.h"
#include "modes/dg/dg_stock.h"

struct ActorFrame;

constexpr double kPi = std::numbers::pi;

// What a firing frame needs in stock and what it takes.
struct ShotPrice {
  int16_t needs = 0;
  int16_t cost = 0;
};

// One firing of a pattern.
struct PatternFiring {
  ActorFrame& f;
  DGPlayerStock& stock;
  int32_t n;  // the state frame it fires on
};

using PatternFire = void (*)(PatternFiring& firing);

struct PatternRule {
  int16_t number = 0;
  int16_t end = 0;  // the state's length
  // Firing frames: first, first + step, ... count of them.
  int16_t firstFrame = 10;
  int16_t frameStep = 0;
  int16_t frameCount = 1;
  ShotPrice first;  // the first firing frame
  ShotPrice later;  // every later one
  // A later firing frame the stock cannot pay fires nothing and the state runs on;
  // otherwise a frame that cannot be paid ends the state at once.
  bool laterSkipsWhenShort = false;
  PatternFire fire = nullptr;

  // A dearer first firing frame.
  constexpr PatternRule OpeningAt(ShotPrice price) const {
    PatternRule r = *this;
    r.first = price;
    return r;
  }
  constexpr PatternRule SkippingShortFrames() const {
    PatternRule r = *this;
    r.laterSkipsWhenShort = true;
    return r;
  }
};

// A pattern that fires once, on frame 10.
constexpr PatternRule FiresOnce(int16_t number, int16_t end, ShotPrice price, PatternFire fire) {
  PatternRule r;
  r.number = number;
  r.end = end;
  r.first = r.later = price;
  r.fire = fire;
  return r;
}
// A pattern that fires count times, step frames apart, at the same price each time.
constexpr PatternRule FiresEvery(int16_t number, int16_t end, int16_t firstFrame, int16_t step,
                                 int16_t count, ShotPrice price, PatternFire fire) {
  PatternRule r = FiresOnce(number, end, price, fire);
  r.firstFrame = firstFrame;
  r.frameStep = step;
  r.frameCount = count;
  return r;
}

std::span<const PatternRule> DGPatterns1To14();
std::span<const PatternRule> DGPatterns15To29();

// A pattern shot: unlimited life and size 2 unless said, the player's team picture and
// twice his shot power, at his x and 20 above his feet, flying the way he faces.
Shot PatternShot(const ActorFrame& f, int16_t type = 18, int16_t lifetime = kUnlimitedLife,
                 int16_t size = 2);
// The same with a picture cell and power bonus of the pattern's own.
Shot PatternShotWith(const ActorFrame& f, int16_t type, int16_t cell, int16_t powerBonus);
// Into the match's shots as a danmaku shot that nothing blocks.
void FireShot(ActorFrame& f, Shot shot);

// dx ahead of the player (behind him for negative dx).
void PlaceAhead(const ActorFrame& f, Shot& shot, int16_t dx);
// scale x (cos, sin) of an angle in x and z, the cosine and sine in single precision.
struct AngledPair {
  double x, z;
};
AngledPair AlongAngle(double scale, double angle);
// Velocity along the angle.
void SetAngledVelocity(Shot& shot, double speed, double angle);
// One shot per angle from 20 ahead, at this speed turned with the player's facing.
void FireFan(ActorFrame& f, double speed, std::initializer_list<double> angles);
// The other player the aimed patterns fire at; the player himself when nobody is left.
const Actor& AimTarget(const ActorFrame& f);

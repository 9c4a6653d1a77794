// How a course steers a CPU racer, written as data. A course's steering is an ordered
// list of rules in numbered steps. The steps run in order; within a step the first rule
// whose test holds acts and the rest of the step is skipped. Every test reads the racer
// as he was when the steering began, so a state forced by an earlier step does not
// change what a later step sees; the acts apply in order, so a later forced state
// replaces an earlier one.
#pragma once

#include <cstdint>

#include "stages/cc_course_rules.h"

namespace steer {

using course::Above;
using course::Any;
using course::AtMost;
using course::Below;
using course::Eq;
using course::From;
using course::In;
using course::Span;

// The button words a rule presses, one bit per word.
enum Press : uint8_t { A = 1, B = 2, Up = 4, Down = 8, Right = 16, Left = 32 };

enum class Flag : uint8_t { Either, Yes, No };

constexpr bool Fits(Flag f, bool v) { return f == Flag::Either || (f == Flag::Yes) == v; }

// A set of up to three action states the racer must be in (or must not be in).
struct States {
  int16_t state[3] = {0, 0, 0};
  uint8_t count = 0;  // 0: any state
  bool inside = true;

  constexpr bool Holds(int16_t s) const {
    if (count == 0) return true;
    bool found = false;
    for (int i = 0; i < count; ++i) found = found || state[i] == s;
    return found == inside;
  }
};

constexpr States Of(int16_t a) { return {{a, 0, 0}, 1, true}; }
constexpr States Of(int16_t a, int16_t b) { return {{a, b, 0}, 2, true}; }
constexpr States Of(int16_t a, int16_t b, int16_t c) { return {{a, b, c}, 3, true}; }
constexpr States Not(int16_t a) { return {{a, 0, 0}, 1, false}; }
constexpr States Not(int16_t a, int16_t b) { return {{a, b, 0}, 2, false}; }
constexpr States Not(int16_t a, int16_t b, int16_t c) { return {{a, b, c}, 3, false}; }

// A few boxes of the course taken together (the spots of the staircase course).
struct Box {
  Span x{}, y{}, z{};
  constexpr bool Holds(int px, int py, int pz) const { return x.Holds(px) && y.Holds(py) && z.Holds(pz); }
};

struct Area {
  const Box* box = nullptr;
  int count = 0;
  constexpr bool Holds(int px, int py, int pz) const {
    for (int i = 0; i < count; ++i)
      if (box[i].Holds(px, py, pz)) return true;
    return false;
  }
};

template <int N>
constexpr Area Spots(const Box (&b)[N]) {
  return {b, N};
}

// The racer as a rule sees him.
struct Seen {
  int16_t x = 0, y = 0, z = 0;
  int16_t state = 0, facing = 0, breath = 0;
  bool dashing = false, raisedBox = false, carrying = false, hard = false;
};

// What a rule tests. Zone and jump ask the course and the racer, so the reader hands
// them over only when a rule names them.
struct When {
  Span x{}, y{}, z{};
  Flag dashing = Flag::Either;
  States state{};
  Flag hard = Flag::Either;  // difficulty 2 or more
  Span facing{};
  const Area* on = nullptr;  // when set, the racer stands in one of its boxes
  Span xMinusY{}, xPlusY{};  // the diagonal lines of the last course
  Span breath{};
  Flag raisedBox = Flag::Either;
  Flag carrying = Flag::Either;
  Span zone{};  // the course's zone code at the racer's point
  Span jump{};  // the racer's effective jump

  constexpr bool NeedsZone() const { return zone.lo != course::kLow || zone.hi != course::kHigh; }
  constexpr bool NeedsJump() const { return jump.lo != course::kLow || jump.hi != course::kHigh; }

  constexpr bool Holds(const Seen& r, int zoneCode, int effectiveJump) const {
    return x.Holds(r.x) && y.Holds(r.y) && z.Holds(r.z) && Fits(dashing, r.dashing) && state.Holds(r.state) &&
           Fits(hard, r.hard) && facing.Holds(r.facing) && (on == nullptr || on->Holds(r.x, r.y, r.z)) &&
           xMinusY.Holds(r.x - r.y) && xPlusY.Holds(r.x + r.y) && breath.Holds(r.breath) &&
           Fits(raisedBox, r.raisedBox) && Fits(carrying, r.carrying) && zone.Holds(zoneCode) &&
           jump.Holds(effectiveJump);
  }
};

// Dash: only a racer who is not dashing yet starts a dash, facing its way.
enum class Move : uint8_t { None, DashRight, DashLeft, Force };

// What a rule does, in this order: press, turn, move, drop the plan, and maybe end the
// steering for this frame.
struct Act {
  uint8_t press = 0;
  int8_t facing = 0;  // 0: leave it
  Move move = Move::None;
  int16_t state = 0;  // for Force
  bool dropPlan = false;
  bool stop = false;

  constexpr Act Pressing(uint8_t p) const {
    Act a = *this;
    a.press = static_cast<uint8_t>(a.press | p);
    return a;
  }
  constexpr Act Facing(int f) const {
    Act a = *this;
    a.facing = static_cast<int8_t>(f);
    return a;
  }
  constexpr Act DroppingPlan() const {
    Act a = *this;
    a.dropPlan = true;
    return a;
  }
  constexpr Act ThenStop() const {
    Act a = *this;
    a.stop = true;
    return a;
  }
};

constexpr Act Nothing{};
constexpr Act Stop = Nothing.ThenStop();
constexpr Act Press(uint8_t p) { return Nothing.Pressing(p); }
constexpr Act DashRight{0, 0, Move::DashRight};
constexpr Act DashLeft{0, 0, Move::DashLeft};
constexpr Act Force(int16_t state) { return {0, 0, Move::Force, state}; }

struct Rule {
  int8_t step = 0;
  When when;
  Act act;
};

struct Rules {
  const Rule* rule = nullptr;
  int count = 0;
};

template <int N>
constexpr Rules List(const Rule (&r)[N]) {
  return {r, N};
}

}  // namespace steer

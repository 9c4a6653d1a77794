// The little rule language the race courses are written in. A course answers each of
// its questions (back edge, walls, floor, goal, zone...) from an ordered list of rules:
// the first rule whose box holds the point (and whose extra test passes) gives the
// answer. The game and the picture generator both read the courses through Answer(), so
// the art can only show what the racers meet.
//
// Kept free of everything but <cstdint> so the asset generator can include it.
#pragma once

#include <cstdint>

namespace course {

constexpr int16_t kLow = INT16_MIN;
constexpr int16_t kHigh = INT16_MAX;

// An inclusive range of one coordinate.
struct Span {
  int16_t lo = kLow, hi = kHigh;
  constexpr bool Holds(int v) const { return v >= lo && v <= hi; }
};

constexpr Span Any{};
constexpr Span In(int lo, int hi) { return {static_cast<int16_t>(lo), static_cast<int16_t>(hi)}; }
constexpr Span Eq(int v) { return In(v, v); }
constexpr Span Below(int v) { return In(kLow, v - 1); }
constexpr Span AtMost(int v) { return In(kLow, v); }
constexpr Span From(int v) { return In(v, kHigh); }
constexpr Span Above(int v) { return In(v + 1, kHigh); }

// What a rule answers: a constant, or a straight line in x or y. Halves of x are the
// integer halves of the 16-bit x; the halves of a y line are exact (0.5 steps).
enum class Form : uint8_t {
  Const,     // a
  OwnX,      // x: a wall standing at the point itself refuses any step towards it
  HalfX,     // a + b * (x / 2)
  LineY,     // a + b * y
  HalfLineY  // (a + b * y) / 2
};

struct Value {
  Form form = Form::Const;
  int16_t a = 0, b = 0;
  constexpr double At(int x, int y) const {
    switch (form) {
      case Form::Const: return a;
      case Form::OwnX: return x;
      case Form::HalfX: return a + b * (x / 2);
      case Form::LineY: return a + b * y;
      case Form::HalfLineY: return (a + b * y) / 2.0;
    }
    return 0;
  }
};

constexpr Value C(int v) { return {Form::Const, static_cast<int16_t>(v), 0}; }
constexpr Value kOwnX{Form::OwnX, 0, 0};
constexpr Value HalfX(int a, int b) { return {Form::HalfX, static_cast<int16_t>(a), static_cast<int16_t>(b)}; }
constexpr Value LineY(int a, int b) { return {Form::LineY, static_cast<int16_t>(a), static_cast<int16_t>(b)}; }
constexpr Value HalfLineY(int a, int b) { return {Form::HalfLineY, static_cast<int16_t>(a), static_cast<int16_t>(b)}; }

// A test beyond the box, for the slopes and the sunken diamond: a coordinate against a
// line through the point.
enum class Test : uint8_t { None, ZAtLeast, XBelow };

struct Rule {
  Span x, y, z;
  Value value;
  Test test = Test::None;
  Value line{};

  constexpr bool Holds(int px, int py, int pz) const {
    if (!x.Holds(px) || !y.Holds(py) || !z.Holds(pz)) return false;
    switch (test) {
      case Test::None: return true;
      case Test::ZAtLeast: return pz >= line.At(px, py);
      case Test::XBelow: return px < line.At(px, py);
    }
    return false;
  }
};

constexpr Rule R(Span x, Span y, Span z, Value v) { return {x, y, z, v}; }
constexpr Rule R(Span x, Span y, Span z, int v) { return {x, y, z, C(v)}; }
// The rule holds only where z >= line (the slopes' "on or above the hill" tests).
constexpr Rule OnOrAbove(Span x, Span y, Value line, Value v) { return {x, y, Any, v, Test::ZAtLeast, line}; }
constexpr Rule OnOrAbove(Span x, Span y, Value line, int v) { return OnOrAbove(x, y, line, C(v)); }
// The rule holds only where x < line.
constexpr Rule LeftOf(Span x, Span y, Value line, int v) { return {x, y, Any, C(v), Test::XBelow, line}; }
// The last rule of a list: everything else.
constexpr Rule Else(Value v) { return {Any, Any, Any, v}; }
constexpr Rule Else(int v) { return Else(C(v)); }

struct Rules {
  const Rule* rule = nullptr;
  int count = 0;
  // Lists always end in an Else, so the fall-through 0 is never reached in practice.
  constexpr double Answer(int x, int y, int z) const {
    for (int i = 0; i < count; ++i)
      if (rule[i].Holds(x, y, z)) return rule[i].value.At(x, y);
    return 0;
  }
  constexpr bool Yes(int x, int y, int z) const { return Answer(x, y, z) != 0; }
  // Whether the last rule answers everywhere, so every point gets a written answer.
  constexpr bool EndsInElse() const {
    if (count == 0) return false;
    const Rule& last = rule[count - 1];
    return last.x.lo == kLow && last.x.hi == kHigh && last.y.lo == kLow && last.y.hi == kHigh &&
           last.z.lo == kLow && last.z.hi == kHigh && last.test == Test::None;
  }
};

template <int N>
constexpr Rules List(const Rule (&r)[N]) {
  return {r, N};
}

struct Point {
  int16_t x = 0, y = 0, z = 0;
  constexpr bool operator==(const Point&) const = default;
};

struct Lane {
  Point at;
  int16_t startState = 0;
  int16_t release = 0;
};

// What placing a racer at the start does to his breath (the two water courses and the
// river).
enum class Breath : uint8_t { Keep, FillFromCapacity, AddFromCapacity };

// One course: its fields, its nine questions and its start.
struct Course {
  int16_t number = 0;
  int16_t width = 0;
  int16_t kind = 0;
  Rules backEdge, frontEdge, leftWall, rightWall, floor;
  Rules goal, pit, outOfArea, zone;
  Point items[2];  // (0, 0, 0): no point
  Lane lanes[4];
  Breath breath = Breath::Keep;
  bool openStart = false;  // course 1: racers stand free and the CPU follows a start plan
};

}  // namespace course

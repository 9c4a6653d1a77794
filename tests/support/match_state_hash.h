// A 64-bit digest of what a match has become, for the recorded matches. It reads a
// listed set of fields by name, never raw memory, so moving code or adding a member
// keeps it; graphic and sound handles, pointers and the stage map are left out.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/records.h"

class EventAbstract;
struct Actor;
struct Item;
struct Shot;

// FNV-1a over the bytes of each value, little-endian, in the order added.
class StateHash {
 public:
  template <std::integral T>
  StateHash& Add(T v) {
    return AddWord(static_cast<uint64_t>(static_cast<int64_t>(v)));
  }
  StateHash& Add(double v);  // by its bits, with -0 taken as 0
  StateHash& Add(const std::u16string& text);  // its length, then its code units
  template <class T, size_t N>
  StateHash& Add(const T (&values)[N]) {
    for (const T& v : values) Add(v);
    return *this;
  }
  uint64_t value() const { return value_; }

 private:
  StateHash& AddWord(uint64_t v);
  uint64_t value_ = 0xcbf29ce484222325ull;
};

void HashActor(StateHash& h, const Actor& a);
void HashItem(StateHash& h, const Item& item);
void HashShot(StateHash& h, const Shot& shot);
// The state every mode shares: actors, the eight items, both shot lists, scores and
// places, message lines, the match flags and clock, sound requests, and how far along
// the random sequence the platform is. A mode with state of its own adds it after.
void HashMatchState(StateHash& h, const EventAbstract& match);
uint64_t MatchStateHash(const EventAbstract& match);
// What a finished match left in the series: scores, gauges, items, the match number.
void HashSeries(StateHash& h, const SeriesState& series);

// Sixteen lower-case hex digits.
std::string HashText(uint64_t value);

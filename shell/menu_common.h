// Small pieces every menu screen shares: value stepping with wrap, the system-sound
// flush, and series totals with their ranks.
#pragma once

#include <cstdint>
#include <functional>

#include "core/records.h"

enum SystemSoundIndex { kSoundCursor = 0, kSoundDecide = 1 };

// One step of a menu value in low..high. A value that leaves the range wraps to the
// other end; one that starts outside it (a foreign settings file) steps to the end it
// moves toward: up to low, down to high.
int16_t StepWrapped(int16_t value, int delta, int16_t low, int16_t high);
inline bool InRange(int value, int low, int high) { return value >= low && value <= high; }

// Plays every requested sound from the top (stopping it first if it still plays) and
// clears the request. `started`, when given, runs after each sound it starts, before the
// next one is looked at.
void FlushSystemSounds(SystemSound sounds[2],
                       const std::function<void(const SystemSound&)>& started = {});

// Each player's total over all members and counters, and its 1-based rank; equal totals
// share the better rank.
int32_t SeriesTotal(const SeriesState& series, int player);
void RankTotals(const int32_t totals[4], int16_t ranks[4]);

// The font's arrow, used as every menu's cursor.
inline constexpr char16_t kArrowText[] = u"→";
// "１Ｐ" to "４Ｐ".
const char16_t* PlayerLabel(int player);

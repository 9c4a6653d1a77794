// The loop every match runs in, whatever its mode: the runner of a mode builds its
// controller on its stack and hands it here with its mode index and mode line.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/records.h"

class EventAbstract;

// The line under the waiting notice, per mode.
inline constexpr std::u16string_view kFightingModeLine = u"しょうじょ　かくとうちゅう・・・";
inline constexpr std::u16string_view kRaceModeLine = u"しょうじょ　きょうそうちゅう・・・";
inline constexpr std::u16string_view kCeilingBreakModeLine = u"しょうじょ　てんがいわり　ちゅう・・・";
inline constexpr std::u16string_view kDanmakuModeLine = u"しょうじょ　だんまく　ちゅう・・・";

// Shown once, on a cleared screen, while a match runs without drawing.
void DrawWaitingNotice(const int32_t* glyphs, std::u16string_view modeLine);

// Set-up, the frames until the controller asks to leave (or Escape, or the window
// closes), then the end of match. 0 more matches follow, 1 Escape, 2 the series is over.
int16_t RunMatch(SceneContext& context, EventAbstract& match, int16_t mode,
                 std::u16string_view modeLine);

// What a match shows while it runs without drawing: a notice to wait and, under it,
// the line of the mode being played.
#pragma once

#include <cstdint>
#include <string_view>

inline constexpr std::u16string_view kFightingModeLine = u"しょうじょ　かくとうちゅう・・・";
inline constexpr std::u16string_view kRaceModeLine = u"しょうじょ　きょうそうちゅう・・・";
inline constexpr std::u16string_view kCeilingBreakModeLine = u"しょうじょ　てんがいわり　ちゅう・・・";
inline constexpr std::u16string_view kDanmakuModeLine = u"しょうじょ　だんまく　ちゅう・・・";

// Shown once, on a cleared screen, while a match runs without drawing.
void DrawWaitingNotice(const int32_t* glyphs, std::u16string_view modeLine);

// The lines of the CPU in the modes without skills of their own (the danmaku battle,
// the ceiling-break race): the same notices and state rows in each, a free slot being
// enough and every chance drawn before its line is looked at. A mode names the states
// it is downed and knocked out in.
#pragma once

#include <array>
#include <span>

#include "core/cpu/cpu_dialogue.h"

inline constexpr CpuNoticeLine kCpuCalmNoticeLines[] = {
    {&CpuNotices::attackPlanChosen, 0, {15, 1}},
    {&CpuNotices::fellBelow70, 15, {2, 2}},
    {&CpuNotices::revengeStarted, 8, {4, 2}},
    {&CpuNotices::aggressionStarted, 9, {2, 1}},
};

namespace cpu_calm_lines {
inline constexpr CpuStateSpan kStart51[] = {{51, 51}};
inline constexpr CpuStateSpan kFlinches[] = {{61, 63}, {71, 72}, {266, 266}};
inline constexpr CpuStateSpan kBlownAway[] = {{65, 66}, {73, 73}};
inline constexpr CpuStateSpan kThrows[] = {{121, 121}, {123, 123}, {126, 126}, {128, 128}};
inline constexpr CpuStateSpan kSwing151[] = {{151, 151}};
inline constexpr CpuStateSpan kSwing156[] = {{156, 156}};
inline constexpr CpuStateSpan kState161[] = {{161, 161}};
}  // namespace cpu_calm_lines

constexpr std::array<CpuStateLine, 11> CalmCpuStateLines(std::span<const CpuStateSpan> downed,
                                                         std::span<const CpuStateSpan> knockedOut) {
  using namespace cpu_calm_lines;
  return {{
      {kStart51, 2, 5, {5, 1}},
      {kFlinches, 3, 2, {59, 3}, 3, 5},
      {kBlownAway, 3, 17, {9, 1}},
      {downed, 3, 4, {15, 1}},
      {knockedOut, 3, 6, {4, 3}, 11, 4},
      {kThrows, 3, 14, {2, 1}},
      {kSwing151, 3, 12, {6, 1}},
      {kSwing156, 68, 13, {1, 1}},
      {kState161, 3, 16, {2, 2}},
      {kCpuRareSkillCryStates, 3, 1, {13, 1}},
      {kCpuSkillCryStates, 3, 1, {5, 1}},
  }};
}

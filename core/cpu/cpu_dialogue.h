// The lines a CPU speaks at the end of its think, when the dialogue option is on: one
// engine, driven by each mode's table of what was noticed, the states that come with a
// line, their chances, and the rule that decides when the message slots are taken.
#pragma once

#include <cstdint>
#include <span>

#include "core/cpu/cpu_view.h"

constexpr int16_t kCpuLineFrames = 270;

// Fires when RandomUpTo(max) < below.
struct CpuChance {
  int16_t max;
  int16_t below;
};

// A line for something the think noticed.
struct CpuNoticeLine {
  bool CpuNotices::*notice;
  int16_t line;
  CpuChance chance;
};

// first..last, both included.
struct CpuStateSpan {
  int16_t first, last;
};

// A line tried on one frame of a state. A row of two lines draws k = RandomUpTo(max) on
// every think in its states, before the frame is looked at: the first line for
// k < below, the second for below <= k < secondBelow.
struct CpuStateLine {
  std::span<const CpuStateSpan> states;
  int32_t frame;
  int16_t line;
  CpuChance chance;
  int16_t secondLine = -1;  // -1: a row of one line
  int16_t secondBelow = 0;
};

enum class CpuSlotRule : uint8_t {
  kOneFreeNotOwn,  // a slot free, and neither slot naming this CPU as its speaker
  kOneFree,        // a slot free
};

// For a row of one line: whether its line is looked at before its chance is drawn (an
// empty line then draws nothing), or the chance is drawn first.
enum class CpuDrawOrder : uint8_t { kLineFirst, kChanceFirst };

struct CpuDialogue {
  CpuSlotRule slots;
  CpuDrawOrder order;
  std::span<const CpuNoticeLine> notices;  // the first that fires is said
  std::span<const CpuStateLine> states;    // else the row of the CPU's state
};

// The states where a starting skill may come with line 1: the rare cry and the common
// one; a mode adds its own skills as rows of their own.
inline constexpr CpuStateSpan kCpuRareSkillCryStates[] = {
    {301, 301}, {303, 303}, {308, 308}, {310, 310}, {312, 312}, {314, 314}, {324, 324},
    {326, 326}, {328, 328}, {330, 330}, {364, 365}, {379, 379}, {387, 387}, {390, 394},
    {396, 397}, {399, 399}, {451, 452},
};
inline constexpr CpuStateSpan kCpuSkillCryStates[] = {
    {305, 305}, {307, 307}, {316, 317}, {323, 323}, {332, 337}, {339, 339}, {343, 344},
    {347, 347}, {350, 353}, {355, 355}, {357, 360}, {362, 362}, {367, 369}, {371, 372},
    {374, 374}, {378, 378}, {381, 382}, {385, 386}, {388, 389}, {400, 401}, {405, 405},
    {408, 409}, {411, 413}, {418, 418}, {422, 424}, {426, 427}, {430, 434}, {437, 437},
    {439, 439}, {443, 444}, {446, 446}, {449, 449}, {453, 454},
};

// Nothing at all (no draw either) while the option is off; at most one line a think.
// The table's state rows must be static: their lookup by state is kept by address.
void SpeakCpuLine(CpuView& cpu, const CpuDialogue& dialogue);

// The pieces, for the lines a mode speaks before the table's.
bool CpuDialogueOn(const CpuView& cpu);
bool HasCpuLine(const CpuView& cpu, int16_t line);
// The character's name followed by the line, with this CPU as the speaker.
void SayCpuLine(CpuView& cpu, int16_t line, int16_t frames = kCpuLineFrames);
// Clears this CPU's line from slot 1, or else from slot 2.
void ClearOwnCpuLine(CpuView& cpu);

// The two message lines of a match: posting, ageing and the gradual reveal.
#pragma once

#include <cstdint>
#include <string>

class EventAbstract;

// Into the slot with the smaller age: a free slot (age 0) beside a busy one, the newer
// of two busy lines, slot 1 on equal ages.
void ShowMessage(EventAbstract& match, const std::u16string& line, int16_t frames, int16_t speaker);
void PostMessageSlot1(EventAbstract& match, const std::u16string& line, int16_t frames, int16_t speaker);
void PostMessageSlot2(EventAbstract& match, const std::u16string& line, int16_t frames, int16_t speaker);
// Once per tick that is not paused. A line posted for F frames is shown on F + 1 ticks.
void AgeMessageLines(EventAbstract& match);
// The count to draw a line of this age with (DrawFontChars shows count + 1 characters):
// one more character every 5 frames, the first at once.
uint32_t MessageRevealCount(int16_t age);

/*
 * Keeps two message slots, each with a text, a duration, a speaker and an age. Posting restarts
 * the age, ageing frees the slot, and the reveal count follows from the age.
 */
#include "core/message_lines.h"

#include "core/event_abstract.h"

namespace {
void PostMessage(EventAbstract& m, int slot, const std::u16string& line, int16_t frames, int16_t speaker) {
  m.messageText[slot] = line;
  m.messageFrames[slot] = frames;
  m.messageSpeaker[slot] = speaker;
  m.messageAge[slot] = 0;
}
}  // namespace

void ShowMessage(EventAbstract& m, const std::u16string& line, int16_t frames, int16_t speaker) {
  // Two lines posted in one tick with both ages at 0 go to the same slot, and the second replaces
  // the first.
  PostMessage(m, m.messageAge[0] > m.messageAge[1] ? 1 : 0, line, frames, speaker);
}

void PostMessageSlot1(EventAbstract& m, const std::u16string& line, int16_t frames, int16_t speaker) {
  PostMessage(m, 0, line, frames, speaker);
}

void PostMessageSlot2(EventAbstract& m, const std::u16string& line, int16_t frames, int16_t speaker) {
  PostMessage(m, 1, line, frames, speaker);
}

void AgeMessageLines(EventAbstract& m) {
  for (int slot = 0; slot < kMessageSlots; ++slot) {
    if (m.messageFrames[slot] <= 0) continue;
    ++m.messageAge[slot];
    if (m.messageAge[slot] > m.messageFrames[slot]) {
      m.messageSpeaker[slot] = kNoSpeaker;
      // Back to 0 so that ShowMessage sees the slot as free.
      m.messageAge[slot] = 0;
      m.messageFrames[slot] = 0;
    }
  }
}

uint32_t MessageRevealCount(int16_t age) { return age < 0 ? 0u : static_cast<uint32_t>(age / 5); }

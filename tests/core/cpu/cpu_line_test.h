// A bare match whose player 0 is a CPU named "ぬ" with no lines yet and the dialogue
// option on; Speak runs the dialogue engine once for it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/actor.h"
#include "core/bare_match.h"
#include "core/cpu/cpu_dialogue.h"
#include "core/cpu/cpu_view.h"
#include "platform/headless.h"

class CpuLineTest : public BareMatchTest {
 protected:
  void SetUp() override {
    BareMatchTest::SetUp();
    match_->settings.cpuDialogue = 1;
    me().name = u"ぬ";
    for (auto& line : me().dialogueLines) line.clear();
    me().actionState = 0;
    me().stateFrame = 5;
  }
  Actor& me() { return match_->actors[0]; }
  void Line(int k, const char16_t* text) { me().dialogueLines[k] = text; }
  void ClearSlots() {
    for (int slot = 0; slot < kMessageSlots; ++slot) {
      match_->messageFrames[slot] = 0;
      match_->messageSpeaker[slot] = kNoSpeaker;
      match_->messageAge[slot] = 0;
      match_->messageText[slot].clear();
    }
  }
  // What one call said ("" for nothing) and how many numbers it drew.
  struct Said {
    std::u16string text;
    uint64_t draws;
  };
  Said Speak(const CpuDialogue& dialogue, CpuNotices notices = {}) {
    const std::u16string before[kMessageSlots] = {match_->messageText[0], match_->messageText[1]};
    const uint64_t drawsBefore = headless::RandomDraws();
    CpuView cpu(*match_, 0);
    cpu.notices = notices;
    SpeakCpuLine(cpu, dialogue);
    Said said{u"", headless::RandomDraws() - drawsBefore};
    for (int slot = 0; slot < kMessageSlots; ++slot) {
      if (match_->messageText[slot] != before[slot]) said.text = match_->messageText[slot];
    }
    return said;
  }
};

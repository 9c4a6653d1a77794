/*
 * Hands the race's per-player hooks to shared and race helpers; the pad is offered to the column
 * reading first, and the ground reading runs only if that took nothing.
 */
#include "modes/tw/event_tw.h"

#include "core/ground_input.h"
#include "core/item_throw.h"
#include "core/waiting_notice.h"
#include "modes/tw/tw_cpu.h"
#include "modes/tw/tw_states.h"

void EventTW::ReadHumanInput(int16_t i) {
  if (!ReadClingingInput(actors[i])) ReadGroundInput(actors[i]);
}

void EventTW::ThinkCpu(int16_t i) { ThinkTWCpu(*this, i); }

void EventTW::ThrowItem(int16_t i, int16_t, int16_t, int16_t, double strength) {
  ThrowCarriedItemPlainly(*this, i, strength);
}

void EventTW::DrawFastForwardNotice() { DrawWaitingNotice(settings.fontGlyphs, kCeilingBreakModeLine); }

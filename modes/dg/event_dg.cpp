/*
 * Supplies the danmaku match's own player set-up, CPU call, item throw and bottom panel.
 * SetupPlayers refills the stock record that the danmaku states spend and regrow, and
 * DrawPlayerBlocks reads the same record back for the hearts and the shot count.
 */
#include "modes/dg/event_dg.h"

#include "core/action_state.h"
#include "core/font.h"
#include "core/item_throw.h"
#include "core/match/match_display.h"
#include "core/waiting_notice.h"
#include "modes/dg/dg_cpu.h"

void EventDG::SetupPlayers() {
  // A fresh record restores the starting lives and shots, so nothing carries over from an earlier
  // set-up.
  stock = DGPlayerStock{};
  for (Actor& actor : actors) actor.actionState = ActionState::Hover;
}

// The danmaku CPU is still to come: a computer player hovers where he is.
void EventDG::ThinkCpu(int16_t i) { ThinkDGCpu(*this, i); }

void EventDG::ThrowItem(int16_t i, int16_t, int16_t, int16_t, double strength) {
  ThrowCarriedItemPlainly(*this, i, strength);
}

void EventDG::DrawFastForwardNotice() { DrawWaitingNotice(settings.fontGlyphs, kDanmakuModeLine); }

void EventDG::DrawPlayerBlocks() const {
  constexpr int16_t kBlockTop = 192;
  const int32_t* glyphs = settings.fontGlyphs;
  for (int i = 0; i < kPlayerCount; ++i) {
    if (place[i] != kPlaceStillPlaying) {
      DrawPlacedBlock(*this, i);
      continue;
    }
    DrawPlayingBlock(*this, i, kBlockTop);
    const int m = 32 + 80 * i;
    // Player 1 with 3 lives gets hearts at x 112, 120 and 128; at 0 lives the row is empty
    // although he still plays.
    for (int life = 0; life < stock.lives[i]; ++life) {
      DrawFontString(u"心", static_cast<int16_t>(m + 8 * life), 208, glyphs);
    }
    DrawNumber(stock.shotStock[i], static_cast<int16_t>(m + 40), 208, glyphs);
    DrawFontString(u"はつ", static_cast<int16_t>(m + 48), 208, glyphs);
  }
}

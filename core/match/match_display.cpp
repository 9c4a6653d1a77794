/*
 * Paints the shared pieces of a match's picture, reading the match through a const reference. Each
 * piece covers what was painted before it, so the caller's order decides what stays visible.
 * Things on the stage are drawn at x - scroll and y - z, so height moves a picture up the screen.
 * Shadows also ask the map for the floor, and each player's block is chosen by his place.
 */
#include "core/match/match_display.h"

#include <algorithm>
#include <span>

#include "core/action_state.h"
#include "core/draw_order.h"
#include "core/event_abstract.h"
#include "core/font.h"
#include "core/item_drawing.h"
#include "core/message_lines.h"
#include "core/shot_drawing.h"
#include "core/time_limit.h"
#include "platform/platform.h"

namespace {

// The flash ends here, above the player blocks at y 200 and the message lines from y 240.
constexpr int kFlashBottom = 176;
constexpr int kHudRetiredSign = 29;

// Height above the floor under a point, for the shadows.
int HeightAboveFloor(const MvMapAbstract& map, int16_t x, int16_t y, int16_t z) {
  // FloorGap at displacement 0 is floor - z, so its negation is z - floor: 0 on the floor,
  // positive in the air.
  return -static_cast<int>(map.FloorGap(x, y, z, 0));
}

int LiftedOverPit(const MvMapAbstract& map, int16_t x, int16_t y, int16_t z, int h) {
  // z - h is the floor under the point, so the pit test asks about the ground and not about the
  // airborne body.
  return map.InPit(x, y, static_cast<int16_t>(z - h)) ? h - 16 : h;
}

int BlockX(int i) { return 32 + 80 * i; }

}  // namespace

int ShakeJitter(int32_t shakeFrames) {
  if (shakeFrames <= 0) return 0;
  // Centred on zero: 10 frames left give -5..5, and the swing narrows as the count falls.
  return RandomUpTo(shakeFrames) - shakeFrames / 2;
}

void DrawStageBackground(const EventAbstract& m, int16_t scroll) {
  DrawGraphic(-scroll, kStageTop + ShakeJitter(m.shakeFrames), m.stageBackground, 1);
}

void DrawTopPanelAndClock(const EventAbstract& m, int64_t limit) {
  const int32_t* glyphs = m.settings.fontGlyphs;
  DrawGraphic(0, 0, m.topPanel, 1);
  if (m.frameCount < limit) {
    const int64_t left = limit - m.frameCount;
    DrawNumber(static_cast<int32_t>(left / kFramesPerMinute), 176, 8, glyphs);
    // Whole seconds, rounded down: 3725 frames left are 62 seconds, shown as 02, and the last 59
    // frames already show 00.
    const int32_t seconds = static_cast<int32_t>((left / 60) % 60);
    if (seconds < 10) DrawFontString(u"０", 192, 8, glyphs);
    DrawNumber(seconds, 200, 8, glyphs);
  } else {
    DrawNumber(0, 176, 8, glyphs);
    DrawFontString(u"００", 192, 8, glyphs);
  }
}

void DrawShadows(const EventAbstract& m, int16_t scroll, bool liftOverPits) {
  if (m.settings.showShadows == 1) CastShadows(m, scroll, liftOverPits);
}

void CastShadows(const EventAbstract& m, int16_t scroll, bool liftOverPits) {
  if (!m.map) return;
  for (const Actor& a : m.actors) {
    // A player casts a shadow only while his raisedBox is 1, whatever his height; items go by
    // height instead.
    if (a.actionState == ActionState::Out || a.raisedBox != 1) continue;
    int h = HeightAboveFloor(*m.map, a.x, a.y, a.z);
    if (liftOverPits) h = LiftedOverPit(*m.map, a.x, a.y, a.z, h);
    // The height cancels out: y - z + (z - floor) leaves y - floor, so the shadow stays on the
    // ground while the body rises.
    const int sy = a.y - a.z + h - 4;
    if (h <= 24) {
      DrawGraphic(a.x - scroll - 8, sy, m.hudCells[40], 1);
    } else {
      DrawGraphic(a.x - scroll - 4, sy, m.hudCells[41], 1);
    }
  }
  for (const Item& item : m.items) {
    if (item.state == ItemState::Absent) continue;
    int h = HeightAboveFloor(*m.map, item.x, item.y, item.z);
    // Tested before the pit lift, which can turn a small height negative: 5 becomes -11, and that
    // shadow must still be drawn.
    if (h <= 0) continue;
    if (liftOverPits) h = LiftedOverPit(*m.map, item.x, item.y, item.z, h);
    DrawGraphic(item.x - scroll - 4, item.y - item.z + h - 4, m.hudCells[41], 1);
  }
}

void DrawMatchItems(const EventAbstract& m, int16_t scroll) { DrawItems(m.items, scroll); }

void DrawPlayersBackToFront(const EventAbstract& m, int16_t scroll) {
  const int32_t* glyphs = m.settings.fontGlyphs;
  for (int i : SortedDrawOrder(m.actors)) {
    const Actor& a = m.actors[i];
    // The clamp keeps the index inside the item array whatever carriedItem holds. Players who are
    // out are still passed to Draw; only their signs are skipped.
    a.Draw(m.items[std::clamp<int16_t>(a.carriedItem, 0, kItemCount - 1)], m.hudCells,
           m.frameCount, scroll);
    if (a.actionState == ActionState::Out) continue;
    const int16_t x = static_cast<int16_t>(a.x - scroll);
    if (a.missTimer > 0) {
      // Half the timer is added to the sign's height, so at 30 it stands 15 pixels above its place
      // at 0.
      DrawFontString(u"ＭＩＳＳ", static_cast<int16_t>(x - 8),
                     static_cast<int16_t>(a.y - a.missTimer / 2 - a.z - 35), glyphs);
    } else if (a.blindTimer > 0) {
      DrawFontString(u"？", static_cast<int16_t>(x - 8), static_cast<int16_t>(a.y - a.z - 40), glyphs);
    }
    if (!m.shots.empty()) DrawGraphic(x - 4, a.y - a.z - 24, m.hudCells[11], 1);
  }
}

void DrawShotLists(const EventAbstract& m, int16_t scroll) {
  const std::span<const int32_t> cells(m.hudCells);
  DrawShots(m.effects, cells, m.settings.fontGlyphs, scroll);
  DrawShots(m.shots, cells, m.settings.fontGlyphs, scroll);
}

void DrawFlash(const EventAbstract& m) {
  if (m.flashFrames > 0) PaintBox(0, 0, 368, kFlashBottom, m.flashColor, 1);
}

void DrawBottomPanel(const EventAbstract& m, int16_t y) { DrawGraphic(0, y, m.bottomPanel, 1); }

void DrawPlayingBlock(const EventAbstract& m, int i, int16_t top) {
  const int32_t* glyphs = m.settings.fontGlyphs;
  const int x = BlockX(i);
  const Actor& a = m.actors[i];
  DrawFontString(a.GetName(), static_cast<int16_t>(x), top, glyphs);
  // One pixel for 5 points of vitality, 255 giving 51. The bar goes down first because cell 1 is
  // drawn over it.
  PaintBox(x, top + 9, x + a.vitality / 5, top + 16, MakeColor(255, 120, 48), 1);
  DrawGraphic(x, top + 9, m.hudCells[1], 1);
  DrawNumber(a.vitality, static_cast<int16_t>(x + 16), static_cast<int16_t>(top + 8), glyphs);
  int32_t total = 0;
  for (int32_t counter : m.score[i]) total += counter;
  DrawNumber(100 * total, static_cast<int16_t>(x + 48), 224, glyphs);
}

void DrawPlacedBlock(const EventAbstract& m, int i) {
  const int x = BlockX(i);
  const int32_t place = m.place[i];
  // Blanks the middle of the block before the place picture or the retired sign goes on top.
  PaintBox(x + 8, 208, x + 48, 224, MakeColor(0, 0, 0), 1);
  if (place == kPlaceRetired) {
    DrawGraphic(x, 200, m.hudCells[kHudRetiredSign], 1);
    return;
  }
  // Places 0, 1 and 2 use cells 6, 7 and 8; any other place that gets here shares cell 9.
  const int picture = place >= 0 && place <= 2 ? 6 + place : 9;
  DrawGraphic(x, 200, m.hudCells[picture], 1);
  DrawGraphic(x + 24, 200, m.hudCells[10], 1);
}

void DrawPlayerBlocks(const EventAbstract& m) {
  for (int i = 0; i < kPlayerCount; ++i) {
    if (m.place[i] == kPlaceStillPlaying) {
      DrawPlayingBlock(m, i, 200);
    } else {
      DrawPlacedBlock(m, i);
    }
  }
}

void DrawMessageLines(const EventAbstract& m) {
  for (int slot = 0; slot < kMessageSlots; ++slot) {
    if (m.messageFrames[slot] > 0) {
      DrawFontChars(MessageRevealCount(m.messageAge[slot]), 32, static_cast<int16_t>(240 + 16 * slot),
                    m.settings.fontGlyphs, m.messageText[slot]);
    }
  }
}

void DrawPauseSign(const EventAbstract& m) {
  if (m.paused == 0) return;
  PaintBox(164, 136, 204, 144, MakeColor(0, 0, 0), 1);
  DrawFontString(u"ＰＡＵＳＥ", 164, 136, m.settings.fontGlyphs);
}

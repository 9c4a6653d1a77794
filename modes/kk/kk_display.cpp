// One drawn frame of a fighting match.
#include <algorithm>
#include <span>
#include <string_view>

#include "core/action_state.h"
#include "core/draw_order.h"
#include "core/font.h"
#include "core/item_drawing.h"
#include "core/message_lines.h"
#include "core/shot_drawing.h"
#include "modes/kk/event_kk.h"
#include "platform/platform.h"

namespace {

constexpr int kStageTop = 24;
constexpr int kFlashBottom = 176;
constexpr int kBottomPanelTop = 184;

// Height above the floor under a point, for the shadows.
int HeightAboveFloor(const MvMapAbstract& map, int16_t x, int16_t y, int16_t z) {
  return -static_cast<int>(map.FloorGap(x, y, z, 0));
}

}  // namespace

void EventKK::Draw() {
  const int32_t* glyphs = settings.fontGlyphs;
  const std::span<const int32_t> cells(hudCells);

  // Stage, shaking while shakeFrames lasts, and the top band.
  int stageY = kStageTop;
  if (shakeFrames > 0) stageY = kStageTop - shakeFrames / 2 + RandomUpTo(shakeFrames);
  DrawGraphic(0, stageY, stageBackground, 1);
  DrawGraphic(0, 0, topPanel, 1);

  // Clock: minutes, then seconds with a leading zero.
  const int64_t limit = TimeLimit();
  if (frameCount < limit) {
    const int64_t left = limit - frameCount;
    DrawNumber(static_cast<int32_t>(left / kFramesPerMinute), 176, 8, glyphs);
    const int32_t seconds = static_cast<int32_t>((left / 60) % 60);
    if (seconds < 10) DrawFontString(u"０", 192, 8, glyphs);
    DrawNumber(seconds, 200, 8, glyphs);
  } else {
    DrawNumber(0, 176, 8, glyphs);
    DrawFontString(u"００", 192, 8, glyphs);
  }

  // Shadows of airborne players and of items above the floor.
  if (settings.showShadows == 1 && map) {
    for (const Actor& a : actors) {
      if (a.actionState == ActionState::Out || a.raisedBox != 1) continue;
      const int h = HeightAboveFloor(*map, a.x, a.y, a.z);
      const int sy = a.y - a.z + h - 4;
      if (h <= 24) {
        DrawGraphic(a.x - cameraX - 8, sy, hudCells[40], 1);
      } else {
        DrawGraphic(a.x - cameraX - 4, sy, hudCells[41], 1);
      }
    }
    for (const Item& item : items) {
      if (item.state == ItemState::Absent) continue;
      const int h = HeightAboveFloor(*map, item.x, item.y, item.z);
      if (h > 0) DrawGraphic(item.x - cameraX - 4, item.y - item.z + h - 4, hudCells[41], 1);
    }
  }

  DrawItems(items, cameraX);

  // Players back to front: farther first, and lower first at the same depth.
  for (int i : SortedDrawOrder(actors)) {
    const Actor& a = actors[i];
    a.Draw(items[std::clamp<int16_t>(a.carriedItem, 0, kItemCount - 1)], cells, frameCount, 0);
    if (a.actionState == ActionState::Out) continue;
    if (a.missTimer > 0) {
      DrawFontString(u"ＭＩＳＳ", static_cast<int16_t>(a.x - 8),
                     static_cast<int16_t>(a.y - a.missTimer / 2 - a.z - 35), glyphs);
    } else if (a.blindTimer > 0) {
      DrawFontString(u"？", static_cast<int16_t>(a.x - 8), static_cast<int16_t>(a.y - a.z - 40),
                     glyphs);
    }
    // Where shots hit him.
    if (!shots.empty()) DrawGraphic(a.x - 4, a.y - a.z - 24, hudCells[11], 1);
  }

  DrawShots(effects, cells, glyphs, cameraX);
  DrawShots(shots, cells, glyphs, cameraX);

  if (flashFrames > 0) PaintBox(0, 0, 368, kFlashBottom, flashColor, 1);
  DrawGraphic(0, kBottomPanelTop, bottomPanel, 1);

  // One block per player: name, vitality and score while playing, the place once placed.
  for (int i = 0; i < kPlayerCount; ++i) {
    const int m = 32 + 80 * i;
    const Actor& a = actors[i];
    if (place[i] == kPlaceStillPlaying) {
      DrawFontString(a.GetName(), static_cast<int16_t>(m), 200, glyphs);
      PaintBox(m, 209, m + a.vitality / 5, 216, MakeColor(255, 120, 48), 1);
      DrawGraphic(m, 209, hudCells[1], 1);
      DrawNumber(a.vitality, static_cast<int16_t>(m + 16), 208, glyphs);
      int32_t total = 0;
      for (int32_t counter : score[i]) total += counter;
      DrawNumber(100 * total, static_cast<int16_t>(m + 48), 224, glyphs);
    } else {
      PaintBox(m + 8, 208, m + 48, 224, MakeColor(0, 0, 0), 1);
      const int picture = place[i] >= 0 && place[i] <= 2 ? 6 + place[i] : 9;
      DrawGraphic(m, 200, hudCells[picture], 1);
      DrawGraphic(m + 24, 200, hudCells[10], 1);
    }
  }

  // The two message lines, revealed a character at a time.
  for (int slot = 0; slot < kMessageSlots; ++slot) {
    if (messageFrames[slot] > 0) {
      DrawFontChars(MessageRevealCount(messageAge[slot]), 32, static_cast<int16_t>(240 + 16 * slot),
                    glyphs, messageText[slot]);
    }
  }

  if (paused != 0) {
    PaintBox(164, 136, 204, 144, MakeColor(0, 0, 0), 1);
    DrawFontString(u"ＰＡＵＳＥ", 164, 136, glyphs);
  }
}

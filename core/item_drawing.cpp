/*
 * Draws items that lie on the stage or move across it, choosing picture, turn and facing from
 * kind, tick and direction. DrawItems sorts them by the two drawn state sets of core/item.h; a
 * state in neither, such as Carried, Exploding or Absent, draws nothing. Height is subtracted from
 * depth to give the screen y.
 */
#include "core/item_drawing.h"

#include "core/body_frame.h"
#include "platform/platform.h"

namespace {

void DrawLying(const Item& item, int px, int py) {
  if (item.kind == 5) {
    // Lies upside down.
    DrawGraphicPivoted(px + 3, py, 16, 12, 1.0, QuarterTurns(2), item.graphics[0], 1, 0);
  } else {
    DrawGraphic(px - 16, py - 24, item.graphics[2], 1);
  }
}

void DrawFlying(const Item& item, int px, int py) {
  switch (item.kind) {
    case 11:
      DrawGraphic(px - 16, py - 24, item.graphics[2], 1);
      return;
    case 12:
      DrawGraphicByFacing(px - 16, py - 24, item.graphics[item.tick % 4 >= 2 ? 1 : 0],
                          item.direction);
      return;
    case 4:
      DrawGraphicByFacing(px - 16, py - 24, item.graphics[2], item.direction);
      return;
    default: {
      // Spins a quarter turn every four ticks, alternating two pictures.
      const int t = static_cast<int>(static_cast<uint32_t>(item.tick) % 16);
      // At tick 22, t is 6: one quarter turn and picture 2. A full turn takes 16 ticks.
      const int32_t picture = item.graphics[t % 4 < 2 ? 1 : 2];
      DrawGraphicPivoted(px, py, 16, 24, 1.0, QuarterTurns(t / 4), picture, 1,
                         item.direction != 1 ? 1 : 0);
      return;
    }
  }
}

}  // namespace

void DrawItems(std::span<const Item, kItemCount> items, int16_t scroll) {
  for (const Item& item : items) {
    const int px = item.x - scroll;
    const int py = item.y - item.z;
    if (IsItemDrawnLying(item.state)) {
      DrawLying(item, px, py);
    } else if (IsItemDrawnMoving(item.state)) {
      DrawFlying(item, px, py);
    }
  }
}

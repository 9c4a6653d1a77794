// The danmaku battle's frame and picture: the fighting plan of a running, paused or
// decided frame with the danmaku's operations, and its screen with the hearts and the
// stock on the bottom panel.
#include <algorithm>
#include <array>
#include <span>

#include "core/action_state.h"
#include "core/font.h"
#include "core/input.h"
#include "core/item_drawing.h"
#include "core/item_update.h"
#include "core/message_lines.h"
#include "core/placement.h"
#include "core/shot_drawing.h"
#include "core/shot_update.h"
#include "modes/dg/event_dg.h"
#include "platform/platform.h"

namespace {

// The decided battle stays up for 180 frames, three seconds by the 60 frames to a second that the
// clock in Draw counts; the 181st such frame sets leave.
constexpr int32_t kFinishedFramesShown = 180;
constexpr int kStageTop = 24;
constexpr int kFlashBottom = 176;
constexpr int kBottomPanelTop = 176;
// Row i holds the three players other than i, in rising order, for the calls that take a player
// and his others.
constexpr int16_t kOthers[4][3] = {{1, 2, 3}, {0, 2, 3}, {0, 1, 3}, {0, 1, 2}};

int HeightAboveFloor(const MvMapAbstract& map, int16_t x, int16_t y, int16_t z) {
  // FloorGap is negative while the floor lies below the point, so the sign is turned; the cast
  // drops any fraction.
  return -static_cast<int>(map.FloorGap(x, y, z, 0));
}

}  // namespace

void EventDG::Tick() {
  if (paused != 0) {
    // Only player 1's pad is read, to end the pause; nothing else moves or ages.
    SampleActorInput(actors[0], settings.keyMaps[0]);
    // The frame that ends the pause still returns here. If it went on to TickRunning, the same
    // press of Start would pause the battle again.
    if (actors[0].PressedStart()) paused = 0;
    return;
  }
  if (finished != 0) {
    if (finishFrames == 0) fastForward = 0;  // drawing resumes as the match is decided
    ++finishFrames;
    if (finishFrames > kFinishedFramesShown) leave = 1;
  } else {
    TickRunning();
  }
  AgeMessageLines(*this);
}

// Works in whole passes over the players: all states are chosen before anyone is updated, all are
// updated before attacks are checked, and damage is applied only after items and shots have been
// updated too.
void EventDG::TickRunning() {
  bool noHuman = true;
  for (int16_t i = 0; i < kPlayerCount; ++i) {
    Actor& actor = actors[i];
    switch (settings.playerKind[i]) {
      case 1:
        SampleActorInput(actor, settings.keyMaps[i]);
        // A human who is out still has his pad sampled, so player 1 can go on pausing, but he no
        // longer counts as a human. Once all the humans are out, Select can start the
        // fast-forward.
        if (actor.actionState != ActionState::Out) {
          ReadHumanInput(i);
          noHuman = false;
        }
        break;
      case 2:
        // Player 1's pad is read even for a CPU, so that he can pause and fast-forward.
        if (i == 0) SampleActorInput(actor, settings.keyMaps[0]);
        if (actor.actionState != ActionState::Out) ThinkCpu(i);
        break;
      default:
        break;
    }
  }
  for (int16_t i = 0; i < kPlayerCount; ++i) UpdateActor(i, kOthers[i][0], kOthers[i][1], kOthers[i][2]);
  for (int16_t i = 0; i < kPlayerCount; ++i) CheckAttacks(i, kOthers[i][0], kOthers[i][1], kOthers[i][2]);
  UpdateItems(*this);
  UpdateShotList(shots, *this);
  UpdateShotList(effects, *this);
  for (int16_t i = 0; i < kPlayerCount; ++i) ApplyDamage(i);

  if (actors[0].PressedStart()) {
    paused = 1;
    soundRequest[kSoundPause] = 1;
  }
  if (noHuman && actors[0].PressedSelect()) fastForward = 1;

  for (int16_t i = 0; i < kPlayerCount; ++i) PlaceRetired(i);
  // This assigns finished afresh on every running frame, so it must come before ApplyTimeLimit,
  // whose 1 it would otherwise overwrite.
  finished = RankLastTeamStanding(*this) ? 1 : 0;
  ApplyTimeLimit();
  if (shakeFrames > 0) --shakeFrames;
  if (flashFrames > 0) --flashFrames;
}

void EventDG::ApplyTimeLimit() {
  const int64_t limit = TimeLimit();
  // A limit of 0 means no limit.
  if (limit == 0 || frameCount < limit) return;
  // The players still in share the worst place still free.
  int32_t shared = 4;
  // Ends one below the smallest place already given. With places 4 and 3 taken, shared goes from 4
  // to 2 in whichever order they are met; with none taken it stays 4. This needs
  // kPlaceStillPlaying to be larger than 4, or players still in would lower it as well.
  for (int p = 0; p < kPlayerCount; ++p) {
    if (shared >= place[p]) shared = place[p] - 1;
  }
  for (int p = 0; p < kPlayerCount; ++p) {
    if (place[p] == kPlaceStillPlaying) place[p] = shared;
  }
  finished = 1;
}

void EventDG::Draw() {
  const int32_t* glyphs = settings.fontGlyphs;
  const std::span<const int32_t> cells(hudCells);

  int stageY = kStageTop;
  // With shakeFrames at 10 the background lands between 19 and 29 instead of at 24, and the swing
  // narrows as the count runs down. Only the background moves, and the top panel is drawn after
  // it.
  if (shakeFrames > 0) stageY = kStageTop - shakeFrames / 2 + RandomUpTo(shakeFrames);
  DrawGraphic(0, stageY, stageBackground, 1);
  DrawGraphic(0, 0, topPanel, 1);

  const int64_t limit = TimeLimit();
  // Without a limit this is false from the start, so the clock shows zeros.
  if (frameCount < limit) {
    const int64_t left = limit - frameCount;
    DrawNumber(static_cast<int32_t>(left / kFramesPerMinute), 176, 8, glyphs);
    // 3900 frames left are 65 seconds, which leaves 5 here; the zero before it is drawn
    // separately.
    const int32_t seconds = static_cast<int32_t>((left / 60) % 60);
    if (seconds < 10) DrawFontString(u"０", 192, 8, glyphs);
    DrawNumber(seconds, 200, 8, glyphs);
  } else {
    DrawNumber(0, 176, 8, glyphs);
    DrawFontString(u"００", 192, 8, glyphs);
  }

  if (settings.showShadows == 1 && map) {
    for (const Actor& a : actors) {
      if (a.actionState == ActionState::Out || a.raisedBox != 1) continue;
      const int h = HeightAboveFloor(*map, a.x, a.y, a.z);
      // Adding h takes the height above the floor back out of z: at y 100 and z 30, with the floor
      // at 10, h is 20 and the shadow is drawn at 86, the same as for an actor standing there.
      const int sy = a.y - a.z + h - 4;
      // Up to 24 above the floor the shadow is cell 40, higher up cell 41, with its own offset to
      // the left.
      if (h <= 24) {
        DrawGraphic(a.x - cameraX - 8, sy, hudCells[40], 1);
      } else {
        DrawGraphic(a.x - cameraX - 4, sy, hudCells[41], 1);
      }
    }
    for (const Item& item : items) {
      if (item.state == ItemState::Absent) continue;
      const int h = HeightAboveFloor(*map, item.x, item.y, item.z);
      // An item lying on the floor gets no shadow.
      if (h > 0) DrawGraphic(item.x - cameraX - 4, item.y - item.z + h - 4, hudCells[41], 1);
    }
  }

  DrawItems(items, cameraX);

  // Copies are sorted, since the position in actors is the player's number everywhere else.
  // Smaller y is drawn first, then smaller z, so players nearer the front cover those behind.
  std::array<Actor, kPlayerCount> order{actors[0], actors[1], actors[2], actors[3]};
  for (int j = 0; j < kPlayerCount; ++j) {
    for (int k = j + 1; k < kPlayerCount; ++k) {
      if (order[j].y > order[k].y || (order[j].y == order[k].y && order[j].z > order[k].z)) {
        std::swap(order[j], order[k]);
      }
    }
  }
  for (const Actor& a : order) {
    // The clamp keeps the index inside items even when carriedItem is not a valid one; -1 would
    // pass item 0.
    a.Draw(items[std::clamp<int16_t>(a.carriedItem, 0, kItemCount - 1)], cells, frameCount, 0);
    if (a.actionState == ActionState::Out) continue;
    if (a.missTimer > 0) {
      DrawFontString(u"ＭＩＳＳ", static_cast<int16_t>(a.x - 8),
                     static_cast<int16_t>(a.y - a.missTimer / 2 - a.z - 35), glyphs);
    } else if (a.blindTimer > 0) {
      DrawFontString(u"？", static_cast<int16_t>(a.x - 8), static_cast<int16_t>(a.y - a.z - 40),
                     glyphs);
    }
    // While any shot is in flight, whoever fired it, each player still in carries this marker.
    if (!shots.empty()) DrawGraphic(a.x - 4, a.y - a.z - 24, hudCells[11], 1);
  }

  DrawShots(effects, cells, glyphs, cameraX);
  DrawShots(shots, cells, glyphs, cameraX);

  // Painted after the shots but before the bottom panel, so a flash hides the stage and the clock
  // while the player blocks and messages stay readable.
  if (flashFrames > 0) PaintBox(0, 0, 368, kFlashBottom, flashColor, 1);
  DrawGraphic(0, kBottomPanelTop, bottomPanel, 1);
  DrawPlayerBlocks();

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

// Name, vitality, one heart per life left, the stock and the score while playing; the
// place once placed.
void EventDG::DrawPlayerBlocks() const {
  const int32_t* glyphs = settings.fontGlyphs;
  for (int i = 0; i < kPlayerCount; ++i) {
    const int m = 32 + 80 * i;
    const Actor& a = actors[i];
    if (place[i] == kPlaceStillPlaying) {
      DrawFontString(a.GetName(), static_cast<int16_t>(m), 192, glyphs);
      // One pixel for every 5 points of vitality: 200 gives a bar 40 wide, and below 5 it has no
      // width.
      PaintBox(m, 201, m + a.vitality / 5, 208, MakeColor(255, 120, 48), 1);
      DrawGraphic(m, 201, hudCells[1], 1);
      DrawNumber(a.vitality, static_cast<int16_t>(m + 16), 200, glyphs);
      for (int life = 0; life < stock.lives[i]; ++life) {
        DrawFontString(u"心", static_cast<int16_t>(m + 8 * life), 208, glyphs);
      }
      DrawNumber(stock.shotStock[i], static_cast<int16_t>(m + 40), 208, glyphs);
      DrawFontString(u"はつ", static_cast<int16_t>(m + 48), 208, glyphs);
      int32_t total = 0;
      // The score is the sum of the player's counters in hundreds, so counters of 3 and 2 show as
      // 500.
      for (int32_t counter : score[i]) total += counter;
      DrawNumber(100 * total, static_cast<int16_t>(m + 48), 224, glyphs);
    } else {
      PaintBox(m + 8, 208, m + 48, 224, MakeColor(0, 0, 0), 1);
      // Places 0 to 2 pick cells 6 to 8; any other value shares cell 9, which keeps the index in
      // range.
      const int picture = place[i] >= 0 && place[i] <= 2 ? 6 + place[i] : 9;
      DrawGraphic(m, 200, hudCells[picture], 1);
      DrawGraphic(m + 24, 200, hudCells[10], 1);
    }
  }
}

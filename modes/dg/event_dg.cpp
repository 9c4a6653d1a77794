#include "modes/dg/event_dg.h"

#include "core/action_state.h"
#include "core/item_throw.h"
#include "core/placement.h"
#include "core/single_stage_sounds.h"
#include "core/sound_manager.h"
#include "core/waiting_notice.h"
#include "platform/platform.h"
#include "stages/single_stages.h"

EventDG::EventDG() {
  LoadSoundTable(kSingleStageSounds);
  soundRequest[kSoundMatchStart] = 1;
  stageBackground = 0;
  topPanel = LoadGraphicFile("images\\bgSystemTop.bmp", 0);
  bottomPanel = LoadGraphicFile("images\\bgSystemBottomDG.bmp", 0);
  cameraX = 0;
  map.reset();
}

void EventDG::SetupStage() {
  auto stage = MakeDGMap01();
  mapKind = stage->kind;
  stageBackground = LoadGraphicFile(stage->BackgroundFile().c_str(), 0);
  stage->PlaceItems(items, settings.spellCardRule);
  for (Item& item : items) item.SelectGraphics(itemCells);
  int16_t x[4], y[4], z[4];
  stage->StartPositions(x, y, z);
  for (int p = 0; p < kPlayerCount; ++p) {
    actors[p].x = x[p];
    actors[p].y = y[p];
    actors[p].z = z[p];
  }
  actors[2].facing = -1;
  actors[3].facing = -1;
  map = std::move(stage);
  SetupPlayers();
}

void EventDG::SetupPlayers() {
  stock = DGPlayerStock{};
  for (int p = 0; p < kPlayerCount; ++p) {
    actors[p].LoadDanmakuBodySheet(series.team[p]);
    // Everyone starts in the air.
    actors[p].actionState = ActionState::Hover;
  }
}

// The danmaku CPU is still to come: a computer player hovers where he is.
void EventDG::ThinkCpu(int16_t) {}

void EventDG::ThrowItem(int16_t i, int16_t, int16_t, int16_t, double strength) {
  ThrowCarriedItemPlainly(*this, i, strength);
}

void EventDG::PlaceRetired(int16_t i) { PlaceRetiredPlayer(*this, i); }

void EventDG::UpdateSound() { UpdateMatchSound(*this); }

void EventDG::DrawFastForwardNotice() { DrawWaitingNotice(settings.fontGlyphs, kDanmakuModeLine); }

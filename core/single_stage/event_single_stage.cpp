/*
 * Runs one match on a single stage, from loading its panels and sounds to updating and drawing
 * each frame. The constructor leaves the map empty and SetupStage fills it. Tick then takes one of
 * three paths (paused, finished or running), and the running path moves everything before it tests
 * for the end, so the decision rests on this frame's movement. What differs between modes comes in
 * through the layout's functions and fields and through the virtual hooks.
 */
#include "core/single_stage/event_single_stage.h"

#include "core/match/match_display.h"
#include "core/match/match_tick.h"
#include "core/message_lines.h"
#include "core/placement.h"
#include "core/sound_manager.h"
#include "core/time_limit.h"
#include "platform/platform.h"

// The length is fixed by kSingleStageSoundCount: a surplus entry does not compile, while a missing
// one leaves a zeroed entry at the end.
const SoundTableEntry kSingleStageSounds[kSingleStageSoundCount] = {
    {5, "sounds\\se013.wav", 13},  {16, "sounds\\se016.wav", 6},   {27, "sounds\\se009.wav", 33},
    {28, "sounds\\se010.wav", 21}, {29, "sounds\\se011.wav", 31},  {30, "sounds\\se012.wav", 29},
    {31, "sounds\\se014.wav", 40}, {32, "sounds\\se015.wav", 30},  {33, "sounds\\se026.wav", 50},
    {34, "sounds\\se050.wav", 113}, {35, "sounds\\se051.wav", 52}, {36, "sounds\\se052.wav", 63},
    {37, "sounds\\se053.wav", 30}, {38, "sounds\\se054.wav", 11},  {39, "sounds\\se055.wav", 65},
    {40, "sounds\\se056.wav", 74}, {41, "sounds\\se057.wav", 29},  {42, "sounds\\se058.wav", 122},
    {43, "sounds\\se059.wav", 18}, {46, "sounds\\se103.wav", 94},  {47, "sounds\\se104.wav", 93},
    {48, "sounds\\se106.wav", 87}, {49, "sounds\\se107.wav", 32},  {50, "sounds\\se112.wav", 26},
    {51, "sounds\\se113.wav", 36},
};

EventSingleStage::EventSingleStage(const ModeRules& modeRules, const SingleStageLayout& stageLayout)
    : EventAbstract(modeRules), layout(stageLayout) {
  LoadSoundTable(kSingleStageSounds);
  soundRequest[kSoundMatchStart] = 1;
  stageBackground = 0;
  topPanel = LoadGraphicFile("images\\bgSystemTop.bmp", 0);
  bottomPanel = LoadGraphicFile(layout.bottomPanelFile, 0);
  cameraX = 0;
  map.reset();
}

void EventSingleStage::SetupStage() {
  std::unique_ptr<SingleStageMapAbstract> stage = layout.makeStage();
  mapKind = stage->kind;
  stageBackground = LoadGraphicFile(stage->BackgroundFile().c_str(), 0);
  stage->PlaceItems(items, settings.spellCardRule);
  for (Item& item : items) item.SelectGraphics(itemCells);
  for (int p = 0; p < kPlayerCount; ++p) layout.loadBodySheet(actors[p], series.team[p]);
  int16_t x[4], y[4], z[4];
  // StartPositions has to fill all four slots of each array, since they hold no defined values
  // before it.
  stage->StartPositions(x, y, z);
  for (int p = 0; p < kPlayerCount; ++p) {
    actors[p].x = x[p];
    actors[p].y = y[p];
    actors[p].z = z[p];
  }
  actors[2].facing = -1;
  actors[3].facing = -1;
  // Ownership passes to map and stage is null afterwards, so whatever reads stage stands above;
  // SetupPlayers comes last and finds the map and the positions in place.
  map = std::move(stage);
  SetupPlayers();
}

void EventSingleStage::PlaceRetired(int16_t i) { PlaceRetiredPlayer(*this, i); }

void EventSingleStage::UpdateSound() { UpdateMatchSound(*this); }

int64_t EventSingleStage::TimeLimit() const {
  return TimeLimitFrames(settings.*layout.timeLimitMinutes);
}

void EventSingleStage::Tick(const PadRecord& pads) {
  // A paused frame ends here, so message lines do not age during a pause, though they still do
  // once the match is finished.
  if (TickPaused(*this, pads)) return;
  if (finished != 0) {
    TickFinished(*this);
  } else {
    TickRunning(pads);
  }
  AgeMessageLines(*this);
}

void EventSingleStage::TickRunning(const PadRecord& pads) {
  const bool noHuman = ReadPlayers(*this, pads);
  RunPlayersItemsAndShots(*this);
  ReadPauseKey(*this);
  ReadFastForwardKey(*this, noHuman);
  EndRunningFrame();
}

void EventSingleStage::EndRunningFrame() {
  PlaceRetiredPlayers(*this);
  // This rewrites finished on each running frame, so the time limit has to follow it or its 1
  // would be lost.
  finished = EndTest() ? 1 : 0;
  const int64_t limit = TimeLimit();
  if (limit != 0 && frameCount >= limit) {
    PlaceAtTimeLimit();
    finished = 1;
  }
  CountDownShakeAndFlash(*this);
}

bool EventSingleStage::EndTest() { return RankLastTeamStanding(*this); }

void EventSingleStage::PlaceAtTimeLimit() { ShareWorstFreePlace(*this); }

void EventSingleStage::Draw() {
  DrawStageBackground(*this, cameraX);
  DrawTopPanelAndClock(*this, TimeLimit());
  DrawStageExtras();
  DrawShadows(*this, cameraX);
  DrawMatchItems(*this, cameraX);
  DrawPlayersBackToFront(*this, cameraX);
  DrawShotLists(*this, cameraX);
  DrawFlash(*this);
  DrawBottomPanel(*this, layout.bottomPanelY);
  DrawPlayerBlocks();
  DrawMessageLines(*this);
  DrawPauseSign(*this);
}

// Without the leading :: the name would find this member, which takes no argument, and the call
// would not compile.
void EventSingleStage::DrawPlayerBlocks() const { ::DrawPlayerBlocks(*this); }

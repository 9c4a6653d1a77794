// Before every match: each player picks which of his six lineup members plays. Humans
// browse with left and right and decide with A; CPU players rate their lineup by mode
// and decide after two seconds.
#pragma once

#include <cstdint>
#include <optional>

#include "core/actor.h"
#include "core/item.h"
#include "core/records.h"

// The CPU players decide once the screen has shown this many frames.
constexpr uint32_t kCpuDecideFrame = 120;

struct CharacterSelectScreen {
  GameSettings settings;
  SeriesState series;
  uint32_t frameCounter = 0;
  uint8_t done = 0;
  int16_t mode = kModeFighting;
  int32_t cursor[4] = {0, 0, 0, 0};
  uint8_t decided[4] = {0, 0, 0, 0};
  int16_t cursorTimer[4] = {0, 0, 0, 0};
  int32_t total[4] = {0, 0, 0, 0};
  int16_t rank[4] = {1, 1, 1, 1};
  Actor actors[4];
  Item items[kItemCount];
  int32_t faceSheets[4] = {0, 0, 0, 0};  // front, side, rear, back
  int32_t background = 0;
  int32_t graphics[1 + kItemCellCount] = {};  // entry 0 stays 0, then the item cells
  SystemSound sounds[2];
  int32_t music[2] = {0, 0};
  int32_t duckFrames = 0;

  explicit CharacterSelectScreen(const SystemSound systemSounds[2]);
  ~CharacterSelectScreen() { ReleaseGraphics(); }

  void SetUp(int16_t modeIndex, GameSettings withSettings, SeriesState withSeries);
  void Update();
  void Draw() const;
  void UpdateSound();
  void Finish(GameSettings& settingsOut, SeriesState& seriesOut);
  // 2 once every player has decided, empty before.
  std::optional<int16_t> Outcome() const {
    return done ? std::optional<int16_t>(2) : std::nullopt;
  }

  // Shows lineup slot cursor[p] of player p.
  void SelectSlot(int16_t player);
  void HandleHumanInput(int16_t player);
  void ChooseForCpu(int16_t player);

 private:
  void ReleaseGraphics();
};

// The CPU's rating of a lineup member for a mode; the best slot plays.
int16_t RateForMode(int16_t mode, int16_t roster, int16_t slot, int16_t gauge);

int16_t RunCharacterSelectScene(SceneContext& context, int16_t mode);

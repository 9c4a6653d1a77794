// The title: a background and one menu word at a time. Player 1 picks EXHIBITION,
// OPTION or QUIT; Escape quits too, but only once it (and the function keys) were
// let go after the screen came up, so a key still held from before ends nothing.
#pragma once

#include <cstdint>
#include <optional>

#include "core/actor.h"
#include "core/records.h"

enum TitleMenuState : int16_t {
  kTitleStory = 1,  // exists, but no input leads to it
  kTitleExhibition = 2,
  kTitleOption = 3,
  kTitleQuit = 4,
};

struct TitleScreen {
  GameSettings settings;
  SeriesState series;
  uint32_t frameCounter = 0;
  Actor actors[4];  // only player 1 is sampled
  uint8_t done = 0;
  int32_t escapeLatch = -1;  // 0 once Escape and F1, F3, F4, F5, F12 were all up
  int16_t menuState = kTitleExhibition;
  int32_t background = 0;
  SystemSound sounds[2];

  TitleScreen(GameSettings settingsCopy, SeriesState seriesCopy, const SystemSound systemSounds[2]);
  ~TitleScreen();
  TitleScreen(const TitleScreen&) = delete;
  TitleScreen& operator=(const TitleScreen&) = delete;

  void Update();
  void Draw() const;
  void FlushSounds();
  void HandleMenuInput(const Actor& player);
  // The chosen menu entry once a choice is made.
  std::optional<int16_t> Outcome() const {
    return done ? std::optional<int16_t>(menuState) : std::nullopt;
  }
};

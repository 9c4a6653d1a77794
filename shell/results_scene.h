// After the last match of a series: every player's rank, team and series total.
#pragma once

#include <cstdint>
#include <optional>

#include "core/actor.h"
#include "core/records.h"

struct ResultsScreen {
  GameSettings settings;
  SeriesState series;
  uint32_t frameCounter = 0;
  uint8_t done = 0;
  Actor actors[4];
  int32_t total[4] = {0, 0, 0, 0};
  int16_t rank[4] = {1, 1, 1, 1};

  ResultsScreen() {}
  ~ResultsScreen() {}

  void SetUp(GameSettings withSettings, SeriesState withSeries);
  // Player 1's A, whether he is human or CPU.
  void Update();
  void Draw() const;
  // 0 once player 1 has pressed A, empty before.
  std::optional<int16_t> Outcome() const {
    return done ? std::optional<int16_t>(0) : std::nullopt;
  }
};

int16_t RunResultsScene(SceneContext& context);

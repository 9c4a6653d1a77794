// The danmaku battle: four players fly over one stage, fire patterns paid from their
// shot stock and lose hearts to enemy shots; the last side flying wins, or the shared
// places at the time limit. The runner builds it on its stack, runs the match set-up
// (which ends with SetupStage), then calls Tick once per frame and, while drawing, Draw
// and UpdateSound.
#pragma once

#include <cstdint>

#include "modes/dg/dg_stock.h"

class EventDG : public DanmakuMatch {
 public:
  EventDG() = default;
  ~EventDG() override = default;

  void ReadHumanInput(int16_t i) override;  // modes/dg/dg_input.cpp
  void ThinkCpu(int16_t i) override;
  void UpdateActor(int16_t i, int16_t a, int16_t b, int16_t c) override;  // dg_update.cpp
  void CheckAttacks(int16_t i, int16_t a, int16_t b, int16_t c) override;  // dg_attacks.cpp
  int16_t ResolveHit(int16_t attacker, int16_t victim, HitBox box) override;
  void ThrowItem(int16_t i, int16_t a, int16_t b, int16_t c, double strength) override;
  void ApplyDamage(int16_t i) override;
  void DrawFastForwardNotice() override;

 protected:
  // Four hearts and five shots each, everyone in the air.
  void SetupPlayers() override;
  // Name, vitality, the hearts, the stock and the score while playing.
  void DrawPlayerBlocks() const override;
};

// The ceiling-break race: four players climb the two columns of one hall and strike the
// ceiling from them until it breaks; the breaker's side wins. The runner builds it on
// its stack, runs the match set-up (which ends with SetupStage), then calls Tick once
// per frame and, while drawing, Draw and UpdateSound.
#pragma once

#include <cstdint>

#include "modes/tw/tw_ceiling.h"

class EventTW : public CeilingBreakMatch {
 public:
  EventTW() = default;
  ~EventTW() override = default;

  // The shared ground input with the column's buttons first.
  void ReadHumanInput(int16_t i) override;
  void ThinkCpu(int16_t i) override;
  void UpdateActor(int16_t i, int16_t a, int16_t b, int16_t c) override;  // tw_update.cpp
  // The rest in tw_attack_boxes.cpp.
  void CheckAttacks(int16_t i, int16_t a, int16_t b, int16_t c) override;
  int16_t ResolveHit(int16_t attacker, int16_t victim, HitBox box) override;
  void ThrowItem(int16_t i, int16_t a, int16_t b, int16_t c, double strength) override;
  void ApplyDamage(int16_t i) override;
  void DrawFastForwardNotice() override;
};

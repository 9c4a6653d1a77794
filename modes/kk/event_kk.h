// The fighting match: last team standing in the ring, or the shared places at the time
// limit. The runner builds it on its stack, runs the match set-up (which ends with
// SetupStage), then calls Tick once per frame and, while drawing, Draw and UpdateSound.
#pragma once

#include <cstdint>

#include "core/single_stage/event_single_stage.h"

class KKMapAbstract;

class EventKK : public EventSingleStage {
 public:
  EventKK();
  ~EventKK() override = default;

  void ReadHumanInput(int16_t i) override;
  void ThinkCpu(int16_t i) override;
  void UpdateActor(int16_t i, int16_t a, int16_t b, int16_t c) override;
  void CheckAttacks(int16_t i, int16_t a, int16_t b, int16_t c) override;
  int16_t ResolveHit(int16_t attacker, int16_t victim, HitBox box) override;
  void ThrowItem(int16_t i, int16_t a, int16_t b, int16_t c, double strength) override;
  void ApplyDamage(int16_t i) override;
  void DrawFastForwardNotice() override;

  // The ring, once SetupStage has made it.
  const KKMapAbstract* Ring() const;
};

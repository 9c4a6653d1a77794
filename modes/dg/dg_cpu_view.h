// The danmaku CPU's view of its think: the shared view with the stage's width and the
// flight and ground moves on top. Every stage of the think works through it.
#pragma once

#include <cstdint>

#include "core/cpu/cpu_view.h"

class DanmakuMatch;

constexpr int16_t kDGStageWidth = 368;  // when the match has no map yet

struct DGCpu : CpuView {
  DGCpu(DanmakuMatch& m, int16_t p);

  bool Flying() const;
  int Dz() const;  // |z - T.z|
  int16_t StageWidth() const;
  // Into Fly unless already flying (or flying up).
  void Fly();
  void Walk();
  // Frame 0 of the state, the plan dropped to kPlanMoveUnderWay (its timer kept).
  void Start(int16_t state);
  // Back into Hover at frame 0 with a new choice due on the next frame.
  void BackToFlight();
};

// The fighting CPU's view of its think: the shared view with the ring's measures and the
// fighting moves on top. Every stage of the think works through it.
#pragma once

#include <cstdint>

#include "core/cpu/cpu_view.h"

class EventKK;

struct KKCpu : CpuView {
  KKCpu(EventKK& m, int16_t p);

  void DepthToward(int16_t ty, int limit);  // limit 0: none
  void Walk();
  // Frame 0 of the state with the plan dropped to kPlanMoveUnderWay; false (nothing
  // changed) for no state (-1), so that the caller falls through to its next choice.
  bool Start(int16_t state);
  // The same without touching the plan.
  bool Enter(int16_t state);
  // The plain strikes, falling through as a human's buttons do.
  void StartAStrike();
  void StartBStrike();
  // Starts the A/B pick of the plain strikes.
  void PickAB();
  // Plan 17 when near the ring floor's edges; true when it fired.
  bool EdgeCheck();
  bool NearEdgeWide(int side) const;  // side -1 left, 1 right, 0 either
  bool NearWall(int within) const;
};

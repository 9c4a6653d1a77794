// The working view of one fighting CPU think: the player it thinks for, the opponent it
// aims at, its difficulty, and the moves it makes on its virtual pad. Every stage of the
// think works through it.
#pragma once

#include <cstdint>

struct Actor;
class EventKK;

// What one think noticed, for the lines spoken at its end.
struct KKCpuFlags {
  bool lastTeam = false;
  bool fellBelow70 = false;
  bool revengeStarted = false;
  bool aggressionStarted = false;
  bool chargeChosen = false;
  bool carryThrowChosen = false;
};

struct KKCpu {
  EventKK& match;
  int16_t player;
  int16_t others[3];  // 0, 1, 2 with the own index replaced by 3
  Actor& me;
  int16_t d;  // difficulty 0..3
  KKCpuFlags flags;

  KKCpu(EventKK& m, int16_t p);
  Actor& Target() const;
  int Dx() const;  // |x - T.x|
  int Dy() const;  // |y - T.y|
  bool Ability(int k) const;
  bool Holding() const;
  bool Carrying() const;
  bool AnyItem() const;  // some item with a kind that is not gone

  void Press(int button);
  void PressTowardX(int16_t tx);  // and face it
  void PressAwayX(int16_t tx);
  void FaceX(int16_t tx);
  void PressTowardTargetOnly();  // press toward T along x without turning
  void DepthToward(int16_t ty, int limit);  // limit 0: none
  // While dashing: turn to face tx, restarting a dash.
  void TurnToward(int16_t tx);
  void Walk();
  void Dash();
  // Frame 0 of the state with the plan dropped to 99; false (nothing changed) for no
  // state (-1), so that the caller falls through to its next choice.
  bool Start(int16_t state);
  // The same without touching the plan.
  bool Enter(int16_t state);
  // The plain strikes, falling through as a human's buttons do.
  void StartAStrike();
  void StartBStrike();
  void PickAB();
  // Plan 17 when near the ring floor's edges; true when it fired.
  bool EdgeCheck();
  bool NearEdgeWide(int side) const;  // side -1 left, 1 right, 0 either
  bool NearWall(int within) const;
  void SetPlan(int16_t plan, int16_t timer);
};

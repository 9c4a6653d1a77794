// The working view of one CPU think, whatever the mode: the player it thinks for, the
// opponent it aims at, its difficulty, what it noticed this frame, and its virtual pad.
// A mode's own CPU builds on it with its plans and conduct.
#pragma once

#include <cstdint>

struct Actor;
class EventAbstract;

// What one think noticed, for the lines a CPU may speak at its end.
struct CpuNotices {
  bool lastTeam = false;
  bool fellBelow70 = false;
  bool revengeStarted = false;
  bool aggressionStarted = false;
  bool attackPlanChosen = false;  // the plan that comes with a battle cry
  bool carryThrowChosen = false;
};

struct CpuView {
  EventAbstract& match;
  int16_t player;
  int16_t others[3];  // 0, 1, 2 with the own index replaced by 3
  Actor& me;
  int16_t d;  // difficulty 0..3
  CpuNotices notices;

  CpuView(EventAbstract& m, int16_t p);
  // The own actor when the target index is out of range.
  Actor& Target() const;
  int Dx() const;  // |x - T.x|
  int Dy() const;  // |y - T.y|
  bool Ability(int k) const;  // through the mode's ability gate
  // An ability as the CPU's choices weigh it: through the gate, or, in a mode whose CPU
  // reads the character's flags even where its skills do not act, the flag itself.
  bool Weighs(int k) const;
  bool weighsRosterFlags = false;
  bool Holding() const;
  bool Carrying() const;
  bool AnyItem() const;  // some item with a kind that is not gone

  void Press(int button);
  void SetPlan(int16_t plan, int16_t timer);
  // Into the state at frame 0, the plan dropped to kPlanMoveUnderWay (reacting from then
  // on).
  void Start(int16_t state);
};

// One fighting actor's update frame: the working values the motion step, the state
// code and the common tail share, and the small steps many states use.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>

class EventAbstract;
struct Actor;
struct HitBox;

struct KKFrame {
  EventAbstract& match;
  int16_t player;
  int16_t others[3];  // a, b, c in ascending order
  Actor& me;
  bool wallContact = false;
  bool landed = false;
  bool unsupported = false;
  // Where a held player is put at the end of the frame.
  int16_t carryDx = 0, carryDy = 0, carryDz = 30;
  int16_t carryFacing;

  KKFrame(EventAbstract& m, int16_t p, int16_t a, int16_t b, int16_t c);
  bool Held(int button) const;
  bool Ability(int k) const;
  void Sound(int index);
  // Into the first choice with code, at frame 0.
  bool EnterFirst(std::initializer_list<std::pair<bool, int16_t>> choices);
};

// One frame of player p against the other three.
void UpdateKKActor(EventAbstract& match, int16_t p, int16_t a, int16_t b, int16_t c);

// The state families; each returns false for a state it does not run.
bool RunKKMovementState(KKFrame& f);
bool RunKKReactionState(KKFrame& f);
bool RunKKStrikeState(KKFrame& f);

// Shared steps of the state code.
void Friction(Actor& actor);
void Arm(Actor& actor);
void ReturnToStanding(Actor& actor);  // ResetToStanding with vx 0
// Frame 0 of the state; a CPU player drops its plan and chooses afresh.
void EnterWithoutPlan(Actor& actor, int16_t state);
void BounceOffWall(KKFrame& f);
// Into BlownAwayFront at half the speed backwards (a run or tumble into a wall).
void BounceIntoBlowAway(KKFrame& f);
// The carried item falls loose beside the actor; nothing when he carries none.
void DropCarriedItem(EventAbstract& match, Actor& actor);
bool PointInBox(int16_t x, int16_t y, int16_t z, const HitBox& box);

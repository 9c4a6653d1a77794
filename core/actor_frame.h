// The frame every mode's UpdateActor runs around its state code: the motion step
// against the stage map and the common tail of per-frame rules. The modes differ in a
// few steps, passed as FrameRules. Also the small steps that many states share.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>

class EventAbstract;
struct Actor;
struct HitBox;

// The working values of one actor's frame, shared by motion, state code and tail.
struct ActorFrame {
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

  ActorFrame(EventAbstract& m, int16_t p, int16_t a, int16_t b, int16_t c);
  bool Held(int button) const;
  bool Ability(int k) const;  // a skill
  bool Trait(int k) const;
  void Sound(int index);
  // Into the first choice whose condition holds, at frame 0.
  bool EnterFirst(std::initializer_list<std::pair<bool, int16_t>> choices);
};

// (condition, state) pairs tried in order, as the skill and item tests are written.
using StateChoice = std::pair<bool, int16_t>;
// The state of the first choice whose condition holds, or -1.
int16_t FirstChoice(std::initializer_list<StateChoice> choices);

struct FrameRules {
  bool headroomZone3;            // an upward step whose head reaches zone 3 is refused
  bool carriesDragged;           // a held player in 473 is carried like one lying down
  bool underdogAndInvisibility;  // ability 89's boost and the cost of being unseen
  void (*afterCarry)(ActorFrame& f);  // the mode's own upkeep after the carry; may be null
};

// Skipped by the caller while the actor is out: depth, across with the actor's own x
// velocity, then height. A mode that changes the across step between the two (a zone's
// slope) runs the three steps itself.
void RunMotionStep(ActorFrame& f, const FrameRules& rules);
void RunDepthStep(ActorFrame& f);
// vx is the x velocity the step uses this frame; the stored one is left as it is.
void RunAcrossStep(ActorFrame& f, double vx);
void RunHeightStep(ActorFrame& f, const FrameRules& rules);
void RunCommonTail(ActorFrame& f, const FrameRules& rules);
// The upkeep of every mode's tail: the open-air drain of a kind-1 stage, regeneration,
// and the warning of a spell card running low.
void RunSharedUpkeep(ActorFrame& f);

void Friction(Actor& actor);
void Arm(Actor& actor);
void ReturnToStanding(Actor& actor);  // ResetToStanding with vx 0
// Frame 0 of the state; a CPU player drops its plan and chooses afresh.
void EnterWithoutPlan(Actor& actor, int16_t state);
void BounceOffWall(ActorFrame& f);
// Into BlownAwayFront at half the speed backwards (a run or tumble into a wall).
void BounceIntoBlowAway(ActorFrame& f);
// The carried item falls loose beside the actor; nothing when he carries none.
void DropCarriedItem(EventAbstract& match, Actor& actor);
bool PointInBox(int16_t x, int16_t y, int16_t z, const HitBox& box);

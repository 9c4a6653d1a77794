// What differs among the single-stage modes (fighting, danmaku, ceiling-break) in the
// state code and hit rules they share. Each mode keeps one constexpr value of this and
// its controller hands it to the match; shared code reads the value, never the mode.
#pragma once

#include <cstdint>

struct Actor;
struct ActorFrame;

// Ability codes that the shared code reads by name.
namespace Ability {
constexpr int16_t ParryAnySide = 34;  // parries whichever way he faces
constexpr int16_t StageDrain = 65;    // loses vitality slowly on a map of kind 1
constexpr int16_t Regeneration = 77;  // regains vitality slowly
constexpr int16_t WideReach = 97;     // a larger body and a longer, deeper attack box
constexpr int16_t AutoParry = 129;    // may parry an attack while standing or walking
}  // namespace Ability

// How an ability is used: a skill starts or changes a state, a trait changes a body
// box, the parry facing or a vitality timer and nothing else.
enum class AbilityUse : uint8_t { kSkill, kTrait };

struct ModeRules {
  // Character abilities, by use. The roster flags stay on the Actor either way
  // (drawing and set-up still see them).
  bool skillsAct;
  bool traitsAct;

  bool downedClearsRaisedBox;    // lying down lowers the body box again
  bool knockOutDropsItem;        // a knocked-out player lets his item fall
  bool thrownBodyRestartsFrame;  // a thrown body lands in Downed at frame 0, else at its count
  bool bodiesBounceAtOnce;       // flung and thrown bodies meet walls (and a flung one the
                                 // floor) on their first frame too, not from the second
  bool parryPushesBack;          // the parrying player slides back
  int16_t parrySound;            // requested with the push; -1 for none
  bool dashBouncesOffWall;       // a run into a wall becomes a blow-away
  bool stanceDashBouncesOffWall; // the same for the item-stance run
  bool kind2SwingVolleys;        // a charged kind-2 item fires (151 on foot, 157 in the air)
  int16_t swingThrustFrame;      // 1: the thrust speed is set with the form; 3: with the sound
  int16_t heldAirSwingSoundFrame;  // the swing sound of 133
  int16_t longLandedThrowEnd;      // the last frame of 130
  bool teammatesSafe;            // a blow never lands on the attacker's own side
  int16_t stanceExitWalk;        // the walk that letting go of A in 177 returns to
  // The strikes on foot (frame 16, 203 26, 215 14, 217 23), the item swing on foot (18,
  // a long item 24) and the landed throws (16; 130 longLandedThrowEnd) end on their end
  // frame, not on the frame after it.
  bool endsOnEndFrame = false;
  // The mode's own step in the ground walk (8) and the dash, once their speeds are set
  // (the climb from a column's foot). True ends that state's code for the frame. Null
  // for none.
  bool (*footStep)(ActorFrame& f) = nullptr;
};

// Where the modes without skills start from: the calm reactions (the raised box, the
// item and the thrown body's count kept, bodies meeting walls at once, no parry push,
// no wall bounce of a run), the thrust and the held air swing's sound on frame 1, and
// blows landing on teammates. Each such mode sets the rest.
constexpr ModeRules CalmRules(bool kind2SwingVolleys, int16_t longLandedThrowEnd,
                              int16_t stanceExitWalk) {
  return ModeRules{
      .skillsAct = false,
      .traitsAct = true,
      .downedClearsRaisedBox = false,
      .knockOutDropsItem = false,
      .thrownBodyRestartsFrame = false,
      .bodiesBounceAtOnce = true,
      .parryPushesBack = false,
      .parrySound = -1,
      .dashBouncesOffWall = false,
      .stanceDashBouncesOffWall = false,
      .kind2SwingVolleys = kind2SwingVolleys,
      .swingThrustFrame = 1,
      .heldAirSwingSoundFrame = 1,
      .longLandedThrowEnd = longLandedThrowEnd,
      .teammatesSafe = false,
      .stanceExitWalk = stanceExitWalk,
  };
}

// The one test of a character's ability: his flag is set and the mode lets that use
// of it act.
bool AbilityActs(const ModeRules& rules, const Actor& actor, int code,
                 AbilityUse use = AbilityUse::kSkill);

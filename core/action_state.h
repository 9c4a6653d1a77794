// The action-state numbering every mode, the shared predicates and the actor drawer
// agree on, and the shared state sets. A state is a signed 16-bit number kept in
// Actor::actionState.
#pragma once

#include <cstdint>

struct Actor;
struct ModeRules;

namespace ActionState {
constexpr int16_t Stand = 0;
constexpr int16_t Walk = 1;
constexpr int16_t Dash = 2;
constexpr int16_t RaceWalk = 3;
constexpr int16_t Skid = 5;  // the brake out of a dash
constexpr int16_t Land = 6;
constexpr int16_t HardLand = 7;
constexpr int16_t GroundWalk = 8;  // the walk of the modes that fly
constexpr int16_t Jump = 11;
constexpr int16_t MovingJump = 12;
constexpr int16_t Climb = 13;
constexpr int16_t Cling = 14;
constexpr int16_t Hop = 17;
constexpr int16_t LeapJump = 18;
constexpr int16_t EdgeHop = 20;  // walked off an edge
constexpr int16_t Fall = 21;
constexpr int16_t LaneWait0 = 22;
constexpr int16_t LaneWait1 = 23;
constexpr int16_t LaneWait2 = 24;
constexpr int16_t LaneWait3 = 25;
constexpr int16_t WaterStand = 26;
constexpr int16_t Wade = 27;
constexpr int16_t Splash = 30;
constexpr int16_t Parked = 32;
constexpr int16_t Reenter = 33;
constexpr int16_t SlowWalk = 35;
// Swimming; the Breathless states are the same moves short of breath.
constexpr int16_t Float = 36;
constexpr int16_t Stroke = 37;
constexpr int16_t StrokeCarrying = 38;
constexpr int16_t SwimUp = 39;
constexpr int16_t Surface = 40;
constexpr int16_t Dive = 41;
constexpr int16_t WaterFlinch = 42;
constexpr int16_t WaterDown = 43;
constexpr int16_t Exhausted = 44;
constexpr int16_t FloatBreathless = 45;
constexpr int16_t StrokeBreathless = 46;
constexpr int16_t StrokeCarryingBreathless = 47;
constexpr int16_t SwimUpBreathless = 48;
constexpr int16_t ItemGrabbed = 49;
constexpr int16_t PickUp = 51;
constexpr int16_t LiftDowned = 56;
constexpr int16_t FlinchFront = 61;
constexpr int16_t FlinchBack = 62;
constexpr int16_t KnockedDown = 63;
constexpr int16_t BlownAwayFront = 65;
constexpr int16_t BlownAwayBack = 66;
constexpr int16_t Downed = 67;
constexpr int16_t DownedHit = 68;
constexpr int16_t DroppedIn = 69;
constexpr int16_t AirHitFront = 71;
constexpr int16_t AirHitBack = 72;
constexpr int16_t Launched = 73;
constexpr int16_t ThrownBody = 76;
constexpr int16_t GetUp = 81;
constexpr int16_t Tumble = 86;
constexpr int16_t Bump = 92;
constexpr int16_t KnockedOut = 98;
constexpr int16_t Out = 99;
constexpr int16_t Hover = 101;
constexpr int16_t Fly = 102;
constexpr int16_t FlyUp = 103;
constexpr int16_t FlightFlinch = 104;
constexpr int16_t FlightStunned = 105;
constexpr int16_t FallingOut = 106;
constexpr int16_t ShotDown = 107;
constexpr int16_t SpellCard = 161;
constexpr int16_t Parry = 171;
constexpr int16_t ItemStance = 176;
constexpr int16_t ItemStanceWalk = 177;
constexpr int16_t ItemStanceDash = 178;
constexpr int16_t StrikeB = 201;
constexpr int16_t StrikeA = 215;
// On a climbing column: stepping up and down, striking from it and being hit on it.
constexpr int16_t ClimbUp = 261;
constexpr int16_t ClimbDown = 262;
constexpr int16_t ColumnSideStrike = 263;
constexpr int16_t CeilingStrike = 264;
constexpr int16_t ColumnStrikeB = 265;
constexpr int16_t ClingHit = 266;
constexpr int16_t ClingParry = 267;
constexpr int16_t FlyingStrikeA = 271;
constexpr int16_t FlyingStrikeB = 272;
constexpr int16_t ShotPatternA = 276;
constexpr int16_t ShotPatternB = 277;
constexpr int16_t FlyingItemSwing = 281;
constexpr int16_t FlyingItemThrow = 282;
constexpr int16_t LandingShock = 402;
constexpr int16_t Dragged = 473;
constexpr int16_t SpellMove = 1001;
constexpr int16_t SpellShot = 1003;

// The drawer accepts 0..LastDrawable and draws nothing for the rest.
constexpr int16_t LastDrawable = 1003;
}  // namespace ActionState

bool IsUntouchableState(int16_t state);
bool IsUnparryableStateNumber(int16_t state);
bool IsClingingStateNumber(int16_t state);
bool IsFlightStateNumber(int16_t state);
// The extra parry frames the defender's own strike state allows; -1 for none.
int16_t ParryWindowAllowance(int16_t state);

// Hit-immunity class: 0 hittable, 1 untouchable, 2 dashing (blocks blockable shots),
// 3 states 104 and 105 (items pass through).
enum HitImmunity : int16_t { kHittable = 0, kImmuneUntouchable = 1, kImmuneDashing = 2, kImmuneToItems = 3 };
int16_t ClassifyHitImmunity(const Actor& actor);

bool IsUnparryableState(const Actor& attacker);
bool IsClingingState(const Actor& actor);
bool IsFlightState(const Actor& actor);
bool IsInParryWindow(const ModeRules& rules, const Actor& defender, int16_t attackerX);
// Draws one random number whenever the first four conditions hold.
bool TryAutoParry(const ModeRules& rules, const Actor& defender, int16_t attackerX);

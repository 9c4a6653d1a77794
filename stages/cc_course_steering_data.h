// The CPU steering of the sixteen race courses, in the rule form of
// cc_course_steering_rules.h: numbered steps, the first rule that holds in a step acts.
// Ranges are inclusive.
#pragma once

#include "core/action_state.h"
#include "stages/cc_course_steering_rules.h"
#include "stages/cc_course_zones.h"

namespace steer {

constexpr Flag Yes = Flag::Yes, No = Flag::No;

using namespace ActionState;

constexpr States kJumping = Of(Jump, MovingJump);
// Braking out of a dash hands the racer back to the race CPU for a new plan.
constexpr Act Brake = Force(Skid).DroppingPlan();

// ---- course 1: run off the raised start; on hard, jump the step down ---------------

inline constexpr Rule k01[] = {
    {1, {.dashing = No}, DashRight},
    {1, {.dashing = Yes, .state = kJumping, .hard = Yes}, Press(Right | A | B)},
    {1, {.x = In(392, 399), .dashing = Yes, .hard = Yes}, Force(MovingJump).Pressing(Right)},
    {2, {.y = Below(128)}, Press(Down)},
};

// ---- course 2: run to the gate at the back, walk its trip spots, turn at the end --

inline constexpr Rule k02[] = {
    {1, {.x = Below(400)}, DashRight},
    {1, {.x = In(400, 463), .dashing = Yes}, Brake},
    {1, {.x = In(400, 463), .state = Not(RaceWalk)}, Force(RaceWalk)},
    {1, {.x = From(464), .dashing = No}, DashLeft},
    {1, {.x = From(464), .dashing = Yes, .facing = Eq(1)}, Brake},
    // Hard racers turn for the gate sooner, but only from the near half of the strip.
    {2, {.x = In(352, 399), .hard = No}, Press(Up)},
    {2, {.x = In(312, 399), .y = From(130), .hard = Yes}, Press(Up)},
    {2, {.x = From(400)}, Press(Up)},
    {3, {.x = In(400, 431)}, Press(Right).Facing(1)},
    {3, {.x = In(440, 463)}, Press(Left).Facing(-1)},
};

// ---- course 3: stay on the near lane; hard racers step out of the trip spot's lane -

inline constexpr Rule k03[] = {
    {1, {.y = Above(151)}, Stop},
    {2, {}, DashRight},
    {3, {.x = Below(156), .y = In(144, 151), .hard = Yes}, Press(Up)},
    {3, {.y = AtMost(135)}, Press(Down)},
};

// ---- course 4: released into a jump off the ledge -----------------------------------

inline constexpr Rule k04[] = {
    {1, {.state = kJumping, .hard = Yes}, Press(Right | A | B)},
    {1, {.state = kJumping}, Nothing},
    {1, {.dashing = No, .raisedBox = No}, DashRight},
    {2, {.y = AtMost(135)}, Press(Down)},
};

// ---- course 5: climb the ledge at its wall spot ------------------------------------

inline constexpr Rule k05[] = {
    {1, {.z = From(56), .state = kJumping}, Press(B | A | Right | Up)},
    {1, {.z = From(56)}, DashRight},
    {1, {.z = Eq(0), .state = kJumping}, Press(Right | Up | A | B)},
    {1, {.z = Eq(0), .state = Of(Climb)}, Nothing},
    {1, {.z = Eq(0), .dashing = Yes, .zone = Eq(kZoneClimb)}, Force(Climb)},
    {1, {.z = Eq(0)}, DashRight},
    // Below the ledge but off the ground: in the air or on the climb.
    {1, {.state = kJumping}, Press(B | A | Right | Up)},
    {1, {}, Press(Up)},
    // A strong jumper on hard leaps the ledge instead of climbing it.
    {2,
     {.x = From(120), .y = AtMost(154), .z = Eq(0), .dashing = Yes, .state = Not(Jump, MovingJump, Climb),
      .hard = Yes, .jump = From(2)},
     Force(MovingJump).Pressing(Right | Up)},
    {3, {.x = From(120)}, Press(Up)},
};

// ---- course 6: keep to the open side of the sloped wall ----------------------------

inline constexpr Rule k06[] = {
    {1, {}, DashRight},
    {2, {.x = Above(215), .y = From(120)}, Press(Up)},
    {2, {.x = AtMost(215), .y = Below(120)}, Press(Down)},
};

// ---- course 7: the staircase; jump up each step, back off the edges ----------------

inline constexpr Box k07Jump[] = {{In(40, 55), In(120, 135)},   {In(88, 103), In(120, 135)},
                                  {In(168, 183), In(136, 151)}, {In(240, 255), In(136, 151)},
                                  {In(264, 278), In(136, 151)}, {In(304, 319), In(136, 151)}};
inline constexpr Box k07BackOff[] = {{In(56, 71), In(120, 135)},   {In(104, 119), In(120, 135)},
                                     {In(184, 199), In(136, 151)}, {In(280, 295), In(136, 167)},
                                     {In(320, 335), In(136, 167)}, {In(352, 399), From(136), Eq(0)}};
inline constexpr Box k07Drop[] = {{In(352, 367), In(152, 167)}};
inline constexpr Area kJumpSpot = Spots(k07Jump), kBackOffSpot = Spots(k07BackOff), kDropSpot = Spots(k07Drop);

inline constexpr Rule k07[] = {
    {1, {.x = In(320, 367), .y = In(152, 167), .dashing = Yes, .state = kJumping}, Press(Left | A | B)},
    {1, {.dashing = Yes, .state = kJumping}, Press(Right | A | B)},
    {1, {.dashing = Yes, .facing = Eq(1), .on = &kJumpSpot}, Force(MovingJump).Pressing(Right)},
    {1, {.dashing = Yes, .on = &kJumpSpot}, Brake},
    // The drop spot lies inside the last back-off spot and goes first.
    {1, {.dashing = Yes, .facing = Eq(1), .on = &kDropSpot}, Brake},
    {1, {.dashing = Yes, .on = &kDropSpot}, Force(MovingJump).Pressing(Right)},
    // A dash the wrong way is braked: left on a back-off spot, right elsewhere.
    {1, {.dashing = Yes, .facing = Eq(1), .on = &kBackOffSpot}, Brake},
    {1, {.dashing = Yes, .on = &kBackOffSpot}, Nothing},
    {1, {.dashing = Yes, .facing = Eq(-1)}, Brake},
    {1, {.dashing = Yes}, Nothing},
    {1, {.raisedBox = Yes}, Nothing},
    {1, {.on = &kBackOffSpot}, Force(Dash).Facing(-1)},
    {1, {}, Force(Dash).Facing(1)},
    // Depth, in every case.
    {2, {.x = AtMost(71), .y = In(128, 151)}, Press(Up)},
    {2, {.x = In(72, 199), .y = In(144, 159)}, Press(Up)},
    {2, {.x = In(200, 295), .y = From(144)}, Press(Up)},
    {2, {.x = In(296, 367), .y = From(128)}, Press(Up)},
    {2, {.x = In(368, 415), .y = From(160)}, Press(Up)},
    {2, {.x = In(368, 415), .y = In(136, 151), .z = Above(64)}, Press(Up)},
    {2, {.x = In(368, 415), .y = In(136, 151)}, Press(Down)},
    {2, {.x = From(416)}, Press(Down)},
};

// ---- courses 8 and 9: swimming; breath first, then up to the air or stroke on ------

// A stroke once the racer is not stroking already.
constexpr Rule StrokeWith(int8_t step, When when) {
  when.state = Not(Stroke, StrokeCarrying);
  when.carrying = Yes;
  return {step, when, Force(StrokeCarrying)};
}
constexpr Rule StrokeBare(int8_t step, When when) {
  when.state = Not(Stroke, StrokeCarrying);
  return {step, when, Force(Stroke)};
}

constexpr Span kShortOfBreath = Below(300);

inline constexpr Rule k08[] = {
    {1, {.breath = kShortOfBreath}, Press(Right | Up)},
    {1, {.z = Below(48)}, Press(Right | Up)},
    {1, {}, Press(Right)},
    {2, {.state = Not(SwimUpBreathless), .breath = kShortOfBreath}, Force(SwimUpBreathless)},
    {2, {.breath = kShortOfBreath}, Nothing},
    {2, {.z = Below(48), .state = Not(SwimUp)}, Force(SwimUp)},
    {2, {.z = Below(48)}, Nothing},
    StrokeWith(2, {}),
    StrokeBare(2, {}),
    // Keep under the surface band, which lies lower past the first wall.
    {3, {.breath = kShortOfBreath}, Nothing},
    {3, {.x = Below(160), .z = From(64)}, Press(Down)},
    {3, {.x = From(160), .z = From(56)}, Press(Down)},
};

inline constexpr Rule k09[] = {
    {1, {.breath = kShortOfBreath}, Press(Up | Right)},
    {1, {.x = From(48), .z = AtMost(23)}, Press(Up | Right)},
    {1, {}, Press(Right)},
    {2, {.state = Not(SwimUpBreathless), .breath = kShortOfBreath}, Force(SwimUpBreathless)},
    {2, {.breath = kShortOfBreath}, Nothing},
    {2, {.x = From(48), .z = AtMost(23), .state = Not(SwimUp)}, Force(SwimUp)},
    {2, {.x = From(48), .z = AtMost(23)}, Nothing},
    StrokeWith(2, {}),
    StrokeBare(2, {}),
    {3, {.breath = kShortOfBreath}, Nothing},
    {3, {.x = From(48), .z = From(112)}, Press(Down)},
};

// ---- course 10: wade the river from stone to stone, jump onto the far bank ---------

inline constexpr Rule k10[] = {
    {1, {.y = Above(135)}, Press(Right)},
    {2, {.y = Above(135), .z = Below(0), .state = Not(Wade)}, Force(Wade).Facing(1)},
    {2, {.y = Above(135), .z = Below(0)}, Nothing},
    {2, {.y = Above(135)}, DashRight},
    {2, {.x = In(344, 375), .y = In(120, 135), .dashing = Yes}, Force(MovingJump).DroppingPlan()},
    {2, {}, DashRight},
    // Lining up with the stones and the bank; no two of these boxes overlap.
    {3, {.x = In(0, 63), .y = In(152, 159)}, Press(Up)},
    {3, {.x = In(128, 175), .y = In(168, 183)}, Press(Up)},
    {3, {.x = In(232, 279), .y = In(160, 167)}, Press(Up)},
    {3, {.x = In(0, 63), .y = In(160, 167)}, Press(Down)},
    {3, {.x = In(232, 279), .y = In(168, 175)}, Press(Down)},
    {3, {.x = In(320, 375), .y = In(136, 159)}, Press(Down)},
    {3, {.x = In(376, 423), .y = In(112, 127), .dashing = Yes}, Press(Down)},
    {3, {.x = In(304, 335), .y = Below(133), .dashing = Yes, .hard = Yes}, Press(Down)},
};

// ---- course 11: out of the channel, over the two blocks -----------------------------

inline constexpr Rule k11[] = {
    {1, {.state = kJumping, .hard = Yes}, Press(Right | A | B).ThenStop()},
    {1, {.state = kJumping}, Stop},
    {2, {.y = Above(151)}, Press(Right)},
    {3, {.y = Above(151), .z = From(0), .dashing = No}, DashRight},
    {3, {.y = Above(151), .state = Not(Wade)}, Force(Wade).Facing(1)},
    {3, {.y = AtMost(151)}, DashRight},
    {4, {.x = In(104, 248), .y = Above(151)}, Press(Up)},
    {5, {.y = In(152, 159)}, Force(MovingJump).Pressing(Up)},
    {5, {.x = In(88, 111), .y = AtMost(151)}, Force(MovingJump)},
    {5, {.x = In(224, 247), .y = AtMost(151)}, Force(MovingJump)},
};

// ---- course 12: out of the water, through the slowing band --------------------------

inline constexpr Rule k12[] = {
    {1, {.state = kJumping, .hard = Yes}, Press(Right | A | B).ThenStop()},
    {1, {.state = kJumping}, Stop},
    {2, {.y = Above(151)}, Press(Right)},
    {2, {}, DashRight},
    {3, {.y = Above(151), .state = Not(Wade)}, Force(Wade).Facing(1)},
    {4, {.x = AtMost(183), .y = Above(151)}, Press(Up)},
    {5, {.x = AtMost(183), .y = In(152, 159)}, Force(MovingJump)},
    {5, {.x = In(160, 183), .y = AtMost(151)}, Force(MovingJump).ThenStop()},
    // Hard racers keep to the middle of the band; everyone keeps off its front past 184.
    {6, {.x = Below(184), .y = In(76, 119), .hard = Yes}, Press(Up)},
    {6, {.x = Below(184), .y = In(120, 143), .hard = Yes}, Press(Down)},
    {6, {.x = From(184), .y = In(76, 119), .hard = Yes}, Press(Up)},
    {6, {.x = From(184), .y = In(120, 151)}, Press(Down)},
};

// ---- course 13: over the ditch platforms, up the climbing wall, back to the goal ---

inline constexpr Rule k13[] = {
    {1, {.x = AtMost(375)}, Press(Right)},
    {1, {.x = In(376, 463)}, Press(Up)},
    {1, {.x = From(464)}, Press(Left | Up)},
    // Before the ditch.
    {2, {.x = Below(112), .state = kJumping}, Press(A | B)},
    {2, {.x = Below(112)}, DashRight},
    // The ditch: wade, and jump out of it from 264; on a platform jump for the next.
    // The plain steering jumps from anywhere past 264, but from 272 on the jump meets the
    // far bank before it clears it and falls back where it started, for ever, and the
    // race never ends: a racer there wades back to 265 first (right is held: facing left
    // he wades left), then turns and jumps with room to rise.
    {2, {.x = In(112, 287), .state = kJumping}, Press(A | B)},
    {2, {.x = In(112, 287), .z = Below(0), .state = Not(Wade)}, Force(Wade).Facing(1)},
    {2, {.x = In(272, 287), .z = Below(0)}, Nothing.Facing(-1)},
    {2, {.x = In(112, 265), .z = Below(0), .facing = Eq(-1)}, Nothing.Facing(1)},
    {2, {.x = In(264, 271), .z = Below(0), .facing = Eq(-1)}, Nothing},
    {2, {.x = In(264, 271), .z = Below(0)}, Force(MovingJump)},
    {2, {.x = In(112, 287), .z = Below(0)}, Nothing},
    {2, {.x = In(136, 159), .dashing = Yes}, Force(MovingJump)},
    {2, {.x = In(200, 223), .dashing = Yes}, Force(MovingJump)},
    {2, {.x = In(248, 271), .dashing = Yes}, Force(MovingJump)},
    {2, {.x = In(112, 287)}, DashRight},
    // Up to the foot of the wall.
    {2, {.x = In(288, 375), .state = kJumping}, Nothing},
    {2, {.x = In(344, 367), .y = Below(160), .dashing = Yes}, Force(MovingJump).DroppingPlan()},
    {2, {.x = In(288, 375)}, DashRight},
    // The wall: walk to its climbing spot, or hop at its front.
    {2, {.x = In(376, 463), .state = Of(Jump, MovingJump, Climb)}, Nothing},
    {2, {.x = In(376, 463), .dashing = Yes}, Brake},
    {2, {.x = In(376, 463), .state = Of(RaceWalk), .zone = Eq(kZoneClimb)}, Force(Climb)},
    {2, {.x = In(376, 463), .y = In(160, 167), .state = Of(RaceWalk)}, Force(Jump)},
    {2, {.x = In(376, 463), .state = Of(RaceWalk)}, Nothing},
    {2, {.x = In(376, 463)}, Force(RaceWalk)},
    // Past the wall: back left onto the goal.
    {2, {.x = From(464), .state = kJumping}, Nothing},
    {2, {.x = From(464), .y = Below(160), .dashing = Yes}, Force(MovingJump).DroppingPlan()},
    {2, {.x = From(464)}, DashLeft},
    // Depth.
    {3, {.x = Below(112), .y = Below(136)}, Press(Down)},
    {3, {.x = In(112, 127), .y = In(152, 159)}, Press(Up)},
    {3, {.x = In(112, 127), .y = In(160, 167)}, Press(Down)},
    {3, {.x = In(160, 191), .y = In(152, 159)}, Press(Up)},
    {3, {.x = In(160, 191), .y = In(160, 167)}, Press(Down)},
    {3, {.x = In(208, 239), .y = Above(167)}, Press(Up)},
    {3, {.x = In(112, 287), .y = Below(136)}, Press(Down)},
    {3, {.x = In(248, 287), .y = Below(144)}, Press(Down)},
    {3, {.x = In(328, 375)}, Press(Up)},
    {3, {.x = In(288, 311), .y = Below(144)}, Press(Down)},
};

// ---- courses 14 and 15: run, keeping off the back -----------------------------------

inline constexpr Rule k14[] = {
    {1, {}, DashRight},
    {2, {.x = AtMost(151), .y = Below(120)}, Press(Down)},
    {2, {.y = In(128, 134)}, Press(Down)},
};

inline constexpr Rule k15[] = {
    {1, {}, DashRight},
    {2, {.y = Below(136)}, Press(Down)},
};

// ---- course 16: over the sunken square to the goal, walking slowly past it ----------

// Every rule of the first step ends the steering, so a jump is never restarted; only a
// racer none of them takes (dashing on the ground around the square) goes on.
inline constexpr Rule k16[] = {
    {1, {.x = From(368), .state = Of(Stand, Dash)}, Force(SlowWalk).Pressing(Right).ThenStop()},
    {1, {.x = From(368)}, Press(Right).ThenStop()},
    {1, {.state = kJumping}, Press(A | B | Right).ThenStop()},
    {1, {.dashing = No}, DashRight.ThenStop()},
    // Dashing in the square: jump out once past the line x = y + 56.
    {1, {.z = AtMost(7), .xMinusY = From(56)}, Force(MovingJump).ThenStop()},
    {1, {.z = AtMost(7)}, Stop},
    // Dashing on the ground around it: hard racers jump the square from its back edge.
    {2, {.y = From(120), .z = Eq(8), .hard = Yes, .xPlusY = In(264, 271)}, Force(MovingJump).Pressing(Right)},
    {3, {.x = Below(112), .y = In(116, 144), .hard = Yes}, Press(Up).ThenStop()},
    {3, {.x = Below(112), .y = In(116, 136), .hard = No}, Press(Up).ThenStop()},
    {4, {.x = In(200, 271), .y = Below(125)}, Press(Down)},
    {4, {.x = In(200, 271), .y = Above(129)}, Press(Down)},
};

// Course 1..16; no rules for any other number.
constexpr Rules CourseSteering(int number) {
  switch (number) {
    case 1: return List(k01);
    case 2: return List(k02);
    case 3: return List(k03);
    case 4: return List(k04);
    case 5: return List(k05);
    case 6: return List(k06);
    case 7: return List(k07);
    case 8: return List(k08);
    case 9: return List(k09);
    case 10: return List(k10);
    case 11: return List(k11);
    case 12: return List(k12);
    case 13: return List(k13);
    case 14: return List(k14);
    case 15: return List(k15);
    case 16: return List(k16);
    default: return {};
  }
}

}  // namespace steer

// The CPU steering of the sixteen race courses, in the rule form of
// cc_course_steering_rules.h: numbered steps, the first rule that holds in a step acts.
// Ranges are inclusive.
#pragma once

#include "core/action_state.h"
#include "stages/cc_course_steering_rules.h"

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

// ---- course 3: stay on the near lane; hard racers step back past the trip spot ----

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
    {1, {.z = Eq(0), .dashing = Yes, .zone = Eq(1)}, Force(Climb)},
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

// Course 1..16; no rules for any other number.
constexpr Rules CourseSteering(int number) {
  switch (number) {
    case 1: return List(k01);
    case 2: return List(k02);
    case 3: return List(k03);
    case 4: return List(k04);
    case 5: return List(k05);
    case 6: return List(k06);
    default: return {};
  }
}

}  // namespace steer

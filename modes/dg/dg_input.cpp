// A human danmaku player's buttons into states: the flight and its moves and patterns,
// the jump back into the air and the late second button of the moves made from the air;
// on foot the shared ground input. What each state does is the update frame's business.
#include <cstdint>

#include "core/action_state.h"
#include "core/actor.h"
#include "core/ground_input.h"
#include "modes/dg/event_dg.h"

namespace {

bool Held(const Actor& a, ActorButton b) { return a.buttons[b] != 0; }

void Enter(Actor& a, int16_t state) {
  a.actionState = state;
  a.stateFrame = 0;
}

void BackIntoTheAir(Actor& a) {
  a.ResetToStanding();
  Enter(a, ActionState::Hover);
}

void Fly(Actor& a) {
  const bool sideways = Held(a, kButtonRight) || Held(a, kButtonLeft);
  const bool carrying = a.carriedKind != 0;
  if (a.PressedAB()) {
    // Out of flight keeping its speed.
    JumpByHeldDirection(a);
  } else if (a.PressedA()) {
    Enter(a, !sideways ? ActionState::ShotPatternA
                       : !carrying ? ActionState::FlyingStrikeA : ActionState::FlyingItemSwing);
  } else if (a.PressedB()) {
    Enter(a, !sideways ? ActionState::ShotPatternB
                       : !carrying ? ActionState::FlyingStrikeB : ActionState::FlyingItemThrow);
  }
}

// The danmaku's own rows; false for a state the ground input reads.
bool ReadDGAirInput(Actor& a) {
  const int16_t s = a.actionState;
  const bool holding = a.heldPlayer != kNoPlayer;
  switch (s) {
    case ActionState::Hover:
      if (Held(a, kButtonUp) || Held(a, kButtonDown) || Held(a, kButtonRight) || Held(a, kButtonLeft)) {
        Enter(a, ActionState::Fly);
      }
      Fly(a);
      return true;
    case ActionState::Fly: case ActionState::FlyUp: Fly(a); return true;
    case ActionState::Jump: case ActionState::MovingJump:
      if (a.stateFrame <= 7 || !a.PressedAB()) return false;
      if (Held(a, kButtonRight)) {
        a.facing = 1;
      } else if (Held(a, kButtonLeft)) {
        a.facing = -1;
      }
      // Back into the air, but not with somebody in the arms.
      if (!holding) BackIntoTheAir(a);
      return true;
    default: break;
  }
  if (a.stateFrame >= kLateButtonFrames) return false;
  if ((((s == 113 || s == 219) && a.PressedB()) || ((s == 123 || s == 205) && a.PressedA())) && !holding) {
    BackIntoTheAir(a);
    return true;
  }
  if (((s == ActionState::FlyingStrikeA || s == ActionState::ShotPatternA ||
        s == ActionState::FlyingItemSwing) && a.PressedB()) ||
      ((s == ActionState::FlyingStrikeB || s == ActionState::ShotPatternB ||
        s == ActionState::FlyingItemThrow) && a.PressedA())) {
    a.ResetToStanding();
    JumpByHeldDirection(a);
    return true;
  }
  return false;
}

}  // namespace

void EventDG::ReadHumanInput(int16_t i) {
  if (!ReadDGAirInput(actors[i])) ReadGroundInput(actors[i]);
}

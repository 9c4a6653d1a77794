// A human danmaku player's buttons into states: the walk, dash and jump on the ground,
// the jump back into the air, the flying moves and patterns, the late second button
// and the item stance. What each state does is the update frame's business.
#include <cstdint>

#include "core/action_state.h"
#include "core/actor.h"
#include "core/input.h"
#include "modes/dg/event_dg.h"

namespace {

class DGInput {
 public:
  explicit DGInput(Actor& actor) : a_(actor) {}
  void Run();

 private:
  bool Held(ActorButton b) const { return a_.buttons[b] != 0; }
  bool Holding() const { return a_.heldPlayer != kNoPlayer; }
  bool Carrying() const { return a_.carriedKind != 0; }
  void Enter(int16_t state) {
    a_.actionState = state;
    a_.stateFrame = 0;
  }
  void EnterFacing(int16_t state, int16_t facing) {
    Enter(state);
    a_.facing = facing;
  }

  // B before A, as on foot.
  bool PressedStrike() {
    if (a_.PressedB()) {
      Enter(Holding() ? 141 : !Carrying() ? ActionState::StrikeB : 121);
    } else if (a_.PressedA()) {
      Enter(Holding() ? 131 : !Carrying() ? ActionState::StrikeA : 111);
    } else {
      return false;
    }
    return true;
  }
  // A moving jump the way a direction is held, else straight up.
  void JumpByDirection() {
    if (Held(kButtonRight)) {
      EnterFacing(ActionState::MovingJump, 1);
    } else if (Held(kButtonLeft)) {
      EnterFacing(ActionState::MovingJump, -1);
    } else {
      Enter(ActionState::Jump);
    }
  }
  // A late second button on foot: a dash goes on as a moving jump.
  void LateJump() {
    const bool wasDashing = a_.dashing != 0;
    a_.ResetToStanding();
    if (wasDashing) {
      Enter(ActionState::MovingJump);
      a_.dashing = 1;
    } else {
      JumpByDirection();
    }
  }
  // Faces a held side; true when no direction at all is held.
  bool TurnOrLetGo() {
    if (Held(kButtonRight)) {
      a_.facing = 1;
    } else if (Held(kButtonLeft)) {
      a_.facing = -1;
    } else {
      return !Held(kButtonUp) && !Held(kButtonDown);
    }
    return false;
  }
  bool OppositeHeld() const { return a_.facing == 1 ? Held(kButtonLeft) : Held(kButtonRight); }

  void Stand();
  void GroundWalk();
  void Dash();
  void Jump();
  void Fly();
  void ItemStance();
  void ItemStanceWalk();

  Actor& a_;
};

void DGInput::Stand() {
  if (a_.PressedAB()) {
    // With a direction held the first press only turns.
    if (Held(kButtonRight)) {
      a_.facing = 1;
    } else if (Held(kButtonLeft)) {
      a_.facing = -1;
    } else {
      Enter(ActionState::Jump);
    }
    return;
  }
  if (PressedStrike()) return;
  if (Held(kButtonRight)) {
    EnterFacing(DetectDoubleTap(a_, 1) ? ActionState::Dash : ActionState::GroundWalk, 1);
  } else if (Held(kButtonLeft)) {
    EnterFacing(DetectDoubleTap(a_, -1) ? ActionState::Dash : ActionState::GroundWalk, -1);
  } else if (Held(kButtonUp) || Held(kButtonDown)) {
    Enter(ActionState::GroundWalk);
  }
}

void DGInput::GroundWalk() {
  if (a_.PressedAB()) {
    Enter(Held(kButtonRight) || Held(kButtonLeft) ? ActionState::MovingJump : ActionState::Jump);
    return;
  }
  if (PressedStrike()) return;
  if (TurnOrLetGo()) a_.ResetToStanding();
}

void DGInput::Dash() {
  if (a_.PressedAB()) {
    Enter(ActionState::MovingJump);
    return;
  }
  if (PressedStrike()) return;
  if (OppositeHeld()) a_.ResetToStanding();
}

void DGInput::Jump() {
  if (a_.stateFrame <= 7) return;
  if (Held(kButtonRight)) {
    a_.facing = 1;
  } else if (Held(kButtonLeft)) {
    a_.facing = -1;
  }
  if (a_.PressedAB()) {
    // Back into the air, but not with somebody in the arms.
    if (!Holding()) {
      a_.ResetToStanding();
      Enter(ActionState::Hover);
    }
  } else if (a_.PressedB()) {
    const int16_t strike = a_.actionState == ActionState::Jump ? 205 : 208;
    Enter(Holding() ? 143 : !Carrying() ? strike : 123);
  } else if (a_.PressedA()) {
    Enter(Holding() ? 133 : !Carrying() ? 219 : 113);
  }
}

void DGInput::Fly() {
  const bool sideways = Held(kButtonRight) || Held(kButtonLeft);
  if (a_.PressedAB()) {
    // Out of flight keeping its speed.
    JumpByDirection();
  } else if (a_.PressedA()) {
    Enter(!sideways ? ActionState::ShotPatternA
                    : !Carrying() ? ActionState::FlyingStrikeA : ActionState::FlyingItemSwing);
  } else if (a_.PressedB()) {
    Enter(!sideways ? ActionState::ShotPatternB
                    : !Carrying() ? ActionState::FlyingStrikeB : ActionState::FlyingItemThrow);
  }
}

void DGInput::ItemStance() {
  if (Held(kButtonRight)) {
    EnterFacing(DetectDoubleTap(a_, 1) ? ActionState::ItemStanceDash : ActionState::ItemStanceWalk, 1);
  } else if (Held(kButtonLeft)) {
    EnterFacing(DetectDoubleTap(a_, -1) ? ActionState::ItemStanceDash : ActionState::ItemStanceWalk, -1);
  } else if (Held(kButtonUp) || Held(kButtonDown)) {
    Enter(ActionState::ItemStanceWalk);
  }
}

void DGInput::ItemStanceWalk() {
  if (TurnOrLetGo()) {
    a_.ResetToStanding();
    Enter(ActionState::ItemStance);
  }
}

// Moves started by A, by B, and the flying moves of each button, that a late press of
// the other button turns into a jump in their first frames.
bool StartedByA(int16_t s) {
  switch (s) {
    case 111: case 114: case 116: case 119: case 131: case 215:
    case 301: case 312: case 324: case 336: case 352: case 362: case 369: case 383:
    case 392: case 397: case 422: case 426: case 451:
      return true;
    default:
      return false;
  }
}
bool StartedByB(int16_t s) {
  return s == 121 || s == 124 || s == 126 || s == 129 || s == 141 || s == 201;
}
constexpr int32_t kLateButtonFrames = 4;

void DGInput::Run() {
  const int16_t s = a_.actionState;
  const bool early = a_.stateFrame < kLateButtonFrames;
  switch (s) {
    case ActionState::Stand: Stand(); return;
    case ActionState::GroundWalk: GroundWalk(); return;
    case ActionState::Dash: Dash(); return;
    case ActionState::Jump: case ActionState::MovingJump: Jump(); return;
    case ActionState::Hover:
      if (Held(kButtonUp) || Held(kButtonDown) || Held(kButtonRight) || Held(kButtonLeft)) {
        Enter(ActionState::Fly);
      }
      Fly();
      return;
    case ActionState::Fly: case ActionState::FlyUp: Fly(); return;
    case ActionState::ItemStance: ItemStance(); return;
    case ActionState::ItemStanceWalk: ItemStanceWalk(); return;
    case ActionState::ItemStanceDash:
      if (OppositeHeld()) {
        a_.ResetToStanding();
        Enter(ActionState::ItemStance);
      }
      return;
    default: break;
  }
  if (!early) return;
  if ((StartedByA(s) && a_.PressedB()) || (StartedByB(s) && a_.PressedA())) {
    LateJump();
  } else if ((s == ActionState::PickUp || s == ActionState::LiftDowned) &&
             ((a_.PressedB() && Held(kButtonA)) || (a_.PressedA() && Held(kButtonB)))) {
    LateJump();
  } else if ((((s == 113 || s == 219) && a_.PressedB()) || ((s == 123 || s == 205) && a_.PressedA())) &&
             !Holding()) {
    a_.ResetToStanding();
    Enter(ActionState::Hover);
  } else if (((s == ActionState::FlyingStrikeA || s == ActionState::ShotPatternA ||
               s == ActionState::FlyingItemSwing) && a_.PressedB()) ||
             ((s == ActionState::FlyingStrikeB || s == ActionState::ShotPatternB ||
               s == ActionState::FlyingItemThrow) && a_.PressedA())) {
    a_.ResetToStanding();
    JumpByDirection();
  }
}

}  // namespace

void EventDG::ReadHumanInput(int16_t i) { DGInput(actors[i]).Run(); }

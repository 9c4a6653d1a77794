/*
 * Turns one frame of a player's buttons into the actor's next action state. ReadGroundInput wraps
 * the actor in a short-lived GroundInput, whose Run picks a handler by the current state; the
 * handlers write state, frame and facing straight into the actor. States without a handler reach
 * the late-button check, which can turn a young attack, pick-up or lift into a jump. The handlers
 * that allow a jump on both buttons test that pair before single-button strikes.
 */
#include "core/ground_input.h"

#include <cstdint>

#include "core/action_state.h"
#include "core/actor.h"
#include "core/input.h"

namespace {

class GroundInput {
 public:
  explicit GroundInput(Actor& actor) : a_(actor) {}
  void Run();

 private:
  bool Held(ActorButton b) const { return a_.buttons[b] != 0; }
  bool Holding() const { return a_.heldPlayer != kNoPlayer; }
  bool Carrying() const { return a_.carriedKind != 0; }
  // The frame restarts with each state, since both the jump's opening frames and the late-button
  // window are measured by it.
  void Enter(int16_t state) {
    a_.actionState = state;
    a_.stateFrame = 0;
  }
  void EnterFacing(int16_t state, int16_t facing) {
    Enter(state);
    a_.facing = facing;
  }

  // B before A.
  bool PressedStrike() {
    if (a_.PressedB()) {
      // Holding a player outranks carrying an item, and the plain strike needs both hands empty.
      Enter(Holding() ? 141 : !Carrying() ? ActionState::StrikeB : 121);
    } else if (a_.PressedA()) {
      Enter(Holding() ? 131 : !Carrying() ? ActionState::StrikeA : 111);
    } else {
      return false;
    }
    return true;
  }
  // A late second button: a dash goes on as a moving jump.
  void LateJump() {
    // Read before the reset and set again afterwards, so the jump keeps the dash whatever the
    // reset clears. This path keeps the facing, while the other one takes it from the held
    // direction.
    const bool wasDashing = a_.dashing != 0;
    a_.ResetToStanding();
    if (wasDashing) {
      Enter(ActionState::MovingJump);
      a_.dashing = 1;
    } else {
      JumpByHeldDirection(a_);
    }
  }
  // Faces a held side; true when no direction at all is held.
  bool TurnOrLetGo() {
    // Right wins when both sides are held, as in the other handlers that turn.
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
  void ItemStance();
  void ItemStanceWalk();

  Actor& a_;
};

void GroundInput::Stand() {
  // Tested before the strikes, so a press of both buttons is not taken for B alone.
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
    // Up or down alone starts a walk without touching the facing, and is not checked for a double
    // tap.
    Enter(ActionState::GroundWalk);
  }
}

void GroundInput::GroundWalk() {
  if (a_.PressedAB()) {
    // The facing is not updated here, as TurnOrLetGo comes later: the jump keeps the side faced so
    // far. Up or down alone gives the straight jump.
    Enter(Held(kButtonRight) || Held(kButtonLeft) ? ActionState::MovingJump : ActionState::Jump);
    return;
  }
  if (PressedStrike()) return;
  if (TurnOrLetGo()) a_.ResetToStanding();
}

void GroundInput::Dash() {
  if (a_.PressedAB()) {
    Enter(ActionState::MovingJump);
    return;
  }
  if (PressedStrike()) return;
  // Letting go of the direction does not end a dash; only the opposite side does.
  if (OppositeHeld()) a_.ResetToStanding();
}

void GroundInput::Jump() {
  // Frames 0 to 7 ignore the buttons altogether. From frame 8 a turn and a strike can happen in
  // the same frame.
  if (a_.stateFrame <= 7) return;
  if (Held(kButtonRight)) {
    a_.facing = 1;
  } else if (Held(kButtonLeft)) {
    a_.facing = -1;
  }
  if (a_.PressedB()) {
    // Only the empty-handed B strike depends on the kind of jump; the A strike is 219 from either.
    const int16_t strike = a_.actionState == ActionState::Jump ? 205 : 208;
    Enter(Holding() ? 143 : !Carrying() ? strike : 123);
  } else if (a_.PressedA()) {
    Enter(Holding() ? 133 : !Carrying() ? 219 : 113);
  }
}

void GroundInput::ItemStance() {
  if (Held(kButtonRight)) {
    EnterFacing(DetectDoubleTap(a_, 1) ? ActionState::ItemStanceDash : ActionState::ItemStanceWalk, 1);
  } else if (Held(kButtonLeft)) {
    EnterFacing(DetectDoubleTap(a_, -1) ? ActionState::ItemStanceDash : ActionState::ItemStanceWalk, -1);
  } else if (Held(kButtonUp) || Held(kButtonDown)) {
    Enter(ActionState::ItemStanceWalk);
  }
}

void GroundInput::ItemStanceWalk() {
  if (TurnOrLetGo()) {
    a_.ResetToStanding();
    // Entered after the reset, so that the stance and not plain standing is the state that
    // remains.
    Enter(ActionState::ItemStance);
  }
}

// Moves started by A and by B that a late press of the other button turns into a jump
// in their first frames.
bool StartedByA(int16_t s) {
  // 111 and 131 are the carrying and holding strikes that PressedStrike starts on A; 121 and 141
  // below are their B counterparts.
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

void GroundInput::Run() {
  const int16_t s = a_.actionState;
  switch (s) {
    case ActionState::Stand: Stand(); return;
    case ActionState::GroundWalk: GroundWalk(); return;
    case ActionState::Dash: Dash(); return;
    case ActionState::Jump: case ActionState::MovingJump: Jump(); return;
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
  // A strike entered on B at frame 0 can still become a jump if A is pressed at frame 3, but not
  // at frame 4.
  if (a_.stateFrame >= kLateButtonFrames) return;
  if ((StartedByA(s) && a_.PressedB()) || (StartedByB(s) && a_.PressedA())) {
    // These two states do not tell which button began them, so one button must be newly pressed
    // while the other is held.
    LateJump();
  } else if ((s == ActionState::PickUp || s == ActionState::LiftDowned) &&
             ((a_.PressedB() && Held(kButtonA)) || (a_.PressedA() && Held(kButtonB)))) {
    LateJump();
  }
}

}  // namespace

void ReadGroundInput(Actor& actor) { GroundInput(actor).Run(); }

// Overwrites the state unconditionally, so the caller must already have decided that a jump is
// allowed. A straight jump leaves the facing alone.
void JumpByHeldDirection(Actor& a) {
  a.stateFrame = 0;
  if (a.buttons[kButtonRight] != 0) {
    a.actionState = ActionState::MovingJump;
    a.facing = 1;
  } else if (a.buttons[kButtonLeft] != 0) {
    a.actionState = ActionState::MovingJump;
    a.facing = -1;
  } else {
    a.actionState = ActionState::Jump;
  }
}

/*
 * Chooses a human fighter's next action state from his current state, his buttons, his double taps
 * and his abilities. ReadKKInput wraps the actor in a short-lived InputRules, whose Run picks a
 * handler by state; the handlers test their options in order of priority and write the result
 * straight into the actor. Once Run is done, the invisibility flag and the shot variant are
 * settled from the buttons whatever the state. The order of tests matters throughout, since an
 * early return hides the later options and, in a few places, a later choice replaces an earlier
 * one.
 */
#include "modes/kk/kk_input.h"

#include <cstdint>
#include <initializer_list>
#include <utility>

#include "core/action_state.h"
#include "core/actor.h"
#include "core/actor_frame.h"
#include "core/input.h"
#include "modes/kk/event_kk.h"
#include "modes/kk/kk_rules.h"

namespace {

// Keeps only a reference to the actor, so the object must not outlive him and carries nothing over
// from one call to the next.
class InputRules {
 public:
  explicit InputRules(Actor& actor) : a_(actor) {}

  void Run();

 private:
  bool Held(ActorButton b) const { return a_.buttons[b] != 0; }
  bool Ability(int k) const { return AbilityActs(kFightingRules, a_, k); }
  bool Holding() const { return a_.heldPlayer != kNoPlayer; }
  bool Carrying() const { return a_.carriedKind != 0; }
  bool EmptyHanded() const { return !Carrying() && !Holding(); }

  // A new state: frame 0.
  bool Enter(int16_t state) {
    // The constant true result lets a state change close a chain of conditions, as in UpChain.
    a_.actionState = state;
    a_.stateFrame = 0;
    return true;
  }
  // For moves that carry on in another state: 413 at frame 10 becomes 414 still at frame 10.
  bool EnterKeepingFrame(int16_t state) {
    a_.actionState = state;
    return true;
  }
  // Takes the first entry whose condition holds; a negative result means none did, and the actor
  // is left alone. The whole list is evaluated before the choice, so a double-tap test inside it
  // runs even when an earlier entry wins.
  bool FirstOf(std::initializer_list<StateChoice> choices) {
    const int16_t state = FirstChoice(choices);
    return state >= 0 && Enter(state);
  }

  void JumpStart();
  // A held player outranks a carried item, and the last entry is true, so some strike is entered
  // in every case.
  bool BStrike() { return FirstOf({{Holding(), 141}, {Carrying(), 121}, {true, ActionState::StrikeB}}); }
  bool AStrike() { return FirstOf({{Holding(), 131}, {Carrying(), 111}, {true, ActionState::StrikeA}}); }
  // Faces the held direction; with no direction held at all, stands. True when it stood.
  bool TurnOrStand() {
    // Right wins when both sides are held. Up or down alone changes neither facing nor state.
    if (Held(kButtonRight)) {
      a_.facing = 1;
    } else if (Held(kButtonLeft)) {
      a_.facing = -1;
    } else if (!Held(kButtonUp) && !Held(kButtonDown)) {
      a_.ResetToStanding();
      return true;
    }
    return false;
  }
  // B before A; either press ends the row's tests.
  bool PressedStrike() {
    if (a_.PressedB()) {
      BStrike();
    } else if (a_.PressedA()) {
      AStrike();
    } else {
      return false;
    }
    return true;
  }
  bool UpChain(bool restartFrame);
  bool DownChain(bool dashVariant);

  void Stand();
  void Walk();
  void Dash();
  void Landing();
  void Airborne();
  void ItemStance();
  void ItemStanceWalk();
  void ItemStanceDash();
  void ChargeStance();

  Actor& a_;
};

// Turns a move that has barely begun into a jump, for a player whose second button came slightly
// late.
void InputRules::JumpStart() {
  // Read before the reset and set again after the jump is entered, so that a dash carries over
  // into the jump.
  const bool was_dashing = a_.dashing != 0;
  a_.ResetToStanding();
  if (was_dashing) {
    Enter(ActionState::MovingJump);
    a_.dashing = 1;
  } else if (Held(kButtonRight)) {
    Enter(ActionState::MovingJump);
    a_.facing = 1;
  } else if (Held(kButtonLeft)) {
    Enter(ActionState::MovingJump);
    a_.facing = -1;
  } else {
    Enter(ActionState::Jump);
  }
}

// A false result tells Stand to walk instead. The parameter matters only for state 432, which
// restarts its frame from Stand and keeps it from Dash; the other states start at frame 0.
bool InputRules::UpChain(bool restartFrame) {
  if (Holding() && Ability(28) && Enter(371)) return true;
  if (a_.powerTimer > 0 && Holding() && Ability(105) &&
      (restartFrame ? Enter(432) : EnterKeepingFrame(432))) {
    return true;
  }
  return FirstOf({{Ability(31), 348}, {Ability(100), 424}});
}

// The later assignment wins: an empty-handed choice replaces the first one.
bool InputRules::DownChain(bool dashVariant) {
  // From a dash, ability 100 opens 379 as well, ahead of 404 and 421.
  bool chosen = dashVariant ? FirstOf({{Ability(82) || Ability(100), 379}, {Ability(88), 404},
                                       {Ability(101), 421}})
                            : FirstOf({{Ability(82), 379}, {Ability(88), 404}, {Ability(101), 421}});
  // With abilities 88 and 24 and empty hands, 404 is entered first and 357 then replaces it; with
  // an item in hand 404 stays.
  if (EmptyHanded() && FirstOf({{Ability(24), 357}, {Ability(99), 425}, {Ability(115), 454}})) {
    chosen = true;
  }
  return chosen;
}

void InputRules::Stand() {
  if (a_.PressedAB()) {
    if (Held(kButtonRight)) {
      a_.facing = 1;
      a_.stateFrame = 0;
    } else if (Held(kButtonLeft)) {
      a_.facing = -1;
      a_.stateFrame = 0;
    } else {
      Enter(ActionState::Jump);
    }
    return;
  }
  // Strikes are tested before directions, so pressing a button while holding a direction strikes
  // and does not walk.
  if (PressedStrike()) return;
  if (Held(kButtonRight)) {
    Enter(DetectDoubleTap(a_, 1) ? ActionState::Dash : ActionState::Walk);
    a_.facing = 1;
    return;
  }
  if (Held(kButtonLeft)) {
    Enter(DetectDoubleTap(a_, -1) ? ActionState::Dash : ActionState::Walk);
    a_.facing = -1;
    return;
  }
  if (Held(kButtonUp)) {
    // UpChain is tried only after a double tap; a single tap, or a double tap that opens no skill,
    // ends in a walk.
    if (!DetectDoubleTapUp(a_) || !UpChain(true)) Enter(ActionState::Walk);
    return;
  }
  if (Held(kButtonDown)) {
    // The walk is entered first and stays unless DownChain replaces it.
    Enter(ActionState::Walk);
    if (DetectDoubleTapDown(a_)) DownChain(false);
  }
}

void InputRules::Walk() {
  if (a_.PressedAB()) {
    // A sideways direction makes the jump a moving one; up or down alone gives the straight jump.
    Enter(Held(kButtonRight) || Held(kButtonLeft) ? ActionState::MovingJump : ActionState::Jump);
    return;
  }
  if (PressedStrike()) return;
  TurnOrStand();
}

void InputRules::Dash() {
  if (a_.PressedAB()) {
    Enter(ActionState::MovingJump);
    return;
  }
  if (PressedStrike()) return;
  // A double tap up ends the tests even when no skill opens, and the dash then runs on.
  if (DetectDoubleTapUp(a_)) {
    UpChain(false);
    return;
  }
  if (Held(kButtonDown) && DetectDoubleTapDown(a_)) {
    DownChain(true);
    return;
  }
  const bool forward = a_.facing == 1 ? Held(kButtonRight) : Held(kButtonLeft);
  const bool backward = a_.facing == 1 ? Held(kButtonLeft) : Held(kButtonRight);
  // The skill needs a frame above this value, so it opens from frame 17 facing right and from
  // frame 21 facing left.
  const int32_t run_up = a_.facing == 1 ? 16 : 20;
  if (backward) {
    // Holding against the facing ends the dash; letting go of the direction does not.
    a_.ResetToStanding();
  } else if (forward && a_.stateFrame > run_up && DetectDoubleTap(a_, a_.facing == 1 ? 1 : -1)) {
    FirstOf({{Ability(21), 359}, {Ability(117), 446}});
  }
}

void InputRules::Landing() {
  // Two separate windows: frames 1 to 4 for the skills that spring out of a landing, 7 and later
  // for 454. Frames 0, 5 and 6 take no input.
  if (a_.stateFrame >= 1 && a_.stateFrame <= 4) {
    // Tested before the presses, so with ability 74 a held B hides the fighter and rules out the
    // leaps. ReadKKInput shows him again once B is released.
    if (Ability(74) && Held(kButtonB)) {
      a_.invisible = 1;
    } else if (a_.PressedA()) {
      FirstOf({{Ability(8), 316}, {Ability(1), 333}, {Ability(61), 335}, {Ability(87), 400},
               {Ability(35), 456}});
    } else if (a_.PressedB()) {
      FirstOf({{Ability(3), 334}, {Ability(87), 401}});
    }
  } else if (a_.stateFrame >= 7) {
    if (Held(kButtonDown) && DetectDoubleTapDown(a_) && EmptyHanded() && Ability(115)) Enter(454);
  }
}

void InputRules::Airborne() {
  // A copy, so the tests below go by the state at the start of the call even after 465 has been
  // entered.
  const int16_t s = a_.actionState;
  // The jumps open after frame 7, state 465 after frame 3, and state 464 at once.
  const bool open = a_.stateFrame > 7 || (s == 465 && a_.stateFrame > 3) || s == 464;
  if (!open) return;
  // Turning in the air does not end the tests.
  if (Held(kButtonRight)) {
    a_.facing = 1;
    // State 465 is excluded so that it cannot restart itself with another double tap.
    if (s != 465 && DetectDoubleTap(a_, 1) && Ability(120) && a_.bonusShots > 0) Enter(465);
  } else if (Held(kButtonLeft)) {
    a_.facing = -1;
    if (s != 465 && DetectDoubleTap(a_, -1) && Ability(120) && a_.bonusShots > 0) Enter(465);
  }
  if (a_.PressedAB()) {
    // Copied attributes open 403 even without ability 29.
    FirstOf({{Ability(29) || a_.copiedAttributes != 0, 403}, {Ability(69), 317},
             {Ability(121) && a_.bonusShots > 0, 466}});
    return;
  }
  const bool down = Held(kButtonDown);
  if (a_.PressedB()) {
    // Holding and carrying come first, so the skills with down need empty hands. The final entry
    // depends on the kind of jump, and its int16_t braces avoid a narrowing conversion inside the
    // list.
    FirstOf({{Holding(), 143}, {Carrying(), 123}, {down && Ability(70), 354},
             {down && Ability(98), 420}, {down && Ability(33), 389},
             {true, s == ActionState::Jump ? int16_t{205} : int16_t{208}}});
    return;
  }
  if (a_.PressedA()) {
    // 412 starts only from the straight jump and 387 only from the moving one. The plain blow 219
    // is the fallback.
    FirstOf({{Holding(), 133}, {Carrying(), 113}, {s == ActionState::Jump && Ability(11), 412},
             {down && Ability(32), 388}, {Ability(12) && s == ActionState::MovingJump, 387},
             {true, 219}});
    return;
  }
  if (DetectDoubleTapUp(a_)) {
    FirstOf({{Holding() && Ability(28), 372}, {Ability(31), 349}});
    return;
  }
  if (down) {
    FirstOf({{a_.PressedDown() && a_.dashing != 0 && Ability(37), 429},
             {DetectDoubleTapDown(a_) && EmptyHanded() && Ability(24), 358}});
  }
}

void InputRules::ItemStance() {
  if (Held(kButtonRight)) {
    Enter(DetectDoubleTap(a_, 1) ? ActionState::ItemStanceDash : ActionState::ItemStanceWalk);
    a_.facing = 1;
  } else if (Held(kButtonLeft)) {
    Enter(DetectDoubleTap(a_, -1) ? ActionState::ItemStanceDash : ActionState::ItemStanceWalk);
    a_.facing = -1;
  } else if (Held(kButtonUp) || Held(kButtonDown)) {
    Enter(ActionState::ItemStanceWalk);
  }
}

void InputRules::ItemStanceWalk() {
  // TurnOrStand has already reset the actor to standing, so only the state is overwritten here to
  // bring him back to the stance.
  if (TurnOrStand()) EnterKeepingFrame(ActionState::ItemStance);
}

void InputRules::ItemStanceDash() {
  if ((a_.facing == 1 && Held(kButtonLeft)) || (a_.facing == -1 && Held(kButtonRight))) {
    a_.ResetToStanding();
    EnterKeepingFrame(ActionState::ItemStance);
  }
}

// Moves between the standing charge 341 and the walking charge 428 without touching the frame,
// because the frame is what measures the charge: at frame 30 in 341, pressing right gives 428 at
// frame 30. Without ability 103 the fighter cannot walk while charging.
void InputRules::ChargeStance() {
  if (!Ability(103)) return;
  if (Held(kButtonRight)) {
    if (EnterKeepingFrame(428)) a_.facing = 1;
  } else if (Held(kButtonLeft)) {
    if (EnterKeepingFrame(428)) a_.facing = -1;
  } else if (Held(kButtonUp) || Held(kButtonDown)) {
    EnterKeepingFrame(428);
  } else {
    EnterKeepingFrame(341);
  }
}

// Attacks that a B press can still turn into a jump in their first frames; see the default case of
// Run.
bool IsAButtonAttack(int16_t s) {
  switch (s) {
    case 111: case 114: case 116: case 119: case 131: case 215: case 301: case 312: case 324:
    case 336: case 352: case 362: case 369: case 383: case 392: case 397: case 422: case 426:
    case 451: case 469: case 471:
      return true;
    default:
      return false;
  }
}

// The counterpart for attacks that an A press turns into a jump.
bool IsBButtonAttack(int16_t s) {
  switch (s) {
    case 121: case 124: case 126: case 129: case 141: case 201: case 364: case 390: case 394:
    case 433:
      return true;
    default:
      return false;
  }
}

void InputRules::Run() {
  // State and frame are copied once, so later tests in the same call do not see a change made on
  // the way.
  const int16_t s = a_.actionState;
  const int32_t f = a_.stateFrame;
  switch (s) {
    case ActionState::Stand: Stand(); break;
    case ActionState::Walk: Walk(); break;
    case ActionState::Dash: Dash(); break;
    case ActionState::Land: case ActionState::HardLand: case ActionState::LandingShock:
      Landing();
      break;
    case ActionState::Jump: case ActionState::MovingJump: case ActionState::LeapJump:
    case 421: case 457: case 464: case 465: case 466:
      Airborne();
      break;
    case ActionState::PickUp: case ActionState::LiftDowned:
      // Accepts the two buttons in either order, one held and the other newly pressed, within
      // frames 0 to 3.
      if (f < 4 && ((Held(kButtonA) && a_.PressedB()) || (Held(kButtonB) && a_.PressedA()))) {
        JumpStart();
      }
      break;
    case ActionState::KnockedDown:
      if (DetectDoubleTapUp(a_) && Ability(30)) Enter(418);
      break;
    case ActionState::BlownAwayFront: case ActionState::BlownAwayBack:
    case ActionState::AirHitFront: case ActionState::AirHitBack: case ActionState::ThrownBody:
      // Recovery in flight needs vitality left and a frame above 7, so a fighter cannot break out
      // right after being hit.
      if (a_.vitality > 0 && (a_.PressedA() || a_.PressedB()) && Ability(56) && f > 7) Enter(353);
      break;
    case ActionState::ItemStance: ItemStance(); break;
    case ActionState::ItemStanceWalk: ItemStanceWalk(); break;
    case ActionState::ItemStanceDash: ItemStanceDash(); break;
    case 203: case 217: case 385:
      if (Held(kButtonDown) && DetectDoubleTapDown(a_) && Ability(115) && f > 6) Enter(454);
      break;
    case 306:
      if (a_.PressedAB()) Enter(ActionState::LeapJump);
      break;
    case 332:
      if (f < 4) {
        if (a_.PressedB()) JumpStart();
      } else if (a_.PressedAB()) {
        Enter(442);
      }
      break;
    case 341: case 428: ChargeStance(); break;
    case 348:
      if (a_.PressedA()) {
        Enter(350);
      } else if (a_.PressedB()) {
        a_.ResetToStanding();
      }
      break;
    case 349:
      if (a_.PressedA()) {
        Enter(350);
      } else if (a_.PressedB()) {
        // Here B drops the fighter into a fall, where 348 puts him back on his feet.
        Enter(ActionState::Fall);
      }
      break;
    case 413:
      if (a_.PressedB()) {
        // The string 413, 415, 417, 476 is played with B, A, B. An early B makes a dashing jump,
        // one on frames 16 to 21 goes on to 415, and any other moves to 414, which takes no
        // further input here, so a mistimed press ends the string.
        if (f < 4) {
          a_.ResetToStanding();
          a_.dashing = 1;
          EnterKeepingFrame(ActionState::MovingJump);
        } else if (f >= 16 && f <= 21) {
          Enter(415);
        } else {
          EnterKeepingFrame(414);
        }
      }
      break;
    case 415:
      if (a_.PressedA()) {
        if (f >= 16 && f <= 21) {
          Enter(417);
        } else {
          EnterKeepingFrame(416);
        }
      }
      break;
    case 417:
      if (a_.PressedB() && Ability(126)) {
        // The last link has no upper limit: any B after frame 8 continues, while an earlier one
        // leads to 475.
        if (f > 8) {
          Enter(476);
        } else {
          EnterKeepingFrame(475);
        }
      }
      break;
    case 447:
      if (a_.PressedA() && Ability(116)) Enter(449);
      break;
    default:
      if (IsAButtonAttack(s)) {
        // Only frames 0 to 3 count, so a later press leaves the attack running.
        if (f < 4 && a_.PressedB()) JumpStart();
      } else if (IsBButtonAttack(s)) {
        if (f < 4 && a_.PressedA()) JumpStart();
      }
      break;
  }
}

}  // namespace

void ReadKKInput(Actor& actor) {
  InputRules(actor).Run();
  // Runs after the state handlers, so a flag set while landing lasts only as long as B stays down.
  if (actor.invisible != 0 && actor.buttons[kButtonB] == 0) actor.invisible = 0;
  if (AbilityActs(kFightingRules, actor, 60)) {
    // Written anew on each call, so the variant falls back to 0 as soon as down is released.
    // Without ability 60 it is left as it was.
    actor.shotVariant = actor.buttons[kButtonDown] != 0 && DetectDoubleTapDown(actor) ? 1 : 0;
  }
}

// The index is used as it comes, so the caller must pass a valid player number.
void EventKK::ReadHumanInput(int16_t i) { ReadKKInput(actors[i]); }

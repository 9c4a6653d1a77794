// A human racer's buttons turned into states: per state, which presses and held
// directions start a run, a jump, a climb, a stroke, an item or bare-handed move.
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "core/action_state.h"
#include "core/actor.h"
#include "core/event_abstract.h"
#include "core/input.h"
#include "core/map_abstract.h"
#include "modes/cc/cc_states.h"
#include "stages/cc_course_zones.h"

namespace {

class RaceInput {
 public:
  RaceInput(const MvMapAbstract* map, Actor& actor) : map_(map), a_(actor) {}

  void Run();

 private:
  bool Held(ActorButton b) const { return a_.buttons[b] != 0; }
  bool Holding() const { return a_.heldPlayer != kNoPlayer; }
  bool Carrying() const { return a_.carriedKind != 0; }
  bool Sideways() const { return Held(kButtonRight) || Held(kButtonLeft); }
  bool OnClimbSpot() const {
    return map_ != nullptr && map_->ZoneCode(a_.x, a_.y, a_.z) == kZoneClimb;
  }

  void Enter(int16_t state) {
    a_.actionState = state;
    a_.stateFrame = 0;
  }
  void EnterKeepingFrame(int16_t state) { a_.actionState = state; }
  void Face(int16_t facing) { a_.facing = facing; }
  // The way the racer faces picks the bare-handed move: with B facing left, or A facing
  // right, it is the first of the pair.
  int16_t Bare(bool bButton, int16_t first, int16_t second) const {
    return (a_.facing == -1) == bButton ? first : second;
  }
  struct PressRow {
    int16_t holding, carrying, bare;
  };
  bool Press(PressRow b, PressRow a, bool bareEnds);
  bool LandPress() {
    return Press({141, 121, Bare(true, kReachFront, kReachBack)},
                 {131, 111, Bare(false, kReachFront, kReachBack)}, true);
  }
  bool WaterPress(bool bareEnds) { return Press({246, 242, -1}, {245, 241, -1}, bareEnds); }
  // A and B together: toward a held side only turns, otherwise a jump.
  void TurnOrJump() {
    if (!TurnToHeldSide()) Enter(ActionState::Jump);
  }
  bool TurnToHeldSide() {
    if (Held(kButtonRight)) {
      Face(1);
    } else if (Held(kButtonLeft)) {
      Face(-1);
    } else {
      return false;
    }
    return true;
  }
  // Right or left held: into the run on a double tap, else the walk, facing that way.
  bool RunOrWalk(int16_t run, int16_t walk) {
    if (!Sideways()) return false;
    const int16_t side = Held(kButtonRight) ? 1 : -1;
    Enter(DetectDoubleTap(a_, side) ? run : walk);
    Face(side);
    return true;
  }
  // Turns toward a held side; with no direction at all, stands and then enters idle.
  void TurnOrIdle(int16_t idle) {
    if (TurnToHeldSide() || Held(kButtonUp) || Held(kButtonDown)) return;
    a_.ResetToStanding();
    Enter(idle);
  }
  void JumpCancel();

  void Stand();
  void Dash();
  void Walk();
  void Airborne();
  void WaterStand();
  void Wade();
  void Float();
  void FloatBreathless();
  void ItemStance();
  void ItemStanceWalk();
  void ItemStanceDash();

  const MvMapAbstract* map_;
  Actor& a_;
};

// B, then A: into the state for a held racer, for a carried item, or bare-handed (-1:
// nothing). True when the press was one of these; a bare-handed press with nothing to
// do counts only when bareEnds.
bool RaceInput::Press(PressRow b, PressRow a, bool bareEnds) {
  for (const auto& [pressed, row] : {std::pair{a_.PressedB(), b}, std::pair{a_.PressedA(), a}}) {
    if (!pressed) continue;
    const int16_t state = Holding() ? row.holding : (Carrying() ? row.carrying : row.bare);
    if (state < 0 && !bareEnds) return false;
    if (state >= 0) Enter(state);
    return true;
  }
  return false;
}

// The other button early in an action jumps out of it.
void RaceInput::JumpCancel() {
  const bool wasDashing = a_.dashing != 0;
  a_.ResetToStanding();
  if (wasDashing) {
    a_.dashing = 1;
    Enter(ActionState::MovingJump);
  } else if (Held(kButtonRight)) {
    Enter(ActionState::MovingJump);
    Face(1);
  } else if (Held(kButtonLeft)) {
    Enter(ActionState::MovingJump);
    Face(-1);
  } else {
    Enter(ActionState::Jump);
  }
}

void RaceInput::Stand() {
  if (a_.PressedAB()) {
    TurnOrJump();
    return;
  }
  if (LandPress() || RunOrWalk(ActionState::Dash, ActionState::RaceWalk)) return;
  if (Held(kButtonUp)) {
    Enter(OnClimbSpot() ? ActionState::Climb : ActionState::RaceWalk);
  } else if (Held(kButtonDown)) {
    Enter(ActionState::RaceWalk);
  }
}

// Only the opposite direction, an action or the climbing spot ends a run.
void RaceInput::Dash() {
  if (a_.PressedAB()) {
    Enter(ActionState::MovingJump);
  } else if (!LandPress()) {
    if ((a_.facing == 1 && Held(kButtonLeft)) || (a_.facing == -1 && Held(kButtonRight))) {
      Enter(ActionState::Skid);
    }
  }
  if (Held(kButtonUp) && OnClimbSpot()) Enter(ActionState::Climb);
}

void RaceInput::Walk() {
  if (a_.PressedAB()) {
    Enter(Sideways() ? ActionState::MovingJump : ActionState::Jump);
    return;
  }
  if (LandPress() || TurnToHeldSide()) return;
  if (Held(kButtonUp)) {
    if (OnClimbSpot()) Enter(ActionState::Climb);
  } else if (!Held(kButtonDown)) {
    a_.ResetToStanding();
  }
}

void RaceInput::Airborne() {
  if (a_.stateFrame <= 7) return;
  TurnToHeldSide();
  Press({143, 123, Bare(true, 228, 233)}, {133, 113, Bare(false, 228, 233)}, true);
}

void RaceInput::WaterStand() {
  if (a_.PressedAB()) {
    TurnOrJump();
    return;
  }
  if (WaterPress(true)) return;
  if (Sideways() || Held(kButtonUp) || Held(kButtonDown)) {
    Enter(ActionState::Wade);
    TurnToHeldSide();
  }
}

// Unlike standing in the water, a bare-handed press while wading does not end the
// rules: the held directions still steer.
void RaceInput::Wade() {
  if (a_.PressedAB()) {
    Enter(Sideways() ? ActionState::MovingJump : ActionState::Jump);
  } else if (!WaterPress(false)) {
    TurnOrIdle(ActionState::WaterStand);
  }
}

void RaceInput::Float() {
  if (a_.PressedB()) {
    if (Carrying()) {
      Enter(252);
    } else {
      EnterKeepingFrame(ActionState::Dive);
    }
  } else if (a_.PressedA()) {
    if (Carrying()) {
      Enter(251);
    } else {
      EnterKeepingFrame(ActionState::Dive);
    }
  } else if (Held(kButtonUp)) {
    Enter(ActionState::SwimUp);
  } else if (Held(kButtonDown) || Sideways()) {
    Enter(Carrying() ? ActionState::StrokeCarrying : ActionState::Stroke);
  }
}

void RaceInput::FloatBreathless() {
  if (Held(kButtonUp)) {
    Enter(ActionState::SwimUpBreathless);
  } else if (Held(kButtonDown) || Sideways()) {
    Enter(Carrying() ? ActionState::StrokeCarryingBreathless : ActionState::StrokeBreathless);
  }
}

void RaceInput::ItemStance() {
  if (!RunOrWalk(ActionState::ItemStanceDash, ActionState::ItemStanceWalk) &&
      (Held(kButtonUp) || Held(kButtonDown))) {
    Enter(ActionState::ItemStanceWalk);
  }
}

void RaceInput::ItemStanceWalk() { TurnOrIdle(ActionState::ItemStance); }

void RaceInput::ItemStanceDash() {
  if ((a_.facing == 1 && Held(kButtonLeft)) || (a_.facing == -1 && Held(kButtonRight))) {
    a_.ResetToStanding();
    Enter(ActionState::ItemStance);
  }
}

bool IsAButtonAction(int16_t s) {
  switch (s) {
    case 111: case 112: case 116: case 117: case 131: case 132: case 241: case 243: case 245:
      return true;
    default:
      return false;
  }
}

bool IsBButtonAction(int16_t s) {
  switch (s) {
    case 121: case 122: case 126: case 127: case 141: case 142: case 242: case 244: case 246:
      return true;
    default:
      return false;
  }
}

void RaceInput::Run() {
  const int16_t s = a_.actionState;
  const bool early = a_.stateFrame < 4;
  switch (s) {
    case ActionState::Stand: Stand(); break;
    case ActionState::Dash: Dash(); break;
    case ActionState::RaceWalk: Walk(); break;
    case ActionState::Jump: case ActionState::MovingJump: case ActionState::EdgeHop:
    case ActionState::Fall:
      Airborne();
      break;
    case ActionState::WaterStand: WaterStand(); break;
    case ActionState::Wade: Wade(); break;
    case ActionState::Float: Float(); break;
    case ActionState::Stroke:
      if ((a_.PressedB() || a_.PressedA()) && !Carrying()) Enter(ActionState::Dive);
      break;
    case ActionState::StrokeCarrying:
      if (a_.PressedB()) {
        Enter(252);
      } else if (a_.PressedA()) {
        Enter(251);
      } else if (Held(kButtonUp)) {
        Enter(ActionState::SwimUp);
      }
      break;
    case ActionState::SwimUp:
      if (a_.PressedB() && Carrying()) {
        Enter(252);
      } else if (a_.PressedA() && Carrying()) {
        Enter(251);
      }
      break;
    case ActionState::FloatBreathless: FloatBreathless(); break;
    case kReachFront:
      if (early && ((a_.facing == 1 && a_.PressedB()) || (a_.facing == -1 && a_.PressedA()))) {
        JumpCancel();
      }
      break;
    case kReachBack:
      if (early && ((a_.facing == 1 && a_.PressedA()) || (a_.facing == -1 && a_.PressedB()))) {
        JumpCancel();
      }
      break;
    case ActionState::ItemStance: ItemStance(); break;
    case ActionState::ItemStanceWalk: ItemStanceWalk(); break;
    case ActionState::ItemStanceDash: ItemStanceDash(); break;
    default:
      if (early &&
          ((IsAButtonAction(s) && a_.PressedB()) || (IsBButtonAction(s) && a_.PressedA()))) {
        JumpCancel();
      }
      break;
  }
}

}  // namespace

void ReadCCInput(EventAbstract& match, int16_t p) {
  RaceInput(match.map.get(), match.actors[p]).Run();
}

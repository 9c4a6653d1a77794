// The danmaku's flight states: hovering and flying, the hit reactions in flight, being
// shot down and falling out, and the four flying strikes and item moves, each state a
// row of the danmaku's state table.
#include <cstdint>

#include "core/action_state.h"
#include "core/actor.h"
#include "core/event_abstract.h"
#include "core/geometry.h"
#include "core/item.h"
#include "core/states/state_steps.h"
#include "modes/dg/dg_states.h"
#include "platform/platform.h"

namespace {

constexpr int16_t kSoundShotDown = 15;

// Reset into Hover with no speed left over except what the reset keeps.
void RecoverToHover(Actor& a) {
  a.ResetToStanding();
  a.raisedBox = 1;
  a.actionState = ActionState::Hover;
}

// The stunned player lets go of his item, which sinks from where he is.
void DropSinking(EventAbstract& m, Actor& a) {
  // Both fields are read before the drop, which may clear them. Sinking is written after it, so
  // that it overrides whatever state the drop gave the item.
  const bool carrying = a.carriedKind != 0;
  const int16_t item = a.carriedItem;
  DropCarriedItem(m, a);
  if (carrying && item >= 0 && item < kItemCount) m.items[item].state = ItemState::Sinking;
}

void Hover(ActorFrame& f) {
  Actor& a = f.me;
  if (CountFlightFrame(f) == 1) a.raisedBox = 1;
  DampFlightSpeeds(a);
  a.vy = 0;
}

// Runs both Fly and FlyUp, and switches between them without restarting the frame count. Right
// wins over left and up over down when both are held.
void Fly(ActorFrame& f) {
  Actor& a = f.me;
  CountFlightFrame(f);
  const bool right = f.Held(kButtonRight), left = f.Held(kButtonLeft);
  const bool up = f.Held(kButtonUp), down = f.Held(kButtonDown);
  if (right || left) {
    a.facing = right ? 1 : -1;
    // The speed takes its sign from facing, so facing has to be set first.
    a.vx = DGHorizontalFlightSpeed(a);
  } else {
    // Without a key the speed fades by a twentieth per frame: 1.4 becomes 1.33.
    a.vx = a.vx * 0.95;
  }
  if (up) {
    a.vz = DGVerticalFlightSpeed(a);
    a.actionState = ActionState::FlyUp;
  } else if (down) {
    a.vz = -DGVerticalFlightSpeed(a);
    a.actionState = ActionState::Fly;
  } else {
    a.vz = a.vz * 0.95;
    a.actionState = ActionState::Fly;
  }
  if (!right && !left && !up && !down) {
    // Returns before the landing check, so landing needs a direction key held.
    BackToHover(a);
    return;
  }
  // Holding down at the floor keeps flying; a fresh press there lands.
  if (f.landed && a.PressedDown()) a.Land();
}

// Slides freely at first, is slowed on frames 6 to 16, and is back in Hover on frame 22.
void FlightFlinch(ActorFrame& f) {
  Actor& a = f.me;
  const int32_t n = CountFlightFrame(f);
  if (n >= 6 && n <= 16) a.vx = DampVelocity(a.vx);
  if (n >= 22) {
    BackToHover(a);
    CpuPauseAfterHit(f);
  }
}

// downCounter serves as the recovery meter. From 0 it gains 20 a frame and reaches 2000 on the
// 100th, so he recovers on the 101st. Vitality is tested first, so a player with none left falls
// out whatever the meter says.
void FlightStunned(ActorFrame& f) {
  Actor& a = f.me;
  const int32_t n = CountFlightFrame(f);
  if (a.vitality <= 0) {
    a.actionState = ActionState::FallingOut;
    a.stateFrame = 0;
  } else if (a.downCounter < 2000) {
    a.downCounter = static_cast<int16_t>(a.downCounter + 20);
    if (n == 1) {
      a.vz = -0.25;
      DropSinking(f.match, a);
    }
    if (n >= 10) a.vx = DampVelocity(a.vx);
  } else {
    RecoverToHover(a);
    a.vx = 0;
    a.vz = 0;
    // The meter restarts above zero when the down time is positive, which shortens the next stun:
    // a down time of 2 gives 660, leaving 67 frames to fill instead of 100.
    a.downCounter = static_cast<int16_t>(a.GetEffectiveDownTime() * 330);
    const int16_t r = f.match.settings.invincibilityRule;
    // Grows with the square of the setting: 0 gives 3, 1 gives 8 and 3 gives 48.
    a.invincibleTimer = static_cast<int16_t>(r * r * 5 + 3);
  }
}

// Relies on being entered with stateFrame 0, since speed and sound are set on frame 1 alone. The
// slow sink lasts until frame 80, when the player is out with no hit points.
void FallingOut(ActorFrame& f) {
  Actor& a = f.me;
  const int32_t n = CountFlightFrame(f);
  if (n == 1) {
    a.vx = 0;
    a.vz = -0.25;  // a slow fall to the floor
    f.Sound(kSoundShotDown);
  }
  if (n >= 80) {
    EnterWithoutPlan(a, ActionState::Out);
    a.SetHp(0);
  }
}

void ShotDown(ActorFrame& f) {
  Actor& a = f.me;
  const int32_t n = CountFlightFrame(f);
  if (n == 1) {
    a.vx = a.vy = a.vz = 0;
    f.Sound(kSoundShotDown);
    // A true result sends him on to FallingOut; otherwise he stays in this state until frame 91
    // and then returns to Hover.
    if (SpendDGLife(DGStockOf(f.match), f.player, a)) {
      a.actionState = ActionState::FallingOut;
      // Zeroed so that FallingOut sees its own frame 1 on the next count.
      a.stateFrame = 0;
    }
    DropCarriedItem(f.match, a);
    return;
  }
  if (n >= 91) {
    RecoverToHover(a);
    a.downCounter = static_cast<int16_t>(a.GetEffectiveDownTime() * 330);
    a.invincibleTimer = 60;
    a.SetPendingDamage(12);
  }
}

// What sets the four flying moves apart; FlyingMoveFrame holds the rest of their course.
struct FlyingMove {
  bool strikes;  // armed on its first frame
  bool throws;   // the carried item leaves on kFlyingThrowFrame
  int16_t end;
};

constexpr FlyingMove kFlyingStrikeA{true, false, 14};
constexpr FlyingMove kFlyingStrikeB{true, false, 22};
constexpr FlyingMove kFlyingItemSwing{true, false, 19};
constexpr FlyingMove kFlyingItemThrow{false, true, 20};

constexpr int32_t kFlyingThrowFrame = 7;

// Taking the move as a template argument gives each one a plain function that fits a table row
// without extra data.
template <const FlyingMove& move>
void FlyingMoveFrame(ActorFrame& f) {
  Actor& a = f.me;
  const int32_t n = CountFlightFrame(f);
  DampFlightSpeeds(a);
  if (n == 1 && move.strikes) Arm(a);
  if (n == 3) f.Sound(kSoundShot);
  if (n == kFlyingThrowFrame && move.throws) {
    const auto power = static_cast<double>(a.GetEffectiveThrowPower());
    f.match.ThrowItem(f.player, f.others[0], f.others[1], f.others[2], power);
  }
  // Strike A is back in Hover on frame 14, strike B not until frame 22.
  if (n >= move.end) BackToHover(a);
}

constexpr FrameRule kOwn = FrameRule::kOwn;

// Every flight state counts its own frames (and keeps the actor supported).
constexpr StateRow kFlightRows[] = {
    {ActionState::Hover, ActionState::Hover, kOwn, Hover},
    {ActionState::Fly, ActionState::Fly, kOwn, Fly},
    {ActionState::FlyUp, ActionState::FlyUp, kOwn, Fly},
    {ActionState::FlightFlinch, ActionState::FlightFlinch, kOwn, FlightFlinch},
    {ActionState::FlightStunned, ActionState::FlightStunned, kOwn, FlightStunned},
    {ActionState::FallingOut, ActionState::FallingOut, kOwn, FallingOut},
    {ActionState::ShotDown, ActionState::ShotDown, kOwn, ShotDown},
    {ActionState::FlyingStrikeA, ActionState::FlyingStrikeA, kOwn, FlyingMoveFrame<kFlyingStrikeA>},
    {ActionState::FlyingStrikeB, ActionState::FlyingStrikeB, kOwn, FlyingMoveFrame<kFlyingStrikeB>},
    {ActionState::FlyingItemSwing, ActionState::FlyingItemSwing, kOwn,
     FlyingMoveFrame<kFlyingItemSwing>},
    {ActionState::FlyingItemThrow, ActionState::FlyingItemThrow, kOwn,
     FlyingMoveFrame<kFlyingItemThrow>},
};

}  // namespace

StateFamily DGFlightRows() { return kFlightRows; }

// Signed by facing: an attribute of 0 gives 0.8, and one of 3 gives 1.4, or -1.4 when facing left.
double DGHorizontalFlightSpeed(const Actor& actor) {
  return (actor.raceAttrs[4] / 3.0 * 0.6 + 0.8) * actor.facing;
}

// Unsigned, unlike the horizontal speed; Fly negates it for the way down.
double DGVerticalFlightSpeed(const Actor& actor) { return actor.raceAttrs[5] / 3.0 * 0.6 + 0.8; }

// Counts before returning, so a state entered at frame 0 sees 1 on its first run. Clearing
// unsupported keeps the flyer from being treated as having no ground under him.
int32_t CountFlightFrame(ActorFrame& f) {
  f.unsupported = false;
  return ++f.me.stateFrame;
}

void DampFlightSpeeds(Actor& actor) {
  actor.vx = DampVelocity(actor.vx);
  actor.vz = DampVelocity(actor.vz);
}

void BackToHover(Actor& actor) {
  // Saved across the reset, so that a climb or descent fades out in Hover instead of depending on
  // what the reset does to vz.
  const double vz = actor.vz;
  RecoverToHover(actor);
  actor.vz = vz;
}

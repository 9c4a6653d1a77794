// The race's states in the water: floating, strokes, swimming up and surfacing, the
// dive for an item, flinching, going down and drowning short of breath.
#include <cmath>
#include <cstdint>

#include "core/action_state.h"
#include "core/actor.h"
#include "core/event_abstract.h"
#include "core/geometry.h"
#include "core/item.h"
#include "core/states/state_steps.h"
#include "modes/cc/cc_states.h"
#include "platform/platform.h"

namespace {

// Applied once a frame, so a speed left to drift is down to about half after 14 frames.
constexpr double kDrift = 0.95;
constexpr int16_t kSoundExhausted = 15;
constexpr int16_t kSinkingItem = ItemState::Sinking;

// The limit itself is not short: 301 still swims normally, 300 does not.
bool ShortOfBreath(const Actor& a) { return a.breath < kShortOfBreath; }
bool Carrying(const Actor& a) { return a.carriedKind != 0; }

// Right or left held turns him and strokes that way at factor times his walk; neither
// lets him drift.
void SteerAcross(CCFrame& f, double factor) {
  Actor& a = f.me;
  if (f.Held(kButtonRight) || f.Held(kButtonLeft)) {
    // Right wins when both are held. The facing is set first because the walking speed below takes
    // its sign from it.
    a.facing = f.Held(kButtonRight) ? 1 : -1;
    a.vx = factor * RaceWalkVelocity(a);
  } else {
    a.vx *= kDrift;
  }
}

// Down held dives at factor times his walk; otherwise he drifts.
void SteerDown(CCFrame& f, double factor) {
  Actor& a = f.me;
  if (f.Held(kButtonDown)) {
    // The walking speed is signed by the facing; without fabs a racer facing left would rise while
    // Down is held.
    a.vz = -factor * std::fabs(RaceWalkVelocity(a));
  } else {
    a.vz *= kDrift;
  }
}

bool AnyStrokeHeld(const CCFrame& f) {
  return f.Held(kButtonRight) || f.Held(kButtonLeft) || f.Held(kButtonDown);
}

void Floating(CCFrame& f) {
  Actor& a = f.me;
  a.vx *= kDrift;
  a.vz *= kDrift;
  a.vy = 0;
  KeepOwnEdge(f);
  // Serves both floating states: for a racer already in FloatBreathless this sets the same state
  // again.
  if (ShortOfBreath(a)) a.actionState = ActionState::FloatBreathless;
}

// One stroke: a push on its first frame, then a glide back to floating.
void Stroke(CCFrame& f) {
  Actor& a = f.me;
  const int32_t n = a.stateFrame;
  KeepOwnEdge(f);
  if (n == 1) {
    // Short of breath he gets no push here; the state changes and the held stroke's handler moves
    // him from the next frame.
    if (ShortOfBreath(a)) {
      a.actionState = ActionState::StrokeBreathless;
      return;
    }
    if (f.Held(kButtonRight) || f.Held(kButtonLeft)) {
      a.facing = f.Held(kButtonRight) ? 1 : -1;
      a.vx = RaceWalkVelocity(a);
    } else {
      a.vx = 0;
    }
    if (f.Held(kButtonDown)) a.vz = -0.75 * std::fabs(RaceWalkVelocity(a));
  }
  // Frames 7 to 30 scale the speed 24 times, which by itself leaves about 0.29 of the push.
  if (n >= 7) {
    a.vx *= kDrift;
    a.vz *= kDrift;
  }
  if (n == 30) {
    a.ResetToStanding();
    a.actionState = ActionState::Float;
  }
}

// Strokes held on, with an item (38) or short of breath (46, 47).
void HeldStroke(CCFrame& f, double factor, int16_t whenShort, int16_t backTo) {
  // Both speeds use the same factor. A negative whenShort turns the breath check off, for states
  // that are already the breathless ones.
  Actor& a = f.me;
  KeepOwnEdge(f);
  SteerAcross(f, factor);
  SteerDown(f, factor);
  if (whenShort >= 0 && ShortOfBreath(a)) {
    a.actionState = whenShort;
    a.stateFrame = 0;
  }
  // Comes after the breath check and so overrides it: with the strokes let go on the same frame he
  // ends in backTo, and for Float the floating handler then sees to the breathlessness.
  if (!AnyStrokeHeld(f)) ResetKeepingVz(a, backTo);
}

// Swimming up for as long as Up is held: across scales the sideways stroke, up the climb, which is
// set anew each frame and so does not build up.
void Rise(CCFrame& f, double across, double up, int16_t whenShort, int16_t backTo) {
  Actor& a = f.me;
  KeepOwnEdge(f);
  SteerAcross(f, across);
  a.vz = up * std::fabs(RaceWalkVelocity(a));
  if (whenShort >= 0 && ShortOfBreath(a)) {
    a.actionState = whenShort;
    a.stateFrame = 0;
  }
  if (!f.Held(kButtonUp)) ResetKeepingVz(a, backTo);
}

void Surfacing(CCFrame& f) {
  Actor& a = f.me;
  const int32_t n = a.stateFrame;
  KeepOwnEdge(f);
  if (n == 1) {
    // Breath is refilled on the first frame, so a racer knocked out of this state before frame 30
    // has it already.
    a.vx = a.vz = 0;
    a.RefillBreath();
  }
  if (n == 30) {
    a.ResetToStanding();
    a.actionState = ActionState::Float;
  }
}

// Reaching for an item lying just around him in the water; the frame count is left as
// it is, but the state he swims on in starts afresh.
void Dive(CCFrame& f) {
  Actor& a = f.me;
  KeepOwnEdge(f);
  for (int16_t i = 0; i < kItemCount; ++i) {
    Item& item = f.match.items[i];
    // The depth must match exactly, while x and z have some room: a racer at x 100, z 50 reaches
    // items from x 86 to 114 and z 44 to 54. The lowest index wins if several fit.
    if (item.state == ItemState::Lying && item.x >= a.x - 14 && item.x <= a.x + 14 &&
        item.y == a.y && item.z >= a.z - 6 && item.z <= a.z + 4) {
      item.state = ItemState::Carried;
      item.x = item.y = 0;
      a.carriedItem = i;
      a.carriedKind = item.kind;
      break;
    }
  }
  // carriedKind was filled in just above, so an item taken on this very frame already counts.
  // Every path leaves the dive after this one frame.
  if (Carrying(a)) {
    a.actionState = ActionState::ItemGrabbed;
  } else {
    a.actionState = AnyStrokeHeld(f) ? ActionState::Stroke : ActionState::Float;
  }
  a.stateFrame = 0;
}

// Sinks at 0.5, fading over frames 2 to 16 to about 0.23. The breath is charged on frame 17,
// together with the return to floating, not when the blow lands.
void WaterFlinch(CCFrame& f) {
  Actor& a = f.me;
  const int32_t n = a.stateFrame;
  KeepOwnEdge(f);
  if (n == 1) {
    a.vz = -0.5;
  } else if (n <= 16) {
    a.vz *= kDrift;
  } else {
    ResetKeepingVz(a, ActionState::Float);
    LoseBreath(a, ComputeForceDamage(a.defence, 30));
    CpuPauseAfterHit(f);
  }
}

// Sideways drift while sinking: a random push that grows, then stillness.
void SinkingDrift(Actor& a, int32_t n, int32_t lastGrowing) {
  if (n == 1) {
    // A draw of 2 gives no drift and a draw of 4 gives 0.32. Growing by 1.042 a frame through
    // frame 44, that 0.32 reaches about 1.9 before it is cut to 0.
    a.vx = (RandomUpTo(5) - 2) * 0.16;
    a.vz = -0.25;
  } else if (n <= lastGrowing) {
    a.vx *= 1.042;
  } else {
    a.vx = 0;
  }
}

void WaterDown(CCFrame& f) {
  Actor& a = f.me;
  KeepOwnEdge(f);
  const int32_t n = a.stateFrame;
  // Tested before the recovery below, so a racer without vitality goes on to Exhausted even when
  // his count is already full.
  if (a.vitality < 1) {
    a.actionState = ActionState::Exhausted;
    a.stateFrame = 0;
    return;
  }
  // The count gains 20 a frame, so from 0 it takes 90 frames to fill.
  if (a.downCounter >= 1800) {
    a.ResetToStanding();
    a.actionState = ActionState::Float;
    a.vx = a.vz = 0;
    LoseBreath(a, ComputeForceDamage(a.defence, 30));
    // The next count starts from here instead of 0: an effective down time of 2 gives 660, which
    // leaves 57 frames to reach 1800.
    a.downCounter = static_cast<int16_t>(a.GetEffectiveDownTime() * 330);
    const int r = f.match.settings.invincibilityRule;
    // Rule 0 gives 3, rule 1 gives 8 and rule 2 gives 23.
    a.invincibleTimer = static_cast<int16_t>(r * r * 5 + 3);
    return;
  }
  a.downCounter += 20;
  SinkingDrift(a, n, 44);
  if (n == 1) {
    // Kind and index are read before the drop, which may clear them. The sinking state is written
    // after it, so that it replaces whatever state the drop gave the item.
    const bool carrying = Carrying(a);
    const int16_t item = a.carriedItem;
    DropCarriedItem(f.match, a);
    if (carrying && item >= 0 && item < kItemCount) f.match.items[item].state = kSinkingItem;
  }
}

// Out of breath: he sinks for 80 frames and is out.
void Drowning(CCFrame& f) {
  Actor& a = f.me;
  const int32_t n = a.stateFrame;
  KeepOwnEdge(f);
  // The sideways drift ends after frame 34, well before he is out at frame 80.
  SinkingDrift(a, n, 34);
  if (n == 1) f.Sound(kSoundExhausted);
  if (n == 80) EnterWithoutPlan(a, ActionState::Out);
}

// Rising with an item just taken.
void ItemGrabbed(CCFrame& f) {
  Actor& a = f.me;
  const int32_t n = a.stateFrame;
  KeepOwnEdge(f);
  if (n == 1) {
    // The buttons are read on the first frame alone; the speeds chosen then are not changed here
    // until frame 20. Up wins over Down, as Right does over Left.
    if (f.Held(kButtonRight) || f.Held(kButtonLeft)) {
      a.facing = f.Held(kButtonRight) ? 1 : -1;
      a.vx = RaceWalkVelocity(a);
    } else {
      a.vx = 0;
    }
    a.vz = f.Held(kButtonUp) ? 1.0 : (f.Held(kButtonDown) ? -1.0 : 0.0);
  }
  if (n == 20) ResetKeepingVz(a, ActionState::Float);
}

void StrokeCarrying(CCFrame& f) {
  HeldStroke(f, 0.8, ActionState::StrokeCarryingBreathless, ActionState::Float);
}
// Also runs StrokeCarryingBreathless, so a racer short of breath strokes at half his walk with or
// without an item.
void StrokeBreathless(CCFrame& f) { HeldStroke(f, 0.5, -1, ActionState::FloatBreathless); }
void SwimUp(CCFrame& f) {
  const double factor = Carrying(f.me) ? 0.8 : 0.75;
  Rise(f, factor, factor, ActionState::SwimUpBreathless, ActionState::Float);
}
void SwimUpBreathless(CCFrame& f) { Rise(f, 0.5, 0.75, -1, ActionState::FloatBreathless); }

}  // namespace

void LoseBreath(Actor& actor, int amount) {
  // Worked out as int and clamped before narrowing: 10 breath less 25 gives -15, stored as 0.
  const int left = actor.breath - amount;
  actor.breath = static_cast<int16_t>(left < 0 ? 0 : left);
}

void ResetKeepingVz(Actor& actor, int16_t state) {
  // Saved first because the reset may overwrite it; the state is likewise set after the reset so
  // that it stands.
  const double vz = actor.vz;
  actor.ResetToStanding();
  actor.actionState = state;
  actor.vz = vz;
}

StateFamily CCWaterRows() {
  using S = StateRow;
  constexpr FrameRule kCount = FrameRule::kCount;
  // Dive alone keeps its own frame count; the other handlers rely on the table's counting to reach
  // their frame 1 and later steps.
  static const S rows[] = {
      {ActionState::Float, ActionState::Float, kCount, OnCourse<Floating>},
      {ActionState::Stroke, ActionState::Stroke, kCount, OnCourse<Stroke>},
      {ActionState::StrokeCarrying, ActionState::StrokeCarrying, kCount, OnCourse<StrokeCarrying>},
      {ActionState::SwimUp, ActionState::SwimUp, kCount, OnCourse<SwimUp>},
      {ActionState::Surface, ActionState::Surface, kCount, OnCourse<Surfacing>},
      {ActionState::Dive, ActionState::Dive, FrameRule::kOwn, OnCourse<Dive>},
      {ActionState::WaterFlinch, ActionState::WaterFlinch, kCount, OnCourse<WaterFlinch>},
      {ActionState::WaterDown, ActionState::WaterDown, kCount, OnCourse<WaterDown>},
      {ActionState::Exhausted, ActionState::Exhausted, kCount, OnCourse<Drowning>},
      {ActionState::FloatBreathless, ActionState::FloatBreathless, kCount, OnCourse<Floating>},
      {ActionState::StrokeBreathless, ActionState::StrokeCarryingBreathless, kCount,
       OnCourse<StrokeBreathless>},
      {ActionState::SwimUpBreathless, ActionState::SwimUpBreathless, kCount,
       OnCourse<SwimUpBreathless>},
      {ActionState::ItemGrabbed, ActionState::ItemGrabbed, kCount, OnCourse<ItemGrabbed>},
  };
  return rows;
}

// The tumble some skills end in: two bounces along the floor, then a short stop.
#include "core/action_state.h"
#include "core/actor.h"
#include "core/actor_frame.h"
#include "core/geometry.h"
#include "core/states/state_steps.h"
#include "modes/kk/kk_frame.h"

namespace {

void Tumble(ActorFrame& f, bool firstFrame) {
  Actor& a = f.me;
  if (firstFrame) {
    a.raisedBox = 1;
    DropUnlessKept(f);
    a.z += 1;
    // State 87 enters with vz 0, so the second bounce starts at 0.5 * 0 + 1.5 = 1.5.
    a.vz = 0.5 * a.vz + 1.5;
    a.vx = a.vx * 2 / 3;
    a.vy = 0;
  } else {
    a.vz = ApplyGravity(a.vz);
  }
  // Wall contact wins over landing in the same frame.
  if (f.wallContact) {
    BounceIntoBlowAway(f);
    return;
  }
  if (!f.landed) return;
  if (a.actionState == ActionState::Tumble) {
    a.actionState = 87;
    // Rewound so that 87 passes through frame 1 again, which gives the second bounce its kick.
    a.stateFrame = 0;
    a.z = 0;
    a.vz = 0;  // the next bounce is smaller
  } else {
    a.Land();
    a.actionState = 88;
  }
}

void TumbleLand(ActorFrame& f) {
  // Slides under friction up to frame 12; from 13 on he stands.
  if (f.me.stateFrame <= 12) {
    Friction(f.me);
  } else {
    f.me.ResetToStanding();
  }
}

using enum FrameRule;

constexpr StateRow kRows[] = {
    {ActionState::Tumble, 87, kCount, [](ActorFrame& f) { Tumble(f, f.me.stateFrame == 1); }},
    {88, 88, kCount, TumbleLand},
};

}  // namespace

StateFamily KKTumbleRows() { return kRows; }

// The charges of the fighting skills: the item's spell charge is shared; these are
// unlocked by abilities and finish in a skill of their own.
#include "core/actor.h"
#include "core/actor_frame.h"
#include "core/states/charges.h"
#include "core/states/state_steps.h"
#include "modes/kk/kk_frame.h"

namespace {

constexpr ChargeRule kCharges[] = {
    {321, 60, 28, 323, false}, {341, 40, 29, 343, true},  {344, 86, 46, 346, false},
    {376, 40, 28, 378, false}, {406, 15, 28, 408, false}, {461, 40, 28, 463, false},
};

constexpr AirChargeRule kAirCharges[] = {
    {322, 321, 28}, {342, 341, 29}, {345, 344, 46}, {377, 376, 28},
    {407, 406, 28}, {440, 439, 28}, {462, 461, 28},
};

// The rushing charge on the move: walks slowly while it builds.
void WalkingCharge(ActorFrame& f) {
  Actor& a = f.me;
  a.vx = f.Held(kButtonRight) ? 0.67 : (f.Held(kButtonLeft) ? -0.67 : 0.0);
  a.vy = f.Held(kButtonUp) ? -0.67 : (f.Held(kButtonDown) ? 0.67 : 0.0);
  if (f.Ability(72)) a.vx = a.vx * 1.4;
  FaceByHeldDirection(f);
  if (a.stateFrame == 5) f.Sound(29);
  if (f.Held(kButtonA) && a.stateFrame < 60) return;
  if (a.stateFrame >= 40) {
    f.EnterFirst({{true, 343}});
  } else if (a.stateFrame >= 5) {
    StrikeFromChargeMiddle(f);
  }
}

void ChargeState(ActorFrame& f) { RunGroundCharge(f, *FindStateRule(kCharges, f.me.actionState)); }
void AirChargeState(ActorFrame& f) { RunAirCharge(f, *FindStateRule(kAirCharges, f.me.actionState)); }

constexpr StateRow kRows[] = {{428, 428, FrameRule::kCount, WalkingCharge}};

}  // namespace

StateFamily KKSkillChargeRows() {
  static const FamilyRows rows =
      FamilyRows(kRows).PerRule(kCharges, ChargeState).PerRule(kAirCharges, AirChargeState);
  return rows.Rows();
}

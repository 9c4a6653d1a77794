// The CPU steering of the race courses: one reader for every course's rules.
#include "core/actor.h"
#include "stages/cc_course_steering_data.h"
#include "stages/cc_courses.h"

namespace {

static_assert(steer::A == 1 << kButtonA && steer::B == 1 << kButtonB && steer::Up == 1 << kButtonUp &&
                  steer::Down == 1 << kButtonDown && steer::Right == 1 << kButtonRight &&
                  steer::Left == 1 << kButtonLeft,
              "a press bit is the number of its button word");

void Apply(const steer::Act& act, bool dashing, Actor& racer) {
  // Buttons are only set here, never cleared, so presses from several steps add up.
  for (int b = kButtonA; b <= kButtonLeft; ++b)
    if (act.press & (1 << b)) racer.buttons[b] = 1;
  // Turning comes before the move: a dash that starts overrides this facing, while a forced state
  // keeps it, as in Force(Dash).Facing(-1).
  if (act.facing != 0) racer.facing = act.facing;
  const auto enter = [&racer](int16_t state) {
    racer.actionState = state;
    racer.stateFrame = 0;
  };
  switch (act.move) {
    case steer::Move::None: break;
    case steer::Move::DashRight:
    case steer::Move::DashLeft:
      // A racer already dashing keeps his state and frame count; restarting each call would hold
      // stateFrame at 0.
      if (!dashing) {
        racer.facing = act.move == steer::Move::DashRight ? 1 : -1;
        enter(ActionState::Dash);
      }
      break;
    case steer::Move::Force: enter(act.state); break;
  }
  if (act.dropPlan) {
    racer.cpuPlan = kPlanMoveUnderWay;
    racer.cpuPlanTimer = -1;
  }
}

}  // namespace

void CCCourseMap::SteerCpu(int16_t player, int16_t*, Item*, Actor actors[4], int16_t difficulty) const {
  if (player < 0 || player > 3) return;  // no such racer
  Actor& racer = actors[player];
  const steer::Seen seen{.x = racer.x,
                         .y = racer.y,
                         .z = racer.z,
                         .state = racer.actionState,
                         .facing = racer.facing,
                         .breath = racer.breath,
                         .dashing = racer.dashing != 0,
                         .raisedBox = racer.raisedBox != 0,
                         .carrying = racer.carriedKind != 0,
                         .hard = difficulty >= 2};
  const steer::Rules rules = steer::CourseSteering(data_.number);
  // No table uses step -1, so the first rule always opens a new step.
  int step = -1;
  bool acted = false;
  for (int i = 0; i < rules.count; ++i) {
    const steer::Rule& rule = rules.rule[i];
    if (rule.step != step) {
      step = rule.step;
      acted = false;
    }
    if (acted) continue;
    // The 0 passed when a rule names no zone is harmless, since its unbounded span holds any
    // value; the same goes for the jump.
    const int zone = rule.when.NeedsZone() ? ZoneCode(seen.x, seen.y, seen.z) : 0;
    const int jump = rule.when.NeedsJump() ? racer.GetEffectiveJump() : 0;
    if (!rule.when.Holds(seen, zone, jump)) continue;
    // Even a Nothing act uses up the step: on course 8, with breath 250 and already in
    // SwimUpBreathless, it keeps the stroke rules below from firing.
    acted = true;
    Apply(rule.act, seen.dashing, racer);
    // Later steps are dropped too: on course 3, y = 152 stops in step 1, so step 2 starts no dash.
    if (rule.act.stop) return;
  }
}

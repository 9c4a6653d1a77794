#include "modes/kk/kk_cpu_view.h"

#include <cstdlib>

#include "core/action_state.h"
#include "core/actor.h"
#include "core/actor_frame.h"
#include "core/geometry.h"
#include "modes/kk/event_kk.h"
#include "platform/platform.h"

KKCpu::KKCpu(EventKK& m, int16_t p)
    : match(m),
      player(p),
      others{static_cast<int16_t>(p == 0 ? 3 : 0), static_cast<int16_t>(p == 1 ? 3 : 1),
             static_cast<int16_t>(p == 2 ? 3 : 2)},
      me(m.actors[p]),
      d(static_cast<int16_t>(m.settings.difficulty < 0 ? 0 : (m.settings.difficulty > 3 ? 3 : m.settings.difficulty))) {}

Actor& KKCpu::Target() const {
  const int16_t t = me.cpuTarget;
  return match.actors[t >= 0 && t < kPlayerCount ? t : player];
}
int KKCpu::Dx() const { return std::abs(me.x - Target().x); }
int KKCpu::Dy() const { return std::abs(me.y - Target().y); }
bool KKCpu::Ability(int k) const { return AbilityActs(match.rules, me, k); }
bool KKCpu::Holding() const { return me.heldPlayer != kNoPlayer; }
bool KKCpu::Carrying() const { return me.carriedKind != 0; }
bool KKCpu::AnyItem() const {
  for (const Item& item : match.items) {
    if (item.kind != 0 && item.state != ItemState::Absent) return true;
  }
  return false;
}

void KKCpu::Press(int button) { me.buttons[button] = 1; }
void KKCpu::PressTowardX(int16_t tx) {
  if (me.x < tx) {
    Press(kButtonRight);
    me.facing = 1;
  } else if (me.x > tx) {
    Press(kButtonLeft);
    me.facing = -1;
  }
}
void KKCpu::PressAwayX(int16_t tx) {
  if (me.x < tx) {
    Press(kButtonLeft);
    me.facing = -1;
  } else if (me.x > tx) {
    Press(kButtonRight);
    me.facing = 1;
  }
}
void KKCpu::FaceX(int16_t tx) { me.facing = me.x < tx ? 1 : -1; }
void KKCpu::PressTowardTargetOnly() {
  const Actor& t = Target();
  if (me.x < t.x) {
    Press(kButtonRight);
  } else if (me.x > t.x) {
    Press(kButtonLeft);
  }
}
void KKCpu::DepthToward(int16_t ty, int limit) {
  if (ty < me.y) {
    Press(kButtonUp);
  } else if (ty > me.y) {
    const bool roomBelow = limit == 128   ? MeasurePastDepth128(me.y) == 0
                           : limit == 98  ? MeasurePastDepth98(me.y) == 0
                           : limit == 136 ? me.y < 136
                                          : true;
    if (roomBelow) Press(kButtonDown);
  }
}
void KKCpu::TurnToward(int16_t tx) {
  bool turned = false;
  if (me.facing == -1 && tx > me.x) {
    Press(kButtonRight);
    me.facing = 1;
    turned = true;
  } else if (me.facing == 1 && tx < me.x) {
    Press(kButtonLeft);
    me.facing = -1;
    turned = true;
  }
  if (turned && me.actionState == ActionState::Dash) me.stateFrame = 0;
}
void KKCpu::Walk() { me.actionState = ActionState::Walk; }
void KKCpu::Dash() {
  if (me.actionState != ActionState::Dash) {
    me.actionState = ActionState::Dash;
    me.stateFrame = 0;
  }
}
bool KKCpu::Enter(int16_t state) {
  if (state < 0) return false;
  me.actionState = state;
  me.stateFrame = 0;
  return true;
}
bool KKCpu::Start(int16_t state) {
  if (!Enter(state)) return false;
  me.cpuPlan = 99;
  me.cpuPlanTimer = -1;
  return true;
}
void KKCpu::StartAStrike() {
  Start(FirstChoice({{Holding(), 131}, {Carrying(), 111}, {true, ActionState::StrikeA}}));
}
void KKCpu::StartBStrike() {
  Start(FirstChoice({{Holding(), 141}, {Carrying(), 121}, {true, ActionState::StrikeB}}));
}
void KKCpu::PickAB() {
  const int a = me.GetEffectiveAttackA();
  const int b = me.GetEffectiveAttackB();
  if (RandomUpTo(a + b) < b) {
    Start(ActionState::StrikeB);
  } else {
    Start(ActionState::StrikeA);
  }
}
bool KKCpu::NearEdgeWide(int side) const {
  const bool left = MeasureNearRingLeftEdgeWide(me.y, me.x) != 0;
  const bool right = MeasureNearRingRightEdgeWide(me.y, me.x) != 0;
  return side < 0 ? left : (side > 0 ? right : left || right);
}
bool KKCpu::NearWall(int within) const {
  return MeasureToRingLeftWall(me.y, me.x) >= -within || MeasureToRingRightWall(me.y, me.x) >= -within;
}
bool KKCpu::EdgeCheck() {
  if (MeasureNearRingLeftEdge(me.y, me.x) == 0 && MeasureNearRingRightEdge(me.y, me.x) == 0) return false;
  me.cpuPlan = 17;
  me.cpuPlanTimer = static_cast<int16_t>(RandomUpTo(25));
  me.stateFrame = 0;
  return true;
}
void KKCpu::SetPlan(int16_t plan, int16_t timer) {
  me.cpuPlan = plan;
  me.cpuPlanTimer = timer;
}

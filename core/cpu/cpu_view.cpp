/*
 * Wraps one actor of the match for a think: distance, ability and item queries read the match, and
 * buttons, plans and new states are written straight into that actor.
 */
#include "core/cpu/cpu_view.h"

#include <cstdlib>

#include "core/actor.h"
#include "core/event_abstract.h"
#include "core/item.h"
#include "core/mode_rules.h"

// For p = 1 the others are 0, 3 and 2. Difficulty is clamped to 0..3 because plan timers and mood
// bounds are computed from it.
CpuView::CpuView(EventAbstract& m, int16_t p)
    : match(m),
      player(p),
      others{static_cast<int16_t>(p == 0 ? 3 : 0), static_cast<int16_t>(p == 1 ? 3 : 1),
             static_cast<int16_t>(p == 2 ? 3 : 2)},
      me(m.actors[p]),
      d(static_cast<int16_t>(m.settings.difficulty < 0 ? 0 : (m.settings.difficulty > 3 ? 3 : m.settings.difficulty))) {}

// With the own actor as the fallback, both Dx and Dy come out as 0.
Actor& CpuView::Target() const {
  const int16_t t = me.cpuTarget;
  return match.actors[t >= 0 && t < kPlayerCount ? t : player];
}
int CpuView::Dx() const { return std::abs(me.x - Target().x); }
int CpuView::Dy() const { return std::abs(me.y - Target().y); }
bool CpuView::Ability(int k) const { return AbilityActs(match.rules, me, k); }
bool CpuView::Weighs(int k) const {
  if (!weighsRosterFlags) return Ability(k);
  // The range check keeps a k outside the flag array from being read; it counts as an ability the
  // character lacks.
  return k >= 0 && k < kAbilityFlagCount && me.abilities[k] != 0;
}
bool CpuView::Holding() const { return me.heldPlayer != kNoPlayer; }
bool CpuView::Carrying() const { return me.carriedKind != 0; }
bool CpuView::AnyItem() const {
  for (const Item& item : match.items) {
    if (item.kind != 0 && item.state != ItemState::Absent) return true;
  }
  return false;
}

void CpuView::Press(int button) { me.buttons[button] = 1; }
void CpuView::SetPlan(int16_t plan, int16_t timer) {
  me.cpuPlan = plan;
  me.cpuPlanTimer = timer;
}
void CpuView::Start(int16_t state) {
  me.actionState = state;
  me.stateFrame = 0;
  SetPlan(kPlanMoveUnderWay, -1);
}

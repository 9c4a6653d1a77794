#include "core/cpu/cpu_helpers.h"

#include <cstdlib>

#include "core/action_state.h"
#include "core/actor.h"
#include "core/cpu/cpu_view.h"
#include "core/event_abstract.h"
#include "core/item.h"
#include "platform/platform.h"

void PressTowardX(CpuView& cpu, int16_t tx) {
  Actor& me = cpu.me;
  if (me.x < tx) {
    cpu.Press(kButtonRight);
    me.facing = 1;
  } else if (me.x > tx) {
    cpu.Press(kButtonLeft);
    me.facing = -1;
  }
}

void PressAwayX(CpuView& cpu, int16_t tx) {
  Actor& me = cpu.me;
  if (me.x < tx) {
    cpu.Press(kButtonLeft);
    me.facing = -1;
  } else if (me.x > tx) {
    cpu.Press(kButtonRight);
    me.facing = 1;
  }
}

void FaceX(CpuView& cpu, int16_t tx) { cpu.me.facing = cpu.me.x < tx ? 1 : -1; }

void PressTowardTargetOnly(CpuView& cpu) {
  const int16_t tx = cpu.Target().x;
  if (cpu.me.x < tx) {
    cpu.Press(kButtonRight);
  } else if (cpu.me.x > tx) {
    cpu.Press(kButtonLeft);
  }
}

void TurnToward(CpuView& cpu, int16_t tx) {
  Actor& me = cpu.me;
  bool turned = false;
  if (me.facing == -1 && tx > me.x) {
    cpu.Press(kButtonRight);
    me.facing = 1;
    turned = true;
  } else if (me.facing == 1 && tx < me.x) {
    cpu.Press(kButtonLeft);
    me.facing = -1;
    turned = true;
  }
  if (turned && me.actionState == ActionState::Dash) me.stateFrame = 0;
}

void Dash(CpuView& cpu) {
  Actor& me = cpu.me;
  if (me.actionState != ActionState::Dash) {
    me.actionState = ActionState::Dash;
    me.stateFrame = 0;
  }
}

int16_t PickAB(const CpuView& cpu, int16_t ifB, int16_t ifA) {
  const int a = cpu.me.GetEffectiveAttackA();
  const int b = cpu.me.GetEffectiveAttackB();
  return RandomUpTo(a + b) < b ? ifB : ifA;
}

int PickFetchItem(const CpuView& cpu) {
  const Actor& me = cpu.me;
  int best = -1, bestDistance = 0;
  for (int k = 0; k < kItemCount; ++k) {
    const Item& item = cpu.match.items[k];
    if (item.state != ItemState::Lying) continue;
    const bool favoured = (item.kind == 3 && (cpu.Weighs(16) || cpu.Weighs(91))) ||
                          (item.kind == 6 && (cpu.Weighs(82) || cpu.Weighs(60))) ||
                          (item.kind == 4 && (cpu.Weighs(54) || cpu.Weighs(65))) ||
                          (item.kind == 5 && item.charge > 0);
    if (favoured) return k;
    const int distance = std::abs(me.y - item.y) + std::abs(me.x - item.x);
    if (best < 0 || distance < bestDistance) {
      best = k;
      bestDistance = distance;
    }
  }
  return best;
}

/*
 * Shifts the pad, lets a fresh hit set a mood, decays that mood, counts down the plan and, once no
 * plan is running, picks a target. Mood, target, plan and timers live in the Actor and so last
 * from one think to the next, while notices go to the CpuView. Moods come before the target choice
 * because a running mood keeps its target, unless a runaway leader overrides it.
 */
#include "core/cpu/cpu_prologue.h"

#include "core/action_state.h"
#include "core/actor.h"
#include "core/cpu/cpu_view.h"
#include "core/cpu_target.h"
#include "core/event_abstract.h"
#include "platform/platform.h"

namespace {

constexpr int kPadWords = 6;  // A, B, up, down, right, left; start and select stay the pad's

void ResetPad(Actor& me) {
  // Copied before clearing, so that comparing the two arrays still tells a new press from a held
  // button.
  for (int k = 0; k < kPadWords; ++k) {
    me.prevButtons[k] = me.buttons[k];
    me.buttons[k] = 0;
  }
}

// Last team standing: everyone still fighting is on the CPU's side.
bool OwnTeamAlone(const CpuView& cpu) {
  for (const Actor& a : cpu.match.actors) {
    if (a.actionState == ActionState::Out || a.actionState == ActionState::KnockedOut) continue;
    if (a.side != cpu.me.side) return false;
  }
  return true;
}

void MoodsFromHit(CpuView& cpu) {
  Actor& me = cpu.me;
  const int16_t by = me.lastAttacker;
  if (me.stateFrame != 1 || by < 0 || by >= kPlayerCount || by == cpu.player ||
      cpu.match.actors[by].side == me.side) {
    return;
  }
  const bool revengeOnHim = me.cpuMood == kMoodRevenge && me.cpuTarget == by;
  if (RandomUpTo(99) < me.cpuParams[1]) {
    // Revenge already aimed at this player keeps its old timer, so his further hits do not prolong
    // it.
    if (!revengeOnHim) {
      me.cpuMood = kMoodRevenge;
      me.cpuMoodTimer = static_cast<int16_t>(2700 + RandomUpTo(2700));
      cpu.notices.revengeStarted = true;
    }
  } else if (me.cpuMood != kMoodRevenge && me.vitality > 29 && me.cpuFlag != 0) {
    const bool aggressiveOnHim = me.cpuMood == kMoodAggressive && me.cpuTarget == by;
    if (RandomUpTo(99) < me.cpuParams[2] && !aggressiveOnHim) {
      me.cpuMood = kMoodAggressive;
      me.cpuMoodTimer = static_cast<int16_t>(2700 + RandomUpTo(2700));
      cpu.notices.aggressionStarted = true;
    }
  }
  // Also redirects a mood that was already running, even when both rolls failed.
  if (me.cpuMood != kMoodNone) me.cpuTarget = by;
}

void DecayMood(CpuView& cpu) {
  Actor& me = cpu.me;
  if (me.cpuMoodTimer == 0) return;
  // Blindness ends by blindTimer; its mood timer is not counted down and only has to be nonzero to
  // get this far.
  if (me.cpuMood == kMoodBlinded) {
    if (me.blindTimer < 90) {
      me.cpuMoodTimer = 0;
      me.cpuMood = kMoodNone;
      cpu.SetPlan(kPlanMoveUnderWay, -1);
    }
    return;
  }
  // At 7 a think, a timer of 2700 lasts 386 thinks; revenge fades at the character's own rate.
  me.cpuMoodTimer = static_cast<int16_t>(me.cpuMoodTimer - (me.cpuMood == kMoodRevenge ? me.cpuParams[3] : 7));
  // Matches the start condition of vitality above 29, so aggression begun at 30 is not ended for
  // weakness in the same think.
  const bool weakened = me.cpuMood == kMoodAggressive && me.vitality < 30;
  if (weakened || me.cpuMoodTimer < 1 || cpu.Target().actionState == ActionState::Out) {
    me.cpuMoodTimer = 0;
    me.cpuMood = kMoodNone;
  }
}

}  // namespace

void ChooseCpuTarget(CpuView& cpu) {
  Actor& me = cpu.me;
  const Actor* o = cpu.match.actors;
  const Actor& a = o[cpu.others[0]];
  const Actor& b = o[cpu.others[1]];
  const Actor& c = o[cpu.others[2]];
  const int16_t rank = RankOwnVitality(me, a, b, c);
  const int16_t leader = PickVitalityLeader(me, a, b, c, cpu.d);
  // The leader is the CPU's own index when nobody leads far enough; rank 2 or 3 puts the CPU in
  // the lower half.
  if (leader != cpu.player && leader >= 0 && leader < kPlayerCount && rank >= 2) {
    // Gang up on a runaway leader.
    me.cpuTarget = leader;
    me.cpuMood = kMoodRevenge;
    me.cpuMoodTimer = static_cast<int16_t>(1350 + RandomUpTo(2700));
    return;
  }
  if (me.cpuMood != kMoodNone) return;
  if (cpu.Holding()) {
    me.cpuTarget = PickNearestActiveOpponent(me, a, b, c);
  } else if (RandomUpTo(99) < me.cpuParams[4]) {
    me.cpuTarget = PickNearestOpponent(me, a, b, c);
  } else {
    switch (me.cpuParams[0]) {
      case 0: me.cpuTarget = PickOpponentHighestAttr15(me, a, b, c); break;
      case 3: me.cpuTarget = PickOpponentLowestAttr15(me, a, b, c); break;
      case 4: me.cpuTarget = PickOpponentHighestVitality(me, a, b, c); break;
      case 5: me.cpuTarget = PickOpponentLowestVitality(me, a, b, c); break;
      default: me.cpuTarget = PickNearestOpponent(me, a, b, c); break;
    }
  }
}

bool RunCpuPrologue(CpuView& cpu, const CpuPrologueRules& rules) {
  Actor& me = cpu.me;
  ResetPad(me);
  if (rules.lastTeamCheck && cpu.match.frameCount % 6 == 0) cpu.notices.lastTeam = OwnTeamAlone(cpu);
  // Runs before the moods because aggression requires cpuFlag to be set.
  if (rules.lowVitalityNotice && me.cpuFlag == 0 && me.vitality < 70) {
    me.cpuFlag = 1;
    cpu.notices.fellBelow70 = true;
  }
  if (rules.moods) {
    MoodsFromHit(cpu);
    DecayMood(cpu);
  }
  // A timer of -1 is not counted down, so such a plan stays until something replaces it; one of 45
  // is due 45 thinks later.
  if (me.cpuPlanTimer > 0) me.cpuPlanTimer -= 1;
  if (me.cpuPlan != 0 && me.cpuPlanTimer != 0) return false;
  if (rules.targetChoice) ChooseCpuTarget(cpu);
  return true;
}

// Whether a mode's state table, as the mode builds it, runs every state the mode can
// enter with exactly one handler. "Can enter" comes from what names a state: the
// mode's attack-box and damage rows, the named states it uses, and every state four
// computer players reach in whole matches.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <set>
#include <span>

#include "core/action_state.h"
#include "core/attack_box_table.h"
#include "core/damage.h"
#include "core/event_abstract.h"
#include "core/match_setup.h"
#include "core/states/state_table.h"
#include "shell/scenes.h"
#include "support/headless_fixture.h"

// The states an attack or damage row names: each attack must be playable.
inline std::set<int16_t> StatesNamedByRows(std::span<const AttackBoxRow> boxes,
                                           std::span<const DamageRow> damage) {
  std::set<int16_t> states;
  for (const AttackBoxRow& row : boxes) {
    for (int16_t s : row.states) {
      if (s >= 0) states.insert(s);
    }
  }
  for (const DamageRow& row : damage) {
    for (int16_t s : row.states) {
      if (s >= 0) states.insert(s);
    }
  }
  return states;
}

// The named states of the ground game the danmaku and ceiling-break modes share:
// walking, jumping, strikes, items, the reactions and the parry, without skills.
inline std::set<int16_t> GroundGameStates() {
  return {ActionState::Stand,          ActionState::GroundWalk,    ActionState::Dash,
          ActionState::Land,           ActionState::Jump,          ActionState::MovingJump,
          ActionState::Fall,           ActionState::PickUp,        ActionState::LiftDowned,
          ActionState::FlinchFront,    ActionState::FlinchBack,    ActionState::KnockedDown,
          ActionState::BlownAwayFront, ActionState::BlownAwayBack, ActionState::Downed,
          ActionState::AirHitFront,    ActionState::AirHitBack,    ActionState::Launched,
          ActionState::ThrownBody,     ActionState::GetUp,         ActionState::KnockedOut,
          ActionState::Parry,          ActionState::ItemStance,    ActionState::ItemStanceWalk,
          ActionState::ItemStanceDash, ActionState::StrikeA,       ActionState::StrikeB};
}

// No state named by two rows, no row outside the numbering, and a handler for each of
// `states`; `what` says in a failure where the states came from.
inline testing::AssertionResult EachHasOneHandler(const StateTable& table,
                                                  const std::set<int16_t>& states, const char* what) {
  if (!table.Overlaps().empty()) {
    return testing::AssertionFailure() << "state " << table.Overlaps().front()
                                       << " is named by two rows; each state wants one handler";
  }
  if (table.OutOfRangeRows() != 0) {
    return testing::AssertionFailure()
           << table.OutOfRangeRows() << " rows name states outside 0.." << ActionState::LastDrawable;
  }
  for (int16_t s : states) {
    if (table.Find(s) == nullptr)
      return testing::AssertionFailure() << what << " " << s << " has no handler";
  }
  return testing::AssertionSuccess();
}

// States named by the shared numbering that the mode must not run: the failure names
// the first one that has a handler.
inline testing::AssertionResult NoneHasAHandler(const StateTable& table,
                                                std::initializer_list<int16_t> states) {
  for (int16_t s : states) {
    if (table.Find(s) != nullptr)
      return testing::AssertionFailure() << "state " << s << " has a handler here";
  }
  return testing::AssertionSuccess();
}

// Four computer players in whole matches of one mode, fast-forwarded (ticks only), on
// difficulty 3, each seed a match of at most maxFrames: the states they were seen in.
class StatesReachedTest : public HeadlessTest {
 protected:
  template <class Match>
  std::set<int16_t> StatesFourCpusReach(int16_t mode, std::initializer_list<uint64_t> seeds,
                                        long maxFrames) {
    SceneContext context;
    for (int p = 0; p < 4; ++p) {
      context.series.team[p] = static_cast<int16_t>(p);
      for (int s = 0; s < 6; ++s) {
        context.series.lineup[p][s] = static_cast<int16_t>((7 * p + 5 * s) % 59);
        context.series.gauge[p][s] = 150;
      }
      context.settings.playerKind[p] = 2;
    }
    context.series.matchNumber = 1;
    context.series.matchCount = 1;
    context.settings.timeLimitKK = 0;
    context.settings.timeLimitDG = 0;
    context.settings.timeLimitTW = 0;
    std::set<int16_t> reached;
    for (uint64_t seed : seeds) {
      headless::SetRandomSeed(seed);
      RestartPlatform();
      context.settings.difficulty = 3;
      Match match;
      StartMatch(match, context.settings, context.series, mode);
      for (long frame = 0; frame < maxFrames && match.finished == 0; ++frame) {
        match.frameCount += 1;
        match.Tick(ReadPadRecord());
        for (const Actor& a : match.actors) reached.insert(a.actionState);
      }
    }
    reached.erase(ActionState::Out);
    return reached;
  }
};

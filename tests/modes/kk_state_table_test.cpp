// The fighting mode's state table: every state it can enter runs exactly one handler.
// "Can enter" is taken from what names a state: the attack-box and damage rows (an
// attack must be playable), the named states of the shared numbering up to Out that
// this mode uses, and every state four CPU fighters reach in whole matches.
#include <gtest/gtest.h>

#include <set>

#include "core/action_state.h"
#include "core/attack_box_table.h"
#include "core/hit_resolution.h"
#include "core/match_setup.h"
#include "modes/kk/event_kk.h"
#include "modes/kk/kk_attack_boxes.h"
#include "modes/kk/kk_frame.h"
#include "modes/kk/kk_hit_rules.h"
#include "shell/scenes.h"
#include "support/headless_fixture.h"

namespace {

std::set<int16_t> AttackAndDamageStates() {
  std::set<int16_t> states;
  for (const AttackBoxRow& row : KKAttackBoxRows()) {
    for (int16_t s : row.states) {
      if (s >= 0) states.insert(s);
    }
  }
  for (const DamageRow& row : KKDamageRows()) {
    for (int16_t s : row.states) {
      if (s >= 0) states.insert(s);
    }
  }
  return states;
}

TEST(KKStateTable, NoStateHasTwoRowsAndEveryRowIsInRange) {
  EXPECT_TRUE(KKStateTable().Overlaps().empty())
      << "first state named by two rows: " << KKStateTable().Overlaps().front();
  EXPECT_EQ(KKStateTable().OutOfRangeRows(), 0);
}

TEST(KKStateTable, EveryAttackAndNamedStateHasItsHandler) {
  for (int16_t s : AttackAndDamageStates()) {
    EXPECT_NE(KKStateTable().Find(s), nullptr) << "attack state " << s << " has no handler";
  }
  for (int16_t s : {ActionState::Stand, ActionState::Walk, ActionState::Dash, ActionState::Land,
                    ActionState::HardLand, ActionState::Jump, ActionState::MovingJump,
                    ActionState::Hop, ActionState::LeapJump, ActionState::Fall, ActionState::PickUp,
                    ActionState::LiftDowned, ActionState::FlinchFront, ActionState::FlinchBack,
                    ActionState::KnockedDown, ActionState::BlownAwayFront,
                    ActionState::BlownAwayBack, ActionState::Downed, ActionState::DownedHit,
                    ActionState::DroppedIn, ActionState::AirHitFront, ActionState::AirHitBack,
                    ActionState::Launched, ActionState::ThrownBody, ActionState::GetUp,
                    ActionState::Tumble, ActionState::KnockedOut, ActionState::SpellCard,
                    ActionState::Parry, ActionState::ItemStance, ActionState::ItemStanceWalk,
                    ActionState::ItemStanceDash, ActionState::LandingShock, ActionState::Dragged,
                    ActionState::SpellMove, ActionState::SpellShot}) {
    EXPECT_NE(KKStateTable().Find(s), nullptr) << "state " << s << " has no handler";
  }
  EXPECT_EQ(KKStateTable().Find(ActionState::Out), nullptr) << "a player who is out only waits";
  EXPECT_EQ(KKStateTable().Find(ActionState::Climb), nullptr) << "climbing belongs to other modes";
}

class KKStatesReachedTest : public HeadlessTest {};

TEST_F(KKStatesReachedTest, EveryStateCpuFightersReachHasItsHandler) {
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
  std::set<int16_t> reached;
  for (uint64_t seed : {kTestSeed, kTestSeed + 1, kTestSeed + 2}) {
    headless::SetRandomSeed(seed);
    RestartPlatform();
    context.settings.difficulty = 3;
    EventKK match;
    StartMatch(match, context.settings, context.series, kModeFighting);
    for (long frame = 0; frame < 60L * 60 * 6 && match.finished == 0; ++frame) {
      match.frameCount += 1;
      match.Tick();
      for (const Actor& a : match.actors) reached.insert(a.actionState);
    }
  }
  reached.erase(ActionState::Out);
  EXPECT_GT(reached.size(), 20u) << "the fighters should have done a good deal";
  for (int16_t s : reached) EXPECT_NE(KKStateTable().Find(s), nullptr) << "reached state " << s;
}

}  // namespace

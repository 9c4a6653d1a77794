// The fighting mode's state table: every state it can enter runs exactly one handler.
// "Can enter" is taken from what names a state: the attack-box and damage rows (an
// attack must be playable), the named states of the shared numbering up to Out that
// this mode uses, and every state four CPU fighters reach in whole matches.
#include <gtest/gtest.h>

#include "core/action_state.h"
#include "modes/kk/event_kk.h"
#include "modes/kk/kk_attack_boxes.h"
#include "modes/kk/kk_frame.h"
#include "modes/kk/kk_hit_rules.h"
#include "support/state_table_check.h"

namespace {

TEST(KKStateTable, EveryAttackAndNamedStateHasOneHandler) {
  const StateTable& table = KKStateTable();
  EXPECT_TRUE(
      EachHasOneHandler(table, StatesNamedByRows(KKAttackBoxRows(), KKDamageRows()), "attack state"));
  EXPECT_TRUE(EachHasOneHandler(table, {ActionState::Stand,          ActionState::Walk,
                                        ActionState::Dash,           ActionState::Land,
                                        ActionState::HardLand,       ActionState::Jump,
                                        ActionState::MovingJump,     ActionState::Hop,
                                        ActionState::LeapJump,       ActionState::Fall,
                                        ActionState::PickUp,         ActionState::LiftDowned,
                                        ActionState::FlinchFront,    ActionState::FlinchBack,
                                        ActionState::KnockedDown,    ActionState::BlownAwayFront,
                                        ActionState::BlownAwayBack,  ActionState::Downed,
                                        ActionState::DownedHit,      ActionState::DroppedIn,
                                        ActionState::AirHitFront,    ActionState::AirHitBack,
                                        ActionState::Launched,       ActionState::ThrownBody,
                                        ActionState::GetUp,          ActionState::Tumble,
                                        ActionState::KnockedOut,     ActionState::SpellCard,
                                        ActionState::Parry,          ActionState::ItemStance,
                                        ActionState::ItemStanceWalk, ActionState::ItemStanceDash,
                                        ActionState::LandingShock,   ActionState::Dragged,
                                        ActionState::SpellMove,      ActionState::SpellShot},
                                "state"));
  EXPECT_TRUE(NoneHasAHandler(table, {ActionState::Out})) << "a player who is out only waits";
  EXPECT_TRUE(NoneHasAHandler(table, {ActionState::Climb})) << "climbing belongs to other modes";
}

using KKStatesReachedTest = StatesReachedTest;

TEST_F(KKStatesReachedTest, EveryStateCpuFightersReachHasItsHandler) {
  const auto reached = StatesFourCpusReach<EventKK>(
      kModeFighting, {kTestSeed, kTestSeed + 1, kTestSeed + 2}, 60L * 60 * 6);
  EXPECT_GT(reached.size(), 20u) << "the fighters should have done a good deal";
  EXPECT_TRUE(EachHasOneHandler(KKStateTable(), reached, "reached state"));
}

}  // namespace

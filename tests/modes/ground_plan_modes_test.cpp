// The plan a CPU on foot chooses while it carries a charged kind-5 item or holds a
// player, one table over the three single-stage modes: the same odds and waits in
// each, except that the fighting CPU with ability 7 keeps the item for later and may
// carry a held opponent off to throw him, which the other two never do; what the
// danmaku CPU alone goes without (the downed-target row, the rod's plans) and its own
// far row; and the dash plan's battle cry.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "core/action_state.h"
#include "core/cpu/plain_cpu.h"
#include "core/item.h"
#include "modes/dg/dg_cpu.h"
#include "modes/dg_test_match.h"
#include "modes/kk/kk_cpu.h"
#include "modes/kk_test_match.h"
#include "modes/tw/tw_cpu.h"
#include "modes/tw_test_match.h"
#include "support/headless_fixture.h"

namespace {

// What one choice left: the plan, its timer, the carry-off notice and the numbers
// drawn beyond the choice's own r.
struct Chosen {
  int16_t plan, timer;
  bool carryThrow;
  uint64_t draws;
  bool battleCry = false;
};

enum Mode { kFighting, kDanmaku, kCeilingBreak, kModeCount };
const char* const kModeNames[kModeCount] = {"fighting", "danmaku", "ceiling-break"};

// Player 0 a plain CPU standing at x 100 with nothing in hand, player 1 his teammate
// or opponent as a case says, players 2 and 3 on the other side, no items about.
class GroundPlanModesTest : public HeadlessTest {
 protected:
  void Start(Mode mode, int d) {
    // Each mode's match is built once; everything a choice reads is set afresh here.
    if (mode == kFighting && !kk_) kk_ = std::make_unique<KKTestMatch>();
    if (mode == kDanmaku && !dg_) dg_ = std::make_unique<DGTestMatch>();
    if (mode == kCeilingBreak && !tw_) tw_ = std::make_unique<TWTestMatch>();
    EventAbstract* m = mode == kFighting  ? static_cast<EventAbstract*>(kk_.get())
                       : mode == kDanmaku ? static_cast<EventAbstract*>(dg_.get())
                                          : static_cast<EventAbstract*>(tw_.get());
    match_ = m;
    m->settings.cpuDialogue = 0;
    m->settings.difficulty = static_cast<int16_t>(d);
    for (int16_t p = 0; p < kPlayerCount; ++p) {
      Actor& a = m->actors[p];
      m->settings.playerKind[p] = 2;
      a.playerIndex = p;
      a.side = p < 2 ? 0 : 1;
      a.actionState = ActionState::Stand;
      a.vitality = 100;
      a.x = static_cast<int16_t>(100 + 60 * p);
      a.z = 0;
    }
    for (Item& item : m->items) item.kind = 0, item.state = ItemState::Absent;
    MakePlainCpu(me(), mode == kCeilingBreak ? 1 : 0);
    me().carriedKind = 0;
    me().carriedItem = -1;
    me().heldPlayer = kNoPlayer;
  }
  void TearDown() override {
    kk_.reset();
    dg_.reset();
    tw_.reset();
    HeadlessTest::TearDown();
  }
  Actor& me() { return match_->actors[0]; }
  void CarryKindFive() {
    me().carriedKind = 5;
    me().carriedItem = 3;
    Item& item = match_->items[3];
    item.kind = 5;
    item.state = ItemState::Carried;
    item.charge = 1;
  }
  // The mode's plan choice on foot from r (the fighting CPU draws its r itself).
  Chosen Choose(Mode mode, int r) {
    uint64_t before = headless::RandomDraws();
    bool carryThrow = false, battleCry = false;
    if (mode == kFighting) {
      ScriptRandomDraws({{99, r}});
      before = headless::RandomDraws() + 1;
      KKCpu cpu(*kk_, 0);
      ChooseKKCpuPlan(cpu);
      carryThrow = cpu.notices.carryThrowChosen;
      battleCry = cpu.notices.attackPlanChosen;
    } else if (mode == kDanmaku) {
      DGCpu cpu(*dg_, 0);
      ChooseDGGroundPlan(cpu, r);
      carryThrow = cpu.notices.carryThrowChosen;
      battleCry = cpu.notices.attackPlanChosen;
    } else {
      TWCpu cpu(*tw_, 0);
      ChooseTWCpuPlan(cpu, r);
      carryThrow = cpu.notices.carryThrowChosen;
      battleCry = cpu.notices.attackPlanChosen;
    }
    return {me().cpuPlan, me().cpuPlanTimer, carryThrow, headless::RandomDraws() - before, battleCry};
  }

  EventAbstract* match_ = nullptr;
  std::unique_ptr<KKTestMatch> kk_;
  std::unique_ptr<DGTestMatch> dg_;
  std::unique_ptr<TWTestMatch> tw_;
};

TEST_F(GroundPlanModesTest, EachModeChoosesByItsOddsAndWaits) {
  enum Hand { kKindFive, kKindFiveAbility7, kTeammate, kOpponent, kOpponentWhoCouldBeCarried };
  struct Case {
    const char* what;
    Hand hand;
    int d, r;
    Chosen chosen[kModeCount];  // fighting, danmaku, ceiling-break
  };
  const Case cases[] = {
      {"a charged kind-5 item: r < 20d + 30 strikes",
       kKindFive,
       1,
       49,
       {{11, -1, false, 0}, {11, -1, false, 0}, {11, -1, false, 0}}},
      {"a charged kind-5 item at the bound waits (3 - d) * 15",
       kKindFive,
       1,
       50,
       {{1, 30, false, 0}, {1, 30, false, 0}, {1, 30, false, 0}}},
      // Ability 7 keeps the fighting CPU's item for later: with empty tables he only
      // waits; the others use it whatever the abilities.
      {"ability 7, r < 30",
       kKindFiveAbility7,
       0,
       29,
       {{1, 45, false, 0}, {11, -1, false, 0}, {11, -1, false, 0}}},
      {"ability 7, at the bound",
       kKindFiveAbility7,
       0,
       30,
       {{1, 45, false, 0}, {1, 45, false, 0}, {1, 45, false, 0}}},
      {"holding a teammate, r < (3 - d) * 20 waits",
       kTeammate,
       1,
       39,
       {{1, 30, false, 0}, {1, 30, false, 0}, {1, 30, false, 0}}},
      {"holding a teammate carries him off",
       kTeammate,
       1,
       40,
       {{4, 60, false, 0}, {4, 60, false, 0}, {4, 60, false, 0}}},
      {"holding an opponent waits below the bound",
       kOpponent,
       1,
       39,
       {{1, 30, false, 0}, {1, 30, false, 0}, {1, 30, false, 0}}},
      // The fighting CPU draws the carry-off chance, none below difficulty 2.
      {"holding an opponent throws him",
       kOpponent,
       1,
       40,
       {{16, -1, false, 1}, {16, -1, false, 0}, {16, -1, false, 0}}},
      // Parameter 5 at 100 on difficulty 3: the fighting CPU carries him off every time;
      // the others throw him without drawing the chance.
      {"holding an opponent, carry-off parameter 100",
       kOpponentWhoCouldBeCarried,
       3,
       99,
       {{21, -1, true, 1}, {16, -1, false, 0}, {16, -1, false, 0}}},
  };
  for (const Case& c : cases) {
    for (int mode = 0; mode < kModeCount; ++mode) {
      SCOPED_TRACE(testing::Message()
                   << kModeNames[mode] << ": " << c.what << ", d " << c.d << ", r " << c.r);
      Start(static_cast<Mode>(mode), c.d);
      if (c.hand == kKindFive || c.hand == kKindFiveAbility7) CarryKindFive();
      if (c.hand == kKindFiveAbility7) me().abilities[7] = 1;
      if (c.hand >= kTeammate) me().heldPlayer = 1;
      if (c.hand >= kOpponent) match_->actors[1].side = 1;
      if (c.hand == kOpponentWhoCouldBeCarried) me().cpuParams[5] = 100;
      const Chosen got = Choose(static_cast<Mode>(mode), c.r);
      const Chosen& want = c.chosen[mode];
      EXPECT_EQ(got.plan, want.plan);
      EXPECT_EQ(got.timer, want.timer);
      EXPECT_EQ(got.carryThrow, want.carryThrow);
      EXPECT_EQ(got.draws, want.draws) << "numbers drawn beyond r";
    }
  }
}

// Whatever the draw (each side of every difficulty's bound), a held teammate is carried
// off or waited with, never thrown.
TEST_F(GroundPlanModesTest, AHeldTeammateIsNeverCarriedOffToBeThrown) {
  for (int mode = 0; mode < kModeCount; ++mode) {
    for (int d = 0; d < 4; ++d) {
      for (int r : {0, 19, 20, 39, 40, 59, 60, 99}) {
        SCOPED_TRACE(testing::Message() << kModeNames[mode] << ": d " << d << ", r " << r);
        Start(static_cast<Mode>(mode), d);
        me().heldPlayer = 1;
        me().cpuParams[5] = 100;
        const Chosen got = Choose(static_cast<Mode>(mode), r);
        EXPECT_TRUE(got.plan == 4 || got.plan == 1) << "plan " << got.plan;
        if (got.plan == 4) {
          EXPECT_EQ(got.timer, 60);
        }
        EXPECT_FALSE(got.carryThrow);
      }
    }
  }
}

// What differs on foot between the modes' rules: a downed target has a row of its own
// and a charged rod plans of its own in the fighting ring and the ceiling-break hall,
// never in the danmaku battle; and the flyer's far row has plan 12 where the ring's has
// plan 6.
TEST_F(GroundPlanModesTest, DownedTargetsRodsAndTheFarRowDifferByMode) {
  struct Case {
    const char* what;
    int d, r;
    std::function<void()> set;
    Chosen chosen[kModeCount];  // fighting, danmaku, ceiling-break
  };
  const Case cases[] = {
      {"every other player downed, the downed row's first share full",
       1,
       50,
       [this] {
         for (int16_t p = 1; p < kPlayerCount; ++p) match_->actors[p].actionState = ActionState::Downed;
         me().cpuChoiceTables[4][0] = 100;
       },
       {{2, 30, false, 0}, {1, 30, false, 0}, {2, 30, false, 0}}},
      {"a rod charged to 30 at difficulty 2, r 0",
       2,
       0,
       [this] {
         me().carriedKind = 2;
         me().carriedItem = 3;
         Item& rod = match_->items[3];
         rod.kind = 2, rod.state = ItemState::Carried, rod.charge = 30;
       },
       {{2, 8, false, 0}, {1, 15, false, 0}, {2, 8, false, 0}}},
      {"far off, the far row's fifth share full",
       1,
       50,
       [this] { me().cpuChoiceTables[0][4] = 100; },
       {{6, 45, false, 0}, {12, -1, false, 0}, {6, 45, false, 0}}},
  };
  for (const Case& c : cases) {
    for (int mode = 0; mode < kModeCount; ++mode) {
      SCOPED_TRACE(testing::Message() << kModeNames[mode] << ": " << c.what);
      Start(static_cast<Mode>(mode), c.d);
      c.set();
      const Chosen got = Choose(static_cast<Mode>(mode), c.r);
      const Chosen& want = c.chosen[mode];
      EXPECT_EQ(got.plan, want.plan);
      EXPECT_EQ(got.timer, want.timer);
    }
  }
}

// Far off with the dash row's share of the table: the dash plan, with its battle cry
// in the fighting and danmaku modes; the climber's cry comes with his strikes from the
// column instead.
TEST_F(GroundPlanModesTest, ADashPlanOnFootFlagsItsBattleCryExceptOnTheColumnsRace) {
  const bool cries[kModeCount] = {true, true, false};
  struct Share {
    int16_t share;
    int r;
  };
  for (int mode = 0; mode < kModeCount; ++mode) {
    for (const Share& c : {Share{50, 10}, Share{100, 99}}) {
      SCOPED_TRACE(testing::Message() << kModeNames[mode] << ": share " << c.share << ", r " << c.r);
      Start(static_cast<Mode>(mode), 1);
      me().cpuChoiceTables[0][1] = c.share;
      const Chosen got = Choose(static_cast<Mode>(mode), c.r);
      EXPECT_EQ(got.plan, 3);
      EXPECT_EQ(got.battleCry, cries[mode]);
    }
  }
}

}  // namespace

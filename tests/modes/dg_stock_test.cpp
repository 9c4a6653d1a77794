// The shot stock's regrowth and the shots caught back, the patterns' payment and the
// lives, alone and inside the danmaku frame.
#include "modes/dg/dg_stock.h"

#include <gtest/gtest.h>

#include <typeinfo>

#include "core/action_state.h"
#include "core/actor.h"
#include "core/bare_match.h"
#include "modes/dg_test_match.h"

namespace {

// Checks the danmaku shot stock and lives in two layers. The tables call RunDGStockUpkeep,
// TakeDGShots and SpendDGLife directly on a fresh DGPlayerStock, so each row stands on its own.
// The frame tests then go through the match's UpdateActor, whose common tail runs the same upkeep,
// to show in which action states it takes effect. Caught shots travel in the actor's bonusShots
// until the upkeep moves them into the stock.
struct UpkeepCase {
  const char* what;
  int16_t stockIn;
  int16_t lives;
  uint32_t frame;
  int16_t shotPower;
  int16_t shotModifier;
  int16_t carriedKind;
  int16_t bonusShots;
  int16_t stockOut;
};

TEST(DGStockUpkeep, RegrowthAndCaughtShots) {
  // Growth is a quarter of the effective shot power, rounded down, plus 2: power 8 takes 5 to 9,
  // power 14 takes 0 to 5. Rows on frame 91 keep regrowth out, so a change there comes from
  // bonusShots.
  const UpkeepCase cases[] = {
      {"every 90 frames: power 8 gives 2 + 2", 5, 4, 90, 8, kStatNormal, 0, 0, 9},
      {"no regrowth between the 90s", 5, 4, 91, 8, kStatNormal, 0, 0, 5},
      {"with lives left, 60 is no regrowth frame", 5, 4, 60, 8, kStatNormal, 0, 0, 5},
      {"no lives left: every 60 frames", 5, 0, 120, 8, kStatNormal, 0, 0, 9},
      {"no lives left: every 90 frames too", 5, 0, 270, 8, kStatNormal, 0, 0, 9},
      {"no lives left: a multiple of both grows once", 5, 0, 180, 8, kStatNormal, 0, 0, 9},
      {"no lives left: 150 is neither", 5, 0, 150, 8, kStatNormal, 0, 0, 5},
      {"29 grows to the cap, not beyond", 29, 4, 90, 8, kStatNormal, 0, 0, 30},
      {"a full stock does not grow", 30, 4, 90, 8, kStatNormal, 0, 0, 30},
      {"power 14 gives floor(3.5) + 2", 0, 4, 90, 14, kStatNormal, 0, 0, 5},
      {"the gauge item adds 2", 0, 4, 90, 14, kStatNormal, 2, 0, 7},
      {"another item adds nothing", 0, 4, 90, 14, kStatNormal, 5, 0, 5},
      {"the effective power counts: maximum is 14", 0, 4, 90, 3, kStatMaximum, 0, 0, 5},
      {"the effective power counts: lowered is 1", 0, 4, 90, 8, kStatLowered, 0, 0, 2},
      {"caught shots are added on any frame", 5, 4, 91, 8, kStatNormal, 0, 3, 8},
      {"caught shots are cut to the cap", 30, 4, 91, 8, kStatNormal, 0, 3, 30},
      {"regrowth first, then the caught shots, then the cap", 25, 4, 90, 8, kStatNormal, 0, 4, 30},
  };
  for (const UpkeepCase& c : cases) {
    DGPlayerStock stock;
    // Slot 2 is used so that an upkeep writing to the wrong player would show up in slot 0 below.
    stock.shotStock[2] = c.stockIn;
    stock.lives[2] = c.lives;
    Actor a;
    a.shotPower = c.shotPower;
    a.statModifiers[kModShotPower] = c.shotModifier;
    a.carriedKind = c.carriedKind;
    a.bonusShots = c.bonusShots;
    RunDGStockUpkeep(stock, 2, a, c.frame);
    EXPECT_EQ(stock.shotStock[2], c.stockOut) << c.what;
    EXPECT_EQ(a.bonusShots, 0) << c.what << ": the caught shots are used up";
    EXPECT_EQ(stock.shotStock[0], kDGStartShots) << c.what << ": only the player's own stock";
  }
}

TEST(DGStockUpkeep, AMatchStartsWithFourLivesAndFiveShots) {
  const DGPlayerStock stock;
  for (int p = 0; p < kPlayerCount; ++p) {
    EXPECT_EQ(stock.lives[p], 4);
    EXPECT_EQ(stock.shotStock[p], 5);
  }
}

struct TakeCase {
  int16_t stockIn, needs, cost;
  bool fires;
  int16_t stockOut;
};

TEST(DGStockSpending, APatternPaysOnlyWhatItNeedsIsThere) {
  // What a pattern needs and what it costs are separate: with 8 needed and 7 paid, a stock of 8
  // leaves 1, while a stock of 7 is refused and stays whole.
  const TakeCase cases[] = {
      {3, 3, 3, true, 0}, {2, 3, 3, false, 2}, {8, 8, 7, true, 1}, {7, 8, 7, false, 7}, {30, 2, 2, true, 28},
  };
  for (const TakeCase& c : cases) {
    DGPlayerStock stock;
    stock.shotStock[1] = c.stockIn;
    EXPECT_EQ(TakeDGShots(stock, 1, c.needs, c.cost), c.fires)
        << c.stockIn << " in stock, " << c.needs << " needed";
    EXPECT_EQ(stock.shotStock[1], c.stockOut) << c.stockIn << " in stock, " << c.needs << " needed";
  }
}

struct LifeCase {
  int16_t vitality, livesIn;
  bool beaten;
  int16_t livesOut;
};

TEST(DGLives, ShotDownCostsALifeOrTheMatch) {
  // Spending the last life (1 to 0) still goes on; the match is lost when no life was left, or
  // when vitality is 0 or less, and then the lives stay untouched.
  const LifeCase cases[] = {{100, 4, false, 3}, {1, 1, false, 0}, {100, 0, true, 0}, {0, 4, true, 4}, {-3, 2, true, 2}};
  for (const LifeCase& c : cases) {
    DGPlayerStock stock;
    stock.lives[3] = c.livesIn;
    Actor a;
    a.vitality = c.vitality;
    EXPECT_EQ(SpendDGLife(stock, 3, a), c.beaten) << "vitality " << c.vitality << ", lives " << c.livesIn;
    EXPECT_EQ(stock.lives[3], c.livesOut) << "vitality " << c.vitality << ", lives " << c.livesIn;
  }
}

class DGStockFrameTest : public DGMatchTest {
 protected:
  void FrameAt(uint32_t frame) {
    // Set directly because the fixture's Update steps over multiples of 30 and would skip frame
    // 90.
    match_->frameCount = frame;
    match_->UpdateActor(0, 1, 2, 3);
  }
};

TEST_F(DGStockFrameTest, TheFrameRunsTheUpkeepInEveryStateButKnockedOutAndOut) {
  const int16_t states[] = {ActionState::Hover, ActionState::Downed, ActionState::ShotDown, ActionState::Stand};
  for (int16_t state : states) {
    Enter(state);
    stock().shotStock[0] = 5;
    FrameAt(90);
    EXPECT_EQ(stock().shotStock[0], 9) << "state " << state;
  }
  for (int16_t state : {ActionState::KnockedOut, ActionState::Out}) {
    Enter(state);
    stock().shotStock[0] = 5;
    // The caught shots must survive the frame as well, which shows the upkeep was skipped rather
    // than run with no growth.
    me().bonusShots = 3;
    FrameAt(90);
    EXPECT_EQ(stock().shotStock[0], 5) << "state " << state;
    EXPECT_EQ(me().bonusShots, 3) << "state " << state;
  }
}

TEST_F(DGStockFrameTest, ALandingGivesTwoShotsOnTheNextFrame) {
  me().Land();
  stock().shotStock[0] = 5;
  // 91 is no regrowth frame, so the rise from 5 to 7 comes from the landing alone.
  FrameAt(91);
  EXPECT_EQ(stock().shotStock[0], 7);
}

TEST_F(DGStockFrameTest, OnlyADanmakuMatchHasAStock) {
  BareMatch other;
  EXPECT_THROW(DGStockOf(other), std::bad_cast);
}

}  // namespace

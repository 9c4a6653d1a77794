// The danmaku battle from its runner: scripted humans fly and fire until one side is
// shot out of the air, and a match that runs into its time limit (four computer
// players: four_cpu_runner_test.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

#include "core/action_state.h"
#include "core/match_end.h"
#include "modes/dg/event_dg.h"
#include "modes/runner_fixture.h"

namespace {

constexpr int kPadDown = 0x1, kPadUp = 0x8, kPadA = 0x10, kPadB = 0x20;

// The danmaku controller with players 2 and 4 gone before the first frame, so that two
// humans play it out.
class TwoFlyers : public EventDG {
 public:
  void SetupStage() override {
    EventDG::SetupStage();
    for (int16_t p : {1, 3}) actors[p].actionState = ActionState::Out;
  }
};

class DGRunnerTest : public RunnerTest {
 protected:
  void SetUp() override {
    RunnerTest::SetUp();
    context.settings.timeLimitDG = 0;
  }
  int16_t Run(EventDG& match, const std::function<void(long)>& script) {
    return RunnerTest::Run(match, kModeDanmaku, kDanmakuModeLine, script);
  }
};

TEST_F(DGRunnerTest, TwoHumansFlyAndFireUntilOneIsShotOutOfTheAir) {
  TwoFlyers match;
  // Player 1 keeps to player 3's height and fires his A pattern every 40 frames; player 3
  // climbs away, fires his B pattern once, and then only hovers.
  std::vector<int16_t> livesSeen;
  bool fellOut = false;
  long firstShotDown = 0;
  const int16_t result = Run(match, [&](long frame) {
    const Actor& one = match.actors[0];
    const Actor& three = match.actors[2];
    int pad1 = 0, pad3 = 0;
    if (frame < 30) pad3 = kPadUp;
    if (frame == 40) pad3 = kPadB;
    if (three.z > one.z + 3) pad1 = kPadUp;
    if (three.z < one.z - 3) pad1 = kPadDown;
    if (pad1 == 0 && frame % 40 == 0) pad1 = kPadA;
    headless::SetPadBits(1, pad1);
    headless::SetPadBits(3, pad3);
    if (livesSeen.empty() || livesSeen.back() != match.stock.lives[2]) {
      livesSeen.push_back(match.stock.lives[2]);
    }
    if (three.actionState == ActionState::ShotDown && firstShotDown == 0) firstShotDown = frame;
    if (three.actionState == ActionState::FallingOut) fellOut = true;
    if (frame > 60 * 60 * 20) headless::SetKeyDown(kScanEscape, true);
  });
  headless::SetKeyDown(kScanEscape, false);
  ASSERT_EQ(result, 2) << "the only match of the series ends it";
  EXPECT_GT(firstShotDown, 0) << "player 3 is shot down";
  EXPECT_EQ(livesSeen, (std::vector<int16_t>{4, 3, 2, 1, 0})) << "a heart per shot-down";
  EXPECT_TRUE(fellOut) << "shot down with no heart left, he falls out";
  EXPECT_EQ(match.actors[2].actionState, ActionState::Out);
  // Those gone at the start are placed in index order on the first frame, the lower
  // index worse; then player 3, and player 1 flies on alone.
  EXPECT_EQ(match.place[1], 3);
  EXPECT_EQ(match.place[3], 2);
  EXPECT_EQ(match.place[2], 1);
  EXPECT_EQ(match.place[0], 0);
  // The results: each player's match score and the bonus of his place.
  const int32_t bonus[4] = {300, 10, 150, 50};
  for (int p = 0; p < 4; ++p) {
    EXPECT_EQ(context.series.score[p][0][0], match.score[p][0] + bonus[p]) << "player " << p + 1;
  }
  EXPECT_GT(match.score[0][3], 0) << "his shots scored on the hits";
}

TEST_F(DGRunnerTest, TimeLimitGivesTheFlyersStillInTheSharedWorstPlace) {
  context.settings.timeLimitDG = 1;
  TwoFlyers match;
  const int16_t result = Run(match, [](long) {});
  EXPECT_EQ(result, 2);
  EXPECT_GE(match.frameCount, 3600u) << "played up to the limit";
  EXPECT_LE(match.frameCount, 3601u) << "and decided there";
  EXPECT_EQ(match.place[1], 3);
  EXPECT_EQ(match.place[3], 2);
  // Players 1 and 3 still fly: they share the worst place still free.
  EXPECT_EQ(match.place[0], 1);
  EXPECT_EQ(match.place[2], 1);
  EXPECT_EQ(match.stock.shotStock[0], 30) << "the stock grew back to its cap meanwhile";
}

}  // namespace

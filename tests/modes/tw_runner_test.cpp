// The ceiling-break race from its runner: a scripted human climbs a column alone and
// strikes the ceiling down, and the time limit (four computer players:
// four_cpu_runner_test.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/action_state.h"
#include "modes/runner_fixture.h"
#include "modes/tw/event_tw.h"

namespace {

constexpr int kPadUp = 0x8, kPadRight = 0x4, kPadA = 0x10;

// The race with players 2 to 4 gone before the first frame: player 1 climbs alone.
class AloneOnTheColumns : public EventTW {
 public:
  void SetupStage() override {
    EventTW::SetupStage();
    for (int16_t p : {1, 2, 3}) actors[p].actionState = ActionState::Out;
  }
};

class TWRunnerTest : public RunnerTest {
 protected:
  void SetUp() override {
    RunnerTest::SetUp();
    context.settings.timeLimitTW = 0;
  }
  int16_t Run(EventTW& match, const std::function<void(long)>& script) {
    const int16_t result = RunnerTest::Run(match, kModeCeilingBreak, kCeilingBreakModeLine, [&](long frame) {
      // A runaway race is left with Escape rather than hanging the test.
      if (frame > 60 * 60 * 12) headless::SetKeyDown(kScanEscape, true);
      script(frame);
    });
    headless::SetKeyDown(kScanEscape, false);
    return result;
  }
};

TEST_F(TWRunnerTest, AHumanAloneClimbsAColumnAndStrikesTheCeilingDown) {
  AloneOnTheColumns match;
  int16_t highest = 0;
  long climbedAt = 0;
  int strikes = 0;
  const int16_t result = Run(match, [&](long frame) {
    const Actor& me = match.actors[0];
    int pad = 0;
    if (me.actionState == ActionState::Cling) {
      // A fresh press each time: up to the top, then A straight up at the ceiling.
      if (frame % 2 == 0) pad = me.z < 71 ? kPadUp : kPadA;
      if (pad == kPadA) ++strikes;
    } else if (!IsClingingState(me)) {
      pad = me.x < 176 ? kPadRight : kPadUp;
    }
    if (me.actionState == ActionState::ClimbUp && climbedAt == 0) climbedAt = frame;
    if (IsClingingState(me)) highest = std::max(highest, me.z);
    headless::SetPadBits(1, pad);
  });
  ASSERT_EQ(result, 2) << "the only match of the series ends it";
  EXPECT_GT(climbedAt, 0) << "walking into the column's foot climbs it";
  EXPECT_EQ(highest, 71) << "up to the top of the column";
  EXPECT_LE(match.ceilingStrength, 0) << "the ceiling gave way";
  EXPECT_EQ(match.breaker, 0);
  EXPECT_EQ(match.framesSinceBreak, 29) << "the race ends on the break phase's last frame";
  EXPECT_EQ(match.actors[0].actionState == ActionState::Cling, false) << "the break blew him off";
  EXPECT_EQ(match.place[0], 1) << "the breaker wins";
  for (int p = 1; p < 4; ++p) EXPECT_EQ(match.place[p], 10) << "player " << p + 1 << " was out";
  EXPECT_EQ(context.series.score[0][0][0], match.score[0][0] + 150) << "the winner's bonus booked";
  EXPECT_EQ(context.series.score[1][0][0], match.score[1][0] - 50) << "the retired player's booked";
}

TEST_F(TWRunnerTest, TheTimeLimitRetiresEveryoneStillIn) {
  context.settings.timeLimitTW = 1;
  AloneOnTheColumns match;
  const int16_t result = Run(match, [](long) {});
  EXPECT_EQ(result, 2);
  EXPECT_GE(match.frameCount, 3600u) << "played up to the limit";
  EXPECT_LE(match.frameCount, 3601u) << "and decided there";
  EXPECT_GT(match.ceilingStrength, 0);
  for (int p = 0; p < 4; ++p) EXPECT_EQ(match.place[p], 10) << "player " << p + 1;
}

}  // namespace

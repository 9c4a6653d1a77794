// Whole fighting matches played by four CPU fighters from the real roster, without
// drawing: they must find each other, strike, and leave one side standing.
#include <gtest/gtest.h>

#include <cstdint>

#include "core/action_state.h"
#include "core/match_setup.h"
#include "core/records.h"
#include "modes/kk/event_kk.h"
#include "shell/match_runner.h"
#include "shell/scenes.h"
#include "support/headless_fixture.h"

namespace {

// Four computer fighters, each on a team of their own, in a series of one match. The context is
// filled before every test, and the tests then change only the difficulty and the time limit.
class KKCpuMatchTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    for (int p = 0; p < 4; ++p) {
      context.series.team[p] = static_cast<int16_t>(p);
      for (int s = 0; s < 6; ++s) {
        // The lineup hands out the numbers 0 to 23 without a duplicate; player 2, for example,
        // gets 12 to 17.
        context.series.lineup[p][s] = static_cast<int16_t>(6 * p + s);
        context.series.gauge[p][s] = 150;
      }
      context.settings.playerKind[p] = 2;
    }
    context.series.matchNumber = 1;
    context.series.matchCount = 1;
    context.settings.timeLimitKK = 0;
  }

  SceneContext context;
};

TEST_F(KKCpuMatchTest, FourCpusFightUntilOneSideStands) {
  for (int16_t difficulty : {0, 2, 3}) {
    SCOPED_TRACE(testing::Message() << "difficulty " << difficulty);
    // The seed is fixed but differs by difficulty, so each of the three matches is repeatable and
    // takes its own course.
    headless::SetRandomSeed(kTestSeed + static_cast<uint64_t>(difficulty));
    RestartPlatform();
    context.settings.difficulty = difficulty;
    EventKK match;
    StartMatch(match, context.settings, context.series, kModeFighting);
    int start[4];
    for (int p = 0; p < 4; ++p) start[p] = match.actors[p].vitality;

    bool struck = false, spoke = false;
    long frames = 0;
    // 72000 frames, twenty minutes at 60 a second. A stalled match leaves the loop with finished
    // still 0 and fails below instead of hanging.
    const long cap = 60L * 60 * 20;
    while (match.finished == 0 && frames < cap) {
      // No runner drives this match, so the test advances the frame counter itself before each
      // tick.
      match.frameCount += 1;
      match.Tick(ReadPadRecord());
      ++frames;
      for (const Actor& a : match.actors) {
        if (a.actionState == ActionState::StrikeA || a.actionState == ActionState::StrikeB) struck = true;
      }
      for (int slot = 0; slot < kMessageSlots; ++slot) {
        // The speaker is range-checked before it indexes the actors, because a slot may have none.
        // rfind at position 0 is a prefix test.
        const int16_t who = match.messageSpeaker[slot];
        if (who >= 0 && who < 4 && match.messageText[slot].rfind(match.actors[who].name, 0) == 0) spoke = true;
      }
    }
    EXPECT_TRUE(struck) << "no CPU ever struck";
    EXPECT_TRUE(spoke) << "no CPU line, name first, in a whole match";
    int fallen = 0;
    for (int p = 0; p < 4; ++p) {
      if (match.actors[p].vitality < start[p]) ++fallen;
    }
    // Three and not four, because the winner may come through unhurt.
    EXPECT_GE(fallen, 3) << "vitality fell for only " << fallen << " players";
    ASSERT_EQ(match.finished, 1) << "no side left alone after " << frames << " frames";
    int standing = 0;
    for (int p = 0; p < 4; ++p) {
      if (match.place[p] == 0) ++standing;
    }
    EXPECT_EQ(standing, 1) << "one winner on four own sides";
  }
}

TEST_F(KKCpuMatchTest, FastForwardedRunnerMatchEndsBeforeTheTimeLimit) {
  headless::SetJoypadCount(1);
  RestartPlatform();
  context.settings.difficulty = 2;
  context.settings.timeLimitKK = 10;  // a stalled CPU would run into it
  long lastFrame = 0;
  const long before = headless::PresentedFrames();
  // The callback holds a reference to lastFrame, so it is taken off again before that variable
  // goes out of scope.
  headless::OnFrame([&](long frame) {
    lastFrame = frame;
    headless::SetPadBits(1, frame == 10 ? 0x1000 : 0);  // select: fast-forward
  });
  const int16_t result = RunFightingMatch(context);
  headless::OnFrame({});
  EXPECT_EQ(result, 2) << "the one match of the series is over";
  EXPECT_LT(lastFrame, 10L * 3600) << "a last side stood before the time limit";
  EXPECT_LT(headless::PresentedFrames() - before, 9 + 1 + 181 + 5) << "run without drawing";
}

}  // namespace

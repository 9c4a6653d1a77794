// A keyboard player who cannot see the screen in the ceiling-break race: the keys of
// tw_keyboard_race.txt, which the real-window walk plays too, take him up a column to
// strike the ceiling, alone until it breaks, and against three computer players until
// the race ends on the results.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/action_state.h"
#include "modes/keyboard_runner_fixture.h"
#include "modes/tw/event_tw.h"
#include "platform/headless.h"
#include "platform/platform.h"

namespace {

using key_program::HoldKeys;
using key_program::JitteredKeys;
using key_program::KeyProgram;

class AloneUnderTheCeiling : public EventTW {
 public:
  void SetupStage() override {
    EventTW::SetupStage();
    for (int16_t p : {1, 2, 3}) actors[p].actionState = ActionState::Out;
  }
};

// One race of the default three minutes.
class TWKeyboardRaceTest : public KeyboardRunnerTest {
 protected:
  void SetUp() override {
    KeyboardRunnerTest::SetUp();
    SetUpKeyboardSeries(MORVANE_CEILING_KEYS);
  }
  // Plays the keys ten frames late, as the walk sees the stage; what player 1 did.
  struct Seen {
    int16_t result = 0;
    int16_t highest = 0;  // on the column
    int strikes = 0;      // ceiling strikes started
    uint32_t frames = 0;
  };
  Seen Play(EventTW& match) {
    Seen seen;
    if (programs.count(1) == 0) {
      ADD_FAILURE() << "no keys in " << MORVANE_CEILING_KEYS;
      return seen;
    }
    JitteredKeys keys(programs[1], 1);
    int16_t before = 0;
    seen.result = Run(match, kModeCeilingBreak, kCeilingBreakModeLine, [&](long frame) {
      const Actor& me = match.actors[0];
      if (IsClingingState(me)) seen.highest = std::max(seen.highest, me.z);
      if (me.actionState == ActionState::CeilingStrike && before != ActionState::CeilingStrike) ++seen.strikes;
      before = me.actionState;
      HoldKeys(keys.MaskAt(frame - 10));
      if (frame > 4 * 3600) headless::SetKeyDown(kScanEscape, true);
    });
    HoldKeys(0);
    headless::SetKeyDown(kScanEscape, false);
    seen.frames = match.frameCount;
    return seen;
  }
};

TEST_F(TWKeyboardRaceTest, AloneHeClimbsAColumnAndStrikesTheCeilingDown) {
  AloneUnderTheCeiling match;
  const Seen seen = Play(match);
  EXPECT_EQ(seen.result, 2) << "the only match of the series";
  EXPECT_EQ(seen.highest, 71) << "up to the top of the column";
  EXPECT_LE(match.ceilingStrength, 0);
  EXPECT_EQ(match.breaker, 0) << "his strikes broke it";
  EXPECT_EQ(match.place[0], 1) << "the breaker's side wins";
  EXPECT_LT(seen.frames, 3u * 3600u) << "before the time limit";
}

TEST_F(TWKeyboardRaceTest, AgainstThreeCpusHeClimbsAndStrikesUntilTheCeilingBreaks) {
  EventTW match;
  const Seen seen = Play(match);
  EXPECT_EQ(seen.result, 2) << "the only match of the series";
  EXPECT_GT(seen.highest, 0) << "he got on to a column";
  EXPECT_GT(seen.strikes, 0) << "and struck at the ceiling";
  EXPECT_LE(match.ceilingStrength, 0) << "somebody broke it";
  EXPECT_LT(seen.frames, 3u * 3600u) << "before the time limit";
  EXPECT_GT(context.series.score[0][0][0], 0) << "his points reach the results";
}

}  // namespace

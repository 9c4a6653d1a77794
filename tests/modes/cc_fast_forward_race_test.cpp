// The race from its runner: four computer racers, fast-forwarded by player 1's select
// held, run the sixteen courses and end the series.
#include <gtest/gtest.h>

#include <array>

#include "core/action_state.h"
#include "modes/cc/event_cc.h"
#include "platform/headless.h"
#include "runner_fixture.h"

namespace {

constexpr int kSelectBit = 0x1000;

class CCFastForwardRaceTest : public RunnerTest {};

TEST_F(CCFastForwardRaceTest, FourComputerRacersFastForwardedEndTheSeries) {
  for (int16_t& kind : context.settings.playerKind) kind = 2;
  context.settings.timeLimitCC = 0;
  context.settings.difficulty = 2;
  EventCC race;
  long frames = 0;
  const int16_t result = Run(race, kModeRace, kRaceModeLine, [&](long frame) {
    frames = frame;
    headless::SetPadBits(1, frame >= 30 ? kSelectBit : 0);
    // A race that never ends is left by Escape (and fails below).
    headless::SetKeyDown(kScanEscape, frame > 20000);
  });
  headless::SetKeyDown(kScanEscape, false);
  EXPECT_EQ(result, 2) << "the one match of the series is over after " << frames << " frames";
  EXPECT_EQ(race.race.currentCourse, 17);
  std::array<bool, 4> taken{};
  for (int p = 0; p < 4; ++p) {
    ASSERT_GE(race.place[p], 0);
    ASSERT_LE(race.place[p], 3) << "player " << p;
    EXPECT_FALSE(taken[race.place[p]]);
    taken[race.place[p]] = true;
  }
  EXPECT_EQ(context.series.matchNumber, 2);
}

}  // namespace

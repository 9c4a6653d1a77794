// Four computer players from the runner, one table over the danmaku battle and the
// ceiling-break race, on every difficulty: fast-forwarded from the tenth frame, the
// match ends (decided or at the limit), nobody is left stuck, and the same seed plays
// to the same places twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/action_state.h"
#include "core/waiting_notice.h"
#include "modes/dg/event_dg.h"
#include "modes/runner_fixture.h"
#include "modes/tw/event_tw.h"

namespace {

constexpr int kSelectBit = 0x1000;
constexpr uint32_t kLimitFrames = 3u * 3600u;  // the three-minute limit each row sets

// What a match left behind, read after every tick (the undrawn ones too).
struct Outcome {
  int16_t result = 0;
  bool fastForwarded = false;
  uint32_t frameCount = 0;
  int32_t place[kPlayerCount] = {};
  int16_t side[kPlayerCount] = {};
  // The longest each player stayed on a column without a break.
  long longestHang[kPlayerCount] = {};
  bool ceilingBroken = false;
  int16_t breakerSide = -1;
};

template <class Match>
class Watched : public Match {
 public:
  void Tick(const PadRecord& pads) override {
    Match::Tick(pads);
    if (this->fastForward != 0) seen.fastForwarded = true;
    for (int p = 0; p < kPlayerCount; ++p) {
      hang[p] = IsClingingState(this->actors[p]) ? hang[p] + 1 : 0;
      seen.longestHang[p] = std::max(seen.longestHang[p], hang[p]);
    }
  }
  Outcome seen;

 private:
  long hang[kPlayerCount] = {};
};

class FourCpuRunnerTest : public RunnerTest {
 public:
  template <class Match>
  static Outcome Play(FourCpuRunnerTest& test, int16_t mode, std::u16string_view modeLine) {
    Watched<Match> match;
    // Select on the tenth frame runs the rest undrawn; a runaway match is left with
    // Escape rather than hanging the test.
    const int16_t result = test.Run(match, mode, modeLine, [](long frame) {
      headless::SetPadBits(1, frame == 10 ? kSelectBit : 0);
      if (frame > 60 * 60 * 12) headless::SetKeyDown(kScanEscape, true);
    });
    headless::SetKeyDown(kScanEscape, false);
    Outcome out = match.seen;
    out.result = result;
    out.frameCount = match.frameCount;
    for (int p = 0; p < kPlayerCount; ++p) {
      out.place[p] = match.place[p];
      out.side[p] = match.actors[p].side;
    }
    if constexpr (std::is_base_of_v<EventTW, Match>) {
      out.ceilingBroken = match.CeilingBroken();
      if (out.ceilingBroken) out.breakerSide = match.actors[match.breaker].side;
    }
    return out;
  }
};

struct ModeRow {
  const char* name;
  int16_t mode;
  std::u16string_view modeLine;
  void (*setLimit)(GameSettings& settings);
  Outcome (*play)(FourCpuRunnerTest& test, int16_t mode, std::u16string_view modeLine);
  // The mode's own checks on a finished match; `at` names the run.
  void (*check)(const Outcome& outcome, const std::string& at);
};

void NoChecksOfItsOwn(const Outcome&, const std::string&) {}

// Broken or out of time; a computer player never hangs on a column for a minute; the
// breaker's side wins and the rest still in come after.
void CeilingBreakChecks(const Outcome& out, const std::string& at) {
  EXPECT_TRUE(out.ceilingBroken || out.frameCount >= kLimitFrames) << at << ": broken or out of time";
  for (int p = 0; p < kPlayerCount; ++p) {
    EXPECT_LT(out.longestHang[p], 3600) << at << ": player " << p + 1 << " hung on a column a minute";
    if (!out.ceilingBroken || out.place[p] == 10) continue;
    EXPECT_EQ(out.place[p], out.side[p] == out.breakerSide ? 1 : 3) << at << ": player " << p + 1;
  }
}

const ModeRow kModes[] = {
    {"danmaku", kModeDanmaku, kDanmakuModeLine, [](GameSettings& s) { s.timeLimitDG = 3; },
     &FourCpuRunnerTest::Play<EventDG>, NoChecksOfItsOwn},
    {"ceiling-break", kModeCeilingBreak, kCeilingBreakModeLine,
     [](GameSettings& s) {
       s.timeLimitTW = 3;
       s.tagPairingTW = 0;  // two sides of two
     },
     &FourCpuRunnerTest::Play<EventTW>, CeilingBreakChecks},
};

TEST_F(FourCpuRunnerTest, MatchesEndOnEveryDifficultyAndRepeat) {
  const SceneContext start = context;
  for (const ModeRow& row : kModes) {
    for (int16_t difficulty = 0; difficulty < 4; ++difficulty) {
      int32_t first[kPlayerCount] = {};
      for (int run = 0; run < 2; ++run) {
        context = start;  // the runner books the match into the series
        headless::SetRandomSeed(kTestSeed + static_cast<uint64_t>(difficulty));
        for (int p = 0; p < kPlayerCount; ++p) context.settings.playerKind[p] = 2;
        context.settings.difficulty = difficulty;
        row.setLimit(context.settings);
        const Outcome out = row.play(*this, row.mode, row.modeLine);
        const std::string at = std::string(row.name) + " difficulty " + std::to_string(difficulty) +
                               " run " + std::to_string(run);
        EXPECT_EQ(out.result, 2) << at << ": the match ends the series of one";
        EXPECT_TRUE(out.fastForwarded) << at << ": select on the tenth frame fast-forwards";
        EXPECT_LE(out.frameCount, kLimitFrames + 1u) << at << ": decided by the limit at the latest";
        for (int p = 0; p < kPlayerCount; ++p) {
          EXPECT_NE(out.place[p], kPlaceStillPlaying) << at << ": player " << p + 1 << " placed";
          if (run == 0) first[p] = out.place[p];
          else EXPECT_EQ(out.place[p], first[p]) << at << ": player " << p + 1 << ", same places twice";
        }
        row.check(out, at);
      }
    }
  }
}

}  // namespace

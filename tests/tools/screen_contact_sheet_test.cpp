// A contact sheet of the screens where our art meets the game's own texts, for a person
// to look over: the exhibition rules, the team edit's team list and member grid, the
// character select, the race on its first course and on the short course 3, and the
// ceiling-break and danmaku panels. Each is the last frame the game presented, played
// through its own runner on the generated assets; the sheet is written to
// $MORVANE_TEST_OUT/contact_sheet.bmp.
#include <cstdlib>
#include <string>
#include <vector>

#include "asset_test_support.h"
#include "modes/cc/event_cc.h"
#include "modes/dg/event_dg.h"
#include "modes/tw/event_tw.h"
#include "platform/internal.h"
#include "shell/match_runner.h"
#include "shell/scenes.h"
#include "tests/shell/menu_test_support.h"

using namespace menu_test;

namespace {

struct Shot {
  std::string what;
  std::vector<uint16_t> pixels;
};

class ScreenContactSheetTest : public AssetTest {
 protected:
  // A context for a series the screens and matches can show: teams 1, 3, 6 and the
  // first player team, the longest names there are, four computer players.
  static SceneContext SeriesContext() {
    SceneContext context = LoadedContext();
    const int16_t teams[4] = {1, 3, 6, 11};
    for (int p = 0; p < 4; ++p) {
      context.series.team[p] = teams[p];
      for (int s = 0; s < 6; ++s) {
        context.series.lineup[p][s] = static_cast<int16_t>(p == 3 ? 48 + s : 6 * teams[p] + s);
        context.series.gauge[p][s] = 255;
      }
      context.settings.playerKind[p] = 2;
    }
    context.series.matchNumber = 1;
    context.series.matchCount = 1;
    context.settings.tagPairing = 13;
    context.settings.tagPairingTW = 13;
    return context;
  }

  void Keep(const std::string& what) {
    const uint16_t* px = headless::FrameBuffer();
    shots.push_back({what, {px, px + headless::kScreenWidth * headless::kScreenHeight}});
    TearDown();  // a fresh platform for the next screen
    SetUp();
  }

  void Exhibition(const std::string& what, std::vector<std::pair<long, int>> taps) {
    SceneContext context = LoadedContext();
    const long quit = taps.back().first + 2;
    ScriptKeysFromNow(std::move(taps), quit);
    RunExhibitionScene(context);
    Keep(what);
  }

  // The match runs from its runner until the window closes on the given frame.
  void Match(const std::string& what, EventAbstract& match, int16_t mode, std::u16string_view line, long frames) {
    SceneContext context = SeriesContext();
    ScriptKeysFromNow({}, frames);
    RunMatch(context, match, mode, line);
    Keep(what);
  }

  std::vector<Shot> shots;
};

TEST_F(ScreenContactSheetTest, ScreensWhereOurArtMeetsTheGamesTexts) {
  Exhibition("exhibition rules, race, on the music row",
             Taps({kKeyboardDown, kKeyboardRight, kKeyboardZ, kKeyboardDown, kKeyboardDown, kKeyboardDown}));
  Exhibition("team edit, four whole teams, confirm",
             Taps({kKeyboardZ, kKeyboardZ, kKeyboardZ, kKeyboardZ, kKeyboardZ, kKeyboardDown, kKeyboardDown,
                   kKeyboardDown, kKeyboardDown, kKeyboardDown, kKeyboardDown, kKeyboardZ, kKeyboardZ, kKeyboardZ,
                   kKeyboardZ}));
  Exhibition("team edit, member picks",
             Taps({kKeyboardZ, kKeyboardZ, kKeyboardZ, kKeyboardZ, kKeyboardRight, kKeyboardZ, kKeyboardZ, kKeyboardZ,
                   kKeyboardRight, kKeyboardZ, kKeyboardZ, kKeyboardDown, kKeyboardZ, kKeyboardRight, kKeyboardRight}));
  {
    SceneContext context = SeriesContext();
    ScriptKeysFromNow({}, 20);
    RunCharacterSelectScene(context, kModeRace);
    Keep("character select");
  }
  {
    EventCC race;
    Match("race, course 1", race, kModeRace, kRaceModeLine, 150);
  }
  {
    EventCC race;
    race.race.currentCourse = 2;  // the first tick makes the next course
    Match("race, course 3", race, kModeRace, kRaceModeLine, 30);
  }
  {
    EventTW ceiling;
    Match("ceiling-break race", ceiling, kModeCeilingBreak, kCeilingBreakModeLine, 150);
  }
  {
    EventDG danmaku;
    Match("danmaku battle", danmaku, kModeDanmaku, kDanmakuModeLine, 150);
  }

  for (const Shot& s : shots) {
    int lit = 0;
    for (uint16_t v : s.pixels) lit += v != 0;
    EXPECT_GT(lit, headless::kScreenWidth * headless::kScreenHeight / 2) << s.what << " should fill the screen";
  }

  const char* dir = std::getenv("MORVANE_TEST_OUT");
  if (dir == nullptr || *dir == '\0') return;
  // Two screens a row, a grey gap between them.
  constexpr int kGap = 4, kW = headless::kScreenWidth, kH = headless::kScreenHeight;
  const int rows = static_cast<int>(shots.size() + 1) / 2;
  const int width = 2 * kW + 3 * kGap, height = rows * kH + (rows + 1) * kGap;
  std::vector<uint32_t> sheet(static_cast<size_t>(width) * height, 0x808080);
  for (size_t k = 0; k < shots.size(); ++k) {
    const int left = kGap + static_cast<int>(k % 2) * (kW + kGap), top = kGap + static_cast<int>(k / 2) * (kH + kGap);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        sheet[static_cast<size_t>(top + y) * width + left + x] =
            platform_internal::Rgb565ToRgb888(shots[k].pixels[static_cast<size_t>(y) * kW + x]);
  }
  EXPECT_TRUE(platform_internal::WriteBmp24(std::string(dir) + "/contact_sheet.bmp", width, height, sheet.data()))
      << "the contact sheet should be written to " << dir;
}

}  // namespace

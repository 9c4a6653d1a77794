/*
 * Checks the results screen in two ways. Two tests call SetUp on a ResultsScreen and then read its
 * totals and ranks, or draw it and look for the texts. The others run the whole scene with keys
 * pressed from the headless side and look at its return value, the number of presented frames or a
 * saved picture. Key scripts have to be installed before RunResultsScene, because that call
 * returns only when the scene has ended.
 */
#include "shell/results_scene.h"

#include <gtest/gtest.h>

#include "core/roster.h"
#include "shell/menu_common.h"
#include "support/headless_fixture.h"
#include "tests/shell/menu_test_support.h"

using namespace menu_test;

namespace {

class ResultsSceneTest : public HeadlessTest {};

// Spreads a player's total over members and counters, as the matches add them up.
SeriesState WithTotals(const int32_t totals[4]) {
  SeriesState series;
  for (int p = 0; p < 4; ++p) {
    series.team[p] = static_cast<int16_t>(p);
    // Takes what the other two cells do not hold, so that the three add up to the total: 30 is
    // stored as 27 + 2 + 1.
    series.score[p][0][0] = totals[p] - 3;
    series.score[p][5][4] = 2;
    series.score[p][2][1] = 1;
  }
  return series;
}

TEST_F(ResultsSceneTest, EqualTotalsShareTheBetterRank) {
  struct Case {
    int32_t totals[4];
    int16_t ranks[4];
  };
  // A rank is one more than the number of strictly higher totals. With 10, 20, 20, 30 both 20s
  // have only the 30 above them and get 2, while the 10 has three above it and gets 4.
  const Case cases[] = {
      {{30, 30, 20, 10}, {1, 1, 3, 4}},
      {{10, 20, 20, 30}, {4, 2, 2, 1}},
      {{5, 5, 5, 5}, {1, 1, 1, 1}},
      {{0, -40, 7, 7}, {3, 4, 1, 1}},
      {{1, 2, 3, 4}, {4, 3, 2, 1}},
  };
  for (const Case& c : cases) {
    ResultsScreen screen;
    screen.SetUp(GameSettings(), WithTotals(c.totals));
    for (int p = 0; p < 4; ++p) {
      EXPECT_EQ(screen.total[p], c.totals[p]) << "player " << p + 1;
      EXPECT_EQ(screen.rank[p], c.ranks[p])
          << "player " << p + 1 << " with totals " << c.totals[0] << ", " << c.totals[1] << ", "
          << c.totals[2] << ", " << c.totals[3];
    }
  }
}

TEST_F(ResultsSceneTest, RanksTeamsAndScoresStandInTheirPlaces) {
  const int32_t totals[4] = {30, 30, -20, 7};
  SeriesState series = WithTotals(totals);
  series.team[2] = 12;  // a player team
  GameSettings settings;
  LoadFixtureFont(settings.fontGlyphs);
  ResultsScreen screen;
  screen.SetUp(settings, series);
  ClearScreen();
  screen.Draw();
  std::vector<ShownText> texts = {{u"やっつけ　けっかはっぴょう", 104, 40}};
  const char16_t* ranks[4] = {u"１", u"１", u"４", u"３"};
  // Totals x 100, right-aligned on x 200; a negative one with its minus sign in front.
  const ShownText scores[4] = {{u"３０００", 176, 80}, {u"３０００", 176, 120},
                               {u"ー２０００", 168, 160}, {u"７００", 184, 200}};
  for (int p = 0; p < 4; ++p) {
    const int y = 64 + 40 * p;
    texts.push_back({ranks[p], 112, y});
    texts.push_back({u"とう", 120, y});
    texts.push_back({GetTeamName(series.team[p]), 144, y});
    texts.push_back({u"ＳＣＯＲＥ", 152, y + 8});
    texts.push_back(scores[p]);
  }
  for (const ShownText& t : texts) EXPECT_TRUE(TextShown(t));
  EXPECT_EQ(PixelsOtherThan(MakeColor(48, 80, 128)), LitPixelsOf(texts))
      << "nothing but these texts on the plain background";
}

TEST_F(ResultsSceneTest, AHeldWhenOpenedMustBeReleasedFirst) {
  SceneContext context = LoadedContext();
  // Z held from the first frame to frame 5, pressed again on frame 8.
  const long start = headless::FrameNumber();
  headless::OnFrame([start](long absolute) {
    const long frame = absolute - start;
    headless::SetKeyDown(kKeyboardZ, frame <= 5 || frame == 8);
    // Ends a scene that missed the new press, so that the test fails on the frame count instead of
    // hanging.
    if (frame > 30) headless::RequestQuit();
  });
  const long before = headless::PresentedFrames();
  EXPECT_EQ(RunResultsScene(context), 0);
  EXPECT_EQ(headless::PresentedFrames() - before, 8) << "leaves after the frame of the new press";
}

TEST_F(ResultsSceneTest, EscapeLeavesWithOne) {
  SceneContext context = LoadedContext();
  ScriptKeysFromNow({{3, kScanEscape}});
  EXPECT_EQ(RunResultsScene(context), 1);
}

TEST_F(ResultsSceneTest, Screenshot) {
  SceneContext context = LoadedContext();
  const int32_t totals[4] = {30, 30, -20, 10};
  context.series = WithTotals(totals);
  context.series.team[1] = 13;
  context.series.team[3] = 3;
  ScriptKeysFromNow({}, 3);
  RunResultsScene(context);
  SaveTestScreenshot("results");
  // One sixtieth of a second in microseconds: 1000000 / 60, rounded down.
  EXPECT_EQ(context.frameLength, 16666) << "the picture's last frame shows 60 FPS";
}

}  // namespace

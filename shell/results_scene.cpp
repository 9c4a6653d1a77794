/*
 * Shows the four players' series totals with their ranks until player 1 presses A. SetUp copies
 * the settings and series and works out totals and ranks once; Update only watches for that press,
 * and Draw reads what SetUp left, so SetUp has to run first.
 */
#include "shell/results_scene.h"

#include "core/font.h"
#include "core/input.h"
#include "core/roster.h"
#include "platform/platform.h"
#include "shell/menu_common.h"
#include "shell/scene_runner.h"
#include "shell/scenes.h"

void ResultsScreen::SetUp(GameSettings withSettings, SeriesState withSeries) {
  settings = withSettings;
  series = withSeries;
  for (int p = 0; p < 4; ++p) {
    actors[p].playerIndex = static_cast<int16_t>(p);
    actors[p].actionState = 0;
    total[p] = SeriesTotal(series, p);
  }
  // Ranks compare all four totals, so this waits until the loop has filled them.
  RankTotals(total, rank);
}

void ResultsScreen::Update() {
  KeyMap map;
  SampleActorInput(actors[0], CopyKeyMap(map, settings, 0), ReadPadRecord());
  if (actors[0].PressedA()) done = 1;
}

void ResultsScreen::Draw() const {
  const int32_t* glyphs = settings.fontGlyphs;
  PaintBox(0, 0, 368, 272, MakeColor(48, 80, 128), 1);
  DrawFontString(u"やっつけ　けっかはっぴょう", 104, 40, glyphs);
  for (int p = 0; p < 4; ++p) {
    const int16_t y = static_cast<int16_t>(64 + 40 * p);
    DrawNumber(rank[p], 112, y, glyphs);
    DrawFontString(u"とう", 120, y, glyphs);
    DrawFontString(GetTeamName(series.team[p]), 144, y, glyphs);
    DrawFontString(u"ＳＣＯＲＥ", 152, static_cast<int16_t>(y + 8), glyphs);
    // The score shown is a hundred times the total: 37 reads 3700.
    DrawNumber(total[p] * 100, 200, static_cast<int16_t>(y + 16), glyphs);
  }
}

int16_t RunResultsScene(SceneContext& context) {
  ResultsScreen screen;
  screen.SetUp(context.settings, context.series);
  return RunMenuScene(context, screen, SceneEscape::kLeaves, LeaveNothing{});
}

#include "shell/exhibition_scene.h"

#include <gtest/gtest.h>

#include "core/roster.h"
#include "shell/menu_common.h"
#include "support/headless_fixture.h"
#include "tests/shell/menu_test_support.h"

using namespace menu_test;

namespace {

class ExhibitionTest : public HeadlessTest {
 protected:
  void WithJoypads(int count) {
    headless::SetJoypadCount(count);
    RestartPlatform();
  }
  SystemSound sounds_[2] = {{0, 0, 3}, {0, 0, 4}};
};

TEST_F(ExhibitionTest, PlayersRowOffersOnlyConnectedPads) {
  struct Case {
    int pads;
    int button;
    int16_t from, to;
  };
  const Case cases[] = {
      {0, kButtonRight, 1, 5}, {0, kButtonLeft, 5, 1}, {0, kButtonLeft, 1, 5},
      {1, kButtonRight, 1, 5}, {1, kButtonLeft, 5, 1}, {1, kButtonRight, 5, 1},
      {2, kButtonRight, 1, 2}, {2, kButtonRight, 2, 5}, {2, kButtonLeft, 5, 2},
      {4, kButtonRight, 3, 4}, {4, kButtonRight, 4, 5}, {4, kButtonLeft, 5, 4},
      {3, kButtonLeft, 5, 3},  {3, kButtonLeft, 2, 1},
  };
  for (const Case& c : cases) {
    WithJoypads(c.pads);
    ExhibitionScreen screen(GameSettings(), sounds_);
    screen.players = c.from;
    screen.HandleRuleInput(Pressing({c.button}));
    EXPECT_EQ(screen.players, c.to) << c.pads << " pads, from " << c.from << " button " << c.button;
    EXPECT_EQ(screen.sounds[kSoundCursor].request, 1);
  }
}

TEST_F(ExhibitionTest, MatchesStepByOneOrByTenWithSelectHeld) {
  struct Case {
    int16_t from;
    int button;
    bool select;
    int16_t to;
  };
  const Case cases[] = {
      {95, kButtonRight, true, 5},  {90, kButtonRight, true, 1},  {5, kButtonLeft, true, 95},
      {10, kButtonLeft, true, 99},  {42, kButtonRight, true, 52}, {99, kButtonRight, false, 1},
      {1, kButtonLeft, false, 99},  {6, kButtonRight, false, 7},
  };
  for (const Case& c : cases) {
    ExhibitionScreen screen(GameSettings(), sounds_);
    screen.state = kExhibitionRules;
    screen.mode = kModeDanmaku;
    screen.matches[kModeDanmaku] = c.from;
    if (c.select) {
      screen.HandleRuleInput(Pressing({c.button}, {kButtonSelect}));
    } else {
      screen.HandleRuleInput(Pressing({c.button}));
    }
    EXPECT_EQ(screen.matches[kModeDanmaku], c.to)
        << "from " << c.from << (c.select ? " with select" : "") << " button " << c.button;
    EXPECT_EQ(screen.matches[kModeFighting], GameSettings().matchesKK) << "other modes keep theirs";
  }
}

TEST_F(ExhibitionTest, SelectStepsByTenOnAJoypad) {
  WithJoypads(1);
  ExhibitionScreen screen(GameSettings(), sounds_);
  screen.state = kExhibitionRules;
  const int16_t start = screen.matches[kModeFighting];
  const int frames[][2] = {{kPadSelect, 0}, {kPadSelect | kPadRight, 0}, {kPadSelect, 0},
                           {kPadSelect | kPadRight, 0}, {0, 0}, {kPadRight, 0}};
  for (const auto& f : frames) {
    headless::SetPadBits(1, f[0]);
    FrameBoundary();
    screen.Update();
  }
  EXPECT_EQ(screen.matches[kModeFighting], start + 21);
}

TEST_F(ExhibitionTest, TagPairingTexts) {
  const char16_t* texts[13] = {
      u"１２　ＶＳ　３４",         u"１３　ＶＳ　２４",         u"１４　ＶＳ　２３",
      u"１　ＶＳ　２３４",         u"２　ＶＳ　１３４",         u"３　ＶＳ　１２４",
      u"４　ＶＳ　１２３",         u"１２　ＶＳ　３　ＶＳ　４", u"１３　ＶＳ　２　ＶＳ　４",
      u"１４　ＶＳ　２　ＶＳ　３", u"１　ＶＳ　２３　ＶＳ　４", u"１　ＶＳ　２４　ＶＳ　３",
      u"１　ＶＳ　２　ＶＳ　３４"};
  for (int16_t p = 0; p < 13; ++p) {
    EXPECT_EQ(PairingText(p), texts[p]) << "pairing " << p;
    EXPECT_EQ(SidesOfPairing(p), p < 7 ? 2 : 3) << "pairing " << p;
  }
  EXPECT_EQ(SidesOfPairing(13), 4);
  EXPECT_EQ(PairingText(13), u"");
  const char16_t* modes[4] = {u"かちぬきかくとう", u"くろすかんとりー", u"てんがいわりきょうそう",
                              u"ですだんまくごっこ"};
  for (int16_t m = 0; m < 4; ++m) EXPECT_EQ(ModeName(m), modes[m]);
}

TEST_F(ExhibitionTest, TagPairingRow) {
  ExhibitionScreen screen(GameSettings(), sounds_);
  screen.state = kExhibitionRules;
  screen.rulesRow = 2;
  ASSERT_EQ(screen.sides, 4);
  ASSERT_EQ(screen.pairing, 13);
  screen.HandleRuleInput(Pressing({kButtonRight}));
  EXPECT_EQ(screen.pairing, 13) << "no tags: right changes nothing";
  EXPECT_EQ(screen.sounds[kSoundCursor].request, 0);

  const int16_t sidesCycle[][2] = {{2, 0}, {3, 7}, {4, 13}, {2, 0}};
  for (const auto& [sides, pairing] : sidesCycle) {
    screen.HandleRuleInput(Pressing({kButtonSelect}));
    EXPECT_EQ(screen.sides, sides);
    EXPECT_EQ(screen.pairing, pairing);
  }
  screen.HandleRuleInput(Pressing({kButtonLeft}));
  EXPECT_EQ(screen.pairing, 6) << "two sides wrap 0..6";
  screen.HandleRuleInput(Pressing({kButtonRight}));
  EXPECT_EQ(screen.pairing, 0);
  screen.HandleRuleInput(Pressing({kButtonSelect}));
  screen.HandleRuleInput(Pressing({kButtonLeft}));
  EXPECT_EQ(screen.pairing, 12) << "three sides wrap 7..12";

  // The ceiling-break race keeps its own pairing and never goes untagged.
  screen.mode = kModeCeilingBreak;
  ASSERT_EQ(screen.sidesTW, 2);
  screen.HandleRuleInput(Pressing({kButtonSelect}));
  EXPECT_EQ(screen.sidesTW, 3);
  EXPECT_EQ(screen.pairingTW, 7);
  screen.HandleRuleInput(Pressing({kButtonSelect}));
  EXPECT_EQ(screen.sidesTW, 2);
  EXPECT_EQ(screen.pairingTW, 0);
  EXPECT_EQ(screen.pairing, 12) << "the other modes' pairing is untouched";
}

TEST_F(ExhibitionTest, RuleStatesAndTheirKeys) {
  ExhibitionScreen screen(GameSettings(), sounds_);
  // B anywhere in the rules plays no sound.
  const int16_t backs[][2] = {{kExhibitionPlayersMode, kExhibitionBack},
                              {kExhibitionRules, kExhibitionPlayersMode},
                              {kExhibitionOptions, kExhibitionRules},
                              {kExhibitionConfirm, kExhibitionOptions}};
  for (const auto& [from, to] : backs) {
    screen.state = from;
    screen.HandleRuleInput(Pressing({kButtonB}));
    EXPECT_EQ(screen.state, to) << "B in state " << from;
    EXPECT_EQ(screen.sounds[0].request + screen.sounds[1].request, 0) << "B in state " << from;
  }
  // The fall-out row exists in the fighting mode only.
  screen.state = kExhibitionOptions;
  screen.optionsRow = 0;
  screen.HandleRuleInput(Pressing({kButtonUp}));
  EXPECT_EQ(screen.optionsRow, 2);
  screen.mode = kModeRace;
  screen.optionsRow = 0;
  screen.HandleRuleInput(Pressing({kButtonUp}));
  EXPECT_EQ(screen.optionsRow, 1);
  screen.HandleRuleInput(Pressing({kButtonRight}));
  EXPECT_EQ(screen.spellCards, 2);
  screen.HandleRuleInput(Pressing({kButtonRight}));
  EXPECT_EQ(screen.spellCards, 0);
}

TEST_F(ExhibitionTest, StartGoesStraightToTeamEditing) {
  WithJoypads(1);
  ExhibitionScreen screen(GameSettings(), sounds_);
  screen.mode = kModeCeilingBreak;
  headless::SetPadBits(1, 0);
  FrameBoundary();
  screen.Update();
  headless::SetPadBits(1, kPadStart);
  FrameBoundary();
  screen.Update();
  EXPECT_EQ(screen.state, kExhibitionTeamEdit);
  EXPECT_EQ(screen.teamEdit.step, kEditQuestion);
  EXPECT_EQ(screen.sounds[kSoundDecide].request, 1);
  EXPECT_EQ(screen.mode, kModeCeilingBreak);
}

TEST_F(ExhibitionTest, LineupItemsAndGauges) {
  SeriesState series;
  // Roster 1 has the stick (code 54) in every slot; 9 and 38 carry theirs (codes 106,
  // 86) as captains only; 15 has code 81; 59 and 60 are no characters.
  const int16_t lineup[4][6] = {{1, 9, 9, 38, 15, 0}, {38, 1, 59, 60, 0, 0}, {}, {}};
  const int16_t kinds[4][6] = {{4, 7, 0, 0, 6, 0}, {12, 4, 0, 0, 0, 0}, {}, {}};
  for (int p = 0; p < 4; ++p) {
    for (int s = 0; s < 6; ++s) series.lineup[p][s] = lineup[p][s];
  }
  DeriveLineupItems(series);
  for (int p = 0; p < 2; ++p) {
    for (int16_t s = 0; s < 6; ++s) {
      EXPECT_EQ(series.itemKind[p][s], kinds[p][s]) << "player " << p + 1 << " slot " << s;
      CharacterAttributes words;
      LoadCharacterAttributes(lineup[p][s], words, s);
      EXPECT_EQ(series.gauge[p][s], words.words[kAttrBaseVitality]);
    }
  }
  EXPECT_EQ(series.gauge[0][5], 200) << "roster 0 as a member";
  EXPECT_EQ(series.gauge[1][2], 0) << "roster 59 has no vitality";
  EXPECT_EQ(series.gauge[1][3], 0) << "roster 60 has no vitality";
}

TEST_F(ExhibitionTest, FinishWritesPlayersRulesAndLineups) {
  const int live = headless::LiveGraphics();
  ExhibitionScreen screen(GameSettings(), sounds_);
  screen.players = 2;
  screen.time[kModeDanmaku] = 0;
  screen.music[kModeRace] = 7;
  screen.teamEdit.team[0] = 3;
  for (int s = 0; s < 6; ++s) screen.teamEdit.lineup[0][s] = static_cast<int16_t>(18 + s);
  GameSettings settings;
  SeriesState series;
  screen.Finish(settings, series);
  EXPECT_EQ(settings.playerKind[0], 1);
  EXPECT_EQ(settings.playerKind[1], 1);
  EXPECT_EQ(settings.playerKind[2], 2);
  EXPECT_EQ(settings.timeLimitDG, 0);
  EXPECT_EQ(settings.musicChoice[kModeRace], 7);
  EXPECT_EQ(series.team[0], 3);
  EXPECT_EQ(series.lineup[0][5], 23);
  EXPECT_EQ(headless::LiveGraphics(), live) << "every picture and cell is released";

  ExhibitionScreen allCpu(GameSettings(), sounds_);
  allCpu.players = kAllCpu;
  allCpu.Finish(settings, series);
  for (int p = 0; p < 4; ++p) EXPECT_EQ(settings.playerKind[p], 2) << "player " << p + 1;
}

class ExhibitionRunnerTest : public HeadlessTest {};

TEST_F(ExhibitionRunnerTest, EscapeInAnyStateReturnsToTheTitle) {
  // Escape after 0, 1, 2 and 3 confirmations with A.
  for (int confirms = 0; confirms <= 4; ++confirms) {
    SceneContext context = LoadedContext();
    std::vector<std::pair<long, int>> taps;
    for (int k = 0; k < confirms; ++k) taps.push_back({2 + 2 * k, kKeyboardZ});
    taps.push_back({2 + 2 * confirms, kScanEscape});
    ScriptKeysFromNow(taps, 100);
    const int live = headless::LiveGraphics();
    EXPECT_EQ(RunExhibitionScene(context), 1) << "after " << confirms << " confirmations";
    EXPECT_EQ(context.series.matchNumber, 1);
    EXPECT_EQ(headless::LiveGraphics(), live) << "the screen releases all it loaded";
  }
}

}  // namespace

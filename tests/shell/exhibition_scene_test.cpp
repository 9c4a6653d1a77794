/*
 * Covers the screen on which an exhibition match is set up, from the number of players to the way
 * into team editing. Most cases put an ExhibitionScreen into a chosen state and row, feed one set
 * of buttons to HandleRuleInput and compare the value, the next state and the sound requests. A
 * few go through Update with a joypad, one compares the drawn texts pixel by pixel, and the last
 * ones run the whole scene on scripted keys. The state decides which row field is read, and the
 * mode decides which matches, time, music and pairing are edited, so a case sets both before the
 * input.
 */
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
  // The restart makes the platform come up with the new number of pads, so a screen has to be
  // built after this call.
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
  // The value is the number of human players, and 5 means that all are CPU players. The row runs
  // from 1 up to the number of pads and then jumps to 5: two pads give 1, 2, 5. Without a pad 1 is
  // still offered, so the row is never down to a single choice.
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
    // State and row are left alone, because a new screen already stands on the players' row.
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
  // Steps of ten wrap by a hundred: 95 goes over 105 to 5, and 5 goes over -5 to 95. Zero is not a
  // valid count, so 90 to the right lands on 1 and 10 to the left on 99. Single steps run through
  // 1..99.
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
      // The second list holds buttons that were already down. Select in the first list would be a
      // new press, which also asks for the decide sound.
      screen.HandleRuleInput(Pressing({c.button}, {kButtonSelect}));
    } else {
      screen.HandleRuleInput(Pressing({c.button}));
    }
    EXPECT_EQ(screen.matches[kModeDanmaku], c.to)
        << "from " << c.from << (c.select ? " with select" : "") << " button " << c.button;
    // The count is kept per mode, so a step in one mode must leave the default of another as it
    // was.
    EXPECT_EQ(screen.matches[kModeFighting], GameSettings().matchesKK) << "other modes keep theirs";
  }
}

TEST_F(ExhibitionTest, SelectStepsByTenOnAJoypad) {
  WithJoypads(1);
  ExhibitionScreen screen(GameSettings(), sounds_);
  screen.state = kExhibitionRules;
  const int16_t start = screen.matches[kModeFighting];
  // Right goes down twice while Select is held and once without it, which makes 10 + 10 + 1 = 21.
  // The frames between release Right, so each one counts as a new press. The default must be at
  // most 78, or the sum would wrap.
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
  // Pairings 0..6 have two sides and 7..12 have three. 13 stands for no tags: four sides and an
  // empty text.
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

  // Select moves the sides from 4 to 2, 3 and back to 4, and each change sets the pairing to the
  // first one of the new range: 0, 7 or 13. An old pairing can therefore not outlive its number of
  // sides.
  const int16_t sidesCycle[][2] = {{2, 0}, {3, 7}, {4, 13}, {2, 0}};
  for (const auto& [sides, pairing] : sidesCycle) {
    screen.HandleRuleInput(Pressing({kButtonSelect}));
    EXPECT_EQ(screen.sides, sides);
    EXPECT_EQ(screen.pairing, pairing);
  }
  // The cycle ended on two sides with pairing 0, so one step to the left has to wrap to 6.
  screen.HandleRuleInput(Pressing({kButtonLeft}));
  EXPECT_EQ(screen.pairing, 6) << "two sides wrap 0..6";
  screen.HandleRuleInput(Pressing({kButtonRight}));
  EXPECT_EQ(screen.pairing, 0);
  // Goes from two sides to three, which sets pairing 7, the lowest of its range. The step to the
  // left then wraps to 12.
  screen.HandleRuleInput(Pressing({kButtonSelect}));
  screen.HandleRuleInput(Pressing({kButtonLeft}));
  EXPECT_EQ(screen.pairing, 12) << "three sides wrap 7..12";

  // The ceiling-break race keeps its own pairing and never goes untagged.
  screen.mode = kModeCeilingBreak;
  ASSERT_EQ(screen.sidesTW, 2);
  // In this mode Select only switches between two and three sides: first to pairing 7, then back
  // to pairing 0.
  screen.HandleRuleInput(Pressing({kButtonSelect}));
  EXPECT_EQ(screen.sidesTW, 3);
  EXPECT_EQ(screen.pairingTW, 7);
  screen.HandleRuleInput(Pressing({kButtonSelect}));
  EXPECT_EQ(screen.sidesTW, 2);
  EXPECT_EQ(screen.pairingTW, 0);
  EXPECT_EQ(screen.pairing, 12) << "the other modes' pairing is untouched";
}

TEST_F(ExhibitionTest, SelectOnTheFrameOfAStepActsAsWell) {
  // The step is taken first and Select acts after it, so both leave a trace. On the matches row
  // the new press of Select already makes it a step of ten, while sides and pairing stay.
  struct Case {
    const char* name;
    int16_t row, mode, sides, pairing, matches;
    int button;
    int16_t sidesAfter, pairingAfter, matchesAfter;
    int cursor, decide;  // the sound requests expected
  };
  // In the third case pairing 3 steps to 4, then the change from two sides to three sets it to 7;
  // only the cursor sound tells of the step. Without tags there is nothing to step, so just the
  // decide sound is asked for.
  const Case cases[] = {
      {"matches: step of ten and the decide sound", 0, kModeFighting, 4, 13, 12, kButtonRight,
       4, 13, 22, 1, 1},
      {"matches, left", 0, kModeRace, 4, 13, 5, kButtonLeft, 4, 13, 95, 1, 1},
      {"pairing steps, then the sides change", 2, kModeFighting, 2, 3, 6, kButtonRight, 3, 7, 6,
       1, 1},
      {"no tags: nothing to step, the sides change", 2, kModeDanmaku, 4, 13, 6, kButtonLeft, 2,
       0, 6, 0, 1},
      {"the ceiling-break race's own pairing", 2, kModeCeilingBreak, 3, 9, 6, kButtonRight, 2,
       0, 6, 1, 1},
  };
  for (const Case& c : cases) {
    ExhibitionScreen screen(GameSettings(), sounds_);
    screen.state = kExhibitionRules;
    screen.rulesRow = c.row;
    screen.mode = c.mode;
    // The references point into the screen, so the lines below set and read whichever pair of
    // fields the mode uses.
    int16_t& sides = c.mode == kModeCeilingBreak ? screen.sidesTW : screen.sides;
    int16_t& pairing = c.mode == kModeCeilingBreak ? screen.pairingTW : screen.pairing;
    sides = c.sides;
    pairing = c.pairing;
    screen.matches[c.mode] = c.matches;
    // Both buttons are new presses here, unlike the case where Select is held from an earlier
    // frame.
    screen.HandleRuleInput(Pressing({c.button, kButtonSelect}));
    EXPECT_EQ(sides, c.sidesAfter) << c.name;
    EXPECT_EQ(pairing, c.pairingAfter) << c.name;
    EXPECT_EQ(screen.matches[c.mode], c.matchesAfter) << c.name;
    EXPECT_EQ(screen.sounds[kSoundCursor].request, c.cursor) << c.name << ": cursor sound";
    EXPECT_EQ(screen.sounds[kSoundDecide].request, c.decide) << c.name << ": decide sound";
  }
}

TEST_F(ExhibitionTest, RuleStatesAndTheirKeys) {
  ExhibitionScreen screen(GameSettings(), sounds_);
  // B anywhere in the rules plays no sound.
  const int16_t backs[][2] = {{kExhibitionPlayersMode, kExhibitionBack},
                              {kExhibitionRules, kExhibitionPlayersMode},
                              {kExhibitionOptions, kExhibitionRules},
                              {kExhibitionConfirm, kExhibitionOptions}};
  // B goes back by one state at a time, and from the first state it leaves through
  // kExhibitionBack. The same screen serves all four, so a request raised by an earlier one would
  // show up in the later checks as well.
  for (const auto& [from, to] : backs) {
    screen.state = from;
    screen.HandleRuleInput(Pressing({kButtonB}));
    EXPECT_EQ(screen.state, to) << "B in state " << from;
    EXPECT_EQ(screen.sounds[0].request + screen.sounds[1].request, 0) << "B in state " << from;
  }
  // The fall-out row exists in the fighting mode only.
  screen.state = kExhibitionOptions;
  // Up from the top row wraps to the last row, so the row reached tells how many there are: 2 in
  // the fighting mode and 1 in the race.
  screen.optionsRow = 0;
  screen.HandleRuleInput(Pressing({kButtonUp}));
  EXPECT_EQ(screen.optionsRow, 2);
  screen.mode = kModeRace;
  screen.optionsRow = 0;
  screen.HandleRuleInput(Pressing({kButtonUp}));
  EXPECT_EQ(screen.optionsRow, 1);
  // The cursor is now on row 1, the spell cards. They begin at their default 1, so two presses
  // show the step to 2 and the wrap to 0.
  screen.HandleRuleInput(Pressing({kButtonRight}));
  EXPECT_EQ(screen.spellCards, 2);
  screen.HandleRuleInput(Pressing({kButtonRight}));
  EXPECT_EQ(screen.spellCards, 0);
}

TEST_F(ExhibitionTest, RuleValuesWrapInTheirRanges) {
  // The order must match the array of pointers built below, because a Value serves as its index.
  enum Value { kMode, kTime, kMusic, kInvincibility, kSpellCards, kFallOut };
  struct Case {
    int16_t state, row;
    Value value;
    int16_t from;
    int button;
    int16_t to;
  };
  // The rows pin down these ranges: mode 0..3, time 0..9, music 0..7, invincibility and spell
  // cards 0..2, fall-out 0..1. For most values both ends are crossed, and some steps stay inside
  // the range to show that it moves by one.
  const Case cases[] = {
      {kExhibitionPlayersMode, 1, kMode, 3, kButtonRight, 0},
      {kExhibitionPlayersMode, 1, kMode, 0, kButtonLeft, 3},
      {kExhibitionPlayersMode, 1, kMode, 1, kButtonRight, 2},
      {kExhibitionRules, 1, kTime, 9, kButtonRight, 0},
      {kExhibitionRules, 1, kTime, 0, kButtonLeft, 9},
      {kExhibitionRules, 1, kTime, 4, kButtonLeft, 3},
      {kExhibitionRules, 3, kMusic, 7, kButtonRight, 0},
      {kExhibitionRules, 3, kMusic, 0, kButtonLeft, 7},
      {kExhibitionRules, 3, kMusic, 5, kButtonRight, 6},
      {kExhibitionOptions, 0, kInvincibility, 2, kButtonRight, 0},
      {kExhibitionOptions, 0, kInvincibility, 0, kButtonLeft, 2},
      {kExhibitionOptions, 1, kSpellCards, 1, kButtonLeft, 0},
      {kExhibitionOptions, 2, kFallOut, 1, kButtonRight, 0},
      {kExhibitionOptions, 2, kFallOut, 0, kButtonLeft, 1},
  };
  for (const Case& c : cases) {
    ExhibitionScreen screen(GameSettings(), sounds_);
    screen.state = c.state;
    // The state picks the row field that is read, so all three can hold the same number.
    screen.playersModeRow = screen.rulesRow = screen.optionsRow = c.row;
    // Time and music are stored per mode and the fall-out row exists only in the fighting mode, so
    // the mode stays there unless it is the value being changed.
    screen.mode = c.value == kMode ? c.from : static_cast<int16_t>(kModeFighting);
    int16_t* values[] = {&screen.mode, &screen.time[kModeFighting], &screen.music[kModeFighting],
                         &screen.invincibility, &screen.spellCards, &screen.fallOut};
    *values[c.value] = c.from;
    screen.HandleRuleInput(Pressing({c.button}));
    EXPECT_EQ(*values[c.value], c.to)
        << "state " << c.state << " row " << c.row << " from " << c.from << " button " << c.button;
    EXPECT_EQ(screen.sounds[kSoundCursor].request, 1) << "every change plays the cursor sound";
    EXPECT_EQ(screen.state, c.state);
  }
}

TEST_F(ExhibitionTest, ConfirmingEachStateAndStartFromAnyOfThem) {
  struct Case {
    int16_t state;
    int button;
    int16_t next;
  };
  // A moves on by one state, while Start jumps from any of the four to team editing. Either way
  // the decide sound is asked for once.
  const Case cases[] = {
      {kExhibitionPlayersMode, kButtonA, kExhibitionRules},
      {kExhibitionRules, kButtonA, kExhibitionOptions},
      {kExhibitionOptions, kButtonA, kExhibitionConfirm},
      {kExhibitionConfirm, kButtonA, kExhibitionTeamEdit},
      {kExhibitionPlayersMode, kButtonStart, kExhibitionTeamEdit},
      {kExhibitionRules, kButtonStart, kExhibitionTeamEdit},
      {kExhibitionOptions, kButtonStart, kExhibitionTeamEdit},
      {kExhibitionConfirm, kButtonStart, kExhibitionTeamEdit},
  };
  for (const Case& c : cases) {
    ExhibitionScreen screen(GameSettings(), sounds_);
    screen.state = c.state;
    // The rows start away from 0, otherwise a reset to the top on entering the next state could
    // not be seen.
    screen.rulesRow = 3;
    screen.optionsRow = 1;
    screen.teamEdit.step = kEditConfirm;  // leftovers of an earlier visit
    screen.teamEdit.team[0] = 4;
    screen.HandleRuleInput(Pressing({c.button}));
    if (screen.stepDone != 0) {  // as the update does after the input
      screen.stepDone = 0;
      screen.state = kExhibitionTeamEdit;
    }
    EXPECT_EQ(screen.state, c.next) << "state " << c.state << " button " << c.button;
    EXPECT_EQ(screen.sounds[kSoundDecide].request, 1) << "state " << c.state << " button " << c.button;
    if (c.next == kExhibitionRules) {
      EXPECT_EQ(screen.rulesRow, 0) << "the rules start at the top";
    }
    if (c.next == kExhibitionOptions) {
      EXPECT_EQ(screen.optionsRow, 0) << "the options start at the top";
    }
    if (c.next == kExhibitionTeamEdit) {
      // The step and the team set above have to be gone, so nothing chosen on an earlier visit
      // shows up when team editing opens again.
      EXPECT_EQ(screen.teamEdit.step, kEditQuestion) << "team editing starts afresh";
      EXPECT_EQ(screen.teamEdit.team[0], kNoTeam);
    }
  }
}

TEST_F(ExhibitionTest, StartGoesStraightToTeamEditing) {
  WithJoypads(1);
  ExhibitionScreen screen(GameSettings(), sounds_);
  screen.mode = kModeCeilingBreak;
  // This case takes the whole way from the pad through Update. An empty frame comes first, so
  // Start goes down as a new press.
  headless::SetPadBits(1, 0);
  FrameBoundary();
  screen.Update();
  headless::SetPadBits(1, kPadStart);
  FrameBoundary();
  screen.Update();
  EXPECT_EQ(screen.state, kExhibitionTeamEdit);
  EXPECT_EQ(screen.teamEdit.step, kEditQuestion);
  EXPECT_EQ(screen.sounds[kSoundDecide].request, 1);
  // Jumping ahead must keep the rules already chosen, here a mode other than the default.
  EXPECT_EQ(screen.mode, kModeCeilingBreak);
}

TEST_F(ExhibitionTest, RuleTextsStandInTheirPlaces) {
  // One row describes a whole screen: where the cursor stands, the value of each rule, and the
  // texts that follow from them.
  struct Case {
    int16_t state, row, players, mode, matches, time, music, pairing, invincibility, spellCards,
        fallOut;
    std::vector<ShownText> texts;  // beside the music labels and the fixed rows
  };
  // The arrows show the values. Players stand at x = 160 + 24 * (n - 1), so 2 gives 184 and all
  // CPU, being 5, gives 256. Invincibility and spell cards use 160 + 48 * v, so 2 gives 256. Music
  // 0..4 lies on y 136 and 5..7 on y 144, with the arrow 8 pixels left of its label. Match counts
  // are right-aligned: 12 starts at 160 and 3 at 168.
  const Case cases[] = {
      {kExhibitionRules, 2, 2, kModeFighting, 12, 3, 6, 9, 2, 0, 1,
       {{u"→", 72, 120}, {u"→", 184, 48}, {u"かちぬきかくとう", 160, 64}, {u"１２", 160, 88},
        {u"３", 160, 104}, {u"：００", 168, 104}, {u"→", 184, 144}, {u"３", 160, 120},
        {u"たっぐ", 168, 120}, {u"１４　ＶＳ　２　ＶＳ　３", 200, 120}, {u"→", 256, 168},
        {u"→", 160, 184}, {u"てんらくし", 80, 200}, {u"する　　　　しない", 216, 200},
        {u"→", 256, 200}}},
      // No time limit, no tags, all CPU; the fall-out row belongs to the fighting mode.
      {kExhibitionPlayersMode, 1, kAllCpu, kModeRace, 3, 0, 0, 13, 0, 1, 0,
       {{u"→", 72, 64}, {u"→", 256, 48}, {u"くろすかんとりー", 160, 64}, {u"３", 168, 88},
        {u"なし", 160, 104}, {u"→", 160, 136}, {u"たっぐなし", 160, 120}, {u"→", 160, 168},
        {u"→", 208, 184}}},
      // The frame that leaves for the title with B keeps the arrow on the players' rows.
      {kExhibitionBack, 1, 1, kModeFighting, 6, 3, 0, 13, 1, 1, 0,
       {{u"→", 72, 64}, {u"→", 160, 48}, {u"かちぬきかくとう", 160, 64}, {u"６", 168, 88},
        {u"３", 160, 104}, {u"：００", 168, 104}, {u"→", 160, 136}, {u"たっぐなし", 160, 120},
        {u"→", 208, 168}, {u"→", 208, 184}, {u"てんらくし", 80, 200},
        {u"する　　　　しない", 216, 200}, {u"→", 208, 200}}},
      // The ceiling-break race shows its own pairing.
      {kExhibitionConfirm, 0, 1, kModeCeilingBreak, 99, 9, 7, 0, 1, 2, 0,
       {{u"→", 72, 240}, {u"→", 160, 48}, {u"てんがいわりきょうそう", 160, 64}, {u"９９", 160, 88},
        {u"９", 160, 104}, {u"：００", 168, 104}, {u"→", 216, 144}, {u"２", 160, 120},
        {u"たっぐ", 168, 120}, {u"１２　ＶＳ　３４", 200, 120}, {u"→", 208, 168},
        {u"→", 256, 184}}},
  };
  for (const Case& c : cases) {
    GameSettings settings;
    LoadFixtureFont(settings.fontGlyphs);
    // The pairing that the mode does not use gets another valid value, 5 or 7, so drawing the
    // wrong one would show a different text.
    settings.tagPairing = c.mode == kModeCeilingBreak ? 5 : c.pairing;
    settings.tagPairingTW = c.mode == kModeCeilingBreak ? c.pairing : 7;
    // The pairing goes in through the settings, because the constructor also has to find the
    // number of sides: pairing 9 must show as three sides without anyone setting them here.
    ExhibitionScreen screen(settings, sounds_);
    ReleaseGraphic(screen.background, 0);
    screen.background = 0;  // the texts alone on a black screen
    // Only the row that belongs to the state is set below. The state that leaves for the title
    // shares the row of the first state, since its last frame still draws that arrow.
    screen.state = c.state;
    (c.state == kExhibitionPlayersMode || c.state == kExhibitionBack ? screen.playersModeRow
     : c.state == kExhibitionRules     ? screen.rulesRow
                                       : screen.optionsRow) = c.row;
    screen.players = c.players;
    screen.mode = c.mode;
    screen.matches[c.mode] = c.matches;
    screen.time[c.mode] = c.time;
    screen.music[c.mode] = c.music;
    screen.invincibility = c.invincibility;
    screen.spellCards = c.spellCards;
    screen.fallOut = c.fallOut;
    ClearScreen();
    screen.Draw();
    // These labels are drawn whatever the state and the values are; the texts of the case are
    // added to them.
    std::vector<ShownText> texts = {
        {u"１", 168, 136}, {u"２", 192, 136}, {u"３", 216, 136}, {u"４", 240, 136},
        {u"５", 264, 136}, {u"９", 168, 144}, {u"なし", 192, 144}, {u"？", 224, 144},
        {u"たっぐほうしき", 80, 120},
        {u"むてきじかん", 80, 168}, {u"なし　　　　ふつう　　　ながい", 168, 168},
        {u"すぺるかーど", 80, 184}, {u"なし　　　　ふつう　　　おおい", 168, 184}};
    texts.insert(texts.end(), c.texts.begin(), c.texts.end());
    for (const ShownText& t : texts) EXPECT_TRUE(TextShown(t)) << "mode " << c.mode;
    // A missing text fails the check above. Here the totals differ as soon as something extra is
    // lit or two texts share pixels.
    EXPECT_EQ(font_fixture::LitPixels(headless::BackBuffer()), LitPixelsOf(texts))
        << "mode " << c.mode << ": nothing else drawn, nothing overlapping";
  }
}

TEST_F(ExhibitionTest, LineupItemsAndGauges) {
  SeriesState series;
  // Roster 1 has the stick (code 54) in every slot; 9 and 38 carry theirs (codes 106,
  // 86) as captains only; 15 has code 81; 59 and 60 are no characters.
  const int16_t lineup[4][6] = {{1, 9, 9, 38, 15, 0}, {38, 1, 59, 60, 0, 0}, {}, {}};
  // The slot matters as well as the roster number: 9 has kind 7 in slot 1 but nothing in slot 2,
  // and 38 has kind 12 in slot 0 but nothing in slot 3. Roster 1 has kind 4 in slot 0 as well as
  // in slot 1, and 15 keeps kind 6 even in slot 4.
  const int16_t kinds[4][6] = {{4, 7, 0, 0, 6, 0}, {12, 4, 0, 0, 0, 0}, {}, {}};
  for (int p = 0; p < 4; ++p) {
    for (int s = 0; s < 6; ++s) series.lineup[p][s] = lineup[p][s];
  }
  DeriveLineupItems(series);
  // Only the first two lineups are filled, so the loop stops there.
  for (int p = 0; p < 2; ++p) {
    for (int16_t s = 0; s < 6; ++s) {
      EXPECT_EQ(series.itemKind[p][s], kinds[p][s]) << "player " << p + 1 << " slot " << s;
      CharacterAttributes words;
      // The expected gauge is read from the attributes of the same member in the same slot. The
      // slot is passed along because a captain and a plain member can have different words.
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
  // Fills the lineup with 18..23, so the last slot must arrive in the series as 23.
  for (int s = 0; s < 6; ++s) screen.teamEdit.lineup[0][s] = static_cast<int16_t>(18 + s);
  GameSettings settings;
  SeriesState series;
  screen.Finish(settings, series);
  // Two players means kind 1 for the first two and kind 2, a CPU player, from the third on.
  EXPECT_EQ(settings.playerKind[0], 1);
  EXPECT_EQ(settings.playerKind[1], 1);
  EXPECT_EQ(settings.playerKind[2], 2);
  EXPECT_EQ(settings.timeLimitDG, 0);
  EXPECT_EQ(settings.musicChoice[kModeRace], 7);
  EXPECT_EQ(series.team[0], 3);
  EXPECT_EQ(series.lineup[0][5], 23);
  // The screen object still exists at this point, so Finish itself has to release the pictures and
  // cannot leave them to the destructor.
  EXPECT_EQ(headless::LiveGraphics(), live) << "every picture and cell is released";

  ExhibitionScreen allCpu(GameSettings(), sounds_);
  allCpu.players = kAllCpu;
  // Writes into the settings of the first screen, where players 1 and 2 are still human. Finish
  // has to overwrite those kinds and not just fill in empty ones.
  allCpu.Finish(settings, series);
  for (int p = 0; p < 4; ++p) EXPECT_EQ(settings.playerKind[p], 2) << "player " << p + 1;
}

// Runs the complete scene through RunExhibitionScene with keys planned ahead by frame, so input,
// states, sounds and clean-up are checked together.
class ExhibitionRunnerTest : public HeadlessTest {};

TEST_F(ExhibitionRunnerTest, SoundsPlayOnTheFrameOfTheirKey) {
  SceneContext context = LoadedContext();
  // Taken right before the keys are scripted, so key frames and sound frames count from the same
  // point.
  const long start = headless::FrameNumber();
  // Players right (cursor), A (decide), B back (silent), then Escape.
  ScriptKeysFromNow({{3, kKeyboardRight}, {5, kKeyboardZ}, {7, kKeyboardX}, {9, kScanEscape}}, 100);
  ASSERT_EQ(RunExhibitionScene(context), 1);
  // The sounds carry the frame numbers of their keys, 3 and 5, which rules out a delay of even one
  // frame. Frame 7 is absent because going back is silent.
  const std::vector<std::pair<long, int>> expected = {{3, context.systemSounds[0].handle},
                                                      {5, context.systemSounds[1].handle}};
  EXPECT_EQ(SoundStartsSince(start), expected);
}

TEST_F(ExhibitionRunnerTest, EscapeInAnyStateReturnsToTheTitle) {
  // Escape after 0, 1, 2 and 3 confirmations with A.
  for (int confirms = 0; confirms <= 4; ++confirms) {
    SceneContext context = LoadedContext();
    std::vector<std::pair<long, int>> taps;
    for (int k = 0; k < confirms; ++k) taps.push_back({2 + 2 * k, kKeyboardZ});
    // Keys fall on every second frame: with three confirmations A comes on 2, 4 and 6 and Escape
    // on 8. The quit at 100 is never needed.
    taps.push_back({2 + 2 * confirms, kScanEscape});
    ScriptKeysFromNow(taps, 100);
    // Counted after the context is loaded, so its own pictures are part of the baseline and only
    // those of the screen must be gone at the end.
    const int live = headless::LiveGraphics();
    EXPECT_EQ(RunExhibitionScene(context), 1) << "after " << confirms << " confirmations";
    EXPECT_EQ(context.series.matchNumber, 1);
    EXPECT_EQ(headless::LiveGraphics(), live) << "the screen releases all it loaded";
  }
}

}  // namespace

/*
 * Checks the options screen at three depths. Some tests fill an OptionsScreen by hand, give it one
 * made-up sample of buttons, and read back its row, values, result and sound requests. Others draw
 * it with a font of solid coloured cells and read the glyphs from the back buffer, or feed pad
 * bits frame by frame to the key sub-screen. The last ones script keyboard taps for
 * RunOptionsScene, which loops by itself, and look at what it returns, stores and plays. Joypad
 * count and settings must be in place before LoadSettings, as the expected panel states and texts
 * follow from them.
 */
#include "shell/options_scene.h"

#include <gtest/gtest.h>

#include "shell/menu_common.h"
#include "support/headless_fixture.h"
#include "tests/shell/menu_test_support.h"

using namespace menu_test;

namespace {

class OptionsScreenTest : public HeadlessTest {
 protected:
  // Handle, request and a third number, laid out as in LoadedContext. Both requests start at 0, so
  // a 1 seen after a key press was put there by that press.
  SystemSound sounds_[2] = {{0, 0, 3}, {0, 0, 4}};
};

TEST_F(OptionsScreenTest, RowCaptionsAndValueTexts) {
  // Indexed by row number, so the order here must follow the row constants. A row added to
  // kOptionsRowCount without a caption here would leave a null pointer at the end of the array.
  const char16_t* captions[kOptionsRowCount] = {u"なんいど",         u"ＣＰＵせりふ",
                                                u"かげのひょうじ",   u"だめーじひょうじ",
                                                u"うぃんどうさいず", u"きーこんふぃぐ",
                                                u"おわり"};
  for (int16_t r = 0; r < kOptionsRowCount; ++r) EXPECT_EQ(OptionsRowCaption(r), captions[r]);

  struct Case {
    int16_t row, value;
    const char16_t* text;
  };
  // A value outside its row's range (from a foreign settings file) shows nothing; a
  // window scale of 4 is shown, as the game opens a window that size.
  const Case cases[] = {
      {kRowDifficulty, 0, u"１　いーじー"},   {kRowDifficulty, 1, u"２　のーまる"},
      {kRowDifficulty, 2, u"３　はーど"},     {kRowDifficulty, 3, u"４　べりーはーど"},
      {kRowDifficulty, 9, u""},               {kRowDifficulty, -1, u""},
      {kRowCpuDialogue, 1, u"あり"},          {kRowCpuDialogue, 0, u"なし"},
      {kRowCpuDialogue, 5, u""},              {kRowShadows, 1, u"する"},
      {kRowShadows, 0, u"しない"},            {kRowDamage, 1, u"する"},
      {kRowDamage, 0, u"しない"},             {kRowDamage, 2, u""},
      {kRowWindowScale, 1, u"１　ばい"},      {kRowWindowScale, 3, u"３　ばい"},
      {kRowWindowScale, 4, u"４　ばい"},      {kRowWindowScale, 0, u""},
      {kRowWindowScale, 5, u""},
  };
  // Each case puts its value into the field its row shows and gives the other fields values within
  // range. For {kRowDifficulty, 9} the difficulty is 9 beside a window scale of 2, and the
  // expected text is empty, so an empty result can only come from the row under test.
  for (const Case& c : cases) {
    OptionsScreen screen(sounds_);
    GameSettings settings;
    settings.difficulty = c.row == kRowDifficulty ? c.value : 1;
    settings.cpuDialogue = c.row == kRowCpuDialogue ? c.value : 1;
    settings.showShadows = c.row == kRowShadows ? c.value : 0;
    settings.showDamage = c.row == kRowDamage ? c.value : 0;
    settings.windowScale = c.row == kRowWindowScale ? c.value : 2;
    screen.LoadSettings(settings);
    EXPECT_EQ(OptionsValueText(screen, c.row), c.text) << "row " << c.row << " value " << c.value;
  }
}

TEST_F(OptionsScreenTest, ValuesWrapByTheirRowsRange) {
  struct Case {
    int16_t row, start;
    int button;
    int16_t expected;
  };
  // Right and A step up, left steps down: difficulty runs 0 to 3, the window scale 1 to 3, the
  // switches 0 and 1. From outside the range a step lands on an end: difficulty 9 goes to 0 by
  // right and to 3 by left, and scale 0 goes to 1 or 3 in the same way.
  const Case cases[] = {
      {kRowDifficulty, 3, kButtonRight, 0}, {kRowDifficulty, 0, kButtonLeft, 3},
      {kRowDifficulty, 3, kButtonA, 0},     {kRowDifficulty, 1, kButtonRight, 2},
      {kRowDifficulty, 9, kButtonRight, 0}, {kRowDifficulty, 9, kButtonLeft, 3},
      {kRowCpuDialogue, 1, kButtonRight, 0}, {kRowCpuDialogue, 0, kButtonLeft, 1},
      {kRowShadows, 0, kButtonA, 1},        {kRowDamage, 1, kButtonA, 0},
      {kRowWindowScale, 3, kButtonRight, 1}, {kRowWindowScale, 1, kButtonLeft, 3},
      {kRowWindowScale, 4, kButtonRight, 1}, {kRowWindowScale, 4, kButtonLeft, 3},
      {kRowWindowScale, 0, kButtonLeft, 3}, {kRowWindowScale, 0, kButtonRight, 1},
  };
  for (const Case& c : cases) {
    OptionsScreen screen(sounds_);
    screen.row = c.row;
    // Indexed by row number as well: the five value rows must be numbered 0 to 4 in this order.
    // The key and finish rows have no entry, so a case for either would read past the end of the
    // array.
    int16_t* values[] = {&screen.difficulty, &screen.cpuDialogue, &screen.showShadows,
                         &screen.showDamage, &screen.windowScale};
    *values[c.row] = c.start;
    screen.HandleMenuInput(Pressing({c.button}));
    EXPECT_EQ(*values[c.row], c.expected)
        << "row " << c.row << " from " << c.start << " with button " << c.button;
    EXPECT_EQ(screen.sounds[kSoundCursor].request, 1) << "a change plays the cursor sound";
    // Left, right and A must change the value without moving the arrow.
    EXPECT_EQ(screen.row, c.row);
  }
}

TEST_F(OptionsScreenTest, RowMovesAndLeaving) {
  struct Case {
    int16_t row;
    int button;
    int16_t expectedRow, expectedResult;
    uint8_t keyConfig;
    int sound;  // which request, -1 none
  };
  // Up and down wrap around the list. B first jumps to the last row and only there leaves,
  // discarding and without a sound. A on the last row leaves and keeps. Result 0 means the screen
  // stays open, which also holds when A opens the key sub-screen.
  const Case cases[] = {
      {kRowDifficulty, kButtonUp, kRowFinish, 0, 0, kSoundCursor},
      {kRowDifficulty, kButtonDown, kRowCpuDialogue, 0, 0, kSoundCursor},
      {kRowFinish, kButtonDown, kRowDifficulty, 0, 0, kSoundCursor},
      {kRowKeyConfig, kButtonUp, kRowWindowScale, 0, 0, kSoundCursor},
      {kRowShadows, kButtonB, kRowFinish, 0, 0, kSoundCursor},
      {kRowKeyConfig, kButtonB, kRowFinish, 0, 0, kSoundCursor},
      {kRowKeyConfig, kButtonA, kRowKeyConfig, 0, 1, kSoundDecide},
      {kRowFinish, kButtonA, kRowFinish, kOptionsKeep, 0, kSoundDecide},
      {kRowFinish, kButtonB, kRowFinish, kOptionsDiscard, 0, -1},
      {kRowFinish, kButtonLeft, kRowFinish, 0, 0, -1},
  };
  for (const Case& c : cases) {
    OptionsScreen screen(sounds_);
    screen.row = c.row;
    screen.HandleMenuInput(Pressing({c.button}));
    EXPECT_EQ(screen.row, c.expectedRow) << "from row " << c.row << " button " << c.button;
    EXPECT_EQ(screen.result, c.expectedResult) << "from row " << c.row << " button " << c.button;
    EXPECT_EQ(screen.keyConfig, c.keyConfig) << "from row " << c.row << " button " << c.button;
    // The sound constants double as indexes into sounds. A case with -1 matches neither index, so
    // both requests must then still be 0.
    for (int s = 0; s < 2; ++s) {
      EXPECT_EQ(screen.sounds[s].request, s == c.sound ? 1 : 0)
          << "sound " << s << " from row " << c.row << " button " << c.button;
    }
  }
}

TEST_F(OptionsScreenTest, OnlyTheFirstKeyOfTheRowsOrderActs) {
  OptionsScreen screen(sounds_);
  // Starting from 1 tells the keys apart: A gives 2, left would give 0, and down would move the
  // row.
  screen.difficulty = 1;
  // Value rows test A before left and the moves; A wins.
  screen.HandleMenuInput(Pressing({kButtonA, kButtonLeft, kButtonDown}));
  EXPECT_EQ(screen.difficulty, 2);
  EXPECT_EQ(screen.row, kRowDifficulty);
  // The last two rows test up before A.
  screen.row = kRowFinish;
  // If A were tested first here, the screen would be left with kOptionsKeep instead of moving up
  // one row.
  screen.HandleMenuInput(Pressing({kButtonA, kButtonUp}));
  EXPECT_EQ(screen.row, kRowKeyConfig);
  EXPECT_EQ(screen.result, 0);
}

TEST_F(OptionsScreenTest, PadBitLabels) {
  // A label is the button's number counted from 0x10: that is bit 4 and shows 1, 0x200 is bit 9
  // and shows 6, 0x8000 is bit 15 and shows 12. No bit, a direction bit, two bits at once (0x30)
  // and anything above 0x8000 give an empty text.
  const std::pair<int32_t, const char16_t*> cases[] = {
      {0x10, u"１"},  {0x20, u"２"},    {0x40, u"３"},   {0x200, u"６"},    {0x1000, u"９"},
      {0x2000, u"１０"}, {0x8000, u"１２"}, {0x0, u""},   {0x1, u""},        {0x8, u""},
      {0x30, u""},    {0x10000, u""},   {-1, u""},
  };
  for (const auto& [mask, text] : cases) EXPECT_EQ(FormatPadBit(mask), text) << "mask " << mask;
}

TEST_F(OptionsScreenTest, MenuTextsStandInTheirPlaces) {
  struct Case {
    int16_t difficulty, cpuDialogue, showShadows, showDamage, windowScale, row;
    std::vector<ShownText> values;  // beside the title, the captions and the arrow
  };
  // Rows stand 24 pixels apart from y 48, so the arrow for the window scale, row 4, is at 48 + 4 *
  // 24 = 144. The finish row breaks the step and stands at 200. A scale out of range loses both
  // its digit and the word beside it.
  const Case cases[] = {
      {3, 0, 1, 0, 3, kRowShadows,
       {{u"４　べりーはーど", 184, 48}, {u"なし", 184, 72}, {u"する", 184, 96},
        {u"しない", 184, 120}, {u"３", 184, 144}, {u"ばい", 200, 144}, {u"→", 72, 96}}},
      // A difficulty from a foreign file shows nothing until it is changed.
      {9, 1, 0, 1, 1, kRowFinish,
       {{u"あり", 184, 72}, {u"しない", 184, 96}, {u"する", 184, 120}, {u"１", 184, 144},
        {u"ばい", 200, 144}, {u"→", 72, 200}}},
      // A scale of 4 from the file is shown though the row offers only 1 to 3.
      {1, 1, 0, 0, 4, kRowWindowScale,
       {{u"２　のーまる", 184, 48}, {u"あり", 184, 72}, {u"しない", 184, 96},
        {u"しない", 184, 120}, {u"４", 184, 144}, {u"ばい", 200, 144}, {u"→", 72, 144}}},
      {1, 1, 0, 0, 5, kRowFinish,
       {{u"２　のーまる", 184, 48}, {u"あり", 184, 72}, {u"しない", 184, 96},
        {u"しない", 184, 120}, {u"→", 72, 200}}},
  };
  for (const Case& c : cases) {
    OptionsScreen screen(sounds_);
    GameSettings settings;
    // The fixture handles have to be in the settings before LoadSettings passes them to the
    // screen, or Draw would not use the coloured cells that TextShown reads.
    LoadFixtureFont(settings.fontGlyphs);
    settings.difficulty = c.difficulty;
    settings.cpuDialogue = c.cpuDialogue;
    settings.showShadows = c.showShadows;
    settings.showDamage = c.showDamage;
    settings.windowScale = c.windowScale;
    screen.LoadSettings(settings);
    screen.row = c.row;
    ClearScreen();
    screen.Draw();
    std::vector<ShownText> texts = {
        {u"おぷしょん", 148, 24},      {u"なんいど", 80, 48},         {u"ＣＰＵせりふ", 80, 72},
        {u"かげのひょうじ", 80, 96},   {u"だめーじひょうじ", 80, 120}, {u"うぃんどうさいず", 80, 144},
        {u"きーこんふぃぐ", 80, 168}, {u"おわり", 80, 200}};
    texts.insert(texts.end(), c.values.begin(), c.values.end());
    for (const ShownText& t : texts) EXPECT_TRUE(TextShown(t)) << "difficulty " << c.difficulty;
    // Each glyph or voicing mark fills 64 pixels, so "なんいど" counts 5 cells, or 320. A stray
    // drawing raises the total and an overlap lowers it. Fixture glyphs have no blue, so none can
    // be mistaken for this background.
    EXPECT_EQ(PixelsOtherThan(MakeColor(48, 80, 128)), LitPixelsOf(texts))
        << "nothing but these texts on the plain background, difficulty " << c.difficulty;
  }
}

class KeyConfigTest : public HeadlessTest {
 protected:
  // Call this before LoadSettings: the tests expect the confirmed flags to match the joypad count
  // as soon as the settings are loaded.
  void WithJoypads(int count) {
    headless::SetJoypadCount(count);
    RestartPlatform();
  }
  // One frame of the sub-screen with these pads held.
  void Frame(OptionsScreen& screen, int pad1, int pad2 = 0) {
    // Pads are numbered from 1 here, while keyRow and editedMaps count players from 0. Both pads
    // are set on every call, so leaving out pad2 releases the second pad.
    headless::SetPadBits(1, pad1);
    headless::SetPadBits(2, pad2);
    FrameBoundary();
    screen.Update();
  }
  SystemSound sounds_[2] = {{0, 0, 3}, {0, 0, 4}};
};

TEST_F(KeyConfigTest, CapturesEveryButtonWithAJoypad) {
  WithJoypads(1);
  OptionsScreen screen(sounds_);
  screen.LoadSettings(GameSettings());
  screen.keyConfig = 1;
  for (int row = 0; row < 4; ++row) {
    screen.keyRow[0] = static_cast<int16_t>(row);
    // Twelve buttons, 0x10 doubling up to 0x8000, on each of the four key rows. Every frame holds
    // a different bit, so no release is needed in between. The first, 0x10, is also A in the
    // default map, yet on a key row it must be captured like the others.
    for (int32_t bit = 0x10; bit <= 0x8000; bit <<= 1) {
      Frame(screen, bit);
      EXPECT_EQ(screen.editedMaps[0].buttonBits[row], bit) << "key row " << row;
    }
  }
  EXPECT_EQ(screen.keyConfig, 1) << "player 1 has not confirmed yet";
}

TEST_F(KeyConfigTest, LowestButtonWinsAndDirectionsAreNotTaken) {
  WithJoypads(1);
  OptionsScreen screen(sounds_);
  screen.LoadSettings(GameSettings());
  screen.keyConfig = 1;
  Frame(screen, 0x40);  // button 3 on the A row
  EXPECT_EQ(screen.editedMaps[0].buttonBits[kKeyA], 0x40);
  // Three new buttons in one frame: 0x80 is the lowest, so it replaces the 0x40 captured before.
  Frame(screen, 0x4000 | 0x200 | 0x80);
  EXPECT_EQ(screen.editedMaps[0].buttonBits[kKeyA], 0x80);
  Frame(screen, 0);
  Frame(screen, kPadDown);  // moves to the B row, assigns nothing
  EXPECT_EQ(screen.keyRow[0], 1);
  EXPECT_EQ(screen.editedMaps[0].buttonBits[kKeyB], 0x20);
  EXPECT_EQ(screen.editedMaps[0].buttonBits[kKeyA], 0x80);
  EXPECT_EQ(screen.settings.keyMaps[0].buttonBits[kKeyA], 0x10)
      << "the maps in force change only when the sub-screen closes";
}

TEST_F(KeyConfigTest, ConfirmingCopiesTheEditedMaps) {
  WithJoypads(1);
  OptionsScreen screen(sounds_);
  screen.LoadSettings(GameSettings());
  screen.keyConfig = 1;
  // A key row's number is also the index of its button in buttonBits, so the row is set with the
  // same constant that reads the captured bit back below.
  screen.keyRow[0] = kKeyStart;
  Frame(screen, 0x400);
  // The empty frames release the pad, so that each press of up that follows is a fresh edge.
  Frame(screen, 0);
  Frame(screen, kPadUp);  // start row -> B row
  Frame(screen, 0);
  Frame(screen, kPadUp);  // -> A row
  Frame(screen, 0);
  Frame(screen, kPadUp);  // -> wraps to OK
  EXPECT_EQ(screen.keyRow[0], kKeyRowConfirm);
  Frame(screen, 0);
  Frame(screen, kPadA);  // A by the map in force confirms
  // Players 2 to 4 have no joypad and count as confirmed from the start, so player 1's
  // confirmation alone closes the sub-screen.
  EXPECT_EQ(screen.keyConfig, 0);
  EXPECT_EQ(screen.settings.keyMaps[0].buttonBits[kKeyStart], 0x400);
  EXPECT_EQ(screen.confirmed[0], 0) << "ready for the next visit";
  EXPECT_EQ(screen.keyRow[0], 0);
}

TEST_F(KeyConfigTest, RefusedWithoutAJoypad) {
  WithJoypads(0);
  OptionsScreen screen(sounds_);
  screen.LoadSettings(GameSettings());
  // With no joypad all four players are done before the sub-screen opens, which is why it closes
  // at its first update.
  for (int p = 0; p < 4; ++p) EXPECT_EQ(screen.confirmed[p], 1) << "player " << p + 1;
  screen.row = kRowKeyConfig;
  screen.HandleMenuInput(Pressing({kButtonA}));
  ASSERT_EQ(screen.keyConfig, 1);
  // Held during that one update to show that the closing frame captures nothing: if it did, player
  // 1's A would become 0x80 and the comparison with the default maps below would fail.
  headless::SetKeyDown(0x1E, true);  // the keyboard's button 0x80
  FrameBoundary();
  screen.Update();
  headless::SetKeyDown(0x1E, false);
  EXPECT_EQ(screen.keyConfig, 0) << "closes again on the next frame";
  for (int p = 0; p < 4; ++p) {
    for (int b = 0; b < 8; ++b) {
      EXPECT_EQ(screen.settings.keyMaps[p].buttonBits[b], GameSettings().keyMaps[p].buttonBits[b]);
    }
  }
}

TEST_F(KeyConfigTest, TwoJoypadsOpenTwoPanels) {
  WithJoypads(2);
  OptionsScreen screen(sounds_);
  screen.LoadSettings(GameSettings());
  EXPECT_EQ(screen.confirmed[0], 0);
  EXPECT_EQ(screen.confirmed[1], 0);
  EXPECT_EQ(screen.confirmed[2], 1);
  EXPECT_EQ(screen.confirmed[3], 1);
  screen.keyConfig = 1;
  // Player 2 is on the A row from the start, so the bit goes into the second map, and the first
  // must keep its default 0x10.
  Frame(screen, 0, 0x800);
  EXPECT_EQ(screen.editedMaps[1].buttonBits[kKeyA], 0x800);
  EXPECT_EQ(screen.editedMaps[0].buttonBits[kKeyA], 0x10);
}

TEST_F(KeyConfigTest, PanelsStandInTheirPlaces) {
  WithJoypads(2);
  OptionsScreen screen(sounds_);
  GameSettings settings;
  LoadFixtureFont(settings.fontGlyphs);
  // These bits give the labels expected below: 0x8000 reads 12, 0x1000 reads 9 and 0x2000 reads
  // 10.
  settings.keyMaps[0].buttonBits[kKeyStart] = 0x8000;
  settings.keyMaps[0].buttonBits[kKeySelect] = 0x1000;
  settings.keyMaps[1].buttonBits[kKeyA] = 0x4;  // a direction bit has no label
  settings.keyMaps[1].buttonBits[kKeyB] = 0x2000;
  screen.LoadSettings(settings);
  screen.keyConfig = 1;
  screen.keyRow[0] = kKeyStart;
  screen.keyRow[1] = kKeyRowConfirm;
  ClearScreen();
  screen.Draw();
  // The voicing mark of each "ぼ" covers the cell above it, so that one is passed over.
  std::vector<ShownText> texts = {{u"きーこんふぃぐ", 128, 32},
                                  {u"げーむぱっど　せつぞくすう　", 55, 230},
                                  {u"２", 167, 230},
                                  // player 1 at (80, 90): on the start row
                                  {u"→", 70, 110},
                                  {u"１", 120, 90},
                                  {u"２", 120, 100},
                                  {u"１２", 120, 110},
                                  {u"９", 120, 120},
                                  // player 2 at (80, 160): on "けってい"
                                  {u"→", 70, 200},
                                  {u"１０", 120, 170},
                                  // players 3 and 4 without a joypad: done from the start
                                  {u"ＯＫ", 200, 130},
                                  {u"ＯＫ", 200, 200}};
  // Two columns by two rows of panels. Within a panel the lines are 10 pixels apart, the arrow
  // stands at x - 10 and the button label at x + 40: player 1 on the start row, the third line,
  // has the arrow at (70, 110) and "１２" at (120, 110).
  const int panelX[4] = {80, 80, 220, 220};
  const int panelY[4] = {90, 160, 90, 160};
  const char16_t* labels[4] = {u"１Ｐ", u"２Ｐ", u"３Ｐ", u"４Ｐ"};
  for (int p = 0; p < 4; ++p) {
    const int x = panelX[p], y = panelY[p];
    texts.push_back({labels[p], x - 8, y - 15});
    texts.push_back({u"Ａ", x, y});
    // Starts at x + 16 because the "ぼ" at x + 8 is the covered cell. The B line can be checked
    // whole, as "すたーと" under it has no voicing mark.
    texts.push_back({u"たん", x + 16, y});
    texts.push_back({u"Ｂぼたん", x, y + 10});
    texts.push_back({u"すたーと", x, y + 20});
    texts.push_back({u"せれくと", x, y + 30});
    texts.push_back({u"けってい", x, y + 40});
  }
  for (const ShownText& t : texts) EXPECT_TRUE(TextShown(t));
  // The marks overlap other cells here, so the total of lit pixels cannot be used. Instead the two
  // cells where player 2's A label would stand, 16 x 8 = 128 pixels, must all be background.
  int plain = 0;
  for (int j = 0; j < 8; ++j) {
    for (int i = 0; i < 16; ++i) {
      plain += font_fixture::Pixel(headless::BackBuffer(), 120 + i, 160 + j) == MakeColor(48, 80, 128);
    }
  }
  EXPECT_EQ(plain, 128) << "player 2's A, a direction bit, shows no label";
}

class OptionsRunnerTest : public HeadlessTest {};

TEST_F(OptionsRunnerTest, BOnFinishDiscardsAndEscapeKeeps) {
  {
    SceneContext context = LoadedContext();
    // Down to the difficulty's right, then B (to the last row) and B again.
    ScriptKeysFromNow(Taps({kKeyboardRight, kKeyboardX, kKeyboardX}), 100);
    EXPECT_EQ(RunOptionsScene(context), kOptionsDiscard);
    // Right had raised the difficulty from 1 to 2 on the screen, but the context's own settings
    // must not see it.
    EXPECT_EQ(context.settings.difficulty, 1) << "B on the last row stores nothing";
  }
  {
    SceneContext context = LoadedContext();
    // The taps fall on frames 2 and 4. Closing the window at frame 100 is a stop for a runner that
    // missed its keys, so a failure ends the test instead of looping on.
    ScriptKeysFromNow(Taps({kKeyboardRight, kScanEscape}), 100);
    EXPECT_EQ(RunOptionsScene(context), kOptionsKeep);
    EXPECT_EQ(context.settings.difficulty, 2) << "Escape keeps the change";
  }
  {
    SceneContext context = LoadedContext();
    // Left takes the difficulty from 1 to 0, up wraps from the first row to the last, and Z, which
    // is A, confirms there.
    ScriptKeysFromNow(Taps({kKeyboardLeft, kKeyboardUp, kKeyboardZ}), 100);
    EXPECT_EQ(RunOptionsScene(context), kOptionsKeep);
    EXPECT_EQ(context.settings.difficulty, 0);
  }
}

TEST_F(OptionsRunnerTest, SoundsPlayOnTheFrameOfTheirKey) {
  SceneContext context = LoadedContext();
  // Read right before the script is set, with no frame in between, so that SoundStartsSince counts
  // from the same frame as the taps.
  const long start = headless::FrameNumber();
  ScriptKeysFromNow({{3, kKeyboardRight}, {6, kKeyboardUp}, {9, kKeyboardZ}}, 100);
  ASSERT_EQ(RunOptionsScene(context), kOptionsKeep);
  const std::vector<std::pair<long, int>> expected = {{3, context.systemSounds[0].handle},
                                                      {6, context.systemSounds[0].handle},
                                                      {9, context.systemSounds[1].handle}};
  EXPECT_EQ(SoundStartsSince(start), expected)
      << "cursor sound for the change and the move, decide for A";
}

TEST_F(OptionsRunnerTest, MenuScreenshot) {
  SceneContext context = LoadedContext();
  context.settings.difficulty = 3;
  // Four taps on frames 2, 4, 6 and 8 bring the arrow to the window scale row, and the window
  // closes on frame 12, leaving that picture for the screenshot.
  ScriptKeysFromNow(Taps({kKeyboardDown, kKeyboardDown, kKeyboardDown, kKeyboardDown}), 12);
  RunOptionsScene(context);
  SaveTestScreenshot("options_menu");
  // Holds because ScriptKeys lets a frame's time pass before it closes the window; a wait cut
  // short would measure less and spoil the figure in the picture.
  EXPECT_EQ(context.frameLength, 16666) << "the picture's last frame shows 60 FPS";
}

// A test of its own: a closed window stays closed until the next test's reset.
TEST_F(OptionsRunnerTest, KeyConfigScreenshot) {
  // The count is set and the platform restarted before LoadedContext loads the font and sounds, so
  // the handles belong to the platform the runner uses.
  headless::SetJoypadCount(2);
  RestartPlatform();
  SceneContext context = LoadedContext();
  // The first up wraps to the finish row, the second reaches the key row, and Z opens the
  // sub-screen. The last tap, down, goes to the sub-screen, four frames before the window closes.
  ScriptKeysFromNow(Taps({kKeyboardUp, kKeyboardUp, kKeyboardZ, kKeyboardDown}), 12);
  RunOptionsScene(context);
  SaveTestScreenshot("options_key_config");
}

}  // namespace

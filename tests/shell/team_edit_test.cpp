/*
 * Drives the team editor with scripted button presses and checks its state, its drawing and the
 * series it finally yields. HandleInput moves between the steps: the edit question, then either
 * whole-team picks or the turn question and member picks, then a confirmation. Along the way team,
 * lineup, owner and captainCode have to agree. The plain tests read those fields, the drawing
 * tests compare back-buffer pixels with known texts and solid cells, and the runner tests play the
 * whole scene from keyboard taps. Many expectations depend on where the earlier presses left the
 * cursor.
 */
#include "shell/team_edit.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/roster.h"
#include "shell/exhibition_scene.h"
#include "shell/menu_common.h"
#include "support/headless_fixture.h"
#include "tests/shell/menu_test_support.h"

using namespace menu_test;

namespace {

// With the default of one human, player 1 can fill all four teams, because the other three turns
// belong to CPUs and a human may pick for those.
class TeamEditTest : public HeadlessTest {
 protected:
  // One press by player 1 with `players` humans.
  TeamEditOutcome Press(TeamEdit& edit, int button, int16_t players = 1, int16_t who = 0,
                        std::initializer_list<int> held = {}) {
    // Cleared before the press, so a sound check afterwards sees what this one press asked for and
    // no leftover.
    sounds_[0].request = sounds_[1].request = 0;
    return edit.HandleInput(Pressing({button}, held, who), players, sounds_);
  }
  void PressTimes(TeamEdit& edit, int button, int times) {
    for (int k = 0; k < times; ++k) Press(edit, button);
  }
  // Straight to member picking in the given order.
  TeamEdit MemberPicking(int16_t turns) {
    TeamEdit edit;
    Press(edit, kButtonRight);  // "する"
    Press(edit, kButtonA);
    // turns 0 leaves the turn question at "しない", so a player fills all six slots before the next
    // one starts; turns 1 answers "する", and the pick passes on after each character.
    if (turns == 1) Press(edit, kButtonRight);
    Press(edit, kButtonA);
    return edit;
  }
  SystemSound sounds_[2] = {{0, 0, 3}, {0, 0, 4}};
};

TEST_F(TeamEditTest, PickGrid) {
  struct Case {
    int t, s;
    int16_t roster;
  };
  // The first six columns follow 6 * row + column, so row 3, column 2 gives 20. Column 6 continues
  // with 48 + row down to 54, and column 7 offers 57 and 58 in its last two rows. 60 is given for
  // cells without a character of their own, such as the random cell at row 7, column 6.
  const Case cases[] = {{0, 0, 0},  {3, 2, 20}, {7, 5, 47}, {0, 6, 48}, {6, 6, 54},
                        {7, 6, 60}, {6, 7, 57}, {7, 7, 58}, {0, 7, 60}, {5, 7, 60}};
  for (const Case& c : cases) EXPECT_EQ(PickGridCell(c.t, c.s), c.roster) << c.t << ", " << c.s;
  for (int t = 0; t < 8; ++t) {
    for (int s = 0; s < 8; ++s) {
      EXPECT_NE(PickGridCell(t, s), 59) << "59 is never offered";
      EXPECT_NE(PickGridCell(t, s), 55);
      EXPECT_NE(PickGridCell(t, s), 56);
    }
  }
}

TEST_F(TeamEditTest, WholeTeamPicks) {
  TeamEdit edit;
  Press(edit, kButtonA);
  ASSERT_EQ(edit.step, kTeamPick);
  Press(edit, kButtonA);  // player 1: team 0
  EXPECT_EQ(edit.team[0], 0);
  EXPECT_EQ(edit.gridRow, 1) << "the cursor moves to the next free team";
  EXPECT_EQ(edit.owner[0], 0);
  EXPECT_EQ(edit.captainCode[0], 1);
  EXPECT_EQ(edit.captainCode[1], 2);
  EXPECT_EQ(edit.captainCode[2], 0);

  // Up goes from row 1 back to row 0, which player 1 holds, so the press must leave the turn with
  // player 2, whose index is 1.
  Press(edit, kButtonUp);
  Press(edit, kButtonA);  // team 0 again: taken
  EXPECT_EQ(edit.currentPlayer, 1);
  EXPECT_EQ(sounds_[kSoundDecide].request, 0) << "a taken team plays no sound";

  Press(edit, kButtonUp);  // wraps to team 7
  Press(edit, kButtonA);   // player 2: team 7
  EXPECT_EQ(edit.team[1], 7);
  EXPECT_EQ(edit.gridRow, 1) << "from 7 upward nothing is free, so from 0 upward";

  Press(edit, kButtonDown);
  Press(edit, kButtonDown);
  Press(edit, kButtonA);  // player 3: team 3
  EXPECT_EQ(edit.gridRow, 4) << "the next free team from 3 upward";
  Press(edit, kButtonA);  // player 4: team 4
  EXPECT_EQ(edit.team[2], 3);
  EXPECT_EQ(edit.team[3], 4);
  ASSERT_EQ(edit.step, kEditConfirm);

  Press(edit, kButtonB);  // releases player 4's team only
  EXPECT_EQ(edit.step, kTeamPick);
  EXPECT_EQ(edit.currentPlayer, 3);
  EXPECT_EQ(edit.team[3], kNoTeam);
  EXPECT_EQ(edit.teamTaken[4], 0);
  // Team 4 starts at roster 6 * 4 = 24, so its first member must lose both owner and captain code,
  // while roster 18, the first of team 3, stays with player 3.
  EXPECT_EQ(edit.owner[24], kOwnerFree);
  EXPECT_EQ(edit.captainCode[24], 0);
  EXPECT_EQ(edit.team[2], 3);
  EXPECT_EQ(edit.owner[18], 2);
  EXPECT_EQ(edit.gridRow, 4);

  // The cursor was put back on the team just released, so one Down gives team 5. The A after the
  // pick confirms at once, since the confirmation opens on "はい".
  Press(edit, kButtonDown);
  Press(edit, kButtonA);  // player 4: team 5
  EXPECT_EQ(Press(edit, kButtonA), TeamEditOutcome::kConfirmed);
  const int16_t teams[4] = {0, 7, 3, 5};
  for (int p = 0; p < 4; ++p) {
    EXPECT_EQ(edit.team[p], teams[p]);
    for (int s = 0; s < 6; ++s) EXPECT_EQ(edit.lineup[p][s], 6 * teams[p] + s);
  }
}

TEST_F(TeamEditTest, BackFromTheFirstTeamReturnsToTheQuestion) {
  TeamEdit edit;
  Press(edit, kButtonA);
  Press(edit, kButtonDown);
  Press(edit, kButtonA);  // player 1: team 1
  Press(edit, kButtonB);  // player 1 again, team released, cursor on it
  EXPECT_EQ(edit.currentPlayer, 0);
  EXPECT_EQ(edit.team[0], kNoTeam);
  EXPECT_EQ(edit.gridRow, 1);
  // With no pick left to undo, B leaves the team step for the question, and B there hands control
  // back to the caller.
  Press(edit, kButtonB);
  EXPECT_EQ(edit.step, kEditQuestion);
  EXPECT_EQ(Press(edit, kButtonB), TeamEditOutcome::kBackToRules);
}

TEST_F(TeamEditTest, MemberPicksInARowAndInTurn) {
  for (int16_t turns = 0; turns <= 1; ++turns) {
    TeamEdit edit = MemberPicking(turns);
    ASSERT_EQ(edit.step, kMemberPick);
    // Walk the first row: rosters 0, 1, 2, ... one per pick.
    std::vector<std::pair<int, int>> order;
    for (int k = 0; k < 24; ++k) {
      order.push_back({edit.currentPlayer, edit.memberNumber});
      // The cursor is set by hand instead of by Right and Down: pick k lands on row k / 6, column
      // k % 6, which is roster k.
      edit.gridRow = static_cast<int16_t>(k / 6);
      edit.gridColumn = static_cast<int16_t>(k % 6);
      Press(edit, kButtonA);
      EXPECT_EQ(sounds_[kSoundDecide].request, 1);
    }
    EXPECT_EQ(edit.step, kEditConfirm);
    for (int k = 0; k < 24; ++k) {
      const auto [p, m] = order[k];
      // For k = 9 in turn, player 9 % 4 = 1 picks member 9 / 4 = 2; in a row, player 9 / 6 = 1
      // picks member 9 % 6 = 3.
      const int expectedP = turns == 1 ? k % 4 : k / 6;
      const int expectedM = turns == 1 ? k / 4 : k % 6;
      EXPECT_EQ(p, expectedP) << "pick " << k << (turns ? " in turn" : " in a row");
      EXPECT_EQ(m, expectedM) << "pick " << k;
      EXPECT_EQ(edit.lineup[p][m], k);
      EXPECT_EQ(edit.owner[k], p);
      EXPECT_EQ(edit.captainCode[k], m == 0 ? 1 : m == 1 ? 2 : 0) << "pick " << k;
    }
    Press(edit, kButtonB);  // back to the last pick, released
    EXPECT_EQ(edit.step, kMemberPick);
    EXPECT_EQ(edit.lineup[3][5], kLineupEmpty);
    EXPECT_EQ(edit.owner[23], kOwnerFree);
    Press(edit, kButtonB);  // one more step back in the same order
    // Pick 22 is the one undone: in turn that is player 22 % 4 = 2, member 22 / 4 = 5; in a row,
    // player 22 / 6 = 3, member 22 % 6 = 4.
    const int16_t backP = turns == 1 ? 2 : 3;
    const int16_t backM = turns == 1 ? 5 : 4;
    EXPECT_EQ(edit.currentPlayer, backP);
    EXPECT_EQ(edit.memberNumber, backM);
    EXPECT_EQ(edit.lineup[backP][backM], kLineupEmpty);
    // The first A puts roster 23 into the slot just emptied and moves on to player 4's last slot;
    // the second finds 23 held and must leave that slot empty.
    Press(edit, kButtonA);  // the cursor still on roster 23
    Press(edit, kButtonA);  // 23 now held: nothing
    EXPECT_EQ(edit.lineup[3][5], kLineupEmpty);
    EXPECT_EQ(Press(edit, kButtonA, 1, 0), TeamEditOutcome::kContinue);

    Press(edit, kButtonStart);
    ASSERT_EQ(edit.step, kEditConfirm);
    Press(edit, kButtonRight);  // "いいえ": everything released, picking again
    Press(edit, kButtonA);
    EXPECT_EQ(edit.step, kMemberPick);
    EXPECT_EQ(edit.currentPlayer, 0);
    EXPECT_EQ(edit.memberNumber, 0);
    // The character that Start drew for the open slot may lie outside the first 24, so 0 to 58 are
    // all checked. 60 must stay blocked, being the number the grid gives for cells without a
    // character.
    for (int r = 0; r < 59; ++r) EXPECT_EQ(edit.owner[r], kOwnerFree) << "roster " << r;
    EXPECT_EQ(edit.owner[60], kOwnerBlocked);
    Press(edit, kButtonB);
    EXPECT_EQ(edit.step, kTurnQuestion) << "B on the very first pick";
  }
}

TEST_F(TeamEditTest, HiddenPicksWithSelectHeld) {
  TeamEdit edit = MemberPicking(0);
  edit.gridRow = 1;
  edit.gridColumn = 5;  // roster 11
  // Select turns the character under the cursor into another: 11 gives 56 and, further down, 33
  // gives 55, two numbers the grid itself does not offer. The pick holds 56 and not 11, which is
  // why 11 can still be taken at the end.
  edit.HandleInput(Pressing({kButtonA}, {kButtonSelect}), 1, sounds_);
  EXPECT_EQ(edit.lineup[0][0], 56);
  edit.HandleInput(Pressing({kButtonA}, {kButtonSelect}), 1, sounds_);
  EXPECT_EQ(edit.lineup[0][1], kLineupEmpty) << "56 is held already";
  edit.gridRow = 5;
  edit.gridColumn = 3;  // roster 33
  edit.HandleInput(Pressing({kButtonA}, {kButtonSelect}), 1, sounds_);
  EXPECT_EQ(edit.lineup[0][1], 55);
  edit.gridRow = 1;
  edit.gridColumn = 5;
  Press(edit, kButtonA);
  EXPECT_EQ(edit.lineup[0][2], 11) << "without select, 11 itself";
}

TEST_F(TeamEditTest, GridCursorWraps) {
  TeamEdit edit = MemberPicking(0);
  struct Step {
    int button;
    int16_t row, column;
  };
  // Each step starts where the one before ended. Column 7 takes part only in rows 6 and 7: Left
  // from column 0 gives 6 in row 0 but 7 in row 7, and Up or Down within column 7 just swaps those
  // two rows.
  const Step steps[] = {
      {kButtonLeft, 0, 6},  {kButtonRight, 0, 0}, {kButtonUp, 7, 0},    {kButtonLeft, 7, 7},
      {kButtonDown, 6, 7},  {kButtonDown, 7, 7},  {kButtonUp, 6, 7},    {kButtonUp, 7, 7},
      {kButtonRight, 7, 0}, {kButtonDown, 0, 0},
  };
  for (const Step& s : steps) {
    Press(edit, s.button);
    EXPECT_EQ(edit.gridRow, s.row) << "after button " << s.button;
    EXPECT_EQ(edit.gridColumn, s.column) << "after button " << s.button;
  }
}

TEST_F(TeamEditTest, RandomPicksAreFreeCharactersAndRepeatWithTheSeed) {
  auto fill = [&](int16_t turns) {
    headless::SetRandomSeed(77);
    TeamEdit edit = MemberPicking(turns);
    edit.gridRow = 7;
    edit.gridColumn = 6;  // the random cell
    // Two single draws on the random cell, then Start draws the remaining 22, so both ways of
    // drawing are covered.
    Press(edit, kButtonA);
    Press(edit, kButtonA);
    Press(edit, kButtonStart);
    EXPECT_EQ(edit.step, kEditConfirm);
    std::vector<std::u16string> names;
    std::set<int16_t> seen;
    for (int p = 0; p < 4; ++p) {
      for (int s = 0; s < 6; ++s) {
        const int16_t r = edit.lineup[p][s];
        EXPECT_TRUE(r >= 0 && r <= 58) << "roster " << r;
        EXPECT_TRUE(seen.insert(r).second) << "roster " << r << " picked twice";
        EXPECT_EQ(edit.owner[r], p);
        names.push_back(GetCharacterName(static_cast<uint32_t>(r)));
      }
    }
    return names;
  };
  const std::vector<std::u16string> first = fill(0);
  EXPECT_EQ(fill(0), first) << "the same seed gives the same names";
  EXPECT_NE(fill(1), first) << "the turn order hands the same draws to other slots";
}

TEST_F(TeamEditTest, OnlyTheCurrentPlayerPicksUnlessTheTurnIsACpus) {
  TeamEdit edit = MemberPicking(1);
  edit.HandleInput(Pressing({kButtonA}, {}, 1), 2, sounds_);  // player 2 out of turn
  EXPECT_EQ(edit.lineup[1][0], kLineupEmpty);
  EXPECT_EQ(edit.currentPlayer, 0);
  edit.HandleInput(Pressing({kButtonA}, {}, 0), 2, sounds_);
  // The players share one cursor. It still stands on roster 0, which player 1 has just taken, so
  // player 2 has to move to roster 1 first.
  edit.HandleInput(Pressing({kButtonRight}, {}, 1), 2, sounds_);
  edit.HandleInput(Pressing({kButtonA}, {}, 1), 2, sounds_);  // player 2's own pick
  EXPECT_EQ(edit.lineup[1][0], 1);
  edit.HandleInput(Pressing({kButtonRight}, {}, 1), 2, sounds_);
  edit.HandleInput(Pressing({kButtonA}, {}, 1), 2, sounds_);  // player 3 is CPU: anyone picks
  EXPECT_EQ(edit.lineup[2][0], 2);
}

// Adds what drawing needs: a loaded font, cell pictures of known colour and an editor kept as a
// member, so a test can change its fields and draw again.
class TeamEditDrawTest : public TeamEditTest {
 protected:
  void SetUp() override {
    TeamEditTest::SetUp();
    LoadFixtureFont(glyphs_);
    GivePictures(edit_);
  }
  // Plain cells in place of the system picture's: a green cursor, badges in shades of red.
  static void GivePictures(TeamEdit& edit) {
    edit.cursorCell = SolidPicture("cursor", 32, 32, 0x00FC00);
    // The index is the number of the player holding the character, with 4 for a free one. Red
    // rises by 40 per badge, from 40 to 200, and blue stays at 0xF8, which is 248; Badge() must
    // build the same colours or the pixel checks fail.
    for (int k = 0; k < 5; ++k) {
      edit.badgeCells[k] = SolidPicture("badge" + std::to_string(k), 16, 8,
                                        static_cast<uint32_t>((40 * (k + 1)) << 16 | 0xF8));
    }
  }
  static int Badge(int k) { return MakeColor(40 * (k + 1), 0, 248); }
  static int Cursor() { return MakeColor(0, 252, 0); }
  static int At(int x, int y) { return font_fixture::Pixel(headless::BackBuffer(), x, y); }
  void Draw() {
    ClearScreen();  // no background: the edit's own drawing on black
    edit_.Draw(glyphs_);
  }
  void ExpectTexts(const std::vector<ShownText>& texts, const char* when) {
    for (const ShownText& t : texts) EXPECT_TRUE(TextShown(t)) << when;
  }
  int32_t glyphs_[kFontGlyphCount] = {};
  TeamEdit edit_;
};

TEST_F(TeamEditDrawTest, Questions) {
  edit_.editChoice = 1;
  Draw();
  const std::vector<ShownText> edit = {
      {u"えでぃっと", 16, 40}, {u"→", 48, 56}, {u"しない", 24, 56}, {u"する", 56, 56}};
  ExpectTexts(edit, "edit question");
  // The total of lit pixels shows that nothing besides these texts was drawn, which finding each
  // text cannot prove.
  EXPECT_EQ(font_fixture::LitPixels(headless::BackBuffer()), LitPixelsOf(edit))
      << "the first question shows nothing of the picks";

  edit_.step = kTurnQuestion;
  edit_.turnChoice = 0;
  Draw();
  std::vector<ShownText> turn = {
      {u"こうごにせんたく", 16, 40}, {u"→", 16, 56}, {u"しない", 24, 56}, {u"する", 56, 56}};
  const char16_t* numbers[6] = {u"１", u"２", u"３", u"４", u"５", u"６"};
  for (int k = 0; k < 6; ++k) {
    turn.push_back({numbers[k], 16, 80 + 16 * k});
    turn.push_back({u"？？？", 32, 80 + 16 * k});
  }
  ExpectTexts(turn, "turn question");
  // Cells lie 40 pixels apart across and 32 down, and the badge is probed at (104, 25) in the
  // first one. Column 7 is drawn to the left of column 0, so its probe is at x 104 - 40 = 64.
  EXPECT_EQ(At(104, 25), Badge(4)) << "the turn question already shows the free badges";
  EXPECT_EQ(At(104 + 40 * 6, 25 + 32 * 6), Badge(4)) << "roster 54";
  EXPECT_EQ(At(104 + 40 * 6, 25 + 32 * 7), 0) << "the random cell has no badge";
  EXPECT_EQ(At(64, 25 + 32 * 6), 0) << "the last column shows no free badges";
}

TEST_F(TeamEditDrawTest, TeamPick) {
  Press(edit_, kButtonA);
  edit_.gridRow = 3;
  Press(edit_, kButtonA);  // player 1 takes team 3; the cursor goes to team 4
  edit_.gridRow = 3;       // and is put back over it, to see the marks on top
  Draw();
  std::vector<ShownText> texts = {{u"２Ｐ", 16, 40},
                                  {GetTeamShortName(3), 16, 56},
                                  {u"１", 16, 80},
                                  {GetTeamShortName(3), 32, 80},
                                  {u"２", 16, 96},
                                  {u"３", 16, 112},
                                  {u"４", 16, 128}};
  for (int s = 0; s < 6; ++s) texts.push_back({u"１Ｐ", 99 + 40 * s, 11 + 32 * 3});
  ExpectTexts(texts, "team pick");
  for (int s = 0; s < 6; ++s) {
    EXPECT_EQ(At(96 + 40 * s + 31, 8 + 32 * 3 + 31), Cursor()) << "cursor cell " << s;
    // The holder's mark lies over the cursor on a black box that starts at x 98: that pixel is
    // black, while 97 still shows the cursor.
    EXPECT_EQ(At(98 + 40 * s, 11 + 32 * 3), 0) << "the holder's black box " << s;
    EXPECT_EQ(At(97 + 40 * s, 11 + 32 * 3), Cursor()) << "left of the box " << s;
    EXPECT_EQ(At(104 + 40 * s, 25 + 32 * 3), Cursor()) << "no badges in team mode " << s;
  }
  EXPECT_EQ(At(96 + 40 * 6 + 31, 8 + 32 * 3 + 31), 0) << "the cursor covers the six members only";
}

TEST_F(TeamEditDrawTest, MemberPickAndConfirm) {
  edit_ = MemberPicking(0);
  // The assignment replaced the whole editor, including the test pictures from SetUp, so they have
  // to be set again.
  GivePictures(edit_);
  edit_.gridRow = 0;
  edit_.gridColumn = 0;
  Press(edit_, kButtonA);  // player 1, member 1: roster 0, captain
  edit_.gridRow = 6;
  edit_.gridColumn = 7;
  Press(edit_, kButtonA);  // member 2: roster 57, the second captain
  // Ownership is written straight into the fields without any input, so the turn stays with player
  // 1, whose third pick is next.
  edit_.owner[13] = 1;     // player 2 holds roster 13 as his captain
  edit_.captainCode[13] = 1;
  edit_.owner[20] = 2;     // player 3 holds roster 20 as a member
  Draw();
  // Marks sit 3 pixels inside the cell corner at (96 + 40 * column, 8 + 32 * row). Roster 13 is
  // row 2, column 1, which gives (139, 75). The captain mark follows 20 pixels further right and
  // is shown for the second captain too.
  const std::vector<ShownText> texts = {
      {u"１Ｐ", 16, 40},      {u"３", 48, 40},       {u"にんめ", 56, 40},
      {GetCharacterName(57), 16, 56},                {GetCharacterName(0), 32, 80},
      {GetCharacterName(57), 32, 96},                {u"？？？", 32, 112},
      {u"１Ｐ", 99, 11},      {u"Ｃ", 119, 11},      // roster 0
      {u"１Ｐ", 59, 203},     {u"Ｃ", 79, 203},      // roster 57, in the last column
      {u"２Ｐ", 139, 75},     {u"Ｃ", 159, 75},      // roster 13
      {u"３Ｐ", 179, 107}};                          // roster 20
  ExpectTexts(texts, "member pick");
  EXPECT_EQ(At(56, 200), Cursor()) << "the last column's cursor cell at x 56";
  EXPECT_EQ(At(104, 25), Badge(0));
  EXPECT_EQ(At(64, 217), Badge(0)) << "roster 57's badge";
  EXPECT_EQ(At(144, 89), Badge(1));
  EXPECT_EQ(At(184, 121), Badge(2));
  EXPECT_EQ(At(199, 107), 0) << "a member pick has no captain mark";
  EXPECT_EQ(At(304, 25), Badge(4)) << "a free cell";
  EXPECT_EQ(At(64, 249), 0) << "roster 58 is free: no badge in the last column";

  Press(edit_, kButtonStart);
  ASSERT_EQ(edit_.step, kEditConfirm);
  Press(edit_, kButtonRight);
  Draw();
  ExpectTexts({{u"よろしいですか？", 16, 40}, {u"→", 40, 56}, {u"はい", 24, 56}, {u"いいえ", 48, 56}},
              "confirm");
}

class TeamEditRunnerTest : public HeadlessTest {};

// A whole exhibition with one keyboard player: rules confirmed, whole teams taken.
TEST_F(TeamEditRunnerTest, WholeExhibitionGivesASeries) {
  SceneContext context = LoadedContext();
  // Of the last six presses of Z, one answers the edit question, four take teams and one confirms.
  // The cursor moves to the next free team after each pick, so the players get teams 0 to 3
  // without a Down. The close at 200 ends a scene that would otherwise go on waiting.
  ScriptKeysFromNow(Taps({kKeyboardRight, kKeyboardDown, kKeyboardRight, kKeyboardZ, kKeyboardZ, kKeyboardZ, kKeyboardZ,  // rules
                   kKeyboardZ, kKeyboardZ, kKeyboardZ, kKeyboardZ, kKeyboardZ, kKeyboardZ}),                  // teams
             200);
  EXPECT_EQ(RunExhibitionScene(context), 2 + kModeRace);
  EXPECT_EQ(context.series.matchNumber, 1);
  EXPECT_EQ(context.series.matchCount, context.settings.matchesCC);
  EXPECT_EQ(context.settings.playerKind[0], 2) << "players 5: all four CPU";
  for (int p = 0; p < 4; ++p) {
    EXPECT_EQ(context.series.team[p], p);
    EXPECT_EQ(context.series.lineup[p][0], 6 * p);
    EXPECT_GT(context.series.gauge[p][0], 0);
  }
}

TEST_F(TeamEditRunnerTest, Screenshots) {
  // Four presses of Z pass the rules at their defaults. The nine in the last entry are those four,
  // one for the edit question and four for the teams, which stops at the confirmation.
  const struct {
    const char* name;
    std::vector<std::pair<long, int>> taps;
  } shots[] = {
      {"exhibition_rules", Taps({kKeyboardZ, kKeyboardDown, kKeyboardDown})},
      {"exhibition_rules_race",
       Taps({kKeyboardDown, kKeyboardRight, kKeyboardZ, kKeyboardZ, kKeyboardDown})},
      {"team_edit_question", Taps({kKeyboardZ, kKeyboardZ, kKeyboardZ, kKeyboardZ})},
      {"team_edit_turn_question",
       Taps({kKeyboardZ, kKeyboardZ, kKeyboardZ, kKeyboardZ, kKeyboardRight, kKeyboardZ})},
      {"team_edit_teams", Taps({kKeyboardZ, kKeyboardZ, kKeyboardZ, kKeyboardZ, kKeyboardZ, kKeyboardDown, kKeyboardZ, kKeyboardZ})},
      {"team_edit_members",
       Taps({kKeyboardZ, kKeyboardZ, kKeyboardZ, kKeyboardZ, kKeyboardRight, kKeyboardZ, kKeyboardZ, kKeyboardZ, kKeyboardRight, kKeyboardZ, kKeyboardZ,
             kKeyboardDown, kKeyboardZ, kKeyboardRight, kKeyboardRight})},
      {"team_edit_confirm",
       Taps({kKeyboardZ, kKeyboardZ, kKeyboardZ, kKeyboardZ, kKeyboardZ, kKeyboardZ, kKeyboardZ, kKeyboardZ, kKeyboardZ})},
  };
  for (const auto& shot : shots) {
    SceneContext context = LoadedContext();
    // The window closes two frames after the last tap, so the run ends while the wanted screen is
    // still up.
    const long quit = shot.taps.back().first + 2;
    ScriptKeysFromNow(shot.taps, quit);
    RunExhibitionScene(context);
    SaveTestScreenshot(shot.name);
    EXPECT_EQ(context.frameLength, 16666) << shot.name << ": its last frame shows 60 FPS";
    TearDown();  // a fresh platform for the next picture
    // The fixture is left set up at the end of the loop, because the framework calls TearDown once
    // more after the test body.
    SetUp();
  }
}

}  // namespace

/*
 * Steps the character select screen without a window, mostly by calling SetUp and then one update
 * at a time, and in some cases by running the whole scene on scripted keys. SetUp takes a mode,
 * the kinds of the players and a series whose lineups and gauges are already filled in. Update
 * turns pad presses and CPU ratings into cursors, decisions and sound requests; UpdateSound plays
 * the requests, Draw paints the panels and Finish hands back the chosen slots. The platform is
 * shared state, so pads are connected before it restarts, and cases that loop over whole scenes
 * renew it between rounds.
 */
#include "shell/character_select_scene.h"

#include <gtest/gtest.h>

#include <string>

#include "core/roster.h"
#include "shell/exhibition_scene.h"
#include "shell/menu_common.h"
#include "support/headless_fixture.h"
#include "tests/shell/menu_test_support.h"

using namespace menu_test;

namespace {

// Four whole teams, as the exhibition hands them over.
SeriesState TeamSeries() {
  SeriesState series;
  for (int p = 0; p < 4; ++p) {
    // Teams come out as 0, 2, 4, 6 and the lineups as runs of six: 0..5, 12..17, 24..29 and
    // 36..41. The runs do not overlap, so a member shown for the wrong player or slot is noticed.
    series.team[p] = static_cast<int16_t>(2 * p);
    for (int s = 0; s < 6; ++s) series.lineup[p][s] = static_cast<int16_t>(12 * p + s);
  }
  // Has to follow the lineups, because item kinds and gauges are worked out from them. A caller
  // that changes a lineup afterwards must call it again.
  DeriveLineupItems(series);
  series.matchNumber = 2;
  series.matchCount = 6;
  return series;
}

// Kind 1 is a human and kind 2 a CPU player. The other settings keep their defaults, so the result
// carries no font of a loaded context.
GameSettings Players(int16_t k0, int16_t k1, int16_t k2, int16_t k3) {
  GameSettings settings;
  settings.playerKind[0] = k0;
  settings.playerKind[1] = k1;
  settings.playerKind[2] = k2;
  settings.playerKind[3] = k3;
  return settings;
}

// Drives the screen object directly, leaving out the scene loop, so a case can look at cursors,
// timers and sound requests between two updates.
class CharacterSelectTest : public HeadlessTest {
 protected:
  // One update with player 1's pad (a joypad) holding these bits.
  void Frame(CharacterSelectScreen& screen, int pad) {
    // The bits must be in place before the frame boundary, so that the update after it works with
    // the pad state of this frame.
    headless::SetPadBits(1, pad);
    FrameBoundary();
    screen.Update();
    // The counter belongs to the caller and rises after the update, so the first update runs with
    // counter 0.
    ++screen.frameCounter;
  }
  // Player 1 human at joypad 1, the rest CPU, four whole teams.
  void OnePlayerAtAJoypad(CharacterSelectScreen& screen, int16_t mode) {
    // The count is set before the restart, so that the platform comes up with the joypad already
    // connected.
    headless::SetJoypadCount(1);
    RestartPlatform();
    screen.SetUp(mode, Players(1, 2, 2, 2), TeamSeries());
  }
  SystemSound sounds_[2] = {{0, 0, 3}, {0, 0, 4}};
};

TEST_F(CharacterSelectTest, CpuRatingsByMode) {
  // Roster 0 as a captain: words 4 = 1, 7 = 11, 9 = 11, 10 = 10, 12 = 0, 24..27 = 2, 2, 2,
  // 4 and 30 = 1.
  EXPECT_EQ(RateForMode(kModeFighting, 0, 0, 100), 100);
  EXPECT_EQ(RateForMode(kModeDanmaku, 0, 0, 100), 100);
  // The sum is 15 * 7 + 100 + 20 * 6 = 105 + 100 + 120 = 325. The last argument is the gauge and
  // enters the rating unscaled.
  EXPECT_EQ(RateForMode(kModeRace, 0, 0, 100), 15 * (2 + 3 * 1 + 2) + 100 + 20 * (2 + 4));
  // Here 2 * (10 + 33 + 10 + 11) + 100 = 228. The same member rates 100 in the fighting mode, so
  // the rating depends on the mode as well as the member.
  EXPECT_EQ(RateForMode(kModeCeilingBreak, 0, 0, 100), 2 * (10 + 3 * 11 + 10 * 1 + 11) + 100);
  EXPECT_EQ(RateForMode(kModeRace, 59, 2, 42), 42) << "no character: the gauge alone";
}

TEST_F(CharacterSelectTest, CpuTakesTheBestSlotAndTheLowerOfTwoEqual) {
  SeriesState series;
  const int16_t gauges[4][6] = {{10, 50, 50, 20, 5, 0}, {0, 0, 0, 0, 0, 0}, {1, 2, 3, 4, 5, 6},
                                {9, 0, 0, 0, 0, 9}};
  // Player 1 has 50 in slots 1 and 2 and takes slot 1; player 4 has 9 in slots 0 and 5 and takes
  // slot 0. With nothing but zeros, player 2 stays on slot 0 too.
  const int32_t best[4] = {1, 0, 5, 0};
  for (int p = 0; p < 4; ++p) {
    for (int s = 0; s < 6; ++s) {
      series.lineup[p][s] = kRosterUnnamed;  // all-zero attributes: the gauge decides
      // Gauges are written by hand and DeriveLineupItems is left out, since it would replace them
      // with values taken from the lineup.
      series.gauge[p][s] = gauges[p][s];
    }
  }
  // One table of answers serves all four modes, because without attributes the terms that differ
  // between the modes vanish.
  for (int16_t mode = 0; mode < 4; ++mode) {
    CharacterSelectScreen screen(sounds_);
    screen.SetUp(mode, Players(2, 2, 2, 2), series);
    Frame(screen, 0);
    for (int p = 0; p < 4; ++p) {
      EXPECT_EQ(screen.cursor[p], best[p]) << "player " << p + 1 << " in mode " << mode;
      EXPECT_EQ(screen.decided[p], 0);
    }
  }
}

TEST_F(CharacterSelectTest, CpuPlayersDecideOnFrame120) {
  SceneContext context = LoadedContext();
  context.settings = Players(2, 2, 2, 2);
  context.settings.fontGlyphs[0] = 0;
  context.series = TeamSeries();
  // No key is scripted, and the quit at 400 lies far behind frame 121, so the scene has to end
  // through the decisions of the CPU players.
  ScriptKeysFromNow({}, 400);
  const long before = headless::PresentedFrames();
  EXPECT_EQ(RunCharacterSelectScene(context, kModeFighting), 2);
  EXPECT_EQ(headless::PresentedFrames() - before, static_cast<long>(kCpuDecideFrame) + 1)
      << "the update of frame counter 120 is the 121st frame";
  bool decideSound = false;
  for (const auto& call : headless::SoundLog()) {
    decideSound |= call.op == "start" && call.handle > 0 &&
                   call.handle == context.systemSounds[1].handle;
  }
  EXPECT_FALSE(decideSound) << "the CPU decides silently";
}

TEST_F(CharacterSelectTest, CpuWaitsForFrame120EvenWhenTheHumanIsDone) {
  CharacterSelectScreen screen(sounds_);
  OnePlayerAtAJoypad(screen, kModeRace);
  // A frame without buttons comes first, so that A goes down as a fresh press on the second frame.
  Frame(screen, 0);
  Frame(screen, kPadA);
  EXPECT_EQ(screen.decided[0], 1);
  // The last pass runs the update for counter 119 and leaves the counter at 120. The frame after
  // the loop is therefore the first one in which the CPU players may decide.
  while (screen.frameCounter < kCpuDecideFrame) {
    Frame(screen, 0);
    ASSERT_EQ(screen.done, 0) << "frame " << screen.frameCounter;
    ASSERT_EQ(screen.decided[1], 0);
  }
  Frame(screen, 0);
  EXPECT_EQ(screen.done, 1);
}

TEST_F(CharacterSelectTest, BrowsingHidesTheCharacterForTwoFrames) {
  CharacterSelectScreen screen(sounds_);
  OnePlayerAtAJoypad(screen, kModeFighting);
  EXPECT_EQ(screen.cursorTimer[0], 3) << "the first member is hidden at first too";
  // The timer drops by one per update, so three updates bring the starting 3 to 0 and the browsing
  // below begins with the character visible.
  for (int k = 0; k < 3; ++k) Frame(screen, 0);
  EXPECT_EQ(screen.cursorTimer[0], 0);
  Frame(screen, kPadLeft);
  EXPECT_EQ(screen.cursor[0], 5) << "left on slot 0 shows slot 5";
  EXPECT_EQ(screen.actors[0].rosterIndex, 5);
  EXPECT_EQ(screen.cursorTimer[0], 2) << "hidden on the frame of the change";
  Frame(screen, 0);
  EXPECT_EQ(screen.cursorTimer[0], 1) << "and on the next";
  Frame(screen, 0);
  EXPECT_EQ(screen.cursorTimer[0], 0) << "back on the third";
  Frame(screen, kPadRight);
  EXPECT_EQ(screen.cursor[0], 0);
  // Update only raises the request and leaves the playing to UpdateSound, which Frame does not
  // call. The flag therefore still stands after the frame.
  EXPECT_EQ(screen.sounds[kSoundCursor].request, 1);
}

TEST_F(CharacterSelectTest, DecideAndTakeBack) {
  CharacterSelectScreen screen(sounds_);
  OnePlayerAtAJoypad(screen, kModeFighting);
  Frame(screen, 0);
  // Taking both buttons at once must not end in a decision, so B wins over A when they arrive
  // together. The empty frame that follows releases them, which makes the next A a new press.
  Frame(screen, kPadA | kPadB);
  EXPECT_EQ(screen.decided[0], 0) << "A and B together leave the player undecided";
  Frame(screen, 0);
  Frame(screen, kPadA);
  EXPECT_EQ(screen.decided[0], 1);
  EXPECT_EQ(screen.sounds[kSoundDecide].request, 1);
  screen.sounds[kSoundCursor].request = 0;
  Frame(screen, kPadRight);
  EXPECT_EQ(screen.cursor[0], 0) << "a decided player cannot browse";
  // The decision can still be taken back because the scene is not over: the CPU players hold it
  // open until counter 120, and this is only the sixth frame.
  Frame(screen, kPadB);
  EXPECT_EQ(screen.decided[0], 0);
}

TEST_F(CharacterSelectTest, ShownMemberItemAndRanks) {
  SeriesState series = TeamSeries();
  // Each score sits at other indices, so the totals 30, 30, 20 and 10 come out right only if the
  // sum runs over the whole table of a player. A rank is one more than the number of players with
  // a higher total: the two leaders share 1, and the next is 3.
  series.score[0][0][0] = 30;
  series.score[1][3][2] = 30;
  series.score[2][5][4] = 20;
  series.score[3][1][1] = 10;
  series.lineup[1][0] = 1;  // carries the stick in every slot
  DeriveLineupItems(series);
  CharacterSelectScreen screen(sounds_);
  screen.SetUp(kModeFighting, Players(1, 1, 1, 1), series);
  const int16_t ranks[4] = {1, 1, 3, 4};
  for (int p = 0; p < 4; ++p) EXPECT_EQ(screen.rank[p], ranks[p]) << "player " << p + 1;
  // Kind 4 is what DeriveLineupItems gives roster 1. The item shown has the index of its player,
  // so actor 1 carries item 1.
  EXPECT_EQ(screen.actors[1].carriedKind, 4);
  EXPECT_EQ(screen.actors[1].carriedItem, 1);
  EXPECT_EQ(screen.items[1].state, ItemState::Carried);
  EXPECT_EQ(screen.items[1].level, 0);
  EXPECT_EQ(screen.actors[1].x, 160);
  EXPECT_EQ(screen.actors[1].y, 191);
  EXPECT_EQ(screen.actors[0].name, GetCharacterName(0));
}

TEST_F(CharacterSelectTest, PanelsStandInTheirPlaces) {
  // The array sides holds, for each player, an index into the side numbers drawn below. Pairing 7
  // sets players 1 and 2 against 3 against 4, hence 0, 0, 1, 2. Pairing 4 puts player 2 alone on
  // the first side, hence 1, 0, 1, 1.
  struct Case {
    int16_t mode, pairing, pairingTW;
    bool tags;
    int16_t sides[4];
  };
  // The ceiling-break race shows its own pairing; 13 shows no tags at all.
  const Case cases[] = {{kModeFighting, 7, 13, true, {0, 0, 1, 2}},
                        {kModeCeilingBreak, 13, 4, true, {1, 0, 1, 1}},
                        {kModeRace, 13, 4, false, {}}};
  for (const Case& c : cases) {
    GameSettings settings = Players(1, 2, 1, 2);
    LoadFixtureFont(settings.fontGlyphs);
    settings.tagPairing = c.pairing;
    settings.tagPairingTW = c.pairingTW;
    SeriesState series = TeamSeries();
    series.score[1][2][3] = 25;
    series.score[2][0][0] = -3;
    series.matchNumber = 12;
    series.matchCount = 99;
    CharacterSelectScreen screen(sounds_);
    screen.SetUp(c.mode, settings, series);
    ReleaseGraphic(screen.background, 0);
    screen.background = 0;  // the texts alone; the characters are hidden after the set-up
    // Moved after SetUp so that one picture covers the three kinds of slot: players 1 and 4 stay
    // on slot 0 and get the captain's mark, player 2 on slot 1 gets the other mark, and player 3
    // on slot 4 gets none.
    screen.cursor[1] = 1;
    screen.cursor[2] = 4;
    screen.decided[0] = 1;
    ClearScreen();
    screen.Draw();
    std::vector<ShownText> texts = {{u"１２", 264, 32}, {u"９９", 288, 32}};
    const int panelX[4] = {80, 80, 192, 192};
    const int panelY[4] = {56, 136, 56, 136};
    const char16_t* labels[4] = {u"１Ｐ", u"ＣＰＵ", u"３Ｐ", u"ＣＰＵ"};
    const char16_t* sides[3] = {u"１", u"２", u"３"};
    for (int p = 0; p < 4; ++p) {
      const int x = panelX[p], y = panelY[p], slot = screen.cursor[p];
      texts.push_back({labels[p], x, y});
      if (c.tags) {
        texts.push_back({u"たっぐ", x + 32, y});
        texts.push_back({sides[c.sides[p]], x + 56, y});
      }
      texts.push_back({GetTeamName(series.team[p]), x, y + 16});
      texts.push_back({GetCharacterName(static_cast<uint32_t>(series.lineup[p][slot])), x + 8, y + 32});
      // The gauges of these members have three digits, right-aligned on x + 56.
      std::u16string gauge;
      // Digits come off the low end and go in at the front, so 200 grows as 0, 00, 200. A gauge of
      // 0 would give an empty text, and fewer digits would need another x, which is why the length
      // is asserted next.
      for (int v = series.gauge[p][slot]; v > 0; v /= 10) gauge.insert(0, 1, static_cast<char16_t>(u'０' + v % 10));
      ASSERT_EQ(gauge.size(), 3u) << "player " << p + 1;
      texts.push_back({gauge, x + 40, y + 40});
      if (slot == 0) texts.push_back({u"ＣＡＰ", x + 68, y + 56});
      if (slot == 1) texts.push_back({u"ＳＵＢ", x + 68, y + 56});
    }
    texts.push_back({u"けってい！", 80, 112});
    // Totals are drawn times 100: 25 shows as 2500 and -3 as -300. They are right-aligned with
    // glyphs 8 pixels wide, so the last digits stand at 80, 160, 240 and 320; four glyphs ending
    // at 160 start at 136.
    const ShownText totals[4] = {{u"０", 80, 232}, {u"２５００", 136, 232}, {u"ー３００", 216, 232},
                                 {u"０", 320, 232}};
    // The totals are 0, 25, -3 and 0. Player 2 leads, players 1 and 4 share second place, and
    // player 3 is fourth because three players are ahead.
    const char16_t* ranks[4] = {u"２", u"１", u"４", u"２"};
    for (int p = 0; p < 4; ++p) {
      texts.push_back(totals[p]);
      texts.push_back({ranks[p], 64 + 80 * p, 240});
      texts.push_back({u"とう", 72 + 80 * p, 240});
    }
    for (const ShownText& t : texts) EXPECT_TRUE(TextShown(t)) << "mode " << c.mode;
    // The sum counts the pixels of each text by itself. A stray text would raise the count on the
    // screen, and two texts sharing pixels would lower it.
    EXPECT_EQ(font_fixture::LitPixels(headless::BackBuffer()), LitPixelsOf(texts))
        << "mode " << c.mode << ": nothing else drawn, nothing overlapping";
  }
}

TEST_F(CharacterSelectTest, NoPictureIsLeftBehind) {
  headless::SetJoypadCount(1);
  RestartPlatform();
  const int live = headless::LiveGraphics();
  {
    CharacterSelectScreen screen(sounds_);
    screen.SetUp(kModeFighting, Players(1, 2, 2, 2), TeamSeries());
    Frame(screen, 0);
    // The baseline is taken after the first update, when the faces of the first members are
    // loaded.
    const int shown = headless::LiveGraphics();
    // Right is pressed on every second frame, ten times in all. Ten steps through six slots end on
    // slot 4, the value expected from Finish below.
    for (int k = 0; k < 20; ++k) Frame(screen, k % 2 == 0 ? kPadRight : 0);
    EXPECT_EQ(headless::LiveGraphics(), shown) << "browsing releases the faces it replaces";
    GameSettings settings;
    SeriesState series;
    screen.Finish(settings, series);
    EXPECT_EQ(series.chosenSlot[0], 4);
  }
  // Read after the block has closed, so that both Finish and the end of the screen object lie
  // behind it.
  EXPECT_EQ(headless::LiveGraphics(), live);
}

TEST_F(CharacterSelectTest, MusicUnlessTheModeHasNone) {
  for (int16_t choice : {0, 6}) {
    headless::ClearSoundLog();
    SceneContext context = LoadedContext();
    context.settings.musicChoice[kModeDanmaku] = choice;
    context.series = TeamSeries();
    ScriptKeysFromNow({{4, kKeyboardRight}}, 20);
    RunCharacterSelectScene(context, kModeDanmaku);
    int cursorStarts = 0;
    for (const auto& call : headless::SoundLog()) {
      cursorStarts += call.op == "start" && call.handle == context.systemSounds[0].handle;
    }
    EXPECT_EQ(cursorStarts, 1) << "the menu sounds play with or without music, choice " << choice;
    int musicLoads = 0;
    long firstMusicStart = 0;
    for (const auto& call : headless::SoundLog()) {
      if (call.op == "load" && call.path.find("01_charsele") != std::string::npos) ++musicLoads;
      // Neither menu sound counts, so the first start left over is the music. Zero stands for no
      // start seen.
      if (call.op == "start" && firstMusicStart == 0 && call.handle != context.systemSounds[0].handle &&
          call.handle != context.systemSounds[1].handle) {
        firstMusicStart = call.frame;
      }
    }
    EXPECT_EQ(musicLoads, choice == 6 ? 0 : 2) << "music choice " << choice;
    if (choice == 6) {
      EXPECT_EQ(firstMusicStart, 0);
    } else {
      // The counter begins at 0 and is 11 on the twelfth frame, the first value above 10. The
      // first log entry marks the moment from which the frames are counted.
      EXPECT_EQ(firstMusicStart, headless::SoundLog().front().frame + 12)
          << "the music starts once the frame counter exceeds 10: the twelfth frame";
    }
    TearDown();  // the closed window stays closed: a fresh platform for the next case
    SetUp();
  }
}

TEST_F(CharacterSelectTest, EachMenuSoundMutesTheSecondLayerAsItStarts) {
  SceneContext context = LoadedContext();
  CharacterSelectScreen screen(context.systemSounds);
  screen.SetUp(kModeFighting, Players(1, 2, 2, 2), TeamSeries());
  // Without a second layer the volume calls below could not be told from others by their handle.
  ASSERT_NE(screen.music[1], 0);
  screen.sounds[kSoundCursor].request = 1;
  screen.sounds[kSoundDecide].request = 1;
  // Cleared after SetUp, so the list holds only what this one UpdateSound call does.
  headless::ClearSoundLog();
  screen.UpdateSound();
  std::vector<std::string> calls;
  for (const auto& call : headless::SoundLog()) {
    if (call.op == "start" || call.op == "volume") {
      // Handles become names so that the whole order can be compared at once. A start or volume
      // call on the first layer would appear as "other" and break the match.
      const std::string who = call.handle == context.systemSounds[0].handle   ? "cursor"
                              : call.handle == context.systemSounds[1].handle ? "decide"
                              : call.handle == screen.music[1]                ? "layer B"
                                                                              : "other";
      calls.push_back(call.op + " " + who + (call.op == "volume" ? std::string(" ") + std::to_string(call.a) : ""));
    }
  }
  // The mute follows directly on each start instead of coming once at the end, so the order of the
  // four calls matters.
  const std::vector<std::string> expected = {"start cursor", "volume layer B 0", "start decide",
                                             "volume layer B 0"};
  EXPECT_EQ(calls, expected);
  EXPECT_EQ(screen.duckFrames, 4) << "raised to the longer hold of the two";
}

TEST_F(CharacterSelectTest, Screenshots) {
  // A quit at 30 comes long before the CPU players decide. A quit at 130 comes after it, and there
  // the undecided human player 2 keeps the scene from ending by itself.
  struct Shot {
    const char* name;
    int16_t mode, player2Kind, pairing, team2;
    long quitFrame;
  };
  // Player 1 decides on frame 5; the CPU players on frame 121; a human player 2 never.
  const Shot shots[] = {{"character_select", kModeFighting, 2, 7, 2, 30},
                        {"character_select_decided", kModeCeilingBreak, 1, 13, 12, 130}};
  for (const Shot& shot : shots) {
    SceneContext context = LoadedContext();
    const GameSettings loaded = context.settings;
    context.settings = Players(1, shot.player2Kind, 2, 2);
    // Players returns fresh settings, so the glyphs of the loaded font have to be carried over or
    // the picture would have no proper texts.
    for (int g = 0; g < 120; ++g) context.settings.fontGlyphs[g] = loaded.fontGlyphs[g];
    context.settings.tagPairing = shot.pairing;
    // Both pairings get the same value, so the picture does not depend on which of them the mode
    // reads.
    context.settings.tagPairingTW = shot.pairing;
    context.series = TeamSeries();
    context.series.team[1] = shot.team2;
    context.series.score[1][0][0] = 25;
    context.series.score[2][0][0] = -3;
    ScriptKeysFromNow({{5, kKeyboardZ}}, shot.quitFrame);
    RunCharacterSelectScene(context, shot.mode);
    SaveTestScreenshot(shot.name);
    // One second of 1,000,000 microseconds divided by 60 and cut to a whole number gives 16666.
    EXPECT_EQ(context.frameLength, 16666) << shot.name << ": its last frame shows 60 FPS";
    TearDown();  // a fresh platform for the next picture
    SetUp();
  }
}

}  // namespace

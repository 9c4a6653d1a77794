// The fighting match from its runner: set-up, tick, display and end of match, on the
// generated asset set (the tests run beside it in bin/).
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/action_state.h"
#include "core/font.h"
#include "core/match_end.h"
#include "core/match_setup.h"
#include "core/roster.h"
#include "modes/kk/event_kk.h"
#include "shell/match_runner.h"
#include "shell/scenes.h"
#include "core/drawing_fixture.h"

namespace {

// Runs the fighting match at two levels. The runner tests call RunFightingMatch or RunMatch with
// input scripted by frame number, then inspect the presented frames, the sound log and the series
// record. The controller tests start an EventKK through StartMatch and call Tick or ThrowItem
// themselves, with no runner between. Both share the fixture's SceneContext, whose settings must
// be filled in before the match starts and whose series collects the results. A match started by
// hand must also be released by hand.
constexpr int kStartBit = 0x8000;
constexpr int kSelectBit = 0x1000;

// Builds a context good enough for a whole match and offers helpers to script, capture and compare
// frames. The context outlives a single Run, and finishing a match raises series.matchNumber in
// it, so a test that runs twice has to set that number back.
class FightingRunnerTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    // Start and select come from a joypad here; the keyboard's keys have a test of their own.
    headless::SetJoypadCount(1);
    // Comes after the joypad count, so that the restarted platform starts with one pad, and before
    // the graphics are loaded. The keyboard test follows the same order and loads the font again.
    RestartPlatform();
    LoadGraphicTiles("images\\font.bmp", kFontGlyphCount, 10, 12, 8, 8,
                     context.settings.fontGlyphs, 0);
    for (int p = 0; p < 4; ++p) {
      context.series.team[p] = static_cast<int16_t>(p);
      for (int s = 0; s < 6; ++s) {
        // Gives the 24 places different characters: player index 2, slot 3 gets 15.
        context.series.lineup[p][s] = static_cast<int16_t>(6 * p + s);
        context.series.gauge[p][s] = 150;
      }
    }
    context.series.matchNumber = 1;
    context.series.matchCount = 3;
    // Kind 2 is a CPU player and kind 1 a human. With no human in play, select may fast-forward;
    // tests that need a human set the kind themselves.
    context.settings.playerKind[0] = 2;
    context.settings.spellCardRule = 0;
    glyphs = context.settings.fontGlyphs;
    // As the entry point starts the clock: the frame pacer measures from here.
    context.lastFrameTime = context.prevFrameTime = NowMicroseconds(0);
    context.frameLength = 0;
    topPanel = LoadGraphicFile("images\\bgSystemTop.bmp", 0);
    bottomPanel = LoadGraphicFile("images\\bgSystemBottom.bmp", 0);
    const int system = LoadGraphicFile("images\\system.bmp", 0);
    barFrame = CutGraphic(8, 0, 56, 8, system, 0);
    // The sheet can go once the bar frame is cut out, since the cut graphic has a handle of its
    // own and is drawn later.
    ReleaseGraphic(system, 0);
  }

  // Runs the runner with a frame script, keeping the frames presented on the frame
  // numbers in keepFrames.
  int16_t Run(const std::function<void(long)>& script = {}) {
    headless::OnFrame([&](long frame) {
      // When the hook is called for a frame, the front buffer still holds the one before it. Frame
      // 2 is therefore stored during the call for frame 3, which is also when the tests take its
      // screenshot.
      if (std::find(keepFrames.begin(), keepFrames.end(), frame - 1) != keepFrames.end()) {
        const uint16_t* b = headless::FrameBuffer();
        kept[frame - 1].assign(b, b + headless::kScreenWidth * headless::kScreenHeight);
      }
      if (script) script(frame);
    });
    const int16_t result = RunFightingMatch(context);
    // The hook refers to this call's script, so it must not stay installed after the return.
    headless::OnFrame({});
    return result;
  }

  std::string Region(const std::vector<uint16_t>& frame, int x1, int y1, int x2, int y2,
                     const std::function<void()>& reference) {
    return CompareRegion(frame, x1, y1, x2, y2, reference);
  }


  // A text as drawn over the panel behind it (or over black without one).
  std::string Text(const std::vector<uint16_t>& frame, std::u16string_view text, int x, int y,
                   const std::function<void()>& under = {}) {
    // A glyph is 8 pixels wide, so two digits compare a region of 16 by 8.
    return Region(frame, x, y, x + 8 * static_cast<int>(text.size()), y + 8, [&] {
      if (under) under();
      DrawFontString(text, static_cast<int16_t>(x), static_cast<int16_t>(y), glyphs);
    });
  }
  void TopPanel() const { DrawGraphic(0, 0, topPanel, 1); }
  void BottomPanel() const { DrawGraphic(0, 184, bottomPanel, 1); }

  std::vector<long> Starts(const std::string& path) {
    int handle = 0;
    std::vector<long> frames;
    for (const headless::SoundCall& c : headless::SoundLog()) {
      // Follows the handle of the latest load of this path; starts are matched by handle because a
      // start is looked up that way in the log. Until the path has been loaded the handle is 0 and
      // nothing is counted.
      if (c.op == "load" && c.path == path) handle = c.handle;
      if (c.op == "start" && c.handle == handle && handle != 0) frames.push_back(c.frame);
    }
    return frames;
  }

  SceneContext context;
  const int32_t* glyphs = nullptr;
  int topPanel = 0, bottomPanel = 0, barFrame = 0;
  // Has to be filled before Run. Asking kept for a frame that was not captured yields an empty
  // picture, as the map creates the entry.
  std::vector<long> keepFrames;
  std::map<long, std::vector<uint16_t>> kept;
};

TEST_F(FightingRunnerTest, StandingMatchRunsToTheTimeLimit) {
  context.settings.timeLimitKK = 1;
  // Four humans who press nothing: nobody moves until the limit.
  for (int16_t& kind : context.settings.playerKind) kind = 1;
  keepFrames = {2, 3601};
  const long before = headless::PresentedFrames();
  const int16_t result = Run([](long frame) {
    if (frame == 3) SaveTestScreenshot("fighting_match_frame_2");
    if (frame == 3602) SaveTestScreenshot("fighting_match_decided_by_time");
  });
  EXPECT_EQ(result, 0) << "match 1 of 3";
  // 3600 frames of play, then 181 finished ones.
  EXPECT_EQ(headless::PresentedFrames() - before, 3600 + 181);

  const std::vector<uint16_t>& early = kept[2];
  // The clock counts down from 1:00: after two frames 0 and 59 seconds.
  const auto top = [&] { TopPanel(); };
  const auto bottom = [&] { BottomPanel(); };
  // 3598 frames are left after two, and 3598 / 60 is cut to 59 seconds.
  EXPECT_EQ(Text(early, u"０", 176, 8, top), "");
  EXPECT_EQ(Text(early, u"５９", 192, 8, top), "");
  // Player blocks: names, vitality over its bar, and score.
  for (int i = 0; i < 4; ++i) {
    const int m = 32 + 80 * i;
    // The first fighter of each lineup is in play, so player index 2 shows character 12.
    const std::u16string name = GetCharacterName(static_cast<uint32_t>(6 * i));
    EXPECT_EQ(Text(early, name, m, 200, bottom), "") << "name of player " << i + 1;
    EXPECT_EQ(Text(early, u"１５０", m, 208, [&] {
                BottomPanel();
                // 150 points of vitality make a bar of 150 / 5 = 30 pixels.
                PaintBox(m, 209, m + 30, 216, MakeColor(255, 120, 48), 1);
                DrawGraphic(m, 209, barFrame, 1);
              }),
              "")
        << "vitality of player " << i + 1;
    EXPECT_EQ(Text(early, u"０", m + 48, 224, bottom), "") << "score of player " << i + 1;
  }
  // The four figures stand at their start positions, over the stage.
  const int background = LoadGraphicFile("images\\bgKakutou01.bmp", 0);
  const int starts[4][2] = {{120, 104}, {120, 72}, {240, 104}, {240, 72}};
  for (auto [x, y] : starts) {
    // The reference is the bare stage, so a non-empty difference is the sign that something stands
    // there.
    EXPECT_NE(Region(early, x - 6, y - 30, x + 6, y - 4, [&] { DrawGraphic(0, 24, background, 1); }), "")
        << "a figure at (" << x << ", " << y << ")";
  }
  EXPECT_EQ(Region(early, 0, 130, 20, 176, [&] { DrawGraphic(0, 24, background, 1); }), "")
      << "the stage background where nobody stands";

  // At the limit every player shares place 4: the clock at 0 00, the fourth-place
  // picture where the names were, and the jingle.
  const std::vector<uint16_t>& decided = kept[3601];
  EXPECT_EQ(Text(decided, u"０", 176, 8, top), "");
  EXPECT_EQ(Text(decided, u"００", 192, 8, top), "");
  EXPECT_NE(Text(decided, GetCharacterName(0), 32, 200, bottom), "") << "no name once placed";
  EXPECT_EQ(Starts("sounds\\jingle01.wav"), std::vector<long>{3601});
  EXPECT_EQ(context.series.matchNumber, 2);
  // All four still get their result booked: the shared place 4 simply adds nothing to the score.
  for (int p = 0; p < 4; ++p) {
    EXPECT_EQ(context.series.score[p][0][0], 0) << "place 4 earns no bonus";
  }
}

TEST_F(FightingRunnerTest, PauseShowsItsSignAndStopsTheClock) {
  context.settings.timeLimitKK = 1;
  keepFrames = {10, 40, 75};
  const int16_t result = Run([&](long frame) {
    // The pad is held for one frame at a time, so each start press is a new one: frame 5 pauses,
    // frame 60 goes on. The three kept frames fall inside the pause twice and after it once.
    headless::SetPadBits(1, frame == 5 || frame == 60 ? kStartBit : 0);
    headless::SetKeyDown(kScanEscape, frame == 80);
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(Text(kept[10], u"ＰＡＵＳＥ", 164, 136), "");
  EXPECT_EQ(Text(kept[40], u"５９", 192, 8, [&] { TopPanel(); }), "")
      << "paused frames are not counted";
  EXPECT_NE(Text(kept[75], u"ＰＡＵＳＥ", 164, 136), "") << "the second press ends the pause";
  // Start was pressed twice, yet the sound is heard once: ending the pause is silent.
  EXPECT_EQ(Starts("sounds\\se060.wav").size(), 1u) << "the pause sound";
}

TEST_F(FightingRunnerTest, FastForwardShowsTheNoticeOnceUntilTheMatchIsDecided) {
  context.settings.timeLimitKK = 1;
  keepFrames = {20, 3000};
  const long before = headless::PresentedFrames();
  // Select arrives on frame 10 and drawing stops after the notice. The match clears fast-forward
  // once it is decided, which is why the closing 181 frames are presented again.
  Run([&](long frame) { headless::SetPadBits(1, frame == 10 ? kSelectBit : 0); });
  const long presented = headless::PresentedFrames() - before;
  // The frames before select, the notice once, then the 181 after the limit.
  EXPECT_GE(presented, 1 + 181 + 8);
  EXPECT_LE(presented, 1 + 181 + 10);
  // Frame 20 lies well after select, so the notice is still what the screen shows.
  EXPECT_EQ(Region(kept[20], 0, 0, 368, 272, [&] { DrawWaitingNotice(glyphs, kFightingModeLine); }), "");
  EXPECT_EQ(Starts("sounds\\jingle01.wav").size(), 1u);
}

// Without a joypad: Enter is start and Backspace select, while Escape still aborts.
TEST_F(FightingRunnerTest, AKeyboardPlayerPausesWithEnterAndFastForwardsWithBackspace) {
  constexpr int kScanEnter = 0x1C, kScanBackspace = 0x0E;
  headless::SetJoypadCount(0);
  RestartPlatform();
  LoadGraphicTiles("images\\font.bmp", kFontGlyphCount, 10, 12, 8, 8, context.settings.fontGlyphs, 0);
  context.settings.timeLimitKK = 1;
  // Pausing from the keyboard is tried with a human player; the second half switches him to CPU,
  // since a human in play would block the fast-forward.
  context.settings.playerKind[0] = 1;
  keepFrames = {10};
  EXPECT_EQ(Run([&](long frame) {
              headless::SetKeyDown(kScanEnter, frame == 5);
              headless::SetKeyDown(kScanEscape, frame == 12);
            }),
            1)
      << "Escape aborts";
  EXPECT_EQ(Text(kept[10], u"ＰＡＵＳＥ", 164, 136), "") << "Enter pauses";

  // The aborted run above has already raised the match number.
  context.series.matchNumber = 1;
  context.settings.playerKind[0] = 2;
  const long before = headless::PresentedFrames();
  // The first run returned on the frame that pressed Escape, so its script never got to release
  // the key. Left down, it would abort the second run at once.
  headless::SetKeyDown(kScanEscape, false);
  // Frame numbers continue from the previous run, so the key press is placed relative to the
  // current one.
  const long start = headless::FrameNumber();
  EXPECT_EQ(Run([&](long frame) { headless::SetKeyDown(kScanBackspace, frame == start + 10); }), 0);
  EXPECT_LE(headless::PresentedFrames() - before, 1 + 181 + 10)
      << "Backspace runs an all-CPU match without drawing";
}

TEST_F(FightingRunnerTest, SelectDoesNothingWhileAHumanPlays) {
  context.settings.playerKind[1] = 1;
  const long before = headless::PresentedFrames();
  Run([&](long frame) {
    headless::SetPadBits(1, frame == 10 ? kSelectBit : 0);
    headless::SetKeyDown(kScanEscape, frame == 30);
  });
  // Escape on frame 30 leaves 29 presented frames, one for each frame before it. Had select on
  // frame 10 worked, there would be far fewer.
  EXPECT_EQ(headless::PresentedFrames() - before, 29);
}

TEST_F(FightingRunnerTest, EscapeReturnsAtOnceAndStillEndsTheMatch) {
  const long before = headless::PresentedFrames();
  const int16_t result = Run([](long frame) { headless::SetKeyDown(kScanEscape, frame == 3); });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(headless::PresentedFrames() - before, 2) << "nothing of the Escape frame";
  // An aborted match still counts as played in the series.
  EXPECT_EQ(context.series.matchNumber, 2);
  EXPECT_EQ(headless::LiveSounds(), 0) << "the match's sounds are released";
}

TEST_F(FightingRunnerTest, LastMatchEndsTheSeriesAndAClosedWindowEndsTheLoop) {
  // Match 3 of 3 makes the result 2, where earlier matches of the series give 0 and Escape gives
  // 1.
  context.series.matchNumber = 3;
  EXPECT_EQ(Run([](long frame) {
              if (frame == 4) headless::RequestQuit();
            }),
            2)
      << "a closed window ends the last match as a normal end";
  EXPECT_EQ(context.series.matchNumber, 4);
}

// The fighting controller, noting the frame count each Tick sees.
class CountedMatch : public EventKK {
 public:
  void Tick(const PadRecord& pads) override {
    // Noted before the base Tick runs, so the list holds the count on entry to each tick,
    // including ticks that are paused or already decided.
    counts.push_back(frameCount);
    EventKK::Tick(pads);
  }
  std::vector<uint32_t> counts;
};

TEST_F(FightingRunnerTest, EscapeFrameHasNoTickAndPausedOrDecidedFramesAreNotCounted) {
  {
    CountedMatch match;
    headless::OnFrame([](long frame) { headless::SetKeyDown(kScanEscape, frame == 3); });
    // Calls RunMatch rather than RunFightingMatch so that the counting subclass can be passed in.
    EXPECT_EQ(RunMatch(context, match, kModeFighting, kFightingModeLine), 1);
    EXPECT_EQ(match.counts, (std::vector<uint32_t>{1, 2})) << "no Tick on the Escape frame";
    EXPECT_EQ(context.series.matchNumber, 2);
  }
  context.settings.timeLimitKK = 1;
  CountedMatch match;
  // Start on the match's frames 5 (pause) and 8 (go on).
  const long first = headless::FrameNumber() + 1;
  headless::OnFrame([first](long frame) {
    // The previous script left Escape held when its match returned, so it has to be released here.
    headless::SetKeyDown(kScanEscape, false);
    const long n = frame - first + 1;
    headless::SetPadBits(1, n == 5 || n == 8 ? kStartBit : 0);
  });
  EXPECT_EQ(RunMatch(context, match, kModeFighting, kFightingModeLine), 0);
  headless::OnFrame({});
  // Stops the test on a wrong size, because the checks below index up to 3603.
  ASSERT_EQ(match.counts.size(), 3603u + 181u) << "3 paused frames, 3600 counted, 181 decided";
  // Ticks 4 to 9 of the match. Tick 5 takes the start press and pauses; ticks 6, 7 and 8 see 5
  // again, and tick 9 is the first to see 6.
  EXPECT_EQ((std::vector<uint32_t>(match.counts.begin() + 3, match.counts.begin() + 9)),
            (std::vector<uint32_t>{4, 5, 5, 5, 5, 6}))
      << "the pausing frame is counted, the paused ones and the one that ends the pause not";
  // Tick 3603 at index 3602: the three paused ticks push the deciding frame back from 3600.
  EXPECT_EQ(match.counts[3602], 3600u) << "the deciding frame";
  EXPECT_EQ(match.counts[3603], 3601u) << "the frame after it is still counted";
  EXPECT_EQ(match.counts.back(), 3601u) << "then the count stands";
}

// ---- the controller itself -----------------------------------------------------------

class FightingControllerTest : public FightingRunnerTest {
 protected:
  // Does the set-up without the runner. Nothing ends the match afterwards, so a test calls
  // ReleaseMatchResources or FinishMatch before the match goes out of scope.
  void Start(EventKK& match) { StartMatch(match, context.settings, context.series, kModeFighting); }
};

TEST_F(FightingControllerTest, SetUpPlacesAndFacesThePlayers) {
  EventKK match;
  // The gauge becomes vitality held to 0 to 255: 300 is cut to 255 and -4 is raised to 0.
  context.series.gauge[1][0] = 300;
  context.series.gauge[2][0] = -4;
  // Player p carries item 4 + p, so these two kinds end up in items 4 and 7, while item 5 stays
  // absent because player index 1 brings nothing.
  context.series.itemKind[0][0] = 2;
  context.series.itemKind[3][0] = 5;
  // Pairs players 1 and 3 against 2 and 4, giving the sides 0, 1, 0, 1.
  context.settings.tagPairing = 1;
  Start(match);
  EXPECT_EQ(match.actors[1].vitality, 255);
  EXPECT_EQ(match.actors[2].vitality, 0);
  EXPECT_EQ(match.items[4].charge, 60) << "a spell card starts half used";
  EXPECT_EQ(match.items[7].charge, 0);
  EXPECT_EQ(match.items[4].state, ItemState::Carried);
  EXPECT_EQ(match.actors[0].carriedItem, 4);
  EXPECT_EQ(match.actors[3].carriedKind, 5);
  EXPECT_EQ(match.items[5].state, ItemState::Absent);
  EXPECT_EQ(match.actors[1].carriedKind, 0);
  const int16_t sides[4] = {0, 1, 0, 1};
  const int16_t facing[4] = {1, 1, -1, -1};
  for (int p = 0; p < 4; ++p) {
    EXPECT_EQ(match.actors[p].side, sides[p]);
    EXPECT_EQ(match.actors[p].facing, facing[p]);
    EXPECT_EQ(match.actors[p].actionState, ActionState::Stand);
  }
  EXPECT_EQ(match.actors[3].x, 240);
  EXPECT_EQ(match.actors[3].y, 72);
  EXPECT_EQ(match.mapKind, 1);
  EXPECT_NE(match.Ring(), nullptr);
  EXPECT_EQ(match.soundRequest[kSoundMatchStart], 1);
  match.ReleaseMatchResources();
}

TEST_F(FightingControllerTest, AbilityDrawsForTheRandomSkillCharacter) {
  // Roster 32 has ability 71: five random codes as a captain, three as a member; a draw
  // of 29 is lost.
  constexpr int16_t kRandomSkills = 32;
  context.series.lineup[0][0] = kRandomSkills;
  context.series.lineup[1][2] = kRandomSkills;
  // Puts the character from slot 2 on the field as a member, while player 1 uses the same
  // character from slot 0 as captain.
  context.series.chosenSlot[1] = 2;
  for (uint64_t seed : {1u, 77u, 4242u}) {
    auto native = [](int16_t slot) {
      Actor a;
      a.SetUpCharacter(0, 0, 0, 0, kRandomSkills, slot);
      return std::vector<uint8_t>(a.abilities, a.abilities + kAbilityFlagCount);
    };
    // Worked out before seeding, so whatever the set-up draws here cannot shift the sequence
    // replayed below.
    std::vector<uint8_t> want[2] = {native(0), native(2)};
    headless::SetRandomSeed(seed);
    for (int player = 0; player < 2; ++player) {
      // Replays the draws in the order the match is expected to make them, the captain's five
      // before the member's three. Changing the order of random draws during set-up breaks this
      // test even if the abilities are still correct.
      for (int k = 0; k < (player == 0 ? 5 : 3); ++k) {
        const int r = RandomUpTo(131);
        // A 29 uses up a draw without giving an ability, and a repeated number sets the same flag
        // again, so a fighter can end up with fewer than five or three new ones.
        if (r != 29) want[player][r] = 1;
      }
    }
    headless::SetRandomSeed(seed);
    EventKK match;
    Start(match);
    for (int player = 0; player < 2; ++player) {
      EXPECT_EQ(std::vector<uint8_t>(match.actors[player].abilities,
                                     match.actors[player].abilities + kAbilityFlagCount),
                want[player])
          << "player " << player + 1 << " with seed " << seed;
      EXPECT_EQ(match.actors[player].abilities[29], 0);
    }
    match.ReleaseMatchResources();
  }
}

TEST_F(FightingControllerTest, CeilingBreakReadsItsOwnPairing) {
  EventKK match;
  // The two pairings differ on purpose: sides 0, 1, 1 can then only come from tagPairingTW.
  context.settings.tagPairing = 0;
  context.settings.tagPairingTW = 3;
  StartMatch(match, context.settings, context.series, kModeCeilingBreak);
  EXPECT_EQ(match.actors[0].side, 0);
  EXPECT_EQ(match.actors[1].side, 1);
  EXPECT_EQ(match.actors[2].side, 1);
  match.ReleaseMatchResources();
}

TEST_F(FightingControllerTest, MusicChoices) {
  // Starts a match with the given music choice and returns the music and jingle paths loaded, in
  // order, with the number of volume calls. The log is cleared first so that earlier matches do
  // not count.
  auto loaded = [&](int16_t choice) {
    headless::ClearSoundLog();
    EventKK match;
    context.settings.musicChoice[kModeFighting] = choice;
    Start(match);
    std::vector<std::string> music;
    int volumes = 0;
    for (const headless::SoundCall& c : headless::SoundLog()) {
      if (c.op == "load" && (c.path.starts_with("music") || c.path.find("jingle") != std::string::npos)) {
        music.push_back(c.path);
      }
      if (c.op == "volume") ++volumes;
    }
    match.ReleaseMatchResources();
    return std::pair{music, volumes};
  };
  const auto [none, noneVolumes] = loaded(6);
  EXPECT_TRUE(none.empty()) << "choice 6 loads neither layer nor the jingle";
  EXPECT_GT(noneVolumes, 0) << "effects still get their volume";
  const auto [first, v] = loaded(0);
  EXPECT_EQ(first, (std::vector<std::string>{"music\\11_tarsel_a.wav", "music\\11_tarsel_b.wav",
                                             "sounds\\jingle01.wav"}));
  bool common = false;
  // The choice is random, so up to 60 starts are tried, ending at the first hit. The empty check
  // guards the access to the first path.
  for (int round = 0; round < 60 && !common; ++round) {
    const auto [random, rv] = loaded(7);
    common = !random.empty() && random[0] == "music\\21_common_a.wav";
  }
  EXPECT_TRUE(common) << "random music can pick the common track";
  // 70 percent of 255 is 178.5, and the fraction is dropped.
  EXPECT_EQ(VolumeOfPercent(70), 178);
}

TEST_F(FightingControllerTest, TimeLimitSharesTheWorstFreePlace) {
  struct Case {
    int32_t before[4], after[4];
  };
  // 9 marks a player still unplaced. With place 3 taken, the other three share place 2; with none
  // taken, all four share place 4.
  for (const Case& c : {Case{{9, 3, 9, 9}, {2, 3, 2, 2}}, Case{{9, 9, 9, 9}, {4, 4, 4, 4}}}) {
    EventKK match;
    context.settings.timeLimitKK = 2;
    Start(match);
    // Written after Start, which sets up the match, so that the prepared places are the ones the
    // tick sees.
    std::copy(c.before, c.before + 4, match.place);
    match.frameCount = 7200;
    match.Tick(ReadPadRecord());
    EXPECT_EQ(match.finished, 1);
    EXPECT_EQ(std::vector<int32_t>(match.place, match.place + 4),
              std::vector<int32_t>(c.after, c.after + 4));
    match.ReleaseMatchResources();
  }
}

TEST_F(FightingControllerTest, NoTimeLimitAndTheEndCount) {
  EventKK match;
  context.settings.timeLimitKK = 0;
  Start(match);
  // Larger than a signed 32-bit integer can hold, so a limit check done in signed arithmetic would
  // see a negative count.
  match.frameCount = 4000000000u;
  match.Tick(ReadPadRecord());
  EXPECT_EQ(match.finished, 0) << "a limit of 0 never ends the match";
  match.finished = 1;
  match.fastForward = 1;
  // The first finished tick already drops fast-forward, and leave is set on tick 181, not before.
  for (int t = 1; t <= 181; ++t) {
    match.Tick(ReadPadRecord());
    EXPECT_EQ(match.finishFrames, t);
    EXPECT_EQ(match.fastForward, 0);
    EXPECT_EQ(match.leave, t == 181 ? 1 : 0) << "after finished tick " << t;
  }
  match.ReleaseMatchResources();
}

TEST_F(FightingControllerTest, PausedTicksChangeNothing) {
  EventKK match;
  Start(match);
  match.paused = 1;
  match.messageFrames[0] = 10;
  match.finished = 1;
  // The pad is released for one frame first, so that the start press further down is a fresh one.
  headless::SetPadBits(1, 0);
  FrameBoundary();
  match.Tick(ReadPadRecord());
  EXPECT_EQ(match.messageAge[0], 0) << "paused frames do not age the lines";
  EXPECT_EQ(match.finishFrames, 0) << "the finished branch waits for the pause to end";
  headless::SetPadBits(1, kStartBit);
  FrameBoundary();
  match.Tick(ReadPadRecord());
  EXPECT_EQ(match.paused, 0);
  match.ReleaseMatchResources();
}

TEST_F(FightingControllerTest, PauseOnTheDecidingFrameHoldsBackTheEnd) {
  EventKK match;
  context.settings.timeLimitKK = 1;
  Start(match);
  // The order matters: set the pad, pass the frame boundary, then read the record the tick gets.
  auto tick = [&](int pad) {
    headless::SetPadBits(1, pad);
    FrameBoundary();
    match.Tick(ReadPadRecord());
  };
  match.frameCount = 3599;
  tick(0);
  ASSERT_EQ(match.finished, 0);
  // The start press falls on the very tick that reaches the limit of 3600 frames.
  match.frameCount = 3600;
  tick(kStartBit);
  EXPECT_EQ(match.paused, 1);
  EXPECT_EQ(match.finished, 1) << "both flags stay set";
  struct Step {
    int pad;
    uint8_t paused;
    int32_t finishFrames;
  };
  int n = 0;
  // The pause outlasts the deciding tick. The second start press ends it but that tick is not yet
  // a finished one, so finishFrames first reaches 1 on the tick after.
  for (Step s : {Step{0, 1, 0}, Step{kStartBit, 0, 0}, Step{0, 0, 1}, Step{0, 0, 2}}) {
    tick(s.pad);
    ++n;
    EXPECT_EQ(match.paused, s.paused) << "tick " << n << " after the deciding one";
    EXPECT_EQ(match.finishFrames, s.finishFrames) << "tick " << n << " after the deciding one";
  }
  match.ReleaseMatchResources();
}

TEST_F(FightingControllerTest, OutHumanNoLongerBlocksFastForward) {
  EventKK match;
  context.settings.playerKind[0] = 1;
  Start(match);
  match.actors[0].actionState = ActionState::Out;
  // An idle tick comes first, so that select changes from released to held on the second.
  for (int pad : {0, kSelectBit}) {
    headless::SetPadBits(1, pad);
    FrameBoundary();
    match.Tick(ReadPadRecord());
  }
  EXPECT_EQ(match.fastForward, 1);
  match.ReleaseMatchResources();
}

TEST_F(FightingControllerTest, ThrowingNothingDoesNothing) {
  EventKK match;
  Start(match);
  // A stale index naming player 3's item.
  match.items[6].kind = 3;
  match.items[6].state = ItemState::Carried;
  match.actors[0].carriedItem = 6;
  // With kind 0 the player holds nothing, so carriedItem must be ignored even though it names an
  // item that is being carried.
  match.actors[0].carriedKind = 0;
  match.ThrowItem(0, 1, 2, 3, 10);
  EXPECT_EQ(match.items[6].state, ItemState::Carried);
  // With an item: a plain throw from the hand.
  for (int ability : {23, 51, 66, 68, 104, 111}) match.actors[0].abilities[ability] = 0;
  match.actors[0].carriedItem = 4;
  match.actors[0].carriedKind = 1;
  match.items[4].kind = 1;
  match.items[4].state = ItemState::Carried;
  match.ThrowItem(0, 1, 2, 3, 10);
  EXPECT_EQ(match.items[4].state, ItemState::Thrown);
  EXPECT_EQ(match.items[4].x, match.actors[0].x + 2);
  EXPECT_EQ(match.items[4].throwPower, 10);
  EXPECT_EQ(match.actors[0].carriedKind, 0);
  EXPECT_EQ(match.soundRequest[0], 1);
  match.ReleaseMatchResources();
}

TEST_F(FightingControllerTest, ThrowsByAbilityAndTheDropBesideTheTarget) {
  struct Case {
    const char* what;
    std::vector<int> abilities;
    int16_t facing, targetX, targetY;
    int out;  // players out from 3 down: with 2, player 1 is the only target; with 3, none
    int16_t wantState, wantX, wantY, wantZ;
    double wantVx, wantPower;
    int wantSound;
  };
  // The thrower stands at (200, 90, 0); strength 10.
  const Case cases[] = {
      {"plain", {}, 1, 260, 90, 0, ItemState::Thrown, 202, 90, 25, 0.8, 10, 0},
      {"steered", {51, 104, 66, 111}, -1, 260, 90, 0, ItemState::SteeredThrow, 198, 90, 25, 0.8, 10, 0},
      {"returning", {104, 66, 111}, 1, 260, 90, 0, ItemState::ReturningThrow, 202, 90, 25, 0.8, 10, 0},
      {"exploding", {66, 111}, 1, 260, 90, 0, ItemState::ExplodingThrow, 202, 90, 25, 0.8, 10, 0},
      {"turret", {111}, 1, 260, 90, 0, ItemState::TurretThrow, 202, 90, 25, 0.8, 10, 0},
      {"heavy wins", {68, 51}, 1, 260, 90, 0, ItemState::HeavyThrow, 202, 90, 25, 0.32, 40, 48},
      {"dropped beside", {23}, 1, 140, 80, 2, ItemState::Thrown, 113, 80, 28, 0.8, 10, 33},
      {"dropped, past the left wall", {23}, 1, 60, 60, 2, ItemState::Thrown, 60, 60, 28, 0.8, 10, 33},
      {"dropped, past the right wall", {23}, -1, 300, 60, 2, ItemState::Thrown, 300, 60, 28, 0.8, 10, 33},
      {"drop with nobody to drop beside", {23}, 1, 260, 90, 3, ItemState::Thrown, 202, 90, 25, 0.8, 10, 0},
  };
  for (const Case& c : cases) {
    EventKK match;
    Start(match);
    Actor& thrower = match.actors[0];
    // Clears what the character brings along, so that just the row's abilities count.
    for (uint8_t& flag : thrower.abilities) flag = 0;
    for (int a : c.abilities) thrower.abilities[a] = 1;
    thrower.x = 200;
    thrower.y = 90;
    thrower.z = 0;
    thrower.facing = c.facing;
    thrower.dashing = 0;
    thrower.carriedItem = 4;
    thrower.carriedKind = 1;
    match.items[4].kind = 1;
    match.items[4].state = ItemState::Carried;
    match.actors[1].x = c.targetX;
    match.actors[1].y = c.targetY;
    match.actors[1].z = 0;
    // Counts down from index 3: with 2, players 3 and 2 are out; with 3, player 1 is out too and
    // the drop becomes a plain throw.
    for (int p = 3; p > 3 - c.out; --p) match.actors[p].actionState = ActionState::Out;
    // Setting up the match already requests sounds, and a leftover request could pass for the
    // throw's own.
    for (uint8_t& r : match.soundRequest) r = 0;
    match.ThrowItem(0, 1, 2, 3, 10);
    const Item& item = match.items[4];
    EXPECT_EQ(item.state, c.wantState) << c.what;
    EXPECT_EQ((std::vector<int>{item.x, item.y, item.z}), (std::vector<int>{c.wantX, c.wantY, c.wantZ}))
        << c.what;
    EXPECT_DOUBLE_EQ(item.vx, c.wantVx) << c.what;
    EXPECT_DOUBLE_EQ(item.throwPower, c.wantPower) << c.what;
    EXPECT_EQ(match.soundRequest[c.wantSound], 1) << c.what;
    EXPECT_EQ(item.direction, c.facing) << c.what;
    EXPECT_EQ(item.thrower, 0) << c.what;
    EXPECT_EQ(item.live, 1) << c.what;
    EXPECT_EQ(thrower.carriedKind, 0) << c.what;
    match.ReleaseMatchResources();
  }
}

TEST_F(FightingControllerTest, DashingThrowsHarder) {
  for (auto [dashing, power] : {std::pair{0, 10.0}, {1, 12.5}}) {
    EventKK match;
    Start(match);
    Actor& thrower = match.actors[0];
    // The dash bonus is checked for an effective speed of 2, so the base speed is fixed and the
    // modifiers are cleared. The throw then gains 2.5 on a strength of 10.
    thrower.speed = 2;
    for (int16_t& m : thrower.statModifiers) m = 0;
    ASSERT_EQ(thrower.GetEffectiveSpeed(), 2);
    thrower.dashing = static_cast<int16_t>(dashing);
    thrower.carriedItem = 4;
    thrower.carriedKind = 1;
    match.items[4].kind = 1;
    match.ThrowItem(0, 1, 2, 3, 10);
    EXPECT_DOUBLE_EQ(match.items[4].throwPower, power) << "dashing " << dashing;
    match.ReleaseMatchResources();
  }
}

TEST(MatchEndTest, GaugesCarriedToTheNextMatch) {
  struct Case {
    int g, rest, base, want;
  };
  // Rest is added up to the base: 60 + 32 is 92, but 100 + 32 stops at 120. A gauge already above
  // its base, 255 against 150, is kept. One at 0 or below comes back as 16, even with rest added
  // to -20.
  for (Case c : {Case{0, 0, 120, 16}, {30, 0, 120, 30}, {100, 32, 120, 120}, {60, 32, 120, 92},
                 {255, 0, 150, 255}, {-20, 32, 120, 16}}) {
    EXPECT_EQ(CarriedGauge(c.g, c.rest, c.base), c.want)
        << "gauge " << c.g << " resting " << c.rest << " base " << c.base;
  }
  EXPECT_EQ(PlacementBonus(0), 300);
  EXPECT_EQ(PlacementBonus(3), 10);
  // Place 4, shared at the time limit, and 9, still unplaced, earn nothing, while 10 costs points.
  EXPECT_EQ(PlacementBonus(4), 0);
  EXPECT_EQ(PlacementBonus(9), 0);
  EXPECT_EQ(PlacementBonus(10), -50);
}

TEST_F(FightingControllerTest, FinishBooksScoresItemsAndReleasesEverything) {
  const int liveBefore = headless::LiveGraphics();
  {
    EventKK match;
    context.series.itemKind[2][0] = 3;
    Start(match);
    // The place bonus goes into the first counter, 7 + 300 = 307; the fourth counter is booked as
    // it is.
    match.score[0][0] = 7;
    match.score[0][3] = 2;
    match.place[0] = 0;
    match.place[1] = kPlaceRetired;
    match.actors[2].carriedKind = 0;  // threw his item away
    match.actors[3].vitality = 0;
    FinishMatch(context.series, match, context.settings);
    // Checked while the match object still exists, so the release is FinishMatch's work and not
    // the destructor's.
    EXPECT_EQ(headless::LiveGraphics(), liveBefore) << "every graphic of the match is released";
  }
  EXPECT_EQ(context.series.score[0][0][0], 307);
  EXPECT_EQ(context.series.score[0][0][3], 2);
  EXPECT_EQ(context.series.score[1][0][0], -50);
  EXPECT_EQ(context.series.itemKind[2][0], 0);
  EXPECT_EQ(context.series.gauge[3][0], 16) << "knocked out: 16 for the next match";
  EXPECT_EQ(context.series.matchNumber, 2);
}

}  // namespace

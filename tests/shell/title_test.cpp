/*
 * Checks the title menu on three levels: single inputs to a TitleScreen, its drawing, and whole
 * runs of RunTitleScene. The direct tests feed input and read back menuState, done, the Escape
 * latch and the sound requests. The scene tests set keys by frame number and compare the returned
 * choice with the count of presented frames and the log of started sounds. They also arrange for
 * the window to close, so a title that never chooses returns 0 instead of running on.
 */
#include "shell/title_scene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "shell/menu_common.h"
#include "shell/scenes.h"
#include "support/headless_fixture.h"
#include "tests/shell/font_fixture.h"
#include "tests/shell/menu_test_support.h"

using namespace menu_test;

namespace {

constexpr int kKeyF5 = 0x3F;

// Gives each test two short sounds whose starts can be counted by handle, a test font and a player
// 1 who uses the keyboard.
class TitleTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    const std::vector<int16_t> beep(400, 1000);
    cursor_ = LoadSoundFile(WriteWav16Fixture("cursor.wav", 22050, 1, beep).c_str(), 3, -1);
    decide_ = LoadSoundFile(WriteWav16Fixture("decide.wav", 22050, 1, beep).c_str(), 3, -1);
    sounds_[0] = {cursor_, 0, 3};
    sounds_[1] = {decide_, 0, 4};
    // The sheet holds 10 by 12 glyphs of 8 by 8 pixels. Its 120 graphics are what must remain
    // alive once a scene has released its background.
    LoadGraphicTiles(font_fixture::WriteFontSheet("font.bmp").c_str(), 120, 10, 12, 8, 8,
                     settings_.fontGlyphs, 0);
    // Kind 1 lets the keyboard drive the menu; with kind 2, a CPU, the menu keys have no effect.
    settings_.playerKind[0] = 1;
    headless::ClearSoundLog();
  }

  SceneContext Context() const {
    SceneContext context;
    context.lastFrameTime = NowMicroseconds(0);
    context.prevFrameTime = 0;
    context.frameLength = 0;
    context.settings = settings_;
    context.systemSounds[0] = sounds_[0];
    context.systemSounds[1] = sounds_[1];
    return context;
  }

  // Taps as menu_test::Taps, counted from the next frame on; the window closes 40
  // frames later should the title never choose.
  static void ScriptTaps(const std::vector<int>& keys) {
    std::vector<std::pair<long, int>> taps;
    // Taps fall on every second frame, so the key is up in between and the next tap counts as a
    // new press. With n keys the last one lands on frame 2 * n, which is where the frame counts in
    // the scene tests come from.
    long frame = headless::FrameNumber() + 2;
    for (int key : keys) {
      taps.push_back({frame, key});
      frame += 2;
    }
    ScriptKeys(taps, frame + 40);
  }

  // How often each sound was started, by frame when asked.
  int Starts(int handle, long frame = -1) const {
    int n = 0;
    for (const auto& call : headless::SoundLog()) {
      if (call.op == "start" && call.handle == handle && (frame < 0 || call.frame == frame)) ++n;
    }
    return n;
  }

  GameSettings settings_;
  SystemSound sounds_[2] = {};
  int cursor_ = 0, decide_ = 0;
};

TEST_F(TitleTest, MenuMovesAndChoices) {
  struct Case {
    int16_t state;
    int button;
    int16_t next;
    bool done, cursor, decide;
  };
  // Up and Down go round exhibition, option and quit, passing over story. B first jumps to quit
  // and chooses it only when already there. Quit is the one choice that asks for no decide sound.
  const Case cases[] = {
      {kTitleExhibition, kButtonUp, kTitleQuit, false, true, false},
      {kTitleExhibition, kButtonDown, kTitleOption, false, true, false},
      {kTitleExhibition, kButtonA, kTitleExhibition, true, false, true},
      {kTitleExhibition, kButtonB, kTitleQuit, false, true, false},
      {kTitleOption, kButtonUp, kTitleExhibition, false, true, false},
      {kTitleOption, kButtonDown, kTitleQuit, false, true, false},
      {kTitleOption, kButtonA, kTitleOption, true, false, true},
      {kTitleOption, kButtonB, kTitleQuit, false, true, false},
      {kTitleQuit, kButtonUp, kTitleOption, false, true, false},
      {kTitleQuit, kButtonDown, kTitleExhibition, false, true, false},
      {kTitleQuit, kButtonA, kTitleQuit, true, false, false},
      {kTitleQuit, kButtonB, kTitleQuit, true, false, false},
      // STORY is never reached, but it still answers.
      {kTitleStory, kButtonUp, kTitleQuit, false, true, false},
      {kTitleStory, kButtonDown, kTitleExhibition, false, true, false},
      {kTitleStory, kButtonA, kTitleStory, false, false, true},
      {kTitleStory, kButtonB, kTitleQuit, false, true, false},
      {kTitleExhibition, kButtonLeft, kTitleExhibition, false, false, false},
      {kTitleOption, kButtonStart, kTitleOption, false, false, false},
  };
  for (const Case& c : cases) {
    TitleScreen screen(settings_, SeriesState(), sounds_);
    screen.menuState = c.state;
    screen.HandleMenuInput(Pressing({c.button}));
    SCOPED_TRACE("state " + std::to_string(c.state) + " button " + std::to_string(c.button));
    EXPECT_EQ(screen.menuState, c.next);
    EXPECT_EQ(screen.done != 0, c.done);
    EXPECT_EQ(screen.sounds[kSoundCursor].request != 0, c.cursor);
    EXPECT_EQ(screen.sounds[kSoundDecide].request != 0, c.decide);
  }
}

TEST_F(TitleTest, OneActionAFrameInTheOrderUpDownAB) {
  struct Case {
    int first, second;  // pressed together
    int16_t next;
    bool done;
  };
  // Each pair would end differently if the second button counted too: Up then Down would return to
  // exhibition, Down then A would choose option, and A then B would move on to quit.
  const Case cases[] = {
      {kButtonUp, kButtonDown, kTitleQuit, false},
      {kButtonDown, kButtonA, kTitleOption, false},
      {kButtonA, kButtonB, kTitleExhibition, true},
  };
  for (const Case& c : cases) {
    TitleScreen screen(settings_, SeriesState(), sounds_);
    screen.HandleMenuInput(Pressing({c.first, c.second}));
    EXPECT_EQ(screen.menuState, c.next);
    EXPECT_EQ(screen.done != 0, c.done);
  }
  // Held buttons are no presses.
  TitleScreen screen(settings_, SeriesState(), sounds_);
  screen.HandleMenuInput(Pressing({}, {kButtonUp, kButtonA}));
  EXPECT_EQ(screen.menuState, kTitleExhibition);
  EXPECT_EQ(screen.done, 0);
}

TEST_F(TitleTest, CursorNeverShowsStory) {
  TitleScreen screen(settings_, SeriesState(), sounds_);
  // B brings the menu back to quit each round, so after the first round the moves start from
  // there: Up gives option and Down wraps to exhibition, where story would come up if it were not
  // skipped.
  for (int step = 0; step < 9; ++step) {
    screen.HandleMenuInput(Pressing({step % 2 ? kButtonUp : kButtonDown}));
    EXPECT_NE(screen.menuState, kTitleStory);
    screen.HandleMenuInput(Pressing({kButtonB}));
    EXPECT_NE(screen.menuState, kTitleStory);
  }
}

TEST_F(TitleTest, EscapeLatch) {
  struct Frame {
    bool escape, f5;
    int16_t latch;  // after the update
    bool done;
  };
  struct Case {
    const char* what;
    std::vector<Frame> frames;
  };
  // A latch of -1 is shut and 0 is open. It opens on a frame with none of its keys down, and
  // Escape quits only when pressed while it is open. On that frame the latch reads -1 again, so
  // only done tells the quit from a press that was ignored.
  const Case cases[] = {
      {"held from the start, released, pressed again",
       {{true, false, -1, false}, {true, false, -1, false}, {false, false, 0, false},
        {true, false, -1, true}}},
      {"a function key still held keeps the latch shut",
       {{false, true, -1, false}, {true, true, -1, false}, {true, false, -1, false},
        {false, false, 0, false}, {true, false, -1, true}}},
      {"released on the first frame",
       {{false, false, 0, false}, {false, false, 0, false}, {true, false, -1, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TitleScreen screen(settings_, SeriesState(), sounds_);
    int n = 0;
    for (const Frame& f : c.frames) {
      // Both keys are set before each frame boundary, so a key left down by the previous case
      // cannot leak into this one.
      headless::SetKeyDown(kScanEscape, f.escape);
      headless::SetKeyDown(kKeyF5, f.f5);
      FrameBoundary();
      screen.Update();
      EXPECT_EQ(screen.escapeLatch, f.latch) << "frame " << n;
      EXPECT_EQ(screen.done != 0, f.done) << "frame " << n;
      if (f.done) {
        EXPECT_EQ(screen.menuState, kTitleQuit);
      }
      ++n;
    }
  }
  for (int key : {kScanF1, kScanF3, kScanF4, kScanF12}) {
    TitleScreen screen(settings_, SeriesState(), sounds_);
    headless::SetKeyDown(key, true);
    FrameBoundary();
    screen.Update();
    EXPECT_EQ(screen.escapeLatch, -1) << "key 0x" << std::hex << key << " holds the latch";
    headless::SetKeyDown(key, false);
  }
}

TEST_F(TitleTest, DrawsOnlyTheCurrentWordOnItsDiagonal) {
  struct Case {
    int16_t state;
    std::u16string glyphs;  // the letters, A = 0
    int x, y;
  };
  // Each word starts 8 pixels to the right of and 16 below the one before. Story is drawn when its
  // state is forced, although the menu does not lead to it.
  const Case cases[] = {
      {kTitleStory, u"STORY", 135, 151},
      {kTitleExhibition, u"EXHIBITION", 143, 167},
      {kTitleOption, u"OPTION", 151, 183},
      {kTitleQuit, u"QUIT", 159, 199},
  };
  for (const Case& c : cases) {
    TitleScreen screen(settings_, SeriesState(), sounds_);
    ReleaseGraphic(screen.background, 0);
    screen.background = 0;  // only the word on a black screen
    screen.menuState = c.state;
    ClearScreen();
    screen.Draw();
    const uint16_t* shown = headless::BackBuffer();
    // Capital A is glyph 80 of the sheet, so S, 18 letters later, must be found as glyph 98.
    for (size_t i = 0; i < c.glyphs.size(); ++i) {
      EXPECT_EQ(font_fixture::GlyphAt(shown, c.x + 8 * static_cast<int>(i), c.y),
                80 + (c.glyphs[i] - u'A'))
          << "state " << c.state << " letter " << i;
    }
    // Each letter lights all 64 pixels of its cell, so QUIT gives 256; a higher total would mean
    // that something else was drawn.
    EXPECT_EQ(font_fixture::LitPixels(shown), 64 * static_cast<int>(c.glyphs.size()))
        << "state " << c.state << " draws nothing but its word";
  }
}

TEST_F(TitleTest, QuitEndsAfterItsFrameIsPresented) {
  SceneContext context = Context();
  ScriptTaps({kKeyboardUp, kKeyboardZ});  // up on frame 2, A on frame 4
  const long before = headless::PresentedFrames();
  EXPECT_EQ(RunTitleScene(context), kTitleQuit);
  EXPECT_EQ(headless::PresentedFrames() - before, 4) << "the frame of the choice is still shown";
  // A plain frame number works here because this is the first scene since set-up. A test that runs
  // several scenes has to count from the current frame number instead.
  EXPECT_EQ(Starts(cursor_, 2), 1) << "the move plays the cursor sound on its frame";
  EXPECT_EQ(Starts(decide_), 0) << "quitting makes no sound";
}

TEST_F(TitleTest, ExhibitionAndOptionReturnTheirResults) {
  struct Case {
    std::vector<int> keys;
    int16_t result;
    long frames;
    int cursorStarts;
  };
  // The frame count is twice the number of keys. In the last case the first X acts as B and moves
  // to quit with the cursor sound, and the second chooses it silently.
  const Case cases[] = {
      {{kKeyboardZ}, kTitleExhibition, 2, 0},
      {{kKeyboardDown, kKeyboardZ}, kTitleOption, 4, 1},
      {{kKeyboardUp, kKeyboardUp, kKeyboardZ}, kTitleOption, 6, 2},
      {{kKeyboardDown, kKeyboardDown, kKeyboardDown, kKeyboardZ}, kTitleExhibition, 8, 3},
      {{kKeyboardX, kKeyboardX}, kTitleQuit, 4, 1},
  };
  for (const Case& c : cases) {
    SceneContext context = Context();
    // Two values the menu has no business with; they have to survive the way into the screen and
    // back into the context.
    context.settings.difficulty = 3;
    context.series.matchCount = 7;
    headless::ClearSoundLog();
    ScriptTaps(c.keys);
    const long before = headless::PresentedFrames();
    // Frame numbers run on from case to case, so the last frame is worked out from here: a scene
    // of two frames must start its decide sound on firstFrame + 1.
    const long firstFrame = headless::FrameNumber() + 1;
    EXPECT_EQ(RunTitleScene(context), c.result);
    EXPECT_EQ(headless::PresentedFrames() - before, c.frames);
    EXPECT_EQ(Starts(cursor_), c.cursorStarts);
    EXPECT_EQ(Starts(decide_), c.result == kTitleQuit ? 0 : 1);
    if (c.result != kTitleQuit) {
      EXPECT_EQ(Starts(decide_, firstFrame + c.frames - 1), 1) << "decide sound on the last frame";
    }
    EXPECT_EQ(context.settings.difficulty, 3) << "the records come back unchanged";
    EXPECT_EQ(context.series.matchCount, 7);
  }
}

TEST_F(TitleTest, EscapeHeldFromTheStartWaitsForARelease) {
  SceneContext context = Context();
  // Held frames 1..5, released 6..7, pressed on 8.
  headless::OnFrame([](long frame) {
    // Frames 6 and 7 open the latch, so the press on frame 8 is the first that counts. That frame
    // is still presented, hence the 8 below.
    headless::SetKeyDown(kScanEscape, frame <= 5 || frame >= 8);
    if (frame > 40) headless::RequestQuit();
  });
  const long before = headless::PresentedFrames();
  EXPECT_EQ(RunTitleScene(context), kTitleQuit);
  EXPECT_EQ(headless::PresentedFrames() - before, 8);
  EXPECT_EQ(Starts(cursor_) + Starts(decide_), 0) << "Escape quits silently";
}

TEST_F(TitleTest, EscapeNeverReleasedDoesNothing) {
  SceneContext context = Context();
  headless::OnFrame([](long frame) {
    headless::SetKeyDown(kScanEscape, true);
    if (frame >= 30) headless::RequestQuit();
  });
  EXPECT_EQ(RunTitleScene(context), 0) << "only the closed window ends it";
}

TEST_F(TitleTest, CpuPlayerOneLeavesOnlyByEscape) {
  SceneContext context = Context();
  context.settings.playerKind[0] = 2;
  headless::OnFrame([](long frame) {
    // Z and Down alternate up to frame 19, which would move or choose for a keyboard player.
    // Escape on frame 24 must work all the same, since it does not depend on the kind of player 1.
    headless::SetKeyDown(kKeyboardZ, frame % 2 == 0 && frame < 20);
    headless::SetKeyDown(kKeyboardDown, frame % 2 == 1 && frame < 20);
    headless::SetKeyDown(kScanEscape, frame == 24);
    if (frame > 40) headless::RequestQuit();
  });
  const long before = headless::PresentedFrames();
  EXPECT_EQ(RunTitleScene(context), kTitleQuit);
  EXPECT_EQ(headless::PresentedFrames() - before, 24);
  EXPECT_EQ(Starts(cursor_) + Starts(decide_), 0) << "the menu never moved";
}

TEST_F(TitleTest, ButtonHeldWhenShownIsNoChoice) {
  SceneContext context = Context();
  headless::OnFrame([](long frame) {
    // Z is already down when the scene starts, so frames 1 to 3 bring no new press. It is up on 4
    // and 5, which makes frame 6 the first real one.
    headless::SetKeyDown(kKeyboardZ, frame <= 3 || frame == 6);
    if (frame > 20) headless::RequestQuit();
  });
  const long before = headless::PresentedFrames();
  EXPECT_EQ(RunTitleScene(context), kTitleExhibition);
  EXPECT_EQ(headless::PresentedFrames() - before, 6);
}

TEST_F(TitleTest, ClosedWindowReturnsZero) {
  SceneContext context = Context();
  headless::RequestQuit();
  EXPECT_EQ(RunTitleScene(context), 0);
  EXPECT_EQ(headless::LiveGraphics(), 120) << "only the font is left: the background was released";
}

TEST_F(TitleTest, FirstFrameShowsTheBackgroundAndExhibition) {
  if (!std::filesystem::exists("images/bgTitle.bmp")) GTEST_SKIP() << "no generated title picture";
  SceneContext context = Context();
  // No keys are sent and the window closes on frame 2, so the screen left behind is the untouched
  // opening one.
  ScriptKeys({}, 2);
  EXPECT_EQ(RunTitleScene(context), 0);
  SaveTestScreenshot("title_first_frame");
  const int background = LoadGraphicFile("images\\bgTitle.bmp", 0);
  ASSERT_GT(background, 0);
  EXPECT_EQ(GraphicWidth(background), 368);
  // The back buffer now receives the background alone, while PixelAt still gives what the scene
  // presented, so the two can be compared pixel by pixel. This has to come after the screenshot.
  ClearScreen();
  DrawGraphic(0, 0, background, 1);
  const uint16_t* picture = headless::BackBuffer();
  int differing = 0;
  for (int y = 8; y < headless::kScreenHeight; ++y) {  // below the frame-rate line
    for (int x = 0; x < headless::kScreenWidth; ++x) {
      // EXHIBITION has ten letters of 8 pixels, so its box is 80 wide and 8 high from (143, 167),
      // the same place as in the drawing test.
      const bool inWord = y >= 167 && y < 175 && x >= 143 && x < 143 + 80;
      const bool differs = headless::PixelAt(x, y) != picture[y * headless::kScreenWidth + x];
      if (!inWord) {
        EXPECT_FALSE(differs) << "(" << x << ", " << y << ") is not the background";
      }
      if (inWord && differs) ++differing;
      // Stops at the first failure; otherwise a wrong picture would report a message for each
      // differing pixel.
      if (::testing::Test::HasFailure()) return;
    }
  }
  EXPECT_GT(differing, 0) << "the word EXHIBITION is drawn over the background";
  ReleaseGraphic(background, 0);
}

}  // namespace

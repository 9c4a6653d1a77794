/*
 * Runs the game's entry point and its scene loop on a headless platform and checks what they leave
 * behind: window, presented frames, sound calls, wexla.dat and the order of scenes. Some tests
 * call WinMain whole and steer it with frame hooks or scripted keys; others hand RunGame a scene
 * object with scripted results, so that one path through the loop can be forced. The headless
 * state is shared by the whole process, so a test that runs the game several times resets it
 * before each run. wexla.dat is named without a folder, so the tests over it depend on the
 * fixture's change of the current directory.
 */
#include "shell/win_main.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/records.h"
#include "shell/font_fixture.h"
#include "shell/game_loop.h"
#include "shell/scenes.h"
#include "support/headless_fixture.h"
#include "support/le_bytes.h"
#include "tests/shell/menu_test_support.h"

namespace fs = std::filesystem;

namespace {

using font_fixture::GlyphAt;

// Runs the game in a folder of its own holding the fixture font, two short sounds and,
// when given, a wexla.dat.
class WinMainTest : public HeadlessBareTest {
 protected:
  void SetUp() override {
    HeadlessBareTest::SetUp();
    // The folder carries the running test's name, so that one test does not read a wexla.dat
    // written by another.
    const std::string name =
        std::string("winmain-") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    folder = fs::path(TestTempDir()) / name;
    // A folder left by an earlier run may still hold a wexla.dat, which would change the settings
    // this run starts from.
    fs::remove_all(folder);
    font_fixture::WriteFontSheet(name + "/images/font.bmp");
    WriteWav16Fixture(name + "/sounds/se000.wav", 22050, 1, std::vector<int16_t>(64, 1000));
    WriteWav16Fixture(name + "/sounds/se001.wav", 22050, 1, std::vector<int16_t>(64, -1000));
    // Kept before the change below, since TearDown has no other way to find its way back.
    previous = fs::current_path();
    fs::current_path(folder);
  }

  // Undoes SetUp in reverse: the folder is left first, then the base class clears up.
  void TearDown() override {
    fs::current_path(previous);
    HeadlessBareTest::TearDown();
  }

  // Replaces the whole file with the given bytes. The stream closes as the function returns, so a
  // run started afterwards reads the complete record.
  static void WriteSettings(const std::vector<uint8_t>& bytes) {
    std::ofstream out("wexla.dat", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  // A 144-byte record that is zero but for byte 0 and the scale, a 16-bit value at offset 4 with
  // its low byte first. Scale -3 becomes FD FF and 30000 (0x7530) becomes 30 75, so values out of
  // range reach the reader unchanged.
  static std::vector<uint8_t> RecordWithScale(int16_t scale) {
    std::vector<uint8_t> bytes(144, 0);
    bytes[0] = 41;
    bytes[4] = static_cast<uint8_t>(scale);
    bytes[5] = static_cast<uint8_t>(scale >> 8);
    return bytes;
  }

  // Player `player`'s eight masks (A, B, start, select, up, down, right, left) into a
  // record.
  static void PutMap(std::vector<uint8_t>& record, int player, const uint32_t* map) {
    // A player's map takes 32 bytes from offset 16 on. The last mask of player index 3 starts at
    // 16 + 96 + 28 = 140 and so ends exactly with the 144-byte record; a player index above 3
    // would write past it.
    for (int b = 0; b < 8; ++b) {
      le_bytes::Set32(record, static_cast<size_t>(16 + 32 * player + 4 * b), map[b]);
    }
  }

  // A missing file gives an empty vector, not an error, so callers check the size before they
  // index into the result.
  static std::vector<uint8_t> ReadSettings() {
    std::ifstream in("wexla.dat", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // Runs the whole program and asks for the quit on exactly the given frame. The number is
  // captured by value because the hook is called from inside WinMain, not from here.
  static int RunUntilFrame(long quitFrame) {
    headless::OnFrame([quitFrame](long frame) {
      if (frame == quitFrame) headless::RequestQuit();
    });
    return WinMain();
  }

  fs::path folder;
  fs::path previous;
};

TEST_F(WinMainTest, ClosingTheWindowEndsWithZero) {
  // The frame shown before each boundary: frame 1 carries the figure 0, later ones 60.
  std::vector<int> ones, tens;
  headless::OnFrame([&](long frame) {
    // Skips the hook of frame 1, before which nothing has been shown. Frames 2, 3 and 4 then give
    // the three samples counted below, the first of them showing frame 1.
    if (frame > 1) {
      ones.push_back(GlyphAt(headless::FrameBuffer(), 334, 0));
      tens.push_back(GlyphAt(headless::FrameBuffer(), 326, 0));
    }
    if (frame == 4) headless::RequestQuit();
  });
  EXPECT_EQ(WinMain(), 0);
  EXPECT_EQ(headless::WindowCaption(), "Morvane ver 0.42");
  EXPECT_EQ(headless::WindowScale(), 2);
  // The quit asked for on frame 4 does not drop that frame: it is still presented.
  EXPECT_EQ(headless::PresentedFrames(), 4);
  // Drawn with the glyph handles the context's settings copy carries.
  ASSERT_EQ(ones.size(), 3u);
  // The digit glyphs run from 70 for 0 to 79 for 9, so a figure of 60 reads as 76 in the tens
  // column and 70 in the ones column, 8 pixels further right.
  EXPECT_EQ(ones[0], 70) << "the first frame's figure is 0";
  EXPECT_FALSE(tens[0] >= 70 && tens[0] <= 79) << "the first frame's figure is one digit";
  for (size_t i = 1; i < ones.size(); ++i) {
    EXPECT_EQ(tens[i], 76) << "frame " << i + 1 << " should show 60";
    EXPECT_EQ(ones[i], 70) << "frame " << i + 1 << " should show 60";
  }
  EXPECT_EQ(GlyphAt(headless::FrameBuffer(), 342, 0), 85) << "Ｆ of ＦＰＳ";
  EXPECT_FALSE(fs::exists("wexla.dat")) << "a run without the options screen writes nothing";
}

// Goes through the sound log twice: first for the handles of the two fixture sounds, then for the
// volume and release calls on just those handles. Calls on other sounds therefore cannot disturb
// the comparison.
TEST_F(WinMainTest, SystemSoundsAtTheEffectVolumeAndReleasedAtTheEnd) {
  EXPECT_EQ(RunUntilFrame(1), 0);
  std::vector<int> loaded;
  for (const headless::SoundCall& call : headless::SoundLog()) {
    if (call.op == "load" && call.path.find("se00") != std::string::npos) {
      loaded.push_back(call.handle);
    }
  }
  auto ofTheTwo = [&loaded](int handle) {
    return std::find(loaded.begin(), loaded.end(), handle) != loaded.end();
  };
  std::vector<std::pair<int, int>> volumes;
  std::vector<int> released;
  for (const headless::SoundCall& call : headless::SoundLog()) {
    if (call.op == "volume" && ofTheTwo(call.handle)) volumes.push_back({call.handle, call.a});
    if (call.op == "release" && ofTheTwo(call.handle)) released.push_back(call.handle);
  }
  ASSERT_EQ(loaded.size(), 2u);
  EXPECT_GT(loaded[0], 0) << "sounds/se000.wav should load";
  EXPECT_GT(loaded[1], 0) << "sounds/se001.wav should load";
  // 70 % of 255 is 178.5 and the fraction is dropped. Comparing whole lists also demands exactly
  // one volume call for each sound, in load order.
  const std::vector<std::pair<int, int>> wantVolumes = {{loaded[0], 178}, {loaded[1], 178}};
  EXPECT_EQ(volumes, wantVolumes) << "70 % of 255 is 178";
  // Each sound is released once, in the order of loading; a second release or a missing one makes
  // the lists differ.
  EXPECT_EQ(released, loaded);
}

// Scales 1 to 4 are taken from the file, while anything else opens the window at 2. The cases
// include both neighbours of the range, 0 and 5, a negative value and a file shorter than a
// record.
TEST_F(WinMainTest, SavedWindowScaleOpensTheWindow) {
  const struct {
    const char* name;
    std::vector<uint8_t> file;
    int window;
  } cases[] = {
      {"scale 4", RecordWithScale(4), 4},        {"scale 1", RecordWithScale(1), 1},
      {"scale 3", RecordWithScale(3), 3},        {"scale 0", RecordWithScale(0), 2},
      {"scale 5", RecordWithScale(5), 2},        {"scale -3", RecordWithScale(-3), 2},
      {"scale 30000", RecordWithScale(30000), 2}, {"100-byte file", std::vector<uint8_t>(100, 41), 2},
  };
  for (const auto& c : cases) {
    // The cases share one process, so the previous run's window and quit request must be gone
    // before the next run starts.
    headless::Reset();
    WriteSettings(c.file);
    EXPECT_EQ(RunUntilFrame(1), 0) << c.name;
    EXPECT_EQ(headless::WindowScale(), c.window) << c.name;
    // A scale that is not used for the window is not corrected on disk either: only the run itself
    // falls back to 2.
    EXPECT_EQ(ReadSettings(), c.file) << c.name << ": the file is left as it was";
  }
}

TEST_F(WinMainTest, OptionsLeftWithEscapeWriteAFreshFileThenQuitEndsTheRun) {
  using namespace menu_test;
  // Title: down to OPTION (frame 2), confirm (4). Options from frame 5: Escape (8) keeps
  // the options. Title again from frame 9: Escape (12), now released once, quits.
  ScriptKeys({{2, kKeyboardDown}, {4, kKeyboardZ}, {8, kScanEscape}, {12, kScanEscape}}, 60);
  EXPECT_EQ(WinMain(), 0);
  // Twelve frames begin but one of them, the options' Escape frame, is never shown, hence 12 here
  // and 11 presented frames below.
  EXPECT_EQ(headless::FrameNumber(), 12) << "QUIT ends the program after the title's frame";
  EXPECT_EQ(headless::PresentedFrames(), 11) << "the options' Escape frame is not drawn";
  const std::vector<uint8_t> written = ReadSettings();
  // Stops the test if the file is missing or short, since the checks below index into it.
  ASSERT_EQ(written.size(), 144u) << "leaving the options with Escape writes wexla.dat";
  EXPECT_EQ(written[0], 41);
  EXPECT_EQ(written[2], 1) << "default difficulty";
  EXPECT_EQ(written[4], 2) << "default window scale";
  EXPECT_EQ(headless::WindowScale(), 2);
}

// A button pressed on two rows of the key configuration puts two buttons on one bit; a
// later save of some other option must keep every player's map as it stands.
TEST_F(WinMainTest, MapsWithTwoButtonsOnOneBitSurviveTheNextStartAndSave) {
  using namespace menu_test;
  // Per player: A, B, start, select, up, down, right, left.
  const uint32_t maps[4][8] = {
      {0x10, 0x20, 0x8000, 0x8000, 0x8, 0x1, 0x4, 0x2},    // select on start's
      {0x20, 0x20, 0x1000, 0x1000, 0x8, 0x1, 0x4, 0x2},    // A on B's, start on select's
      {0x40, 0x40, 0x40, 0x40, 0x8, 0x1, 0x4, 0x2},        // four on one
      {0x10, 0x20, 0x8000, 0x1000, 0x8, 0x8, 0x400, 0x2},  // down on up's
  };
  std::vector<uint8_t> record = RecordWithScale(2);
  // Starting from 1 lets a single press of Right give 2. The changed difficulty is what proves
  // that the file was written again; without it the map comparison would also pass on an untouched
  // file.
  record[2] = 1;
  for (int p = 0; p < 4; ++p) PutMap(record, p, maps[p]);
  WriteSettings(record);
  // Title: down to OPTION (2), confirm (4). Options from frame 5: difficulty 1 to 2 (6),
  // Escape keeps (8). Title again: Escape (12) quits.
  ScriptKeys({{2, kKeyboardDown}, {4, kKeyboardZ}, {6, kKeyboardRight}, {8, kScanEscape},
              {12, kScanEscape}},
             60);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(WinMain(), 0);
  const std::string said = ::testing::internal::GetCapturedStderr();
  // Looks for the word in whatever the run printed, so the check depends on the wording of the
  // message about a rejected map.
  EXPECT_EQ(said.find("damaged"), std::string::npos)
      << "no map should be called damaged, said: " << said;
  const std::vector<uint8_t> written = ReadSettings();
  ASSERT_EQ(written.size(), 144u) << "leaving the options with Escape writes wexla.dat";
  EXPECT_EQ(written[2], 2) << "the changed difficulty should be saved";
  for (int p = 0; p < 4; ++p) {
    // The start of this player's 32 bytes, as PutMap lays them out: 16, 48, 80 and 112.
    const auto from = static_cast<std::ptrdiff_t>(16 + 32 * p);
    EXPECT_EQ(std::vector<uint8_t>(written.begin() + from, written.begin() + from + 32),
              std::vector<uint8_t>(record.begin() + from, record.begin() + from + 32))
        << "player " << p + 1 << "'s map should be saved byte for byte as it was read";
  }
}

// The name exists but cannot be read as a file, so the run has to go on with the default scale of
// 2 and must leave the directory in place.
TEST_F(WinMainTest, DirectoryNamedLikeTheSettingsFileIsHarmless) {
  fs::create_directory("wexla.dat");
  EXPECT_EQ(RunUntilFrame(2), 0);
  EXPECT_EQ(headless::WindowScale(), 2);
  EXPECT_TRUE(fs::is_directory("wexla.dat"));
}

TEST_F(WinMainTest, PlatformThatCannotStartEndsWithMinusOne) {
  // The test takes the platform first, which makes the start inside WinMain the second one.
  ASSERT_EQ(StartPlatform(), 0);  // a second start fails
  EXPECT_EQ(WinMain(), -1);
  EXPECT_EQ(headless::LiveGraphics(), 0) << "nothing is loaded when the start fails";
  EXPECT_EQ(headless::LiveSounds(), 0) << "nothing is loaded when the start fails";
  EXPECT_TRUE(headless::SoundLog().empty()) << "no sound is even tried";
  EXPECT_EQ(headless::PresentedFrames(), 0);
}

// Stand-ins for the screens: each call is checked against the next scripted step, which
// gives the result and may close the window while the scene runs.
struct Step {
  std::string scene;  // "title", "options", "exhibition", "select <mode>", "match <mode>",
                      // "results"; "results (closed)" when the window was already closed
  int16_t result;
  // The quit is requested before the scene returns, so the loop receives the step's result
  // together with a window that is already closed.
  bool closes = false;
};

// Has no base class: RunGame takes it by its six scene functions alone, as it does
// TitleThenExhibition further down. A scene added to the loop needs a function in both.
class ScriptedScenes {
 public:
  explicit ScriptedScenes(std::vector<Step> script) : steps(std::move(script)) {}

  int16_t Title(SceneContext& c) { return Take("title", c); }
  int16_t Options(SceneContext& c) { return Take("options", c); }
  int16_t Exhibition(SceneContext& c) { return Take("exhibition", c); }
  // The mode becomes part of the recorded name, so a wrong mode index fails the comparison just as
  // a wrong scene does.
  int16_t CharacterSelect(SceneContext& c, int16_t mode) {
    return Take("select " + std::to_string(mode), c);
  }
  int16_t Match(SceneContext& c, int16_t mode) { return Take("match " + std::to_string(mode), c); }
  // Asks for the window's state before Take runs, so the name tells whether the window was closed
  // on entry and not whether this step closes it.
  int16_t Results(SceneContext& c) {
    return Take(PumpMessages() != 0 ? "results (closed)" : "results", c);
  }

  std::vector<Step> steps;
  // Its length is also the position in the script: after the n-th call the step in use is steps[n
  // - 1].
  std::vector<std::string> calls;
  // When set, runs after the call is recorded and before the step's result is given, with the
  // context the loop passed in. It may read that context or change it.
  std::function<void(const std::string&, SceneContext&)> onCall;

 private:
  // Answers by position only and does not compare the name with the step's. A wrong order shows
  // when the test compares calls with the script afterwards.
  int16_t Take(const std::string& scene, SceneContext& c) {
    calls.push_back(scene);
    if (onCall) onCall(scene, c);
    // With a script of two steps, the third call lands here. The extra name stays in calls, so the
    // comparison still fails, and the quit keeps the loop from running on for ever.
    if (calls.size() > steps.size()) {
      headless::RequestQuit();  // off the script: end the run
      return 0;
    }
    const Step& step = steps[calls.size() - 1];
    if (step.closes) headless::RequestQuit();
    return step.result;
  }
};

// The scripts spell out the result codes. On the title, 2 opens the exhibition, 3 the options and
// 4 quits. The exhibition's 2 to 5 choose a mode, passed on less 2, so 5 gives "select 3"; its 1
// goes back. In the character select 2 goes on to the match and 1 back to the title. A match's 0
// leads to the next character select, 1 aborts the series and 2 ends it with the results.
TEST_F(WinMainTest, ScenesRunInTheirFixedNesting) {
  const struct {
    const char* name;
    std::vector<Step> steps;
  } cases[] = {
      {"QUIT ends the program", {{"title", 4}}},
      {"window closed on the title", {{"title", 0, true}}},
      {"an unknown title result shows the title again", {{"title", 1}, {"title", 4}}},
      {"exhibition back to the title", {{"title", 2}, {"exhibition", 1}, {"title", 4}}},
      {"window closed in the exhibition passes the results",
       {{"title", 2}, {"exhibition", 0, true}, {"results (closed)", 0}}},
      {"window closed as the series is chosen",
       {{"title", 2}, {"exhibition", 4, true}, {"results (closed)", 0}}},
      {"a series played to its end shows the results",
       {{"title", 2}, {"exhibition", 3}, {"select 1", 2}, {"match 1", 0}, {"select 1", 2},
        {"match 1", 0}, {"select 1", 2}, {"match 1", 2}, {"results", 0}, {"title", 4}}},
      {"every mode index: 2 fighting .. 5 danmaku",
       {{"title", 2}, {"exhibition", 2}, {"select 0", 2}, {"match 0", 2}, {"results", 0},
        {"title", 2}, {"exhibition", 4}, {"select 2", 2}, {"match 2", 2}, {"results", 1},
        {"title", 2}, {"exhibition", 5}, {"select 3", 2}, {"match 3", 2}, {"results", 0},
        {"title", 4}}},
      {"aborted series: no results",
       {{"title", 2}, {"exhibition", 2}, {"select 0", 2}, {"match 0", 0}, {"select 0", 2},
        {"match 0", 1}, {"title", 4}}},
      {"Escape in the character select: back to the title, no results",
       {{"title", 2}, {"exhibition", 5}, {"select 3", 1}, {"title", 4}}},
      {"window closed during a match passes the results without showing them",
       {{"title", 2}, {"exhibition", 2}, {"select 0", 2}, {"match 0", 0, true},
        {"results (closed)", 0}}},
      {"window closed in the character select still runs the match",
       {{"title", 2}, {"exhibition", 3}, {"select 1", 0, true}, {"match 1", 0},
        {"results (closed)", 0}}},
      {"aborted as the window closes: no results",
       {{"title", 2}, {"exhibition", 2}, {"select 0", 2}, {"match 0", 1, true}}},
      {"options left either way, then QUIT",
       {{"title", 3}, {"options", 2}, {"title", 3}, {"options", 0}, {"title", 4}}},
  };
  for (const auto& c : cases) {
    headless::Reset();
    ScriptedScenes scenes(c.steps);
    EXPECT_EQ(RunGame(scenes), 0) << c.name;
    std::vector<std::string> want;
    // The script serves twice, as the source of the results and as the expected order, so a call
    // too few fails as well as a call too many.
    for (const Step& step : c.steps) want.push_back(step.scene);
    EXPECT_EQ(scenes.calls, want) << c.name;
  }
  // Holds for all the scripts above: the options appear in just one of them, with results 2 and 0.
  EXPECT_FALSE(fs::exists("wexla.dat")) << "only options result 1 writes the file";
}

TEST_F(WinMainTest, EveryTitleStartsFromTheMasterRecords) {
  // A saved scale of 5 opens the window at 2 while the settings keep 5.
  WriteSettings(RecordWithScale(5));
  ScriptedScenes scenes({{"title", 2}, {"exhibition", 2}, {"select 0", 2}, {"match 0", 2},
                         {"results", 0}, {"title", 4}});
  std::vector<SceneContext> titles;
  scenes.onCall = [&titles](const std::string& scene, SceneContext& c) {
    // The copy has to be taken before the writes below, so that it shows the context as the loop
    // handed it over.
    if (scene == "title") titles.push_back(c);
    // What a series writes into the context must not outlive it.
    c.settings.matchesKK = 1;
    c.series.team[0] = 3;
    // Adds up over the calls: if the series state were not renewed, the second title would find 5
    // calls times 7 = 35 here.
    c.series.score[0][0][0] += 7;
  };
  ASSERT_EQ(RunGame(scenes), 0);
  EXPECT_EQ(headless::WindowScale(), 2);
  ASSERT_EQ(titles.size(), 2u);

  const SceneContext& first = titles[0];
  EXPECT_EQ(first.settings.windowScale, 5) << "the settings keep the file's scale";
  EXPECT_EQ(first.prevFrameTime, 0);
  EXPECT_EQ(first.frameLength, 0);
  EXPECT_GE(first.lastFrameTime, 1000000) << "the start time";
  const int16_t holdFrames[2] = {3, 4};  // cursor, decide
  for (int i = 0; i < 2; ++i) {
    EXPECT_GT(first.systemSounds[i].handle, 0) << "system sound " << i;
    EXPECT_EQ(first.systemSounds[i].request, 0) << "system sound " << i;
    EXPECT_EQ(first.systemSounds[i].holdFrames, holdFrames[i]) << "system sound " << i;
  }
  // An assertion, so a font that failed to load stops at the first glyph instead of reporting 120
  // failures.
  for (int g = 0; g < 120; ++g) {
    ASSERT_GT(first.settings.fontGlyphs[g], 0) << "glyph " << g << " should be loaded";
  }

  const GameSettings defaults;
  const SeriesState fresh;
  for (const SceneContext& title : titles) {
    EXPECT_EQ(title.settings.matchesKK, defaults.matchesKK);
    // Compares raw bytes, so each field of the series state is covered, including ones added
    // later, and so is any padding between them.
    EXPECT_EQ(std::memcmp(&title.series, &fresh, sizeof fresh), 0)
        << "every title starts a series from the defaults";
    EXPECT_EQ(std::memcmp(title.settings.fontGlyphs, first.settings.fontGlyphs,
                          sizeof first.settings.fontGlyphs),
              0)
        << "the glyph handles are loaded once";
  }
}

TEST_F(WinMainTest, OptionsResultOneStoresWritesAndAppliesTheScale) {
  const struct {
    const char* name;
    int16_t result;
    int16_t scale;  // what the options screen leaves in the context
    int window;     // the window after it
    bool written;
  } cases[] = {
      {"1 with scale 3", 1, 3, 3, true},
      {"1 with scale 4: no range test of its own", 1, 4, 4, true},
      {"1 with scale 1", 1, 1, 1, true},
      {"1 with scale 0: the platform refuses, the window stays", 1, 0, 2, true},
      {"2 discards", 2, 3, 2, false},
      {"0 (window closed) stores nothing", 0, 3, 2, false},
  };
  for (const auto& c : cases) {
    headless::Reset();
    // Reset does not stand in for this: a file from the case before would supply this run's
    // settings and defeat the check that nothing was written.
    fs::remove("wexla.dat");
    ScriptedScenes scenes({{"title", 3}, {"options", c.result}, {"title", 4}});
    std::vector<int16_t> seenDifficulty;
    scenes.onCall = [&c, &seenDifficulty](const std::string& scene, SceneContext& ctx) {
      // Collects one value per title: first the default 1, then whatever the loop kept of the
      // options' 3.
      if (scene == "title") seenDifficulty.push_back(ctx.settings.difficulty);
      if (scene == "options") {
        ctx.settings.difficulty = 3;
        ctx.settings.windowScale = c.scale;
      }
    };
    EXPECT_EQ(RunGame(scenes), 0) << c.name;
    EXPECT_EQ(headless::WindowScale(), c.window) << c.name;
    const std::vector<uint8_t> file = ReadSettings();
    if (!c.written) {
      EXPECT_FALSE(fs::exists("wexla.dat")) << c.name << ": nothing should be written";
      if (c.result == 2) {
        // The second title sees 1 again, because the 3 was set in the context and never stored.
        EXPECT_EQ(seenDifficulty, (std::vector<int16_t>{1, 1})) << c.name;
      }
      continue;
    }
    ASSERT_EQ(file.size(), 144u) << c.name;
    EXPECT_EQ(file[2], 3) << c.name << ": difficulty";
    // The file takes the scale as the options left it. In the case with scale 0 the byte is 0
    // although the window stays at 2.
    EXPECT_EQ(file[4], static_cast<uint8_t>(c.scale)) << c.name << ": window scale";
    EXPECT_EQ(seenDifficulty, (std::vector<int16_t>{1, 3}))
        << c.name << ": the next title gets the stored settings";
  }
}

// The real title over the settings file; the exhibition only notes that it was reached
// and with which settings.
struct TitleThenExhibition {
  int16_t Title(SceneContext& c) { return RunTitleScene(c); }
  int16_t Exhibition(SceneContext& c) {
    reached = true;
    difficulty = c.settings.difficulty;
    // Reaching the exhibition is all the test needs, so the run is ended from here.
    headless::RequestQuit();
    return 1;
  }
  int16_t Options(SceneContext&) { return Off(); }
  int16_t CharacterSelect(SceneContext&, int16_t) { return Off(); }
  int16_t Match(SceneContext&, int16_t) { return Off(); }
  int16_t Results(SceneContext&) { return Off(); }
  // Shared by the scenes that should not come up. It ends the run with reached still false, so a
  // wrong menu choice fails the test instead of looping.
  int16_t Off() {
    headless::RequestQuit();
    return 0;
  }
  bool reached = false;
  int16_t difficulty = -1;
};

// A map with usable bits is kept even if buttons share one, so A is then the saved 0x40. For the
// random and impossible masks the default A, 0x10, must work instead, and the rest of the record
// still counts.
TEST_F(WinMainTest, PadOnesAOpensTheExhibitionWhateverHisSavedButtonMap) {
  // Player 1's eight masks (A, B, start, select, up, down, right, left).
  const struct {
    const char* name;
    std::vector<uint32_t> map;
    int a;  // the pad button that is A: the saved one where the map is kept
  } cases[] = {
      {"the default map", {0x10, 0x20, 0x8000, 0x1000, 0x8, 0x1, 0x4, 0x2}, 0x10},
      {"random masks",
       {0x9E3779B9, 0x7F4A7C15, 0x12345678, 0xDEADBEEF, 0x0, 0xFFFFFFFF, 0x30, 0x5},
       0x10},
      {"shared bits, kept", {0x40, 0x40, 0x40, 0x40, 0x8, 0x1, 0x4, 0x2}, 0x40},
      {"impossible bits", {0x80000000, 0x0, 0x8000, 0x1000, 0x8, 0x1, 0x4, 0x2}, 0x10},
  };
  for (const auto& c : cases) {
    headless::Reset();
    headless::SetJoypadCount(1);
    std::vector<uint8_t> record = RecordWithScale(2);
    record[2] = 3;  // difficulty 3, which must still be taken
    PutMap(record, 0, c.map.data());
    WriteSettings(record);
    // Pad 1's A on frames 3 and 4.
    headless::OnFrame([a = c.a](long frame) {
      // Sets the pad anew on each frame, so the button is up before frame 3 and again from frame 5
      // on.
      headless::SetPadBits(1, frame == 3 || frame == 4 ? a : 0);
      // The way out if the exhibition never opens; otherwise the run has ended long before.
      if (frame == 120) headless::RequestQuit();
    });
    TitleThenExhibition scenes;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(RunGame(scenes), 0) << c.name;
    ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(scenes.reached) << c.name << ": pad 1's A on the title should open the exhibition";
    // Without this guard an unreached exhibition would be reported twice, the second time as a
    // difficulty of -1.
    if (scenes.reached) {
      EXPECT_EQ(scenes.difficulty, 3) << c.name << ": the saved difficulty should be taken";
    }
    // The file must stay as it was even where its map was not used.
    EXPECT_EQ(ReadSettings(), record) << c.name << ": reading leaves the file as it is";
  }
}

// Stands outside the fixture, so it resets, starts and ends the platform itself.
TEST(GameSettingsCopy, CarriesTheGlyphHandlesAndReleasesNothing) {
  headless::Reset();
  ASSERT_EQ(StartPlatform(), 0);
  const std::string sheet = font_fixture::WriteFontSheet("copy_font.bmp");
  GameSettings master;
  // The sheet is cut into 10 columns by 12 rows of 8 by 8 pixels, which gives the 120 handles.
  ASSERT_EQ(LoadGraphicTiles(sheet.c_str(), 120, 10, 12, 8, 8, master.fontGlyphs, 0), 0);
  const int live = headless::LiveGraphics();
  {
    // Copies the settings twice, into the context and out of it again. Both copies are destroyed
    // at the end of this block, so a copy that released its glyphs would lower the count checked
    // after it.
    SceneContext context;
    context.settings = master;
    const GameSettings copy = context.CopySettings();
    for (int g = 0; g < 120; ++g) {
      ASSERT_EQ(copy.fontGlyphs[g], master.fontGlyphs[g]) << "glyph " << g;
    }
  }
  EXPECT_EQ(headless::LiveGraphics(), live) << "copies own no graphics";
  EndPlatform();
}

}  // namespace

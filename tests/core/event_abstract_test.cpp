/*
 * Checks the controller base of a match through StubMatch: which handles it loads and gives back,
 * the values it starts with, who destroys the map, and when a carried item counts. The loading
 * test needs real files, so its fixture builds a small asset folder and works inside it, while the
 * other tests leave the working folder alone. Release is checked by comparing live handle counts
 * before and after, and by pairing the loads and releases in the sound log.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/attack_box_table.h"
#include "core/hit_resolution.h"
#include "match_stub.h"
#include "support/headless_fixture.h"

namespace {

// Runs the body with the working folder switched to a private asset folder holding
// the files the controller base loads.
class MatchResources : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    char buffer[PATH_MAX];
    // Taken before the switch below, because TearDown has to return here. A failed ASSERT in SetUp
    // makes gtest skip the test body.
    ASSERT_NE(getcwd(buffer, sizeof buffer), nullptr);
    previous = buffer;
    const std::string root = "match_assets/";
    auto sheet = [&](const char* name, int w, int h) {
      WriteBmpFixture(root + "images/" + name, w, h, std::vector<uint32_t>(size_t(w) * h, 0x336699));
    };
    sheet("faceFront.bmp", 288, 480);
    sheet("faceSide.bmp", 288, 480);
    sheet("faceRear.bmp", 288, 480);
    sheet("faceBack.bmp", 288, 480);
    sheet("item.bmp", 160, 160);
    sheet("bullet.bmp", 64, 24);
    sheet("system.bmp", 432, 128);
    // These 21 files match the 21 base sounds the test below expects. Sixty silent samples are
    // enough, as only loading and releasing are tested.
    for (const char* se : {"003", "004", "005", "006", "007", "025", "101", "102", "038", "108", "008",
                           "109", "110", "111", "105", "018", "019", "021", "022", "028", "060"}) {
      WriteWav16Fixture(root + "sounds/se" + se + ".wav", 6000, 1, std::vector<int16_t>(60, 0));
    }
    // Paths such as images\item.bmp are relative, so they resolve inside the asset folder only
    // from here on.
    ASSERT_EQ(chdir((TestTempDir() + "/match_assets").c_str()), 0);
  }
  void TearDown() override {
    // The working folder belongs to the whole process, so leaving it switched would carry over
    // into the tests that run next.
    EXPECT_EQ(chdir(previous.c_str()), 0);
    HeadlessTest::TearDown();
  }
  std::string previous;
};

TEST_F(MatchResources, EveryHandleLoadedIsReleasedExactlyOnce) {
  // Only the difference is compared, so handles already alive before the match do not disturb the
  // counts.
  const int graphicsBefore = headless::LiveGraphics();
  const int soundsBefore = headless::LiveSounds();
  headless::ClearSoundLog();
  {
    StubMatch match;
    EXPECT_EQ(headless::LiveGraphics() - graphicsBefore, 4 + 25 + 24 + 1 + 42)
        << "face sheets, item cells, bullet cells, the system sheet and its 42 cells";
    EXPECT_EQ(headless::LiveSounds() - soundsBefore, 21) << "the base sound table";
    for (int32_t h : match.hudCells) EXPECT_GT(h, 0);
    EXPECT_GT(match.systemSheet, 0);
    EXPECT_EQ(match.bulletCells[24], 0) << "the 25th bullet cell is never loaded";

    // Adds further handles after construction (an actor's graphics, two music tracks, a jingle and
    // a background), so that the release has to cover them as well.
    match.actors[0].SetUpCharacter(match.faceSheets[0], match.faceSheets[1], match.faceSheets[2],
                                   match.faceSheets[3], 0, 0);
    match.musicA = LoadSoundFile("sounds\\se003.wav", 3, -1);
    match.musicB = LoadSoundFile("sounds\\se004.wav", 3, -1);
    match.jingle = LoadSoundFile("sounds\\se005.wav", 3, -1);
    match.stageBackground = LoadGraphicFile("images\\item.bmp", 0);

    match.ReleaseMatchResources();
    EXPECT_EQ(headless::LiveGraphics(), graphicsBefore) << "graphics left alive";
    EXPECT_EQ(headless::LiveSounds(), soundsBefore) << "sounds left alive";
    match.ReleaseMatchResources();  // a second call finds only zeroed handles
  }
  // Counted after both release calls and after match has been destroyed, so a repeated release
  // from any of these would raise a handle's count to 2.
  std::map<int, int> loads, releases;
  for (const headless::SoundCall& c : headless::SoundLog()) {
    if (c.op == "load") ++loads[c.handle];
    if (c.op == "release") ++releases[c.handle];
  }
  // 21 base sounds plus musicA, musicB and jingle make 24. The map is keyed by handle, so two
  // loads sharing a handle would leave it short.
  EXPECT_EQ(loads.size(), 24u);
  // For a handle never released, releases[handle] adds an entry of 0 and the check fails. The size
  // check that follows then catches releases of handles that were never loaded.
  for (const auto& [handle, n] : loads) EXPECT_EQ(releases[handle], 1) << "sound handle " << handle;
  EXPECT_EQ(releases.size(), loads.size()) << "nothing but loaded handles is released";
}

class MatchBase : public HeadlessTest {};

TEST_F(MatchBase, StartValues) {
  StubMatch m;
  EXPECT_EQ(m.frameCount, 0u);
  EXPECT_EQ(m.cameraX, 0);
  EXPECT_EQ(m.cpuEnabled, 1);
  EXPECT_EQ(m.duckFrames, 0);
  EXPECT_EQ(m.musicA, 0);
  for (int p = 0; p < kPlayerCount; ++p) {
    EXPECT_EQ(m.place[p], kPlaceStillPlaying);
    for (int k = 0; k < kScoreCounters; ++k) EXPECT_EQ(m.score[p][k], 0);
  }
  for (int s = 0; s < kMessageSlots; ++s) {
    EXPECT_EQ(m.messageSpeaker[s], kNoSpeaker);
    EXPECT_EQ(m.messageFrames[s], 0);
    EXPECT_TRUE(m.messageText[s].empty());
  }
  // Sounds missing from this map, such as 5 and 16, must have a hold of 0 and no handle.
  const std::map<int, int> holds = {{0, 5},  {1, 10}, {2, 15}, {3, 9},   {4, 17},  {6, 38},
                                    {7, 6},  {8, 5},  {9, 20}, {10, 23}, {11, 10}, {12, 95},
                                    {13, 95}, {14, 95}, {15, 92}, {17, 4}, {18, 9}, {19, 10},
                                    {20, 19}, {21, 27}, {44, 26}};
  for (int i = 0; i < kSoundCount; ++i) {
    const auto it = holds.find(i);
    EXPECT_EQ(m.soundHold[i], it == holds.end() ? 0 : it->second) << "hold of sound " << i;
    EXPECT_EQ(m.soundRequest[i], 0);
    if (it == holds.end()) {
      EXPECT_EQ(m.soundHandle[i], 0) << "sound " << i << " is the mode's";
    }
  }
  for (const Item& it : m.items) EXPECT_EQ(it.state, ItemState::Absent);
  EXPECT_TRUE(m.shots.empty());
  EXPECT_TRUE(m.effects.empty());
  m.ReleaseMatchResources();
}

// Counts its own destruction.
class CountedMap : public BoxMap {
 public:
  explicit CountedMap(int* counter) : counter_(counter) {}
  ~CountedMap() override { ++*counter_; }

 private:
  // Not owned: the count lives in the test and must outlive the map, whose destructor writes to
  // it.
  int* counter_;
};

TEST_F(MatchBase, TheControllerDestroysEachMapOnce) {
  int destroyed = 0;
  {
    StubMatch m;
    m.map = std::make_unique<CountedMap>(&destroyed);
    m.map = std::make_unique<CountedMap>(&destroyed);  // a new course replaces the old map
    EXPECT_EQ(destroyed, 1);
    m.ReleaseMatchResources();
    EXPECT_EQ(destroyed, 1) << "the end of the match leaves the map to the destructor";
  }
  EXPECT_EQ(destroyed, 2);

  // Destroyed through a base pointer, the mode's part goes too.
  destroyed = 0;
  struct Mode : StubMatch {
    explicit Mode(int* c) { map = std::make_unique<CountedMap>(c); }
  };
  // The reset below deletes a Mode through an EventAbstract pointer, which the language allows
  // only if the base has a virtual destructor.
  std::unique_ptr<EventAbstract> owned = std::make_unique<Mode>(&destroyed);
  owned->ReleaseMatchResources();
  owned.reset();
  EXPECT_EQ(destroyed, 1);
}

// After a throw or a drop carriedKind is 0 but carriedItem keeps its index, and a
// player who never had an item keeps the default index 0, a stage item. Nothing
// carried must read as nothing: no item, no reach, no strength in the blow.
TEST_F(MatchBase, NothingCarriedReadsAsNoItem) {
  StubMatch m;
  m.items[6] = Item{};
  m.items[6].size = 13;
  m.items[6].strengthA = 20;
  // Not zero, so that taking the default index 0 for a carried item would show up as size 9 or
  // strength 7.
  m.items[0].size = 9;
  m.items[0].strengthA = 7;
  struct Case {
    const char* what;
    int16_t kind, index;
    bool carries;
  } cases[] = {
      {"in hand", 3, 6, true},
      {"thrown away, the index left behind", 0, 6, false},
      {"never carried: the default index 0", 0, 0, false},
      {"an index past the items", 3, 42, false},
      {"a negative index", 3, -1, false},
  };
  for (const Case& c : cases) {
    Actor& a = m.actors[0];
    a.carriedKind = c.kind;
    a.carriedItem = c.index;
    // Indexes the items only for a row that carries one, since 42 and -1 lie outside the array.
    const Item* want = c.carries ? &m.items[c.index] : nullptr;
    EXPECT_EQ(CarriedItemOf(m, a), want) << c.what;
    EXPECT_EQ(CarriedItemOf(std::as_const(m), a), want) << c.what;
    EXPECT_EQ(CarriedItemSize(m, a), c.carries ? m.items[c.index].size : 0) << "reach: " << c.what;
    EXPECT_EQ(GatherBlowInputs(m, 0, 1).s, c.carries ? m.items[c.index].strengthA : 0)
        << "blow strength: " << c.what;
  }
}

}  // namespace

// The single-stage controller as a mode other than the fighting one uses it: a camera
// that is not at 0, the retired place, its own bottom panel and its own time limit.
#include "core/single_stage/event_single_stage.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/action_state.h"
#include "core/drawing_fixture.h"
#include "core/font.h"
#include "core/match/match_display.h"
#include "core/placement.h"
#include "core/test_rules.h"

namespace {

// A flat floor at height 0, no walls and nowhere out.
class FlatStage : public SingleStageMapAbstract {
 public:
  FlatStage() : SingleStageMapAbstract(0) {}
  std::string BackgroundFile() const override { return "images\\bgDanmaku.bmp"; }
  double PastBackEdge(int16_t, int16_t, int16_t, double) const override { return 0; }
  double PastFrontEdge(int16_t, int16_t, int16_t, double) const override { return 0; }
  double PastLeftWall(int16_t, int16_t, int16_t, double) const override { return 0; }
  double PastRightWall(int16_t, int16_t, int16_t, double) const override { return 0; }
  // The gap is the negated height, so an actor at z 30 with d 0 gets -30 and one standing at z 0
  // gets 0. It does not depend on x or y.
  double FloorGap(int16_t, int16_t, int16_t z, double d) const override { return -(z + d); }
  bool InPit(int16_t, int16_t, int16_t) const override { return false; }
  bool OutOfArea(int16_t, int16_t, int16_t) const override { return false; }
  int16_t ZoneCode(int16_t, int16_t, int16_t) const override { return 0; }
  void ItemPoints(int16_t x[4], int16_t y[4], int16_t z[4]) const override {
    for (int i = 0; i < 4; ++i) x[i] = y[i] = z[i] = 0;
  }
  void StartPositions(int16_t x[4], int16_t y[4], int16_t z[4]) const override {
    for (int i = 0; i < 4; ++i) {
      // The four places come out at x 60, 140, 220 and 300 with y 90, 100, 110 and 120, so no two
      // players share a column or a depth.
      x[i] = static_cast<int16_t>(60 + 80 * i);
      y[i] = static_cast<int16_t>(90 + 10 * i);
      z[i] = 0;
    }
  }
};

// Still flat, but every point counts as a pit. FloorGap is inherited, so only the pit answer
// differs between the two stages.
class PitStage : public FlatStage {
 public:
  bool InPit(int16_t, int16_t, int16_t) const override { return true; }
};

std::unique_ptr<SingleStageMapAbstract> MakeFlatStage() { return std::make_unique<FlatStage>(); }

// The layout holds plain functions, so the call on the actor is wrapped in one.
void LoadDanmakuBody(Actor& actor, int16_t team) { actor.LoadDanmakuBodySheet(team); }

// The layout differs from the fighting mode in the data the tests look at: the panel is drawn from
// y 176, and the limit is a pointer to a member, so the controller reads timeLimitDG from
// whichever settings it is running with.
constexpr SingleStageLayout kOtherLayout{MakeFlatStage, LoadDanmakuBody,
                                         "images\\bgSystemBottomDG.bmp", 176,
                                         &GameSettings::timeLimitDG};

// Every player a human who does nothing.
class OtherMode : public EventSingleStage {
 public:
  // With the overrides below empty, a Tick changes no actor through input, thinking, hits or
  // damage. What the tests observe then comes from the shared controller.
  OtherMode() : EventSingleStage(kTestRules, kOtherLayout) {}
  void ReadHumanInput(int16_t) override {}
  void ThinkCpu(int16_t) override {}
  void UpdateActor(int16_t, int16_t, int16_t, int16_t) override {}
  void CheckAttacks(int16_t, int16_t, int16_t, int16_t) override {}
  int16_t ResolveHit(int16_t, int16_t, HitBox) override { return 0; }
  void ThrowItem(int16_t, int16_t, int16_t, int16_t, double) override {}
  void ApplyDamage(int16_t) override {}
  void DrawFastForwardNotice() override {}
};

// As the ceiling-break plays: whoever is out retires, time retires everyone, and the
// match is decided only once all four are out.
class RetiringMode : public OtherMode {
 protected:
  void PlaceRetired(int16_t i) override { RetireOutPlayer(*this, i); }
  // One player who is not Out keeps the match open, even if no opponent is left. Reaching the time
  // limit is therefore the other way for this mode to finish.
  bool EndTest() override {
    for (const Actor& a : actors) {
      if (a.actionState != ActionState::Out) return false;
    }
    return true;
  }
  void PlaceAtTimeLimit() override { RetireEveryone(*this); }
};

class SingleStageTest : public DrawingTest {
 protected:
  // The stage is set up before the actors are rebuilt, because each new actor takes over the x, y
  // and z found in the old one. The font is loaded into the match's own settings, so the match has
  // to exist first.
  void SetUp() override {
    DrawingTest::SetUp();
    match = std::make_unique<OtherMode>();
    LoadGraphicTiles("images\\font.bmp", kFontGlyphCount, 10, 12, 8, 8, match->settings.fontGlyphs, 0);
    glyphs = match->settings.fontGlyphs;
    match->SetupStage();
    for (int p = 0; p < kPlayerCount; ++p) {
      Actor& a = match->actors[p];
      a = CodedActor(a.x, a.y, a.z);
      a.actionState = ActionState::Stand;
      a.vitality = 100;
      // Each player gets a side of their own, so four sides are standing and no test ends early by
      // having a single side left.
      a.side = static_cast<int16_t>(p);
      match->settings.playerKind[p] = 1;
    }
    // Both limits start at 0, and a test that concerns time sets the ones it needs. The items are
    // made absent so that nothing lies on the stage unless a test puts it there.
    match->settings.timeLimitKK = 0;
    match->settings.timeLimitDG = 0;
    for (Item& item : match->items) item.state = ItemState::Absent;
  }
  void TearDown() override {
    // The match has to release its resources while it still exists and before the drawing fixture
    // is torn down.
    match->ReleaseMatchResources();
    match.reset();
    DrawingTest::TearDown();
  }
  // The pixels are copied out because the expected picture is drawn later, and the pointer leads
  // to the live back buffer.
  std::vector<uint16_t> Frame() {
    ClearScreen();
    match->Draw();
    const uint16_t* b = headless::BackBuffer();
    return std::vector<uint16_t>(b, b + headless::kScreenWidth * headless::kScreenHeight);
  }

  std::unique_ptr<OtherMode> match;
  // Borrowed from the settings of the match, so it is usable only between SetUp and the reset in
  // TearDown.
  const int32_t* glyphs = nullptr;
};

// The same scene is drawn twice, the second time with the camera and everything on the stage 128
// further right. An actor at x 60 moves to 188, and 188 - 128 is 60 again, so the two frames must
// agree. Anything drawn without regard to the camera would land 128 pixels off.
TEST_F(SingleStageTest, EverythingOnTheStageMovesWithTheCamera) {
  // No background, so that only what stands on the stage is compared.
  ReleaseGraphic(match->stageBackground, 0);
  match->stageBackground = 0;
  match->actors[0].missTimer = 12;
  match->actors[1].blindTimer = 30;
  match->actors[2].raisedBox = 1;
  match->actors[2].z = 30;
  match->shots.push_back(Shot{});
  match->settings.showShadows = 1;
  const std::vector<uint16_t> still = Frame();

  constexpr int16_t kCamera = 128;
  match->cameraX = kCamera;
  for (Actor& a : match->actors) a.x = static_cast<int16_t>(a.x + kCamera);
  match->shots[0].x = kCamera;
  EXPECT_EQ(CompareRegion(Frame(), 0, 0, 368, 272, [&] {
              for (int k = 0; k < static_cast<int>(still.size()); ++k) {
                // The buffer is stored row by row, so the remainder gives the column and the
                // quotient the row. Pixels of value 0 are skipped, and the others are repainted
                // one at a time as the expected picture.
                const int x = k % headless::kScreenWidth, y = k / headless::kScreenWidth;
                if (still[k] != 0) PaintBox(x, y, x + 1, y + 1, still[k], 1);
              }
            }),
            "")
      << "players, their MISS and blind signs, the shot mark and the shadows all move by the camera";
}

// The expected top is y - z + height - 4. For the actor at z 30 that is y - 4 with height 30 and y
// - 20 with height 14. The item at y 150 and z 20 goes from 146 to 130 in the same way. Only two
// shadows are expected, so the test also fails if one of the other three actors casts one.
TEST_F(SingleStageTest, OverAPitShadowsCanLie16PixelsHigher) {
  match->map = std::make_unique<PitStage>();
  match->settings.showShadows = 1;
  Actor& a = match->actors[0];
  a.raisedBox = 1;
  a.z = 30;
  Item& item = match->items[0];
  item.state = ItemState::Bounce1;
  item.x = 200;
  item.y = 150;
  item.z = 20;
  struct Case {
    bool lift;
    int actorCell, actorLeft, height, itemHeight;
  };
  // 30 up counts as 14 over a pit: the large shadow.
  for (const Case& c : {Case{false, 41, 4, 30, 20}, Case{true, 40, 8, 14, 4}}) {
    ClearScreen();
    // Called directly instead of through Draw, so the frame holds shadows and nothing else, and
    // lift can be chosen by the test.
    DrawShadows(*match, 0, c.lift);
    const uint16_t* b = headless::BackBuffer();
    const std::vector<uint16_t> frame(b, b + headless::kScreenWidth * headless::kScreenHeight);
    EXPECT_EQ(CompareRegion(frame, 0, 0, 368, 272, [&] {
                DrawGraphic(a.x - c.actorLeft, a.y - a.z + c.height - 4, match->hudCells[c.actorCell], 1);
                DrawGraphic(item.x - 4, item.y - item.z + c.itemHeight - 4, match->hudCells[41], 1);
              }),
              "")
        << (c.lift ? "lifted over the pit" : "as on a plain floor");
  }
}

TEST_F(SingleStageTest, TheModesOwnBottomPanelAndRetiredSign) {
  match->place[1] = kPlaceRetired;
  // Places count from 0, so this is the winner.
  match->place[2] = 0;
  const std::vector<uint16_t> frame = Frame();
  // The blocks are 80 pixels apart, so player 1 is compared from x 112 and player 2 from x 192.
  // The order of drawing matters: the black box covers part of the panel, and the sign goes on top
  // of both.
  EXPECT_EQ(CompareRegion(frame, 112, 200, 160, 224, [&] {
              DrawGraphic(0, 176, match->bottomPanel, 1);
              PaintBox(120, 208, 160, 224, MakeColor(0, 0, 0), 1);
              DrawGraphic(112, 200, match->hudCells[29], 1);
            }),
            "")
      << "place 10 shows the retired sign alone";
  EXPECT_EQ(CompareRegion(frame, 192, 200, 240, 224, [&] {
              DrawGraphic(0, 176, match->bottomPanel, 1);
              PaintBox(200, 208, 240, 224, MakeColor(0, 0, 0), 1);
              DrawGraphic(192, 200, match->hudCells[6], 1);
              DrawGraphic(216, 200, match->hudCells[10], 1);
            }),
            "")
      << "first place shows its picture";
}

TEST_F(SingleStageTest, APlayingBlockCanStartHigherTheScoreStaysPut) {
  match->actors[2].vitality = 120;
  match->score[2][1] = 4;
  ClearScreen();
  // The block normally shares the panel with others; drawn alone from y 192, its parts can be told
  // apart. The bar follows at 192 + 9 = 201 and the number at 192 + 8 = 200, while the score does
  // not follow the given top.
  DrawPlayingBlock(*match, 2, 192);
  const uint16_t* b = headless::BackBuffer();
  const std::vector<uint16_t> frame(b, b + headless::kScreenWidth * headless::kScreenHeight);
  EXPECT_EQ(CompareRegion(frame, 0, 176, 368, 272, [&] {
              DrawFontString(match->actors[2].GetName(), 192, 192, glyphs);
              PaintBox(192, 201, 192 + 24, 208, MakeColor(255, 120, 48), 1);
              DrawGraphic(192, 201, match->hudCells[1], 1);
              DrawNumber(120, 208, 200, glyphs);
              // A stored score of 4 is shown as 400.
              DrawNumber(400, 240, 224, glyphs);
            }),
            "")
      << "name, bar and vitality from y 192, the score at 224";
}

TEST_F(SingleStageTest, TheClockCountsDownTheModesOwnLimit) {
  match->settings.timeLimitKK = 9;
  match->settings.timeLimitDG = 2;
  // Two minutes are 7200 frames at 60 a second. The count is 3300, which leaves 3900 frames or 65
  // seconds. Had the 9 minute limit been used, the clock would show 8:05, so the minute digit is
  // what tells the two limits apart.
  match->frameCount = 7200 - 65 * 60;
  EXPECT_EQ(CompareRegion(Frame(), 168, 8, 208, 16, [&] {
              DrawGraphic(0, 0, match->topPanel, 1);
              DrawFontString(u"１", 176, 8, glyphs);
              DrawFontString(u"０５", 192, 8, glyphs);
            }),
            "")
      << "1:05 left of the mode's 2 minutes";
}

TEST_F(SingleStageTest, TimeRunsOutByTheModesOwnLimit) {
  match->settings.timeLimitKK = 1;
  match->settings.timeLimitDG = 2;
  // The count is set by hand before each Tick to pin the exact boundary: 7199 is still open and
  // 7200 ends the match. The other limit would have run out at 3600.
  match->frameCount = 7199;
  match->Tick(ReadPadRecord());
  EXPECT_EQ(match->finished, 0) << "the fighting limit of 1 minute is not this mode's";
  match->frameCount = 7200;
  match->Tick(ReadPadRecord());
  EXPECT_EQ(match->finished, 1);
  for (int p = 0; p < 4; ++p) EXPECT_EQ(match->place[p], 4) << "nobody placed: all share place 4";
}

TEST_F(SingleStageTest, AModesEndTestAndPlacesReplaceTheShared) {
  // A separate match is used here, without SetupStage, so it needs its own states and player kinds
  // and must release its own resources at the end.
  RetiringMode mode;
  for (int p = 0; p < 4; ++p) {
    mode.actors[p].actionState = ActionState::Stand;
    mode.settings.playerKind[p] = 1;
  }
  mode.actors[1].actionState = ActionState::Out;
  mode.actors[3].actionState = ActionState::Out;
  mode.Tick(ReadPadRecord());
  EXPECT_EQ(mode.place[1], kPlaceRetired);
  EXPECT_EQ(mode.place[3], kPlaceRetired);
  EXPECT_EQ(mode.finished, 0) << "two sides left, but this mode ends only when all are out";
  mode.settings.timeLimitDG = 1;
  // One minute is 3600 frames, so this Tick reaches the limit. Players 0 and 2 are still standing
  // and are retired by it, joining 1 and 3.
  mode.frameCount = 3600;
  mode.Tick(ReadPadRecord());
  EXPECT_EQ(mode.finished, 1);
  for (int p = 0; p < 4; ++p) EXPECT_EQ(mode.place[p], kPlaceRetired) << "player " << p;
  mode.ReleaseMatchResources();
}

}  // namespace

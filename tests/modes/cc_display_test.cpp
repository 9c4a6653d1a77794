// One drawn frame of the race: what scrolls with the camera, the course-3 overlays and
// the race's reading of the shadow setting.
#include <memory>
#include <string>
#include <vector>

#include "core/action_state.h"
#include "core/font.h"
#include "core/match_setup.h"
#include "modes/cc/event_cc.h"
#include "stages/cc_courses.h"
#include "core/drawing_fixture.h"

namespace {

// Starts a race and then empties its stage, so that a frame holds little but what the test itself
// places. Tests draw through Frame and compare the returned pixels with another frame or with a
// graphic drawn by hand at the expected place.
class CCDisplayTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    GameSettings settings;
    LoadGraphicTiles("images\\font.bmp", kFontGlyphCount, 10, 12, 8, 8, settings.fontGlyphs, 0);
    SeriesState series;
    for (int p = 0; p < 4; ++p) series.team[p] = static_cast<int16_t>(p);
    m = std::make_unique<EventCC>();
    StartMatch(*m, settings, series, kModeRace);
    m->settings.showShadows = 1;
    Load(1);
    m->stageBackground = CodedPicture(7, 496, 152);
    for (int k = 0; k < 4; ++k) m->effectCells[k] = CodedPicture(20 + k, 8, 8);
    // Nothing on the stage but what a test puts there.
    for (Item& item : m->items) item.state = ItemState::Absent;
    // Parked well to the left of the screen, so a racer shows up when a test moves him in, as the
    // shadow test does with actor 0.
    for (Actor& a : m->actors) {
      a.x = -300;
      a.y = 0;
      a.z = 0;
      a.raisedBox = 0;
    }
  }
  void TearDown() override {
    // The match gives up its resources and is destroyed while the drawing fixture is still up, so
    // the base teardown has to come last.
    m->ReleaseMatchResources();
    m.reset();
    DrawingTest::TearDown();
  }
  // Map and course number are set together, since the overlays depend on the number and must agree
  // with the map being drawn.
  void Load(int16_t course) {
    m->map = MakeCourse(course);
    m->race.currentCourse = course;
  }
  std::vector<uint16_t> Frame() {
    ClearScreen();
    m->Draw();
    return Snapshot();
  }
  std::unique_ptr<EventCC> m;
};

TEST_F(CCDisplayTest, TheStageScrollsWithTheCameraAndThePanelsStayPut) {
  const std::vector<uint16_t> still = Frame();
  m->cameraX = 128;
  const std::vector<uint16_t> scrolled = Frame();
  // The background is 496 wide and 152 high: at x -128 it still reaches 496 - 128 = 368, the right
  // edge of the compared region, and from y 24 it ends at 176.
  EXPECT_EQ(CompareRegion(scrolled, 0, 24, 368, 176, [&] { DrawGraphic(-128, 24, m->stageBackground, 1); }), "")
      << "the background is drawn at x -128";
  // The expected strip is a whole frame drawn with the camera at 0; the lambda then puts the
  // camera back to 128.
  EXPECT_EQ(CompareRegion(scrolled, 0, 0, 368, 24, [&] { m->cameraX = 0; Frame(); m->cameraX = 128; }), "");
  for (int y : {0, 200, 240}) {
    for (int x = 0; x < 368; x += 7) {
      ASSERT_EQ(scrolled[static_cast<size_t>(y) * headless::kScreenWidth + x],
                still[static_cast<size_t>(y) * headless::kScreenWidth + x])
          << "the panels do not scroll, at (" << x << ", " << y << ")";
    }
  }
}

TEST_F(CCDisplayTest, CourseThreeOverlaysFollowTheirTriggersAndTheCamera) {
  struct Case {
    int trigger;
    std::vector<std::pair<int, std::pair<int, int>>> cells;  // cell at (x, y)
  };
  const std::vector<Case> cases = {
      {0, {{0, {152, 88}}}},
      {1, {{1, {216, 96}}, {2, {208, 144}}}},
      {2, {{3, {224, 104}}}},
  };
  Load(3);
  m->cameraX = 40;
  for (const Case& c : cases) {
    for (uint8_t& t : m->race.effectTriggers) t = 0;
    m->race.effectTriggers[c.trigger] = 1;
    const std::vector<uint16_t> f = Frame();
    for (const auto& [cell, at] : c.cells) {
      // The case positions are course coordinates: cell 0 at x 152 lands at 152 - 40 = 112 on the
      // screen, while y does not scroll.
      const int x = at.first - 40, y = at.second;
      const int shown = cell;
      EXPECT_EQ(CompareRegion(f, x, y, x + 8, y + 8,
                              [&] { DrawGraphic(x, y, m->effectCells[shown], 1); }),
                "")
          << "trigger " << c.trigger << " shows cell " << cell << " at (" << x << ", " << y << ")";
    }
  }
}

TEST_F(CCDisplayTest, OverlaysAreNeverDrawnOffCourseThree) {
  Load(4);
  const std::vector<uint16_t> none = Frame();
  for (uint8_t& t : m->race.effectTriggers) t = 1;
  EXPECT_EQ(Frame(), none);
}

TEST_F(CCDisplayTest, AnyShadowSettingButZeroShowsShadows) {
  Actor& a = m->actors[0];
  a.x = 150;
  a.y = 120;
  a.z = 30;
  a.raisedBox = 1;
  m->settings.showShadows = 0;
  const std::vector<uint16_t> off = Frame();
  for (int16_t setting : {1, 2}) {
    m->settings.showShadows = setting;
    EXPECT_NE(Frame(), off) << "setting " << setting << " shows the jumping racer's shadow";
  }
}

}  // namespace

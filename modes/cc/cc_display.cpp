// One drawn frame of the race: the shared match picture, scrolled by the camera, with
// the course-3 overlays, the race's own clock and the pit-lifted shadows.
#include "core/map_abstract.h"
#include "core/match/match_display.h"
#include "modes/cc/event_cc.h"
#include "platform/platform.h"

namespace {

constexpr int16_t kOverlayCourse = 3;

// Which trigger shows which cell where, in drawing order.
struct Overlay {
  int trigger, cell, x, y;
};
constexpr Overlay kOverlays[] = {{0, 0, 152, 88}, {1, 1, 216, 96}, {1, 2, 208, 144}, {2, 3, 224, 104}};

}  // namespace

void EventCC::Draw() {
  const int16_t s = cameraX;
  if (stageBackground == 0) {
    if (const CCMapAbstract* course = CourseOf(*this)) {
      stageBackground = LoadGraphicFile(course->BackgroundFile().c_str(), 0);
    }
  }
  DrawStageBackground(*this, s);
  if (race.currentCourse == kOverlayCourse) {
    // Each overlay shakes on its own draw, as the background does.
    for (const Overlay& o : kOverlays) {
      if (race.effectTriggers[o.trigger] == 0) continue;
      DrawGraphic(o.x - s, o.y + ShakeJitter(shakeFrames), effectCells[o.cell], 1);
    }
  }
  DrawTopPanelAndClock(*this, TimeLimit());
  // The race shows shadows for any setting but 0.
  if (settings.showShadows != 0) CastShadows(*this, s, true);
  DrawMatchItems(*this, s);
  DrawPlayersBackToFront(*this, s);
  DrawShotLists(*this, s);
  DrawFlash(*this);
  DrawBottomPanel(*this, 184);
  DrawPlayerBlocks(*this);
  DrawMessageLines(*this);
  DrawPauseSign(*this);
}

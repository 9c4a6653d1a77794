// The start of the race: course 1's start window, in which a racer standing on the
// start line false-starts, and the freeze after a false start, at whose end the race
// begins again from course 1 without whoever has false-started too often.
#include "core/action_state.h"
#include "core/actor.h"
#include "core/map_abstract.h"
#include "core/placement.h"
#include "modes/cc/event_cc.h"
#include "stages/cc_course_zones.h"

namespace {

// The start window of course 1 and the freeze before a restart, in frames.
constexpr uint32_t kStartWindow = 60;
constexpr int32_t kFalseStartFreeze = 60;
// More than this many false starts over the race disqualify.
constexpr int16_t kFalseStartsAllowed = 2;

// Off the course at once, as an out racer is. The plain rule only retires him where he
// stands; left on the start line he would be seen there again at every restart, so he
// is moved to the origin, where the out racers are.
void RetireForGood(Actor& a) {
  a.x = a.y = a.z = 0;
  a.actionState = ActionState::Out;
  a.cpuPlan = kPlanMoveUnderWay;
  a.stateFrame = 0;
  a.cpuPlanTimer = -1;
}

}  // namespace

void EventCC::WatchFalseStarts() {
  if (frameCount >= kStartWindow) {
    startPhaseOver = 1;
    soundRequest[kSoundStartClosed] = 1;
    return;
  }
  if (!map) return;
  bool any = false;
  for (int p = 0; p < kPlayerCount; ++p) {
    const Actor& a = actors[p];
    // The plain rule counts every racer on the start line. A disqualified one is out of
    // the race wherever he was left; counted, he would set off another restart, so the
    // retired are skipped.
    if (place[p] == kPlaceRetired) continue;
    if (map->ZoneCode(a.x, a.y, a.z) != kZoneStartLine) continue;
    falseStarts[p] += 1;
    any = true;
  }
  if (!any) return;
  falseStartPending = 1;
  soundRequest[kSoundFalseStart] = 1;
}

void EventCC::SitOutFalseStart() {
  if (finishFrames <= kFalseStartFreeze) return;
  // The race begins again from course 1, lanes as they were, the clock at 0.
  frameCount = 0;
  falseStartPending = 0;
  race.currentCourse = 0;
  finishFrames = 0;
  courseLoadPending = 1;
  for (int p = 0; p < kPlayerCount; ++p) {
    if (falseStarts[p] <= kFalseStartsAllowed) continue;
    place[p] = kPlaceRetired;
    RetireForGood(actors[p]);
  }
}

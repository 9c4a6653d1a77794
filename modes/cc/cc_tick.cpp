// One tick of the race: pause, the decided race and the false-start freeze, course
// changes, the players, the start window of course 1 (cc_race_start.cpp), arrivals and
// the course end.
#include <algorithm>

#include "core/action_state.h"
#include "core/input.h"
#include "core/map_abstract.h"
#include "core/match/match_tick.h"
#include "core/message_lines.h"
#include "core/placement.h"
#include "modes/cc/cc_cpu.h"
#include "modes/cc/event_cc.h"
#include "platform/platform.h"
#include "stages/cc_courses.h"

namespace {

constexpr int16_t kPastLastCourse = kLastCourse + 1;
// Racers still out on the course lose this much every so many ticks after the first
// arrival, on every course but the last.
constexpr uint32_t kLatePeriod = 180;
constexpr int32_t kLatePenalty = 2;

}  // namespace

void EventCC::Tick(const PadRecord& pads) {
  if (TickPaused(*this, pads)) return;
  if (finished != 0 || falseStartPending != 0) {
    TickDecided();
    AgeMessageLines(*this);
    return;
  }
  if (courseLoadPending != 0) LoadNextCourse();
  TakeCourse();

  bool playerOneSampled = false;
  const bool noHumanRacing = ReadPlayers(pads, playerOneSampled);
  RunPlayersItemsAndShots(*this);

  if (startPhaseOver == 0 && race.currentCourse == 1) WatchFalseStarts();

  // A start edge left over from before player 1 stopped racing must not pause the race
  // for good: only a fresh sample counts.
  if (playerOneSampled) ReadPauseKey(*this);
  // Fast-forward wants the button held, not pressed, and player 1's own pad: once home
  // on the last course he is no longer sampled.
  if (noHumanRacing && (pads.bits[0] & settings.keyMaps[0].buttonBits[kKeySelect]) != 0) {
    fastForward = 1;
  }

  PlaceRetiredPlayers(*this);
  EndCourseOrRace();
  AgeMessageLines(*this);
}

void EventCC::TickDecided() {
  if (finished != 0 && finishFrames == 0) fastForward = 0;  // drawing resumes
  ++finishFrames;
  if (falseStartPending != 0) {
    SitOutFalseStart();
    return;
  }
  if (finishFrames > kFinishedFramesShown) {
    leave = 1;
    ReleaseEffectCells();
  }
}

void EventCC::LoadNextCourse() {
  courseLoadPending = 0;
  race.currentCourse += 1;
  if (race.currentCourse >= kPastLastCourse) {
    race.currentCourse = kPastLastCourse;
    finished = 1;
    return;
  }
  std::unique_ptr<CCMapAbstract> course = MakeCourse(race.currentCourse);
  if (!course) return;
  if (race.currentCourse == 1) startPhaseOver = 0;
  mapKind = course->kind;
  // The picture waits for the first frame drawn on the course: fast-forward never does.
  if (stageBackground != 0) ReleaseGraphic(stageBackground, 0);
  stageBackground = 0;
  course->PlaceAtStart(race.laneOrder, actors);
  // Everyone, the players who are out as well.
  for (Actor& a : actors) {
    a.vx = a.vy = a.vz = 0;
    a.dashing = 0;
    a.raisedBox = 0;
  }
  course->PlaceItems(items, actors, settings.spellCardRule);
  for (Item& item : items) item.SelectGraphics(itemCells);
  std::fill(std::begin(race.effectTriggers), std::end(race.effectTriggers), uint8_t{0});
  race.arrivals = 0;
  cameraX = 0;
  lateTimer = 0;
  map = std::move(course);
}

bool EventCC::ReadPlayers(const PadRecord& pads, bool& playerOneSampled) {
  bool noHumanRacing = true;
  for (int16_t i = 0; i < kPlayerCount; ++i) {
    Actor& a = actors[i];
    if (place[i] == kPlaceRetired) continue;
    if (place[i] != kPlaceStillPlaying) {
      // Home on the last course: the course steers him on, whoever plays him, until he
      // is knocked out.
      a.cpuPlan = cc_plan::kHome;
      a.cpuPlanTimer = -1;
      if (a.actionState != ActionState::KnockedOut && a.actionState != ActionState::Out) ThinkCpu(i);
      continue;
    }
    switch (settings.playerKind[i]) {
      case 1:
        SampleActorInput(a, settings.keyMaps[i], pads);
        if (i == 0) playerOneSampled = true;
        if (a.actionState != ActionState::Out) {
          ReadHumanInput(i);
          noHumanRacing = false;
        }
        break;
      case 2:
        // Player 1's pad is read even for a CPU, so that he can pause.
        if (i == 0) {
          SampleActorInput(a, settings.keyMaps[0], pads);
          playerOneSampled = true;
        }
        if (a.actionState != ActionState::Out) ThinkCpu(i);
        break;
      default:
        break;
    }
  }
  return noHumanRacing;
}

void EventCC::EndCourseOrRace() {
  const int16_t home = race.arrivals;
  courseLoadPending = 0;
  if (home >= kPlayerCount) {
    courseLoadPending = 1;
  } else {
    if (home > 0) ++lateTimer;
    const bool lateTick = lateTimer % kLatePeriod == kLatePeriod - 1;
    int16_t out[kPlayerCount];
    int outCount = 0;
    for (int16_t i = 0; i < kPlayerCount; ++i) {
      const Actor& a = actors[i];
      // A racer home on the last course and knocked out later is an arrival, not out.
      const bool arrived = std::find(race.laneOrder, race.laneOrder + std::max<int16_t>(home, 0), i) !=
                           race.laneOrder + std::max<int16_t>(home, 0);
      if (a.actionState == ActionState::Out && !arrived) {
        out[outCount++] = i;
      } else if (a.actionState != ActionState::Out && a.actionState != ActionState::Parked && lateTick &&
                 race.currentCourse != kLastCourse) {
        score[i][kRacePointCounter] -= kLatePenalty;
      }
    }
    if (outCount == kPlayerCount) {
      finished = 1;
    } else if (home + outCount == kPlayerCount) {
      courseLoadPending = 1;
      // The out players start from the back lanes, the first of them last.
      for (int k = 0; k < outCount; ++k) race.laneOrder[kPlayerCount - 1 - k] = out[k];
    }
  }
  const uint16_t limit = TimeLimit();
  if (limit != 0 && frameCount >= limit) {
    RetireEveryone(*this);
    finished = 1;
  }
  CountDownShakeAndFlash(*this);
}

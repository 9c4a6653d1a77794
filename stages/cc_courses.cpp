/*
 * Builds the race courses by number and answers questions about a point on them from the course's
 * data. MakeCourse picks the type, Make copies number, width and kind into the base fields, and
 * the queries then only read the data. PlaceAtStart is the exception: it writes the racers and the
 * map's own lane releases.
 */
#include "stages/cc_courses.h"

#include <algorithm>
#include <cstdio>

#include "core/action_state.h"
#include "core/actor.h"

namespace {

// The course constructors bind only the data, so these three base fields are filled here; a course
// built without this helper would not get them from its data.
template <class Map>
std::unique_ptr<CCMapAbstract> Make() {
  auto map = std::make_unique<Map>();
  map->course = map->Data().number;
  map->width = map->Data().width;
  map->kind = map->Data().kind;
  return map;
}

// Racers on the open start of the first course follow a start plan for 61 frames;
// everywhere else the CPU plans afresh.
constexpr int16_t kOpenStartPlan = 6, kOpenStartPlanFrames = 61;
constexpr int16_t kNoPlanFrames = -1;

}  // namespace

std::unique_ptr<CCMapAbstract> MakeCourse(int number) {
  switch (number) {
    case 1: return Make<CCMap01>();
    case 2: return Make<CCMap02>();
    case 3: return Make<CCMap03>();
    case 4: return Make<CCMap04>();
    case 5: return Make<CCMap05>();
    case 6: return Make<CCMap06>();
    case 7: return Make<CCMap07>();
    case 8: return Make<CCMap08>();
    case 9: return Make<CCMap09>();
    case 10: return Make<CCMap10>();
    case 11: return Make<CCMap11>();
    case 12: return Make<CCMap12>();
    case 13: return Make<CCMap13>();
    case 14: return Make<CCMap14>();
    case 15: return Make<CCMap15>();
    case 16: return Make<CCMap16>();
    default: return nullptr;
  }
}

std::string CCCourseMap::BackgroundFile() const {
  char path[32];
  std::snprintf(path, sizeof path, "images\\bgCross%02d.bmp", data_.number);
  return path;
}

// The edge is looked up at the point before the move, and only y takes the step: with the edge at
// 100, y 102 and d -5 the result is 100 - 97 = 3. A step that stays inside gives 0.
double CCCourseMap::PastBackEdge(int16_t x, int16_t y, int16_t z, double d) const {
  return std::max(0.0, data_.backEdge.Answer(x, y, z) - (y + d));
}

double CCCourseMap::PastFrontEdge(int16_t x, int16_t y, int16_t z, double d) const {
  return std::max(0.0, (y + d) - data_.frontEdge.Answer(x, y, z));
}

double CCCourseMap::PastLeftWall(int16_t x, int16_t y, int16_t z, double d) const {
  return std::max(0.0, data_.leftWall.Answer(x, y, z) - (x + d));
}

double CCCourseMap::PastRightWall(int16_t x, int16_t y, int16_t z, double d) const {
  return std::max(0.0, (x + d) - data_.rightWall.Answer(x, y, z));
}

// Not clamped, unlike the edges: with the floor at 0 and z 10, d -12 gives 2 (sunk below it) and d
// -4 gives -6 (still above).
double CCCourseMap::FloorGap(int16_t x, int16_t y, int16_t z, double d) const {
  return data_.floor.Answer(x, y, z) - (z + d);
}

bool CCCourseMap::InPit(int16_t x, int16_t y, int16_t z) const { return data_.pit.Yes(x, y, z); }

bool CCCourseMap::OutOfArea(int16_t x, int16_t y, int16_t z) const { return data_.outOfArea.Yes(x, y, z); }

int16_t CCCourseMap::ZoneCode(int16_t x, int16_t y, int16_t z) const {
  return static_cast<int16_t>(data_.zone.Answer(x, y, z));
}

bool CCCourseMap::AtGoal(int16_t x, int16_t y, int16_t z) const { return data_.goal.Yes(x, y, z); }

void CCCourseMap::ItemSpawnPoints(int16_t x[2], int16_t y[2], int16_t z[2]) const {
  for (int i = 0; i < 2; ++i) {
    x[i] = data_.items[i].x;
    y[i] = data_.items[i].y;
    z[i] = data_.items[i].z;
  }
}

void CCCourseMap::PlaceAtStart(const int16_t laneOrder[4], Actor actors[4]) {
  for (int lane = 0; lane < 4; ++lane) {
    const int player = laneOrder[lane];
    if (player < 0 || player > 3) continue;  // no racer for this lane
    Actor& a = actors[player];
    // A racer who is Out keeps his place and state, and his lane's release is left as it was too.
    if (a.actionState == ActionState::Out) continue;
    const course::Lane& l = data_.lanes[lane];
    a.x = l.at.x;
    a.y = l.at.y;
    a.z = l.at.z;
    a.actionState = l.startState;
    a.stateFrame = 0;
    a.facing = 1;
    a.cpuPlan = data_.openStart ? kOpenStartPlan : kPlanMoveUnderWay;
    a.cpuPlanTimer = data_.openStart ? kOpenStartPlanFrames : kNoPlanFrames;
    // Any other breath rule leaves the breath alone. Adding gives 60 for each attribute point, so
    // 5 points add 300 to what is left.
    if (data_.breath == course::Breath::FillFromCapacity) {
      a.RefillBreath();
    } else if (data_.breath == course::Breath::AddFromCapacity) {
      a.breath = static_cast<int16_t>(a.breath + a.raceAttrs[3] * 60);
    }
    // Stored by lane, not by player: with laneOrder {2, 0, 1, 3}, slot 0 holds the release for
    // player 2.
    laneRelease[lane] = l.release;
  }
}

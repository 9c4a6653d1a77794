/*
 * Checks two things a course gets from its base classes: the record that ReenterAtEdge hands back
 * for an actor put in at an edge, and the place of CCMapAbstract among the stage map bases.
 * OpenCourse answers the course questions for an open, flat area so that there is an object to
 * test, and the checks look at inherited behaviour.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/action_state.h"
#include "core/actor.h"
#include "core/map_abstract.h"

namespace {

// The least a course must answer; everything open and flat.
class OpenCourse : public CCMapAbstract {
 public:
  std::string BackgroundFile() const override { return "images\\bgCross01.bmp"; }
  double PastBackEdge(int16_t, int16_t, int16_t, double) const override { return 0; }
  double PastFrontEdge(int16_t, int16_t, int16_t, double) const override { return 0; }
  double PastLeftWall(int16_t, int16_t, int16_t, double) const override { return 0; }
  double PastRightWall(int16_t, int16_t, int16_t, double) const override { return 0; }
  // The gap is positive below the floor and negative above it, with the floor at 0: z 2 moved by
  // -5 gives 3, z 10 moved by -3 gives -7.
  double FloorGap(int16_t, int16_t, int16_t z, double d) const override { return -(z + d); }
  bool InPit(int16_t, int16_t, int16_t) const override { return false; }
  bool OutOfArea(int16_t, int16_t, int16_t) const override { return false; }
  int16_t ZoneCode(int16_t, int16_t, int16_t) const override { return 0; }
  void ItemSpawnPoints(int16_t x[2], int16_t y[2], int16_t z[2]) const override {
    x[0] = y[0] = z[0] = x[1] = y[1] = z[1] = 0;
  }
  void PlaceAtStart(const int16_t[4], Actor[4]) override {}
  bool AtGoal(int16_t x, int16_t, int16_t) const override { return x > 490; }
  void SteerCpu(int16_t, int16_t*, Item[8], Actor[4], int16_t) const override {}
};

TEST(ReenterAtEdge, StateByDepthFrameKept) {
  const OpenCourse course;
  struct Case {
    int16_t y, state;
  };
  // 135 and 136 are the two sides of the limit: at 135 the actor comes back dashing, at 136 in
  // state 27.
  for (const Case& c : {Case{135, ActionState::Dash}, Case{136, 27}, Case{0, ActionState::Dash}, Case{180, 27}}) {
    Actor a;
    a.x = 300;
    a.y = c.y;
    a.actionState = ActionState::Downed;
    a.stateFrame = 17;
    const Actor back = course.ReenterAtEdge(a, 12);
    EXPECT_EQ(back.x, 12) << "y " << c.y;
    EXPECT_EQ(back.y, c.y);
    EXPECT_EQ(back.actionState, c.state) << "y " << c.y;
    EXPECT_EQ(back.stateFrame, 17) << "the state frame is left alone";
    EXPECT_EQ(a.x, 300) << "the caller's record is a copy";
  }
}

TEST(StageMapFamily, ConvertsOnlyToItsOwnBase) {
  // Held through the common base so that dynamic_cast has to look at the real type; it yields null
  // for a base that OpenCourse does not have.
  std::unique_ptr<MvMapAbstract> map = std::make_unique<OpenCourse>();
  EXPECT_NE(dynamic_cast<CCMapAbstract*>(map.get()), nullptr);
  EXPECT_EQ(dynamic_cast<SingleStageMapAbstract*>(map.get()), nullptr);
  EXPECT_EQ(dynamic_cast<KKMapAbstract*>(map.get()), nullptr);
  EXPECT_EQ(dynamic_cast<DGMapAbstract*>(map.get()), nullptr);
  EXPECT_EQ(dynamic_cast<TWMapAbstract*>(map.get()), nullptr);
  EXPECT_EQ(map->course, 0) << "fields start at 0 until the maker sets them";
  EXPECT_EQ(map->width, 0);
  EXPECT_EQ(map->kind, 0);
}

}  // namespace

// The flying CPU's dodge scan over the shot list: the two wide shot kinds decide at once,
// other shots by nearness, and only shots that can reach it count.
#include <gtest/gtest.h>

#include <vector>

#include "modes/dg/dg_cpu.h"
#include "modes/dg_cpu_test.h"

namespace {

Shot MakeTestShot(int16_t type, int16_t owner, int16_t x, int16_t z, double vx = 0, double vz = 0) {
  Shot s;
  s.type = type;
  s.owner = owner;
  s.x = x;
  s.y = 168;
  s.z = z;
  s.vx = vx;
  s.vz = vz;
  return s;
}

class DGCpuDodgeTest : public DGCpuTest {
 protected:
  int16_t Scan(const std::vector<Shot>& shots) { return DGDodgePlan(shots, 0, me(), 368); }
};

struct DodgeCase {
  const char* what;
  int16_t x, z;  // the CPU
  Shot shot;
  int16_t plan;
};

TEST_F(DGCpuDodgeTest, OneShotTable) {
  const DodgeCase cases[] = {
      // The column: up or down out of it by where it is.
      {"column below, beside", 100, 60, MakeTestShot(34, 2, 96, 50), 3},
      {"column above, beside", 100, 60, MakeTestShot(34, 2, 96, 70), 5},
      {"column above, low down", 100, 10, MakeTestShot(34, 2, 96, 20), 3},
      {"column below, near the top", 100, 124, MakeTestShot(34, 2, 96, 110), 3},
      {"column below, at the top", 100, 128, MakeTestShot(34, 2, 96, 110), 5},
      // The rounded-up speed moves the column out of reach, and the CPU is then dodging
      // an ordinary shot, which keeps to a lower ceiling.
      {"column 7 away standing", 100, 124, MakeTestShot(34, 2, 93, 118), 3},
      {"column 7 away, half a pixel a frame", 100, 124, MakeTestShot(34, 2, 93, 118, 0.5), 5},
      // The line: sideways, away from the walls.
      {"line to the left", 200, 60, MakeTestShot(37, 2, 150, 63), 41},
      {"line to the left, at the right wall", 352, 60, MakeTestShot(37, 2, 300, 63), 42},
      {"line to the left, short of the right wall", 351, 60, MakeTestShot(37, 2, 300, 63), 41},
      {"line to the right", 200, 60, MakeTestShot(37, 2, 250, 63), 42},
      {"line to the right, at the left wall", 15, 60, MakeTestShot(37, 2, 40, 63), 41},
      {"line to the right, off the left wall", 16, 60, MakeTestShot(37, 2, 40, 63), 42},
      // Ordinary shots by their distance.
      {"level and close, just above: down", 100, 60, MakeTestShot(1, 2, 80, 62), 5},
      {"level and close, just below: up", 100, 60, MakeTestShot(1, 2, 80, 55), 3},
      {"in line below: sideways", 100, 60, MakeTestShot(1, 2, 90, 35), 42},
      {"in line below, left of it: sideways", 100, 60, MakeTestShot(1, 2, 110, 35), 41},
      {"in line below, near a wall: keep apart", 32, 60, MakeTestShot(1, 2, 30, 35), 15},
      {"within 64: wait", 100, 60, MakeTestShot(1, 2, 60, 20), 1},
      {"64 away: nothing", 100, 60, MakeTestShot(1, 2, 36, 60), -1},
      // Who fired it and where it goes.
      {"its own shot", 100, 60, MakeTestShot(34, 0, 96, 50), -1},
      {"a teammate's shot", 100, 60, MakeTestShot(34, 1, 96, 50), 3},
      {"flying away to the right", 100, 60, MakeTestShot(34, 2, 104, 50, 2.0), -1},
      {"flying away to the left", 100, 60, MakeTestShot(34, 2, 96, 50, -2.0), -1},
      {"coming from the left", 100, 60, MakeTestShot(34, 2, 96, 50, 2.0), 3},
  };
  for (const DodgeCase& c : cases) {
    SCOPED_TRACE(c.what);
    me().x = c.x;
    me().z = c.z;
    EXPECT_EQ(Scan({c.shot}), c.plan);
  }
}

TEST_F(DGCpuDodgeTest, TheNearestDecidesAndALaterWideShotOverrides) {
  me().x = 100;
  me().z = 60;
  const Shot waitFar = MakeTestShot(1, 2, 60, 20);     // ex + ez 80: wait
  const Shot sideNear = MakeTestShot(1, 2, 90, 35);    // 35: sideways left
  const Shot levelFar = MakeTestShot(1, 2, 75, 62);    // 27: down
  const Shot column = MakeTestShot(34, 3, 160, 50);    // out of the column's own reach
  const Shot line = MakeTestShot(37, 3, 50, 63);       // in the line's reach, to the left
  EXPECT_EQ(Scan({waitFar, sideNear}), 42) << "the nearer of two";
  EXPECT_EQ(Scan({sideNear, waitFar}), 42) << "a farther shot later changes nothing";
  EXPECT_EQ(Scan({sideNear, levelFar}), 5) << "a nearer shot later wins";
  EXPECT_EQ(Scan({levelFar, column}), 5) << "a column out of its reach counts as any shot (here too far)";
  EXPECT_EQ(Scan({levelFar, sideNear, line}), 41) << "a line in reach overrides the nearest";
  EXPECT_EQ(Scan({line, MakeTestShot(34, 2, 96, 50)}), 41) << "and stops the scan";
}

TEST_F(DGCpuDodgeTest, AHoveringCpuDodgesForFiveFrames) {
  Place(100, 60, 300, 60);
  me().cpuPlan = 0;
  match_->shots.push_back(MakeTestShot(34, 2, 96, 50));
  DGCpu cpu(*match_, 0);
  ChooseDGFlightPlan(cpu, 40);
  EXPECT_EQ(me().cpuPlan, 3);
  EXPECT_EQ(me().cpuPlanTimer, 5);
  EXPECT_EQ(me().actionState, ActionState::Hover);
  EXPECT_FALSE(cpu.notices.attackPlanChosen);
}

}  // namespace

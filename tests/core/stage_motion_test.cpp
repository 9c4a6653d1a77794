/*
 * Moves a position by one frame's step through StepAcrossStage, with the ring map or with none,
 * and compares the new x, the new depth y and the wall flag with a table. Table rows don't depend
 * on one another, because each starts from its own coordinates. A second test pins how AddStep
 * rounds a fractional step.
 */
#include "core/stage_motion.h"

#include <gtest/gtest.h>

#include "stages/single_stages.h"

namespace {

struct StepCase {
  const char* what;
  bool ring;  // on the fighting ring, else without a map
  int16_t x, y, z;
  double vx, vy;
  int16_t n;
  // The wall is measured at the depth reached by the step: from y 81 with vy -2 the body ends at
  // 80, where the left wall is 127 - 80 = 47 and the stop is 47 + 8 = 55.
  int16_t expectX, expectY;
  bool expectWall;
};

// The ring's side walls run along x = 127 - y and x = y + 240 up to depth 103; its back
// edge lies at depth 56.
const StepCase kCases[] = {
    {"no map: the dithered steps, depth at half rate", false, 100, 90, 0, 1.5, 1, 1, 102, 91, false},
    {"no map: a slow depth step still moves on frame 0", false, 100, 90, 0, 0, 0.5, 0, 100, 91, false},
    {"no map: and not on frame 2", false, 100, 90, 0, 0, 0.5, 2, 100, 90, false},
    {"open floor", true, 150, 90, 0, -2, 2, 0, 148, 91, false},
    {"left wall stops the body 8 px inside", true, 56, 80, 0, -2, 0, 0, 55, 80, true},
    {"resting 8 px inside the left wall is no contact", true, 55, 80, 0, 0, 0, 3, 55, 80, false},
    {"right wall", true, 311, 80, 0, 2, 0, 0, 312, 80, true},
    {"the wall is met where the depth step ended", true, 56, 81, 0, -2, -2, 0, 55, 80, true},
    {"no side walls in front of depth 103", true, 20, 110, 0, -2, 0, 0, 18, 110, false},
    {"no side walls below the floor", true, 56, 80, -1, -2, 0, 0, 54, 80, false},
    {"the back edge", true, 150, 57, 0, 0, -4, 0, 150, 56, false},
};

TEST(StageMotion, StepAcrossStage) {
  const auto ring = MakeKKMap01();
  for (const StepCase& c : kCases) {
    // StepAcrossStage changes x and y in place, so it gets copies and the table stays const.
    int16_t x = c.x, y = c.y;
    const bool wall = StepAcrossStage(c.ring ? ring.get() : nullptr, x, y, c.z, c.vx, c.vy, c.n);
    EXPECT_EQ(x, c.expectX) << c.what;
    EXPECT_EQ(y, c.expectY) << c.what;
    EXPECT_EQ(wall, c.expectWall) << c.what;
  }
}

TEST(StageMotion, AddStepTruncatesTowardZero) {
  EXPECT_EQ(AddStep(10, 1.9), 11);
  EXPECT_EQ(AddStep(10, -1.9), 9);
  // Cutting the sum 9.0001 would give 9. The expected 10 shows that the step itself is cut to a
  // whole number before it is added.
  EXPECT_EQ(AddStep(10, -0.9999), 10);
}

}  // namespace

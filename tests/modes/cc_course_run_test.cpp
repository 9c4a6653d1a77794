// The race's frame over real courses: racers placed in their lanes by the course and
// driven as the race drives a human, input then the frame, every frame.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "cc_test_match.h"
#include "core/action_state.h"
#include "core/actor.h"
#include "modes/cc/cc_states.h"
#include "stages/cc_courses.h"

namespace {

class CCCourseRunTest : public CCMatchTest {
 protected:
  void Start(std::unique_ptr<CCMapAbstract> course, int16_t number) {
    course->course = number;
    course->width = 496;
    course->kind = 1;
    match_->map = std::move(course);
    match_->course = nullptr;
    race().currentCourse = number;
    for (Actor& a : match_->actors) a.actionState = ActionState::Stand;
    CourseOf(*match_)->PlaceAtStart(race().laneOrder, match_->actors);
  }
  // Player 0 holds these; everyone gets his frame.
  void Frame(std::initializer_list<int> held) {
    Hold(held);
    match_->frameCount += 1;
    match_->ReadHumanInput(0);
    match_->UpdateActor(0, 1, 2, 3);
    match_->UpdateActor(1, 0, 2, 3);
    match_->UpdateActor(2, 0, 1, 3);
    match_->UpdateActor(3, 0, 1, 2);
  }
};

// Off the start platform, down the step and over the line by walking right.
TEST_F(CCCourseRunTest, AWalkerCrossesTheFirstCourseAndIsParkedFirst) {
  Start(std::make_unique<CCMap01>(), 1);
  ASSERT_EQ(me().z, 32);
  int frames = 0;
  bool hopped = false;
  while (me().actionState != ActionState::Parked && frames < 900) {
    Frame({kButtonRight});
    hopped = hopped || me().actionState == ActionState::EdgeHop;
    ++frames;
  }
  EXPECT_EQ(me().actionState, ActionState::Parked) << "still at x " << me().x;
  EXPECT_TRUE(hopped) << "the step down is an edge";
  EXPECT_EQ(match_->score[0][1], 20);
  EXPECT_EQ(race().laneOrder[0], 0);
  EXPECT_EQ(match_->actors[1].actionState, ActionState::Stand) << "the others stood still";
}

// Released from the lane into the water, a swimmer floats where he is and strokes on.
TEST_F(CCCourseRunTest, ASwimmerIsReleasedIntoTheWaterAndStrokesAlong) {
  Start(std::make_unique<CCMap08>(), 8);
  ASSERT_EQ(me().actionState, ActionState::LaneWait0);
  const int16_t z = me().z;
  for (int i = 0; i < 11; ++i) Frame({});
  EXPECT_EQ(me().actionState, ActionState::Float);
  const int16_t breath = me().breath;
  for (int i = 0; i < 60; ++i) Frame({});
  EXPECT_EQ(me().actionState, ActionState::Float) << "floating is no edge to hop off";
  EXPECT_EQ(me().z, z);
  EXPECT_EQ(me().breath, breath - 60);
  const int16_t x = me().x;
  for (int i = 0; i < 60; ++i) Frame({kButtonRight});
  EXPECT_GT(me().x, x + 30);
}

}  // namespace

// Frame-by-frame traces of movement on the fighting ring.
#include <gtest/gtest.h>

#include <vector>

#include "core/action_state.h"
#include "modes/kk_test_match.h"
#include "platform/headless.h"

namespace {

constexpr int16_t kFall = 21;

class KKMovementTrace : public KKPadTest {
 protected:
  // Releasing first makes the opening press a fresh one even if the caller had the key down. The
  // last of the four frames is already the first frame of the dash, so callers look at the dash
  // state right after this returns.
  void DoubleTap(int direction) {
    Hold(0);
    Hold(direction);
    Hold(0);
    Hold(direction);
  }
};

// Position trails velocity by one frame, and the numbers follow from that: x is still 150 on the
// first walking frame, 151 after f = 1 and 162 after f = 12. The turning frame still adds a pixel,
// giving 163, and only the frame after it goes back to 162. Both speed values must give the same
// pixels.
TEST_F(KKMovementTrace, WalkMovesOnePixelAFrameWhateverTheSpeed) {
  for (int16_t speed : {0, 3}) {
    match_->Place(0, 150, 90);
    me().speed = speed;
    me().actionState = ActionState::Stand;
    Hold(0);
    Hold(kPadRight);  // starts walking; the first frame only sets the speed
    EXPECT_EQ(me().actionState, ActionState::Walk);
    EXPECT_EQ(me().x, 150);
    for (int f = 1; f <= 12; ++f) {
      Hold(kPadRight);
      EXPECT_EQ(me().x, 150 + f) << "speed " << speed << " frame " << f;
    }
    // A frame moves by the velocity the frame before set: one more step forward.
    Hold(kPadLeft | kPadUp);
    EXPECT_EQ(me().facing, -1);
    EXPECT_EQ(me().x, 163);
    Hold(kPadLeft | kPadUp);
    EXPECT_EQ(me().x, 162);
    Hold(0);
    EXPECT_EQ(me().actionState, ActionState::Stand);
  }
}

TEST_F(KKMovementTrace, DashSpeedComesFromTheSpeedAttribute) {
  // 1.2 px a frame at speed 0 (12 px in 10 frames), 1.93 at speed 3 (19 px in 10 frames).
  struct Case {
    int16_t speed;
    int tenFrames;
  } cases[] = {{0, 12}, {3, 19}};
  for (const Case& c : cases) {
    match_->Place(0, 100, 90);
    me().speed = c.speed;
    // The previous case ends with its own velocity and speed, so state and vx are put back before
    // the next double tap.
    me().actionState = ActionState::Stand;
    me().vx = 0;
    DoubleTap(kPadRight);  // its last frame is the dash's first, which sets the run speed
    ASSERT_EQ(me().actionState, ActionState::Dash);
    EXPECT_NEAR(me().vx, c.speed / 3.0 * 0.73 + 1.2, 1e-12);
    // The double tap used frame 1 of the dash, so nine more bring stateFrame to 10. The pixels are
    // whole numbers while the speed is not (10 x 1.93 = 19.3, seen as 19), so the measured window
    // has to begin on a multiple of ten for the count to be repeatable.
    Hold(0, 9);  // the dash runs on without the key
    const int16_t start = me().x;
    ASSERT_EQ(me().stateFrame % 10, 0);
    Hold(0, 10);
    EXPECT_EQ(me().x - start, c.tenFrames) << "speed " << c.speed;
    EXPECT_EQ(me().actionState, ActionState::Dash);
    Hold(kPadLeft);
    EXPECT_EQ(me().actionState, ActionState::Stand) << "the opposite direction ends the dash";
  }
}

// Holding up adds -0.5 a frame after the first -1, and a value already past the limit is pulled
// back to it. So -1.5 is past -1.4475 and returns to it; the limit itself is not past, so the next
// frame goes on to -1.9475, and the one after returns again. The speed alternates between the two
// instead of settling on one.
TEST_F(KKMovementTrace, DashDepthSettlesBetweenTheLimitAndHalfAPixelMore) {
  match_->Place(0, 100, 120);
  me().speed = 3;  // limit -0.75 * 1.93 = -1.4475
  DoubleTap(kPadRight);
  std::vector<double> vy;
  for (int f = 0; f < 5; ++f) {
    Hold(kPadUp);
    vy.push_back(me().vy);
  }
  const double limit = -0.75 * 1.93;
  EXPECT_DOUBLE_EQ(vy[0], -1);
  EXPECT_DOUBLE_EQ(vy[1], -1.5);
  EXPECT_NEAR(vy[2], limit, 1e-12);
  EXPECT_NEAR(vy[3], limit - 0.5, 1e-12);
  EXPECT_NEAR(vy[4], limit, 1e-12);
}

TEST_F(KKMovementTrace, HoldingABKeepsAJumpRisingOnFrames6ToJumpPlus6) {
  // Runs one whole jump and returns vz for each frame, with the take-off at index 0. Two runs that
  // differ only in the held keys can be subtracted frame by frame, which leaves just what the keys
  // added. The cap of 200 frames ends the loop if the player never lands.
  auto trace = [&](int held, int16_t jump) {
    match_->Place(0, 150, 90);
    me().jump = jump;
    me().actionState = ActionState::Stand;
    Hold(0);
    Hold(kPadA | kPadB);  // the take-off is the jump's first frame
    EXPECT_EQ(me().actionState, ActionState::Jump);
    std::vector<double> vz = {me().vz};
    int airborne = 0;
    while (me().actionState == ActionState::Jump && airborne < 200) {
      Hold(held);
      vz.push_back(me().vz);
      ++airborne;
    }
    EXPECT_EQ(me().actionState, ActionState::Land);
    EXPECT_EQ(me().z, 0);
    return vz;
  };
  for (int16_t jump : {0, 3}) {
    const std::vector<double> free = trace(0, jump);
    const std::vector<double> boosted = trace(kPadA | kPadB, jump);
    EXPECT_DOUBLE_EQ(free[0], 3.8) << "take-off";
    EXPECT_GT(boosted.size(), free.size()) << "the boosted jump stays up longer";
    const double step = (jump * 0.1 + 1) * 0.32;
    for (int frame = 1; frame <= 12; ++frame) {
      // Number of boosts received so far. With jump 3 it is 0 up to frame 5, 1 on frame 6, 4 on
      // frame 9 and stays 4 afterwards; with jump 0 only frame 6 counts. Each boost is worth 0.32
      // at jump 0 and 0.416 at jump 3.
      const int boosts = frame < 6 ? 0 : std::min(frame, jump + 6) - 5;
      EXPECT_NEAR(boosted[frame - 1] - free[frame - 1], boosts * step, 1e-9)
          << "jump " << jump << " frame " << frame;
    }
  }
}

// The left wall follows x = 127 - y and the right one x = y + 240, and the feet stop 8 px inside
// either. At y 80 that gives 55 on the left and 312 on the right. Twenty frames of depth movement
// change y by 10, so the stopping point must shift by 10 px as well.
TEST_F(KKMovementTrace, SlopedRingWallsPushThePlayerAlongTheSlope) {
  match_->Place(0, 70, 80);
  Hold(kPadLeft, 30);
  EXPECT_EQ(me().x, 127 - 80 + 8) << "the left wall at y 80 stops the feet 8 px inside";
  // Each step toward the wall is undone, so the player slides along the slope, at most a
  // pixel behind the line where the depth step moved it.
  for (int f = 0; f < 20; ++f) {
    Hold(kPadLeft | kPadUp);
    EXPECT_LE(me().x, 127 - me().y + 8) << "walking up the slope, frame " << f;
    EXPECT_GE(me().x, 127 - me().y + 7) << "walking up the slope, frame " << f;
  }
  EXPECT_EQ(me().y, 70) << "depth moves at half rate";
  EXPECT_GE(me().x, 127 - 70 + 7);

  match_->Place(0, 290, 80);
  Hold(kPadRight, 40);
  EXPECT_EQ(me().x, 80 + 240 - 8);
  for (int f = 0; f < 20; ++f) {
    Hold(kPadRight | kPadDown);
    EXPECT_LE(me().x, me().y + 240 - 8) << "walking down the slope, frame " << f;
    EXPECT_GE(me().x, me().y + 240 - 9) << "walking down the slope, frame " << f;
  }
  EXPECT_EQ(me().y, 90);
}

TEST_F(KKMovementTrace, DashIntoAWallBouncesBackBlownAway) {
  match_->Place(0, 280, 80);
  DoubleTap(kPadRight);
  ASSERT_EQ(me().actionState, ActionState::Dash);
  int frames = 0;
  while (me().actionState == ActionState::Dash && frames < 60) {
    // Cleared before every frame, so the 1 checked after the loop was requested on the very frame
    // of the impact.
    match_->soundRequest[kSoundHit] = 0;
    Hold(kPadRight);
    ++frames;
  }
  ASSERT_EQ(me().actionState, ActionState::BlownAwayFront);
  EXPECT_EQ(match_->soundRequest[kSoundHit], 1);
  EXPECT_NEAR(me().vx, -0.5 * 1.2, 1e-12) << "half the run speed, backwards";
  EXPECT_DOUBLE_EQ(me().vz, 1.5);
  Hold(0);
  EXPECT_EQ(me().raisedBox, 1);
  // 8 x 0.125 is a factor of 1, so 1.5 becomes 3.5 on the first flying frame. The reaction tests
  // show the same formula with grabStrength 4, where the factor is a half.
  EXPECT_DOUBLE_EQ(me().vz, 1.5 * 8 * 0.125 + 2);
  while (me().actionState == ActionState::BlownAwayFront && frames < 200) {
    Hold(0);
    ++frames;
  }
  EXPECT_EQ(me().actionState, ActionState::Downed);
  EXPECT_EQ(match_->score[0][0], -5);
  EXPECT_LT(me().x, 312);
}

TEST_F(KKMovementTrace, WalkingOffTheFrontEdgeFallsOutOrDropsBackIn) {
  for (int16_t rule : {0, 1}) {
    match_->settings.fallOutRule = rule;
    match_->Place(0, 184, 130);
    me().actionState = ActionState::Stand;
    // An odd number, so the expected 50 under rule 0 also pins the rounding: half of 101 with the
    // fraction dropped. State, vitality and velocities are set again because the second round
    // begins from wherever the first one ended.
    me().vitality = 101;
    me().vx = me().vy = me().vz = 0;
    int frames = 0;
    // From depth 130 to 136 is 6 px, about 12 frames at the half rate of depth movement, well
    // within the cap of 40.
    while (me().actionState != kFall && frames < 40) {
      Hold(kPadDown);
      ++frames;
    }
    ASSERT_EQ(me().actionState, kFall) << "rule " << rule;
    EXPECT_GE(me().y, 136) << "the ring's floor ends at depth 136";
    while (me().actionState == kFall && frames < 200) {
      Hold(0);
      ++frames;
    }
    if (rule == 0) {
      EXPECT_EQ(me().actionState, ActionState::Out);
      EXPECT_EQ(me().vitality, 50);
      EXPECT_EQ(match_->place[0], 3);
    } else {
      EXPECT_EQ(me().actionState, 69);
      EXPECT_EQ(me().x, 184);
      EXPECT_EQ(me().y, 80);
      EXPECT_EQ(me().z, 125);
      while (me().actionState == 69 && frames < 400) {
        Hold(0);
        ++frames;
      }
      EXPECT_EQ(me().actionState, ActionState::Downed);
      EXPECT_EQ(me().stateFrame, 10);
      EXPECT_EQ(me().downCounter, 1200);
      // A whole match frame also takes the pending damage off vitality: 32 x 1.1 = 35.2, rounded
      // up to 36, leaves 65. The reaction test of the same state updates one actor and still finds
      // the 32 pending.
      EXPECT_EQ(me().vitality, 101 - 36) << "32 pending damage through defence 0: ceil(35.2)";
    }
  }
}

}  // namespace

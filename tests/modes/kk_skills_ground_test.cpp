// The skills fought on the ground, one update at a time.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "core/action_state.h"
#include "core/geometry.h"
#include "modes/kk_skill_test.h"

namespace {

// Measures ground skills by frame: when each arms its hit flags, when it sounds, how long it lasts
// and which state follows. Trace and RunOut take the current state as the one to follow, so Start
// has to come first, and both count the update that leaves it. Tests that have already made
// updates by hand add them to the result. Where a skill reacts to a hit, the test zeroes mayHit[0]
// itself to stand for a blow that landed.
class KKGroundSkillsTest : public KKSkillTest {
 protected:
  // Runs the state to its end with flags cleared before each frame: the frames it armed
  // on, the frames it made sound k on, and how many frames it lasted.
  int Trace(int k, std::vector<int32_t>& armed, std::vector<int32_t>& heard, int limit = 100) {
    const int16_t state = me().actionState;
    int n = 0;
    while (me().actionState == state && n < limit) {
      ++n;
      // Without this the flags set on frame 1 would stay up and be logged again on every later
      // frame. A state that reads a cleared flag as a landed hit would be misled by it, so such
      // states are run with RunOut or by hand. A state that does not end returns limit, which
      // fails the count.
      for (int16_t& flag : me().mayHit) flag = 0;
      if (UpdateHears(k)) heard.push_back(n);
      if (me().mayHit[0] == 1) armed.push_back(n);
    }
    return n;
  }
  // Updates until the state changes (at most limit); the frames it lasted.
  int RunOut(std::initializer_list<int> held = {}, int limit = 200) {
    // Leaves the hit flags alone, unlike Trace, so a blow that is armed stays armed.
    const int16_t state = me().actionState;
    int n = 0;
    while (me().actionState == state && n < limit) {
      Update(held);
      ++n;
    }
    return n;
  }
};

TEST_F(KKGroundSkillsTest, GroundStringsArmWithASwingAndStandUpOnTime) {
  struct Case {
    int16_t state;
    std::vector<int32_t> frames;
    // Updates until the state is left, counting the one that leaves it.
    int last;
  };
  const Case cases[] = {
      {312, {1, 7, 13}, 25},     {337, {1, 7, 13}, 25}, {324, {1, 7, 13}, 19},
      {328, {1, 7, 13}, 19},     {390, {1, 7, 13}, 19}, {392, {1, 9, 17}, 24},
      {451, {1, 6, 11, 16}, 21},
  };
  for (const Case& c : cases) {
    // Each case slides forward from its starting speed, so the player is put back before the next
    // one.
    match_->Place(0, 150, 90);
    Start(c.state);
    me().vx = 2;
    me().vy = 1;
    std::vector<int32_t> armed, heard;
    EXPECT_EQ(Trace(kSoundShot, armed, heard), c.last) << "state " << c.state;
    EXPECT_EQ(armed, c.frames) << "state " << c.state;
    EXPECT_EQ(heard, c.frames) << "state " << c.state;
    EXPECT_EQ(me().actionState, ActionState::Stand) << "state " << c.state;
    EXPECT_LT(me().vx, 2) << "friction, state " << c.state;
  }
}

TEST_F(KKGroundSkillsTest, SlowingBlowHitsOnceAndStandsAtFrame24) {
  Start(364);
  me().vx = 2;
  me().vy = 1;
  std::vector<int32_t> armed, heard;
  EXPECT_EQ(Trace(kSoundShot, armed, heard), 24);
  EXPECT_EQ(armed, std::vector<int32_t>{1});
  EXPECT_EQ(heard, std::vector<int32_t>{1});
  // Started again to look at one frame alone, where the two speeds fall differently: 2 to 1.84
  // along x and 1 to 0.9 in y.
  Start(364);
  me().vx = 2;
  me().vy = 1;
  Update();
  EXPECT_DOUBLE_EQ(me().vx, 2 * 0.92);
  EXPECT_DOUBLE_EQ(me().vy, 0.9);
}

TEST_F(KKGroundSkillsTest, SlidingStringKeepsItsDashSpeed) {
  match_->Place(0, 60, 90);
  Start(357);
  me().vx = 1.9;
  EXPECT_TRUE(UpdateHears(36));
  // The first update was made by hand, so Trace begins at frame 2. Its frame 6 is therefore the
  // state's frame 7, and its total needs 1 more.
  for (int16_t& flag : me().mayHit) flag = 0;
  std::vector<int32_t> armed, heard;
  EXPECT_EQ(Trace(kSoundShot, armed, heard) + 1, 35);
  EXPECT_EQ(armed, (std::vector<int32_t>{6, 12, 18, 24, 30})) << "frames 7, 13, ... 31";
  EXPECT_TRUE(heard.empty()) << "no swing sound on its hits";
  EXPECT_DOUBLE_EQ(me().vx, 1.9) << "it slides on at the speed it started with";
  EXPECT_GT(me().x, 60 + 30);
}

TEST_F(KKGroundSkillsTest, ImpactBlowsShowTheirHitExactlyOnce) {
  struct Case {
    int16_t blow, shown;
  };
  for (const Case& c : {Case{394, 395}, Case{397, 398}}) {
    match_->effects.clear();
    match_->Place(0, 150, 90);
    Start(c.blow);
    me().facing = -1;
    me().vy = 1;
    EXPECT_TRUE(UpdateHears(kSoundShot));
    EXPECT_EQ(me().vy, 0);
    EXPECT_EQ(me().mayHit[0], 1);
    for (int n = 2; n <= 5; ++n) Update();
    // An armed flag that has gone back to 0 is how the blow learns that it hit. It notices on
    // frame 6 and passes into its shown form.
    me().mayHit[0] = 0;  // the blow landed
    Update();
    EXPECT_EQ(me().actionState, c.shown) << "blow " << c.blow;
    EXPECT_EQ(me().stateFrame, 6) << "the frame count is kept";
    ASSERT_EQ(match_->effects.size(), 1u) << "blow " << c.blow;
    const Shot& s = match_->effects[0];
    EXPECT_EQ(s.type, 4);
    EXPECT_EQ(s.lifetime, 20);
    EXPECT_EQ(s.size, 20);
    EXPECT_EQ(s.blockable, 0);
    EXPECT_EQ(s.x, 150 - 15);
    EXPECT_EQ(s.z, 22);
    EXPECT_EQ(s.vy, 0);
    // The frame count carries over into the shown form, so a hit does not lengthen the move: 6
    // frames before and the rest after still make 30.
    EXPECT_EQ(RunOut() + 6, 30);
    EXPECT_EQ(match_->effects.size(), 1u) << "the shown form makes none";
    EXPECT_EQ(me().actionState, ActionState::Stand);
  }
}

TEST_F(KKGroundSkillsTest, ImpactBlowWithoutAHitStandsAtFrame30) {
  Start(394);
  // The flag stays armed throughout, so the blow never changes form and makes no effect.
  EXPECT_EQ(RunOut(), 30);
  EXPECT_TRUE(match_->effects.empty());
}

TEST_F(KKGroundSkillsTest, ChargeStanceChargesOncePerEntryUpToFive) {
  me().chargeLevel = 3;
  Start(362);
  for (int n = 0; n < 15; ++n) Update({kButtonA});
  EXPECT_EQ(me().actionState, 362) << "held A keeps the stance";
  EXPECT_EQ(me().chargeLevel, 3) << "the plain stance does not charge";
  for (int step = 0; step < 3; ++step) {
    // Up leads into the charging form and down leads back. Each entry adds 1 however long it is
    // held, so the three rounds starting from 3 give 4, 5 and 5.
    Update({kButtonA, kButtonUp});
    ASSERT_EQ(me().actionState, 363);
    for (int n = 0; n < 15; ++n) Update({kButtonA});
    EXPECT_EQ(me().chargeLevel, std::min(3 + step + 1, 5)) << "entry " << step + 1;
    Update({kButtonA, kButtonDown});
    ASSERT_EQ(me().actionState, 362);
    for (int n = 0; n < 15; ++n) Update({kButtonA});
  }
  EXPECT_EQ(me().chargeLevel, 5) << "no higher than 5";
  Update();
  EXPECT_EQ(me().actionState, ActionState::Stand) << "A released after frame 15";
}

TEST_F(KKGroundSkillsTest, ChargeStanceHitSpendsTheLevel) {
  struct Case {
    int32_t hitFrame;
    int16_t expect;
  };
  // The flag is cleared just before the update of hitFrame. Hits seen up to frame 14 spend the
  // level and one on frame 16 does not, so the stance stops looking somewhere in between.
  for (const Case& c : {Case{3, 0}, Case{10, 0}, Case{14, 0}, Case{16, 2}}) {
    Start(362);
    me().chargeLevel = 2;
    for (int32_t n = 1; n <= 16; ++n) {
      if (n == c.hitFrame) me().mayHit[0] = 0;
      Update({kButtonA});
    }
    EXPECT_EQ(me().chargeLevel, c.expect) << "hit on frame " << c.hitFrame;
  }
}

TEST_F(KKGroundSkillsTest, ChargeStanceTurnsWithTheHeldDirection) {
  Start(362);
  me().facing = 1;
  Update({kButtonA, kButtonLeft});
  EXPECT_EQ(me().facing, -1);
  // He faces left from the update before, so right winning shows up as a change.
  Update({kButtonA, kButtonRight, kButtonLeft});
  EXPECT_EQ(me().facing, 1) << "right wins";
}

TEST_F(KKGroundSkillsTest, SpinningParryHitsThreeTimesThenLeavesInvincibility) {
  Start(409);
  me().vx = me().vy = 1;
  std::vector<int32_t> armed, heard;
  EXPECT_EQ(Trace(41, armed, heard), 37);
  EXPECT_EQ(armed, (std::vector<int32_t>{1, 16, 31}));
  EXPECT_EQ(heard, armed);
  EXPECT_EQ(me().actionState, ActionState::Stand);
  EXPECT_EQ(me().invincibleTimer, 2) << "3, less this frame's count-down";
  EXPECT_EQ(me().vx, 0);
}

TEST_F(KKGroundSkillsTest, LandingUppercutLowersItsBoxAndStandsAtFrame30) {
  Start(335);
  // Raised by hand, so that the first update has something to lower.
  me().raisedBox = 1;
  EXPECT_TRUE(UpdateHears(kSoundStatus));
  EXPECT_EQ(me().raisedBox, 0);
  EXPECT_EQ(me().mayHit[0], 1);
  EXPECT_EQ(RunOut() + 1, 30);
  EXPECT_EQ(me().actionState, ActionState::Stand);
}

TEST_F(KKGroundSkillsTest, RisingCounterWaitsThenStrikesWithTwoFlashes) {
  Start(418);
  EXPECT_TRUE(UpdateHears(42));
  EXPECT_EQ(RunOut() + 1, 35);
  ASSERT_EQ(me().actionState, 419);
  std::vector<int32_t> flashes;
  for (int32_t n = 1; n <= 25 && me().actionState == 419; ++n) {
    // Zeroed before each update, so a reading of 5 means that a flash was started on this very
    // frame and is not left over from the one before.
    match_->flashFrames = 0;
    Update();
    if (match_->flashFrames == 5) {
      flashes.push_back(n);
      EXPECT_EQ(match_->flashColor, MakeColor(255, 255, 255));
    }
    if (n == 1) {
      EXPECT_EQ(me().mayHit[0], 1);
    }
  }
  EXPECT_EQ(flashes, (std::vector<int32_t>{1, 8}));
  EXPECT_EQ(me().actionState, ActionState::Stand);
}

}  // namespace

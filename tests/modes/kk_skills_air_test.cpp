// The skills that strike from the air or spring out of a landing, one update at a time.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "core/action_state.h"
#include "core/geometry.h"
#include "modes/kk_skill_test.h"

namespace {

// Puts the actor straight into a numbered skill state and steps it one update at a time, checking
// when it arms, sounds, changes speed and passes to its next state. Start writes the state, frame,
// height and fall speed; Trace then collects arming and sound frames, and RunOut steps on until
// the state changes. A mayHit flag is 1 while that opponent can still be struck, so tests fake a
// hit by clearing one between updates. Start leaves vx, vy, facing and the flags alone, so values
// carry over between cases unless a test sets them again.
class KKAirSkillsTest : public KKSkillTest {
 protected:
  // The two attacks differ so that a skill using the wrong one gives a wrong damage figure.
  void SetUp() override {
    KKRingTest::SetUp();
    me().attackA = 20;
    me().attackB = 30;
  }
  // Hides both Start overloads of the base class. With stateFrame at 0 the next update is the
  // state's frame 1, and the raised box follows the height, so a start on the floor has none.
  void Start(int16_t state, int16_t z = 0, double vz = 0) {
    me().actionState = state;
    me().stateFrame = 0;
    me().z = z;
    me().vz = vz;
    me().raisedBox = z > 0 ? 1 : 0;
  }
  // Frames (1..upTo) on which the state armed its hits and on which it made sound k.
  void Trace(int32_t upTo, int k, std::vector<int32_t>& armed, std::vector<int32_t>& heard) {
    const int16_t state = me().actionState;
    for (int32_t n = 1; n <= upTo && me().actionState == state; ++n) {
      for (int16_t& flag : me().mayHit) flag = 0;
      if (UpdateHears(k)) heard.push_back(n);
      if (me().mayHit[0] == 1) armed.push_back(n);
    }
  }
  // Updates until the state changes (at most limit); the frames it lasted.
  int RunOut(int limit = 200) {
    const int16_t state = me().actionState;
    int n = 0;
    while (me().actionState == state && n < limit) {
      Update();
      ++n;
    }
    return n;
  }
  // Pending damage is zeroed so that whatever is found there later comes from the move under test.
  void LayDowned(int16_t p, int16_t x, int16_t y) {
    match_->Place(p, x, y);
    match_->actors[p].actionState = ActionState::Downed;
    match_->actors[p].stateFrame = 5;
    match_->actors[p].pendingDamage = 0;
  }
};

TEST_F(KKAirSkillsTest, AirStringsArmOnTheirFramesWithASwingEach) {
  struct Case {
    int16_t state;
    std::vector<int32_t> frames;
  };
  // There are three rhythms here, with hits 5, 6 or 8 frames apart, each starting on frame 1.
  const Case cases[] = {
      {303, {1, 6, 11}},  {452, {1, 6, 11}},  {314, {1, 7, 13}}, {326, {1, 7, 13}},
      {330, {1, 7, 13}},  {339, {1, 7, 13}},  {391, {1, 7, 13}}, {393, {1, 9, 17}},
  };
  for (const Case& c : cases) {
    match_->Place(0, 150, 90);
    // Falling from rest with 0.32 more speed each frame costs roughly 65 units in 20 frames, so a
    // height of 300 keeps the floor out of the trace.
    Start(c.state, 300);
    std::vector<int32_t> armed, heard;
    Trace(20, kSoundShot, armed, heard);
    EXPECT_EQ(armed, c.frames) << "state " << c.state;
    EXPECT_EQ(heard, c.frames) << "state " << c.state;
    EXPECT_EQ(me().actionState, c.state) << "still in the air after 20 frames";
    EXPECT_DOUBLE_EQ(me().vz, -0.32 * 20) << "gravity every frame, state " << c.state;
  }
}

TEST_F(KKAirSkillsTest, AirStringLandsOnTheFloor) {
  // One unit up and falling at 2, the actor would pass the floor in the first update, and must end
  // exactly on it.
  Start(314, 1, -2);
  Update();
  EXPECT_EQ(me().actionState, ActionState::Land);
  EXPECT_EQ(me().z, 0);
}

TEST_F(KKAirSkillsTest, DroppingStringHitsEverySixFramesQuietlyAndFallsAtFrame43) {
  // Close to the top of the int16_t range, so the string ends by its frame count and not by
  // landing.
  Start(358, 30000);
  std::vector<int32_t> armed, heard36;
  ClearSounds();
  for (int16_t& flag : me().mayHit) flag = 0;
  Update();
  EXPECT_EQ(match_->soundRequest[36], 1) << "its own sound on frame 1";
  EXPECT_EQ(match_->soundRequest[kSoundShot], 0);
  EXPECT_EQ(me().mayHit[0], 1);
  // Frame 1 has already run, so Trace's count is one behind the state's: entry 6 is frame 7 and
  // entry 42 is frame 43. That last frame both arms and leaves for state 21. The second vector
  // collects the swing sound here, not sound 36.
  Trace(45, kSoundShot, armed, heard36);
  EXPECT_EQ(armed, (std::vector<int32_t>{6, 12, 18, 24, 30, 36, 42})) << "frames 7, 13, ... 43";
  EXPECT_TRUE(heard36.empty()) << "no swing sound on its hits";
  EXPECT_EQ(me().actionState, 21);
  EXPECT_EQ(me().stateFrame, 0);
}

TEST_F(KKAirSkillsTest, HoveringSpinIgnoresTheFloorUntilItLetsGo) {
  for (int16_t state : {int16_t{305}, int16_t{347}}) {
    // In state 305 the first frame takes 3 for the fall and 4 more, which from a height of 6 would
    // end below the floor, so the landing is put to the test at once.
    Start(state, 6, -3);
    std::vector<int32_t> armed, heard;
    Trace(51, kSoundStatus, armed, heard);
    EXPECT_EQ(armed, (std::vector<int32_t>{1, 13, 25, 37, 49})) << "state " << state;
    EXPECT_EQ(heard, armed) << "state " << state;
    EXPECT_EQ(me().actionState, state) << "no landing however low it sinks";
    EXPECT_EQ(me().stateFrame, 51);
    EXPECT_GE(me().z, 0);
    Update();
    EXPECT_EQ(me().actionState, 21) << "state " << state;
    EXPECT_EQ(me().stateFrame, 0);
    EXPECT_EQ(me().vz, 0);
  }
}

TEST_F(KKAirSkillsTest, HoveringSpinStartsWithASlowRise) {
  Start(305, 100, -3);
  me().vx = 2;
  me().vy = 1;
  Update();
  const int16_t z1 = me().z;
  EXPECT_EQ(z1, 100 - 3 - 4) << "this frame's drop, then 4 lower";
  EXPECT_DOUBLE_EQ(me().vz, 0.15);
  EXPECT_EQ(me().vx, 0);
  EXPECT_EQ(me().vy, 0);
  // Stops at 29, the last frame before gravity sets in, so the slow rise is seen unchanged.
  for (int n = 2; n <= 29; ++n) Update();
  EXPECT_DOUBLE_EQ(me().vz, 0.15) << "no gravity before frame 30";
  EXPECT_GT(me().z, z1);
}

// In each case vx is given for facing right and is mirrored with the facing, while vy is not. The
// pull is taken off vz each frame on top of normal gravity. States 400 and 401 differ only in the
// sign of vy, and both come down into state 402 instead of Land.
TEST_F(KKAirSkillsTest, LandingLeapsSpringUpArmedAndLand) {
  struct Case {
    int16_t state;
    double vz, vx, vy;
    int sound;
    double pull;
    int16_t landsIn;
  };
  const Case cases[] = {
      {316, 2.9, 3.5, 0, 31, 0, ActionState::Land},   {333, 4, 0.6, 0, 32, 0.1, ActionState::Land},
      {334, 5.5, 3, 0, 31, 0.2, ActionState::Land},   {400, 2.8, 2.2, -1.2, 0, 0, 402},
      {401, 2.8, 2.2, 1.2, 0, 0, 402},
  };
  for (const Case& c : cases) {
    for (int16_t facing : {int16_t{1}, int16_t{-1}}) {
      match_->Place(0, 150, 90);
      // Start puts the actor on the floor with a fresh frame count; only the state number is then
      // replaced, as if the leap grew out of a landing.
      Start(ActionState::Land);
      me().facing = facing;
      me().actionState = c.state;
      ClearSounds();
      Update();
      EXPECT_EQ(match_->soundRequest[c.sound], 1) << "state " << c.state;
      EXPECT_DOUBLE_EQ(me().vz, c.vz) << "state " << c.state;
      EXPECT_DOUBLE_EQ(me().vx, c.vx * facing) << "state " << c.state;
      EXPECT_DOUBLE_EQ(me().vy, c.vy) << "state " << c.state;
      EXPECT_EQ(me().z, 1);
      EXPECT_EQ(me().dashing, 1);
      EXPECT_EQ(me().raisedBox, 1);
      EXPECT_EQ(me().mayHit[2], 1);
      Update();
      // The launch speed stands untouched on frame 1, and gravity first bites on frame 2.
      EXPECT_NEAR(me().vz, ApplyGravity(c.vz) - c.pull, 1e-9) << "state " << c.state;
      RunOut();
      EXPECT_EQ(me().actionState, c.landsIn) << "state " << c.state;
      EXPECT_EQ(me().z, 0);
    }
  }
}

TEST_F(KKAirSkillsTest, LandingShockStrikesOnlyTheDownedAndRaisesDust) {
  LayDowned(1, 170, 98);                   // inside x + 20, y + 8
  match_->Place(2, 140, 86);               // standing in the box: untouched
  LayDowned(3, 175, 90);                   // 25 away: outside
  Start(402);
  ClearSounds();
  Update();
  EXPECT_EQ(match_->soundRequest[31], 1);
  EXPECT_EQ(match_->soundRequest[kSoundHit], 1);
  EXPECT_EQ(me().mayHit[0], 1);
  const Actor& hit = match_->actors[1];
  EXPECT_EQ(hit.actionState, 68);
  EXPECT_EQ(hit.stateFrame, 0);
  // The blow is left as pending damage on the victim, at 0.4 of the striker's effective attack B.
  EXPECT_DOUBLE_EQ(hit.pendingDamage, 0.4 * me().GetEffectiveAttackB());
  EXPECT_EQ(match_->actors[2].actionState, ActionState::Stand);
  EXPECT_EQ(match_->actors[3].actionState, ActionState::Downed);
  EXPECT_EQ(match_->actors[3].pendingDamage, 0);

  struct Dust {
    int dx, dy;
    double vx, vy;
  };
  // The six puffs fly apart 60 degrees from one another at a speed of about 2, as 1 and 1.73
  // combine to nearly 2. They are compared by index, so the order in which they are created counts
  // too.
  const Dust dust[] = {{-5, -1, -2, 0}, {-3, -3, -1, -1.73}, {3, -3, 1, -1.73},
                       {5, -1, 2, 0},   {3, 1, 1, 1.73},     {-3, 1, -1, 1.73}};
  ASSERT_EQ(match_->effects.size(), 6u);
  for (size_t k = 0; k < 6; ++k) {
    const Shot& s = match_->effects[k];
    EXPECT_EQ(s.type, 7);
    EXPECT_EQ(s.lifetime, 7);
    EXPECT_EQ(s.x, 150 + dust[k].dx) << "dust " << k;
    EXPECT_EQ(s.y, 90 + dust[k].dy) << "dust " << k;
    EXPECT_EQ(s.z, 0);
    EXPECT_DOUBLE_EQ(s.vx, dust[k].vx) << "dust " << k;
    EXPECT_DOUBLE_EQ(s.vy, dust[k].vy) << "dust " << k;
  }
  Update();
  EXPECT_EQ(me().actionState, ActionState::Land) << "the shock lasts one frame";
  // Land already reads frame 1 after the update that enters it, whereas state 21 reads 0 in the
  // tests above.
  EXPECT_EQ(me().stateFrame, 1);
}

TEST_F(KKAirSkillsTest, PoundsRiseDropAndStrike) {
  struct Case {
    int16_t rise, drop, impact;
    int riseFrames;
  };
  for (const Case& c : {Case{354, 355, 356, 12}, Case{373, 374, 375, 24}}) {
    match_->Place(0, 150, 90);
    Start(c.rise, 40);
    // Set beforehand so that the rise can be seen to clear it.
    me().dashing = 1;
    Update();
    EXPECT_DOUBLE_EQ(me().vx, 1.3);
    EXPECT_DOUBLE_EQ(me().vz, 0.5);
    EXPECT_EQ(me().dashing, 0);
    // One update has already run, so RunOut gives 11 for the rise of 12 frames and 23 for that of
    // 24.
    EXPECT_EQ(RunOut() + 1, c.riseFrames) << "rise of " << c.rise;
    EXPECT_EQ(me().actionState, c.drop);
    EXPECT_EQ(me().stateFrame, 0);
    Update();
    EXPECT_EQ(me().vx, 0);
    EXPECT_EQ(me().mayHit[1], 1);
    RunOut();
    EXPECT_EQ(me().actionState, c.impact) << "the drop lands into its impact";
    EXPECT_EQ(me().z, 0);
    EXPECT_TRUE(UpdateHears(9));
    EXPECT_EQ(me().mayHit[0], 1);
  }
}

TEST_F(KKAirSkillsTest, GroundPoundBouncesBackUpAtFrame4) {
  Start(356);
  me().facing = -1;
  for (int n = 0; n < 3; ++n) Update();
  EXPECT_EQ(me().actionState, 356);
  Update();
  EXPECT_EQ(me().actionState, 21);
  EXPECT_EQ(me().z, 1);
  EXPECT_DOUBLE_EQ(me().vz, 3.5);
  // Facing left with a positive vx means that the bounce carries him backwards.
  EXPECT_DOUBLE_EQ(me().vx, 0.5);
}

TEST_F(KKAirSkillsTest, CrashShakesTheScreenAndStandsAtFrame31) {
  Start(375);
  match_->shakeFrames = 0;
  Update();
  EXPECT_EQ(match_->shakeFrames, 15);
  EXPECT_EQ(RunOut() + 1, 31);
  EXPECT_EQ(me().actionState, ActionState::Stand);
}

TEST_F(KKAirSkillsTest, ItemDiveHitsEverySixFramesAndLandsHard) {
  Start(382, 200);
  std::vector<int32_t> armed, heard;
  Trace(13, kSoundShot, armed, heard);
  // The two rhythms differ: hits come every 6 frames, swing sounds every 5.
  EXPECT_EQ(armed, (std::vector<int32_t>{1, 7, 13}));
  EXPECT_EQ(heard, (std::vector<int32_t>{1, 6, 11}));
  EXPECT_DOUBLE_EQ(me().vz, -4.1) << "no gravity in the dive";
  EXPECT_DOUBLE_EQ(me().vx, 3.2);
  // At 4.1 a frame, 13 frames take about 53 of the 200 units, so the dive is still in the air here
  // and has to be run down to the floor.
  RunOut();
  ASSERT_EQ(me().actionState, 467);
  me().vy = 1;
  Update();
  EXPECT_EQ(me().vy, 0);
  EXPECT_EQ(me().mayHit[0], 1);
  EXPECT_EQ(me().dashing, 1);
  EXPECT_EQ(RunOut() + 1, 4);
  EXPECT_EQ(me().actionState, ActionState::HardLand);
}

TEST_F(KKAirSkillsTest, StoopingDiveLeapsOffItsFirstHit) {
  match_->Place(1, 400, 20);
  Start(420, 100);
  me().facing = -1;
  EXPECT_TRUE(UpdateHears(21));
  EXPECT_LE(me().vz, -0.5);
  Update();
  // A single cleared flag is enough, whichever opponent it belongs to; the state notices it on its
  // next update.
  me().mayHit[2] = 0;  // it struck someone
  Update();
  EXPECT_EQ(me().actionState, 18);
  EXPECT_EQ(me().stateFrame, 0);
  EXPECT_EQ(me().vx, 1) << "pushed back away from the facing";
  EXPECT_EQ(me().vy, 0);
}

TEST_F(KKAirSkillsTest, StoopingDiveWithoutAHitLandsOrFallsByFrame25) {
  Start(420, 20);
  RunOut();
  EXPECT_EQ(me().actionState, ActionState::HardLand) << "low: it reaches the floor";
  Start(420, 30000);
  double vx = 0;
  for (int n = 1; n <= 24; ++n) {
    Update();
    EXPECT_LE(me().vz, -0.5) << "frame " << n;
    // Kept from frame 24 because frame 25 changes it twice: it grows by 1.05 and is then cut to
    // 0.67 on leaving, which makes about 0.70 of this value.
    vx = me().vx;
  }
  Update();
  EXPECT_EQ(me().actionState, 21);
  EXPECT_NEAR(me().vx, vx * 1.05 * 0.67, 1e-9);
}

TEST_F(KKAirSkillsTest, DashDiveHopsThenDivesWithATrailForAbility57) {
  for (bool trail : {false, true}) {
    match_->effects.clear();
    match_->Place(0, 100, 90);
    me().abilities[57] = trail ? 1 : 0;
    Start(429, 40);
    EXPECT_TRUE(UpdateHears(21));
    EXPECT_DOUBLE_EQ(me().vz, 3.7);
    EXPECT_EQ(RunOut() + 1, 10);
    ASSERT_EQ(me().actionState, 430);
    Update();
    EXPECT_DOUBLE_EQ(me().vx, 4.0);
    EXPECT_DOUBLE_EQ(me().vz, -6.7);
    EXPECT_EQ(me().mayHit[0], 1);
    // Counted on frame 2, before RunOut can add more puffs; the list is emptied at the top of each
    // pass for the same reason.
    Update();
    EXPECT_EQ(match_->effects.size(), trail ? 1u : 0u) << "trail on even frames with ability 57";
    RunOut();
    EXPECT_EQ(me().actionState, ActionState::HardLand);
  }
}

TEST_F(KKAirSkillsTest, PoundSweepsStrikeTheDownedAheadWithTheirAttack) {
  struct Case {
    int16_t state;
    bool attackA;
  };
  for (const Case& c : {Case{388, true}, Case{389, false}}) {
    match_->Place(0, 150, 90);
    // The box is centred 8 ahead and reaches 12 to each side, so from x 150 it covers 146 to 170.
    // This victim lies right on its far edge, and the one at 135 falls short of the near edge.
    LayDowned(1, 170, 94);  // ahead: x + 8 + 12
    LayDowned(2, 135, 90);  // behind, out of reach
    Start(c.state, 10);
    EXPECT_TRUE(UpdateHears(kSoundShot));
    EXPECT_EQ(me().mayHit[0], 1);
    RunOut();
    EXPECT_EQ(me().actionState, 21);
    EXPECT_EQ(me().z, 1);
    EXPECT_DOUBLE_EQ(me().vz, 3);
    EXPECT_EQ(me().vx, 0);
    const int16_t attack = c.attackA ? me().GetEffectiveAttackA() : me().GetEffectiveAttackB();
    EXPECT_EQ(match_->actors[1].actionState, 68) << "state " << c.state;
    EXPECT_DOUBLE_EQ(match_->actors[1].pendingDamage, 0.3 * attack) << "state " << c.state;
    EXPECT_EQ(match_->actors[2].actionState, ActionState::Downed) << "state " << c.state;
  }
}

TEST_F(KKAirSkillsTest, GustPushesEveryoneElseByTheirGrabStrength) {
  const int16_t strengths[] = {0, 3, 5};
  // The push scales with 5 minus the grab strength. At the factor of 1.1 checked below, strengths
  // 0, 3 and 5 give 5.5, 2.2 and no push at all.
  for (int16_t k = 1; k <= 3; ++k) match_->actors[k].grabStrength = strengths[k - 1];
  match_->actors[1].side = 0;  // a teammate is pushed as well
  Start(386, 50);
  me().vx = 2;
  EXPECT_TRUE(UpdateHears(28));
  EXPECT_DOUBLE_EQ(me().vx, 0.4);
  EXPECT_DOUBLE_EQ(me().vz, -0.1);
  for (int n = 2; n <= 34; ++n) Update();
  EXPECT_TRUE(UpdateHears(39));
  for (int n = 36; n <= 50; ++n) Update();
  for (int16_t k = 1; k <= 3; ++k) {
    EXPECT_NEAR(match_->actors[k].vx, (5 - strengths[k - 1]) * (0.2 + 9 * 0.1), 1e-9)
        << "player " << k;
  }
  // Fifty frames have run by now, so RunOut adds the remaining 5.
  EXPECT_EQ(RunOut() + 50, 55);
  EXPECT_EQ(me().actionState, 21);
  EXPECT_EQ(me().vz, 0);
}

TEST_F(KKAirSkillsTest, SingleAirBlowsArmAndSoundOnTheirFrames) {
  struct Case {
    int16_t state;
    int32_t armFrame, soundFrame;
    int sound;
  };
  const Case cases[] = {
      {365, 1, 1, kSoundShot}, {387, 5, 5, 31}, {412, 5, 5, 31},
      {396, 1, 4, kSoundShot}, {399, 1, 4, kSoundShot}, {411, 1, 5, kSoundShot},
  };
  for (const Case& c : cases) {
    match_->Place(0, 150, 90);
    Start(c.state, 300);
    me().vx = 1;
    std::vector<int32_t> armed, heard;
    for (int16_t& flag : me().mayHit) flag = 0;
    for (int32_t n = 1; n <= 6; ++n) {
      // Unlike in Trace, the flags are not cleared between frames, so arming is recorded only
      // where a flag goes from 0 to 1. A blow that arms once and stays armed thus gives a single
      // entry.
      const bool was = me().mayHit[0] == 1;
      if (UpdateHears(c.sound)) heard.push_back(n);
      if (!was && me().mayHit[0] == 1) armed.push_back(n);
    }
    EXPECT_EQ(armed, std::vector<int32_t>{c.armFrame}) << "state " << c.state;
    EXPECT_EQ(heard, std::vector<int32_t>{c.soundFrame}) << "state " << c.state;
  }
}

TEST_F(KKAirSkillsTest, HighJumpBlowStopsInTheAir) {
  Start(412, 100);
  me().vx = 2;
  me().vy = 1;
  Update();
  EXPECT_EQ(me().vx, 0);
  EXPECT_EQ(me().vy, 0);
}

TEST_F(KKAirSkillsTest, AirBlowsFallAwayAtTheirLastFrame) {
  for (auto [state, last] : {std::pair<int16_t, int>{365, 25}, {411, 20}}) {
    Start(state, 30000);
    // No update has run before RunOut here, so its count is the last frame itself.
    EXPECT_EQ(RunOut(), last) << "state " << state;
    EXPECT_EQ(me().actionState, 21) << "state " << state;
  }
}

TEST_F(KKAirSkillsTest, ImpactAirBlowsStopAtTheirFirstHit) {
  for (int16_t state : {int16_t{396}, int16_t{399}}) {
    match_->effects.clear();
    match_->Place(0, 150, 90);
    Start(state, 300);
    me().facing = -1;
    Update();
    Update();
    // Stands in for a hit on player 2's opponent slot 1; the third update must then break off the
    // blow and leave one effect 15 ahead of the facing and 10 up.
    me().mayHit[1] = 0;
    Update();
    EXPECT_EQ(me().actionState, 21) << "state " << state;
    ASSERT_EQ(match_->effects.size(), 1u);
    const Shot& s = match_->effects[0];
    EXPECT_EQ(s.type, 4);
    EXPECT_EQ(s.lifetime, 20);
    EXPECT_EQ(s.size, 20);
    EXPECT_EQ(s.x, 150 - 15);
    EXPECT_EQ(s.z, me().z + 10);
    EXPECT_EQ(s.vx, 0);
    // Without a hit it simply lands.
    match_->effects.clear();
    // From a height of 10 with no flag cleared, the same blow runs down to the floor and must
    // leave no effect behind.
    Start(state, 10);
    RunOut();
    EXPECT_EQ(me().actionState, ActionState::Land) << "state " << state;
    EXPECT_TRUE(match_->effects.empty());
  }
}

TEST_F(KKAirSkillsTest, ChargedAirBlowSpendsTheLevelOnlyWhenItHit) {
  for (bool hit : {false, true}) {
    Start(411, 10);
    me().chargeLevel = 4;
    Update();
    // Clearing the flag after frame 1 is the only difference between the passes; both land, but
    // only this one costs the charge.
    if (hit) me().mayHit[0] = 0;
    RunOut();
    EXPECT_EQ(me().actionState, ActionState::Land);
    EXPECT_EQ(me().chargeLevel, hit ? 0 : 4) << (hit ? "after a hit" : "without a hit");
  }
}

TEST_F(KKAirSkillsTest, AirSpringSteersByTheHeldDirections) {
  struct Case {
    double vx;
    std::initializer_list<int> held;
    double expectVx, expectVz;
  };
  // A held side adds 1 to vx in its direction and the result is kept within 2 either way: 1.5 with
  // right gives 2.5, cut to 2, while 0.5 with left gives -0.5. The jump speed is 3.8, with 1 more
  // for up and 1 less for down.
  const Case cases[] = {
      {1.5, {kButtonRight}, 2, 3.8},  {-1.5, {kButtonLeft}, -2, 3.8},
      {0.5, {kButtonLeft, kButtonUp}, -0.5, 4.8}, {3, {kButtonDown}, 2, 2.8},
      {-3, {}, -2, 3.8},
  };
  for (int16_t state : {int16_t{353}, int16_t{431}, int16_t{442}}) {
    for (const Case& c : cases) {
      Start(state, 50);
      // Start has just set it because of the height, so it is cleared to show that the spring
      // raises the box itself.
      me().raisedBox = 0;
      me().vx = c.vx;
      ClearSounds();
      Update(c.held);
      EXPECT_DOUBLE_EQ(me().vx, c.expectVx) << "state " << state << " from vx " << c.vx;
      EXPECT_DOUBLE_EQ(me().vz, c.expectVz) << "state " << state << " from vx " << c.vx;
      EXPECT_EQ(me().raisedBox, 1);
      EXPECT_EQ(match_->soundRequest[21], 1);
    }
    Start(state, 300);
    std::vector<int32_t> armed, unused;
    Trace(14, 0, armed, unused);
    EXPECT_EQ(armed, (std::vector<int32_t>{1, 7, 13})) << "state " << state;
    RunOut();
    EXPECT_EQ(me().actionState, ActionState::Land);
  }
}

TEST_F(KKAirSkillsTest, SpringKickHangsFrom7To19UnlessItHits) {
  Start(456);
  EXPECT_TRUE(UpdateHears(21));
  EXPECT_EQ(me().z, 1);
  EXPECT_DOUBLE_EQ(me().vx, 3.2);
  EXPECT_EQ(me().dashing, 1);
  for (int n = 2; n <= 6; ++n) Update();
  EXPECT_EQ(me().vz, 0);
  const int16_t z = me().z;
  // Height and vertical speed both stay frozen for these 13 frames, so an early or late end of the
  // hang fails on the exact frame.
  for (int n = 7; n <= 19; ++n) {
    Update();
    EXPECT_EQ(me().z, z) << "frame " << n;
    EXPECT_EQ(me().vz, 0) << "frame " << n;
  }
  Update();
  EXPECT_LT(me().vz, 0) << "gravity again from frame 20";
  RunOut();
  EXPECT_EQ(me().actionState, ActionState::Land);
}

TEST_F(KKAirSkillsTest, SpringKickReboundsBackwardsFromAHit) {
  Start(456);
  Update();
  Update();
  // The hit is faked after frame 2, and frame 3 turns the kick into its rebound.
  me().mayHit[0] = 0;
  Update();
  ASSERT_EQ(me().actionState, 457);
  Update();
  EXPECT_DOUBLE_EQ(me().vz, 2.5);
  EXPECT_DOUBLE_EQ(me().vx, -0.7);
  // The rebound itself must not strike, so it drops the flags that the kick had armed.
  EXPECT_EQ(me().mayHit[1], 0);
  for (int n = 2; n <= 10; ++n) Update();
  EXPECT_EQ(me().actionState, 457);
  Update();
  EXPECT_EQ(me().actionState, ActionState::MovingJump);
  // Most hand-overs tested here restart the count at 0, but this jump carries on from the
  // rebound's eleventh frame.
  EXPECT_EQ(me().stateFrame, 11) << "the frame count is kept";
}

TEST_F(KKAirSkillsTest, LeapFrom400EndsInTheShockThenLands) {
  LayDowned(1, 190, 80);
  Start(ActionState::Land);
  me().actionState = 400;
  RunOut();
  ASSERT_EQ(me().actionState, 402);
  Update();
  // The first update is the shock's single frame, and the second leaves it for the landing.
  Update();
  EXPECT_EQ(me().actionState, ActionState::Land);
}

}  // namespace

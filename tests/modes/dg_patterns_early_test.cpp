// Shot patterns 1 to 14 and the rules every pattern shares: the stock a firing needs,
// the refusal that ends the state, the end frame and the return to Hover.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

#include "core/shot_update.h"
#include "modes/dg_pattern_test.h"

namespace {

// Fires the low-numbered shot patterns from a fixed position and compares the shots they leave
// behind with hand-computed values. The table test runs a pattern through Fire, which sets the
// style and stock, clears the shot list and updates until the state ends, then checks payment,
// shot count, end frame and sound. The geometry tests read the same list for start positions and
// velocities, with the player's muzzle at (68, 68) when he faces right from (48, 48). The last
// test steps the opponent and the shot list as well, so that a shot can travel and hit.
constexpr double kPi = std::numbers::pi;

// endFrame counts updates from entering the state, so 1 means the first update already left it.
struct PatternCase {
  int16_t number;
  int16_t stockIn;
  size_t shots;
  int16_t stockOut;
  int32_t endFrame;
  const char* what;
};

// The rows pin when stock is taken as well as how much. Pattern 4 with 3 in stock pays 2 for one
// pair, has 1 left and is refused at the next firing, on frame 17. Pattern 7 pays 2 for its first
// shot and 1 for each later one, so 30 becomes 26, but running dry there does not shorten the
// state: it still ends on frame 38. Pattern 14 checks for more than it takes, so 8 leaves 1 while
// 7 buys nothing.
TEST_F(DGPatternTest, Patterns1To14PayFireAndEnd) {
  const PatternCase cases[] = {
      {1, 30, 2, 28, 15, "two shots"},
      {1, 1, 0, 1, 10, "short: refused on frame 10, not 15"},
      {2, 30, 3, 27, 18, "three shots"},
      {2, 2, 0, 2, 10, "short"},
      {3, 30, 5, 25, 24, "five shots"},
      {4, 30, 6, 24, 28, "three pairs"},
      {4, 3, 2, 1, 17, "one pair, then refused on frame 17"},
      {5, 30, 8, 22, 30, "four pairs from frame 8"},
      {5, 5, 4, 1, 20, "two pairs, refused on frame 20"},
      {6, 30, 1, 22, 52, "one long beam"},
      {6, 7, 0, 7, 10, "short"},
      {7, 30, 3, 26, 38, "three aimed shots"},
      {7, 2, 1, 0, 38, "one aimed shot; the empty later frames are skipped"},
      {7, 3, 2, 0, 38, "two aimed shots"},
      {7, 1, 0, 1, 10, "the first frame needs 2"},
      {8, 30, 8, 24, 32, "a ring of eight"},
      {9, 30, 4, 24, 44, "four homing shots, the first costs 3"},
      {9, 4, 2, 0, 18, "two homing shots, refused on frame 18"},
      {9, 2, 0, 2, 10, "short"},
      {10, 30, 8, 22, 42, "eight sweeping shots, the last on frame 31"},
      {10, 5, 5, 0, 25, "five sweeping shots, refused on frame 25"},
      {11, 30, 5, 25, 22, "five scattered shots; the last firing frame is the end"},
      {12, 30, 15, 20, 72, "a row of fifteen beam pieces"},
      {12, 9, 0, 9, 10, "short"},
      {13, 30, 30, 21, 64, "an arch of thirty beam pieces"},
      {14, 8, 1, 1, 42, "a pillar needs 8 and takes 7"},
      {14, 7, 0, 7, 10, "short"},
      {0, 30, 0, 30, 1, "no such pattern: over on the first frame"},
      {30, 30, 0, 30, 1, "no such pattern"},
      {-1, 30, 0, 30, 1, "no such pattern"},
  };
  for (const PatternCase& c : cases) {
    for (int16_t state : {ActionState::ShotPatternA, ActionState::ShotPatternB}) {
      // The request stays set from the previous run, so without this reset a refused firing would
      // appear to have sounded.
      match_->soundRequest[kSoundShot] = 0;
      const PatternRun run = Fire(c.number, c.stockIn, state);
      const char* button = state == ActionState::ShotPatternA ? "A" : "B";
      EXPECT_EQ(run.shots, c.shots) << "pattern " << c.number << " with " << button << ": " << c.what;
      EXPECT_EQ(run.stockOut, c.stockOut) << "pattern " << c.number << " with " << button << ": " << c.what;
      EXPECT_EQ(run.endFrame, c.endFrame) << "pattern " << c.number << " with " << button << ": " << c.what;
      EXPECT_EQ(me().actionState, ActionState::Hover) << "pattern " << c.number;
      EXPECT_EQ(match_->soundRequest[kSoundShot], c.shots > 0 ? 1 : 0) << "pattern " << c.number;
      ExpectPatternShots(c.number, 16);
      for (const Shot& s : match_->shots) EXPECT_EQ(s.cell, 0) << "pattern " << c.number << ": team 11's picture";
    }
  }
}

// Eight shots can only come from altShotStyle here, since pattern 1 fires two at most.
TEST_F(DGPatternTest, AAndBFireTheirOwnPatterns) {
  me().shotStyle = 1;
  me().altShotStyle = 8;
  stock().shotStock[0] = 30;
  Enter(ActionState::ShotPatternB);
  for (int i = 0; i < 10; ++i) Update();
  EXPECT_EQ(match_->shots.size(), 8u) << "B fires the second pattern";
}

// Both speeds lose 0.18 per update. Pattern 1 ends on update 15, so the test stops at 14 to see
// the state still held, then takes one more; vz is then 3 - 2.7 = 0.3, carried into Hover rather
// than cleared.
TEST_F(DGPatternTest, ThePlayerDriftsToRestAndHoversOnWithHisVerticalSpeed) {
  me().raisedBox = 0;
  me().vx = 1;
  me().vz = 3;
  me().shotStyle = 1;
  stock().shotStock[0] = 30;
  Enter(ActionState::ShotPatternA);
  Update();
  EXPECT_DOUBLE_EQ(me().vx, 0.82);
  EXPECT_DOUBLE_EQ(me().vz, 2.82);
  for (int i = 0; i < 13; ++i) Update();
  EXPECT_EQ(me().actionState, ActionState::ShotPatternA) << "no fall while firing";
  Update();
  EXPECT_EQ(me().actionState, ActionState::Hover);
  EXPECT_EQ(me().raisedBox, 1);
  EXPECT_NEAR(me().vz, 3 - 15 * 0.18, 1e-9) << "the damped vertical speed is kept";
}

// Facing multiplies both velocity components, so the left-facing fan is turned by half a turn, not
// mirrored: the first shot has vz +1.06 facing right and -1.06 facing left.
TEST_F(DGPatternTest, FansFireFromAheadTurnedWithTheFacing) {
  for (int16_t facing : {1, -1}) {
    me().facing = facing;
    Fire(1, 30);
    ASSERT_EQ(match_->shots.size(), 2u);
    for (size_t k = 0; k < 2; ++k) {
      const double angle = k == 0 ? kPi / 4 : 7 * kPi / 4;
      EXPECT_EQ(shot(k).type, 18);
      EXPECT_EQ(shot(k).size, 2);
      EXPECT_EQ(shot(k).lifetime, kUnlimitedLife);
      EXPECT_EQ(shot(k).x, 48 + 20 * facing);
      EXPECT_EQ(shot(k).z, 68);
      EXPECT_NEAR(shot(k).vx, 1.5 * facing * std::cos(angle), 1e-6) << "facing " << facing;
      EXPECT_NEAR(shot(k).vz, 1.5 * facing * std::sin(angle), 1e-6) << "facing " << facing;
    }
  }
}

TEST_F(DGPatternTest, PairsFlyStraightOneAboveTheOther) {
  me().facing = -1;
  Fire(5, 30);
  ASSERT_EQ(match_->shots.size(), 8u);
  for (size_t k = 0; k < 8; ++k) {
    EXPECT_EQ(shot(k).type, 21);
    EXPECT_EQ(shot(k).size, 1);
    EXPECT_EQ(shot(k).x, 28);
    // The two heights lie 4 either side of the muzzle height of 68, the lower shot being created
    // first.
    EXPECT_EQ(shot(k).z, k % 2 == 0 ? 64 : 72);
    EXPECT_DOUBLE_EQ(shot(k).vx, -2.9);
    EXPECT_EQ(shot(k).vz, 0);
  }
  Fire(4, 30);
  ASSERT_EQ(match_->shots.size(), 6u);
  EXPECT_DOUBLE_EQ(shot(0).vx, -2.4);
  EXPECT_EQ(shot(0).type, 18);
}

TEST_F(DGPatternTest, AimedShotsGoFromTheMuzzleToTheTarget) {
  match_->actors[2].z = 148;  // 100 above: the nearer of the two still
  match_->actors[3].z = 300;
  Fire(7, 30);
  ASSERT_EQ(match_->shots.size(), 3u);
  // The horizontal distance runs from the muzzle, 320 - 68 = 252, while the vertical one is the
  // plain difference in height, 148 - 48 = 100. That gives about 21.6 degrees, and so a vx near
  // 1.115 and a vz near 0.443.
  const double angle = std::atan2(100.0, 320.0 - 68.0);
  EXPECT_EQ(shot(0).x, 68);
  EXPECT_NEAR(shot(0).vx, 1.2 * std::cos(angle), 1e-6);
  EXPECT_NEAR(shot(0).vz, 1.2 * std::sin(angle), 1e-6);
}

// Player 1 is already out from SetUp, so removing one opponent and moving the other to side 0
// leaves no target. A stock of 2 pays for exactly one shot.
TEST_F(DGPatternTest, WithNobodyToAimAtTheAimedShotFliesBackward) {
  match_->actors[2].actionState = ActionState::Out;
  match_->actors[3].side = 0;  // a teammate
  for (int16_t facing : {1, -1}) {
    me().facing = facing;
    Fire(7, 2);
    ASSERT_EQ(match_->shots.size(), 1u);
    EXPECT_NEAR(shot(0).vx, -1.2 * facing, 1e-6) << "facing " << facing;
    EXPECT_NEAR(shot(0).vz, 0, 1e-6) << "facing " << facing;
  }
}

TEST_F(DGPatternTest, HomingShotsLeaveOnAlternateSidesOfTheTarget) {
  Fire(9, 30);
  ASSERT_EQ(match_->shots.size(), 4u);
  // Unlike the aimed shots, this angle is taken from the player's own x, 320 - 48 = 272, with a
  // rise of 20 although target and player are level. The shots then leave 30 degrees to either
  // side of it.
  const double toTarget = std::atan2(20.0, 272.0);
  const int sides[4] = {1, -1, 1, -1};
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(shot(k).type, 19);
    EXPECT_EQ(shot(k).target, 2);
    EXPECT_EQ(shot(k).x, 68);
    EXPECT_DOUBLE_EQ(shot(k).angle, toTarget + sides[k] * kPi / 6) << "shot " << k + 1;
    EXPECT_EQ(shot(k).vx, 1) << "the type's motion steers it";
    EXPECT_EQ(shot(k).vz, 0);
  }
}

TEST_F(DGPatternTest, TheSweepTurnsAnEighthOfATurnPerShot) {
  for (int16_t facing : {1, -1}) {
    me().facing = facing;
    Fire(10, 30);
    ASSERT_EQ(match_->shots.size(), 8u);
    for (size_t k = 0; k < 8; ++k) {
      // The cast matters: k is unsigned, and k - 1 would wrap at the first shot. The angles run
      // from -45 degrees through 0 up to 270. Facing scales only vx, so this pattern really is
      // mirrored when he turns.
      const double a = (static_cast<int>(k) - 1) * kPi / 4;
      EXPECT_EQ(shot(k).type, 20);
      EXPECT_NEAR(shot(k).vx, 2.5 * facing * std::cos(a), 1e-6) << "shot " << k + 1 << ", facing " << facing;
      EXPECT_NEAR(shot(k).vz, 2.5 * std::sin(a), 1e-6) << "shot " << k + 1 << ", facing " << facing;
    }
  }
}

// The draw runs 0..5 inclusive, so the spread leans one step upward: -2..+3.
TEST_F(DGPatternTest, ScatteredShotsKeepWithinSixAngles) {
  // Twenty rounds of five give 100 shots, enough for six evenly drawn angles to all appear.
  // Rounding to whole steps before storing keeps floating-point noise from counting one angle
  // twice.
  std::set<long> seen;
  for (int round = 0; round < 20; ++round) {
    Fire(11, 30);
    ASSERT_EQ(match_->shots.size(), 5u);
    for (const Shot& s : match_->shots) {
      const double a = std::atan2(s.vz, s.vx);
      const double steps = a / (kPi / 32);
      EXPECT_NEAR(steps, std::round(steps), 1e-4);
      EXPECT_GE(steps, -2.0 - 1e-4);
      EXPECT_LE(steps, 3.0 + 1e-4);
      EXPECT_NEAR(std::hypot(s.vx, s.vz), 1.5, 1e-6);
      seen.insert(std::lround(steps));
    }
  }
  EXPECT_EQ(seen.size(), 6u) << "all six angles turn up";
}

// A level target counts with those above: at z 48 the row steps down from 66 to 38, and at z 20 it
// climbs from 70 to 98. The sign of az is opposite to the slant. Both opponents are put at one
// height so that the choice of target cannot change the side.
TEST_F(DGPatternTest, TheBeamRowSlantsAwayFromTheTargetsSide) {
  struct RowCase {
    int16_t targetZ;
    int d;
  };
  for (const RowCase& c : {RowCase{48, -1}, RowCase{20, 1}}) {
    match_->actors[2].z = c.targetZ;
    match_->actors[3].z = c.targetZ;
    me().facing = -1;
    me().x = 340;
    Fire(12, 30);
    ASSERT_EQ(match_->shots.size(), 15u);
    for (int k = 1; k <= 15; ++k) {
      const Shot& s = shot(k - 1);
      EXPECT_EQ(s.type, 35);
      EXPECT_EQ(s.lifetime, 68);
      EXPECT_EQ(s.size, 5);
      EXPECT_EQ(s.x, 340 - 20 - 24 * (k - 1)) << "piece " << k;
      EXPECT_EQ(s.z, 68 + 2 * k * c.d) << "piece " << k << ", target at " << c.targetZ;
      EXPECT_EQ(s.vx, 0);
      EXPECT_DOUBLE_EQ(s.az, -k * c.d / 12.0) << "piece " << k;
    }
  }
}

TEST_F(DGPatternTest, TheBeamArchBulgesTowardTheTarget) {
  const int triangle[30] = {105, 91, 78, 66, 55, 45, 36, 28, 21, 15, 10, 6, 3, 1, 0,
                            0,   1,  3,  6,  10, 15, 21, 28, 36, 45, 55, 66, 78, 91, 105};
  std::set<int> amplitudes;
  for (int round = 0; round < 12; ++round) {
    const bool below = round % 2 == 1;
    match_->actors[2].z = below ? 10 : 48;
    match_->actors[3].z = below ? 10 : 96;
    Fire(13, 30);
    ASSERT_EQ(match_->shots.size(), 30u);
    // Piece 15 has a triangle entry of 0, so it sits at the full amplitude and reveals which value
    // was drawn.
    const int amplitude = shot(14).z - 68;
    EXPECT_TRUE(below ? amplitude < 0 : amplitude > 0) << "round " << round;
    amplitudes.insert(std::abs(amplitude));
    for (int k = 1; k <= 30; ++k) {
      const Shot& s = shot(k - 1);
      EXPECT_EQ(s.type, 36);
      EXPECT_EQ(s.x, 68 + 12 * (k - 1)) << "piece " << k;
      // The integer division truncates toward zero, which keeps upward and downward arches
      // symmetrical. With amplitude 16, piece 2 gives 16 * 91 / 105 = 13 and stands at 71; with
      // -16 it stands at 65.
      EXPECT_EQ(s.z, 68 + amplitude - amplitude * triangle[k - 1] / 105) << "piece " << k;
      EXPECT_EQ(s.vx, 0);
      EXPECT_EQ(s.vz, 0);
    }
    EXPECT_EQ(shot(0).z, 68) << "both ends level with the muzzle";
    EXPECT_EQ(shot(29).z, 68);
  }
  for (int a : amplitudes) EXPECT_TRUE(a == 16 || a == 25 || a == 30) << "amplitude " << a;
}

struct BeamCase {
  int16_t number;
  int16_t facing, x, z;
  int16_t type, shotX, shotZ;
  const char* what;
};

// The long beam follows the player's height, 90 giving 110, while the pillar ends at z 0 from
// either starting height.
TEST_F(DGPatternTest, SingleBeamsStandAhead) {
  const BeamCase cases[] = {
      {6, 1, 48, 48, 34, 68, 68, "the long beam, 20 ahead at the muzzle's height"},
      {6, -1, 200, 90, 34, 180, 110, "the long beam facing left"},
      {14, -1, 200, 90, 37, 172, 0, "the pillar, 28 ahead and moved onto the floor"},
      {14, 1, 48, 0, 37, 76, 0, "the pillar from the floor"},
  };
  for (const BeamCase& c : cases) {
    me().facing = c.facing;
    me().x = c.x;
    me().z = c.z;
    Fire(c.number, 30);
    ASSERT_EQ(match_->shots.size(), 1u) << c.what;
    EXPECT_EQ(shot(0).type, c.type) << c.what;
    EXPECT_EQ(shot(0).lifetime, 68) << c.what;
    EXPECT_EQ(shot(0).size, 5) << c.what;
    EXPECT_EQ(shot(0).x, c.shotX) << c.what;
    EXPECT_EQ(shot(0).z, c.shotZ) << c.what;
    EXPECT_EQ(shot(0).vx, 0) << c.what;
  }
}

TEST_F(DGPatternTest, APatternShotThatReachesAnOpponentShootsHimDownAndCostsHimALife) {
  Actor& target = match_->actors[2];
  target.x = 120;
  target.z = 48;
  me().shotStyle = 4;
  stock().shotStock[0] = 30;
  Enter(ActionState::ShotPatternA);
  int frames = 0;
  // Fire is not used because the target and the shots have to advance in step with the player. The
  // limit of 120 turns a miss into a failed assertion instead of an endless loop.
  while (target.actionState != ActionState::ShotDown && frames < 120) {
    Update();
    match_->UpdateActor(2, 0, 1, 3);
    UpdateShotList(match_->shots, *match_);
    ++frames;
  }
  ASSERT_EQ(target.actionState, ActionState::ShotDown) << "the pair flies into him";
  EXPECT_EQ(match_->score[0][3], 20) << "a danmaku hit scores 20";
  // One more update lets the ShotDown state run on the target before his lives are read.
  match_->UpdateActor(2, 0, 1, 3);
  EXPECT_EQ(stock().lives[2], 3);
  EXPECT_EQ(stock().lives[0], 4);
}

}  // namespace

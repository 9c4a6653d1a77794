// Shot patterns 15 to 29: what each pays and fires, and where its shots start and go.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

#include "modes/dg_pattern_test.h"
#include "platform/headless.h"
#include "platform/platform.h"

namespace {

// Fires the higher-numbered shot patterns and checks cost, timing and the exact layout of the
// shots each leaves in the list. One table test covers payment and end frames; the others call
// Fire and recompute positions and velocities from the player's place and facing, often for both
// facings because some patterns mirror and others turn or ignore it. Where a pattern draws random
// numbers, the tests either search for a seed that forces a given draw, accept a range, or recover
// the draws from the resulting positions. Fire clears the list, so shots must be examined before
// the next firing.
constexpr double kPi = std::numbers::pi;

// The shot count is a range because pattern 20 leaves a random number of gaps; other patterns use
// equal bounds.
struct PatternCase {
  int16_t number;
  int16_t stockIn;
  size_t shotsMin, shotsMax;
  int16_t stockOut;
  int32_t endFrame;
  const char* what;
};

// Pattern 20 pays 2 per column and fills three or four of five slots, so five columns give 15 to
// 20 shots for 10 stock. With 5 in stock it affords two columns, 6 to 8 shots, and is refused with
// 1 left. Pattern 18 pays 2 at once and 2 per opponent: 30 - 2 - 4 = 24.
TEST_F(DGPatternTest, Patterns15To29PayFireAndEnd) {
  const PatternCase cases[] = {
      {15, 30, 8, 8, 24, 28, "a turning burst of eight"},
      {15, 5, 0, 0, 5, 10, "short"},
      {16, 30, 4, 4, 25, 24, "crossed pairs"},
      {17, 30, 8, 8, 20, 34, "a double fan"},
      {17, 9, 0, 0, 9, 10, "short"},
      {18, 30, 2, 2, 24, 20, "one shot over each of the two opponents in play, 2 each"},
      {18, 4, 1, 1, 0, 20, "2 at once, then enough for one opponent"},
      {18, 3, 0, 0, 3, 10, "it needs 4"},
      {19, 30, 5, 5, 25, 26, "a downward fan"},
      {20, 30, 15, 20, 20, 34, "five columns with one or two gaps each"},
      {20, 5, 6, 8, 1, 16, "two columns, refused on frame 16"},
      {21, 30, 12, 12, 24, 28, "three lines of four"},
      {22, 30, 9, 9, 21, 30, "a bending wedge"},
      {23, 30, 5, 5, 25, 34, "a narrow fan"},
      {24, 30, 5, 5, 25, 36, "a wide fan"},
      {24, 4, 0, 0, 4, 10, "short"},
      {25, 30, 5, 5, 23, 34, "five spirals"},
      {25, 6, 0, 0, 6, 10, "short"},
      {26, 30, 8, 8, 22, 28, "a travelling ring"},
      {27, 30, 6, 6, 24, 24, "rain"},
      {28, 30, 8, 8, 20, 40, "a closing ring"},
      {28, 9, 0, 0, 9, 10, "short"},
      {29, 30, 4, 4, 25, 24, "an accelerating column"},
  };
  for (const PatternCase& c : cases) {
    match_->soundRequest[kSoundShot] = 0;
    const PatternRun run = Fire(c.number, c.stockIn);
    EXPECT_GE(run.shots, c.shotsMin) << "pattern " << c.number << ": " << c.what;
    EXPECT_LE(run.shots, c.shotsMax) << "pattern " << c.number << ": " << c.what;
    EXPECT_EQ(run.stockOut, c.stockOut) << "pattern " << c.number << ": " << c.what;
    EXPECT_EQ(run.endFrame, c.endFrame) << "pattern " << c.number << ": " << c.what;
    EXPECT_EQ(me().actionState, ActionState::Hover) << "pattern " << c.number;
    // A first firing that is refused ends on frame 10, so a later end frame means the pattern
    // fired. The shot count is no substitute, since pattern 18 can sound without creating a shot.
    EXPECT_EQ(match_->soundRequest[kSoundShot], c.stockIn >= 4 && c.endFrame > 10 ? 1 : 0)
        << "pattern " << c.number << ": " << c.what;
    // Pattern 19 adds 16 to the shot power of 8, where the other patterns reach 16.
    ExpectPatternShots(c.number, c.number == 19 ? 24 : 16);
  }
}

// Player 1 is brought back into play to make three opponents. The stock goes 7, 5, 3, 1, and the
// last 1 cannot pay the 2 for opponent 3. Opponents are served in index order, which is why x 100
// comes before 320.
TEST_F(DGPatternTest, DroppedShotsGoOverEachOpponentWhileTheStockLasts) {
  match_->actors[1].actionState = ActionState::Hover;
  match_->actors[1].x = 100;
  Fire(18, 7);
  EXPECT_EQ(stock().shotStock[0], 1) << "2 at once, 2 for each of the first two opponents";
  ASSERT_EQ(match_->shots.size(), 2u) << "the third opponent gets none";
  const int16_t xs[2] = {100, 320};
  for (size_t k = 0; k < 2; ++k) {
    EXPECT_EQ(shot(k).type, 23);
    EXPECT_EQ(shot(k).size, 0);
    EXPECT_EQ(shot(k).x, xs[k]) << "over opponent " << k + 1;
    EXPECT_EQ(shot(k).z, 144);
    EXPECT_EQ(shot(k).vx, 0);
  }
}

// Having no target is not a refusal: the state runs to its usual frame 20 instead of stopping on
// frame 10, and the 2 already paid are not returned.
TEST_F(DGPatternTest, WithNoOpponentInPlayOnlyTheFirstTwoShotsAreTaken) {
  match_->actors[2].actionState = ActionState::Out;
  match_->actors[3].side = 0;
  match_->soundRequest[kSoundShot] = 0;
  const PatternRun run = Fire(18, 10);
  EXPECT_EQ(run.shots, 0u);
  EXPECT_EQ(run.stockOut, 8);
  EXPECT_EQ(run.endFrame, 20);
  EXPECT_EQ(match_->soundRequest[kSoundShot], 1) << "the firing itself still sounds";
}

// A seed whose first draw up to n gives value.
uint64_t SeedDrawing(int n, int value) {
  // The matching draw has been consumed when this returns, so the caller has to set the returned
  // seed again to get that draw.
  for (uint64_t seed = 1; seed < 100000; ++seed) {
    headless::SetRandomSeed(seed);
    if (RandomUpTo(n) == value) return seed;
  }
  // ADD_FAILURE records the failure and carries on, which suits a function that must return a
  // value; the fatal ASSERT macros need a void one.
  ADD_FAILURE() << "no seed draws " << value << " up to " << n;
  return 1;
}

// Slots count downward from the top of the column: slot 0 is at z 94, slot 2 at the muzzle height
// of 68 and slot 4 at 42.
struct GapCase {
  int draw;
  std::set<int> empty;
};

TEST_F(DGPatternTest, TheColumnLeavesOneOrTwoGapsByTheDraw) {
  const GapCase cases[] = {{0, {0}}, {7, {0, 2}}, {19, {2, 4}}, {20, {0}}, {9, {0, 4}}};
  for (const GapCase& c : cases) {
    // Seeding comes just before the state is entered, so that the gap draw is the first one taken
    // from this seed.
    headless::SetRandomSeed(SeedDrawing(20, c.draw));
    me().shotStyle = 20;
    // A stock of 2 buys exactly one column, and ten updates reach the frame on which it appears.
    stock().shotStock[0] = 2;
    match_->shots.clear();
    Enter(ActionState::ShotPatternA);
    for (int i = 0; i < 10; ++i) Update();
    std::set<int> filled;
    for (const Shot& s : match_->shots) {
      EXPECT_EQ(s.x, 48 + 21) << "draw " << c.draw;
      EXPECT_EQ((48 + 46 - s.z) % 13, 0) << "draw " << c.draw;
      filled.insert((48 + 46 - s.z) / 13);
      EXPECT_EQ(s.type, 18);
      EXPECT_EQ(s.lifetime, 60);
      EXPECT_EQ(s.size, 3);
      EXPECT_EQ(s.vx, 0);
      EXPECT_EQ(s.vz, 0);
    }
    // The two checks work together: the count allows no extra gap, and the loop below shows that
    // the gaps are the expected ones.
    EXPECT_EQ(filled.size() + c.empty.size(), 5u) << "draw " << c.draw;
    for (int k : c.empty) EXPECT_EQ(filled.count(k), 0u) << "draw " << c.draw << ", slot " << k;
  }
}

// The set folds the shots of a column into one distance, leaving five values 15 apart.
TEST_F(DGPatternTest, EachColumnStandsFurtherAhead) {
  me().facing = -1;
  me().x = 300;
  Fire(20, 30);
  std::set<int> ahead;
  for (const Shot& s : match_->shots) ahead.insert(300 - s.x);
  EXPECT_EQ(ahead, (std::set<int>{21, 36, 51, 66, 81}));
}

TEST_F(DGPatternTest, TheTurningBurstSlowsThenTakesItsAccelerationAsItsCourse) {
  for (int16_t facing : {1, -1}) {
    me().facing = facing;
    Fire(15, 30);
    ASSERT_EQ(match_->shots.size(), 8u);
    for (int k = 0; k < 8; ++k) {
      const Shot& s = shot(static_cast<size_t>(k));
      // The first four shots start at 45, 135, 225 and 315 degrees, and so do the second four. The
      // later direction lies 45 degrees back for the first group and 45 degrees on for the second:
      // shot 1 goes from 45 to 0, shot 5 from 45 to 90.
      const double course = (2 * (k % 4) + 1) * kPi / 4;
      const double later = (k % 4 + k / 4) * kPi / 2;
      EXPECT_EQ(s.type, 22);
      EXPECT_EQ(s.x, 48 + 20 * facing);
      EXPECT_NEAR(s.vx, 2 * facing * std::cos(course), 1e-6) << "shot " << k + 1;
      EXPECT_NEAR(s.vz, 2 * facing * std::sin(course), 1e-6) << "shot " << k + 1;
      EXPECT_NEAR(s.ax, 2 * facing * std::cos(later), 1e-6) << "shot " << k + 1;
      EXPECT_NEAR(s.az, 2 * facing * std::sin(later), 1e-6) << "shot " << k + 1;
    }
  }
}

// dz is measured from the muzzle height of 68, and angles are multiples of unit.
struct BodyFanCase {
  int16_t number;
  double speed, unit;
  std::vector<int> dz;
  std::vector<double> angles;  // in units
};

TEST_F(DGPatternTest, BodyFansStartAtThePlayersOwnX) {
  const BodyFanCase cases[] = {
      {16, 1.0, kPi / 12, {16, 16, -16, -16}, {1, -2, 2, -1}},
      {17, 0.9, kPi / 10, {16, 16, 16, 16, -16, -16, -16, -16}, {2, 1, -1, -2, 2, 1, -1, -2}},
  };
  for (const BodyFanCase& c : cases) {
    for (int16_t facing : {1, -1}) {
      me().facing = facing;
      Fire(c.number, 30);
      ASSERT_EQ(match_->shots.size(), c.dz.size()) << "pattern " << c.number;
      for (size_t k = 0; k < c.dz.size(); ++k) {
        // Facing enters the angle and the velocity, so it cancels in vz and the fan is mirrored.
        // Shot 1 of pattern 16 has vz 0.259 either way and vx 0.966 or -0.966. Its inner shots
        // cross: the upper start aims 30 degrees down, the lower one 30 degrees up.
        const double a = c.angles[k] * facing * c.unit;
        EXPECT_EQ(shot(k).x, 48) << "pattern " << c.number << ", no forward offset";
        EXPECT_EQ(shot(k).z, 68 + c.dz[k]) << "pattern " << c.number << ", shot " << k + 1;
        EXPECT_NEAR(shot(k).vx, c.speed * facing * std::cos(a), 1e-6) << "pattern " << c.number;
        EXPECT_NEAR(shot(k).vz, c.speed * facing * std::sin(a), 1e-6) << "pattern " << c.number;
      }
    }
  }
}

TEST_F(DGPatternTest, TheDownwardFanIsHeavyAndOpensBelowAhead) {
  for (int16_t facing : {1, -1}) {
    me().facing = facing;
    // Two powers separate adding 16 from doubling: 8 gives 24 and 3 gives 19, where doubling would
    // give 16 and 6.
    me().shotPower = facing == 1 ? 8 : 3;
    std::set<int16_t> cells;
    for (int round = 0; round < 8; ++round) {
      Fire(19, 30);
      ASSERT_EQ(match_->shots.size(), 5u);
      for (int i = 0; i < 5; ++i) {
        const Shot& s = shot(static_cast<size_t>(i));
        // The angle already contains the side, so the velocity is not multiplied by facing. Facing
        // right the fan runs from straight down to straight ahead; facing left it runs from
        // straight ahead to straight down, so the shot order is reversed as well.
        const double a = facing == 1 ? (i - 4) * kPi / 8 : (i + 8) * kPi / 8;
        EXPECT_EQ(s.type, 24);
        EXPECT_EQ(s.power, 16 + me().shotPower) << "a bonus of 16 in place of the shot power";
        EXPECT_NEAR(s.vx, 0.8 * std::cos(a), 1e-6) << "shot " << i + 1 << ", facing " << facing;
        EXPECT_NEAR(s.vz, 0.8 * std::sin(a), 1e-6) << "shot " << i + 1 << ", facing " << facing;
        EXPECT_NEAR(s.ax, 0.025 * std::cos(a), 1e-6);
        EXPECT_NEAR(s.az, 0.025 * std::sin(a), 1e-6);
        // The tolerance is needed for the level shot, as the sine of a computed half turn is not
        // exactly zero.
        EXPECT_LE(s.vz, 1e-6) << "never upward";
        cells.insert(s.cell);
      }
    }
    EXPECT_EQ(cells, (std::set<int16_t>{0, 1})) << "either of two pictures";
  }
}

// Shots come in lines of four, with ax at 30, 23 and 16 for the successive lines. Within a line
// the lower shots carry the negative az values and the upper ones the positive.
TEST_F(DGPatternTest, DelayedLinesWaitLessTheLaterTheyFire) {
  Fire(21, 30);
  ASSERT_EQ(match_->shots.size(), 12u);
  const double spread[4] = {-0.8, 0.8, -0.4, 0.4};
  for (size_t k = 0; k < 12; ++k) {
    EXPECT_EQ(shot(k).type, 25);
    EXPECT_DOUBLE_EQ(shot(k).vx, 2);
    EXPECT_EQ(shot(k).z, 68 + (k % 2 == 0 ? -4 : 4));
    EXPECT_DOUBLE_EQ(shot(k).ax, 30 - 7 * static_cast<int>(k / 4)) << "shot " << k + 1;
    EXPECT_DOUBLE_EQ(shot(k).az, spread[k % 4]);
  }
}

// The tables are symmetrical about the fifth shot: shots 1 and 9 share dx and ax and have opposite
// dz and az. Facing changes only the horizontal values, so shot 1 starts at (50, 72) or (46, 72).
TEST_F(DGPatternTest, TheBendingWedgeOpensFromTheBody) {
  const int dx[9] = {2, 0, 6, 5, 10, 5, 6, 0, 2};
  const int dz[9] = {4, 3, 3, 2, 0, -2, -3, -3, -4};
  const double ax[9] = {0.042, 0.04, 0.042, 0.041, 0.0423, 0.041, 0.042, 0.04, 0.042};
  const double az[9] = {0.0051, 0.0029, 0.0033, 0.0014, 0, -0.0014, -0.0033, -0.0029, -0.0051};
  for (int16_t facing : {1, -1}) {
    me().facing = facing;
    Fire(22, 30);
    ASSERT_EQ(match_->shots.size(), 9u);
    for (size_t k = 0; k < 9; ++k) {
      EXPECT_EQ(shot(k).x, 48 + dx[k] * facing) << "shot " << k + 1;
      EXPECT_EQ(shot(k).z, 68 + dz[k]) << "shot " << k + 1;
      EXPECT_DOUBLE_EQ(shot(k).vx, 0.6 * facing);
      EXPECT_DOUBLE_EQ(shot(k).ax, ax[k] * facing) << "shot " << k + 1;
      EXPECT_DOUBLE_EQ(shot(k).az, az[k]) << "shot " << k + 1;
    }
  }
}

struct FanCase {
  int16_t number;
  double speed;
  double angles[5];
};

// The literals 0.1745 and 0.0873 are rounded forms of 10 and 5 degrees, and must stay so: with
// exact fractions of pi the expected vz would move by about 0.00004, more than the tolerance
// allows. Facing left negates both components, so the first shot heads down.
TEST_F(DGPatternTest, NarrowAndWideFans) {
  const FanCase cases[] = {
      {23, 1.1, {0.1745, 0.0873, 0, -0.0873, -0.1745}},
      {24, 1.8, {kPi / 6, kPi / 12, 0, -kPi / 12, -kPi / 6}},
  };
  for (const FanCase& c : cases) {
    me().facing = -1;
    Fire(c.number, 30);
    ASSERT_EQ(match_->shots.size(), 5u);
    for (size_t k = 0; k < 5; ++k) {
      EXPECT_EQ(shot(k).x, 28);
      EXPECT_NEAR(shot(k).vx, -c.speed * std::cos(c.angles[k]), 1e-6) << "pattern " << c.number;
      EXPECT_NEAR(shot(k).vz, -c.speed * std::sin(c.angles[k]), 1e-6) << "pattern " << c.number;
    }
  }
}

TEST_F(DGPatternTest, SpiralsStartAFifthOfATurnApart) {
  for (int16_t facing : {1, -1}) {
    me().facing = facing;
    Fire(25, 30);
    ASSERT_EQ(match_->shots.size(), 5u);
    for (size_t k = 0; k < 5; ++k) {
      EXPECT_EQ(shot(k).type, 26);
      EXPECT_EQ(shot(k).x, 48 + 20 * facing);
      EXPECT_EQ(shot(k).vx, facing);
      // The cast comes before the multiplication by facing; with k still unsigned, a facing of -1
      // would wrap to a huge value. Facing right, the angles are 0, 72, 144, 216 and 288 degrees.
      EXPECT_NEAR(shot(k).angle, facing * static_cast<double>(k) * 2 * kPi / 5, 1e-12);
    }
  }
}

struct RingCase {
  int16_t number;
  int radius;
};

TEST_F(DGPatternTest, RingsSitAroundThePlayerWhicheverWayHeFaces) {
  const int unitX[8] = {1, 0, -1, -1, -1, 0, 1, 1};
  const int unitZ[8] = {1, 1, 1, 0, -1, -1, -1, 0};
  for (int16_t facing : {1, -1}) {
    me().facing = facing;
    for (const RingCase& c : {RingCase{26, 20}, RingCase{28, 80}}) {
      Fire(c.number, 30);
      ASSERT_EQ(match_->shots.size(), 8u);
      // Diagonal offsets are the radius times 0.7071 cut to a whole number: 14.14 becomes 14 and
      // 56.57 becomes 56, not 57.
      const int diagonal = c.radius == 20 ? 14 : 56;
      for (size_t k = 0; k < 8; ++k) {
        const int straight = unitX[k] != 0 && unitZ[k] != 0 ? diagonal : c.radius;
        EXPECT_EQ(shot(k).x, 48 + unitX[k] * straight) << "pattern " << c.number << ", shot " << k + 1;
        EXPECT_EQ(shot(k).z, 68 + unitZ[k] * straight) << "pattern " << c.number << ", shot " << k + 1;
      }
    }
    // The small ring travels forward; the wide one closes on the player.
    Fire(26, 30);
    for (const Shot& s : match_->shots) {
      EXPECT_DOUBLE_EQ(s.vx, 1.7 * facing);
      EXPECT_EQ(s.vz, 0);
    }
    Fire(28, 30);
    for (size_t k = 0; k < 8; ++k) {
      const Shot& s = shot(k);
      EXPECT_EQ(s.type, 27);
      EXPECT_EQ(s.lifetime, 85);
      EXPECT_EQ(s.size, 0);
      // Dividing by the length gives diagonal shots the same total speed of 1.9 as straight ones,
      // about 1.34 on each axis.
      const double length = std::hypot(unitX[k], unitZ[k]);
      EXPECT_NEAR(s.vx, -1.9 * unitX[k] / length, 1e-6) << "toward the centre, shot " << k + 1;
      EXPECT_NEAR(s.vz, -1.9 * unitZ[k] / length, 1e-6) << "toward the centre, shot " << k + 1;
      EXPECT_NEAR(s.ax, 0.023 * unitX[k] / length, 1e-6) << "slowing, shot " << k + 1;
      EXPECT_NEAR(s.az, 0.023 * unitZ[k] / length, 1e-6) << "slowing, shot " << k + 1;
    }
  }
}

TEST_F(DGPatternTest, RainFallsAroundThePlayersOwnX) {
  for (int16_t facing : {1, -1}) {
    me().facing = facing;
    me().x = 180;
    for (int round = 0; round < 6; ++round) {
      Fire(27, 30);
      ASSERT_EQ(match_->shots.size(), 6u);
      int dx[6];
      for (size_t k = 0; k < 6; ++k) {
        dx[k] = shot(k).x - 180;
        EXPECT_EQ(shot(k).z, 144);
        EXPECT_DOUBLE_EQ(shot(k).vz, -1);
      }
      // The three draws are worked back from the positions, so no seed is needed. With a 2, b 3
      // and c 4 the shots start at 172, 164, 192, 204, 204 and 220, and their drifts are 0.44,
      // 0.56, 0.4, 0.64, 0.44 and 0.59. Facing turns the drift but not the positions.
      const int a = -dx[0] / 4, b = dx[2] / 4, c = dx[4] / 6;
      EXPECT_TRUE(a >= 0 && a <= 3 && b >= 1 && b <= 4 && c >= 2 && c <= 5) << a << " " << b << " " << c;
      // Multiplying back catches an offset that is not a multiple of 4, which the division above
      // would have truncated away.
      EXPECT_EQ(dx[0], -4 * a);
      EXPECT_EQ(dx[1], -8 * a) << "behind him whichever way he faces";
      EXPECT_EQ(dx[3], 8 * b);
      EXPECT_EQ(dx[5], 10 * c);
      const double drift[6] = {0.2 + 0.08 * b, 0.2 + 0.09 * c, 0.2 + 0.1 * a,
                               0.2 + 0.11 * c, 0.2 + 0.12 * a, 0.2 + 0.13 * b};
      for (size_t k = 0; k < 6; ++k) EXPECT_DOUBLE_EQ(shot(k).vx, facing * drift[k]) << "shot " << k + 1;
    }
  }
}

// The four shots stand 16 apart, centred on the muzzle height: 44, 60, 76 and 92. With vx at zero,
// the facing shows only in the start x and in the sign of ax.
TEST_F(DGPatternTest, TheAcceleratingColumnStartsStill) {
  me().facing = -1;
  Fire(29, 30);
  ASSERT_EQ(match_->shots.size(), 4u);
  const int dz[4] = {-24, -8, 8, 24};
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(shot(k).x, 28);
    EXPECT_EQ(shot(k).z, 68 + dz[k]);
    EXPECT_EQ(shot(k).vx, 0);
    EXPECT_DOUBLE_EQ(shot(k).ax, -0.038);
  }
}

}  // namespace

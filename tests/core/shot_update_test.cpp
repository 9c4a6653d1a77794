/*
 * Checks how shots fly, hit and die by building them, running the update pass for some frames and
 * reading the list and the actors afterwards. Fire puts a shot in the stub match and Update runs
 * one pass, which moves the shots, tests them against the players, can append new ones and removes
 * the dead. Other tests call ShotHitsPlayer or BeamHitsPlayer directly, to see a single hit
 * without motion or removal. Much of the flight goes by age: a new shot is first stepped at age 0,
 * so n updates reach age n - 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "core/shot_update.h"
#include "match_stub.h"
#include "support/headless_fixture.h"

namespace {

// Players stand at y 100, x 40, 130, 220 and 310, each on his own side; a shot at depth
// 150 passes everybody by.
class Shots : public HeadlessTest {
 protected:
  // Makes a typed shot and then overwrites its position and vx, so where the owner stands does not
  // matter. Use the returned reference to set fields before the next Fire or Update, since both
  // can change the list; after a pass the tests read match.shots again.
  Shot& Fire(int16_t type, int x, int y, int z, double vx, int16_t owner = 0, int16_t lifetime = kUnlimitedLife,
             int16_t size = 3) {
    Shot s = MakeShotOfType(type, lifetime, match.actors[owner], 0, 0, size, match.bulletCells);
    s.x = static_cast<int16_t>(x);
    s.y = static_cast<int16_t>(y);
    s.z = static_cast<int16_t>(z);
    s.vx = vx;
    match.shots.push_back(s);
    return match.shots.back();
  }
  void Update() { UpdateShotList(match.shots, match); }
  // Clears what the hit tests write, so that each frame's hits can be seen.
  void ClearHits() {
    for (Actor& a : match.actors) {
      a.lastAttacker = kNoAttacker;
      a.impact = a.knockVx = a.knockVz = 0;
    }
  }
  StubMatch match;
};

// With facing -1 the shot starts 20 ahead of x 100, at 80, and 20 above z 4, at 24. The raised
// stat lifts the power of 8 by 4 before the bonus of 2, which makes 14. Shot style 12 turns the
// same call into a beam of type 30 that stands still and lives 50 frames.
TEST_F(Shots, MadeFromTheOwner) {
  Actor& owner = match.actors[1];
  owner.facing = -1;
  owner.x = 100;
  owner.z = 4;
  owner.shotPower = 8;
  owner.statModifiers[kModShotPower] = kStatRaised;
  const Shot s = MakeShot(owner, match.bulletCells, 13, 2);
  EXPECT_EQ(s.type, 1);
  EXPECT_EQ(s.x, 80);
  EXPECT_EQ(s.vx, -1);
  EXPECT_EQ(s.lifetime, kUnlimitedLife);
  EXPECT_EQ(s.lifeLeft, kUnlimitedLife);
  EXPECT_EQ(s.size, 3);
  EXPECT_EQ(s.z, 24);
  EXPECT_EQ(s.power, 8 + 4 + 2) << "effective shot power plus the bonus";
  EXPECT_EQ(s.cell, 2) << "team 13 as a cell";
  EXPECT_EQ(s.owner, 1);
  EXPECT_EQ(s.target, 1) << "the owner until the caller says otherwise";
  EXPECT_EQ(s.angle, 0);
  EXPECT_EQ(s.direction, -1);
  EXPECT_EQ(s.blockable, 1);
  EXPECT_EQ(s.hits, 1);
  EXPECT_EQ(s.graphic, match.bulletCells[2]);

  owner.shotStyle = 12;
  const Shot beam = MakeShot(owner, match.bulletCells, 0, 0);
  EXPECT_EQ(beam.type, 30);
  EXPECT_EQ(beam.size, 5);
  EXPECT_EQ(beam.lifetime, 50);
  EXPECT_EQ(beam.lifeLeft, 50);
  EXPECT_EQ(beam.vx, 0);

  const Shot blind = MakeShotOfType(2, 40, owner, 3, 0, 4, match.bulletCells);
  EXPECT_EQ(blind.x, 100) << "typed shots start at the owner's x";
  EXPECT_EQ(blind.hits, 5);
  EXPECT_EQ(blind.graphic, match.bulletCells[8]);
  EXPECT_EQ(blind.vx, -1);
}

// Whole pixels are moved and the rest is kept, truncated toward zero, so -0.3 mirrors 0.3: after
// four frames 1.2 gives 1 and -1.2 gives -1. Depth advances by half of vy: at 0.5 the first whole
// pixel comes after four frames, and -1.5 gives -0.75, -1.5, -2.25, -3, read as 0, -1, -2, -3.
TEST_F(Shots, SubPixelRemaindersCarryOver) {
  struct Case {
    double vx, vy;
    std::vector<int> dx, dy;
  };
  const Case cases[] = {
      {0.3, 0, {0, 0, 0, 1, 1, 1, 2}, {0, 0, 0, 0, 0, 0, 0}},
      {-0.3, 0, {0, 0, 0, -1, -1, -1, -2}, {0, 0, 0, 0, 0, 0, 0}},
      {0, 0.5, {0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 1, 1, 1, 1}},
      {1.5, -1.5, {1, 3, 4, 6, 7, 9, 10}, {0, -1, -2, -3, -3, -4, -5}},
  };
  for (const Case& c : cases) {
    // The list is emptied so that index 0 is this case's shot, with remainders starting from
    // nothing.
    match.shots.clear();
    Fire(1, 200, 150, 60, c.vx);
    match.shots[0].vy = c.vy;
    for (size_t f = 0; f < c.dx.size(); ++f) {
      Update();
      ASSERT_EQ(match.shots.size(), 1u);
      EXPECT_EQ(match.shots[0].x - 200, c.dx[f]) << "vx " << c.vx << " after " << f + 1 << " frames";
      EXPECT_EQ(match.shots[0].y - 150, c.dy[f]) << "vy " << c.vy << " after " << f + 1 << " frames";
    }
  }
}

TEST_F(Shots, DefaultShotsDieAtWallsFloorZoneAndByTime) {
  // Zone 3 starts above 50. The rising shot at 60 dies there, while the timed shot at the same
  // height but flying level lives on, and the rising shot at 40 is still below the zone.
  match.stage->zone3Above = 50;
  Fire(1, 366, 150, 60, 5);     // into the right wall
  Fire(1, 200, 150, 11, 0);     // sinking into the floor
  match.shots.back().vz = -1;
  Fire(1, 200, 150, 60, 0);     // rising in zone 3
  match.shots.back().vz = 0.5;
  Fire(1, 200, 150, 60, 0, 0, 3);  // three frames to live
  Fire(1, 200, 150, 40, 0);     // stays
  match.shots.back().vz = 0.5;
  Update();
  ASSERT_EQ(match.shots.size(), 2u) << "wall, floor and zone kill at once";
  // The survivors keep their order, so index 0 is the timed shot, down from 3 to 2, and index 1
  // the one at height 40.
  EXPECT_EQ(match.shots[0].lifeLeft, 2);
  EXPECT_EQ(match.shots[1].z, 40);
  Update();
  Update();
  ASSERT_EQ(match.shots.size(), 1u) << "the timed shot dies on its third frame";
  EXPECT_EQ(match.shots[0].age, 3);
  EXPECT_EQ(match.shots[0].lifeLeft, kUnlimitedLife);

  // Even with xMax raised to 2000, a shot that gets from 366 to 369 is gone.
  match.stage->xMax = 2000;
  match.shots.clear();
  Fire(1, 366, 150, 60, 3);
  Update();
  EXPECT_TRUE(match.shots.empty()) << "past the stage width";
}

// Inside the stage's open box a shot moves without asking the stage; the answers must be
// the ones the stage would have given. Shots around every side of a truthful open box,
// in and out of it, fast and slow, move alike with the box and without it, and a few of
// them are stopped by a wall, an edge, the floor or zone 3.
TEST_F(Shots, TheOpenBoxChangesNoMove) {
  StubMatch plain;
  for (StubMatch* m : {&match, &plain}) m->stage->zone3Above = 150;
  // Only this match gets a box of its own; the rest of the setup is the same in both. The top of
  // 150 equals zone3Above, because a box reaching into zone 3 would promise free flight where a
  // rising shot must die.
  match.stage->openBox = HitBox{0, 0, 0, 368, 200, 150};
  struct Speed {
    double vx, vy, vz;
  };
  const Speed speeds[] = {{0, 0, 0},     {1.5, 0, 0},  {-1.5, 0, -0.7}, {0.3, 2.5, 1.2},
                          {-7.9, -3.1, -12.5}, {40, 0, 0}, {0, -0.6, 0.25}, {-0.5, 0, -3}};
  for (StubMatch* m : {&match, &plain}) {
    // 8 x, 6 y, 8 z and 8 speeds make 3072 shots in each match, with positions on, just inside and
    // just outside the sides of the box. Unlimited life keeps time from ending any of them.
    for (int x : {-3, 0, 1, 5, 180, 366, 368, 371}) {
      for (int y : {0, 2, 100, 199, 200, 203}) {
        for (int z : {0, 3, 11, 12, 13, 60, 149, 151}) {
          for (const Speed& v : speeds) {
            Shot s = MakeShotOfType(18, kUnlimitedLife, m->actors[0], 0, 0, 0, m->bulletCells);
            s.x = static_cast<int16_t>(x), s.y = static_cast<int16_t>(y), s.z = static_cast<int16_t>(z);
            s.vx = v.vx, s.vy = v.vy, s.vz = v.vz;
            m->shots.push_back(s);
          }
        }
      }
    }
  }
  const size_t fired = match.shots.size();
  for (int frame = 1; frame <= 4; ++frame) {
    UpdateShotList(match.shots, match);
    UpdateShotList(plain.shots, plain);
    ASSERT_EQ(match.shots.size(), plain.shots.size()) << "frame " << frame << ": as many shots left either way";
    for (size_t k = 0; k < plain.shots.size(); ++k) {
      // Both lists are filled and thinned in the same order, so index k names the same shot in
      // each. The remainders are compared exactly, since a small difference could grow into a
      // whole pixel some frames later.
      const Shot &a = match.shots[k], &b = plain.shots[k];
      ASSERT_TRUE(a.x == b.x && a.y == b.y && a.z == b.z && a.fracX == b.fracX && a.fracY == b.fracY &&
                  a.fracZ == b.fracZ && a.vz == b.vz)
          << "frame " << frame << ", shot " << k << ": expected (" << b.x << ", " << b.y << ", " << b.z
          << ") as without the open box, moved to (" << a.x << ", " << a.y << ", " << a.z << ")";
    }
  }
  // These bounds keep the comparison from being empty: some shots must have been stopped, and more
  // than 384 of the 3072 must still be flying.
  EXPECT_LT(match.shots.size(), fired) << "some shots are stopped";
  EXPECT_GT(match.shots.size(), fired / 8) << "many shots fly on";
}

TEST_F(Shots, AHitWritesTheVictimAndEndsTheShot) {
  struct Case {
    int16_t type, power;
    double impact, knockVx, knockVz;
    int16_t sound;
  };
  // The shots stand still and point left, so the signs of impact and knockVx come from direction
  // and not from speed. For type 1 a power of 30 brings the heavy sound and a knock of 3 with a
  // lift, where 8 gives a knock of 1 without one; types 4, 9, 15 and 17 lift even at 8.
  const Case cases[] = {
      {1, 30, -30, -3, 1, kSoundHeavyHit}, {1, 8, -8, -1, 0, kSoundHit},  {4, 8, -8, -3, 1, kSoundHit},
      {9, 8, -8, -1, 1, kSoundHit},        {15, 8, -8, -4.5, 1, kSoundHit}, {17, 8, -8, -2, 1, kSoundHit},
      {5, 8, -8, -1, 0, kSoundHit},
  };
  for (const Case& c : cases) {
    // A match for each case keeps the sound, score and knock of one case from passing for those of
    // the next.
    StubMatch m;
    Shot s = MakeShotOfType(c.type, kUnlimitedLife, m.actors[2], 0, 0, 3, m.bulletCells);
    s.power = c.power;
    s.direction = -1;
    s.x = 130;
    s.y = 100;
    s.z = 20;
    s.vx = 0;
    EXPECT_EQ(ShotHitsPlayer(m, s, 1), kShotHit) << "type " << c.type;
    const Actor& v = m.actors[1];
    EXPECT_EQ(v.impact, c.impact) << "type " << c.type;
    EXPECT_EQ(v.knockVx, c.knockVx) << "type " << c.type;
    EXPECT_EQ(v.knockVz, c.knockVz) << "type " << c.type;
    EXPECT_EQ(v.lastAttacker, 2);
    EXPECT_EQ(m.soundRequest[c.sound], 1) << "type " << c.type;
    EXPECT_EQ(m.score[2][3], 5);
    EXPECT_EQ(v.actionState, ActionState::Stand) << "not a danmaku shot";
    m.ReleaseMatchResources();
  }

  // From 126 the shot moves to 127, close enough to player 1 at 130 to hit, and the pass then
  // removes it.
  Fire(1, 126, 100, 20, 1, 0);
  Update();
  EXPECT_TRUE(match.shots.empty()) << "a bullet ends at its hit";
  EXPECT_EQ(match.actors[1].lastAttacker, 0);
}

// Within one pass a hit player is tested as the hit left him: the danmaku hit makes him
// untouchable, so the second shot at him flies on, while the others are untouched.
TEST_F(Shots, ALaterShotSeesWhatAnEarlierHitDid) {
  // List order decides. The first shot puts player 1 into state 107, the second finds him
  // untouchable and moves on from 126 to 127, and the third hits player 2. Two hits at 20 points
  // make the 40.
  for (int k = 0; k < 2; ++k) Fire(5, 126, 100, 20, 1, 0).danmaku = 1;
  Fire(5, 216, 100, 20, 1, 0).danmaku = 1;
  Update();
  EXPECT_EQ(match.actors[1].actionState, 107);
  EXPECT_EQ(match.actors[2].actionState, 107) << "a hit on one player spares nobody else";
  ASSERT_EQ(match.shots.size(), 1u) << "the second shot at player 1 must miss him";
  EXPECT_EQ(match.shots[0].x, 127);
  EXPECT_EQ(match.score[0][3], 40) << "two hits scored";
}

TEST_F(Shots, DanmakuHitsBlindingAndGuarding) {
  Shot s = MakeShotOfType(5, kUnlimitedLife, match.actors[0], 0, 0, 3, match.bulletCells);
  s.x = 130;
  s.y = 100;
  s.z = 20;
  s.danmaku = 1;
  // A nonzero frame makes the reset to 0 visible.
  match.actors[1].stateFrame = 9;
  EXPECT_EQ(ShotHitsPlayer(match, s, 1), kShotHit);
  EXPECT_EQ(match.actors[1].actionState, 107);
  EXPECT_EQ(match.actors[1].stateFrame, 0);
  EXPECT_EQ(match.score[0][3], 20) << "danmaku hits score 20";

  match.actors[1].actionState = ActionState::Stand;  // 107 itself is untouchable
  s.danmaku = 0;
  s.type = 2;
  match.settings.difficulty = 1;
  EXPECT_EQ(ShotHitsPlayer(match, s, 1), kShotHit);
  EXPECT_GE(match.actors[1].blindTimer, 360);
  EXPECT_LE(match.actors[1].blindTimer, 540);
  EXPECT_EQ(match.actors[1].cpuMood, 3);
  EXPECT_EQ(match.actors[1].cpuMoodTimer, -1);
  // Six blinding hits of at least 360 frames would add up to 2160 or more, so the cap of 1200 is
  // reached whatever lengths are drawn.
  for (int k = 0; k < 5; ++k) ShotHitsPlayer(match, s, 1);
  EXPECT_EQ(match.actors[1].blindTimer, 1200) << "blindness is capped";

  s.type = 6;
  match.actors[1].knockVz = 0;
  ShotHitsPlayer(match, s, 1);
  EXPECT_EQ(match.actors[1].guardTimer, 150);
  EXPECT_EQ(match.actors[1].knockVz, 0) << "the first guard shot does not lift";
  // This one finds guardTimer already at 150 from the first, and now the player is lifted.
  ShotHitsPlayer(match, s, 1);
  EXPECT_EQ(match.actors[1].knockVz, 1);
}

TEST_F(Shots, AlliesAreSparedAndOnlyBoomerangsComeBack) {
  // Player 1 joins the owner's side, so a shot that would otherwise hit him must leave him alone.
  match.actors[1].side = 0;
  Fire(1, 126, 100, 20, 1, 0);
  Update();
  EXPECT_EQ(match.actors[1].lastAttacker, kNoAttacker) << "an ally of the owner is never hit";
  match.shots.clear();

  EXPECT_EQ(ShotHitsPlayer(match, MakeShotOfType(1, 10, match.actors[0], 0, 0, 3, match.bulletCells), 0), kShotMissed)
      << "the owner is not hit by his own bullet";
  // Type 27 can touch its owner. It starts at his x, and catching it raises his bonusShots from 2
  // to 3 and records him as his own last attacker.
  Shot back = MakeShotOfType(27, 100, match.actors[0], 0, 0, 3, match.bulletCells);
  back.z = 20;
  match.actors[0].bonusShots = 2;
  match.shots.push_back(back);
  Update();
  EXPECT_TRUE(match.shots.empty()) << "caught";
  EXPECT_EQ(match.actors[0].bonusShots, 3);
  EXPECT_EQ(match.actors[0].lastAttacker, 0);
  EXPECT_EQ(match.soundRequest[kSoundDeflect], 1);
}

// The shot rests on player 1, so it is in contact in all 12 frames, yet the block scores only when
// frameCount is a multiple of 6. The test sets frameCount itself before each pass.
TEST_F(Shots, ADashingTargetBlocksAndScoresEverySixthFrame) {
  match.actors[1].dashing = 1;
  Fire(1, 130, 100, 20, 0, 0);
  for (uint32_t frame = 1; frame <= 12; ++frame) {
    match.frameCount = frame;
    Update();
  }
  ASSERT_EQ(match.shots.size(), 1u) << "a blocked shot lives on";
  EXPECT_EQ(match.score[1][4], 2) << "frames 6 and 12";
  EXPECT_EQ(match.actors[1].lastAttacker, kNoAttacker);
  // The player is still dashing, so the hit that follows comes from the cleared blockable alone.
  match.shots[0].blockable = 0;
  Update();
  EXPECT_TRUE(match.shots.empty()) << "an unblockable shot hits the dashing player";
  EXPECT_EQ(match.actors[1].lastAttacker, 0);
}

// The shot hangs 6 pixels beside player 1, near enough to graze but not to hit. A graze at frame 1
// starts a wait of 30 frames, which brings the next ones at 31 and 61.
TEST_F(Shots, ANearMissScoresOncePerThirtyFrames) {
  Fire(1, 136, 100, 20, 0, 0);
  match.shots[0].danmaku = 1;
  std::vector<int> grazedOn;
  for (int frame = 1; frame <= 61; ++frame) {
    const int before = match.score[1][4];
    Update();
    if (match.score[1][4] != before) grazedOn.push_back(frame);
  }
  EXPECT_EQ(grazedOn, (std::vector<int>{1, 31, 61}));
  ASSERT_EQ(match.shots.size(), 1u) << "a graze does not end the shot";
  EXPECT_EQ(match.actors[1].lastAttacker, kNoAttacker);

  match.shots[0].danmaku = 0;
  // With the wait cleared, the missing danmaku mark is the one thing left that can stop the graze.
  match.shots[0].cooldown[1] = 0;
  Update();
  EXPECT_EQ(match.score[1][4], 3) << "only danmaku shots graze";
}

TEST_F(Shots, AcceleratingTypes) {
  Shot& s11 = Fire(11, 126, 100, 20, 1, 0);
  s11.power = 7;
  Update();
  ASSERT_EQ(match.shots.size(), 1u);
  EXPECT_EQ(match.shots[0].type, 12) << "a type-11 hit turns it into type 12";
  EXPECT_EQ(match.shots[0].power, 4) << "7 halved, rounded up";
  Update();
  ASSERT_EQ(match.shots.size(), 1u) << "type 12 flies on through its hits";

  match.shots.clear();
  // A type-13 shot bounces once: at the floor it becomes type 14, its fall turns into a rise of
  // 2.4 and vx drops from 1 to 0.4. It starts at height 11 so that the first pass already reaches
  // the floor.
  Shot& bomb = Fire(13, 200, 150, 11, 1, 0);
  bomb.vz = -2;
  bomb.az = -0.1;
  Update();
  ASSERT_EQ(match.shots.size(), 1u);
  EXPECT_EQ(match.shots[0].type, 14);
  EXPECT_EQ(match.shots[0].vz, 2.4);
  EXPECT_EQ(match.shots[0].az, -0.32);
  EXPECT_EQ(match.shots[0].size, 0);
  EXPECT_DOUBLE_EQ(match.shots[0].vx, 0.4);
  EXPECT_EQ(match.shots[0].age, 1) << "age restarts at the bounce";
  EXPECT_EQ(match.soundRequest[kSoundBounce], 1);
  // The request is cleared so that the last check sees the second landing and not the bounce.
  match.soundRequest[kSoundBounce] = 0;
  int frames = 0;
  // The limit of 100 ends the loop if the shot should never land.
  while (!match.shots.empty() && frames < 100) {
    Update();
    ++frames;
  }
  EXPECT_LT(frames, 100) << "type 14 dies when it lands again";
  EXPECT_EQ(match.soundRequest[kSoundBounce], 1);
}

TEST_F(Shots, FadingTypesLosePowerAndSize) {
  Shot& s = Fire(15, 200, 150, 60, 0.1, 0, 50, 16);
  s.power = 40;
  struct Expect {
    int16_t type, power, size;
  };
  // Entry k is the state after the pass that began at lifeLeft 50 - k, so entry 10 belongs to 40
  // and entry 40 to 10. The fiftieth pass removes the shot and records nothing, which leaves 49
  // entries.
  std::vector<Expect> seen;
  while (!match.shots.empty()) {
    Update();
    if (!match.shots.empty()) seen.push_back({match.shots[0].type, match.shots[0].power, match.shots[0].size});
  }
  ASSERT_EQ(seen.size(), 49u);
  EXPECT_EQ(seen[0].power, 30) << "at lifeLeft 50";
  EXPECT_EQ(seen[10].type, 16);
  EXPECT_EQ(seen[10].power, 24);
  EXPECT_EQ(seen[10].size, 12);
  EXPECT_EQ(seen[20].power, 20);
  EXPECT_EQ(seen[30].type, 17);
  EXPECT_EQ(seen[30].size, 8);
  EXPECT_EQ(seen[40].power, 12);
}

TEST_F(Shots, BeamHitsOnlyInsideItsWindow) {
  Actor& shooter = match.actors[0];
  shooter.shotStyle = 6;
  match.shots.push_back(MakeShot(shooter, match.bulletCells, 0, 0));
  std::vector<int> hitAt;
  double knockVz = 0;
  while (!match.shots.empty()) {
    // lifeLeft is read before the pass lowers it, so hitAt holds the values the window was tested
    // with. ClearHits wipes the last frame's attacker, or one hit would count for all later frames
    // as well.
    const int left = match.shots[0].lifeLeft;
    ClearHits();
    Update();
    if (match.actors[3].lastAttacker == 0) {
      hitAt.push_back(left);
      knockVz = match.actors[3].knockVz;
    }
  }
  ASSERT_FALSE(hitAt.empty());
  EXPECT_EQ(hitAt.front(), 38);
  EXPECT_EQ(hitAt.back(), 27);
  // 38 down to 27 is 12 values, so the beam hit in every frame of the window with no gap.
  EXPECT_EQ(hitAt.size(), 12u);
  EXPECT_EQ(knockVz, 1.5) << "player 3 at x 310 is within the beam's reach";
}

TEST_F(Shots, BeamTypesKnockAndLaunch) {
  struct Case {
    int16_t type, lifetime, hitLeft, state;
  };
  // hitLeft lies inside the window of each beam. Type 32 launches the victim, types 34 to 37 put
  // him into state 107, and type 31 knocks him without changing his state.
  const Case cases[] = {{32, 40, 28, ActionState::Launched}, {34, 50, 20, 107}, {35, 50, 20, 107},
                        {36, 50, 20, 107}, {37, 50, 20, 107}, {31, 50, 30, ActionState::Stand}};
  for (const Case& c : cases) {
    StubMatch m;
    Shot s = MakeShotOfType(c.type, c.lifetime, m.actors[0], 0, 0, 6, m.bulletCells);
    s.x = 126;
    s.y = 100;
    s.z = 20;
    s.lifeLeft = c.hitLeft;
    s.power = 30;
    EXPECT_EQ(BeamHitsPlayer(m, s, 1), kShotHit) << "type " << c.type;
    EXPECT_EQ(m.actors[1].actionState, c.state) << "type " << c.type;
    EXPECT_EQ(m.actors[1].knockVx, 3) << "type " << c.type;
    EXPECT_EQ(m.soundRequest[kSoundHeavyHit], 1);
    // Five frames after firing, at 35 of 40 or 45 of 50, the beam has not yet reached its window.
    s.lifeLeft = static_cast<int16_t>(c.lifetime - 5);
    EXPECT_EQ(BeamHitsPlayer(m, s, 1), kShotMissed) << "type " << c.type << " before its window";
    m.ReleaseMatchResources();
  }
}

// With a lifetime of 50 the window has closed below 0.1 * 50 = 5, so 4 is too late, 10 is inside
// and 45 is too early.
TEST_F(Shots, BeamNearMissUsesTheBeamBoxInsideTheWindow) {
  // A short type-35 beam ending at x 150 facing right, passing 6 pixels above player 1.
  Shot s = MakeShotOfType(35, 50, match.actors[0], 0, 0, 2, match.bulletCells);
  s.x = 126;
  s.y = 100;
  s.z = 28;
  s.danmaku = 1;
  s.lifeLeft = 45;
  EXPECT_EQ(BeamHitsPlayer(match, s, 1), kShotMissed) << "outside the window nothing grazes";
  s.lifeLeft = 10;
  EXPECT_EQ(BeamHitsPlayer(match, s, 1), kShotGrazed);
  EXPECT_EQ(match.score[1][4], 1);
  s.lifeLeft = 4;
  EXPECT_EQ(BeamHitsPlayer(match, s, 1), kShotMissed) << "l < 0.1 L is past the window";

  // The wait is checked through Update, with the shot in the list. It is 6 frames here, where a
  // bullet's graze waits 30.
  match.shots.push_back(s);
  match.shots[0].lifeLeft = 10;
  Update();
  ASSERT_EQ(match.shots.size(), 1u);
  EXPECT_EQ(match.shots[0].cooldown[1], 6) << "a grazed player waits 6 frames for a beam";
}

TEST_F(Shots, CarrierSteersAndReleases) {
  Actor& owner = match.actors[0];
  Shot& c = Fire(10, 200, 150, 60, 0.3, 0);
  Update();
  ASSERT_EQ(match.shots.size(), 1u);
  EXPECT_EQ(match.shots[0].lifeLeft, 7) << "without its owner's help it lives 8 frames";

  match.shots.clear();
  Fire(10, 200, 150, 60, 0.3, 0);
  // In state 439 the owner steers: left gives vx -0.75 and turns the carrier, down gives vy 0.65,
  // and its life does not run out while he does so.
  owner.actionState = 439;
  owner.buttons[kButtonLeft] = 1;
  owner.buttons[kButtonRight] = 0;
  owner.buttons[kButtonUp] = 0;
  owner.buttons[kButtonDown] = 1;
  Update();
  EXPECT_EQ(match.shots[0].vx, -0.75);
  EXPECT_EQ(match.shots[0].direction, -1);
  EXPECT_EQ(match.shots[0].vy, 0.65);
  EXPECT_EQ(match.shots[0].lifeLeft, kUnlimitedLife);

  // State 441 at frame 0 lets go: the carrier gets 30 frames, 29 of them left after this pass, and
  // half its speed, from -0.75 to -0.375.
  owner.actionState = 441;
  owner.stateFrame = 0;
  Update();
  EXPECT_EQ(match.shots[0].lifeLeft, 29);
  EXPECT_EQ(match.shots[0].vx, -0.375);
  // From frame 1 on the life runs down, so the loop below can bring it to 17, the value at which
  // the next pass releases a shot.
  owner.stateFrame = 1;
  while (match.shots[0].lifeLeft > 17) Update();
  // Set just before the release, this shows that the new shot takes the carrier's power of that
  // moment.
  match.shots[0].power = 9;
  Update();
  ASSERT_EQ(match.shots.size(), 2u);
  const int16_t x = match.shots[0].x;
  const Shot& fired = match.shots[1];
  EXPECT_EQ(fired.type, 11);
  EXPECT_EQ(fired.age, 0) << "appended during the pass: first visited on the next one";
  EXPECT_EQ(fired.power, 9);
  EXPECT_EQ(fired.x, x + 1) << "one pixel behind the carrier, which faces left";
  EXPECT_EQ(fired.vx, -3.6);
  EXPECT_DOUBLE_EQ(fired.ax, 0.07);
  EXPECT_EQ(fired.blockable, 0);
  EXPECT_EQ(match.soundRequest[kSoundStatus], 1);
  (void)c;
}

TEST_F(Shots, HomingTurnsOnlyTowardARealPlayer) {
  Shot& s = Fire(19, 200, 150, 60, 0, 0);
  // The heading is kept in radians and the speed is rebuilt from it, so an angle that stays at 1.0
  // gives cos(1.0) * 1.1 after any number of frames.
  s.angle = 1.0;
  s.target = 9;
  for (int k = 0; k < 30; ++k) Update();
  ASSERT_EQ(match.shots.size(), 1u);
  EXPECT_EQ(match.shots[0].angle, 1.0) << "a target outside 0..3 turns nothing";
  EXPECT_DOUBLE_EQ(match.shots[0].vx, std::cos(1.0) * 1.1);

  match.shots.clear();
  Shot& t = Fire(19, 100, 150, 60, 0, 0);
  t.angle = 0;
  t.target = 2;  // below and ahead: the heading turns down
  // 21 updates step ages 0 to 20. One turn of 0.0698 radians, about 4 degrees, has been made by
  // then, and it is negative because the target stands lower than the shot.
  for (int k = 0; k < 21; ++k) Update();
  EXPECT_DOUBLE_EQ(match.shots[0].angle, -0.0698) << "one turn at age 20";
}

TEST_F(Shots, DefaultTypesShapeTheirFlightByAge) {
  // Far from everybody (depth 150) and high up, so nothing but the motion acts.
  struct Case {
    const char* what;
    int16_t type, variant, direction;
    double vx, vz, ax, az;
    int updates;  // the last age stepped is updates - 1
    double expectedVx, expectedVz;
    int16_t expectedSize;
  };
  // 45 updates step ages 0 to 44, but the speed is multiplied only 44 times. The type-22 rows
  // follow the same count: 30 updates give 29 factors of 0.96.
  const double slowed = std::pow(0.97, 44);
  // For some types ax and az are not accelerations. Type 25 reads them as a delay of 5 frames and
  // a rise of 1.5, so it darts off at age 33, reached by 34 updates. Type 22 holds them back until
  // age 50 and then takes them as its speed. Variant 1 changes vz by 0.75 every fifth frame: four
  // steps down by age 20 give -1.5, and the step up at age 25 gives -0.75.
  const Case cases[] = {
      {"20 slows through age 44", 20, 0, 1, 1, 0.5, 0, 0, 45, slowed, 0.5 * slowed, 3},
      {"20 coasts until age 90", 20, 0, 1, 1, 0.5, 0, 0, 91, slowed, 0.5 * slowed, 3},
      {"20 speeds up from age 91", 20, 0, 1, 1, 0.5, 0, 0, 92, slowed * 1.03, 0.5 * slowed * 1.03, 3},
      {"22 brakes without adding", 22, 0, 1, 1, 1, 2, -0.5, 30, std::pow(0.96, 29), std::pow(0.96, 29), 3},
      {"22 takes its parameters at age 50", 22, 0, 1, 1, 1, 2, -0.5, 52, 2, -0.5, 3},
      {"23 drops at age 40, then adds", 23, 0, 1, 1, 0.3, 0.05, 0, 41, 1 + 41 * 0.05, -2.2, 2},
      {"25 waits out its delay", 25, 0, -1, 0.7, 0, 5, 1.5, 6, 0.7, 0, 3},
      {"25 rises after the delay", 25, 0, -1, 0.7, 0, 5, 1.5, 33, 0, 1.5, 3},
      {"25 darts off at delay + 28", 25, 0, -1, 0.7, 0, 5, 1.5, 34, -3, 0, 3},
      {"27 shrinks at age 18", 27, 0, 1, 0, 0, 0, 0, 19, 0, 0, 2},
      {"27 keeps its size before", 27, 0, 1, 0, 0, 0, 0, 18, 0, 0, 3},
      {"variant 1 lifts at age 0", 1, 1, 1, 0, 0, 0, 0, 1, 0, 1.5, 3},
      {"variant 1 sinks first", 1, 1, 1, 0, 0, 0, 0, 21, 0, 1.5 - 4 * 0.75, 3},
      {"variant 1 turns back up", 1, 1, 1, 0, 0, 0, 0, 26, 0, 1.5 - 3 * 0.75, 3},
      {"variant 2 mirrors it", 1, 2, 1, 0, 0, 0, 0, 6, 0, -1.5 + 0.75, 3},
      {"variant 3 is gentler", 1, 3, 1, 0, 0, 0, 0, 6, 0, 1 - 0.5, 3},
      {"variant 0 only adds", 1, 0, 1, 0.5, 0, 0.1, 0, 10, 1.5, 0, 3},
  };
  for (const Case& c : cases) {
    match.shots.clear();
    Shot& s = Fire(c.type, 120, 150, 150, c.vx);
    s.variant = c.variant;
    s.direction = c.direction;
    s.vz = c.vz;
    s.ax = c.ax;
    s.az = c.az;
    for (int k = 0; k < c.updates; ++k) Update();
    ASSERT_EQ(match.shots.size(), 1u) << c.what << ": the shot died";
    const Shot& after = match.shots[0];
    // Repeated multiplication rounds differently from std::pow, so the comparison allows a small
    // tolerance.
    EXPECT_NEAR(after.vx, c.expectedVx, 1e-9) << c.what;
    EXPECT_NEAR(after.vz, c.expectedVz, 1e-9) << c.what;
    EXPECT_EQ(after.size, c.expectedSize) << c.what;
  }
}

TEST_F(Shots, CirclingTypeTurnsEveryThirdFrameThenReverses) {
  Shot& s = Fire(26, 200, 150, 150, 0);
  s.direction = -1;
  Update();
  EXPECT_DOUBLE_EQ(match.shots[0].angle, -0.2094) << "turns at age 0";
  EXPECT_DOUBLE_EQ(match.shots[0].vx, std::cos(-0.2094) * 1.2);
  EXPECT_DOUBLE_EQ(match.shots[0].vz, std::sin(-0.2094) * 1.2);
  for (int k = 1; k < 43; ++k) Update();
  double angle = 0;
  // The expected heading is added up turn by turn, as the shot does it, so that both gather the
  // same rounding. Ages 0, 3 and so on to 39 make 14 turns.
  for (int turn = 0; turn < 14; ++turn) angle += 0.2094 * -1;  // ages 0, 3, ..., 39
  EXPECT_DOUBLE_EQ(match.shots[0].angle, angle);
  EXPECT_EQ(match.shots[0].vx, 0) << "halts at age 42";
  EXPECT_EQ(match.shots[0].vz, 0);
  // These ten updates step ages 43 to 52. Speed and acceleration are set at age 52 and the
  // acceleration is added once in the same step, so the expected vx is 0.4 plus one share of 0.025
  // along the reversed heading.
  for (int k = 43; k < 53; ++k) Update();
  angle += std::numbers::pi;
  const Shot& back = match.shots[0];
  EXPECT_DOUBLE_EQ(back.angle, angle);
  EXPECT_DOUBLE_EQ(back.ax, std::cos(angle) * 0.025);
  EXPECT_DOUBLE_EQ(back.vx, std::cos(angle) * 0.4 + std::cos(angle) * 0.025) << "sets, then adds";
  EXPECT_DOUBLE_EQ(back.vz, std::sin(angle) * 0.4 + std::sin(angle) * 0.025);
}

// Type 8 becomes type 9 in its first pass and gets a new life, 74 left after that pass, in place
// of the 20 it was fired with. Its owner counts it in liveShots, and the count must drop from 1 to
// 0 or the spark would go on being counted after its end.
TEST_F(Shots, SparksAndBlasts) {
  Actor& owner = match.actors[0];
  owner.shotVariant = 1;
  owner.liveShots = 1;
  Fire(8, 200, 150, 60, 0, 0, 20);
  Update();
  EXPECT_EQ(match.shots[0].type, 9);
  EXPECT_EQ(match.shots[0].size, 18);
  EXPECT_EQ(match.shots[0].lifeLeft, 74);
  while (!match.shots.empty()) Update();
  EXPECT_EQ(owner.liveShots, 0) << "the spark gives back its count in its last frame";

  Fire(4, 130, 100, 10, 0, 0, 20, 20);
  Update();
  EXPECT_EQ(match.soundRequest[kSoundExplosion], 1);
  EXPECT_EQ(match.actors[1].knockVz, 1);
  ASSERT_EQ(match.shots.size(), 1u) << "a blast lives on through its hits";
  // With the pass above this makes 13 updates, the last of them at age 12, where the size falls to
  // 0.
  for (int k = 0; k < 12; ++k) Update();
  EXPECT_EQ(match.shots[0].size, 0) << "harmless from age 12";
}

TEST(EraseDeadShots, KeepsTheOrderOfTheLiving) {
  ShotList list(5);
  for (int i = 0; i < 5; ++i) {
    // Type 0 marks a dead shot, here those at 1 and 3. Power holds the first index, so the
    // survivors can be told apart and must come out as 0, 2, 4.
    list[i].type = static_cast<int16_t>(i % 2 ? 0 : 1);
    list[i].power = static_cast<int16_t>(i);
  }
  EraseDeadShots(list);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].power, 0);
  EXPECT_EQ(list[1].power, 2);
  EXPECT_EQ(list[2].power, 4);
}

}  // namespace

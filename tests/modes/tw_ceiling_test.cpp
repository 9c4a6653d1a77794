/*
 * Follows the ceiling from being raised whole, through its break, to the end of the race. The
 * tests set ceilingStrength, breaker and framesSinceBreak by hand, then call RunCeilingTest for
 * the ceiling's decision alone or EndFrame for the end of a whole frame, and read the places, the
 * finished flag and the actors. Each call on a broken ceiling counts as one frame of the break
 * phase, so the number of calls matters. The picture test needs no match: it maps a strength
 * straight to a picture.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "modes/tw/tw_ceiling.h"
#include "modes/tw_test_match.h"

namespace {

using Places = std::array<int32_t, 4>;

Places PlacesOf(const CeilingBreakMatch& m) { return {m.place[0], m.place[1], m.place[2], m.place[3]}; }

std::string Show(const Places& p) {
  return std::to_string(p[0]) + " " + std::to_string(p[1]) + " " + std::to_string(p[2]) + " " +
         std::to_string(p[3]);
}

class CeilingTest : public TWMatchTest {};

TEST_F(CeilingTest, AFreshCeilingIsWholeWithNobodyCredited) {
  // Starts from a broken, credited ceiling, so that the values below can only come from
  // RaiseCeiling.
  match_->ceilingStrength = -4;
  match_->breaker = 2;
  match_->RaiseCeiling();
  EXPECT_EQ(match_->ceilingStrength, 255);
  EXPECT_EQ(match_->breaker, kNoBreaker);
  const HitBox b = match_->ceilingBox;
  EXPECT_EQ((std::array<int16_t, 6>{b.x1, b.y1, b.z1, b.x2, b.y2, b.z2}),
            (std::array<int16_t, 6>{168, 152, 112, 207, 159, 136}));
}

// Places read 1 for a winner, 3 for a loser, 9 for a player not placed yet and 10 for one who
// retired.
struct PlaceCase {
  const char* name;
  int16_t strength;
  int16_t breaker;
  std::array<int16_t, 4> sides;
  std::array<bool, 4> out;  // out of play and already placed as retired
  int16_t framesBefore;     // break-phase frames already counted
  bool decided;
  Places places;
};

TEST_F(CeilingTest, TheCeilingTestDecidesAndPlacesTheRace) {
  // A standing ceiling decides the race only once all four are out. A broken one decides it when
  // the count reaches 29: 27 frames before this call make 28 and leave the nines, 28 make 29 and
  // place everyone. The win goes to the breaker's side: with breaker 3 on side 1, players 1 and 3
  // both get 1, unless one of them has already retired.
  const PlaceCase cases[] = {
      {"standing, everyone out", 40, kNoBreaker, {0, 1, 2, 3}, {true, true, true, true}, 0, true,
       {10, 10, 10, 10}},
      {"standing, one still in", 40, kNoBreaker, {0, 1, 2, 3}, {true, false, true, true}, 0, false,
       {10, 9, 10, 10}},
      {"broken, 28th frame of the break", 0, 1, {0, 1, 2, 3}, {false, false, false, false}, 27, false,
       {9, 9, 9, 9}},
      {"broken, 29th frame: the breaker alone wins", 0, 1, {0, 1, 2, 3}, {false, false, false, false}, 28,
       true, {3, 1, 3, 3}},
      {"the breaker's teammate wins without a strike", -7, 3, {0, 1, 0, 1}, {false, false, false, false},
       28, true, {3, 1, 3, 1}},
      {"a teammate out before the end stays retired", -7, 3, {0, 1, 0, 1}, {false, true, false, false},
       28, true, {3, 10, 3, 1}},
      {"a breaker who went out still carries his side", -1, 0, {0, 0, 1, 1}, {true, false, false, false},
       28, true, {10, 1, 3, 3}},
      {"nobody credited: nobody wins", 0, kNoBreaker, {0, 0, 1, 1}, {false, false, false, false}, 28,
       true, {3, 3, 3, 3}},
      {"a credit out of range reads as nobody", 0, -1, {0, 0, 1, 1}, {false, false, false, false}, 28,
       true, {3, 3, 3, 3}},
  };
  for (const PlaceCase& c : cases) {
    match_ = std::make_unique<TWTestMatch>();
    match_->ceilingStrength = c.strength;
    match_->breaker = c.breaker;
    match_->framesSinceBreak = c.framesBefore;
    for (int p = 0; p < 4; ++p) {
      actor(p).side = c.sides[p];
      if (c.out[p]) {
        // State and place are set together, as for a player who went out on an earlier frame; the
        // test must leave his 10 alone even when his side wins.
        actor(p).actionState = ActionState::Out;
        match_->place[p] = kPlaceRetired;
      }
    }
    EXPECT_EQ(match_->RunCeilingTest(), c.decided) << c.name;
    EXPECT_EQ(Show(PlacesOf(*match_)), Show(c.places)) << c.name;
  }
}

TEST_F(CeilingTest, TheRaceEndsOnTheTwentyNinthFrameCountingTheBreakingOne) {
  // A limit of 0 means no limit, so only the break can end this race.
  match_->settings.timeLimitTW = 0;
  match_->ceilingStrength = 3;
  match_->breaker = 0;
  match_->EndFrame();
  EXPECT_EQ(match_->framesSinceBreak, 0) << "a standing ceiling counts no break frames";
  match_->ceilingStrength = -5;  // the strike of this frame
  int frames = 0;
  // The cap keeps a race that never finishes from hanging the test.
  while (match_->finished == 0 && frames < 100) {
    match_->EndFrame();
    ++frames;
  }
  // The breaking frame is the first of the 29, so play goes on for 28 more.
  EXPECT_EQ(frames, 29);
  EXPECT_EQ(match_->framesSinceBreak, 29);
}

TEST_F(CeilingTest, TheTimeLimitRetiresEveryoneWhateverTheCeiling) {
  struct Case {
    const char* name;
    int16_t minutes;
    uint32_t frame;
    int16_t strength;
    int16_t framesBefore;
    bool finished;
    int16_t framesAfter;
    Places places;
  };
  // Two minutes are 2 x 3600 = 7200 frames, and the limit holds from that frame on. The break
  // count still moves on the limit's frame, from 0 to 1 or 28 to 29. In the third row that 29
  // would make the breaker the winner, but the limit prevails and all four get 10.
  const Case cases[] = {
      {"a break on the limit's frame", 2, 7200, -3, 0, true, 1, {10, 10, 10, 10}},
      {"the limit in the break phase", 2, 7300, -3, 12, true, 13, {10, 10, 10, 10}},
      {"the limit on the break's last frame", 2, 7200, -3, 28, true, 29, {10, 10, 10, 10}},
      {"a frame before the limit", 2, 7199, 100, 0, false, 0, {9, 9, 9, 9}},
      {"the limit with the ceiling standing", 2, 7200, 100, 0, true, 0, {10, 10, 10, 10}},
      {"no limit never ends the race", 0, 4000000000u, 100, 0, false, 0, {9, 9, 9, 9}},
  };
  for (const Case& c : cases) {
    match_ = std::make_unique<TWTestMatch>();
    match_->settings.timeLimitTW = c.minutes;
    match_->frameCount = c.frame;
    match_->ceilingStrength = c.strength;
    match_->breaker = 0;
    match_->framesSinceBreak = c.framesBefore;
    match_->EndFrame();
    EXPECT_EQ(match_->finished != 0, c.finished) << c.name;
    EXPECT_EQ(match_->framesSinceBreak, c.framesAfter) << c.name;
    EXPECT_EQ(Show(PlacesOf(*match_)), Show(c.places)) << c.name;
  }
}

TEST_F(CeilingTest, TheBreakBlowsEveryClingerOffAwayFromTheMiddle) {
  struct Case {
    int16_t state;
    int16_t x;
    bool blown;
    int16_t facing;
    double vx;
  };
  // The split lies between x 187 and 188, and each player is thrown outwards facing the way he
  // flies. Stand and Climb do not count as clinging: those two rows share x 177 with clingers who
  // are blown off, yet keep their state and speed.
  const Case cases[] = {
      {ActionState::Cling, 187, true, -1, -1.7},     {ActionState::Cling, 188, true, 1, 1.7},
      {ActionState::ClimbUp, 177, true, -1, -1.7},   {ActionState::ClimbDown, 199, true, 1, 1.7},
      {ActionState::CeilingStrike, 177, true, -1, -1.7}, {ActionState::ClingParry, 199, true, 1, 1.7},
      {ActionState::Stand, 177, false, 1, 0.25},     {ActionState::Climb, 177, false, 1, 0.25},
  };
  for (const Case& c : cases) {
    match_ = std::make_unique<TWTestMatch>();
    // Taken only after the new match is made, because the actors of the old one are gone with it.
    Actor& a = actor(1);
    a.actionState = c.state;
    a.stateFrame = 9;
    a.x = c.x;
    a.y = 157;
    a.z = 60;
    a.facing = 1;
    a.vx = 0.25;
    a.vy = -0.5;
    a.vz = 0;
    // A plan in progress, so that dropping it shows in the last two checks.
    a.cpuPlan = 4;
    a.cpuPlanTimer = 30;
    match_->ceilingStrength = 0;
    match_->breaker = 0;
    match_->RunCeilingTest();
    const std::string name = "state " + std::to_string(c.state) + " at x " + std::to_string(c.x);
    if (!c.blown) {
      EXPECT_EQ(a.actionState, c.state) << name;
      EXPECT_EQ(a.vx, 0.25) << name;
      continue;
    }
    EXPECT_EQ(a.actionState, ActionState::BlownAwayBack) << name;
    EXPECT_EQ(a.stateFrame, 0) << name;
    EXPECT_EQ(a.facing, c.facing) << name;
    EXPECT_EQ(a.vx, c.vx) << name;
    EXPECT_EQ(a.vz, 2.5) << name;
    EXPECT_EQ(a.vy, -0.5) << name << ": the depth speed is kept";
    EXPECT_EQ(a.z, 60) << name << ": the position is kept";
    EXPECT_EQ(a.cpuPlan, kPlanMoveUnderWay) << name;
    EXPECT_EQ(a.cpuPlanTimer, -1) << name;
  }
}

TEST_F(CeilingTest, APlayerWhoClingsDuringTheBreakPhaseIsBlownOffToo) {
  match_->settings.timeLimitTW = 0;
  match_->ceilingStrength = -1;
  match_->breaker = 0;
  // Five frames pass with nobody clinging, then player 2 takes hold. The blow must therefore be
  // dealt on every frame of the break phase and not just on the first; the sixth frame is still
  // far from the 29th, so the race goes on.
  for (int k = 0; k < 5; ++k) match_->EndFrame();
  actor(2).actionState = ActionState::Cling;
  actor(2).x = 199;
  match_->EndFrame();
  EXPECT_EQ(actor(2).actionState, ActionState::BlownAwayBack);
  EXPECT_EQ(match_->finished, 0);
}

TEST(CeilingPictureTest, ThePictureFollowsTheStrengthInQuarters) {
  struct Case {
    int16_t strength;
    int16_t cell, x;
  };
  // Each boundary belongs to the more damaged picture: 193 still shows the first, 192 the second,
  // and likewise at 128 and 64. A strength of 1 is still standing. From 0 down there is one broken
  // picture, drawn 4 px further left, and the lowest 16-bit value must give it too.
  const Case cases[] = {{255, 32, 176}, {193, 32, 176}, {192, 33, 176}, {129, 33, 176},
                        {128, 34, 176}, {65, 34, 176},  {64, 35, 176},  {1, 35, 176},
                        {0, 36, 172},   {-9, 36, 172},  {-32768, 36, 172}};
  for (const Case& c : cases) {
    const CeilingPicture p = CeilingPictureFor(c.strength);
    EXPECT_EQ(p.hudCell, c.cell) << "strength " << c.strength;
    EXPECT_EQ(p.x, c.x) << "strength " << c.strength;
    EXPECT_EQ(p.y, 24) << "strength " << c.strength;
  }
}

}  // namespace

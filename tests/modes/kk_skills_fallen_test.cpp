// The skills on players lying down, held or flying, one actor update at a time: player 0
// attacks, player 1 (and sometimes 2) is the victim.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/action_state.h"
#include "core/geometry.h"
#include "modes/kk/kk_frame.h"
#include "modes/kk_skill_test.h"

namespace {

// Drives the skill states that act on a downed, held or airborne body and compares both actors
// with exact values. A test places the actors, enters a numbered state with Start and then feeds
// Update the held buttons frame by frame. Attacker and victim are tied by linkedPlayer or
// heldPlayer, or simply by where they are when the skill looks for a body, so placement comes
// before that update. Loops that log sound frames clear the requests before each update, so that a
// request seen afterwards belongs to that frame.
class KKFallenTest : public KKSkillTest {
 protected:
  Actor& other(int16_t p) { return match_->actors[p]; }
  // Puts a player at x, y and enters the given state there; callers pass 68 for a body that has
  // just been struck, or Stand for one that is already up.
  void Lie(int16_t p, int16_t x, int16_t y, int16_t state = ActionState::Downed) {
    match_->Place(p, x, y);
    Start(other(p), state);
  }
  // Runs one chosen actor and hands over the other indexes in ascending order: for p = 1 they are
  // 0, 2, 3. p must be a real player index, because o has room for three entries and relies on p
  // being skipped.
  void UpdateOf(int16_t p) {
    int16_t o[3], n = 0;
    for (int16_t k = 0; k < kPlayerCount; ++k) {
      if (k != p) o[n++] = k;
    }
    match_->UpdateActor(p, o[0], o[1], o[2]);
  }
};

TEST_F(KKFallenTest, AttacksOnFallenAndFlyingAreNoLongerGated) {
  // This is a lookup only. What each of these states does is checked in the tests below.
  for (int16_t s : {366, 367, 368, 371, 372, 404, 405, 432, 454, 476, 477, 478, 479, 481}) {
    EXPECT_NE(KKStateTable().Find(s), nullptr) << "state " << s << " has code now";
  }
}

// ---- mount --------------------------------------------------------------------------

TEST_F(KKFallenTest, MountSitsOnTheDownedPlayerAndPunchesInSeriesOfThree) {
  // Hold power 2 feeds two expected values further down: the counter loses 2 x 2 = 4 per mounted
  // frame, and each punch adds 3 x 2 = 6 to the attack before taking a fifth.
  me().holdPower = 2;
  Lie(1, 160, 94);
  him().facing = 1;
  him().downCounter = 1000;
  Start(me(), 366);
  Update({kButtonA});
  // The first update both links and seats the rider: he takes the victim's x, a y one higher (94
  // gives 95) and the opposite facing. The counter is not lowered yet, which is why two updates
  // cost only 4.
  ASSERT_EQ(me().linkedPlayer, 1);
  EXPECT_EQ(me().x, 160);
  EXPECT_EQ(me().y, 95);
  EXPECT_EQ(me().facing, -1);
  Update({kButtonA});
  EXPECT_EQ(him().downCounter, 1000 - 4) << "each mounted frame lowers it by 2 x hold power";
  std::vector<int> punches;
  // This update only switches to the punching state, so the loop below counts its frames from the
  // first update made inside 367.
  Update({kButtonA, kButtonDown});
  ASSERT_EQ(me().actionState, 367);
  for (int frame = 1; frame <= 30 && me().actionState == 367; ++frame) {
    ClearSounds();
    Update({kButtonA, kButtonDown});
    if (match_->soundRequest[38] != 0) {
      punches.push_back(frame);
      EXPECT_EQ(him().actionState, 68);
      // With attack A at 20 this is (20 + 6) x 0.2 = 5.2. The loop does not clear pendingDamage,
      // so the check would fail if a punch added to what an earlier one left.
      EXPECT_DOUBLE_EQ(him().pendingDamage, (me().GetEffectiveAttackA() + 3 * 2) * 0.2);
    }
  }
  EXPECT_EQ(punches, (std::vector<int>{1, 7, 13}));
  EXPECT_EQ(me().actionState, 366) << "back on the seat at frame 25";
  // A series starts on the press of down, not on its being held. One update with A alone is enough
  // to count as a release, after which down works again.
  Update({kButtonA, kButtonDown});
  Update({kButtonA, kButtonDown});
  EXPECT_EQ(me().actionState, 366) << "down held on is no new series";
  Update({kButtonA});
  Update({kButtonA, kButtonDown});
  EXPECT_EQ(me().actionState, 367) << "down pressed anew";
}

TEST_F(KKFallenTest, MountEndsWhenTheVictimIsGoneOrAIsReleased) {
  struct Case {
    const char* what;
    // The victim comes in as an argument because a lambda that converts to a plain function
    // pointer cannot capture the fixture.
    void (*change)(Actor& victim);
    bool holdA;
  };
  const Case cases[] = {
      {"struck into the air", [](Actor& v) { v.z = 12; v.actionState = ActionState::BlownAwayFront; }, true},
      {"got up", [](Actor& v) { v.actionState = ActionState::GetUp; }, true},
      {"A released", [](Actor&) {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Lie(1, 155, 90);
    Start(me(), 366);
    // The cases share one match, so the link is dropped by hand; the assertion below then proves
    // that this round made its own.
    me().linkedPlayer = kNoPlayer;
    Update({kButtonA});
    ASSERT_EQ(me().linkedPlayer, 1);
    c.change(him());
    // A stays held in the first two cases, so that only the change to the victim can end the
    // mount.
    if (c.holdA) {
      Update({kButtonA});
    } else {
      Update();
    }
    EXPECT_EQ(me().actionState, ActionState::Stand);
    EXPECT_EQ(me().linkedPlayer, kNoPlayer);
  }
}

// ---- stomp --------------------------------------------------------------------------

TEST_F(KKFallenTest, StompHurtsALyingVictimAndBouncesEitherWay) {
  for (bool lying : {true, false}) {
    SCOPED_TRACE(lying ? "lying" : "got up");
    // A fresh match for each case keeps the damage, the counter and the sounds of the first stomp
    // out of the second.
    SetUp();
    me().holdPower = 1;
    Lie(1, 170, 92, lying ? ActionState::Downed : ActionState::Stand);
    him().downCounter = 500;
    // The stomp is entered directly here, so the test supplies the link to the body it comes down
    // on.
    me().linkedPlayer = 1;
    Start(me(), 368);
    Update();
    EXPECT_EQ(me().x, 170);
    // The stomper lands at a y one lower than the victim's (92 gives 91), where the mount sits one
    // higher. He moves there, sounds and bounces even if the victim has got up; only state 68, the
    // damage and the 30 off the counter need a lying body.
    EXPECT_EQ(me().y, 91);
    EXPECT_EQ(me().raisedBox, 1);
    EXPECT_EQ(match_->soundRequest[2], 1);
    EXPECT_EQ(me().linkedPlayer, kNoPlayer);
    EXPECT_EQ(him().actionState, lying ? 68 : ActionState::Stand);
    EXPECT_DOUBLE_EQ(him().pendingDamage, lying ? 2 * me().GetEffectiveJump() + 1 : 0);
    EXPECT_EQ(him().downCounter, lying ? 470 : 500);
    Update();
    EXPECT_GT(me().z, 0) << "bounces up";
    int frames = 0;
    while (me().actionState == 368 && frames++ < 60) Update();
    EXPECT_EQ(me().actionState, ActionState::Stand) << "stands up on landing";
  }
}

// ---- punches on a held body ---------------------------------------------------------

struct HeldPunchCase {
  int16_t state;
  bool dashing;
  // State the puncher must be in after the last frame. The air form 372 ends in 21 because it is
  // still high up when it runs out.
  int16_t endState;
};

TEST_F(KKFallenTest, HeldPunchesStrikeThreeTimesWithTheirPower) {
  const HeldPunchCase cases[] = {{371, false, ActionState::Stand}, {371, true, ActionState::Stand},
                                 {372, false, 21}, {372, true, 21}};
  for (const HeldPunchCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.state << (c.dashing ? " dashing" : ""));
    SetUp();
    Lie(1, 160, 90);
    me().heldPlayer = 1;
    me().facing = 1;
    me().dashing = c.dashing ? 1 : 0;
    Start(me(), c.state);
    if (c.state == 372) me().z = 200;  // stays in the air for the whole move
    // The ground form uses attack B as it is, while the air form first scales it by jump. The dash
    // scaling goes on top of that result, so the two steps cannot be swapped here without changing
    // the expected number.
    double d = c.state == 371 ? me().GetEffectiveAttackB()
                              : ScaleThrowPower(me().GetEffectiveJump(), me().GetEffectiveAttackB());
    if (c.dashing) d = ScaleDashPower(me().GetEffectiveSpeed(), d);
    std::vector<int> punches;
    int frame = 0;
    while (me().actionState == c.state && frame < 40) {
      ClearSounds();
      // Cleared each frame, so the value read after a punch is that punch's alone: a quarter of d,
      // or 10 if d is 40.
      him().pendingDamage = 0;
      Update();
      ++frame;
      if (match_->soundRequest[2] != 0) {
        punches.push_back(frame);
        EXPECT_DOUBLE_EQ(him().pendingDamage, d * 0.25);
        // The strike leaves him in 68 and this loop does not run his own update, so he is laid
        // down again by hand for the next punch.
        if (him().actionState == 68) him().actionState = ActionState::Downed;
      }
      // The update that ends the move is left out, since the body's place is only checked while
      // the puncher is still in his state.
      if (me().actionState == c.state) {
        EXPECT_EQ(him().x, me().x + 18);
        EXPECT_EQ(him().facing, -1) << "faces the puncher";
      }
    }
    EXPECT_EQ(punches, (std::vector<int>{1, 7, 13}));
    EXPECT_EQ(frame, 25);
    EXPECT_EQ(me().actionState, c.endState);
  }
}

TEST_F(KKFallenTest, DrainingPunchesHealHalfTheDamageNeverAbove255) {
  // 100 leaves room for all three heals, while 254 runs into the cap.
  for (int16_t start : {100, 254}) {
    SCOPED_TRACE(start);
    SetUp();
    Lie(1, 160, 90);
    me().heldPlayer = 1;
    me().vitality = start;
    Start(me(), 432);
    const double d = me().GetEffectiveAttackB() * 0.4;
    std::vector<int> punches;
    for (int frame = 1; frame <= 24; ++frame) {
      ClearSounds();
      Update();
      if (match_->soundRequest[51] != 0) {
        punches.push_back(frame);
        EXPECT_DOUBLE_EQ(him().pendingDamage, d);
      }
    }
    EXPECT_EQ(punches, (std::vector<int>{4, 7, 13}));
    // The half is cut to a whole number for each punch before the three are added. With attack B
    // at 23, d is 9.2 and half of it 4.6, so each punch heals 4 and all three heal 12, not 13.
    EXPECT_EQ(me().vitality, std::min(255, start + 3 * static_cast<int>(std::trunc(d * 0.5))));
    Update();
    EXPECT_EQ(me().actionState, ActionState::Stand);
  }
}

// ---- sit-down -----------------------------------------------------------------------

TEST_F(KKFallenTest, SitDownCatchesOnlyADownedPlayerAtFrameOne) {
  Lie(1, 160, 95, 68);  // struck: not caught
  // The two bodies lie 10 pixels to either side of the attacker's starting x of 150, so what tells
  // them apart is mainly their state.
  Lie(2, 140, 88);
  Start(me(), 404);
  Update();
  ASSERT_EQ(me().actionState, 405);
  EXPECT_EQ(me().linkedPlayer, 2);
  EXPECT_EQ(me().x, 140);
  EXPECT_EQ(me().y, 89);
  EXPECT_EQ(other(2).actionState, 68);
  EXPECT_DOUBLE_EQ(other(2).pendingDamage, (me().GetEffectiveAttackA() + me().GetEffectiveAttackB()) * 0.25);
  // The flags have no slot for the attacker himself: slots 0, 1 and 2 stand for players 1, 2 and
  // 3. The victim is player 2, hence slot 1, and he alone is not armed against.
  EXPECT_EQ(me().mayHit[0], 1);
  EXPECT_EQ(me().mayHit[1], 0) << "the victim's own flag keeps its value";
  EXPECT_EQ(me().mayHit[2], 1);
  std::vector<int> sounds;
  int frame = 0;
  while (me().actionState == 405 && frame < 60) {
    ClearSounds();
    Update();
    ++frame;
    if (match_->soundRequest[38] != 0) sounds.push_back(frame);
  }
  // Frames are counted from the first update inside 405, one after the catch: a sound every 10
  // frames from frame 5, and the sitter leaves on the 40th with his y moved back from 89 to 88.
  EXPECT_EQ(sounds, (std::vector<int>{5, 15, 25, 35}));
  EXPECT_EQ(frame, 40);
  EXPECT_EQ(me().y, 88);
  EXPECT_EQ(me().linkedPlayer, kNoPlayer);
  EXPECT_EQ(me().invincibleTimer, 9) << "10, less this frame's count";
}

TEST_F(KKFallenTest, SitDownMissEndsOnTheNextFrame) {
  Lie(1, 190, 90);  // out of reach
  Start(me(), 404);
  Update();
  EXPECT_EQ(me().actionState, 404);
  Update();
  EXPECT_EQ(me().actionState, ActionState::Stand);
}

// ---- ride ---------------------------------------------------------------------------

TEST_F(KKFallenTest, RideTakesEveryBlownAwayBodyInTheBoxAndEndsOnTheLaterOne) {
  me().facing = 1;
  Start(me(), 476);
  // Nobody is flying yet during these 21 updates, so the catch has to happen on the 22nd.
  for (int frame = 1; frame <= 21; ++frame) Update();
  for (int16_t p : {1, 2}) {
    // Player 1 goes to x 170 and player 2 to x 180, so the rider's final x shows which of them he
    // ended on.
    match_->Place(p, static_cast<int16_t>(150 + 10 + 10 * p), 90);
    other(p).z = 50;
    Start(other(p), p == 1 ? ActionState::BlownAwayFront : ActionState::BlownAwayBack);
    other(p).stateFrame = 3;
  }
  // He is closer to the rider than the two victims and at their height, so his state is what
  // spares him.
  match_->Place(3, 160, 90);
  other(3).z = 50;
  Start(other(3), ActionState::AirHitFront);  // not blown away
  Update();
  ASSERT_EQ(me().actionState, 477);
  EXPECT_EQ(me().x, 180);
  // From bodies at height 50 the rider ends at 38 and they at 34, which seats him 4 above them.
  // Each body takes the full 1.5 x attack B; it is not shared out.
  EXPECT_EQ(me().z, 38);
  for (int16_t p : {1, 2}) {
    EXPECT_EQ(other(p).actionState, 478);
    EXPECT_EQ(other(p).z, 34);
    EXPECT_DOUBLE_EQ(other(p).pendingDamage, 1.5 * me().GetEffectiveAttackB());
    EXPECT_EQ(other(p).lastAttacker, 0);
  }
  EXPECT_EQ(other(3).actionState, ActionState::AirHitFront);
}

TEST_F(KKFallenTest, RidePastFrame35WithoutAVictimStandsUp) {
  Start(me(), 476);
  me().vx = 2;
  Update();
  EXPECT_EQ(match_->soundRequest[37], 1);
  EXPECT_DOUBLE_EQ(me().vx, 2 * 0.88);
  // Frame 35 is still part of the ride and the 36th update is the one that gives up.
  for (int frame = 2; frame <= 35; ++frame) Update();
  EXPECT_EQ(me().actionState, 476);
  Update();
  EXPECT_EQ(me().actionState, ActionState::Stand);
}

TEST_F(KKFallenTest, RiddenBodyIsSlammedBouncesAndLies) {
  Start(him(), 478);
  match_->Place(1, 200, 90);
  him().z = 40;
  him().vz = 0.2;
  int frame = 0;
  while (him().actionState == 478 && frame < 60) {
    UpdateOf(1);
    ++frame;
    if (frame == 11) {
      EXPECT_DOUBLE_EQ(him().vz, -6) << "slammed down at frame 11";
    }
  }
  ASSERT_EQ(him().actionState, 479);
  EXPECT_EQ(match_->soundRequest[4], 1);
  // The first update in 479 sets the bounce. Clearing the sounds after it means that the second
  // request on 4 can only come from the landing that follows.
  UpdateOf(1);
  EXPECT_DOUBLE_EQ(him().vz, 2.5);
  EXPECT_EQ(him().raisedBox, 1);
  ClearSounds();
  while (him().actionState == 479 && frame++ < 120) UpdateOf(1);
  EXPECT_EQ(him().actionState, ActionState::Downed);
  // The fall costs the ridden player himself 5 points.
  EXPECT_EQ(Score(1), -5);
  EXPECT_EQ(match_->soundRequest[4], 1);
}

TEST_F(KKFallenTest, RiderStaysUpThenLeapsOff) {
  // No body is placed under him, so the 25 frames at a steady height come from the rider's own
  // state. The 26th update turns him round and sends him up.
  Start(me(), 477);
  me().z = 40;
  me().facing = 1;
  for (int frame = 1; frame <= 25; ++frame) Update();
  EXPECT_EQ(me().z, 40) << "held up on the body";
  Update();
  EXPECT_EQ(me().facing, -1);
  EXPECT_DOUBLE_EQ(me().vz, 1.2);
  int frames = 0;
  while (me().actionState == 477 && frames++ < 120) Update();
  EXPECT_EQ(me().actionState, ActionState::Land);
}

// ---- shockwave juggle ---------------------------------------------------------------

struct JuggleCase {
  // One row of the juggle: a body in state with speed vx must go to into with speeds vz and newVx.
  int16_t state;
  double vx;
  int16_t into;
  double vz;
  double newVx;
};

TEST_F(KKFallenTest, ShockwaveJugglesEveryFlyingPlayerInReachTeammatesToo) {
  // Repeated hits walk a body through 458, 459 and 460. The first hit keeps the direction at a
  // speed of 0.5 (2 gives 0.5, -1 gives -0.5, 0 stays 0), while the later ones throw it back the
  // other way: 1 becomes -1 and -2 becomes 3.
  const JuggleCase cases[] = {
      {ActionState::BlownAwayFront, 2, 458, 2.4, 0.5}, {76, -1, 458, 2.4, -0.5},
      {72, 0, 458, 2.4, 0},                            {458, 1, 459, 2.4, -1},
      {459, -2, 460, 0.5, 3},
  };
  for (const JuggleCase& c : cases) {
    SCOPED_TRACE(c.state);
    SetUp();
    other(2).side = 0;  // a teammate
    me().facing = -1;
    Start(me(), 454);
    Update();
    EXPECT_EQ(match_->soundRequest[3], 1);
    EXPECT_DOUBLE_EQ(me().vx, -1);
    EXPECT_EQ(me().mayHit[0], 1);
    for (int frame = 2; frame <= 7; ++frame) Update();
    // Positions are taken from the attacker's present place because he has been drifting for seven
    // frames. He faces left, so this body 120 pixels to the right is behind him and is still hit.
    match_->Place(2, static_cast<int16_t>(me().x + 120), me().y);
    other(2).z = static_cast<int16_t>(me().z + 20);
    Start(other(2), c.state);
    other(2).vx = c.vx;
    match_->Place(1, static_cast<int16_t>(me().x - 140), me().y);  // out of reach
    Start(him(), c.state);
    ClearSounds();
    Update();
    EXPECT_EQ(other(2).actionState, c.into);
    EXPECT_DOUBLE_EQ(other(2).vz, c.vz);
    EXPECT_DOUBLE_EQ(other(2).vx, c.newVx);
    EXPECT_EQ(other(2).lastAttacker, 0);
    EXPECT_DOUBLE_EQ(other(2).pendingDamage,
                     ScaleThrowPower(me().GetEffectiveJump(), me().GetEffectiveAttackB()) * 0.5);
    EXPECT_EQ(match_->soundRequest[2], 1);
    EXPECT_EQ(him().actionState, c.state) << "140 pixels away is out of reach";
    ASSERT_EQ(match_->effects.size(), 1u);
    EXPECT_EQ(match_->effects.back().type, 33);
    EXPECT_DOUBLE_EQ(match_->effects.back().vz, 0.5);
    int frames = 0;
    while (me().actionState == 454 && frames++ < 120) Update();
    EXPECT_EQ(me().actionState, ActionState::HardLand);
  }
}

TEST_F(KKFallenTest, HeavyLandingBouncesOnceAndLies) {
  // The first update turns the impact into a bounce: the body leaves the floor, and its speed of 2
  // drops to 0.6, or 0.3 of it. The next contact lays it down and costs 5 points.
  Start(me(), 481);
  me().vx = 2;
  Update();
  EXPECT_EQ(me().z, 1);
  EXPECT_DOUBLE_EQ(me().vz, 2.8);
  EXPECT_DOUBLE_EQ(me().vx, 0.6);
  int frames = 0;
  while (me().actionState == 481 && frames++ < 120) Update();
  EXPECT_EQ(me().actionState, ActionState::Downed);
  EXPECT_EQ(me().vx, 0);
  EXPECT_EQ(Score(0), -5);
  EXPECT_EQ(match_->soundRequest[4], 1);
}

}  // namespace

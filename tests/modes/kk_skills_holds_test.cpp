// The skills that seize another player, one actor update at a time: player 0 holds,
// player 1 is held.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/action_state.h"
#include "core/geometry.h"
#include "modes/kk/kk_frame.h"
#include "modes/kk_skill_test.h"

namespace {

// Plays out moves in which one player holds another and checks states, positions, speeds, damage,
// scores and sounds frame by frame. The two actors are tied together by the holder's heldPlayer
// and by the pair of states they are in, and each is updated separately. Where both move, player 0
// goes first, so the body reacts to what the holder did in the same frame. Where player 1 is left
// without an update, the test reads what the holder wrote to him before the body's own update can
// change it.
class KKHoldsTest : public KKSkillTest {
 protected:
  // Player 0 holds player 1, who is in this state next to him.
  void Seize(int16_t holderState, int16_t heldState) {
    match_->Place(1, 162, 90);
    Start(me(), holderState);
    Start(him(), heldState);
    // The link is one-sided: the holder names the body, so a test can break the hold by changing
    // either player's state.
    me().heldPlayer = 1;
  }
  // Player 1's own update, after player 0's.
  void UpdateHim() { match_->UpdateActor(1, 0, 2, 3); }
  // The buttons go to player 0 alone, and he moves first. With the order swapped, the body would
  // act on the holder's state of the previous frame, which could shift the frame numbers checked
  // below.
  void Both(std::initializer_list<int> held = {}) {
    Update(held);
    UpdateHim();
  }
};

TEST_F(KKHoldsTest, HoldsAndThrowsAreNoLongerGated) {
  for (int16_t s : {319, 320, 360, 361, 434, 435, 436, 447, 448, 449, 450, 455, 469, 470, 471, 472, 474}) {
    EXPECT_NE(KKStateTable().Find(s), nullptr) << "state " << s << " has code now";
  }
}

// ---- grab and slams -----------------------------------------------------------------

TEST_F(KKHoldsTest, GrabStopsAndEndsAsSoonAsTheBodyIsFreed) {
  Seize(447, 448);
  me().vx = 2;
  Both();
  EXPECT_EQ(me().vx, 0);
  EXPECT_EQ(match_->soundRequest[7], 1);
  Both();
  EXPECT_EQ(me().actionState, 447) << "still holding a grabbed body";
  Start(him(), ActionState::FlinchFront);  // a third player's hit
  Update();
  EXPECT_EQ(me().actionState, ActionState::Stand) << "the holder stands up the next frame";
}

TEST_F(KKHoldsTest, GrabAndHoldBothEndAtFrame140) {
  Seize(447, 448);
  int32_t holderEnd = -1, heldEnd = -1;
  for (int frame = 1; frame <= 150; ++frame) {
    Update();
    if (holderEnd < 0 && me().actionState != 447) holderEnd = frame;
    // Player 0 goes first, so if he merely followed the body he would leave at 141. Both ending at
    // 140 shows that his own count runs out.
    if (heldEnd < 0) {
      UpdateHim();
      if (him().actionState != 448) heldEnd = frame;
    }
  }
  EXPECT_EQ(holderEnd, 140);
  EXPECT_EQ(heldEnd, 140);
}

// What differs between the two slams: both start from state 449, and ability 119 has turned the
// move into 455 by frame 19.
struct SlamCase {
  bool powerSlam;
  bool sound4;
  int16_t stateAt19;
};

TEST_F(KKHoldsTest, EitherSlamScoresPlacesAndHurtsTheBody) {
  for (const SlamCase& c : {SlamCase{false, true, 449}, SlamCase{true, false, 455}}) {
    SCOPED_TRACE(c.powerSlam ? "power slam" : "plain slam");
    // gtest has already run SetUp once; running it again gives the second slam a fresh match. The
    // scores are checked as totals, 10 and -5, so points left from the first slam would break
    // them.
    SetUp();
    me().abilities[119] = c.powerSlam ? 1 : 0;
    me().holdPower = 3;
    him().grabStrength = 2;
    me().facing = 1;
    Seize(449, 448);
    Both();
    EXPECT_EQ(me().facing, -1) << "the slammer turns round";
    EXPECT_EQ(him().actionState, 450);
    EXPECT_EQ(him().y, 89);
    Both();
    EXPECT_EQ(him().x, 150 + 12);
    EXPECT_EQ(him().z, 5);
    for (int frame = 3; frame <= 18; ++frame) Both();
    EXPECT_EQ(him().x, 150 - 12) << "frame 13 swings him over";
    EXPECT_EQ(him().z, 4);
    ClearSounds();
    Both();
    EXPECT_EQ(me().actionState, c.stateAt19);
    EXPECT_EQ(match_->shakeFrames, c.powerSlam ? 10 : 0);
    EXPECT_EQ(match_->soundRequest[9], c.powerSlam ? 1 : 0);
    // Frame 20 updates the holder alone, so the body is read as the throw leaves it, before its
    // own state 68 can move it.
    Update();
    EXPECT_EQ(him().actionState, 68);
    EXPECT_EQ(him().x, 150 - 16);
    EXPECT_EQ(him().z, 0);
    EXPECT_EQ(him().downCounter, 1200);
    // Four per point of the holder's holdPower and two per point of the body's grabStrength: 4 * 3
    // + 2 * 2 = 16.
    EXPECT_DOUBLE_EQ(him().pendingDamage, 4 * 3 + 2 * 2);
    EXPECT_EQ(match_->soundRequest[4], c.sound4 ? 1 : 0);
    EXPECT_EQ(Score(0), 10);
    EXPECT_EQ(Score(1), -5);
    EXPECT_EQ(me().heldPlayer, kNoPlayer);
    if (c.powerSlam) {
      EXPECT_EQ(me().mayHit[0], 0) << "the power slam's hit is spent on frame 20";
    }
    for (int frame = 21; frame <= 28; ++frame) Update();
    EXPECT_EQ(me().actionState, c.stateAt19);
    Update();
    EXPECT_EQ(me().actionState, ActionState::Stand) << "stands up at frame 29";
  }
}

// The body watches the holder's state and gets no signal from him: the holder is never updated
// here, he is merely put into another state, and the body's next update notices.
TEST_F(KKHoldsTest, HeldBodyFallsFreeWhenTheHolderIsKnockedOutOfTheMove) {
  const int16_t pairs[][2] = {{449, 450}, {455, 450}, {360, 361}, {434, 435}, {434, 436}};
  for (const auto& [holder, held] : pairs) {
    SCOPED_TRACE(held);
    Seize(holder, held);
    UpdateHim();
    EXPECT_EQ(him().actionState, held) << "the holder still works on him";
    Start(me(), ActionState::FlinchFront);
    UpdateHim();
    EXPECT_EQ(him().actionState, ActionState::AirHitBack) << "not left hanging forever";
  }
}

// ---- piledriver ---------------------------------------------------------------------

TEST_F(KKHoldsTest, PiledriverWithoutADownedBodyIsAPlainFall) {
  // kNoPlayer doubles as a marker for the case with nobody held. In the other case player 1 is
  // held but standing, which is no more use to the move than empty hands.
  for (int16_t held : {int16_t{kNoPlayer}, int16_t{ActionState::Stand}}) {
    Start(me(), 360);
    me().heldPlayer = held == kNoPlayer ? kNoPlayer : int16_t{1};
    Start(him(), held == kNoPlayer ? ActionState::Stand : held);
    Update();
    EXPECT_EQ(me().actionState, 21);
  }
}

TEST_F(KKHoldsTest, PiledriverDrivesTheBodyDownAndThrowsItOnLanding) {
  for (bool sliding : {false, true}) {
    SCOPED_TRACE(sliding ? "ability 14" : "plain");
    SetUp();
    me().abilities[14] = sliding ? 1 : 0;
    me().grabStrength = 2;
    him().grabStrength = 1;
    me().z = 20;
    me().facing = 1;
    Seize(360, ActionState::Downed);
    Update();
    EXPECT_EQ(match_->soundRequest[0], 1);
    EXPECT_EQ(him().actionState, 361);
    EXPECT_EQ(him().downCounter, 1500);
    EXPECT_EQ(him().x, 142);
    EXPECT_EQ(him().z, 42);
    EXPECT_DOUBLE_EQ(him().vx, 3);
    for (int frame = 2; frame <= 9; ++frame) Update();
    EXPECT_EQ(me().z, 20) << "he hangs in the air until frame 10";
    Update();
    EXPECT_DOUBLE_EQ(me().vz, 2.8);
    EXPECT_EQ(me().mayHit[0], 1);
    // Ten updates have run already, so the count in the messages stays the frame of the move. The
    // limit of 200 below keeps a move that never lands from looping forever.
    int frames = 10;
    while (me().actionState == 360 && frames < 200) {
      Update();
      ++frames;
      // The update that lands also throws the body, so the carrying offset of 14 is checked just
      // while the state is still 360.
      if (me().actionState == 360) {
        EXPECT_EQ(him().x, me().x + 14) << "frame " << frames;
      }
    }
    ASSERT_EQ(me().actionState, 21) << "lands into a fall";
    EXPECT_DOUBLE_EQ(me().vz, 3.5);
    EXPECT_DOUBLE_EQ(me().vx, -0.5);
    EXPECT_EQ(me().z, 1);
    EXPECT_EQ(me().invincibleTimer, 3) << "4, less this frame's count";
    EXPECT_EQ(me().heldPlayer, kNoPlayer);
    EXPECT_EQ(him().actionState, sliding ? 319 : 76);
    // Three per point of each player's grabStrength, plus 3: 3 * 2 + 3 * 1 + 3 = 12.
    EXPECT_DOUBLE_EQ(him().pendingDamage, 3 * 2 + 3 * 1 + 3);
    EXPECT_DOUBLE_EQ(him().vx, 2.0);
    EXPECT_EQ(him().facing, -1);
    EXPECT_EQ(him().lastAttacker, 0);
    EXPECT_EQ(Score(0), 5);
    ASSERT_EQ(match_->effects.size(), 1u);
    EXPECT_EQ(match_->effects.back().type, 4);
    EXPECT_EQ(match_->effects.back().blockable, 0);
  }
}

// ---- counter-throw ------------------------------------------------------------------

TEST_F(KKHoldsTest, CounterThrowTakesAFarAttackerAndDropsHisItemUnlessKept) {
  for (bool keeps : {false, true}) {
    SCOPED_TRACE(keeps ? "ability 124" : "plain");
    SetUp();
    me().abilities[124] = keeps ? 1 : 0;
    me().facing = 1;
    // The move takes its victim from lastAttacker, so this must name player 1 before the first
    // update, which then overwrites it with 8.
    me().lastAttacker = 1;
    match_->Place(1, 300, 40);  // far away: the distance was tested on entry
    Item& item = match_->items[5];
    item.state = ItemState::Carried;
    him().carriedItem = 5;
    him().carriedKind = 3;
    him().dashing = 1;
    Start(me(), 434);
    Update();
    EXPECT_EQ(me().heldPlayer, 1);
    EXPECT_EQ(me().lastAttacker, 8);
    EXPECT_EQ(me().z, 5);
    EXPECT_EQ(match_->soundRequest[7], 1);
    EXPECT_EQ(him().actionState, 435);
    EXPECT_EQ(him().x, 164);
    EXPECT_EQ(him().y, 89);
    EXPECT_EQ(him().dashing, 0);
    EXPECT_EQ(him().carriedKind, keeps ? 3 : 0);
    if (!keeps) {
      // The drop uses the thrower's place, x 150 and height 5 plus 24, and not the 300 where its
      // carrier stood.
      EXPECT_EQ(item.x, 150) << "dropped where the thrower stands";
      EXPECT_EQ(item.z, 5 + 24);
    }
  }
}

TEST_F(KKHoldsTest, CounterThrowLiftsSinksAndThrowsOnFrame20) {
  me().facing = -1;
  me().lastAttacker = 1;
  me().grabStrength = 1;
  him().grabStrength = 3;
  Start(me(), 434);
  for (int frame = 1; frame <= 12; ++frame) Both();
  EXPECT_EQ(him().actionState, 436);
  EXPECT_EQ(him().x, 150 - 18);
  for (int frame = 13; frame <= 19; ++frame) Both();
  EXPECT_EQ(me().z, 0) << "five frames of sinking from 5";
  EXPECT_EQ(him().z, -1) << "two below the thrower's height before the last step";
  Update();
  EXPECT_EQ(me().actionState, ActionState::HardLand);
  EXPECT_EQ(me().invincibleTimer, 3) << "4, less this frame's count";
  EXPECT_EQ(match_->soundRequest[43], 1);
  EXPECT_EQ(him().actionState, 76);
  EXPECT_EQ(him().x, 150 - 16);
  EXPECT_DOUBLE_EQ(him().pendingDamage, 3 + 9 + 3);
  // The body's grabStrength slows its flight: 2.5 less half of 3 leaves 1, negative because the
  // thrower faces left. The piledriver's 2.0 for a strength of 1 fits the same sum.
  EXPECT_DOUBLE_EQ(him().vx, -(2.5 - 1.5));
  EXPECT_EQ(Score(0), 5);
}

TEST_F(KKHoldsTest, CounterThrowWithNobodyToTakeStillEnds) {
  me().lastAttacker = 8;  // a shot's parry
  Start(me(), 434);
  for (int frame = 1; frame <= 20; ++frame) Update();
  EXPECT_EQ(me().actionState, ActionState::HardLand);
  EXPECT_EQ(me().heldPlayer, kNoPlayer);
  EXPECT_EQ(Score(0), 0);
}

// ---- swing --------------------------------------------------------------------------

TEST_F(KKHoldsTest, SwingStrikesFourTimesAndCircles) {
  me().holdPower = 2;
  me().facing = 1;
  me().vx = 1;
  Seize(469, ActionState::Downed);
  him().downCounter = 1000;
  std::vector<int> hits;
  struct Spot { int frame, dx, dy, facing; };
  // The body's offset from the swinger and its facing, which is towards him at every spot. Frame
  // 19 repeats frame 1, so a full circle takes 18 frames, while hits come every 9.
  const Spot spots[] = {{1, 18, -2, -1}, {4, 24, 0, -1}, {7, 18, 2, -1}, {10, -18, 2, 1},
                        {13, -24, 0, 1}, {16, -18, -2, 1}, {19, 18, -2, -1}};
  int frame = 0;
  while (me().actionState == 469 && frame < 60) {
    ClearSounds();
    // Cleared before each update so that a set flag afterwards means a hit armed on this very
    // frame.
    for (int16_t& flag : me().mayHit) flag = 0;
    Update({kButtonDown});
    ++frame;
    if (me().mayHit[0] == 1) {
      hits.push_back(frame);
      EXPECT_EQ(match_->soundRequest[0], 1);
    }
    for (const Spot& s : spots) {
      if (s.frame != frame) continue;
      EXPECT_EQ(him().x - me().x, s.dx) << "frame " << frame;
      EXPECT_EQ(him().y - me().y, s.dy) << "frame " << frame;
      EXPECT_EQ(him().facing, s.facing) << "frame " << frame;
      EXPECT_EQ(him().z, 10);
    }
    if (frame == 1) {
      EXPECT_DOUBLE_EQ(me().vy, 0.6) << "down held steers nearer";
    }
  }
  EXPECT_EQ(hits, (std::vector<int>{1, 10, 19, 28}));
  EXPECT_EQ(frame, 37);
  EXPECT_EQ(me().actionState, ActionState::Stand);
  EXPECT_EQ(him().downCounter, 1000 - 4 * 140) << "each hit lowers the count by 50 x 2 + 40";
}

TEST_F(KKHoldsTest, SwingEndsWhenTheBodyIsGoneAirSwingFalls) {
  for (int16_t s : {469, 470}) {
    Start(me(), s);
    me().heldPlayer = kNoPlayer;
    me().z = s == 470 ? 30 : 0;
    Update();
    EXPECT_EQ(me().actionState, s == 469 ? ActionState::Stand : 21);
  }
}

// ---- drag run -----------------------------------------------------------------------

TEST_F(KKHoldsTest, DragRunWithoutABodyTumbles) {
  for (int16_t s : {471, 472}) {
    Start(me(), s);
    me().heldPlayer = kNoPlayer;
    Update();
    EXPECT_EQ(me().actionState, 86);
    EXPECT_DOUBLE_EQ(me().vz, 2);
  }
}

TEST_F(KKHoldsTest, DragRunReleasesTheBodyFasterAndItRisesOnItsOwnCount) {
  me().facing = 1;
  me().holdPower = 1;
  Seize(471, ActionState::Downed);
  him().downCounter = 0;
  Update({kButtonA});
  EXPECT_EQ(him().actionState, 473);
  EXPECT_EQ(me().dashing, 1);
  // The body's grabStrength holds the runner back: with an effective speed of 10 and a strength of
  // 2 he would start at (10 - 2 + 5) * 0.1 = 1.3.
  const double start = (me().GetEffectiveSpeed() - him().grabStrength + 5) * 0.1;
  EXPECT_DOUBLE_EQ(me().vx, start);
  EXPECT_EQ(me().mayHit[0], 1);
  EXPECT_EQ(him().x, me().x + 20);
  for (int frame = 2; frame <= 5; ++frame) Update();
  EXPECT_EQ(me().actionState, 471) << "the run lasts five frames even without A";
  Update();
  ASSERT_EQ(me().actionState, 472);
  for (int frame = 1; frame <= 4; ++frame) Update();
  EXPECT_EQ(me().heldPlayer, 1);
  // The run may have changed the counter already, so the value just before the release is kept and
  // that single update is checked: 3 + 225 = 228 less.
  const int16_t counter = him().downCounter;
  ClearSounds();
  Update();
  EXPECT_EQ(me().heldPlayer, kNoPlayer);
  EXPECT_EQ(match_->soundRequest[0], 1);
  EXPECT_EQ(him().actionState, 474);
  EXPECT_EQ(him().lastAttacker, 0);
  EXPECT_DOUBLE_EQ(him().vx, me().vx * 1.3);
  EXPECT_EQ(him().x, me().x + 25);
  EXPECT_EQ(him().downCounter, counter - 3 - 225);
  for (int frame = 6; frame <= 15; ++frame) Update();
  EXPECT_EQ(me().actionState, 472);
  Update();
  EXPECT_EQ(me().actionState, ActionState::Stand);

  match_->Place(1, 200, 90);  // clear of the walls
  him().vx = 0.5;
  // Ten below the limit: one update adds 10 and reaches 1800, and the next one sees it and gets
  // up.
  him().downCounter = 1790;
  for (int k = 0; k < 8; ++k) him().buttons[k] = him().prevButtons[k] = 0;
  UpdateHim();
  EXPECT_EQ(him().actionState, 474);
  EXPECT_EQ(him().downCounter, 1800);
  UpdateHim();
  EXPECT_EQ(him().actionState, ActionState::GetUp);
}

struct SlideCase {
  double vx;
  // Factor on the wall damage of 12, giving 12, 14.4 and 18 for the three speeds.
  double scale;
};

TEST_F(KKHoldsTest, DraggedBodyIntoAWallIsBlownAwayHarderWhenFast) {
  for (const SlideCase& c : {SlideCase{1.2, 1.0}, SlideCase{2.0, 1.2}, SlideCase{4.0, 1.5}}) {
    SCOPED_TRACE(c.vx);
    Start(him(), 474);
    him().grabStrength = 1;
    him().downCounter = 0;
    match_->Place(1, 328, 90);  // the right wall at y 90 is x 330
    him().vx = c.vx;
    int frames = 0;
    while (him().actionState == 474 && frames++ < 20) UpdateHim();
    ASSERT_EQ(him().actionState, ActionState::BlownAwayFront);
    EXPECT_DOUBLE_EQ(him().vx, c.vx * 0.5);
    EXPECT_EQ(him().downCounter, 1500);
    EXPECT_DOUBLE_EQ(him().pendingDamage, 12 * c.scale);
    EXPECT_EQ(match_->soundRequest[2], 1);
  }
}

// ---- sliding thrown body ------------------------------------------------------------

TEST_F(KKHoldsTest, SlidingBodyTurnsWithItsFlightAndSlidesOnAfterLanding) {
  me().grabStrength = 0;
  me().facing = 1;
  // Moving left while facing right, and slower than the slide's 2.5: the first update must correct
  // both, turning him and raising the speed to -2.5.
  me().vx = -0.4;
  me().vz = 1;
  me().z = 2;
  Start(me(), 319);
  Update();
  EXPECT_EQ(me().facing, -1);
  EXPECT_DOUBLE_EQ(me().vx, -2.5);
  EXPECT_EQ(me().dashing, 1);
  EXPECT_EQ(me().raisedBox, 1);
  int frames = 1;
  std::vector<int> armed;
  while (me().actionState == 319 && frames < 60) {
    for (int16_t& flag : me().mayHit) flag = 0;
    Update();
    ++frames;
    if (me().mayHit[0] == 1) armed.push_back(frames);
  }
  ASSERT_EQ(me().actionState, 320);
  EXPECT_DOUBLE_EQ(me().vx, -2.5) << "keeps the speed it had in the air";
  EXPECT_EQ(me().dashing, 1);
  for (int frame : armed) EXPECT_EQ(frame % 6, 0);
}

TEST_F(KKHoldsTest, SlidingBodyOnTheFloorStopsAtAWall) {
  me().grabStrength = 2;
  // Four pixels short of the wall at 330, so at speed 2 he arrives well within the 20 updates
  // allowed.
  match_->Place(0, 326, 90);
  me().vx = 2;
  Start(me(), 320);
  int frames = 0;
  while (me().actionState == 320 && frames++ < 20) Update();
  ASSERT_EQ(me().actionState, ActionState::BlownAwayFront);
  EXPECT_DOUBLE_EQ(me().vx, 1);
  EXPECT_DOUBLE_EQ(me().vz, 1.5);
  EXPECT_DOUBLE_EQ(me().pendingDamage, 11);
  EXPECT_EQ(match_->soundRequest[1], 1);
}

}  // namespace

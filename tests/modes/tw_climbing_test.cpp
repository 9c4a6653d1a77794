/*
 * Plays the moves on the columns frame by frame: starting a climb at the foot, stepping up and
 * down, striking, being hit, parrying and choosing the next move. Cling is the resting state from
 * which the buttons start a move and to which a finished one returns, while reaching the foot or a
 * heavy blow takes the player off the column. The tests set a state with Enter or PutOnColumn and
 * then run frames with Update; reactions, parries and button reading are called directly. Where a
 * case builds a new match, the values from SetUp are gone and the case sets its own.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/action_state.h"
#include "modes/tw/tw_states.h"
#include "modes/tw_test_match.h"

namespace {

class ClimbingTest : public TWMatchTest {
 protected:
  void SetUp() override {
    TWMatchTest::SetUp();
    // Player 0 at the foot of the left column; the others far off at their starts.
    Actor& a = actor(0);
    a.x = 166;
    a.y = 156;
    a.z = 0;
    a.facing = 1;
    // Attribute 6 is the climbing speed; 2 gives 0.5 px up and 0.85 px down a frame.
    a.raceAttrs[6] = 2;
  }
  // Frames of player 0 until his state is not `state` any more (at most limit).
  int FramesIn(int16_t state, int limit = 100) {
    // The update that takes him out of the state is counted too. A result equal to the limit may
    // mean that he never left it.
    int n = 0;
    while (actor(0).actionState == state && n < limit) {
      Update(0);
      ++n;
    }
    return n;
  }
};

TEST_F(ClimbingTest, AClimbPullsThePlayerOnToTheNearerColumnLine) {
  struct Case {
    int16_t x, expectedX;
  };
  // From 160 to 187 he is pulled to the left line at 177, from 188 to 215 to the right one at 199.
  // The halfway point, 188, goes right. At 159 and 216 he is out of reach and keeps his x, though
  // the depth still goes to 157.
  const Case cases[] = {{159, 159}, {160, 177}, {165, 177}, {177, 177}, {187, 177},
                        {188, 199}, {190, 199}, {210, 199}, {215, 199}, {216, 216}};
  for (const Case& c : cases) {
    match_ = std::make_unique<TWTestMatch>();
    actor(0).x = c.x;
    actor(0).y = 160;
    actor(0).z = 0;
    Enter(0, ActionState::ClimbUp);
    Update(0);
    EXPECT_EQ(actor(0).x, c.expectedX) << "a climb started at x " << c.x;
    EXPECT_EQ(actor(0).y, 157) << "a climb started at x " << c.x;
  }
}

TEST_F(ClimbingTest, EachClimbingSpeedSetsTheStepsUpAndDown) {
  struct Case {
    int16_t speed;
    double up, down;  // per frame
  };
  // Each point of speed adds 0.1 to the step up, from 0.3, and 0.15 to the step down, from 0.55:
  // speed 2 gives 0.3 + 0.2 = 0.5 and 0.55 + 0.3 = 0.85.
  const Case cases[] = {{0, 0.3, -0.55}, {1, 0.4, -0.7},  {2, 0.5, -0.85},
                        {3, 0.6, -1.0},  {4, 0.7, -1.15}, {5, 0.8, -1.3}};
  for (const Case& c : cases) {
    match_ = std::make_unique<TWTestMatch>();
    actor(0).raceAttrs[6] = c.speed;
    PutOnColumn(0, 177, 0, ActionState::ClimbUp);
    Update(0);
    EXPECT_NEAR(actor(0).vz, c.up, 1e-12) << "climbing speed " << c.speed;
    // The 1 is the update above, which was run alone to read the speed. A step lasts the same
    // number of frames at every speed, so a faster climber gains distance and not time: 24 x 0.3 =
    // 7.2 px against 24 x 0.8 = 19.2.
    const int upFrames = 1 + FramesIn(ActionState::ClimbUp);
    EXPECT_EQ(upFrames, 25) << "climbing speed " << c.speed;
    EXPECT_EQ(actor(0).actionState, ActionState::Cling);
    // The speed moves him for the 24 frames after the first.
    EXPECT_NEAR(actor(0).z, 24 * c.up, 1.5) << "climbing speed " << c.speed;

    // High enough that even the fastest step, 22 x 1.3 = 28.6 px, ends well above the foot;
    // landing would cut the step short.
    PutOnColumn(0, 177, 60, ActionState::ClimbDown);
    Update(0);
    EXPECT_NEAR(actor(0).vz, c.down, 1e-12) << "climbing speed " << c.speed;
    const int downFrames = 1 + FramesIn(ActionState::ClimbDown);
    EXPECT_EQ(downFrames, 23) << "climbing speed " << c.speed;
    EXPECT_EQ(actor(0).actionState, ActionState::Cling);
    EXPECT_NEAR(actor(0).z, 60 + 22 * c.down, 1.5) << "climbing speed " << c.speed;
  }
}

TEST_F(ClimbingTest, WalkingOrDashingIntoTheColumnFootStartsAClimb) {
  struct Case {
    const char* name;
    int16_t state;
    std::initializer_list<int> held;
    int16_t carriedKind, heldPlayer;
    int16_t x, y;
    bool climbs;
  };
  // A walk starts the climb with up, along or no direction held, but not with down; a dash climbs
  // even then. Both need free hands, neither an item nor a held player, and a place at the foot.
  // Standing there is not enough.
  const Case cases[] = {
      {"walking up", ActionState::GroundWalk, {kButtonUp}, 0, kNoPlayer, 166, 156, true},
      {"walking along", ActionState::GroundWalk, {kButtonRight}, 0, kNoPlayer, 166, 156, true},
      {"walking on the spot", ActionState::GroundWalk, {}, 0, kNoPlayer, 166, 156, true},
      {"walking up at the narrow foot", ActionState::GroundWalk, {kButtonUp}, 0, kNoPlayer, 175, 158, true},
      {"walking with down held", ActionState::GroundWalk, {kButtonDown}, 0, kNoPlayer, 166, 156, false},
      {"dashing with down held", ActionState::Dash, {kButtonDown}, 0, kNoPlayer, 166, 156, true},
      {"dashing along", ActionState::Dash, {kButtonRight}, 0, kNoPlayer, 166, 156, true},
      {"walking with an item", ActionState::GroundWalk, {kButtonUp}, 3, kNoPlayer, 166, 156, false},
      {"dashing with an item", ActionState::Dash, {}, 3, kNoPlayer, 166, 156, false},
      {"walking holding a player", ActionState::GroundWalk, {kButtonUp}, 0, 2, 166, 156, false},
      {"walking beside the foot", ActionState::GroundWalk, {kButtonUp}, 0, kNoPlayer, 150, 170, false},
      {"standing at the foot", ActionState::Stand, {}, 0, kNoPlayer, 166, 156, false},
  };
  for (const Case& c : cases) {
    match_ = std::make_unique<TWTestMatch>();
    Actor& a = actor(0);
    a.x = c.x;
    a.y = c.y;
    a.facing = 1;
    a.carriedKind = c.carriedKind;
    a.heldPlayer = c.heldPlayer;
    // A plan in progress, so that the climb can be seen to drop it.
    a.cpuPlan = 5;
    a.cpuPlanTimer = 40;
    Enter(0, c.state);
    Update(0, c.held);
    // A player who does not climb walks or dashes on, so his speed and frame are not fixed here
    // and only his state is checked.
    if (!c.climbs) {
      EXPECT_EQ(a.actionState, c.state) << c.name;
      continue;
    }
    EXPECT_EQ(a.actionState, ActionState::ClimbUp) << c.name;
    // The walk or dash only hands over on this frame; the climb itself first runs on the next
    // update.
    EXPECT_EQ(a.stateFrame, 0) << c.name;
    EXPECT_EQ(a.vx, 0) << c.name;
    EXPECT_EQ(a.dashing, 0) << c.name;
    EXPECT_EQ(a.cpuPlan, kPlanMoveUnderWay) << c.name << ": a CPU drops its plan";
    EXPECT_EQ(a.cpuPlanTimer, -1) << c.name;
  }
}

TEST_F(ClimbingTest, ADashIntoTheColumnClimbsRatherThanStopping) {
  // The climb leaves no speed at all: were the dash to go on, it would stop him.
  Enter(0, ActionState::Dash);
  Update(0, {kButtonRight});
  ASSERT_EQ(actor(0).actionState, ActionState::ClimbUp) << "the dash must end where the climb starts";
  EXPECT_EQ(actor(0).vx, 0);
  EXPECT_EQ(actor(0).vy, 0);
  // The first frame of the climb proper. Right is still held but no longer moves him: he rises,
  // and his x is now the column line instead of the 166 he started from.
  Update(0, {kButtonRight});
  EXPECT_EQ(actor(0).actionState, ActionState::ClimbUp);
  EXPECT_EQ(actor(0).stateFrame, 1);
  EXPECT_GT(actor(0).vz, 0);
  EXPECT_EQ(actor(0).x, 177);
}

TEST_F(ClimbingTest, APlayerClingingLowOnTheColumnBarsTheWayUp) {
  struct Case {
    const char* name;
    int16_t otherState, otherX, otherZ;
    bool barred;
  };
  // What bars the way is a player on the same column in one of its states with his feet below 24;
  // 23 bars it, 24 leaves room. A standing player at the very same spot does not.
  const Case cases[] = {
      {"clinging at the foot", ActionState::Cling, 177, 0, true},
      {"clinging at 23", ActionState::ClimbUp, 177, 23, true},
      {"clinging at 24", ActionState::Cling, 177, 24, false},
      {"standing, not clinging", ActionState::Stand, 177, 0, false},
      {"clinging on the other column", ActionState::Cling, 199, 0, false},
  };
  for (int16_t state : {ActionState::GroundWalk, ActionState::Dash}) {
    for (const Case& c : cases) {
      match_ = std::make_unique<TWTestMatch>();
      // A place from which the climb would start, so that the other player alone decides the
      // outcome.
      actor(0).x = 175;
      actor(0).y = 157;
      actor(0).facing = 1;
      PutOnColumn(2, c.otherX, c.otherZ, c.otherState);
      Enter(0, state);
      Update(0);
      const std::string name = std::string(c.name) + (state == ActionState::Dash ? ", dashing" : ", walking");
      // A barred player simply stays in his walk or dash; he is not stopped or turned into another
      // state.
      EXPECT_EQ(actor(0).actionState, c.barred ? state : ActionState::ClimbUp) << name;
    }
  }
}

TEST_F(ClimbingTest, TheTopStopsTheRiseButNotTheStep) {
  // Speed 5 would take him 24 x 0.8 = 19 px up, from 64 to 83. He is held at 71, the top, yet the
  // step still runs its full 25 frames before he clings.
  actor(0).raceAttrs[6] = 5;
  PutOnColumn(0, 177, 64, ActionState::ClimbUp);
  const int frames = FramesIn(ActionState::ClimbUp);
  EXPECT_EQ(frames, 25);
  EXPECT_EQ(actor(0).z, 71);
}

TEST_F(ClimbingTest, AClingerAboveStopsTheRise) {
  // Unhindered he would rise about 19 px. The clinger's feet at 40 leave room for only 40 - 31 =
  // 9, and as at the top the step runs on to its end without gaining height.
  actor(0).raceAttrs[6] = 5;
  PutOnColumn(1, 177, 40);
  PutOnColumn(0, 177, 0, ActionState::ClimbUp);
  EXPECT_EQ(FramesIn(ActionState::ClimbUp), 25);
  EXPECT_EQ(actor(0).z, 9) << "the top of his body (z + 31) stops at the other's feet at 40";
}

TEST_F(ClimbingTest, SteppingDownEndsOnAClingerBelowOrAtTheFoot) {
  struct Case {
    const char* name;
    int16_t z;
    int32_t frameBefore;
    int16_t belowZ;  // a clinger below at this height; -1 for none
    int16_t state;
    int16_t z_after, y_after;
  };
  // The foot comes before everything else: he lands there even if the step ends on the same frame
  // or somebody clings there. From z 1 a step of 1.3 would go below the ground, so z is held at 0.
  // Landing also brings him from the column's depth 157 to 159, in front of it.
  const Case cases[] = {
      {"the step's last frame", 40, 22, -1, ActionState::Cling, 39, 157},
      {"at the foot", 1, 5, -1, ActionState::Land, 0, 159},
      {"at the foot on the step's last frame", 1, 22, -1, ActionState::Land, 0, 159},
      {"at the foot onto a clinger there", 1, 5, 0, ActionState::Land, 0, 159},
  };
  for (const Case& c : cases) {
    match_ = std::make_unique<TWTestMatch>();
    if (c.belowZ >= 0) PutOnColumn(1, 177, c.belowZ);
    PutOnColumn(0, 177, c.z, ActionState::ClimbDown);
    // One short of the frame he is tested on: 22 makes this update the 23rd and last of the step.
    actor(0).stateFrame = c.frameBefore;
    // Set by hand because the case joins the step in the middle, past the first frame on which the
    // climbing speed sets it.
    actor(0).vz = -1.3;
    Update(0);
    EXPECT_EQ(actor(0).actionState, c.state) << c.name;
    EXPECT_EQ(actor(0).z, c.z_after) << c.name;
    EXPECT_EQ(actor(0).y, c.y_after) << c.name;
  }
}

TEST_F(ClimbingTest, SteppingDownOntoAClingerBelowHoldsOnAtOnce) {
  // At speed 2 a free step would go down 22 x 0.85 = 18.7 px, to about 21. Being blocked on the
  // way down ends the step at once, unlike on the way up, where it runs its full length.
  PutOnColumn(1, 177, 0);
  PutOnColumn(0, 177, 40, ActionState::ClimbDown);
  const int frames = FramesIn(ActionState::ClimbDown);
  EXPECT_LT(frames, 23);
  EXPECT_EQ(actor(0).actionState, ActionState::Cling);
  // His lowest 8 px reach the other's head at 31; he moves at most 2 px a frame.
  EXPECT_GE(actor(0).z, 30);
  EXPECT_LE(actor(0).z, 31);
}

TEST_F(ClimbingTest, AClingingPlayerHangsStillAndNeverFalls) {
  PutOnColumn(0, 199, 50);
  // Leftover speed from whatever he did before; clinging must clear it or he would drift off the
  // column.
  actor(0).vx = 0.6;
  actor(0).vy = 0.4;
  for (int k = 0; k < 30; ++k) Update(0);
  EXPECT_EQ(actor(0).actionState, ActionState::Cling);
  // The frame goes on counting, but clinging does not run out as the other moves on the column do.
  EXPECT_EQ(actor(0).stateFrame, 30);
  EXPECT_EQ(actor(0).z, 50);
  EXPECT_EQ(actor(0).vx, 0);
  EXPECT_EQ(actor(0).vy, 0);
}

TEST_F(ClimbingTest, TheColumnMovesReturnToClinging) {
  struct Case {
    int16_t state;
    int lastFrame;       // the frame he clings again on
    bool armed;          // the three may-hit flags opened on frame 1
    int soundFrame;      // the swing sound; 0 for none
  };
  // The two A strikes take 27 frames and the B strike 17. Each opens its hit flags on its first
  // frame, well before its box appears, so that one strike can hit again after an earlier one was
  // spent.
  const Case cases[] = {
      {ActionState::ColumnSideStrike, 27, true, 3},
      {ActionState::CeilingStrike, 27, true, 3},
      {ActionState::ColumnStrikeB, 17, true, 1},
      {ActionState::ClingHit, 28, false, 0},
      {ActionState::ClingParry, 25, false, 0},
  };
  for (const Case& c : cases) {
    match_ = std::make_unique<TWTestMatch>();
    match_->settings.difficulty = 1;
    PutOnColumn(0, 177, 71, c.state);
    actor(0).vx = 0.5;
    const std::string name = "state " + std::to_string(c.state);
    int firstSound = 0;
    for (int n = 1; n <= c.lastFrame; ++n) {
      // Cleared before each update, so that a request seen afterwards belongs to this frame.
      match_->soundRequest[kSoundShot] = 0;
      Update(0);
      if (firstSound == 0 && match_->soundRequest[kSoundShot] != 0) firstSound = n;
      if (n == 1 && c.state != ActionState::ClingHit) {
        EXPECT_EQ(actor(0).vx, 0) << name;
      }
      if (n == 1 && c.armed) {
        EXPECT_EQ(actor(0).mayHit[0] + actor(0).mayHit[1] + actor(0).mayHit[2], 3) << name;
      }
      // Holding the state on each earlier frame, together with Cling after the loop, fixes the
      // length exactly and not just as an upper bound.
      if (n < c.lastFrame) {
        ASSERT_EQ(actor(0).actionState, c.state) << name << " on frame " << n;
      }
    }
    EXPECT_EQ(actor(0).actionState, ActionState::Cling) << name;
    EXPECT_EQ(actor(0).z, 71) << name;
    EXPECT_EQ(firstSound, c.soundFrame) << name;
    if (c.state == ActionState::ClingHit) {
      // After a hit he is given a wait whose length is not fixed, so only its range is checked; at
      // difficulty 1 the upper end is 10 x 2 = 20.
      EXPECT_EQ(actor(0).cpuPlan, 1);
      EXPECT_GE(actor(0).cpuPlanTimer, 0);
      EXPECT_LE(actor(0).cpuPlanTimer, 20) << "a CPU waits up to 10 x (3 - difficulty) frames";
    }
    if (c.state == ActionState::ClingParry) {
      EXPECT_EQ(actor(0).invincibleTimer, 4) << "5 frames untouchable, one spent by the frame's end";
    }
  }
}

class ColumnReactionTest : public TWMatchTest {};

TEST_F(ColumnReactionTest, ALightBlowLeavesHimOnTheColumnAHeavyOneKnocksHimOff) {
  struct Case {
    const char* name;
    int16_t state;
    double stun, knockVz, impact;
    int16_t lastAttacker;
    bool reacts;
    int16_t after;
    int16_t y;
    int32_t credit;
  };
  // He stays on the column only if the stun is below 18 and the blow has no upward knock: 17.9
  // holds, 18 does not, and a knock of 1.5 throws him off even at stun 2. Facing right, an impact
  // of -3 comes from the front and 3 from behind. Knocking him off earns the last attacker 10
  // points, and he moves from depth 157 to 159, clear of the column.
  const Case cases[] = {
      {"light", ActionState::Cling, 17.9, 0, -3, 2, true, ActionState::ClingHit, 157, 0},
      {"light while striking", ActionState::CeilingStrike, 10, 0, 3, 2, true, ActionState::ClingHit, 157, 0},
      {"heavy from the front", ActionState::Cling, 18, 0, -3, 2, true, ActionState::BlownAwayFront, 159, 10},
      {"heavy from behind", ActionState::ClimbUp, 25, 0, 3, 2, true, ActionState::BlownAwayBack, 159, 10},
      {"a launch", ActionState::ClimbDown, 2, 1.5, -3, 2, true, ActionState::BlownAwayFront, 159, 10},
      {"heavy, nobody to credit", ActionState::Cling, 30, 0, 3, kNoAttacker, true,
       ActionState::BlownAwayBack, 159, 0},
      {"not on the column", ActionState::Stand, 30, 0, 3, 2, false, ActionState::Stand, 157, 0},
  };
  for (const Case& c : cases) {
    match_ = std::make_unique<TWTestMatch>();
    PutOnColumn(0, 177, 40, c.state);
    Actor& a = actor(0);
    a.facing = 1;
    a.stun = c.stun;
    a.knockVx = 2;
    a.knockVz = c.knockVz;
    a.impact = c.impact;
    a.vy = 0.5;
    a.lastAttacker = c.lastAttacker;
    a.stateFrame = 7;
    // False means that the player was not on the column and has been left as he was.
    EXPECT_EQ(ReactOnColumn(*match_, 0), c.reacts) << c.name;
    EXPECT_EQ(a.actionState, c.after) << c.name;
    EXPECT_EQ(a.y, c.y) << c.name;
    // Row 2 of the score is that of the attacker in these cases; with nobody to credit it must
    // stay at 0.
    EXPECT_EQ(match_->score[2][0], c.credit) << c.name;
    if (!c.reacts) continue;
    EXPECT_EQ(a.stateFrame, 0) << c.name;
    if (c.after == ActionState::ClingHit) {
      EXPECT_EQ(a.knockVx, 0) << c.name << ": he stays where he hangs";
      EXPECT_EQ(a.knockVz, 0) << c.name;
      EXPECT_EQ(a.vy, 0) << c.name;
      EXPECT_EQ(a.stun, c.stun) << c.name;
    } else {
      // The stun is used up by the fall, while a light blow above leaves it in place for the hit
      // state.
      EXPECT_EQ(a.stun, 0) << c.name;
      EXPECT_EQ(a.knockVx, 2) << c.name << ": he flies off with the blow";
    }
  }
}

TEST_F(ColumnReactionTest, AParryOnTheColumnKeepsHimOnIt) {
  for (int16_t s : {ActionState::Cling, ActionState::ClimbUp, ActionState::ColumnSideStrike,
                    ActionState::ColumnStrikeB, ActionState::ClingParry}) {
    // TWParryState only names the state to enter and does not change the actor. Climb, as distinct
    // from ClimbUp and ClimbDown, counts as off the column, so it gets the ordinary parry.
    actor(0).actionState = s;
    EXPECT_EQ(TWParryState(actor(0)), ActionState::ClingParry) << "state " << s;
  }
  for (int16_t s : {ActionState::Stand, ActionState::StrikeA, ActionState::Climb}) {
    actor(0).actionState = s;
    EXPECT_EQ(TWParryState(actor(0)), ActionState::Parry) << "state " << s;
  }
}

}  // namespace

namespace {

class ClingingInputTest : public TWMatchTest {};

TEST_F(ClingingInputTest, TheButtonsOnTheColumnChooseItsMoves) {
  struct Case {
    const char* name;
    // Buttons held on the previous frame and on this one; a press is fresh if it is only in the
    // second list.
    std::initializer_list<int> before, now;
    int16_t state;
    int16_t facing;  // starting facing +1
  };
  // The order of choice is B, then A, then a fresh up, then down. A and up must be newly pressed,
  // so holding them does not repeat the move, while down works for as long as it is held and steps
  // follow one another. With A, a direction turns the strike sideways and right wins over left;
  // without a button, left or right does nothing, not even turn him.
  const Case cases[] = {
      {"A alone strikes up", {}, {kButtonA}, ActionState::CeilingStrike, 1},
      {"A with right strikes right", {}, {kButtonA, kButtonRight}, ActionState::ColumnSideStrike, 1},
      {"A with left strikes left", {}, {kButtonA, kButtonLeft}, ActionState::ColumnSideStrike, -1},
      {"A with both directions strikes right", {}, {kButtonA, kButtonLeft, kButtonRight},
       ActionState::ColumnSideStrike, 1},
      {"B alone", {}, {kButtonB}, ActionState::ColumnStrikeB, 1},
      {"B with left turns", {}, {kButtonB, kButtonLeft}, ActionState::ColumnStrikeB, -1},
      {"B before A", {}, {kButtonA, kButtonB}, ActionState::ColumnStrikeB, 1},
      {"A before a step up", {}, {kButtonA, kButtonUp}, ActionState::CeilingStrike, 1},
      {"a fresh up steps up", {}, {kButtonUp}, ActionState::ClimbUp, 1},
      {"up kept held does not", {kButtonUp}, {kButtonUp}, ActionState::Cling, 1},
      {"a fresh up before down", {}, {kButtonUp, kButtonDown}, ActionState::ClimbUp, 1},
      {"down kept held steps down", {kButtonDown}, {kButtonDown}, ActionState::ClimbDown, 1},
      {"A kept held does nothing", {kButtonA}, {kButtonA}, ActionState::Cling, 1},
      {"a direction alone only hangs on", {}, {kButtonLeft}, ActionState::Cling, 1},
  };
  for (const Case& c : cases) {
    Actor& a = actor(0);
    a.actionState = ActionState::Cling;
    a.stateFrame = 12;
    a.facing = 1;
    // All cases share one actor, so everything the function reads is put back first; a button left
    // over from the case before would change the choice.
    for (int k = 0; k < 8; ++k) a.prevButtons[k] = a.buttons[k] = 0;
    for (int k : c.before) a.prevButtons[k] = 1;
    for (int k : c.now) a.buttons[k] = 1;
    const bool moved = ReadClingingInput(a);
    EXPECT_EQ(a.actionState, c.state) << c.name;
    EXPECT_EQ(moved, c.state != ActionState::Cling) << c.name;
    // A new move must start at frame 0, but with no move chosen the frame of the clinging goes on
    // undisturbed.
    EXPECT_EQ(a.stateFrame, moved ? 0 : 12) << c.name;
    EXPECT_EQ(a.facing, c.facing) << c.name;
  }
  actor(1).actionState = ActionState::Stand;
  // A fresh A, which would start a strike if he were clinging, so that his state alone is what
  // makes the call refuse.
  actor(1).buttons[kButtonA] = 1;
  actor(1).prevButtons[kButtonA] = 0;
  EXPECT_FALSE(ReadClingingInput(actor(1))) << "only a clinging player reads these";
  EXPECT_EQ(actor(1).actionState, ActionState::Stand);
}

}  // namespace

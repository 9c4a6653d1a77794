// The race CPU's rules at their boundaries: the grudge and its tallies, the plan choice,
// the actions and their chance, and the chase. Player 0 thinks; player 1 is the other
// racer it looks at, the rest parked out of the way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cc_test_match.h"
#include "core/action_state.h"
#include "core/actor.h"
#include "core/cpu/cpu_prologue.h"
#include "core/item.h"
#include "modes/cc/cc_cpu.h"

namespace {

// Puts one computer racer, player 0, into a hand-made situation, lets it think, and checks the
// state, plan, mood, tallies and pad buttons that come out. A test calls Fresh, then sets the
// fields it cares about, then scripts any random draw, and only then thinks, since Fresh throws
// away the match and everything set on it. Damage tallies can start a grudge, a grudge opens the
// way to the chase plan, and the plan decides whether a think steers, strikes or waits. The tables
// place values on both sides of each limit, so a rule moved by one fails a named row.
class CCCpuTest : public CCMatchTest {
 protected:
  void SetUp() override {
    CCMatchTest::SetUp();
    Fresh();
  }
  // Gives each table row a new match, so nothing leaks from the row before. References taken from
  // me() or other() before this call belong to the old match and must be fetched again.
  void Fresh() {
    match_ = std::make_unique<CCTestMatch>();
    match_->settings.difficulty = 1;
    // Frame 1 is no multiple of 120, so the periodic fall of the tallies stays out of tests that
    // do not ask for it.
    match_->frameCount = 1;
    Actor& a = me();
    // The actions plan with timer -1 has no time limit, so a think goes straight to the blows and
    // does not choose a new plan first.
    a.cpuPlan = cc_plan::kActions;
    a.cpuPlanTimer = -1;
    a.cpuMood = kMoodNone;
    a.cpuMoodTimer = 0;
    // The mood step: a grudge timer falls by this much in a think, which is why the wear-off test
    // expects 100 to become 93.
    a.cpuParams[3] = 7;
    for (int16_t& t : a.damageFrom) t = 0;
    Actor& o = other();
    o.actionState = ActionState::Stand;
    o.x = 120;
    o.y = 80;
    o.z = 0;
  }
  Actor& other() { return match_->actors[1]; }
  // A grudge against player 1, chasing him.
  void Chasing() {
    // Both timers are well above what one think takes off, so neither the plan nor the grudge can
    // run out by itself during a chase case.
    me().cpuPlan = cc_plan::kChase;
    me().cpuPlanTimer = 100;
    me().cpuMood = kMoodRevenge;
    me().cpuMoodTimer = 3000;
    me().cpuTarget = 1;
  }
  void Difficulty(int d) { match_->settings.difficulty = static_cast<int16_t>(d); }
  // The start window counts as closed unless a test says otherwise; while it is open the plan
  // choice gives actions where it would give steering.
  void Think(bool startWindowClosed = true) { ThinkCCCpu(*match_, 0, startWindowClosed); }
  bool Pressed(int button) { return me().buttons[button] != 0; }
  // Uses item slot 0, while Carry uses slot 4, so a test can have an item in the hand and another
  // on the ground at once.
  Item& LyingItem(int16_t x, int16_t y, int16_t z) {
    Item& item = match_->items[0];
    item.kind = 1;
    item.state = ItemState::Lying;
    item.x = x;
    item.y = y;
    item.z = z;
    return item;
  }
  // The load is recorded twice, on the racer and on the item, and the two must agree on the kind
  // and on slot 4.
  void Carry(int16_t kind) {
    me().carriedKind = kind;
    me().carriedItem = 4;
    match_->items[4].kind = kind;
    match_->items[4].state = ItemState::Carried;
  }
};

// ---- the grudge -----------------------------------------------------------------------

struct GrudgeCase {
  const char* name;
  int16_t course;
  int16_t state;
  // Damage taken from each player, by player index.
  int16_t tallies[4];
  bool grudge;
  // Compared only when a grudge is expected; the -1 in the other rows is a filler.
  int16_t target;
  int16_t tallyAfter[4];
};

// A grudge needs a tally of at least 75. Where grudges are barred, the tallies are cut to 74, one
// short of the limit, and lower ones are left alone: on course 8, 80, 75 and 30 become 74, 74 and
// 30. Courses 7 and 10 are the neighbours that still allow them.
TEST_F(CCCpuTest, AGrudgeStartsAt75FromTheFirstSuchTallyExceptInTheSplashOrTheWaterCourses) {
  const GrudgeCase cases[] = {
      {"74 is not enough", 3, ActionState::Stand, {0, 74, 0, 0}, false, -1, {0, 74, 0, 0}},
      {"75 starts it", 3, ActionState::Stand, {0, 75, 0, 0}, true, 1, {0, 75, 0, 0}},
      {"the first in index order", 3, ActionState::Stand, {0, 80, 90, 0}, true, 1, {0, 80, 90, 0}},
      {"course 7 has grudges", 7, ActionState::Stand, {0, 0, 80, 0}, true, 2, {0, 0, 80, 0}},
      {"course 8 holds tallies at 74", 8, ActionState::Stand, {0, 80, 75, 30}, false, -1, {0, 74, 74, 30}},
      {"course 9 holds tallies at 74", 9, ActionState::Stand, {0, 200, 0, 0}, false, -1, {0, 74, 0, 0}},
      {"course 10 has grudges", 10, ActionState::Stand, {0, 200, 0, 0}, true, 1, {0, 200, 0, 0}},
      {"the splash holds them too", 3, ActionState::Splash, {0, 0, 0, 99}, false, -1, {0, 0, 0, 74}},
  };
  for (const GrudgeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    race().currentCourse = c.course;
    me().actionState = c.state;
    for (int k = 0; k < 4; ++k) me().damageFrom[k] = c.tallies[k];
    // Starts on a target that no row expects, so a right answer must have been written by the
    // think.
    me().cpuTarget = 0;
    Think();
    EXPECT_EQ(me().cpuMood, c.grudge ? kMoodRevenge : kMoodNone);
    if (c.grudge) {
      EXPECT_EQ(me().cpuTarget, c.target);
      // The length of a grudge varies, so only its bounds are checked.
      EXPECT_GE(me().cpuMoodTimer, 2700);
      EXPECT_LE(me().cpuMoodTimer, 5400);
    } else {
      EXPECT_EQ(me().cpuMoodTimer, 0);
    }
    for (int k = 0; k < 4; ++k) EXPECT_EQ(me().damageFrom[k], c.tallyAfter[k]) << "tally " << k;
  }
}

// With a step of 7, a timer of 100 goes to 93 and one of 7 reaches 0 and ends the grudge. A downed
// racer's timer stands still, so the same 7 survives. A target who is out or parked ends it at
// once, however much time is left.
TEST_F(CCCpuTest, AGrudgeWearsOffByTheMoodStepAndEndsWithItsTargetOutOrParked) {
  struct Case {
    const char* name;
    int16_t myState, targetState, timer;
    bool ends;
    int16_t timerAfter;
  };
  const Case cases[] = {
      {"falls by the step", ActionState::Stand, ActionState::Stand, 100, false, 93},
      {"at 0 it ends", ActionState::Stand, ActionState::Stand, 7, true, 0},
      {"a downed racer keeps it", ActionState::Downed, ActionState::Stand, 7, false, 7},
      {"the target out", ActionState::Stand, ActionState::Out, 1000, true, 0},
      {"the target parked", ActionState::Stand, ActionState::Parked, 1000, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    me().actionState = c.myState;
    me().cpuMood = kMoodRevenge;
    me().cpuMoodTimer = c.timer;
    me().cpuTarget = 1;
    // 90 is above the 75 that starts a grudge. If it outlived the ended grudge, the next think
    // could start the same one again.
    me().damageFrom[1] = 90;
    other().actionState = c.targetState;
    Think();
    EXPECT_EQ(me().cpuMood, c.ends ? kMoodNone : kMoodRevenge);
    EXPECT_EQ(me().cpuMoodTimer, c.timerAfter);
    EXPECT_EQ(me().damageFrom[1], c.ends ? 0 : 90) << "an ended grudge forgets every tally";
  }
}

TEST_F(CCCpuTest, TalliesFallByOneEvery120Frames) {
  // 119 is the near miss; 120 and 240 show that the fall repeats and does not happen just once.
  for (uint32_t frame : {119u, 120u, 240u}) {
    Fresh();
    match_->frameCount = frame;
    me().damageFrom[1] = 10;
    me().damageFrom[2] = 0;
    Think();
    EXPECT_EQ(me().damageFrom[1], frame % 120 == 0 ? 9 : 10) << "frame " << frame;
    EXPECT_EQ(me().damageFrom[2], 0) << "an empty tally stays at 0";
  }
}

// ---- the plan choice ------------------------------------------------------------------

struct ChoiceCase {
  bool grudge;
  int16_t planBefore;
  bool startClosed;
  int16_t d;
  // The scripted draw from 0 to 99, or -1 where the choice must be made without one.
  int r;
  int16_t plan, timer;
};

// Draws 0 to 49, 50 to 74 and 75 to 99 are the three outcomes, tested at their edges. Without a
// grudge both upper bands pause, but for different times: at difficulty 0, a draw of 50 gives 21
// frames and 75 gives 45. Pauses get shorter as difficulty rises.
TEST_F(CCCpuTest, ThePlanChoiceSplitsItsDrawAt50And75) {
  const ChoiceCase cases[] = {
      // a grudge: half chase, a quarter pause, the rest keep the plan
      {true, 3, true, 1, 49, cc_plan::kChase, 180},
      {true, 3, true, 1, 50, cc_plan::kPause, 8},
      {true, 3, true, 3, 74, cc_plan::kPause, 0},
      {true, 3, true, 1, 75, 3, 0},
      // none: after a pause the course steers, no draw
      {false, cc_plan::kPause, true, 1, -1, cc_plan::kSteer, -1},
      {false, 0, true, 1, 49, cc_plan::kSteer, -1},
      {false, 0, false, 1, 49, cc_plan::kActions, 45},
      {false, 3, true, 0, 50, cc_plan::kPause, 21},
      {false, 3, true, 2, 74, cc_plan::kPause, 7},
      {false, 3, true, 0, 75, cc_plan::kPause, 45},
      {false, 3, true, 2, 99, cc_plan::kPause, 15},
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "grudge " << c.grudge << " plan " << c.planBefore << " d " << c.d
                                    << " r " << c.r);
    Fresh();
    Difficulty(c.d);
    me().cpuMood = c.grudge ? kMoodRevenge : kMoodNone;
    me().cpuPlan = c.planBefore;
    // Starting from 0 lets the row that keeps its plan show that its timer was left alone too.
    me().cpuPlanTimer = 0;
    if (c.r >= 0) ScriptRandomDraws({{99, c.r}});
    CCCpu cpu(*match_, 0, c.startClosed);
    // Calls the chooser directly, so no countdown or action of a full think can alter the plan and
    // timer being checked.
    ChooseCCCpuPlan(cpu);
    EXPECT_EQ(me().cpuPlan, c.plan);
    EXPECT_EQ(me().cpuPlanTimer, c.timer);
  }
}

// The timer is counted down before it is tested: 1 reaches 0 and brings a new choice, 2 becomes 1
// and does not. A timer of -1 means no limit, so steering stays, while plan 0 is no plan and is
// replaced whatever its timer.
TEST_F(CCCpuTest, APlanIsChosenWhenItsTimerRunsOutOrThereIsNone) {
  for (auto [plan, timer, chosen] : std::vector<std::tuple<int16_t, int16_t, bool>>{
           {cc_plan::kPause, 1, true}, {cc_plan::kPause, 2, false}, {0, -1, true}, {cc_plan::kSteer, -1, false}}) {
    Fresh();
    me().cpuPlan = plan;
    me().cpuPlanTimer = timer;
    Think();
    // A changed plan is enough to prove a choice, because the choice after a pause is steering and
    // so cannot land on the same plan again.
    EXPECT_EQ(me().cpuPlan != plan, chosen) << "plan " << plan << " timer " << timer;
  }
}

TEST_F(CCCpuTest, AParkedRacerIsLeftAlone) {
  me().actionState = ActionState::Parked;
  // Set by hand beforehand, because a think that went ahead would clear the pad and lose it.
  me().buttons[kButtonRight] = 1;
  me().cpuPlan = 0;
  Think();
  EXPECT_TRUE(Pressed(kButtonRight)) << "not even the pad is cleared";
  EXPECT_EQ(me().cpuPlan, 0);
}

// ---- the actions ----------------------------------------------------------------------

TEST_F(CCCpuTest, TheAttackChanceIsOneIn100ToThirtySevenIn100ByDifficulty) {
  // A draw from 0 to 99 attacks when it is at most 4 x d x d, which makes 4 x d x d + 1 chances in
  // 100. For difficulty 2 that is 16 + 1 = 17.
  const int expected[] = {1, 5, 17, 37};
  for (int d = 0; d < 4; ++d) {
    // The boundary: r = 4 d d attacks, one more does not.
    for (int r : {4 * d * d, 4 * d * d + 1}) {
      Fresh();
      Difficulty(d);
      ScriptRandomDraws({{99, r}});
      Think();
      EXPECT_EQ(me().actionState, r == 4 * d * d ? int16_t{226} : ActionState::Stand) << "d " << d << " r " << r;
    }
    // And over many thinks on the platform's own numbers.
    Fresh();
    Difficulty(d);
    constexpr int kThinks = 6000;
    int attacks = 0;
    for (int n = 0; n < kThinks; ++n) {
      // An attack changes the state and drops the plan, so both are put back before each think;
      // otherwise the first attack would end the counting.
      me().actionState = ActionState::Stand;
      me().cpuPlan = cc_plan::kActions;
      Think();
      attacks += me().actionState != ActionState::Stand;
    }
    // The margin grows with the expected rate: 1 may be off by about 1.6 points, 37 by about 5.9.
    EXPECT_NEAR(100.0 * attacks / kThinks, expected[d], 1.5 + expected[d] * 0.12) << "d " << d;
  }
}

struct MoveCase {
  const char* name;
  int16_t state;
  int16_t carried;   // 0 none, else the kind
  bool holding;      // holds player 2
  int16_t facing;
  int dx, dy, dz;    // the other racer from the CPU
  int16_t d;
  int16_t want;      // the state entered; the plan is dropped with it
};

// The same nearby racer draws a different move depending on whether the CPU stands, jumps, wades
// or swims, and on whether its hands are empty, carry an item or hold a racer. The pairs of rows
// mark the limits: a reach works at 40 across and 6 deep but not at 41 or 7, a throw at 88 across
// but not at 89.
TEST_F(CCCpuTest, CloseRangeAndThrowChoicesByStateAndLoad) {
  const MoveCase cases[] = {
      {"reach facing him", ActionState::Stand, 0, false, 1, 40, 6, 44, 1, 226},
      {"41 away is out of reach", ActionState::Stand, 0, false, 1, 41, 0, 0, 1, ActionState::Stand},
      {"7 deep is out of reach", ActionState::Stand, 0, false, 1, 10, 7, 0, 1, ActionState::Stand},
      {"the backward reach", ActionState::RaceWalk, 0, false, -1, 10, 0, 0, 1, 231},
      {"level is not facing", ActionState::Dash, 0, false, 1, 0, 0, 0, 1, 231},
      {"jumping strike", ActionState::MovingJump, 0, false, 1, 10, 0, 10, 1, 228},
      {"jumping kick", ActionState::Fall, 0, false, -1, 10, 0, 10, 1, 233},
      {"the swing", ActionState::Stand, 1, false, 1, 20, 0, 0, 1, 111},
      {"no swing looking away", ActionState::Stand, 1, false, -1, 20, 0, 0, 1, ActionState::Stand},
      {"jumping swing", ActionState::Jump, 1, false, 1, 20, 0, 0, 1, 113},
      {"water swing", ActionState::Wade, 1, false, 1, 20, 0, 0, 1, 241},
      {"swimming strike", ActionState::SwimUp, 1, false, 1, 20, 0, 0, 1, 251},
      {"heave at a racer ahead", ActionState::Stand, 0, true, 1, 20, 0, 0, 1, 131},
      {"not at one behind", ActionState::Stand, 0, true, 1, -20, 0, 0, 1, ActionState::Stand},
      {"jumping heave", ActionState::Fall, 0, true, 1, 20, 0, 0, 1, 133},
      {"water heave", ActionState::WaterStand, 0, true, 1, 20, 0, 0, 1, 245},
      {"the throw at 88", ActionState::Stand, 1, false, 1, 88, 4, 20, 1, 121},
      {"not at 89", ActionState::Stand, 1, false, 1, 89, 0, 0, 1, ActionState::Stand},
      {"not 5 deep", ActionState::Stand, 1, false, 1, 60, 5, 0, 1, ActionState::Stand},
      {"jumping throw", ActionState::MovingJump, 1, false, 1, 60, 0, 0, 1, 123},
      {"no throw on difficulty 0", ActionState::Stand, 1, false, 1, 60, 0, 0, 0, ActionState::Stand},
      {"no throw of a long item", ActionState::Stand, 11, false, 1, 60, 0, 0, 1, ActionState::Stand},
      {"a far swimmer strikes on difficulty 3", ActionState::Float, 1, false, -1, 200, 0, 0, 3, 251},
      {"but not on 2", ActionState::Float, 1, false, -1, 200, 0, 0, 2, ActionState::Float},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Difficulty(c.d);
    me().actionState = c.state;
    me().facing = c.facing;
    if (c.carried != 0) Carry(c.carried);
    // He holds player 2, so that player 1 is still free to be the one aimed at.
    if (c.holding) me().heldPlayer = 2;
    other().x = static_cast<int16_t>(me().x + c.dx);
    other().y = static_cast<int16_t>(me().y + c.dy);
    other().z = static_cast<int16_t>(me().z + c.dz);
    // A draw of 0 passes the attack chance even on difficulty 0, so a row that expects no move is
    // refused by range, facing, load or difficulty and not by luck.
    ScriptRandomDraws({{99, 0}});
    Think();
    EXPECT_EQ(me().actionState, c.want);
    // Entering a move must also drop the plan, and a refused move must leave the plan as it was.
    EXPECT_EQ(me().cpuPlan, c.want == c.state ? cc_plan::kActions : kPlanMoveUnderWay);
  }
}

TEST_F(CCCpuTest, ARacerHomeOnTheLastCourseIsOnlySteered) {
  // The hardest setting and a draw of 0 would give a blow under the actions plan, so only the home
  // plan can be holding him back.
  Difficulty(3);
  me().cpuPlan = cc_plan::kHome;
  ScriptRandomDraws({{99, 0}});
  Think();
  EXPECT_EQ(me().actionState, ActionState::Stand) << "no blow at the racer beside him";
  EXPECT_EQ(me().cpuPlan, cc_plan::kHome);
}

TEST_F(CCCpuTest, NoBlowsAtATeammateOrAnUntouchableRacer) {
  // Range and draw are the ones that bring a blow elsewhere, which leaves the shared side as the
  // one thing that stops it.
  other().side = me().side;
  ScriptRandomDraws({{99, 0}});
  Think();
  EXPECT_EQ(me().actionState, ActionState::Stand) << "a teammate";
  Fresh();
  other().actionState = ActionState::Out;
  ScriptRandomDraws({{99, 0}});
  Think();
  EXPECT_EQ(me().actionState, ActionState::Stand) << "a racer who is out";
}

// On foot he bends for an item 8 across, 6 deep and 1 high, but not at 9 across or 2 high. A
// swimmer dives for it instead, with wider limits across and in height: 14 across and 6 below
// still count, as does 4 above, but not 5.
TEST_F(CCCpuTest, AnItemAtHisFeetIsPickedUpBeforeAnyBlow) {
  struct Case {
    int16_t state;
    int dx, dy, dz;
    int16_t want;
  };
  const Case cases[] = {
      {ActionState::Stand, 8, -6, 1, 226},
      {ActionState::Dash, 9, 0, 0, ActionState::Dash},
      {ActionState::RaceWalk, 0, 0, 2, ActionState::RaceWalk},
      {ActionState::Float, -14, 0, -6, ActionState::Dive},
      {ActionState::Stroke, 0, 0, 4, ActionState::Dive},
      {ActionState::Float, 0, 1, 0, ActionState::Float},
      {ActionState::Stroke, 0, 0, 5, ActionState::Stroke},
  };
  for (const Case& c : cases) {
    Fresh();
    other().x = 400;  // nobody to strike
    me().actionState = c.state;
    LyingItem(static_cast<int16_t>(me().x + c.dx), static_cast<int16_t>(me().y + c.dy),
              static_cast<int16_t>(me().z + c.dz));
    // No draw is scripted here, because a pick-up must happen every time and not by the attack
    // chance.
    Think();
    EXPECT_EQ(me().actionState, c.want) << "state " << c.state << " item at " << c.dx << "," << c.dy << "," << c.dz;
  }
  Fresh();
  Carry(1);
  LyingItem(me().x, me().y, me().z);
  other().x = 400;
  // 99 fails the attack chance, so if he leaves Stand it can only be for the item.
  ScriptRandomDraws({{99, 99}});
  Think();
  EXPECT_EQ(me().actionState, ActionState::Stand) << "a full hand picks nothing up";
}

// ---- no plan ----------------------------------------------------------------------------

TEST_F(CCCpuTest, WithoutAPlanHeSteersHisJumpAndMashesToGetUp) {
  me().cpuPlan = kPlanMoveUnderWay;
  me().actionState = ActionState::Jump;
  // In the air without a plan he presses the way he faces, so -1 must give left.
  me().facing = -1;
  Think();
  EXPECT_TRUE(Pressed(kButtonLeft));
  EXPECT_FALSE(Pressed(kButtonRight));

  Difficulty(3);
  me().actionState = ActionState::Downed;
  me().downCounter = 100;
  // Even frames press A and odd ones B, so the presses alternate as the frames go by.
  for (uint32_t frame : {10u, 11u}) {
    match_->frameCount = frame;
    ScriptRandomDraws({{31, 10}});  // below 3 x 3 + 2
    Think();
    EXPECT_EQ(Pressed(kButtonA), frame % 2 == 0) << "frame " << frame;
    EXPECT_EQ(Pressed(kButtonB), frame % 2 == 1) << "frame " << frame;
  }
  // The frame is still 11 and B was pressed by the think before, so this also needs each think to
  // start from a cleared pad.
  ScriptRandomDraws({{31, 11}});
  Think();
  EXPECT_FALSE(Pressed(kButtonA) || Pressed(kButtonB)) << "11 is not below 11";
}

// ---- the chase --------------------------------------------------------------------------

struct ChaseCase {
  const char* name;
  int16_t state;
  int16_t dashing;
  int16_t facing;
  int dx, dy, dz;
  int16_t wantState;
  bool dropped;
  // The directions held after the think, in the fixed order that Pressing writes them.
  std::string pressed;  // U D R L
};

// Turns the direction buttons into one string, so a single comparison catches an unwanted press as
// well as a missing one.
std::string Pressing(const Actor& a) {
  std::string s;
  if (a.buttons[kButtonUp] != 0) s += 'U';
  if (a.buttons[kButtonDown] != 0) s += 'D';
  if (a.buttons[kButtonRight] != 0) s += 'R';
  if (a.buttons[kButtonLeft] != 0) s += 'L';
  return s;
}

// From 16 or more away he runs; within 15 a dash brakes into a skid and a slower racer walks in.
// The strike comes from the walk, at up to 15 across and 5 deep. A target 9 higher makes a dashing
// racer jump, 8 does not. Braking and striking drop the plan, while running, walking and jumping
// keep the chase.
TEST_F(CCCpuTest, TheChaseRunsAtTheTargetAndStrikesFromClose) {
  const ChaseCase cases[] = {
      {"dashing within 15 brakes", ActionState::Dash, 1, 1, 15, 0, 0, ActionState::Skid, true, ""},
      {"dashing at 16 runs on", ActionState::Dash, 1, 1, 16, 3, 0, ActionState::Dash, false, "D"},
      {"dashing away brakes", ActionState::Dash, 1, -1, 30, 0, 0, ActionState::Skid, true, ""},
      {"far and standing dashes", ActionState::Stand, 0, -1, 30, -2, 0, ActionState::Dash, false, "U"},
      {"close walks", ActionState::Stand, 0, 1, -15, 10, 0, ActionState::RaceWalk, false, "DL"},
      {"and strikes when near", ActionState::RaceWalk, 0, 1, 15, 5, -15, 226, true, "DR"},
      {"not 6 deep", ActionState::RaceWalk, 0, 1, 15, 6, 0, ActionState::RaceWalk, false, "DR"},
      {"9 higher: a jump", ActionState::Dash, 1, 1, 30, 0, 9, ActionState::MovingJump, false, ""},
      {"8 higher: no jump", ActionState::Dash, 1, 1, 30, 0, 8, ActionState::Dash, false, ""},
      {"in the air: toward him", ActionState::MovingJump, 0, 1, -40, 0, 0, ActionState::MovingJump, false, "L"},
  };
  for (const ChaseCase& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Chasing();
    me().actionState = c.state;
    me().stateFrame = 5;
    me().dashing = c.dashing;
    me().facing = c.facing;
    other().x = static_cast<int16_t>(me().x + c.dx);
    other().y = static_cast<int16_t>(me().y + c.dy);
    other().z = static_cast<int16_t>(me().z + c.dz);
    Think();
    EXPECT_EQ(me().actionState, c.wantState);
    EXPECT_EQ(me().cpuPlan, c.dropped ? kPlanMoveUnderWay : cc_plan::kChase);
    EXPECT_EQ(Pressing(me()), c.pressed);
  }
}

TEST_F(CCCpuTest, TheChaseThrowsTheTargetItHoldsAndEndsWithTheGrudge) {
  Chasing();
  // The racer he holds is the one he is chasing, so the chase has nothing left to do but throw
  // him.
  me().heldPlayer = 1;
  me().actionState = ActionState::RaceWalk;
  other().x = me().x;
  other().z = 30;  // carried overhead: no jump at him
  Think();
  EXPECT_EQ(me().actionState, 141);
  EXPECT_EQ(me().cpuPlan, kPlanMoveUnderWay);

  Fresh();
  Chasing();
  // The plan timer still has 100 to go, so the chase can end only because its grudge does.
  other().actionState = ActionState::Parked;
  Think();
  EXPECT_EQ(me().cpuMood, kMoodNone);
  // The grudge is settled before the plan is acted on, so the chase stops in this same think, and
  // the new plan is not picked until later.
  EXPECT_EQ(me().cpuPlan, cc_plan::kChoose) << "a chase without its grudge gives way to a new choice";
  EXPECT_EQ(me().actionState, ActionState::Stand);
}

}  // namespace

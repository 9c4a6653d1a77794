// The fighting CPU one think at a time: moods, the plan table by random band and
// difficulty, plan conduct, reaction windows and the dialogue slots.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/action_state.h"
#include "core/cpu/cpu_prologue.h"
#include "core/cpu/plain_cpu.h"
#include "modes/kk/kk_cpu.h"
#include "modes/kk_test_match.h"

namespace {

using Draws = RandomDrawScript;

// The choice the think makes when a plan is due.
void ChooseTargetAndPlan(KKCpu& cpu) {
  // The target comes first because the plan depends on the distance to it and on its state. The
  // scripted draws of the table tests count on this order too: without a mood, the target's draw
  // precedes the plan's.
  ChooseCpuTarget(cpu);
  ChooseKKCpuPlan(cpu);
}

// Player 0 is the CPU under test and player 1 its usual target. A test writes the actor's state,
// mood and plan directly, runs one think and reads back the plan, the buttons or the new state.
class KKCpuTest : public KKRingTest {
 protected:
  void SetUp() override {
    KKRingTest::SetUp();
    for (int16_t p = 0; p < 4; ++p) match_->settings.playerKind[p] = 2;
    // With dialogue off a think makes no draws for lines, so they cannot shift the scripted or
    // seeded sequences. The line tests switch it on again.
    match_->settings.cpuDialogue = 0;
    match_->settings.difficulty = 1;
    MakePlainCpu(me(), 0);
    // The target in the middle of the ring, the others at the back.
    match_->Place(1, 180, 90);
  }
  Actor& target() { return match_->actors[1]; }
  // One think for player 0 alone. It leaves the frame counter as it is, so tests that depend on
  // the frame number set it themselves.
  void Think() { match_->ThinkCpu(0); }
  bool Pressed(int button) { return me().buttons[button] != 0; }
  void Difficulty(int d) { match_->settings.difficulty = static_cast<int16_t>(d); }
};

// --- moods ---------------------------------------------------------------------------

TEST_F(KKCpuTest, RevengeOnTheAttackerIsNotRenewedByHisNextHit) {
  me().cpuParams[1] = 100;
  // The amount the mood timer loses in each think; the later checks subtract it.
  me().cpuParams[3] = 5;
  me().actionState = ActionState::FlinchFront;
  me().stateFrame = 1;
  me().lastAttacker = 2;
  Think();
  EXPECT_EQ(me().cpuMood, 1);
  EXPECT_EQ(me().cpuTarget, 2);
  // The think that sets the mood also ages it once, so a fresh timer of 2700 to 5400 is already 5
  // lower when it is read.
  EXPECT_GE(me().cpuMoodTimer, 2700 - 5);
  EXPECT_LE(me().cpuMoodTimer, 5400 - 5);
  const int16_t timer = me().cpuMoodTimer;
  // The flinch, its frame and the attacker are unchanged, so this think sees the same hit again. A
  // renewed mood would draw a new timer instead of losing just 5.
  Think();
  EXPECT_EQ(me().cpuMoodTimer, timer - 5) << "a second hit by the same attacker renews nothing";
}

TEST_F(KKCpuTest, NoMoodFromATeammateOrFromNobody) {
  me().cpuParams[1] = 100;
  me().actionState = ActionState::FlinchFront;
  me().stateFrame = 1;
  match_->actors[2].side = me().side;
  // In turn a fighter made a teammate above, no attacker at all, and the CPU itself.
  for (int16_t by : {int16_t{2}, kNoAttacker, int16_t{0}}) {
    me().lastAttacker = by;
    Think();
    EXPECT_EQ(me().cpuMood, 0) << "attacker " << by;
  }
}

TEST_F(KKCpuTest, AggressionNeedsVitalityAndEndsBelowThirty) {
  me().cpuParams[2] = 100;
  me().cpuFlag = 1;
  me().actionState = ActionState::FlinchFront;
  me().stateFrame = 1;
  me().lastAttacker = 2;
  me().vitality = 20;
  Think();
  EXPECT_EQ(me().cpuMood, 0) << "vitality 20 is never made aggressive";
  // Only the vitality changes between the two thinks, so the mood at 40 shows that vitality alone
  // held it back at 20.
  me().vitality = 40;
  Think();
  ASSERT_EQ(me().cpuMood, 2);
  EXPECT_EQ(me().cpuTarget, 2);
  // The flinch is moved on from the frame that counted as a hit, so the next think deals with the
  // running mood and not with a new one.
  me().stateFrame = 5;
  me().vitality = 29;
  Think();
  EXPECT_EQ(me().cpuMood, 0) << "an aggressive CPU at 29 drops the mood at once";
  EXPECT_EQ(me().cpuMoodTimer, 0);
}

TEST_F(KKCpuTest, BlindedCpuWandersAndRecoversBelowNinetyFrames) {
  me().cpuMood = 3;
  // This mood does not end by its own timer here: the think below drops it once blindTimer is down
  // to 89.
  me().cpuMoodTimer = -1;
  me().blindTimer = 200;
  me().cpuPlan = 0;
  me().actionState = ActionState::Stand;
  Think();
  EXPECT_EQ(me().cpuPlan, 20);
  EXPECT_GE(me().cpuPlanTimer, 0);
  EXPECT_LE(me().cpuPlanTimer, 140);
  EXPECT_EQ(me().actionState, ActionState::Dash) << "wanders at a run";
  me().blindTimer = 89;
  Think();
  EXPECT_EQ(me().cpuMood, 0);
  EXPECT_EQ(me().cpuPlan, kPlanMoveUnderWay);
}

TEST_F(KKCpuTest, VitalityLeaderIsHuntedOnlyOnTheHigherDifficulties) {
  // Player 0 is third; player 2 far ahead.
  me().vitality = 100;
  // The order is 255, 120, 100, 80, which puts the CPU third and the leader 135 ahead of the
  // present target.
  target().vitality = 120;
  match_->actors[2].vitality = 255;
  match_->actors[3].vitality = 80;
  for (int d = 0; d < 4; ++d) {
    Difficulty(d);
    // Mood, timer and target are put back for each difficulty; otherwise the hunt begun at 2 would
    // still be running at 3 and prove nothing.
    me().cpuMood = 0;
    me().cpuMoodTimer = 0;
    me().cpuTarget = 1;
    KKCpu cpu(*match_, 0);
    ChooseTargetAndPlan(cpu);
    if (d <= 1) {
      EXPECT_EQ(me().cpuMood, 0) << "difficulty " << d;
    } else {
      EXPECT_EQ(me().cpuMood, 1) << "difficulty " << d;
      EXPECT_EQ(me().cpuTarget, 2) << "difficulty " << d;
      // The choice is called directly and not through a think, so no ageing has to be allowed for
      // in these bounds.
      EXPECT_GE(me().cpuMoodTimer, 1350);
      EXPECT_LE(me().cpuMoodTimer, 4050);
    }
  }
}

// --- the plan table --------------------------------------------------------------------

struct PlanCase {
  // One row of a plan table: the text names the case, d is the difficulty, r the scripted plan
  // draw from 0 to 99, and the last two fields are the exact plan and timer expected.
  const char* what;
  int d;
  int16_t mood;
  int r;
  int16_t plan;
  int16_t timer;
};

TEST_F(KKCpuTest, PlanChoiceByRandomBandDifficultyAndMood) {
  // Rising bounds of the random bands for a near target without a mood. A draw belongs to the
  // first bound above it: 9 is under 10 and gives plan 4, 50 lies between 30 and 70 and gives plan
  // 11, and 95 is past them all and falls through to plan 1.
  const int16_t near[8] = {10, 12, 17, 30, 70, 75, 85, 90};
  // The draws sit at the edges of the bands. In revenge at difficulty 1 the last bound is 10 + 70
  // = 80, so 79 still gives plan 14 and 80 falls through. The timer of the fallback plan 1 shrinks
  // by 15 for each difficulty: 45 at 0, 30 at 1, 0 at 3.
  const PlanCase cases[] = {
      {"near, table", 1, 0, 50, 11, -1},
      {"near, table, first band", 1, 0, 9, 4, 30},
      {"near, table, past every bound", 0, 0, 95, 1, 45},
      {"near, table, past every bound", 3, 0, 95, 1, 0},
      {"near, revenge b3", 1, 1, 5, 15, 15},
      {"near, revenge b4 = 10d + 45", 1, 1, 54, 11, -1},
      {"near, revenge b6 = 10d + 60", 1, 1, 60, 13, -1},
      {"near, revenge b7 = 10d + 70", 1, 1, 79, 14, -1},
      {"near, revenge past b7", 1, 1, 80, 1, 30},
      {"near, aggressive b0", 2, 2, 29, 4, 30},
      {"near, aggressive b1 = 10d + 60", 2, 2, 79, 5, 60},
  };
  for (const PlanCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.what << ", d " << c.d << ", r " << c.r);
    Difficulty(c.d);
    // Row 1 of the choice tables is the one for a near target; row 0 serves a far one.
    for (int k = 0; k < 8; ++k) me().cpuChoiceTables[1][k] = near[k];
    // Mood, timer and target are written anew for each case, because the choice made for the row
    // before may have changed them.
    me().cpuMood = c.mood;
    me().cpuMoodTimer = c.mood ? 3000 : 0;
    me().cpuTarget = 1;
    match_->Place(0, 160, 90);  // 20 from the target: near
    // Without a mood the target choice draws first.
    ScriptRandomDraws(c.mood ? Draws{{99, c.r}} : Draws{{99, -1}, {99, c.r}});
    KKCpu cpu(*match_, 0);
    ChooseTargetAndPlan(cpu);
    EXPECT_EQ(me().cpuPlan, c.plan);
    EXPECT_EQ(me().cpuPlanTimer, c.timer);
    EXPECT_EQ(me().actionState, ActionState::Stand) << "the choice stands the CPU up";
  }
}

TEST_F(KKCpuTest, PlanChoiceForFarDownedAndArmed) {
  // Paired rows pin both sides of a bound. Aggressive at difficulty 2 has 20 + 20 = 40, so 39
  // attacks and 40 does not; the kind 5 item at difficulty 1 has 20 + 30 = 50, so 49 uses it and
  // 50 does not.
  const PlanCase cases[] = {
      {"far, aggressive b2 = 10d + 20", 2, 2, 39, 4, 30},
      {"far, aggressive past b2", 2, 2, 40, 1, 15},
      {"downed with ability 18, r < (d + 2) * 20", 0, 0, 39, 18, -1},
      {"downed with ability 18, r at the bound", 0, 0, 40, 1, 45},
      {"kind 2 rod, r < 75", 1, 0, 70, 11, -1},
      {"kind 2 rod, r < 80", 1, 0, 78, 19, -1},
      {"kind 2 rod, past 80", 1, 0, 85, 1, 30},
      {"kind 5 item, r < 20d + 30", 1, 0, 49, 11, -1},
      {"kind 5 item, at the bound", 1, 0, 50, 1, 30},
  };
  for (const PlanCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.what << ", d " << c.d << ", r " << c.r);
    Difficulty(c.d);
    me().cpuMood = c.mood;
    me().cpuMoodTimer = c.mood ? 3000 : 0;
    me().cpuTarget = 1;
    // Hands, ability and the target's stance go back to neutral first, so a downed or armed row
    // cannot leak into the next one.
    me().carriedKind = 0;
    me().abilities[18] = 0;
    target().actionState = ActionState::Stand;
    match_->Place(0, 100, 90);  // 80 from the target: far
    const std::string what = c.what;
    // The row's text also selects its setup: it must begin with "downed" or "kind", and the
    // character at index 5 gives the item kind. Rewording a row can therefore change what it
    // tests.
    if (what.rfind("downed", 0) == 0) {
      me().abilities[18] = 1;
      target().actionState = ActionState::Downed;
    } else if (what.rfind("kind", 0) == 0) {
      const int16_t kind = what[5] == '2' ? 2 : 5;
      me().carriedKind = kind;
      me().carriedItem = 4;
      // The carried kind is kept both on the actor and on the item in slot 4, and the two have to
      // agree.
      match_->items[4].kind = kind;
      match_->items[4].charge = 50;
    }
    ScriptRandomDraws(c.mood ? Draws{{99, c.r}} : Draws{{99, -1}, {99, c.r}});
    KKCpu cpu(*match_, 0);
    ChooseTargetAndPlan(cpu);
    EXPECT_EQ(me().cpuPlan, c.plan);
    EXPECT_EQ(me().cpuPlanTimer, c.timer);
  }
}

TEST_F(KKCpuTest, WithoutArmedAttacksACarrierChoosesAsIfEmptyHanded) {
  me().carriedKind = 5;
  me().carriedItem = 4;
  match_->items[4].kind = 5;
  match_->items[4].charge = 3;
  me().cpuChoiceTables[0][0] = 100;  // far, empty-handed: always plan 2
  match_->Place(0, 100, 90);
  KKCpu cpu(*match_, 0);
  ChooseTargetAndPlan(cpu);
  // A bound of 100 lies above every draw, so an empty-handed choice would surely give plan 2.
  // Plans 11 and 1 are the two outcomes for a kind 5 carrier, and both pass because the draw is
  // left open.
  EXPECT_TRUE(me().cpuPlan == 11 || me().cpuPlan == 1) << "plan " << me().cpuPlan;
}

TEST_F(KKCpuTest, ALowRodIsUsedAtOnceOnTheHigherDifficulties) {
  me().carriedKind = 2;
  me().carriedItem = 4;
  match_->items[4].kind = 2;
  match_->items[4].charge = 20;
  for (int d : {1, 2}) {
    Difficulty(d);
    KKCpu cpu(*match_, 0);
    ChooseTargetAndPlan(cpu);
    if (d == 2) {
      EXPECT_EQ(me().cpuPlan, 16);
    } else {
      // Below difficulty 2 the plan is left to the random draw, so only plan 16 can be ruled out.
      EXPECT_NE(me().cpuPlan, 16);
    }
  }
}

TEST_F(KKCpuTest, PlanTimerRunsOutIntoANewChoice) {
  me().cpuPlan = 4;
  me().cpuPlanTimer = 2;
  me().actionState = ActionState::Walk;
  Think();
  EXPECT_EQ(me().cpuPlan, 4);
  EXPECT_EQ(me().cpuPlanTimer, 1);
  Think();
  // The second think counts the timer down to 0 and picks a new plan in the same call. The check
  // relies on the fixture's difficulty of 1, where even the fallback plan 1 gets 30; at difficulty
  // 3 that plan starts with a timer of 0.
  EXPECT_NE(me().cpuPlanTimer, 0) << "timer 0 chooses again at once";
}

// --- plan conduct ----------------------------------------------------------------------

TEST_F(KKCpuTest, DashStrikeReachesAtTwentyNine) {
  for (int gap : {29, 30}) {
    SCOPED_TRACE(testing::Message() << "dx " << gap);
    match_->Place(0, 150, 90);
    // The target is also 14 off in depth, so the strike must reach although the two do not stand
    // level.
    match_->Place(1, static_cast<int16_t>(150 + gap), 104);
    // State, plan and timer are restored for each gap, because the strike at 29 replaces the dash
    // and the plan.
    me().actionState = ActionState::Dash;
    me().stateFrame = 5;
    me().facing = 1;
    me().cpuPlan = 3;
    me().cpuPlanTimer = 30;
    Think();
    if (gap == 29) {
      EXPECT_TRUE(me().actionState == ActionState::StrikeA || me().actionState == ActionState::StrikeB)
          << "state " << me().actionState;
      EXPECT_EQ(me().cpuPlan, kPlanMoveUnderWay);
      EXPECT_EQ(me().dashing, 1) << "a dashing strike";
    } else {
      EXPECT_EQ(me().actionState, ActionState::Dash);
      EXPECT_EQ(me().cpuPlan, 3);
    }
  }
}

TEST_F(KKCpuTest, CarriedStrikeFallsBackWhileItsStateHasNoCode) {
  match_->Place(1, 170, 90);
  me().carriedKind = 1;
  me().carriedItem = 4;
  me().actionState = ActionState::Dash;
  me().cpuPlan = 3;
  me().cpuPlanTimer = 30;
  Think();
  EXPECT_EQ(me().actionState, 111)
      << "the carried strike, or the plain strike a human gets";
  {
    // The first think left the dash for state 111, so dash and plan are set again while the item
    // stays in hand. The second think must come to the same strike.
    me().actionState = ActionState::Dash;
    me().cpuPlan = 3;
    Think();
    EXPECT_EQ(me().actionState, 111);
  }
}

TEST_F(KKCpuTest, WalkUpTurnsIntoShootingOnceAShotIsInStock) {
  me().actionState = ActionState::Stand;
  me().cpuPlan = 2;
  me().cpuPlanTimer = 30;
  // A shot in stock switches plan 2 to plan 19 within this think. The new plan is not acted on
  // yet, which is why no button may be down.
  me().specialShots = 1;
  match_->Place(1, 250, 90);
  Think();
  EXPECT_EQ(me().cpuPlan, 19);
  EXPECT_EQ(me().actionState, ActionState::Stand) << "without moving";
  for (int b = 0; b < 6; ++b) EXPECT_FALSE(Pressed(b)) << "button " << b;
}

TEST_F(KKCpuTest, WalkUpPressesTowardTheTarget) {
  me().actionState = ActionState::Stand;
  me().cpuPlan = 2;
  me().cpuPlanTimer = 30;
  // The target is to the right and at a smaller y, and smaller y is up, so the walk has to be
  // diagonal.
  match_->Place(1, 250, 80);
  Think();
  EXPECT_EQ(me().actionState, ActionState::Walk);
  EXPECT_TRUE(Pressed(kButtonRight));
  EXPECT_TRUE(Pressed(kButtonUp));
  EXPECT_EQ(me().facing, 1);
}

TEST_F(KKCpuTest, BackOffAndShootFiresNearAWallWhateverTheDepth) {
  // x + y = 147: 20 px from the left wall line x = 127 - y.
  match_->Place(0, 77, 70);
  // The two are 40 apart in depth, so a CPU that first lined up with its target would not fire
  // here.
  match_->Place(1, 250, 30);
  me().actionState = ActionState::Dash;
  me().cpuPlan = 19;
  me().cpuPlanTimer = -1;
  Think();
  EXPECT_EQ(me().actionState, ActionState::StrikeA);
  EXPECT_EQ(me().cpuPlan, kPlanMoveUnderWay);
  EXPECT_EQ(me().facing, 1) << "faces the target to fire";
}

TEST_F(KKCpuTest, CarryOutThrowsOnlyOnTheDifficultysShareOfFrames) {
  for (int d : {0, 3}) {
    SCOPED_TRACE(testing::Message() << "difficulty " << d);
    Difficulty(d);
    const int limit = d * d;
    // The draw at the limit still throws and the next one does not: 0 and 1 at difficulty 0, 9 and
    // 10 at difficulty 3. Out of 0 to 19 that is one frame in twenty against ten in twenty.
    for (int draw : {limit, limit + 1}) {
      // A throw changes the state, so position, hold and plan are set up again for each draw.
      match_->Place(0, 80, 111);
      me().heldPlayer = 1;
      me().actionState = ActionState::Walk;
      me().cpuPlan = 21;
      me().cpuPlanTimer = -1;
      ScriptRandomDraws({{19, draw}});
      Think();
      if (draw <= limit) {
        EXPECT_EQ(me().actionState, 141) << "draw " << draw;
        EXPECT_EQ(me().facing, -1) << "thrown out over the left side";
      } else {
        EXPECT_EQ(me().actionState, ActionState::Walk) << "draw " << draw;
      }
    }
  }
}

TEST_F(KKCpuTest, JumpAtCorrectsEightPixelsEarlyOnlyOnDifficultyTwo) {
  for (int d : {1, 2}) {
    SCOPED_TRACE(testing::Message() << "difficulty " << d);
    Difficulty(d);
    match_->Place(0, 150, 90);
    match_->Place(1, 160, 90);
    me().actionState = ActionState::MovingJump;
    me().stateFrame = 5;
    me().vx = 1.5;
    me().facing = 1;
    me().cpuPlan = 13;
    Think();
    EXPECT_TRUE(Pressed(kButtonA) && Pressed(kButtonB)) << "the higher jump";
    // Flying right at 1.5 a frame and 10 px short, the CPU already steers back on difficulty 1 but
    // still holds its course on difficulty 2.
    EXPECT_EQ(Pressed(kButtonLeft), d != 2) << "10 px short of the target";
  }
}

TEST_F(KKCpuTest, FetchPrefersAChargedKindFiveItem) {
  // The kind 1 item lies 30 to the left, the kind 5 item 80 to the right. With charge 3 the
  // farther one wins; with charge 0 it loses its preference and the nearer one is fetched.
  for (int16_t charge : {0, 3}) {
    SCOPED_TRACE(testing::Message() << "charge " << charge);
    match_->Place(0, 150, 90);
    match_->items[0] = Item{};
    match_->items[0].kind = 1;
    match_->items[0].state = ItemState::Lying;
    match_->items[0].x = 120;
    match_->items[0].y = 90;
    match_->items[1] = Item{};
    match_->items[1].kind = 5;
    match_->items[1].charge = charge;
    match_->items[1].state = ItemState::Lying;
    match_->items[1].x = 230;
    match_->items[1].y = 90;
    me().actionState = ActionState::Dash;
    me().stateFrame = 5;
    me().facing = 1;
    me().cpuPlan = 7;
    me().cpuPlanTimer = 120;
    Think();
    EXPECT_EQ(me().facing, charge > 0 ? 1 : -1) << "turned toward the item it goes for";
  }
}

TEST_F(KKCpuTest, EdgeOfTheRingFloorSendsTheCpuBack) {
  // y - x - 72 within 32 of the left floor edge.
  match_->Place(0, 60, 120);
  // At (60, 120) the edge distance y - x - 72 is -12, well within 32. Plan 4 still has 30 frames
  // to run, so the change to plan 17 comes from the edge and not from an expired timer.
  me().actionState = ActionState::Walk;
  me().cpuPlan = 4;
  me().cpuPlanTimer = 30;
  Think();
  EXPECT_EQ(me().cpuPlan, 17);
  EXPECT_LE(me().cpuPlanTimer, 25);
  // The buttons are read after another think, when plan 17 is already in force.
  Think();
  EXPECT_TRUE(Pressed(kButtonUp));
  EXPECT_TRUE(Pressed(kButtonRight)) << "back toward the middle";
}

// --- reactions -------------------------------------------------------------------------

TEST_F(KKCpuTest, DownedCpuMashesOnItsDifficultysShareOfFrames) {
  me().actionState = ActionState::Downed;
  me().downCounter = 50;
  for (int d : {0, 3}) {
    SCOPED_TRACE(testing::Message() << "difficulty " << d);
    Difficulty(d);
    headless::SetRandomSeed(99);
    std::vector<bool> expected;
    // The expected presses come from replaying the CPU's own draws. A draw below d * d + 2 mashes,
    // so the bound is 2 at difficulty 0 and 11 at difficulty 3.
    for (int n = 0; n < 64; ++n) expected.push_back(RandomUpTo(31) < d * d + 2);
    // The same seed again, so draw n belongs to frame n. This holds only while a downed think
    // makes exactly one draw; a further one would shift every later frame.
    headless::SetRandomSeed(99);
    for (int n = 0; n < 64; ++n) {
      // The parity of the frame picks the button, A on even and B on odd frames, so the counter
      // must advance between thinks.
      match_->frameCount += 1;
      Think();
      const bool even = match_->frameCount % 2 == 0;
      EXPECT_EQ(Pressed(kButtonA), expected[n] && even) << "frame " << n;
      EXPECT_EQ(Pressed(kButtonB), expected[n] && !even) << "frame " << n;
    }
  }
}

// The downed CPU steers toward its target whether it mashes or rests; a held direction
// is what makes a fighter with ability 53 rise by the teleport (318).
TEST_F(KKCpuTest, DownedCpuSteersAndRisesByTheTeleportWithAbility53) {
  // A counter of 1800 counts as rested and 50 as still mashing. The last row shows that the
  // ability alone does not cut the rest short.
  const struct {
    const char* what;
    bool teleport;
    int16_t downCounter;
    int16_t stateAfter;
  } cases[] = {
      {"rested, with ability 53", true, 1800, 318},
      {"rested, without it", false, 1800, ActionState::GetUp},
      {"still mashing, with ability 53", true, 50, ActionState::Downed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    me().abilities[53] = c.teleport ? 1 : 0;
    // The first two rows end in a rise, so the downed state is set up again for each row.
    me().actionState = ActionState::Downed;
    me().stateFrame = 30;
    me().downCounter = c.downCounter;
    me().z = 0;
    match_->frameCount += 1;
    Think();
    EXPECT_TRUE(Pressed(kButtonRight)) << "toward the target, who lies to the right";
    // The think only holds the direction. The actor update turns it into a rise, so both calls are
    // needed, in this order.
    match_->UpdateActor(0, 1, 2, 3);
    EXPECT_EQ(me().actionState, c.stateAfter);
  }
}

TEST_F(KKCpuTest, JumpsAreHeldHighAndAimedWindowsCloseOnTime) {
  me().actionState = ActionState::Jump;
  Think();
  EXPECT_TRUE(Pressed(kButtonA) && Pressed(kButtonB));

  // 406: A while frames <= (6 - d) * 5 and |dx| < (17 - d) * 5.
  struct Window {
    int d;
    int32_t frame;
    int dx;
    bool press;
  };
  // The rows sit on both edges of the window. Difficulty 0 allows frames up to 30 and distances
  // under 85; difficulty 3 allows frames up to 15 and distances under 70, so 69 presses and 70
  // does not.
  const Window windows[] = {{0, 30, 20, true}, {0, 31, 20, false}, {3, 15, 20, true},
                            {3, 16, 20, false}, {3, 10, 69, true},  {3, 10, 70, false}};
  for (const Window& w : windows) {
    SCOPED_TRACE(testing::Message() << "d " << w.d << " frame " << w.frame << " dx " << w.dx);
    Difficulty(w.d);
    match_->Place(1, static_cast<int16_t>(150 + w.dx), 90);
    me().actionState = 406;
    me().stateFrame = w.frame;
    // Facing away at first, so a press must also turn the CPU toward the target on its right.
    me().facing = -1;
    Think();
    EXPECT_EQ(Pressed(kButtonA), w.press);
    if (w.press) {
      EXPECT_EQ(me().facing, 1);
    }
  }
}

TEST_F(KKCpuTest, SpinStopsPressingOnceAHitIsUsed) {
  match_->Place(1, 170, 90);
  me().actionState = 444;
  me().stateFrame = 10;
  me().facing = 1;
  for (int16_t& m : me().mayHit) m = 1;
  Think();
  EXPECT_TRUE(Pressed(kButtonA));
  // Only the entry of player 1, the target in reach, is used up; the other three stay open. The
  // state frame is the same, so this entry alone stops the pressing.
  me().mayHit[1] = 0;
  Think();
  EXPECT_FALSE(Pressed(kButtonA));
}

// --- dialogue lines --------------------------------------------------------------------

class KKCpuLineTest : public KKCpuTest {
 protected:
  void SetUp() override {
    KKCpuTest::SetUp();
    match_->settings.cpuDialogue = 1;
    me().name = u"ぬ";
    // Lines left over from the setup are emptied, so any text that appears comes from a line the
    // test has set.
    for (auto& line : me().dialogueLines) line.clear();
  }
  void Line(int k, const char16_t* text) { me().dialogueLines[k] = text; }
};

TEST_F(KKCpuLineTest, OptionOffSaysNothingAndDrawsNothing) {
  match_->settings.cpuDialogue = 0;
  Line(5, u"あ");
  me().actionState = 51;
  me().stateFrame = 2;
  headless::SetRandomSeed(5);
  // The first number after the seed is noted and the seed set again. If the think draws anything
  // at all, the next number is no longer this one.
  const int first = RandomUpTo(1000);
  headless::SetRandomSeed(5);
  Think();
  EXPECT_EQ(match_->messageFrames[0], 0);
  EXPECT_EQ(match_->messageFrames[1], 0);
  EXPECT_EQ(RandomUpTo(1000), first) << "no draw for lines";
}

TEST_F(KKCpuLineTest, LastTeamStandingSpeaksOnceForNineNineNine) {
  Line(7, u"かち");
  for (int16_t p = 1; p < 4; ++p) match_->actors[p].actionState = ActionState::Out;
  // The last-standing check runs on frames divisible by six: 12 and 18 reach it, 19 further down
  // does not.
  match_->frameCount = 12;
  Think();
  // Either slot may take the line, so the test looks up which one did.
  int slot = match_->messageSpeaker[0] == 0 ? 0 : 1;
  ASSERT_EQ(match_->messageSpeaker[slot], 0);
  EXPECT_EQ(match_->messageFrames[slot], 999);
  EXPECT_EQ(match_->messageText[slot], u"ぬかち");
  // 40 serves as a marker: saying the line again on frame 18 would start it afresh and lose this
  // age.
  match_->messageAge[slot] = 40;
  match_->frameCount = 18;
  Think();
  EXPECT_EQ(match_->messageAge[slot], 40) << "not repeated while on screen";
  EXPECT_EQ(match_->messageFrames[1 - slot], 0);
  match_->frameCount = 19;
  // The flinch has a line to say and is on a frame for it, so only the CPU's own line still on
  // screen keeps the other slot empty.
  Line(2, u"い");
  me().actionState = ActionState::FlinchFront;
  me().stateFrame = 3;
  Think();
  EXPECT_EQ(match_->messageFrames[1 - slot], 0) << "only on frames of six the flag is seen; own line on screen";
}

TEST_F(KKCpuLineTest, KnockedOutReplacesItsOwnLineButNotOthers) {
  Line(11, u"まけ");
  me().actionState = ActionState::KnockedOut;
  me().stateFrame = 3;
  match_->messageText[0] = u"old";
  // Both slots are taken, slot 0 by the CPU itself and slot 1 by player 2. The older text must
  // give way because of its owner, although no slot is free.
  match_->messageSpeaker[0] = 0;
  match_->messageFrames[0] = 270;
  match_->messageAge[0] = 30;
  match_->messageSpeaker[1] = 2;
  match_->messageFrames[1] = 270;
  match_->messageAge[1] = 10;
  Think();
  EXPECT_EQ(match_->messageText[0], u"ぬまけ");
  EXPECT_EQ(match_->messageSpeaker[0], 0);
  EXPECT_EQ(match_->messageFrames[0], 270);

  match_->messageText[0] = u"other";
  // Slot 0 now belongs to player 3, so neither slot is the CPU's own and the knockout line finds
  // no place.
  match_->messageSpeaker[0] = 3;
  Think();
  EXPECT_EQ(match_->messageText[0], u"other") << "both slots busy with others: nothing";
  EXPECT_EQ(match_->messageText[1], u"");
}

TEST_F(KKCpuLineTest, KnockedOutFallsFromLineSixToEighteen) {
  Line(18, u"くっ");
  Line(11, u"まけ");
  me().actionState = ActionState::KnockedOut;
  me().stateFrame = 3;
  ScriptRandomDraws({{19, 14}});
  Think();
  EXPECT_EQ(match_->messageText[0], u"ぬくっ");
  // The slot is freed so that the second text lands in slot 0 again and cannot be mistaken for the
  // first.
  match_->messageFrames[0] = 0;
  match_->messageSpeaker[0] = kNoSpeaker;
  ScriptRandomDraws({{19, 17}});
  Think();
  EXPECT_EQ(match_->messageText[0], u"ぬまけ") << "past 16: line 11";
}

TEST_F(KKCpuLineTest, StateLinesNeedTheirFrameAndALine) {
  me().actionState = 471;
  me().stateFrame = 2;
  ScriptRandomDraws({{1, 0}});
  Think();
  EXPECT_EQ(match_->messageFrames[0], 0) << "line 10 empty: nothing";
  Line(10, u"それ");
  ScriptRandomDraws({{1, 0}});
  Think();
  EXPECT_EQ(match_->messageText[0], u"ぬそれ");
  EXPECT_EQ(match_->messageSpeaker[0], 0);
}

TEST_F(KKCpuLineTest, RevengeCallsOutBeforeTheStateLines) {
  Line(8, u"よくも");
  Line(2, u"いた");
  me().cpuParams[1] = 100;
  me().actionState = ActionState::FlinchFront;
  me().stateFrame = 1;
  me().lastAttacker = 2;
  // The revenge draw and its timer, then the line's chance.
  for (int chance : {2, 3}) {
    SCOPED_TRACE(testing::Message() << "draw " << chance);
    // The mood is cleared because a second hit by the same attacker would not start revenge again,
    // and the call-out depends on that start.
    me().cpuMood = 0;
    match_->messageFrames[0] = 0;
    match_->messageSpeaker[0] = kNoSpeaker;
    // The script follows the order of the draws inside the think. The entries of -1 hold the
    // places of the revenge draw and its timer, whose values do not matter here.
    ScriptRandomDraws({{99, -1}, {2700, -1}, {4, chance}});
    Think();
    if (chance <= 2) {
      EXPECT_EQ(match_->messageText[0], u"ぬよくも");
    } else {
      EXPECT_EQ(match_->messageFrames[0], 0) << "no line: the flinch lines wait for frame 3";
    }
  }
}

TEST_F(KKCpuLineTest, NothingWhileItsOwnLineIsUp) {
  Line(10, u"それ");
  match_->messageSpeaker[1] = 0;
  match_->messageFrames[1] = 100;
  me().actionState = 471;
  me().stateFrame = 2;
  ScriptRandomDraws({{1, 0}});
  Think();
  EXPECT_EQ(match_->messageFrames[0], 0);
}

}  // namespace

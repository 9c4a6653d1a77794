// The danmaku CPU carrying out a plan, reacting while a move runs, and speaking through
// its think.
#include <gtest/gtest.h>

#include "modes/dg/dg_cpu.h"
#include "modes/dg_cpu_test.h"
#include "platform/headless.h"

namespace {

// Each test places the players, sets player 0's plan and state, runs a single step and reads back
// the buttons, state and plan. The step works through a DGCpu built afresh, so whatever lasts from
// one step to the next lives in the match.
class DGCpuConductTest : public DGCpuTest {
 protected:
  // One conduct step of the current plan, on a fresh pad.
  void Run() {
    // Buttons from an earlier step would otherwise still count as pressed in the checks.
    ClearPad();
    DGCpu cpu(*match_, 0);
    RunDGCpuPlan(cpu);
  }
  // The same single step for the reaction to a move already running, which the tests use with
  // kPlanMoveUnderWay.
  void React() {
    ClearPad();
    DGCpu cpu(*match_, 0);
    RunDGCpuReaction(cpu);
  }
  // The state's frame goes back to 0 here, so a test that needs a later frame must set it after
  // this call.
  void OnFoot(int16_t plan, int16_t state = ActionState::Stand) {
    me().actionState = state;
    me().stateFrame = 0;
    me().cpuPlan = plan;
    me().cpuPlanTimer = 20;
  }
  void InFlight(int16_t plan) { OnFoot(plan, ActionState::Hover); }
};

TEST_F(DGCpuConductTest, FlightPlansLeftOverOnLandingAreDroppedAtOnce) {
  for (int16_t plan : {6, 15}) {
    Place(100, 0, 200, 0);
    OnFoot(plan, ActionState::GroundWalk);
    // A count other than 0 makes it visible that dropping the plan also restarts the state.
    me().stateFrame = 7;
    Run();
    EXPECT_EQ(me().cpuPlan, kPlanMoveUnderWay) << "plan " << plan;
    EXPECT_EQ(me().stateFrame, 0);
    EXPECT_EQ(me().cpuPlanTimer, 20) << "the timer runs on";
  }
}

TEST_F(DGCpuConductTest, ApproachEndsByBothDistancesInTheAirByXAlone) {
  struct Case {
    bool flying;
    int16_t tx, tz;
    int16_t plan;
  };
  // In the air the plan ends only when x is less than 35 away and height less than 30: 34 and 29
  // end it, while 35 level or 20 across and 30 up do not. On foot x alone decides, 29 ending it
  // and 30 not.
  const Case cases[] = {
      {true, 134, 89, 0}, {true, 135, 60, 2}, {true, 120, 90, 2},
      {false, 129, 0, 0}, {false, 130, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.flying ? "flying" : "on foot") << " to " << c.tx << ", " << c.tz);
    if (c.flying) {
      Place(100, 60, c.tx, c.tz);
      InFlight(2);
    } else {
      Place(100, 0, c.tx, 0);
      OnFoot(2);
    }
    Run();
    EXPECT_EQ(me().cpuPlan, c.plan);
    // The step that ends the plan still presses toward the target and sets the moving state.
    EXPECT_TRUE(Pressed(kButtonRight));
    EXPECT_EQ(me().actionState, c.flying ? ActionState::Fly : ActionState::GroundWalk);
    if (c.flying) {
      EXPECT_EQ(Pressed(kButtonUp), c.tz > 60) << "up only toward a higher target";
    }
  }
}

TEST_F(DGCpuConductTest, KeepApartPressesAwayAlongXAndAwayFromTheTargetsHeight) {
  Place(100, 60, 30, 40);  // 70 to the left and lower
  InFlight(15);
  Run();
  EXPECT_TRUE(Pressed(kButtonRight));
  EXPECT_EQ(me().facing, 1);
  EXPECT_TRUE(Pressed(kButtonUp)) << "the target is lower: up, away from it";
  EXPECT_EQ(me().cpuPlan, 15);
  // Plan and flying state carry over from the step above; only the places change. At equal height
  // there is no side to press away to, and the plan gives way to a new choice.
  Place(100, 60, 19, 60);  // 81 away and level
  Run();
  EXPECT_FALSE(Pressed(kButtonRight) || Pressed(kButtonLeft));
  EXPECT_EQ(me().cpuPlan, 0) << "level with the target the plan ends";
}

TEST_F(DGCpuConductTest, AJumpAtTheTargetTurnsBackByTheDifficultysMargin) {
  struct Case {
    int d;
    int16_t tx;
    bool turns;
  };
  // The target is still ahead when he turns back. On difficulty 2 he turns with 7 left but not 8,
  // on difficulty 1 with 15 but not 16; difficulty 3 does not turn at 16.
  for (const Case& c : {Case{2, 107, true}, Case{2, 108, false}, Case{1, 115, true}, Case{1, 116, false},
                        Case{3, 116, false}}) {
    SCOPED_TRACE(testing::Message() << "d " << c.d << ", target at " << c.tx);
    Difficulty(c.d);
    Place(100, 0, c.tx, 0);
    OnFoot(13, ActionState::MovingJump);
    // Set after OnFoot, which would put it back to 0.
    me().stateFrame = 5;
    me().vx = 2;
    me().facing = 1;
    Run();
    EXPECT_TRUE(Pressed(kButtonA) && Pressed(kButtonB)) << "held through the early jump";
    EXPECT_EQ(Pressed(kButtonLeft), c.turns);
    EXPECT_EQ(me().facing, c.turns ? -1 : 1);
  }
}

TEST_F(DGCpuConductTest, OnFrameTenAJumpTakesToTheAirOrAttacksWhateverTheDistance) {
  // The two draws sit on either side of the limit: 2 takes to the air and 3 attacks, with the
  // target 260 away both times.
  for (int draw : {2, 3}) {
    SCOPED_TRACE(testing::Message() << "draw " << draw);
    Place(100, 0, 360, 0);
    OnFoot(13, ActionState::MovingJump);
    me().stateFrame = 10;
    ScriptRandomDraws({{9, draw}, {25, 0}});
    Run();
    if (draw < 3) {
      EXPECT_EQ(me().actionState, ActionState::Hover);
      EXPECT_EQ(me().cpuPlan, 0) << "a new choice, in the air";
    } else {
      EXPECT_EQ(me().actionState, 208) << "r 0 < 4B";
      EXPECT_EQ(me().cpuPlan, kPlanMoveUnderWay);
    }
  }
}

TEST_F(DGCpuConductTest, BackingOffToThrowEndsFarAndLevelEvenEmptyHanded) {
  // The plan ends at 96 apart and goes on at 95. While it goes on he dashes with his back to the
  // target; on ending he turns to face it, though he carries nothing to throw.
  for (int16_t tx : {196, 195}) {
    Place(100, 0, tx, 0);
    OnFoot(19);
    me().facing = 1;
    Run();
    EXPECT_EQ(me().actionState, ActionState::Dash);
    EXPECT_EQ(me().facing, tx > 195 ? 1 : -1) << "turned away, then facing the target once it ends";
    EXPECT_EQ(me().cpuPlan, tx > 195 ? kPlanMoveUnderWay : 19) << "target at " << tx;
  }
}

TEST_F(DGCpuConductTest, FetchTakesTheFavouredItemElseTheNearest) {
  struct Case {
    const char* what;
    int16_t farKind, charge, ability;
    int16_t facing;  // toward the item fetched
  };
  // A plain item lies 40 to the left and the one under test 100 to the right, so facing 1 means
  // the farther item was preferred and -1 that the nearest was taken.
  const Case cases[] = {
      {"an empty kind 5 is not favoured", 5, 0, 0, -1},
      {"a charged kind 5 is, however far", 5, 3, 0, 1},
      {"kind 3 for a character who favours it", 3, 0, 16, 1},
      {"kind 4 for one who does not", 4, 0, 16, -1},
      {"kind 6 by ability 60", 6, 0, 60, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Abilities stay on the player between rows, so the last row's must be cleared or it would
    // favour the wrong kind.
    for (uint8_t& ab : me().abilities) ab = 0;
    if (c.ability) me().abilities[c.ability] = 1;
    LayItem(0, 1, 60);  // 40 to the left
    LayItem(5, c.farKind, 200, c.charge);
    Place(100, 0, 300, 0);
    OnFoot(7);
    me().facing = 1;
    Run();
    EXPECT_EQ(me().actionState, ActionState::Dash);
    EXPECT_EQ(me().facing, c.facing);
  }
  LayItem(0, 0, 0);
  // With the near item gone the only one left lies 3 away, close enough to grab without a dash.
  match_->items[0].state = ItemState::Absent;
  LayItem(5, 1, 103);
  OnFoot(7);
  Run();
  EXPECT_EQ(me().actionState, ActionState::StrikeA) << "within reach: the grab";
  EXPECT_EQ(me().cpuPlan, kPlanMoveUnderWay);
  match_->items[5].state = ItemState::Absent;
  OnFoot(7);
  Run();
  EXPECT_EQ(me().cpuPlan, 0) << "nothing lying about";
}

TEST_F(DGCpuConductTest, HeldPlayersAreSlammedOrThrown) {
  Place(100, 0, 300, 0);
  me().heldPlayer = 3;
  OnFoot(11);
  ScriptRandomDraws({{2, 0}});
  Run();
  EXPECT_EQ(me().actionState, 131);
  me().abilities[14] = 1;
  OnFoot(11);
  // The number of draws is compared as well as the state: with ability 14 the throw is settled
  // before chance is asked, so the count must not move.
  const uint64_t before = headless::RandomDraws();
  Run();
  EXPECT_EQ(me().actionState, 141) << "ability 14 keeps to the throw";
  EXPECT_EQ(headless::RandomDraws(), before);

  // The throw's facing on the harder levels goes by where the thrower stands.
  struct Case {
    int d;
    int16_t x, y, facing;
  };
  // He faces right before each throw, so only the first row shows a turn: difficulty 2 at x 100.
  // Standing at 200, at depth 90 on difficulty 3, or on difficulty 1 leaves him as he was.
  for (const Case& c : {Case{2, 100, 168, -1}, Case{2, 200, 168, 1}, Case{3, 100, 90, 1}, Case{1, 100, 168, 1}}) {
    SCOPED_TRACE(testing::Message() << "d " << c.d << " at " << c.x << ", " << c.y);
    Difficulty(c.d);
    me().x = c.x;
    me().y = c.y;
    me().facing = 1;
    OnFoot(16);
    Run();
    EXPECT_EQ(me().actionState, 141);
    EXPECT_EQ(me().facing, c.facing);
    EXPECT_EQ(me().cpuPlan, kPlanMoveUnderWay);
  }
}

TEST_F(DGCpuConductTest, OutOfAFlightJumpAndBackByTheJumpsOdds) {
  Place(100, 60, 300, 60);
  InFlight(7);
  ScriptRandomDraws({{3, 0}});
  Run();
  EXPECT_EQ(me().actionState, ActionState::Jump);
  EXPECT_EQ(me().cpuPlan, kPlanMoveUnderWay);
  struct Case {
    int16_t state;
    int draw;
    bool back;
  };
  // A standing jump returns to flight on draws up to 5, a moving jump only up to 2. Both buttons
  // are held whether or not he returns.
  for (const Case& c : {Case{ActionState::Jump, 5, true}, Case{ActionState::Jump, 6, false},
                        Case{ActionState::MovingJump, 2, true}, Case{ActionState::MovingJump, 3, false}}) {
    SCOPED_TRACE(testing::Message() << "state " << c.state << ", draw " << c.draw);
    me().actionState = c.state;
    me().stateFrame = 30;
    // Going back to Hover sets the plan to 0, so each row has to put it back.
    me().cpuPlan = kPlanMoveUnderWay;
    ScriptRandomDraws({{9, c.draw}});
    React();
    EXPECT_TRUE(Pressed(kButtonA) && Pressed(kButtonB));
    EXPECT_EQ(me().actionState, c.back ? ActionState::Hover : c.state);
    EXPECT_EQ(me().cpuPlan, c.back ? 0 : kPlanMoveUnderWay);
  }
}

TEST_F(DGCpuConductTest, ADownedCpuMashesOnItsDifficultysShare) {
  me().actionState = ActionState::Downed;
  me().downCounter = 5;
  me().cpuPlan = kPlanMoveUnderWay;
  // The share grows with the difficulty; here a draw of 2 mashes and 3 does not.
  Difficulty(1);  // below d^2 + 2 = 3
  for (int draw : {2, 3}) {
    for (uint32_t frame : {10u, 11u}) {
      // The button follows the frame's parity, A on even frames and B on odd, so a mashing CPU
      // alternates between them.
      match_->frameCount = frame;
      ScriptRandomDraws({{31, draw}});
      React();
      EXPECT_EQ(Pressed(kButtonA), draw < 3 && frame % 2 == 0) << "draw " << draw << ", frame " << frame;
      EXPECT_EQ(Pressed(kButtonB), draw < 3 && frame % 2 == 1) << "draw " << draw << ", frame " << frame;
    }
  }
}

TEST_F(DGCpuConductTest, TheThinkSpeaksItsBattleCryOnlyWithTheOptionOn) {
  me().name = u"ぬ";
  me().dialogueLines[0] = u"いくよ";
  Place(100, 60, 120, 70);
  match_->actors[3].x = 340;
  for (int16_t on : {0, 1}) {
    SCOPED_TRACE(testing::Message() << "dialogue " << on);
    match_->settings.cpuDialogue = on;
    // Both passes use the same match, so text left in a slot by one would be read by the other.
    for (int s = 0; s < kMessageSlots; ++s) match_->messageFrames[s] = 0, match_->messageText[s].clear();
    me().cpuPlan = 0;
    me().actionState = ActionState::Hover;
    // The last scripted draw belongs to the spoken line. With the option off it is left unused,
    // which is why three draws are counted instead of four.
    ScriptRandomDraws({{99, -1}, {99, 40}, {10, -1}, {15, 0}});
    const uint64_t before = headless::RandomDraws();
    ThinkDGCpu(*match_, 0);
    EXPECT_EQ(me().cpuPlan, kPlanMoveUnderWay) << "plan 11 started";
    EXPECT_EQ(match_->messageText[0], on ? u"ぬいくよ" : u"");
    EXPECT_EQ(headless::RandomDraws() - before, on ? 4u : 3u) << "no draw for lines with the option off";
  }
}

}  // namespace

// The ceiling-break CPU carrying out its plans: on the column, going for the column,
// the race's fallbacks, and a CPU finding its own way up to the ceiling.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/action_state.h"
#include "core/item.h"
#include "modes/tw_cpu_test.h"

namespace {

class ColumnPlanTest : public TWCpuTest {
 protected:
  // Player 0 clinging on the left column at z, his target on the same line.
  void Clinging(int16_t z, int16_t tx, int16_t tz, int16_t tState = ActionState::Cling) {
    // The target goes through the same placement even when he is to be standing, so a test that
    // wants him away from the column has to move his y afterwards.
    PutOnColumn(0, 177, z);
    PutOnColumn(1, tx, tz, tState);
  }
};

// The limit is tried from both sides: at z 67 he still climbs, at 68 he strikes.
TEST_F(ColumnPlanTest, WithNobodyNearHeClimbsBelowSixtyEightAndStrikesTheCeilingFromThere) {
  struct Case {
    int16_t z, state;
  };
  for (const Case& c : {Case{0, ActionState::ClimbUp}, Case{67, ActionState::ClimbUp},
                        Case{68, ActionState::CeilingStrike}, Case{80, ActionState::CeilingStrike}}) {
    SCOPED_TRACE(testing::Message() << "z " << c.z);
    Clinging(c.z, 300, 0, ActionState::Stand);
    target().y = 120;
    RunPlan(31);
    EXPECT_EQ(me().actionState, c.state);
    EXPECT_EQ(me().stateFrame, 0);
    EXPECT_EQ(me().cpuPlan, kPlanMoveUnderWay);
  }
}

// With him at x 177 and z 20, the first two targets sit exactly on the limits, 36 up and 4 across,
// and the last two are one beyond, 37 up and 5 across.
TEST_F(ColumnPlanTest, ATargetDirectlyAboveIsStruckUpwardWithABattleCry) {
  match_->settings.cpuDialogue = 1;
  me().name = u"ぬ";
  me().dialogueLines[0] = u"えい";
  struct Case {
    int16_t tx, tz;
    bool above;
  };
  // 36 up and 4 across at most; from below 68 he would otherwise climb.
  for (const Case& c : {Case{177, 56, true}, Case{181, 21, true}, Case{177, 57, false}, Case{182, 30, false}}) {
    SCOPED_TRACE(testing::Message() << "target at x " << c.tx << " z " << c.tz);
    Clinging(20, c.tx, c.tz);
    // Messages from the case before would otherwise count as this case's cry.
    for (int slot = 0; slot < kMessageSlots; ++slot) match_->messageFrames[slot] = 0;
    match_->messageText[0].clear();
    match_->messageText[1].clear();
    if (c.above) {
      ScriptRandomDraws({{15, 0}});
    } else {
      ScriptRandomDraws({{3, 3}});  // not the side strike either
    }
    RunPlan(31);
    EXPECT_EQ(me().actionState, c.above ? ActionState::CeilingStrike : ActionState::ClimbUp);
    // The cry may land in either slot, so both are looked at. It is the name followed by the line.
    const bool cried = match_->messageText[0] == u"ぬえい" || match_->messageText[1] == u"ぬえい";
    EXPECT_EQ(cried, c.above);
  }
}

// He hangs at x 177 and z 20, so a target at 199 is 22 across and in reach while one at 202 is 25
// across and is not. A target 4 higher or 10 lower counts as beside him, one 28 higher does not.
// Within reach, draws of 0 and 2 strike and 3 climbs on.
TEST_F(ColumnPlanTest, ATargetBesideIsStruckSidewaysUnlessTheDrawSaysClimb) {
  struct Case {
    int16_t tx, tz;
    int draw;
    int16_t state, facing;
  };
  const Case cases[] = {
      {199, 24, 2, ActionState::ColumnSideStrike, 1},  // level, a little higher
      {157, 10, 0, ActionState::ColumnStrikeB, -1},    // lower, on his left
      {199, 24, 3, ActionState::ClimbUp, 1},           // the draw that climbs on
      {202, 24, 0, ActionState::ClimbUp, 1},           // 25 across: out of reach
      {199, 48, 0, ActionState::ClimbUp, 1},           // too high to be beside
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "target at x " << c.tx << " z " << c.tz << " draw " << c.draw);
    Clinging(20, c.tx, c.tz);
    // Set again for each case because the strike to the left turns him; the expected -1 is then a
    // real turn.
    me().facing = 1;
    ScriptRandomDraws({{3, c.draw}});
    RunPlan(31);
    EXPECT_EQ(me().actionState, c.state);
    EXPECT_EQ(me().facing, c.facing);
  }
}

TEST_F(TWCpuTest, GoingForTheColumnTurnsBetweenThe187And188Lines) {
  struct Case {
    int16_t x, tx;
    int button;
    int16_t facing, state;
  };
  const Case cases[] = {
      {187, 300, kButtonRight, 1, ActionState::Dash},
      {188, 40, kButtonLeft, -1, ActionState::Dash},
      {100, 104, kButtonRight, 1, ActionState::GroundWalk},  // near his target: walks on the spot
      {250, 246, kButtonLeft, -1, ActionState::GroundWalk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "x " << c.x << " target x " << c.tx);
    me().actionState = ActionState::Stand;
    me().x = c.x;
    me().y = 120;
    // Speed and dash are planted so that the walking rows can show them being cleared.
    me().vx = 2;
    me().dashing = 1;
    target().x = c.tx;
    RunPlan(3);
    EXPECT_TRUE(Pressed(kButtonUp));
    EXPECT_TRUE(Pressed(c.button));
    EXPECT_EQ(me().facing, c.facing);
    EXPECT_EQ(me().actionState, c.state);
    if (c.state == ActionState::GroundWalk) {
      EXPECT_EQ(me().vx, 0);
      EXPECT_EQ(me().dashing, 0);
    }
  }
}

TEST_F(TWCpuTest, TheWalkingPlansTurnForTheColumnWhenTheTargetClings) {
  for (int16_t plan : {2, 6, 15}) {
    for (bool clings : {false, true}) {
      SCOPED_TRACE(testing::Message() << "plan " << plan << (clings ? " target clinging" : " target standing"));
      me().actionState = ActionState::Stand;
      me().x = 60, me().y = 120, me().z = 0;
      // The target keeps the same x in both passes; only his height and state differ, so it is the
      // clinging that changes the plan.
      PutOnColumn(1, 199, clings ? 30 : 0, clings ? ActionState::Cling : ActionState::Stand);
      RunPlan(plan);
      EXPECT_EQ(me().cpuPlan == 3, clings);
      if (clings) {
        EXPECT_EQ(me().cpuPlanTimer, 30);
      }
    }
  }
}

// What he has in his hands picks the move: nothing gives the plain strike, an item 121 and a held
// player 141. He starts facing away from the target, so the facing check proves that he turned.
TEST_F(TWCpuTest, BackingOffEmptyHandedEndsInAPlainStrike) {
  struct Case {
    bool holding, carrying;
    int16_t state;
  };
  for (const Case& c : {Case{false, false, ActionState::StrikeA}, Case{false, true, 121}, Case{true, false, 141}}) {
    SCOPED_TRACE(testing::Message() << "holding " << c.holding << " carrying " << c.carrying);
    me().actionState = ActionState::Dash;
    me().stateFrame = 4;
    me().x = 60, me().y = 120, me().facing = -1;
    target().x = 160, target().y = 120;
    me().heldPlayer = c.holding ? 2 : kNoPlayer;
    // Kind and item index are set together; empty hands are kind 0 with index -1.
    me().carriedKind = c.carrying ? 1 : 0;
    me().carriedItem = c.carrying ? 0 : -1;
    RunPlan(19);
    EXPECT_EQ(me().actionState, c.state);
    EXPECT_EQ(me().facing, 1) << "faces the target to throw";
    EXPECT_EQ(me().cpuPlan, kPlanMoveUnderWay);
  }
}

// In the three other states the plan must leave everything as it was, plan number included, so
// that it can still act on a later think once he stands.
TEST_F(TWCpuTest, TheJumpAtTheTargetWaitsForTheJumpAndIgnoresAnyOtherState) {
  for (int16_t plan : {13, 14}) {
    for (int16_t state : {ActionState::GroundWalk, ActionState::Dash, ActionState::Jump}) {
      SCOPED_TRACE(testing::Message() << "plan " << plan << " state " << state);
      me().actionState = state;
      me().stateFrame = 30;
      RunPlan(plan);
      EXPECT_EQ(me().actionState, state);
      EXPECT_EQ(me().stateFrame, 30);
      EXPECT_EQ(me().cpuPlan, plan);
      for (int k = 0; k < 6; ++k) EXPECT_EQ(me().buttons[k], 0) << "button " << k;
    }
  }
  // From standing the same plan 14 acts at once, here with the target 50 to the right.
  me().actionState = ActionState::Stand;
  target().x = me().x + 50;
  RunPlan(14);
  EXPECT_EQ(me().actionState, ActionState::MovingJump);
  EXPECT_EQ(me().dashing, 1);
  EXPECT_TRUE(Pressed(kButtonRight));
}

TEST_F(TWCpuTest, TheJumpOnTheSpotAttacksFromFrame14LessTwicePerDifficulty) {
  for (int d = 0; d < 4; ++d) {
    // The frame before the limit and the limit itself: 13 and 14 at difficulty 0, 7 and 8 at
    // difficulty 3.
    for (int frame : {13 - 2 * d, 14 - 2 * d}) {
      SCOPED_TRACE(testing::Message() << "difficulty " << d << " frame " << frame);
      Difficulty(d);
      me().actionState = ActionState::Jump;
      me().stateFrame = frame;
      RunPlan(12);
      const bool attacks = frame == 14 - 2 * d;
      EXPECT_EQ(me().cpuPlan, attacks ? kPlanMoveUnderWay : 12);
      if (attacks) {
        // The draw between the two attacks is not scripted, so either one is accepted.
        EXPECT_TRUE(me().actionState == 205 || me().actionState == 219) << "state " << me().actionState;
      } else {
        EXPECT_EQ(me().actionState, ActionState::Jump);
      }
    }
  }
}

// Each pair of rows straddles the odds: at difficulty 0 a draw of 1 presses and 2 does not, at
// difficulty 3 a draw of 10 presses and 11 does not. Both buttons are checked each time, so
// pressing the wrong one fails as well.
TEST_F(TWCpuTest, DownedHeMashesBOnOddFramesAndAOnEvenOnesWithOddsByDifficulty) {
  struct Case {
    int d, draw;
    int64_t frameCount;
    int button;  // -1: nothing
  };
  const Case cases[] = {
      {0, 1, 7, kButtonB}, {0, 2, 7, -1}, {3, 10, 8, kButtonA}, {3, 11, 8, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "difficulty " << c.d << " draw " << c.draw << " frame " << c.frameCount);
    Difficulty(c.d);
    me().actionState = ActionState::Downed;
    me().stateFrame = 5;
    me().downCounter = 2;
    me().cpuPlan = kPlanMoveUnderWay;
    me().cpuPlanTimer = -1;
    match_->frameCount = c.frameCount;
    ScriptRandomDraws({{31, c.draw}});
    Think();
    EXPECT_EQ(Pressed(kButtonA), c.button == kButtonA);
    EXPECT_EQ(Pressed(kButtonB), c.button == kButtonB);
  }
}

// Without the ability he turns left to the plain item 20 away; with it he passes that one over for
// the kind-3 item 100 away on his right.
TEST_F(TWCpuTest, FetchingHeGoesForTheItemHisAbilitiesFavourAndStrikesToPickItUp) {
  // A plain item near on his left, a kind-3 item far on his right.
  auto lay = [&](int k, int16_t kind, int16_t x) {
    Item& item = match_->items[k];
    item.kind = kind;
    item.state = ItemState::Lying;
    item.x = x, item.y = 120, item.z = 0;
  };
  for (bool favoured : {false, true}) {
    SCOPED_TRACE(favoured ? "ability 16" : "no ability");
    lay(0, 1, 80);
    lay(1, 3, 200);
    me().abilities[16] = favoured ? 1 : 0;
    me().actionState = ActionState::Stand;
    me().x = 100, me().y = 120, me().z = 0;
    RunPlan(7);
    EXPECT_EQ(me().facing, favoured ? 1 : -1);
    EXPECT_EQ(me().actionState, ActionState::Dash);
  }
  // The ability is still set from the last pass of the loop, so his goal remains the item at 200,
  // now 5 across.
  me().x = 195;  // within 6 across: the item is in reach
  me().actionState = ActionState::GroundWalk;
  RunPlan(7);
  EXPECT_EQ(me().actionState, ActionState::StrikeA);
  EXPECT_EQ(me().cpuPlan, kPlanMoveUnderWay);
}

// A CPU that follows its target onto the column finds a foot, climbs, and strikes the
// ceiling; the target waits clinging high on the other column, out of his reach.
TEST_F(TWCpuTest, FollowingAClingingTargetHeClimbsAndStrikesTheCeiling) {
  for (int d = 0; d < 4; ++d) {
    SCOPED_TRACE(testing::Message() << "difficulty " << d);
    // The ceiling has to be at full strength again for every difficulty, or the loop below would
    // end before its first frame.
    Reset();
    Difficulty(d);
    me().cpuChoiceTables[0][0] = 100;  // far: walk up
    me().cpuChoiceTables[1][3] = 100;  // near: line up in depth
    me().cpuPlan = 0;
    PutOnColumn(1, 199, 100);
    int clingFrame = -1;
    // Stops at the first damage to the ceiling; 3000 frames is the limit after which the checks
    // below report a failure.
    for (int frame = 0; frame < 3000 && match_->ceilingStrength == kCeilingFullStrength; ++frame) {
      match_->frameCount += 1;
      // The order within a frame matters: he thinks first, the update then carries out what he
      // chose, and the attack check comes last so that it sees his new state. Only player 0 is
      // driven, so the target stays where he was put.
      Think();
      match_->UpdateActor(0, 1, 2, 3);
      match_->CheckAttacks(0, 1, 2, 3);
      if (clingFrame < 0 && IsClingingState(me())) clingFrame = frame;
    }
    // Kept apart from the ceiling check so that a failure tells whether he never got onto the
    // column or got there and never struck.
    EXPECT_GE(clingFrame, 0) << "never reached the column";
    EXPECT_LT(match_->ceilingStrength, kCeilingFullStrength) << "never struck the ceiling; at z " << me().z
                                                            << " in state " << me().actionState;
  }
}

}  // namespace

// The item actions, the shared charges, the parry, the item stance and the spell moves,
// one actor update at a time; and a whole match in which a parry turns a strike.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "core/action_state.h"
#include "core/geometry.h"
#include "modes/kk_skill_test.h"

namespace {

// Kept as float so that angles such as 7 * kPi / 4 are worked out in float arithmetic. Working in
// double could shift the last digits and upset the close comparisons below.
constexpr float kPi = std::numbers::pi_v<float>;

class KKItemActionsTest : public KKSkillTest {
 protected:
  void SetUp() override {
    KKRingTest::SetUp();
    // The spell break message begins with the actor's name, so the tests that compare its text
    // need a known one.
    me().name = u"あい";
  }
  // Player 0 carries item 4 of this kind with this charge.
  Item& Carry(int16_t kind, int16_t charge) {
    Item& item = match_->items[4];
    item.kind = kind;
    item.charge = charge;
    // The two strengths differ so that a test can tell which one was read: shots add 20, which is
    // strengthA, while the spell card lowers both.
    item.strengthA = 20;
    item.strengthB = 30;
    item.state = ItemState::Carried;
    me().carriedItem = 4;
    me().carriedKind = kind;
    return item;
  }
  // Updates until the state changes (at most limit frames); the last frame reached.
  int32_t RunUntilLeft(int16_t state, std::initializer_list<int> held = {}, int limit = 200) {
    // Records the count only while the state lasts and returns one more, which is the frame on
    // which the state was left: a last count of 44 gives 45. Running into the limit also returns a
    // number, so callers check the new state as well.
    int32_t last = me().stateFrame;
    for (int i = 0; i < limit && me().actionState == state; ++i) {
      Update(held);
      if (me().actionState == state) last = me().stateFrame;
    }
    return last + 1;
  }
  Item& item() { return match_->items[4]; }
};

// ---- card volley --------------------------------------------------------------------

struct VolleyCase {
  int16_t style;
  std::vector<int32_t> volleyFrames;
  size_t shotsPerVolley;
  // The cost isn't the number of shots: style 7 fires one shot for 2 charge and style 6 one for 5.
  int16_t costPerVolley;
  // Number of the update on which the actor is back in Stand.
  int32_t endFrame;
};

TEST_F(KKItemActionsTest, CardVolleyFiresEachStylesPatternAndSpendsCharge) {
  const VolleyCase cases[] = {
      {1, {10}, 2, 2, 20},          {2, {10}, 3, 3, 20},          {3, {10}, 5, 5, 28},
      {8, {10}, 5, 5, 20},          {4, {10, 17, 24}, 2, 2, 28},  {5, {10, 17}, 2, 2, 20},
      {7, {10, 17, 24}, 1, 2, 38},  {6, {10}, 1, 5, 38},          {9, {}, 0, 0, 20},
  };
  for (const VolleyCase& c : cases) {
    match_->shots.clear();
    me().shotStyle = c.style;
    me().shotPower = 3;
    // The dearest row spends 2 * 3 = 6, so 60 never runs out and the spell break stays out of this
    // test.
    Carry(2, 60);
    Start(151);
    std::vector<int32_t> fired;
    int32_t ended = -1;
    // The longest pattern ends on frame 38, so 40 updates are enough. If the state never ends,
    // ended stays -1 and the check fails.
    for (int frame = 1; frame <= 40 && ended < 0; ++frame) {
      const size_t before = match_->shots.size();
      ClearSounds();
      Update();
      if (match_->shots.size() != before) {
        fired.push_back(frame);
        EXPECT_EQ(match_->shots.size() - before, c.shotsPerVolley) << "style " << c.style;
      }
      if (frame == 10) {
        // Style 9 fires nothing and costs nothing, yet the sound is expected on frame 10 for it
        // too.
        EXPECT_EQ(match_->soundRequest[kSoundShot], 1) << "style " << c.style;
      }
      if (me().actionState != 151) ended = frame;
    }
    EXPECT_EQ(fired, c.volleyFrames) << "style " << c.style;
    EXPECT_EQ(ended, c.endFrame) << "style " << c.style;
    EXPECT_EQ(me().actionState, ActionState::Stand) << "style " << c.style;
    // Style 4, for example, fires on three frames at 2 charge each, which leaves 60 - 2 * 3 = 54.
    EXPECT_EQ(item().charge, 60 - c.costPerVolley * static_cast<int16_t>(c.volleyFrames.size()))
        << "style " << c.style;
  }
}

TEST_F(KKItemActionsTest, VolleyShotsCarryTeamCellAndItemStrength) {
  match_->series.team[0] = 12;
  me().shotStyle = 1;
  me().shotPower = 3;
  me().facing = -1;
  Carry(2, 60);
  Start(151);
  for (int i = 0; i < 10; ++i) Update();
  ASSERT_EQ(match_->shots.size(), 2u);
  const Shot& s = match_->shots[0];
  EXPECT_EQ(s.cell, 1) << "team 12 draws cell 1";
  EXPECT_EQ(s.power, me().GetEffectiveShotPower() + 20) << "the item's strength adds to the power";
  // The facing multiplies both parts of the velocity. Facing left, shot 0 therefore gets about
  // -1.41 in x and in depth, and shot 1 about +1.41 in depth.
  const double speed = 2.0 * -1;
  EXPECT_DOUBLE_EQ(s.vx, FloatCos(kPi / 4) * speed);
  EXPECT_DOUBLE_EQ(s.vy, FloatSin(kPi / 4) * speed);
  EXPECT_DOUBLE_EQ(match_->shots[1].vy, FloatSin(7 * kPi / 4) * speed);
}

TEST_F(KKItemActionsTest, WideStylesSpreadAndTwinStylesStackInDepth) {
  me().shotStyle = 4;
  Carry(2, 60);
  Start(151);
  for (int i = 0; i < 10; ++i) Update();
  ASSERT_EQ(match_->shots.size(), 2u);
  EXPECT_EQ(match_->shots[0].y, me().y - 3);
  EXPECT_EQ(match_->shots[1].y, me().y + 3);
  EXPECT_DOUBLE_EQ(match_->shots[0].vx, 3.0);

  match_->shots.clear();
  me().shotStyle = 6;  // a beam's pattern stays where it is made
  // The item isn't refilled here. Ten updates of style 4 reach just its first volley, so 58 of the
  // 60 charge remain, enough for the 5 that style 6 costs.
  Start(151);
  for (int i = 0; i < 10; ++i) Update();
  ASSERT_EQ(match_->shots.size(), 1u);
  EXPECT_EQ(match_->shots[0].vx, 0);
  EXPECT_EQ(match_->shots[0].vy, 0);
}

TEST_F(KKItemActionsTest, AimedVolleyHeadsForTheNearestOpponent) {
  me().shotStyle = 7;
  Carry(2, 60);
  match_->Place(1, 200, 120);
  Start(151);
  for (int i = 0; i < 10; ++i) Update();
  ASSERT_EQ(match_->shots.size(), 1u);
  // The opponent's position goes first and the shooter's second. The cast to float repeats the
  // precision in which the sine and cosine are taken.
  const auto angle = static_cast<float>(ComputeAimAngle(200, 120, 170, 90));
  // The two parts are scaled differently, 3 in depth and 1.5 sideways, so the shot's path is
  // steeper than the angle itself.
  EXPECT_DOUBLE_EQ(match_->shots[0].vy, FloatSin(angle) * 3);
  EXPECT_DOUBLE_EQ(match_->shots[0].vx, FloatCos(angle) * 1.5);
}

TEST_F(KKItemActionsTest, LastChargeStillFiresTheFullPatternThenTheSpellBreaks) {
  me().shotStyle = 3;
  // Style 3 costs 5, so the charge falls short by 4. The volley is fired whole and the charge is
  // held at 0 instead of going to -4.
  Carry(2, 1);
  Start(151);
  for (int i = 0; i < 10; ++i) Update();
  EXPECT_EQ(match_->shots.size(), 5u) << "the full pattern on the last charge";
  EXPECT_EQ(item().charge, 0) << "the gauge stops at 0";
  EXPECT_EQ(match_->messageText[0], u"あい　すぺるぶれいく！");
  EXPECT_EQ(match_->messageText[1], u"ほかのちーむは　ぼーなす　５０００てん心");
  EXPECT_EQ(match_->messageFrames[0], 420);
  EXPECT_EQ(match_->messageSpeaker[1], kNoSpeaker);
}

TEST_F(KKItemActionsTest, AimedStyleWithThreeChargeBreaksAfterItsSecondVolley) {
  me().shotStyle = 7;
  Carry(2, 3);
  Start(151);
  // Each volley of style 7 costs 2. Frame 10 takes the charge from 3 to 1, which is no break yet,
  // and frame 17 takes the last 1 and breaks the spell.
  for (int i = 0; i < 16; ++i) Update();
  EXPECT_EQ(match_->shots.size(), 1u);
  EXPECT_TRUE(match_->messageText[0].empty()) << "no break while 1 charge is left";
  Update();
  EXPECT_EQ(match_->shots.size(), 2u);
  EXPECT_EQ(item().charge, 0);
  EXPECT_EQ(match_->messageText[0], u"あい　すぺるぶれいく！");
  // Emptied by hand, so that a second announcement would show as new text.
  match_->messageText[0].clear();
  // Eight more updates reach frame 25, past frame 24 where the third volley would be fired.
  for (int i = 0; i < 8; ++i) Update();
  EXPECT_EQ(match_->shots.size(), 2u) << "no third volley from an empty gauge";
  EXPECT_TRUE(match_->messageText[0].empty()) << "the break is announced once";
}

TEST_F(KKItemActionsTest, SpellBreakPaysOnlyOtherSidesStillInPlay) {
  match_->actors[1].side = 1;
  match_->actors[2].side = 0;  // a teammate
  match_->actors[3].side = 3;
  match_->actors[3].actionState = ActionState::Out;
  me().shotStyle = 1;
  // Style 1 costs exactly 2, so the charge reaches 0 without falling short, and that counts as a
  // break too.
  Carry(2, 2);
  Start(151);
  for (int i = 0; i < 10; ++i) Update();
  // The bonus goes to the players of other sides and not to one account per side, so a player's
  // side and state are both looked at before paying.
  EXPECT_EQ(match_->score[1][4], 50) << "an opponent in play gets the bonus";
  EXPECT_EQ(match_->score[2][4], 0) << "a teammate gets nothing";
  EXPECT_EQ(match_->score[3][4], 0) << "a player already out gets nothing";
  EXPECT_EQ(match_->score[0][4], 0) << "the breaker gets nothing";
}

TEST_F(KKItemActionsTest, HoldingAThroughTheVolleyStartsTheSpellCharge) {
  for (int16_t leader : {int16_t{0}, int16_t{1}}) {
    me().shotStyle = 1;
    me().leaderClass = leader;
    Carry(2, 60);
    Start(151);
    // A is held from the first frame to the last, and what counts is that it is still down when
    // the volley ends. Leader class 1 is turned away there and goes back to Stand.
    RunUntilLeft(151, {kButtonA});
    if (leader == 1) {
      EXPECT_EQ(me().actionState, ActionState::Stand) << "a lineup member never charges a spell";
    } else {
      EXPECT_EQ(me().actionState, 156);
      EXPECT_EQ(me().stateFrame, 0);
      EXPECT_EQ(me().cpuPlan, kPlanMoveUnderWay);
    }
  }
}

// ---- charges --------------------------------------------------------------------------

struct ChargeCase {
  int16_t state;
  // First frame on which letting go of A enters the follow-up. Held longer, the charge goes on for
  // 20 more frames and then enters it by itself: state 156 may be released from frame 70 and ends
  // on frame 90.
  int32_t limit;
  int16_t sound;
  int16_t next;
};

const ChargeCase kChargeCases[] = {
    {156, 70, 12, 158}, {321, 60, 28, 323}, {341, 40, 29, 343}, {344, 86, 46, 346},
    {376, 40, 28, 378}, {406, 15, 28, 408}, {461, 40, 28, 463},
};

TEST_F(KKItemActionsTest, ChargesSoundOnFrameFiveAndHoldUntilTheirLimitPlusTwenty) {
  for (const ChargeCase& c : kChargeCases) {
    Carry(2, 60);
    Start(c.state);
    // Set after Start so that the check below sees the charge itself clear it.
    me().dashing = 1;
    for (int i = 0; i < 4; ++i) Update({kButtonA});
    // The sounds of the first four frames are dropped, which leaves the request made on frame 5.
    ClearSounds();
    Update({kButtonA, kButtonLeft});
    EXPECT_EQ(match_->soundRequest[c.sound], 1) << "state " << c.state;
    EXPECT_EQ(me().facing, -1) << "left turns the charger";
    EXPECT_EQ(me().dashing, 0);
    const int32_t left = RunUntilLeft(c.state, {kButtonA});
    EXPECT_EQ(left, c.limit + 20) << "state " << c.state << " held to its end";
    EXPECT_EQ(me().actionState, c.next) << "state " << c.state;
    EXPECT_EQ(me().stateFrame, 0);
  }
}

TEST_F(KKItemActionsTest, ReleasingAtTheLimitEntersTheFollowUpAndEarlierDropsTheCharge) {
  for (const ChargeCase& c : kChargeCases) {
    Start(c.state);
    // Runs limit - 1 updates with A held, so the released update after it is frame limit itself.
    // The second half holds one update less, and the same release then falls one frame too early.
    for (int i = 1; i < c.limit; ++i) Update({kButtonA});
    Update();
    EXPECT_EQ(me().actionState, c.next) << "released on frame " << c.limit;
    Start(c.state);
    for (int i = 1; i < c.limit - 1; ++i) Update({kButtonA});
    Update();
    // The rushing charge 341 turns a release that comes too early into an ordinary strike, while
    // the others in the table just go back to Stand.
    const int16_t dropped = c.state == 341 ? ActionState::StrikeA : ActionState::Stand;
    EXPECT_EQ(me().actionState, dropped) << "state " << c.state << " released one frame early";
  }
}

TEST_F(KKItemActionsTest, AShortPressOfTheRushingChargeWaitsForFrameFiveThenStrikes) {
  Start(341);
  Update({kButtonA});
  Update({kButtonA});
  ClearSounds();
  // Letting go is noticed here but answered on frame 5, so a quick tap can't strike sooner than
  // that.
  Update();  // released on frame 3
  EXPECT_EQ(me().actionState, 341) << "frame 3: still charging";
  Update();
  EXPECT_EQ(me().actionState, 341) << "frame 4: still charging";
  Update();
  EXPECT_EQ(me().actionState, ActionState::StrikeA) << "frame 5: a plain A strike";
  // The strike is entered at count 7 with its flag set and its sound requested, so the frames
  // before that are skipped. The wait in the charge takes their place.
  EXPECT_EQ(me().stateFrame, 7);
  EXPECT_EQ(me().mayHit[0], 1);
  EXPECT_EQ(match_->soundRequest[kSoundShot], 1);

  Start(344);
  Update();
  EXPECT_EQ(me().actionState, ActionState::Stand) << "344 released early just stands up";
}

TEST_F(KKItemActionsTest, AReadyChargeWithoutItsFinisherStandsUp) {
  Start(341);
  RunUntilLeft(341, {kButtonA});
  EXPECT_EQ(me().actionState, 343);
}

TEST_F(KKItemActionsTest, WalkingChargeMovesSlowlyAndEndsLikeTheRushingCharge) {
  me().abilities[72] = 1;
  Start(428);
  for (int i = 0; i < 4; ++i) Update({kButtonA, kButtonLeft, kButtonUp});
  ClearSounds();
  Update({kButtonA, kButtonLeft, kButtonUp});
  // Ability 72 multiplies the sideways speed by 1.4, giving 0.67 * 1.4 = 0.938, and leaves the
  // depth speed at 0.67.
  EXPECT_DOUBLE_EQ(me().vx, -0.67 * 1.4);
  EXPECT_DOUBLE_EQ(me().vy, -0.67);
  EXPECT_EQ(me().facing, -1);
  EXPECT_EQ(match_->soundRequest[29], 1);
  Update();
  EXPECT_EQ(me().actionState, ActionState::StrikeA) << "released before 40: a plain strike";
  EXPECT_EQ(me().stateFrame, 7);

  Start(428);
  // 39 updates with A held make the released one frame 40, the first that counts as a full charge.
  // Held on, the walk ends at 40 + 20 = 60, the same margin as the standing charges.
  for (int i = 1; i < 40; ++i) Update({kButtonA});
  Update();
  EXPECT_EQ(me().actionState, 343) << "released on frame 40";
  Start(428);
  EXPECT_EQ(RunUntilLeft(428, {kButtonA}), 60) << "held, it ends on frame 60";
  EXPECT_EQ(me().actionState, 343);
}

TEST_F(KKItemActionsTest, AirChargeFallsWhenReleasedAndLandsIntoItsGroundCharge) {
  const struct {
    // In this table the ground state is the air state minus 1, and the two share their sound
    // number with the ground charge.
    int16_t air, ground, sound;
  } cases[] = {{157, 156, 12}, {322, 321, 28}, {342, 341, 29}, {345, 344, 46},
               {377, 376, 28}, {407, 406, 28}, {440, 439, 28}, {462, 461, 28}};
  for (const auto& c : cases) {
    me().z = 60;
    // Enough height and a slight upward speed keep the actor off the floor for all six updates, so
    // the release happens in the air.
    me().vz = 0.5;
    Start(c.air);
    for (int i = 0; i < 4; ++i) Update({kButtonA});
    ClearSounds();
    Update({kButtonA});
    EXPECT_EQ(match_->soundRequest[c.sound], 1) << "state " << c.air;
    Update();
    EXPECT_EQ(me().actionState, 21) << "released in the air: a fall";

    me().z = 2;
    // Two above the floor and falling at 3, the actor lands on the very next update.
    me().vz = -3;
    me().dashing = me().raisedBox = 1;
    Start(c.air);
    // Has to follow Start, which sets the count to 0. Landing must carry on from 30 to 31,
    // otherwise the charge built up in the air would be lost.
    me().stateFrame = 30;
    Update({kButtonA});
    EXPECT_EQ(me().actionState, c.ground) << "state " << c.air << " lands";
    EXPECT_EQ(me().stateFrame, 31) << "the count goes on";
    EXPECT_EQ(me().z, 0);
    EXPECT_EQ(me().vz, 0);
    EXPECT_EQ(me().dashing, 0);
    EXPECT_EQ(me().raisedBox, 0);
  }
}

TEST_F(KKItemActionsTest, AnAirChargeThatLandsPastItsLimitReleasesAtOnce) {
  me().z = 2;
  me().vz = -3;
  Start(342);
  // Past the limit of 40 but short of 60, where 341 would end by itself. Landing therefore leaves
  // it charging, and the release on the next update goes straight to 343.
  me().stateFrame = 45;
  Update({kButtonA});
  ASSERT_EQ(me().actionState, 341);
  Update();
  EXPECT_EQ(me().actionState, 343);
}

// ---- spell moves --------------------------------------------------------------------

TEST_F(KKItemActionsTest, SpellReleasePaysItsCostAndStartsTheMove) {
  const struct {
    int16_t leader, charge, left, move;
    // The costs follow from the charges: class 0 pays 60 - 45 = 15 and class 4 pays 60 - 35 = 25.
    // In the last row 10 doesn't cover 15, so the charge stops at 0 and the spell breaks, but the
    // move still starts.
    bool broken;
  } cases[] = {{0, 60, 45, 1001, false}, {4, 60, 35, 1003, false}, {0, 10, 0, 1001, true}};
  for (const auto& c : cases) {
    match_->messageText[0].clear();
    me().leaderClass = c.leader;
    Carry(2, c.charge);
    Start(158);
    Update();
    EXPECT_EQ(item().charge, c.left) << "leader class " << c.leader;
    EXPECT_EQ(me().actionState, c.move);
    EXPECT_EQ(me().stateFrame, 0);
    EXPECT_EQ(!match_->messageText[0].empty(), c.broken) << "charge " << c.charge;
  }
}

TEST_F(KKItemActionsTest, SpellMoveIsInvincibleFlashesAndStrikesOnFrameTen) {
  Carry(2, 60);
  Start(1001);
  Update();
  EXPECT_EQ(me().invincibleTimer > 40, true) << "45 frames of invincibility from frame 0";
  // Together with the update above this makes nine frames, so the flag is seen still off one frame
  // before the strike.
  for (int i = 0; i < 8; ++i) Update();
  EXPECT_EQ(me().mayHit[0], 0);
  ClearSounds();
  Update();
  EXPECT_EQ(me().stateFrame, 10);
  EXPECT_EQ(me().mayHit[0], 1);
  EXPECT_EQ(match_->flashFrames, 5);
  EXPECT_EQ(match_->flashColor, MakeColor(255, 255, 255));
  EXPECT_EQ(match_->soundRequest[13], 1);
  EXPECT_EQ(RunUntilLeft(1001), 45);
  EXPECT_EQ(me().actionState, ActionState::Stand);
}

TEST_F(KKItemActionsTest, SpellShotMakesOneBigShotOnFrameFive) {
  me().shotStyle = 1;
  me().facing = -1;
  Carry(2, 60);
  Start(1003);
  for (int i = 0; i < 4; ++i) Update();
  EXPECT_TRUE(match_->shots.empty());
  ClearSounds();
  Update();
  ASSERT_EQ(match_->shots.size(), 1u);
  const Shot& s = match_->shots[0];
  EXPECT_EQ(s.type, 31);
  // The shot adds the item's strengthA of 20 and a fixed 70 to the actor's own power.
  EXPECT_EQ(s.power, me().GetEffectiveShotPower() + 20 + 70);
  EXPECT_EQ(s.size, 20);
  EXPECT_EQ(s.lifetime, 60);
  EXPECT_EQ(s.lifeLeft, 60);
  EXPECT_DOUBLE_EQ(s.vy, FloatSin(kPi / 3) * -1.0);
  EXPECT_EQ(match_->soundRequest[14], 1);
  EXPECT_EQ(match_->flashFrames, 5);
  EXPECT_EQ(RunUntilLeft(1003), 70);
}

TEST_F(KKItemActionsTest, SpellCardTurnsChargeIntoVitality) {
  const struct {
    int16_t recovery, charge, taken;
  } cases[] = {{3, 12, 12}, {3, 2, 2}, {0, 12, 3}, {1, 12, 4}, {2, 12, 6}, {7, 12, 12}};
  // A row takes part of the 12 charge by recovery class: class 0 takes 3, class 1 takes 4, class 2
  // takes 6, and classes 3 and 7 take all of it. A card with just 2 left gives 2.
  for (const auto& c : cases) {
    match_->score[0][2] = 0;
    me().recoveryClass = c.recovery;
    me().vitality = 100;
    Carry(5, c.charge);
    Start(ActionState::SpellCard);
    for (int i = 0; i < 32; ++i) Update();
    EXPECT_EQ(me().vitality, 100) << "nothing before frame 33";
    ClearSounds();
    Update();
    // Each unit of charge is worth 7 vitality and 3 points. The first row turns 12 units into 84
    // vitality and 36 points, and takes 12 from both strengths of the card as well.
    EXPECT_EQ(me().vitality, 100 + 7 * c.taken) << "recovery class " << c.recovery;
    EXPECT_EQ(item().charge, c.charge - c.taken);
    EXPECT_EQ(item().strengthA, 20 - c.taken);
    EXPECT_EQ(item().strengthB, 30 - c.taken);
    EXPECT_EQ(match_->score[0][2], 3 * c.taken);
    EXPECT_EQ(match_->soundRequest[8], 1);
    EXPECT_EQ(me().actionState, ActionState::Stand);
  }
  me().vitality = 250;
  me().recoveryClass = 3;
  Carry(5, 12);
  Start(ActionState::SpellCard);
  for (int i = 0; i < 33; ++i) Update();
  // Class 3 takes 12 units, so 250 + 84 would be 334 without the cap.
  EXPECT_EQ(me().vitality, 255) << "vitality stops at 255";

  // The card is gone from his hand; the index left behind names player 3's card.
  me().vitality = 100;
  match_->score[0][2] = 0;
  Item& other = match_->items[7];
  other.kind = 5;
  other.charge = 12;
  other.strengthA = 20;
  other.state = ItemState::Carried;
  // carriedItem is left pointing at a charged card on purpose. The kind in hand must be tested
  // before the slot is used, or the spell would spend a card that someone else holds.
  me().carriedKind = 0;
  me().carriedItem = 7;
  Start(ActionState::SpellCard);
  for (int i = 0; i < 33; ++i) Update();
  EXPECT_EQ(me().vitality, 100) << "no card in hand, nothing to turn into vitality";
  EXPECT_EQ(other.charge, 12) << "another player's card is not spent";
  EXPECT_EQ(other.strengthA, 20);
  EXPECT_EQ(match_->score[0][2], 0);
}

// ---- parry ----------------------------------------------------------------------------

TEST_F(KKItemActionsTest, ParryPushesBackThenStandsInvincibleForAMoment) {
  me().facing = 1;
  me().vx = 0.5;
  Start(ActionState::Parry);
  Update();
  EXPECT_DOUBLE_EQ(me().vx, -1.05);
  EXPECT_EQ(match_->soundRequest[kSoundDeflect], 1);
  Update();
  // Friction takes 0.18 off the speed toward zero, so the push of -1.05 becomes -0.87.
  EXPECT_DOUBLE_EQ(me().vx, -1.05 + 0.18) << "friction after the first frame";
  EXPECT_EQ(RunUntilLeft(ActionState::Parry), 24);
  EXPECT_EQ(me().actionState, ActionState::Stand);
  EXPECT_EQ(me().invincibleTimer > 0, true);
}

TEST_F(KKItemActionsTest, ParryAbilitiesChangeWhatFollows) {
  me().abilities[34] = 1;
  Start(ActionState::Parry);
  Update();
  EXPECT_EQ(me().actionState, 410) << "ability 34";
  EXPECT_EQ(RunUntilLeft(410), 24);
  // Taken away again so that the next ability is judged on its own.
  me().abilities[34] = 0;

  me().abilities[22] = 1;
  Start(ActionState::Parry);
  Update();
  EXPECT_EQ(me().actionState, 409)
      << "ability 22, or the plain parry until its state has code";
  me().abilities[22] = 0;

  me().abilities[22] = 1;
  Start(ActionState::Parry);
  Update();
  EXPECT_EQ(me().actionState, 409);
  me().abilities[22] = 0;

  me().abilities[107] = 1;
  match_->Place(0, 150, 90);
  match_->Place(1, 179, 94);
  // The counter measures the distance to the player named here, so the field has to be set before
  // the parry begins.
  me().lastAttacker = 1;
  Start(ActionState::Parry);
  Update();
  EXPECT_EQ(me().actionState, 434) << "a close attacker is countered";
  // Both are placed again because the run before may have moved them. The distance is now exactly
  // 30, against 29 for the parry that was countered.
  match_->Place(0, 150, 90);
  match_->Place(1, 180, 94);
  Start(ActionState::Parry);
  Update();
  EXPECT_EQ(me().actionState, ActionState::Parry) << "30 away is too far for the counter";
}

// ---- item stance ------------------------------------------------------------------------

TEST_F(KKItemActionsTest, ItemStanceAndItsWalkEndWhenAIsLetGo) {
  Carry(12, 0);
  Start(ActionState::ItemStance);
  me().vx = 1;
  Update({kButtonA});
  // The stance slides to a stop with the same friction as the parry: 1 - 0.18 = 0.82.
  EXPECT_DOUBLE_EQ(me().vx, 0.82);
  Update();
  EXPECT_EQ(me().actionState, ActionState::Stand);

  me().abilities[72] = 1;
  Start(ActionState::ItemStanceWalk);
  Update({kButtonA, kButtonRight, kButtonDown});
  EXPECT_DOUBLE_EQ(me().vx, 1.4);
  EXPECT_DOUBLE_EQ(me().vy, 1.0);
  Update();
  // The walking stance falls back to Walk and the standing one to Stand, so letting go of A
  // doesn't interrupt the movement.
  EXPECT_EQ(me().actionState, ActionState::Walk);
}

TEST_F(KKItemActionsTest, ItemStanceDashSweepsDownedPlayersAhead) {
  Carry(12, 0);
  me().facing = 1;
  Actor& lying = match_->actors[1];
  Start(ActionState::ItemStanceDash);
  Update({kButtonA});
  EXPECT_DOUBLE_EQ(me().vx, ComputeWalkVelocity(me()) * 1.2);
  EXPECT_EQ(me().dashing, 1);
  for (int i = 0; i < 2; ++i) Update({kButtonA});
  // The opponent is laid down after frame 3, right before the sweep, so that his distance from the
  // moving actor is known.
  lying.actionState = ActionState::Downed;
  lying.x = static_cast<int16_t>(me().x + 24 + 8);
  lying.y = me().y;
  lying.z = 0;
  lying.pendingDamage = 0;
  ClearSounds();
  Update({kButtonA});  // frame 4: the sweep (the actor moves first)
  EXPECT_EQ(me().stateFrame, 4);
  EXPECT_EQ(lying.actionState, 68);
  // The item's strengthA is 20, and half of it is left as pending damage, not yet taken from the
  // vitality.
  EXPECT_EQ(lying.pendingDamage, 10) << "half the item's strength";
  EXPECT_EQ(match_->soundRequest[kSoundHit], 1);
  // Frames 5 to 10. The flag is looked at on frame 10 itself, and letting go on the next update
  // must clear it, or the plain dash would go on striking.
  for (int i = 0; i < 6; ++i) Update({kButtonA});
  EXPECT_EQ(me().stateFrame, 10);
  EXPECT_EQ(me().mayHit[0], 1) << "armed every 10th frame";
  Update();
  EXPECT_EQ(me().actionState, ActionState::Dash) << "letting go runs on";
  EXPECT_EQ(me().mayHit[0], 0);
}

TEST_F(KKItemActionsTest, ItemStanceDashStopsIntoTheStance) {
  Carry(12, 0);
  Start(ActionState::ItemStanceDash);
  me().stateFrame = 5;
  // No speed at count 5 stands for a dash that has run out.
  me().vx = 0;
  Update({kButtonA});
  EXPECT_EQ(me().actionState, ActionState::ItemStance);
  Start(ActionState::ItemStanceDash);
  me().stateFrame = 5;
  me().vx = 0;
  // Both endings apply on this update, speed gone and A released, and the release wins.
  Update();
  EXPECT_EQ(me().actionState, ActionState::Dash) << "a released A still makes it a dash";
}

// ---- a whole match ------------------------------------------------------------------------

class KKParryMatchTest : public KKPadTest {};

TEST_F(KKParryMatchTest, AStrikeIntoAParryWindowIsTurnedAside) {
  match_->Place(1, 165, 90);
  Actor& striker = match_->actors[0];
  Actor& parrier = match_->actors[1];
  striker.facing = 1;
  parrier.facing = -1;
  parrier.parry = 5;
  // With a window of 0 the striker can't parry, so if both blows meet there is one possible
  // winner.
  striker.parry = 0;
  // Pads count from 1 and actors from 0, so pad 2 moves actors[1]. Hold sets player 1's pad and
  // runs the match on, which is why pad 2 has to be set before each Hold that should see it.
  headless::SetPadBits(2, 0);
  Hold(kPadB);  // player 1 strikes
  headless::SetPadBits(2, kPadB);
  Hold(0);  // player 2 strikes a frame later
  headless::SetPadBits(2, 0);
  bool parried = false;
  for (int i = 0; i < 10 && !parried; ++i) {
    Hold(0);
    parried = parrier.actionState == ActionState::Parry;
  }
  ASSERT_TRUE(parried) << "the later strike was still in its parry window";
  EXPECT_EQ(parrier.vitality, 200) << "the parried blow does no harm";
  EXPECT_EQ(parrier.lastAttacker, 0);
  // Longer than the 24 frames of a parry, so the parrier must be back in Stand by the end.
  for (int i = 0; i < 30; ++i) Hold(0);
  EXPECT_EQ(parrier.actionState, ActionState::Stand) << "the parry ends in a stance";
  EXPECT_EQ(parrier.vitality, 200);
}

}  // namespace

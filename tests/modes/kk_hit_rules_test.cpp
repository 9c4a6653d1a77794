/*
 * Checks a blow in two stages. ResolveBlow with KKHitRules turns the attacker's state and stats
 * into impact, knock and side effects on the victim; ApplyBlowDamage with KKDamageRules then turns
 * impact and knock into lost vitality, stun and a reaction state. Hit runs the first stage on a
 * victim it has reset, and Settle runs one frame of the second. Tests of the second stage write
 * impact and knock straight into the victim, so they do not depend on the power table. Status
 * effects get fixed rolls through ApplyStatusBand.
 */
#include "modes/kk/kk_hit_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "core/action_state.h"
#include "core/bare_match.h"
#include "support/headless_fixture.h"

namespace {

// Actor 0 strikes actor 1, while actor 2 is held by the attacker and actor 3 is linked to him. The
// expected numbers in kPowers are worked out from the stats set here, so changing one means
// working out the table again.
class KKHitTest : public BareMatchTest {
 protected:
  void SetUp() override {
    BareMatchTest::SetUp();
    Actor& a = attacker();
    a.x = 100;
    a.attackA = 5;
    a.attackB = 6;
    a.itemAttack = 7;
    a.throwPower = 8;
    a.shotPower = 9;
    a.speed = 1;
    a.toughness = 2;
    a.grabStrength = 2;
    a.parry = 1;
    a.holdPower = 3;
    a.chargeLevel = 2;
    a.vx = 0.5;
    a.carriedItem = 4;
    a.carriedKind = 1;
    a.heldPlayer = 2;
    a.linkedPlayer = 3;
    // Item slot 4 and actors 2 and 3 are the ones named by carriedItem, heldPlayer and
    // linkedPlayer above; index and target have to be changed together.
    match_->items[4].kind = 1;
    match_->items[4].strengthA = 4;
    match_->actors[2].grabStrength = 1;
    match_->actors[3].shotPower = 10;
    victim().x = 110;
    victim().facing = -1;
    victim().name = u"あい";
  }
  Actor& attacker() { return match_->actors[0]; }
  Actor& victim() { return match_->actors[1]; }
  // Clears only the victim's impact, knock, stun and state and the two hit sounds. Hands, charges,
  // poison and the status sound carry over from call to call, so a test that depends on those sets
  // them itself.
  int16_t Hit(int16_t state) {
    attacker().actionState = state;
    victim().impact = victim().knockVx = victim().knockVz = 0;
    victim().stun = 0;
    // State 385 leaves the victim in 480; without this the next row of a loop would strike a
    // victim in that state.
    victim().actionState = 0;
    match_->soundRequest[kSoundHit] = match_->soundRequest[kSoundHeavyHit] = 0;
    return ResolveBlow(*match_, KKHitRules(), 0, 1, MakeHitBox(90, 70, 0, 130, 90, 40));
  }
  // Runs one frame of damage for player p. A pending impact is used up and cleared, and the stun
  // falls by 0.15 even when there was no blow, so repeated calls let time pass.
  void Settle(int16_t p) { ApplyBlowDamage(*match_, p, KKDamageRules()); }
};

// Expected result for one attacker state. power is compared with the signed impact, hence -12 for
// state 402, and heavy tells which of the two hit sounds is requested.
struct PowerCase {
  int16_t state;
  double power, knockVx, knockVz;
  bool heavy;
};

// Attacker: A 5, B 6, I 7, T 8, S 9, Sp 1, Tg 2, g 2, p 1, a6 3, item strength 4, holds a
// player of grab strength 1, linked to one of shot power 10, charge level 2, vx 0.5.
const PowerCase kPowers[] = {
    {111, 11, 1, 0, false},    {422, 11, 1, 0, false},    {131, 13, 1, 0, false},
    {178, 11, 1, 1.5, false},  {201, 7, 1, 0, false},     {205, 7, 1, 0, false},
    {203, 12.2, 1, 1.5, true}, {208, 7, 1, 0, false},     {215, 5, 1, 0, false},
    {383, 5, 1, 0, false},     {217, 11.5, 1, 1.5, true}, {301, 3, 1, 0, false},
    {305, 7.2, 3.5, 1, false}, {306, 7.1, 1, 0, false},   {308, 8.8, 1, 1.5, false},
    {316, 6.75, 3.5, 1, false}, {323, 10, 1, 1.5, true},  {324, 4.7, 1, 0, false},
    {332, 7.5, 1, 0, false},   {333, 7, 0.7, 5.5, false}, {334, 6, 4.5, 1, false},
    {335, 5, 1, 1.5, false},   {336, 11, 4.5, 1, false},  {337, 5.5, 1, 0, false},
    {343, 20, 5.5, 1, true},   {352, 5, 1, 0, false},     {355, 15, 1, 0, false},
    {356, 6, 1, 1.5, false},   {357, 6, 1, 0, false},     {359, 16.2, 4.5, 1, false},
    {360, 17, 1, 0, false},    {362, 13, 1, 0, false},    {364, 8.4, 2.5, 1, false},
    {369, 5, 1, 0, false},     {374, 20.4, 1, 1.5, false}, {385, 12.2, 3.5, 2, true},
    {387, 7.5, 2.5, 1, false}, {388, 6.5, 3.5, 1, true},  {389, 7.8, 3.5, 1, true},
    {390, 3.6, 1, 0, false},   {392, 4, 1, 0, false},     {394, 12, 3.5, 1, false},
    {397, 10, 3.5, 1, false},  {402, -12, 1, 1.5, false}, {405, 25, 3, 1, true},
    {409, 4, 1, 0, false},     {412, 6.25, 1, 0, false},  {413, 3.5, 2.2, 0, false},
    {415, 4.2, 2.2, 0, false}, {417, 12.5, 0.7, 5.5, true}, {419, 26, 3.5, 1, false},
    {420, 6, 1, 0, false},     {424, 9, 1, 0, false},     {426, 12, 1, 1.5, false},
    {430, 9.6, 2.5, 1, false}, {433, 4.2, 1, 0, false},   {437, 11.8, 1, 1.5, false},
    {444, 6.25, 1, 0, false},  {446, 10.8, 1, 0, false},  {451, 2, 1, 0, false},
    {454, 7, 1, 0, false},     {455, 14, 1, 1.5, false},  {456, 11, 1, 0, false},
    {469, 13, 1, 0, false},    {471, 5, 1, 0, false},     {1001, 31.5, 5.25, 1, true},
    // the other states of each row
    {113, 11, 1, 0, false},    {114, 11, 1, 0, false},    {116, 11, 1, 0, false},
    {118, 11, 1, 0, false},    {119, 11, 1, 0, false},    {423, 11, 1, 0, false},
    {133, 13, 1, 0, false},    {303, 3, 1, 0, false},     {312, 3, 1, 0, false},
    {314, 3, 1, 0, false},     {347, 7.2, 3.5, 1, false}, {307, 7.1, 1, 0, false},
    {310, 8.8, 1, 1.5, false}, {326, 4.7, 1, 0, false},   {328, 4.7, 1, 0, false},
    {330, 4.7, 1, 0, false},   {353, 7.5, 1, 0, false},   {431, 7.5, 1, 0, false},
    {442, 7.5, 1, 0, false},   {474, 7.5, 1, 0, false},   {339, 5.5, 1, 0, false},
    {382, 5.5, 1, 0, false},   {467, 5.5, 1, 0, false},   {358, 6, 1, 0, false},
    {363, 13, 1, 0, false},    {411, 13, 1, 0, false},    {365, 8.4, 2.5, 1, false},
    {375, 20.4, 1, 1.5, false}, {384, 5, 1, 0, false},    {219, 5, 1, 0, false},
    {391, 3.6, 1, 0, false},   {393, 4, 1, 0, false},     {396, 12, 3.5, 1, false},
    {399, 10, 3.5, 1, false},  {414, 3.5, 2.2, 0, false}, {416, 4.2, 2.2, 0, false},
    {475, 12.5, 0.7, 5.5, true}, {427, 12, 1, 1.5, false}, {438, 11.8, 1, 1.5, false},
    {452, 2, 1, 0, false},     {470, 13, 1, 0, false},
};

// The loop leaves stats and hands alone between rows, so a conditional row shows its plain
// outcome: 352 gives 5 here and 10 in the steal test, where the victim carries something.
TEST_F(KKHitTest, DamageTableGivesEachStateItsPowerKnockAndLaunch) {
  for (const PowerCase& c : kPowers) {
    SCOPED_TRACE(testing::Message() << "attacker state " << c.state);
    ASSERT_EQ(Hit(c.state), kHitLanded);
    EXPECT_NEAR(victim().impact, c.power, 1e-9);
    EXPECT_NEAR(victim().knockVx, c.knockVx, 1e-9);
    EXPECT_NEAR(victim().knockVz, c.knockVz, 1e-9);
    // The two sounds exclude each other, so each row checks that one is requested and the other is
    // not.
    EXPECT_EQ(match_->soundRequest[kSoundHeavyHit] == 1, c.heavy);
    EXPECT_EQ(match_->soundRequest[kSoundHit] == 1, !c.heavy);
  }
}

// With the players from SetUp these states have power, such as 13 for 131 and 25 for 405. Both
// links are removed together, so the test does not tell which state needs which link.
TEST_F(KKHitTest, RowsThatNeedAHeldOrLinkedPlayerGiveNothingWithoutOne) {
  attacker().heldPlayer = kNoPlayer;
  attacker().linkedPlayer = kNoPlayer;
  for (int16_t state : {131, 133, 455, 469, 470, 471, 405}) {
    Hit(state);
    EXPECT_EQ(victim().impact, 0) << "state " << state;
  }
}

TEST_F(KKHitTest, SideEffectsOfParticularRows) {
  Hit(208);
  EXPECT_DOUBLE_EQ(victim().stun, 2.5);
  Hit(412);
  EXPECT_DOUBLE_EQ(victim().stun, 10);
  // Hit would zero the stun first and the check would pass even if the row did nothing, so the
  // blow is resolved directly with a stun of 7 in place.
  victim().stun = 7;
  attacker().actionState = 413;
  ResolveBlow(*match_, KKHitRules(), 0, 1, MakeHitBox(90, 70, 0, 130, 90, 40));
  EXPECT_EQ(victim().stun, 0);
  // This row takes stun away. Starting from the 0 set by Hit the meter ends at -1, so this stage
  // does not stop at zero.
  Hit(451);
  EXPECT_DOUBLE_EQ(victim().stun, -1);
  Hit(335);
  EXPECT_EQ(victim().poisonTimer, 1800);
  Hit(385);
  EXPECT_EQ(victim().actionState, 480);
  EXPECT_EQ(victim().stateFrame, 0);
  // Player 2 is the held one and takes damage of his own: 1 + ceil(0.3 * 7) = 1 + ceil(2.1) = 4.
  match_->actors[2].pendingDamage = 0;
  Hit(469);
  EXPECT_DOUBLE_EQ(match_->actors[2].pendingDamage, 1 + 3) << "h + ceil(0.3 I)";
}

TEST_F(KKHitTest, StealTakesTheVictimsItemIntoAnEmptyHandOnly) {
  victim().carriedKind = 3;
  victim().carriedItem = 5;
  // Kind 0 marks the hand as empty. carriedItem still holds 4 from SetUp, but that leftover index
  // does not stop the steal and is overwritten.
  attacker().carriedKind = 0;
  Hit(352);
  EXPECT_DOUBLE_EQ(victim().impact, 10) << "twice A against a victim who carries";
  EXPECT_DOUBLE_EQ(victim().knockVz, 1.5);
  EXPECT_EQ(attacker().carriedItem, 5);
  EXPECT_EQ(attacker().carriedKind, 3);
  EXPECT_EQ(victim().carriedKind, 0);
  EXPECT_EQ(victim().carriedItem, 0);

  // The attacker now carries kind 3 from the first steal, so the second blow must leave both hands
  // as they are.
  victim().carriedKind = 6;
  victim().carriedItem = 7;
  Hit(352);
  EXPECT_EQ(attacker().carriedItem, 5) << "a full hand keeps its own item";
  EXPECT_EQ(victim().carriedKind, 6);
}

TEST_F(KKHitTest, StatusStrikeWithoutChargesIsAnOrdinaryBlow) {
  attacker().statusCharges = 0;
  Hit(369);
  EXPECT_DOUBLE_EQ(victim().impact, 5);
  EXPECT_EQ(victim().knockVz, 0);
  EXPECT_EQ(match_->messageFrames[0] + match_->messageFrames[1], 0);

  attacker().statusCharges = 2;
  Hit(369);
  EXPECT_EQ(attacker().statusCharges, 1);
  EXPECT_EQ(match_->soundRequest[kSoundHit], 0);
  EXPECT_EQ(match_->soundRequest[kSoundStatus], 1);
  EXPECT_DOUBLE_EQ(victim().knockVz, 1.5);
  EXPECT_EQ(match_->messageFrames[0], 420);
}

// Expected fields after roll r. A modifier of 1 goes with the texts about a loss and 3 with those
// about a gain. statusTimer is checked as a range: 1800 to 4200 for losses, exactly 1800 for
// gains, where both ends are equal.
struct BandCase {
  int r;
  int16_t modifiers[9];
  int16_t minTimer, maxTimer;
  int16_t poison, blind, vitality;
  const char16_t* text;
};

// The rolls sit at band edges, so a limit moved by one shows up: 24 still weakens, 25 already
// strengthens, and 96 and 97 are bands of a single roll. The last modifier stays 0 even where the
// other eight are set.
TEST_F(KKHitTest, StatusRollPerRandomBand) {
  const BandCase cases[] = {
      {0, {0, 0, 0, 0, 1, 1, 0, 0, 0}, 1800, 4200, 0, 0, 100, u"は　ちからがでなくなった！"},
      {24, {0, 0, 0, 0, 1, 1, 0, 0, 0}, 1800, 4200, 0, 0, 100, u"は　ちからがでなくなった！"},
      {25, {0, 0, 0, 0, 3, 3, 0, 0, 0}, 1800, 1800, 0, 0, 100, u"は　ちからがみなぎった！"},
      {29, {0, 0, 0, 0, 3, 3, 0, 0, 0}, 1800, 1800, 0, 0, 100, u"は　ちからがみなぎった！"},
      {30, {0, 0, 1, 1, 0, 0, 0, 0, 0}, 1800, 4200, 0, 0, 100, u"は　からだがおもくなった！"},
      {54, {0, 0, 1, 1, 0, 0, 0, 0, 0}, 1800, 4200, 0, 0, 100, u"は　からだがおもくなった！"},
      {55, {0, 0, 3, 3, 0, 0, 0, 0, 0}, 1800, 1800, 0, 0, 100, u"は　みがるになった！"},
      {60, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 0, 1800, 0, 100, u"は　どくをうけた！"},
      {72, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 0, 1800, 0, 100, u"は　どくをうけた！"},
      {73, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 0, 0, 1800, 100, u"は　まわりがみえなくなった！"},
      {85, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 0, 0, 1800, 100, u"は　まわりがみえなくなった！"},
      {86, {1, 1, 1, 1, 1, 1, 1, 1, 0}, 1800, 4200, 0, 0, 100, u"は　ひさんなじょうたいになった！"},
      {95, {1, 1, 1, 1, 1, 1, 1, 1, 0}, 1800, 4200, 0, 0, 100, u"は　ひさんなじょうたいになった！"},
      {96, {3, 3, 3, 3, 3, 3, 3, 3, 0}, 1800, 1800, 0, 0, 100, u"は　ふるぱわーもーどだ！"},
      {97, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 0, 0, 0, 0, u"は　ちからつきた！"},
      {98, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 0, 0, 0, 255, u"は　けんこうになった！"},
      {99, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 0, 0, 0, 255, u"は　けんこうになった！"},
  };
  for (const BandCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "roll " << c.r);
    Actor& v = victim();
    // A band changes only some of the fields, so all are put back; otherwise the poison of roll 72
    // would still be there when roll 73 is checked.
    for (int16_t& m : v.statModifiers) m = 0;
    v.statusTimer = v.poisonTimer = v.blindTimer = 0;
    v.vitality = 100;
    match_->messageFrames[0] = match_->messageFrames[1] = 0;
    match_->messageAge[0] = match_->messageAge[1] = 0;
    ApplyStatusBand(*match_, v, c.r);
    for (int m = 0; m < 9; ++m) EXPECT_EQ(v.statModifiers[m], c.modifiers[m]) << "modifier " << m;
    EXPECT_GE(v.statusTimer, c.minTimer);
    EXPECT_LE(v.statusTimer, c.maxTimer);
    EXPECT_EQ(v.poisonTimer, c.poison);
    EXPECT_EQ(v.blindTimer, c.blind);
    EXPECT_EQ(v.vitality, c.vitality);
    EXPECT_TRUE(match_->messageText[0] == std::u16string(u"あい") + c.text);
    EXPECT_EQ(match_->messageFrames[0], 420);
    EXPECT_EQ(match_->messageSpeaker[0], kNoSpeaker);
  }
}

TEST_F(KKHitTest, StunTimelineFlinchesThenKnocksDown) {
  Actor& v = victim();
  v.facing = -1;
  // impact 7 from the right of a left-facing player: from the front
  v.impact = 7;
  v.knockVx = 1;
  Settle(1);
  EXPECT_EQ(v.actionState, ActionState::FlinchFront);
  // 7 + 6 - 0.15 = 12.85. The vitality lost is ceil(6.5 * 7 * 0.085) = ceil(3.87) = 4.
  EXPECT_DOUBLE_EQ(v.stun, 12.85);
  EXPECT_EQ(v.vitality, 200 - 4);
  // The sign gives the side and not the strength: -7 adds 13 to the stun just as 7 does. The
  // knock-down then empties the meter.
  v.impact = -7;
  Settle(1);
  EXPECT_EQ(v.actionState, ActionState::KnockedDown) << "25.85 passes 20.5";
  EXPECT_EQ(v.stun, 0);
}

TEST_F(KKHitTest, KnockDownThresholdIsTwentyAndAHalf) {
  Actor& v = victim();
  // 14.5 + 6 is exactly 20.5, so reaching the limit is enough. It is tested before the frame's
  // 0.15 comes off, which would leave 20.35.
  v.impact = 14.5;
  Settle(1);
  EXPECT_EQ(v.actionState, ActionState::KnockedDown);
  // The victim has to stand again, because a blow on a knocked-down player blows him away whatever
  // his stun. The next blow reaches only 14.4 + 6 = 20.4.
  v.actionState = 0;
  v.stun = 0;
  v.impact = 14.4;
  v.facing = 1;
  Settle(1);
  EXPECT_EQ(v.actionState, ActionState::FlinchBack);
}

TEST_F(KKHitTest, LaunchedBlowsBlowAwayAndCreditTheAttacker) {
  Actor& v = victim();
  v.impact = 5;
  v.knockVz = 1.5;
  v.knockVx = 1;
  v.lastAttacker = 0;
  v.guardTimer = 9;
  Settle(1);
  EXPECT_EQ(v.actionState, ActionState::BlownAwayFront);
  EXPECT_DOUBLE_EQ(v.vz, 1.5);
  EXPECT_EQ(v.guardTimer, 0);
  EXPECT_EQ(match_->score[0][0], 10);

  v.impact = 5;
  Settle(1);
  EXPECT_EQ(v.actionState, ActionState::BlownAwayFront) << "a flying player stays flying";
  EXPECT_EQ(v.stun, 0);

  v.actionState = ActionState::KnockedDown;
  v.impact = -3;
  v.facing = -1;
  Settle(1);
  EXPECT_EQ(v.actionState, ActionState::BlownAwayBack) << "a knocked-down player is blown away";
}

// raisedBox at 1 turns what would be a flinch into an air hit. Impact and facing are both
// positive, which means a blow from behind. The attacker is credited as for a launch.
TEST_F(KKHitTest, AirborneBlowsAreAirHits) {
  Actor& v = victim();
  v.raisedBox = 1;
  v.facing = 1;
  v.impact = 4;
  v.lastAttacker = 0;
  Settle(1);
  EXPECT_EQ(v.actionState, ActionState::AirHitBack);
  EXPECT_EQ(v.raisedBox, 0);
  EXPECT_EQ(match_->score[0][0], 10);
}

// A shrugged-off blow still costs vitality and fills the stun, but state, speed and mayHit remain.
// Impact and knock are cleared all the same, so they are not applied again in the next frame.
TEST_F(KKHitTest, DashingWithAbility128ShrugsOffBlowsBelowStun31) {
  Actor& v = victim();
  v.abilities[128] = 1;
  v.dashing = 1;
  v.actionState = ActionState::Dash;
  v.vx = 1.5;
  v.mayHit[0] = 1;
  v.impact = 20;
  v.knockVx = -1;
  Settle(1);
  EXPECT_EQ(v.actionState, ActionState::Dash);
  EXPECT_DOUBLE_EQ(v.vx, 1.5);
  EXPECT_EQ(v.mayHit[0], 1);
  EXPECT_EQ(v.vitality, 200 - 12);  // ceil(6.5 * 20 * 0.085)
  EXPECT_EQ(v.impact, 0);
  EXPECT_EQ(v.knockVx, 0);

  v.impact = 10;  // 25.85 + 16 reaches 31
  Settle(1);
  EXPECT_EQ(v.actionState, ActionState::KnockedDown);
}

// Impact 1 adds only 7 stun, so the hold ends without a knock-down.
TEST_F(KKHitTest, BlowOnAHoldingSkillBreaksTheHold) {
  Actor& v = victim();
  v.actionState = 471;
  v.heldPlayer = 3;
  v.impact = 1;
  Settle(1);
  EXPECT_EQ(v.heldPlayer, kNoPlayer);
}

}  // namespace

namespace {

// One step of the ladder. reacts means that knockVx becomes vx and that raisedBox and dashing are
// cleared; it is true even for a flying body that keeps its state. credited means 10 points for
// lastAttacker. Impact and facing of the same sign mean a blow from behind, so 3 against facing 1
// gives 66 and -3 gives 65.
struct LadderCase {
  const char* rule;
  int16_t state;
  bool airborne, shrugs;  // shrugs: dashing with ability 128
  double stun, impact, knockVz;
  int16_t facing;
  int16_t expectState;
  double expectStun;  // after the frame's decay
  bool reacts, credited;
};

// Every step of the reaction ladder, first case that applies.
TEST_F(KKHitTest, ReactionLadderTakesTheFirstCaseThatApplies) {
  // Several rows meet two conditions at once to show which wins: a launch changes nothing for
  // state 72 but blows away a shrugging runner. The shrug fails at exactly 5 + 20 + 6 = 31.
  const LadderCase cases[] = {
      {"already flying stays flying", 65, false, false, 5, 3, 0, 1, 65, 0, true, false},
      {"a flying body stays flying", 481, true, false, 5, 3, 0, 1, 481, 0, true, false},
      {"flying beats a launch", 72, false, false, 0, 3, 1.5, 1, 72, 0, true, false},
      {"knocked down, hit from behind", 63, false, false, 4, 3, 0, 1, 66, 0, true, true},
      {"state 418, from the front", 418, false, false, 0, -3, 0, 1, 65, 0, true, true},
      {"state 306, from behind", 306, false, false, 0, -3, 0, -1, 66, 0, true, true},
      {"a launch blows away", 0, false, false, 0, 3, 1.5, -1, 65, 0, true, true},
      {"a launch beats the shrug", 2, false, true, 0, 3, 1.5, 1, 66, 0, true, true},
      {"shrug below 31", 2, false, true, 0, 20, 0, 1, 2, 25.85, false, false},
      {"shrug reaching 31 knocks down", 2, false, true, 5, 20, 0, 1, 63, 0, true, false},
      {"flinch from behind", 0, false, false, 0, 7, 0, 1, 62, 12.85, true, false},
      {"flinch from the front", 1, false, false, 0, -7, 0, 1, 61, 12.85, true, false},
      {"stun 20.5 knocks down", 0, false, false, 0, 14.5, 0, 1, 63, 0, true, false},
      {"air hit from the front", 11, true, false, 3, 4, 0, -1, 71, 0, true, true},
      {"air hit from behind", 12, true, false, 3, -4, 0, -1, 72, 0, true, true},
      {"air shrug below 31", 12, true, true, 0, 20, 0, 1, 12, 25.85, false, false},
      {"air shrug past 31 is an air hit", 12, true, true, 10, 20, 0, 1, 72, 0, true, true},
  };
  for (const LadderCase& c : cases) {
    SCOPED_TRACE(c.rule);
    Actor& v = victim();
    v.actionState = c.state;
    // A marker: a frame still at 7 afterwards shows that no state was entered. The unequal vx and
    // knockVx below show in the same way whether the knock was taken over.
    v.stateFrame = 7;
    v.raisedBox = c.airborne ? 1 : 0;
    v.dashing = c.shrugs ? 1 : 0;
    v.abilities[128] = c.shrugs ? 1 : 0;
    v.stun = c.stun;
    v.impact = c.impact;
    v.knockVx = -2;
    v.knockVz = c.knockVz;
    v.facing = c.facing;
    v.vx = 0.75;
    v.lastAttacker = 2;
    match_->score[2][0] = 0;
    Settle(1);
    EXPECT_EQ(v.actionState, c.expectState);
    EXPECT_NEAR(v.stun, c.expectStun, 1e-9);
    EXPECT_DOUBLE_EQ(v.vx, c.reacts ? -2 : 0.75);
    EXPECT_EQ(v.raisedBox, c.reacts || !c.airborne ? 0 : 1);
    EXPECT_EQ(v.dashing, c.reacts || !c.shrugs ? 0 : 1);
    EXPECT_EQ(v.stateFrame, c.expectState == c.state ? 7 : 0);
    EXPECT_EQ(match_->score[2][0], c.credited ? 10 : 0);
    EXPECT_EQ(v.impact, 0);
  }
}

}  // namespace

namespace {

// The stun meter between blows: +|impact| + 6 a blow, -0.15 a frame, knock-down at 20.5.
TEST_F(KKHitTest, StunTimelineByTheGapBetweenBlows) {
  // Blows of 3 every 40 frames gain 9 and lose 40 * 0.15 = 6, so the peaks run 9, 12, 15, 18, 21
  // and the fifth knocks down. For blows of 7 the second peak is 13 - 5.4 + 13 = 20.6 at a gap of
  // 36 but 20.45 at 37. At 70 and 87 frames the loss exceeds the gain.
  struct Case {
    int gap;  // frames from one blow to the next
    double impact;
    int knockDownBlow;  // 0: none of ten blows knocks down
  } cases[] = {{1, 3, 3}, {40, 3, 5}, {70, 3, 0}, {1, 7, 2},
               {36, 7, 2}, {37, 7, 3}, {87, 7, 0}, {1, 15, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "blows of " << c.impact << " every " << c.gap << " frames");
    Actor& v = victim();
    v.actionState = ActionState::Stand;
    v.stun = 0;
    v.raisedBox = 0;
    int knockedOn = 0;
    for (int blow = 1; blow <= 10 && knockedOn == 0; ++blow) {
      v.impact = c.impact;
      v.knockVx = 1;
      Settle(1);
      if (v.actionState == ActionState::KnockedDown) knockedOn = blow;
      // The blow's own frame counts, so gap - 1 frames follow. Impact is already cleared, and they
      // only let the stun fall.
      for (int n = 1; n < c.gap; ++n) Settle(1);
      v.actionState = ActionState::Stand;
    }
    EXPECT_EQ(knockedOn, c.knockDownBlow);
  }
}

TEST_F(KKHitTest, FlyingBodiesHitWithTheirOwnPowerAndSpareNobody) {
  // Powers of -11 push against the body's facing and 9 along it. Only Launched changes the
  // victim's state from the 0 set by Hit: the player it strikes is launched in turn.
  struct Case {
    int16_t state;
    double power, knockVx, knockVz;
    int16_t victimState;
  };
  // Grab strength 2, facing right.
  const Case cases[] = {
      {ActionState::Launched, -11, 1, 2.0, ActionState::Launched},
      {76, -11, -1, 1.5, 0},
      {319, 9, 1, 0, 0},
      {320, 9, 1, 0, 0},
  };
  victim().side = attacker().side;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "body in state " << c.state);
    ASSERT_EQ(Hit(c.state), kHitLanded) << "a flying body hits teammates too";
    EXPECT_NEAR(victim().impact, c.power, 1e-9);
    EXPECT_NEAR(victim().knockVx, c.knockVx, 1e-9);
    EXPECT_NEAR(victim().knockVz, c.knockVz, 1e-9);
    EXPECT_EQ(victim().actionState, c.victimState);
  }
}

}  // namespace

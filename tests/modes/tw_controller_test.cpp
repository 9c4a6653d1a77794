// The race's controller as a whole: its attack and damage tables, its blows and
// reactions through the shared hit machinery, and its human input.
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <optional>
#include <string>

#include "core/action_state.h"
#include "core/attack_box_index.h"
#include "modes/tw/tw_attack_boxes.h"
#include "modes/tw_test_match.h"
#include "support/attack_index_check.h"

namespace {

using Extent = std::array<int16_t, 6>;

// Writes the six coordinates in the order x1 y1 z1 x2 y2 z2, the order an Extent lists them in, so
// a HitBox and an Extent compare as text and a mismatch prints both boxes whole.
std::string Show(const HitBox& b) {
  std::string s;
  for (int16_t v : {b.x1, b.y1, b.z1, b.x2, b.y2, b.z2}) s += std::to_string(v) + " ";
  return s;
}
std::string Show(const Extent& e) {
  std::string s;
  for (int16_t v : e) s += std::to_string(v) + " ";
  return s;
}

// Every row of the race's table, for an attacker at (100, 80, 10) facing right with an
// item of size 12 (M / 2 = 6); kAlways marks a row with no last frame.
constexpr int32_t kAlways = -1;
constexpr int16_t kX = 100, kY = 80, kZ = 10, kM = 12;

// Each row is probed on its first and last frame, where the box must exist, and on the frames just
// outside, where it must not. A shift of one frame at either end therefore fails.
TEST(TWAttackTableTest, EveryStateHasItsBoxOnItsFramesOnly) {
  struct Case {
    int16_t state;
    int32_t first, last;
    // Absolute coordinates, not offsets: row 73 runs from 92 to 108, which is 8 either side of kX,
    // and from 75 to 85, which is 5 either side of kY. Changing kX, kY, kZ or kM means working out
    // the whole column again.
    Extent box;  // facing right
    bool strikesItems;
  };
  const Case cases[] = {
      {73, 1, kAlways, {92, 75, 22, 108, 85, 31}, false},
      {76, 1, kAlways, {92, 75, 22, 108, 85, 31}, false},
      {111, 6, 8, {108, 75, 14, 128, 85, 44}, true},
      {114, 6, 8, {108, 75, 14, 128, 85, 44}, true},
      {113, 6, 12, {108, 75, 14, 128, 85, 44}, true},
      {116, 8, 10, {107, 75, 13, 127, 85, 41}, true},
      {118, 8, 10, {107, 75, 13, 127, 85, 41}, true},
      {119, 8, 10, {107, 75, 13, 127, 85, 41}, true},
      {131, 8, 10, {107, 75, 20, 139, 85, 40}, true},
      {133, 8, 10, {107, 75, 20, 139, 85, 40}, true},
      {178, 1, kAlways, {115, 75, 10, 127, 85, 18}, true},
      {201, 5, 8, {106, 75, 16, 121, 85, 25}, true},
      {203, 5, 8, {104, 75, 15, 123, 85, 27}, true},
      {205, 5, 11, {106, 75, 10, 121, 85, 21}, true},
      {208, 4, kAlways, {101, 75, 11, 117, 85, 26}, true},
      {215, 7, 11, {104, 75, 20, 121, 85, 32}, true},
      {217, 7, 11, {103, 75, 18, 123, 85, 34}, true},
      {219, 6, 13, {104, 75, 19, 121, 85, 32}, true},
      {263, 7, 14, {104, 75, 26, 118, 85, 32}, true},
      {264, 7, 14, {92, 75, 42, 108, 85, 53}, true},
      {265, 5, 8, {103, 75, 18, 118, 85, 26}, true},
      {1001, 10, 19, {60, 59, 10, 140, 101, 43}, true},
  };
  const AttackBoxIndex& table = TWAttackBoxes();
  EXPECT_TRUE(IndexFindsWhatTheScanFinds(table.Rows()));
  for (const Case& c : cases) {
    const std::string name = "state " + std::to_string(c.state);
    // An open-ended row is probed on frame 200 instead, far beyond the latest last frame of the
    // other rows, which is 19.
    const int32_t last = c.last == kAlways ? 200 : c.last;
    for (int32_t frame : {c.first, last}) {
      const std::optional<AttackBox> box = LookUpAttackBox(table, AttackerPose{kX, kY, kZ, 1, frame, kM, false}, c.state);
      // The box is dereferenced just below, so a missing one has to end the test here.
      ASSERT_TRUE(box) << name << " on frame " << frame;
      EXPECT_EQ(Show(box->box), Show(c.box)) << name << " on frame " << frame;
      EXPECT_EQ(box->strikesItems, c.strikesItems) << name;
    }
    // Rows that start on frame 1 skip this probe, so nothing is claimed about frame 0 for them.
    if (c.first > 1) {
      EXPECT_FALSE(LookUpAttackBox(table, AttackerPose{kX, kY, kZ, 1, c.first - 1, kM, false}, c.state))
          << name << " before its first frame";
    }
    if (c.last != kAlways) {
      EXPECT_FALSE(LookUpAttackBox(table, AttackerPose{kX, kY, kZ, 1, c.last + 1, kM, false}, c.state))
          << name << " after its last frame";
    }
  }
  // Nothing else strikes: the flying moves of the danmaku have no row here.
  for (int16_t s : {0, 2, 8, 14, 261, 262, 266, 267, 271, 272, 281}) {
    // Forty frames reach well past the latest first frame in the table above, which is 10, so a
    // row added by mistake with similar timing would show up.
    for (int32_t frame = 0; frame < 40; ++frame) {
      EXPECT_FALSE(LookUpAttackBox(table, AttackerPose{kX, kY, kZ, 1, frame, kM, false}, s))
          << "state " << s << " on frame " << frame;
    }
  }
}

// One set of inputs serves every row, so the expected powers hold for these values only. They
// differ from one another, which makes a formula that reads the wrong input likely to give another
// number.
TEST(TWAttackTableTest, EachStrikeHasItsPowerAndTheCeilingTakesAttackAPlusTwo) {
  BlowInputs in{};
  in.A = 6;
  in.B = 4;
  in.I = 14;
  in.S = 2;
  in.s = 10;
  in.gv = 1;
  struct Case {
    int16_t state;
    double power, knockFactor, knockVz, bigHitZ;
    bool heavy;
  };
  // Marks the rows that leave the vertical knock alone; the others set it to 1.5.
  constexpr double U = kKnockVzUnchanged;
  const Case cases[] = {
      {111, 24, 1, U, 3, false},  {113, 24, 1, U, 3, false},  {119, 24, 1, U, 3, false},
      {131, 20, 1, U, 3, false},  {133, 20, 1, U, 3, false},  {178, 24, 1, 1.5, 3, false},
      {201, 5, 1, U, 0, false},   {205, 5, 1, U, 0, false},   {265, 5, 1, U, 0, false},
      {203, 9.8, 1, 1.5, 0, true}, {208, 5, 1, U, 0, false},  {215, 6, 1, U, 0, false},
      {219, 6, 1, U, 0, false},   {263, 6, 1, U, 0, false},   {264, 6, 1, U, 0, false},
      {217, 13, 1, 1.5, 0, true}, {1001, 7, 3.5, 1.5, 1.5, false},
  };
  for (const Case& c : cases) {
    const DamageRow* row = FindDamageRow(TWDamageRows(), c.state);
    ASSERT_NE(row, nullptr) << "state " << c.state;
    // The power is computed in floating point and a value such as 9.8 has no exact binary form,
    // hence the tolerance. The other columns are plain stored values and are compared exactly.
    EXPECT_NEAR(row->power(in), c.power, 1e-12) << "state " << c.state;
    EXPECT_EQ(row->knockFactor, c.knockFactor) << "state " << c.state;
    EXPECT_EQ(row->knockVz, c.knockVz) << "state " << c.state;
    EXPECT_EQ(row->bigHitZ, c.bigHitZ) << "state " << c.state;
    EXPECT_EQ(row->heavy, c.heavy) << "state " << c.state;
  }
  // The low floors of the stomps.
  in.A = in.B = 0;
  // Only A and B drop to zero while the other inputs stay as set, so 203 falls from 9.8 to 6.5 and
  // 217 from 13 to 8.5.
  EXPECT_EQ(FindDamageRow(TWDamageRows(), 203)->power(in), 6.5);
  EXPECT_EQ(FindDamageRow(TWDamageRows(), 217)->power(in), 8.5);
  EXPECT_EQ(FindDamageRow(TWDamageRows(), ActionState::FlyingItemSwing), nullptr) << "no flight here";
}

// Strikes through the hit machinery directly, with a box built by hand, so these tests depend on
// neither the attack table nor the frames on which a box is out.
class TWBlowTest : public TWMatchTest {
 protected:
  // Player 1 strikes player 0 (facing him from the right) with a 215 of attack A a.
  void StrikeFromTheRight(int16_t a) {
    Actor& attacker = actor(1);
    // Attacker and box are placed relative to player 0, so a test must position him before calling
    // this. The side is left alone, which lets a test make the two teammates first.
    attacker.x = static_cast<int16_t>(actor(0).x + 10);
    attacker.y = actor(0).y;
    attacker.z = actor(0).z;
    attacker.facing = -1;
    attacker.attackA = a;
    attacker.actionState = ActionState::StrikeA;
    attacker.stateFrame = 7;
    // The box is wide enough to cover the victim wherever he stands: 30 either side, 5 in depth
    // and 40 upward. For a victim at x 177 and z 40 it spans x 147 to 207 and z 40 to 80.
    HitBox box{};
    box.x1 = static_cast<int16_t>(actor(0).x - 30);
    box.x2 = static_cast<int16_t>(actor(0).x + 30);
    box.y1 = static_cast<int16_t>(actor(0).y - 5);
    box.y2 = static_cast<int16_t>(actor(0).y + 5);
    box.z1 = actor(0).z;
    box.z2 = static_cast<int16_t>(actor(0).z + 40);
    // The qualified name calls EventTW's own version even if the test match overrides it. The
    // damage step follows whatever the result was, so a parried blow goes through it as well.
    result = match_->EventTW::ResolveHit(1, 0, box);
    match_->EventTW::ApplyDamage(0);
  }
  int16_t result = 0;
};

// What decides between hanging on and falling is the stun that has gathered, not the single blow:
// an attack of 3 leaves him hanging when he had no stun, but knocks him off when he already had 9,
// just as an attack of 12 does at once.
TEST_F(TWBlowTest, OnTheColumnALightBlowHangsHimThereAHeavyOneKnocksHimOff) {
  struct Case {
    const char* name;
    int16_t state;
    int16_t attackA;
    double stunBefore;
    int16_t after;
    int16_t y;
  };
  const Case cases[] = {
      {"a light blow while clinging", ActionState::Cling, 3, 0, ActionState::ClingHit, 157},
      {"a light blow on a step up", ActionState::ClimbUp, 3, 0, ActionState::ClingHit, 157},
      {"a heavy blow from the front", ActionState::Cling, 12, 0, ActionState::BlownAwayFront, 159},
      {"light blows that add up", ActionState::Cling, 3, 9, ActionState::BlownAwayFront, 159},
  };
  for (const Case& c : cases) {
    // A new match for each case keeps stun, vitality and score from carrying over; the score
    // checks of 0 and 10 rely on that. No Actor reference may be kept from one case to the next.
    match_ = std::make_unique<TWTestMatch>();
    PutOnColumn(0, 177, 40, c.state);
    actor(0).facing = 1;
    actor(0).stun = c.stunBefore;
    const int16_t vitality = actor(0).vitality;
    StrikeFromTheRight(c.attackA);
    EXPECT_EQ(result, kHitLanded) << c.name;
    EXPECT_EQ(actor(0).actionState, c.after) << c.name;
    EXPECT_EQ(actor(0).y, c.y) << c.name;
    EXPECT_LT(actor(0).vitality, vitality) << c.name << ": the blow costs vitality";
    EXPECT_EQ(actor(0).impact, 0) << c.name << ": the blow is spent";
    if (c.after == ActionState::ClingHit) {
      EXPECT_EQ(actor(0).vx, 0) << c.name << ": he stays where he hangs";
      EXPECT_EQ(actor(0).z, 40) << c.name;
      EXPECT_EQ(match_->score[1][0], 0) << c.name;
    } else {
      EXPECT_NE(actor(0).vx, 0) << c.name << ": he flies off with the blow";
      EXPECT_EQ(match_->score[1][0], 10) << c.name << ": the knock-off is credited";
    }
  }
}

// The same attack of 3 gives a flinch, an air hit or a blow-away depending on the victim's state
// alone; only the knock-down row needs a stronger attack, 16.
TEST_F(TWBlowTest, OnFootTheDanmakusReactionsAndTeammatesAreNotSpared) {
  struct Case {
    const char* name;
    int16_t state;
    int16_t raisedBox;
    int16_t attackA;
    int16_t after;
  };
  const Case cases[] = {
      {"a flinch", ActionState::Stand, 0, 3, ActionState::FlinchFront},
      {"a knock-down", ActionState::Stand, 0, 16, ActionState::KnockedDown},
      {"hit in the air", ActionState::Jump, 1, 3, ActionState::AirHitFront},
      {"a knocked-down player is blown away", ActionState::KnockedDown, 0, 3, ActionState::BlownAwayFront},
  };
  for (const Case& c : cases) {
    // The fresh match comes before the setup, since everything set on the old one is lost with it.
    match_ = std::make_unique<TWTestMatch>();
    actor(0).x = 120;
    actor(0).y = 170;
    actor(0).facing = 1;
    actor(0).actionState = c.state;
    actor(0).stateFrame = 12;
    actor(0).raisedBox = c.raisedBox;
    actor(1).side = actor(0).side;  // his own teammate strikes him
    StrikeFromTheRight(c.attackA);
    EXPECT_EQ(result, kHitLanded) << c.name;
    EXPECT_EQ(actor(0).actionState, c.after) << c.name;
  }
}

TEST_F(TWBlowTest, AClingerInHisParryWindowParriesWithoutLeavingTheColumn) {
  // Striking sideways on the column, facing his attacker, early in the strike.
  PutOnColumn(0, 177, 40, ActionState::ColumnSideStrike);
  actor(0).facing = 1;
  actor(0).stateFrame = 2;
  // Any plan other than the expected one will do here; it makes the change to kPlanMoveUnderWay
  // visible.
  actor(0).cpuPlan = 5;
  StrikeFromTheRight(6);
  // The helper has already run the damage step by now, so the checks below also show that it
  // leaves the parry in place.
  ASSERT_EQ(result, kHitSpent) << "the blow is parried";
  EXPECT_EQ(actor(0).actionState, ActionState::ClingParry);
  EXPECT_EQ(actor(0).stateFrame, 0);
  EXPECT_EQ(actor(0).cpuPlan, kPlanMoveUnderWay);
  EXPECT_EQ(actor(0).lastAttacker, 1);
  EXPECT_EQ(actor(0).z, 40);
  // One ordinary update must neither drop him nor move him down the column.
  Update(0);
  EXPECT_TRUE(IsClingingState(actor(0))) << "he parries on the column and stays there";
  EXPECT_EQ(actor(0).z, 40);
}

// The two counts differ, 4 for the body and 9 for the victim, so the check can tell whose count
// the flight takes over. In the same way lastAttacker 2 differs from the striking body, player 1,
// so the credit must have been passed on.
TEST_F(TWBlowTest, ALaunchedBodyLaunchesItsVictimAtTheCountHeHad) {
  Actor& body = actor(1);
  body.actionState = ActionState::Launched;
  body.stateFrame = 4;
  body.x = 125;
  body.y = 170;
  body.facing = -1;
  body.lastAttacker = 2;
  actor(0).x = 120;
  actor(0).y = 170;
  actor(0).actionState = ActionState::StrikeA;
  actor(0).stateFrame = 9;
  actor(0).side = body.side;
  // Reaches 8 either side of the body at x 125, which takes in the victim at 120.
  const HitBox box{117, 165, 12, 133, 175, 21};
  // No damage step is run here: resolving the hit is enough to launch him.
  ASSERT_EQ(match_->EventTW::ResolveHit(1, 0, box), kHitLanded) << "a body spares nobody";
  EXPECT_EQ(actor(0).actionState, ActionState::Launched);
  EXPECT_EQ(actor(0).stateFrame, 9) << "he enters the flight at the count he had";
  EXPECT_EQ(actor(0).knockVz, 2.0);
  EXPECT_EQ(actor(0).lastAttacker, 2) << "credited to whoever launched the body";
}

class TWInputTest : public TWMatchTest {};

TEST_F(TWInputTest, TheGroundRowsWithTheColumnsOnTop) {
  struct Case {
    const char* name;
    int16_t state;
    int32_t frame;
    // Buttons held on the previous frame and on this one. A button in now but not in before is a
    // fresh press; in the late B row A is held in both, so only B is new.
    std::initializer_list<int> before, now;
    int16_t after;
  };
  // The jump rows sit on either side of the limit: frame 7 ignores a press and frame 8 takes it.
  // There A and B together give 205 from a standing jump and 208 from a moving one.
  const Case cases[] = {
      {"A standing strikes", ActionState::Stand, 5, {}, {kButtonA}, ActionState::StrikeA},
      {"right standing walks", ActionState::Stand, 5, {}, {kButtonRight}, ActionState::GroundWalk},
      {"up standing walks, never climbs", ActionState::Stand, 5, {}, {kButtonUp}, ActionState::GroundWalk},
      {"A clinging strikes up", ActionState::Cling, 5, {}, {kButtonA}, ActionState::CeilingStrike},
      {"a fresh up clinging steps up", ActionState::Cling, 5, {}, {kButtonUp}, ActionState::ClimbUp},
      {"A and B late in a jump strike; no flight here", ActionState::Jump, 8, {}, {kButtonA, kButtonB}, 205},
      {"A and B late in a moving jump", ActionState::MovingJump, 8, {}, {kButtonA, kButtonB}, 208},
      {"a jump takes nothing in its first frames", ActionState::Jump, 7, {}, {kButtonB}, ActionState::Jump},
      {"a late B turns a strike into a jump", ActionState::StrikeA, 3, {kButtonA}, {kButtonA, kButtonB},
       ActionState::Jump},
      {"a climb takes no buttons", ActionState::ClimbUp, 3, {}, {kButtonA}, ActionState::ClimbUp},
  };
  for (const Case& c : cases) {
    match_ = std::make_unique<TWTestMatch>();
    Actor& a = actor(0);
    a.actionState = c.state;
    a.stateFrame = c.frame;
    for (int k : c.before) a.prevButtons[k] = 1;
    for (int k : c.now) a.buttons[k] = 1;
    // Only the input step runs, with no update after it, so the state checked is the one the
    // buttons chose.
    match_->EventTW::ReadHumanInput(0);
    EXPECT_EQ(a.actionState, c.after) << c.name;
  }
}

}  // namespace

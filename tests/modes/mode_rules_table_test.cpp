// What the modes do differently in the code they share: each field of their rules
// values with its value per mode (the race's too), and each difference played through
// the shared state families, which only the three single-stage modes run, with both of
// its values.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/action_state.h"
#include "core/actor_frame.h"
#include "core/bare_match.h"
#include "core/hit_resolution.h"
#include "core/states/families.h"
#include "core/states/state_table.h"
#include "modes/cc/cc_rules.h"
#include "modes/dg/dg_rules.h"
#include "modes/kk/kk_hit_rules.h"
#include "modes/kk/kk_rules.h"
#include "modes/tw/tw_rules.h"

namespace {

struct FieldRow {
  const char* field;
  // Lambdas without captures convert to this plain function pointer. Each returns int, so flags,
  // frame numbers, states and the null test of footStep fit in one table; the braces in int{...}
  // would refuse a narrowing conversion.
  int (*get)(const ModeRules&);
  // Expected values, in the order in which the test checks the four rules objects. A parry sound
  // of -1 means that no sound is requested, as the played parry row further down shows.
  int fighting, danmaku, ceilingBreak, race;
};

// clang-format off
const FieldRow kFields[] = {
    {"skills act", [](const ModeRules& r) { return int{r.skillsAct}; }, 1, 0, 0, 0},
    {"traits act", [](const ModeRules& r) { return int{r.traitsAct}; }, 1, 1, 1, 1},
    {"downed clears the raised box", [](const ModeRules& r) { return int{r.downedClearsRaisedBox}; },
     1, 0, 0, 0},
    {"a knock-out drops the item", [](const ModeRules& r) { return int{r.knockOutDropsItem}; },
     1, 0, 0, 0},
    {"a thrown body restarts its frame", [](const ModeRules& r) { return int{r.thrownBodyRestartsFrame}; },
     1, 0, 0, 0},
    {"bodies bounce at once", [](const ModeRules& r) { return int{r.bodiesBounceAtOnce}; }, 0, 1, 1, 1},
    {"the parry pushes back", [](const ModeRules& r) { return int{r.parryPushesBack}; }, 1, 0, 0, 0},
    {"the parry sound", [](const ModeRules& r) { return int{r.parrySound}; }, kSoundDeflect, -1, -1, -1},
    {"a dash bounces off a wall", [](const ModeRules& r) { return int{r.dashBouncesOffWall}; },
     1, 0, 0, 0},
    {"a stance dash bounces off a wall", [](const ModeRules& r) { return int{r.stanceDashBouncesOffWall}; },
     1, 0, 0, 0},
    {"a kind-2 swing volleys", [](const ModeRules& r) { return int{r.kind2SwingVolleys}; }, 1, 0, 1, 0},
    {"the thrust frame", [](const ModeRules& r) { return int{r.swingThrustFrame}; }, 3, 1, 1, 1},
    {"the 133 sound frame", [](const ModeRules& r) { return int{r.heldAirSwingSoundFrame}; },
     3, 1, 1, 1},
    {"the 130 end frame", [](const ModeRules& r) { return int{r.longLandedThrowEnd}; }, 21, 21, 16, 16},
    {"teammates are safe", [](const ModeRules& r) { return int{r.teammatesSafe}; }, 1, 0, 0, 1},
    {"the stance exit walk", [](const ModeRules& r) { return int{r.stanceExitWalk}; },
     1, 8, 8, ActionState::RaceWalk},
    {"strikes, swing and landed throws end on their end frame",
     [](const ModeRules& r) { return int{r.endsOnEndFrame}; }, 0, 1, 1, 0},
    {"a foot step in the walk and the dash", [](const ModeRules& r) { return int{r.footStep != nullptr}; },
     0, 0, 1, 0},
};
// clang-format on

TEST(ModeRulesTable, EachFieldHasItsValueInEachMode) {
  // EXPECT lets the loop go on after a mismatch, so a single run names each field and mode that
  // differs. A deliberate change to a rules value needs its row changed too.
  for (const FieldRow& row : kFields) {
    EXPECT_EQ(row.get(kFightingRules), row.fighting) << "fighting: " << row.field;
    EXPECT_EQ(row.get(kDanmakuRules), row.danmaku) << "danmaku: " << row.field;
    EXPECT_EQ(row.get(kCeilingBreakRules), row.ceilingBreak) << "ceiling-break: " << row.field;
    EXPECT_EQ(row.get(kRaceRules), row.race) << "race: " << row.field;
  }
}

// The shared families alone, as a mode without skills of its own would list them.
const StateTable& SharedTable() {
  // Built on the first call and shared by later ones, so the returned reference stays valid from
  // one test to the next.
  static const StateTable table{MovementRows(), ReactionRows(), StrikeRows(), ItemActionRows(),
                                ArmedRows()};
  return table;
}

// The helpers are public because the case lambdas reach them through a ModeDifferenceTest
// reference. The class that TEST_F derives from this one could not use protected members through a
// reference to its base.
class ModeDifferenceTest : public BareMatchTest {
 public:
  BareMatch& match() { return *match_; }
  Actor& me() { return match_->actors[0]; }
  // Starts a new match under one mode's rules, so nothing from an earlier case carries over. The
  // old match is destroyed first, so references taken from me() or match() before the call are
  // dead and have to be fetched again.
  void Use(const ModeRules& rules) {
    match_.reset();
    match_ = std::make_unique<BareMatch>();
    match_->testRules = rules;
    for (int16_t& b : me().buttons) b = 0;  // a new record holds every button
  }
  // One state frame of player 0 from the given state and frame; setup may mark the
  // frame's flags.
  void RunFrom(int16_t state, int32_t frame, const std::function<void(ActorFrame&)>& setup = {}) {
    // RunState counts the frame up before the state code looks at it, so the frame given here is
    // one less than the frame played: RunFrom(ActionState::StrikeB, 15) plays frame 16. State and
    // frame are set before the ActorFrame is built on the match.
    me().actionState = state;
    me().stateFrame = frame;
    ActorFrame f(*match_, 0, 1, 2, 3);
    // Calling an empty std::function throws, so the default argument has to be skipped. The setup
    // comes after the ActorFrame exists and before RunState, which is the only point where a flag
    // it marks can be seen by the state code.
    if (setup) setup(f);
    RunState(SharedTable(), f);
  }
  void Carry(int16_t kind, int16_t charge) {
    // Item and actor each record the carrying, and the two have to agree: slot 4 is marked Carried
    // and the actor points back at slot 4 with the same kind. The charge is kept on the item
    // alone.
    Item& item = match_->items[4];
    item.kind = kind;
    item.charge = charge;
    item.state = ItemState::Carried;
    me().carriedItem = 4;
    me().carriedKind = kind;
  }
};

struct DifferenceCase {
  const char* what;
  // A std::function and not a plain pointer, because some rows capture the landed and wall
  // helpers. Those are locals of the test and outlive the table that refers to them.
  std::function<void(ModeDifferenceTest&)> play;
  // Reads the one result that matters after play has run, reduced to an int so that states, flags,
  // sounds and speeds go through the same comparison. Speeds are multiplied by 100 first, since
  // the cast drops the fraction.
  std::function<int(ModeDifferenceTest&)> seen;
  int fighting, danmaku, ceilingBreak;
};

TEST_F(ModeDifferenceTest, EachDifferencePlaysAsItsModeSays) {
  using T = ModeDifferenceTest;
  // Contact is marked by hand in these two helpers, so the landing and wall rows need no map,
  // height or position that would bring the contact about.
  const auto landed = [](ActorFrame& f) { f.landed = true; };
  const auto wall = [](ActorFrame& f) { f.wallContact = true; };
  // Timing rows come in neighbouring frames to pin down where a state ends. The B strike has end
  // frame 16: danmaku and ceiling-break stand up on it, fighting one frame later on 17. The long
  // landed throw mixes two rules: its end frame is 21, 21 and 16, so fighting lands on 22, danmaku
  // on 21 and ceiling-break on 16.
  const DifferenceCase cases[] = {
      {"downed keeps or clears the raised box",
       [](T& t) { t.me().raisedBox = 1; t.RunFrom(ActionState::Downed, 0); },
       [](T& t) { return int{t.me().raisedBox}; }, 0, 1, 1},
      {"a knock-out drops or keeps the item",
       [](T& t) { t.Carry(1, 0); t.RunFrom(ActionState::KnockedOut, 0); },
       [](T& t) { return int{t.me().carriedKind}; }, 0, 1, 1},
      {"the thrown body lands at frame 0 or keeps its count",
       [&](T& t) { t.RunFrom(ActionState::ThrownBody, 5, landed); },
       [](T& t) { return t.me().stateFrame; }, 0, 6, 6},
      {"a flung body at a wall on its first frame (vx x 100)",
       [&](T& t) { t.me().vx = 1; t.RunFrom(ActionState::BlownAwayFront, 0, wall); },
       [](T& t) { return static_cast<int>(t.me().vx * 100); }, 100, -100, -100},
      {"a thrown body at a wall on its first frame (vx x 100)",
       [&](T& t) { t.me().vx = 2; t.RunFrom(ActionState::ThrownBody, 0, wall); },
       [](T& t) { return static_cast<int>(t.me().vx * 100); }, 200, -200, -200},
      {"the parry pushes back (vx x 100)",
       [](T& t) { t.me().facing = 1; t.me().vx = 0; t.RunFrom(ActionState::Parry, 0); },
       [](T& t) { return static_cast<int>(t.me().vx * 100); }, -105, 0, 0},
      {"the parry is heard",
       [](T& t) { t.RunFrom(ActionState::Parry, 0); },
       [](T& t) { return int{t.match().soundRequest[kSoundDeflect]}; }, 1, 0, 0},
      {"a run into a wall bounces",
       [&](T& t) { t.me().vx = 1.5; t.RunFrom(ActionState::Dash, 3, wall); },
       [](T& t) { return int{t.me().actionState}; }, ActionState::BlownAwayFront, ActionState::Dash,
       ActionState::Dash},
      {"a stance run into a wall bounces",
       [&](T& t) {
         // The stance run needs an item in hand. Kind 12 with no charge is given before the state
         // starts, as RunFrom sets only state and frame.
         t.Carry(12, 0);
         // Use has cleared the buttons, and the stance walk row further down shows that a stance
         // ends when they are up. Holding A leaves the wall as the thing that decides this row.
         t.me().buttons[kButtonA] = 1;
         t.me().vx = 1.5;
         // Frame 3 with vx 1.5 puts the actor in the middle of a run when the wall is marked.
         // Fighting throws him into BlownAwayFront, while the other two modes leave him in
         // ItemStanceDash.
         t.RunFrom(ActionState::ItemStanceDash, 3, wall);
       },
       [](T& t) { return int{t.me().actionState}; }, ActionState::BlownAwayFront,
       ActionState::ItemStanceDash, ActionState::ItemStanceDash},
      {"a charged kind-2 swing fires a volley",
       [](T& t) { t.Carry(2, 10); t.RunFrom(111, 0); },
       [](T& t) { return int{t.me().actionState}; }, 151, 111, 151},
      {"the forward swing's thrust on frame 1 (vx x 100)",
       [](T& t) { t.Carry(1, 0); t.me().facing = 1; t.me().vx = 0.2; t.me().buttons[kButtonRight] = 1; t.RunFrom(111, 0); },
       [](T& t) { return static_cast<int>(t.me().vx * 100 + 0.5); }, 20, 60, 60},
      {"the held air swing's sound on frame 1",
       [](T& t) { t.me().z = 30; t.RunFrom(133, 0); },
       [](T& t) { return int{t.match().soundRequest[kSoundShot]}; }, 0, 1, 1},
      {"the B strike on frame 16",
       [](T& t) { t.RunFrom(ActionState::StrikeB, 15); },
       [](T& t) { return int{t.me().actionState}; }, ActionState::StrikeB, ActionState::Stand, ActionState::Stand},
      {"the B strike on frame 17",
       [](T& t) { t.RunFrom(ActionState::StrikeB, 16); },
       [](T& t) { return int{t.me().actionState}; }, ActionState::Stand, ActionState::Stand, ActionState::Stand},
      {"the B stomp on frame 25",
       [](T& t) { t.RunFrom(203, 24); },
       [](T& t) { return int{t.me().actionState}; }, 203, 203, 203},
      {"the B stomp on frame 26",
       [](T& t) { t.RunFrom(203, 25); },
       [](T& t) { return int{t.me().actionState}; }, 203, ActionState::Stand, ActionState::Stand},
      {"the A strike on frame 13",
       [](T& t) { t.RunFrom(ActionState::StrikeA, 12); },
       [](T& t) { return int{t.me().actionState}; }, ActionState::StrikeA, ActionState::StrikeA, ActionState::StrikeA},
      {"the A strike on frame 14",
       [](T& t) { t.RunFrom(ActionState::StrikeA, 13); },
       [](T& t) { return int{t.me().actionState}; }, ActionState::StrikeA, ActionState::Stand, ActionState::Stand},
      {"the A strike on frame 15",
       [](T& t) { t.RunFrom(ActionState::StrikeA, 14); },
       [](T& t) { return int{t.me().actionState}; }, ActionState::Stand, ActionState::Stand, ActionState::Stand},
      {"the A stomp on frame 23",
       [](T& t) { t.RunFrom(217, 22); },
       [](T& t) { return int{t.me().actionState}; }, 217, ActionState::Stand, ActionState::Stand},
      {"the A stomp on frame 24",
       [](T& t) { t.RunFrom(217, 23); },
       [](T& t) { return int{t.me().actionState}; }, ActionState::Stand, ActionState::Stand, ActionState::Stand},
      {"the swing on frame 17",
       [](T& t) { t.Carry(1, 0); t.RunFrom(111, 16); },
       [](T& t) { return int{t.me().actionState}; }, 111, 111, 111},
      {"the swing on frame 18",
       [](T& t) { t.Carry(1, 0); t.RunFrom(111, 17); },
       [](T& t) { return int{t.me().actionState}; }, 111, ActionState::Stand, ActionState::Stand},
      {"the swing on frame 19",
       [](T& t) { t.Carry(1, 0); t.RunFrom(111, 18); },
       [](T& t) { return int{t.me().actionState}; }, ActionState::Stand, ActionState::Stand, ActionState::Stand},
      {"the long swing on frame 24",
       [](T& t) { t.Carry(11, 0); t.RunFrom(116, 23); },
       [](T& t) { return int{t.me().actionState}; }, 116, ActionState::Stand, ActionState::Stand},
      {"the long swing on frame 25",
       [](T& t) { t.Carry(11, 0); t.RunFrom(116, 24); },
       [](T& t) { return int{t.me().actionState}; }, ActionState::Stand, ActionState::Stand, ActionState::Stand},
      {"the long landed throw on frame 16",
       [](T& t) { t.RunFrom(130, 15); },
       [](T& t) { return int{t.me().actionState}; }, 130, 130, ActionState::Land},
      {"the long landed throw on frame 17",
       [](T& t) { t.RunFrom(130, 16); },
       [](T& t) { return int{t.me().actionState}; }, 130, 130, ActionState::Land},
      {"the long landed throw on frame 21",
       [](T& t) { t.RunFrom(130, 20); },
       [](T& t) { return int{t.me().actionState}; }, 130, ActionState::Land, ActionState::Land},
      {"the long landed throw on frame 22",
       [](T& t) { t.RunFrom(130, 21); },
       [](T& t) { return int{t.me().actionState}; }, ActionState::Land, ActionState::Land, ActionState::Land},
      {"the landed throw on frame 15",
       [](T& t) { t.RunFrom(125, 14); },
       [](T& t) { return int{t.me().actionState}; }, 125, 125, 125},
      {"the landed throw on frame 16",
       [](T& t) { t.RunFrom(125, 15); },
       [](T& t) { return int{t.me().actionState}; }, 125, ActionState::Land, ActionState::Land},
      {"the landed throw on frame 17",
       [](T& t) { t.RunFrom(125, 16); },
       [](T& t) { return int{t.me().actionState}; }, ActionState::Land, ActionState::Land, ActionState::Land},
      {"letting go of the stance walk",
       [](T& t) { t.RunFrom(ActionState::ItemStanceWalk, 3); },
       [](T& t) { return int{t.me().actionState}; }, ActionState::Walk, ActionState::GroundWalk,
       ActionState::GroundWalk},
      {"a B strike with ability 84 takes the skill",
       [](T& t) { t.me().abilities[84] = 1; t.RunFrom(ActionState::StrikeB, 0); },
       [](T& t) { return int{t.me().actionState}; }, 394, ActionState::StrikeB, ActionState::StrikeB},
      {"a blow on a teammate",
       [](T& t) {
         // No state frame is run in this row. The attacker is simply placed in StrikeB, facing the
         // victim 10 px to his right, and the blow is resolved when the result is read.
         Actor& v = t.match().actors[1];
         t.me().actionState = ActionState::StrikeB;
         t.me().x = 100;
         t.me().facing = 1;
         v.x = 110;
         v.y = t.me().y;
         // Sharing a side is what makes the victim a teammate. With teammatesSafe set the blow
         // does nothing; without it the same blow lands.
         v.side = t.me().side;
       },
       [](T& t) {
         // The hit rules passed in are the fighting ones in all three modes, so a different answer
         // can come only from the mode rules stored in the match.
         return int{ResolveBlow(t.match(), KKHitRules(), 0, 1, MakeHitBox(105, 75, 6, 121, 85, 15))};
       },
       kHitNothing, kHitLanded, kHitLanded},
  };
  const struct {
    const char* name;
    // A reference, so the row uses the mode's own rules object and not a copy that could drift
    // from it.
    const ModeRules& rules;
    // A pointer to member that picks the column of DifferenceCase holding this mode's expected
    // value. A further mode needs a new column there and a row here.
    int DifferenceCase::*expected;
  } modes[] = {{"fighting", kFightingRules, &DifferenceCase::fighting},
               {"danmaku", kDanmakuRules, &DifferenceCase::danmaku},
               {"ceiling-break", kCeilingBreakRules, &DifferenceCase::ceilingBreak}};
  for (const DifferenceCase& c : cases) {
    for (const auto& mode : modes) {
      // A new match for each pair of case and mode, made before play runs. Cases set only the
      // fields they need and rely on the rest being untouched.
      Use(mode.rules);
      c.play(*this);
      // The dot binds tighter than .*, so this reads c.*(mode.expected): the expected value of
      // this case in the column of this mode.
      EXPECT_EQ(c.seen(*this), c.*mode.expected) << mode.name << ": " << c.what;
    }
  }
}

}  // namespace

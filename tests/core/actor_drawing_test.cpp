/*
 * Puts an Actor into chosen states, lets him draw himself, and checks that the screen matches
 * pictures painted directly by the test. The fixture keeps one actor, one item and one table of
 * cells; a test changes their fields and then draws, so values stay in force until they are
 * overwritten. The first tests take single rules apart: row reading, walk cycles, climbing by
 * height, item pictures and the overlays for guard, shots, boost and power. The table at the end
 * then goes through the basic states case by case.
 */
#include "core/actor_drawing.h"

#include <cmath>
#include <functional>

#include "core/action_state.h"
#include "core/body_frame.h"
#include "core/drawing_fixture.h"
#include "core/item.h"

namespace {

// Tests work by changing the actor and calling Versus, whose reference reads the same actor. Place
// and height must therefore be final before the call.
class ActorDrawingTest : public ActorDrawingFixture {
 protected:
  // Places the actor at x 100, y 80. Several overlay tests write these numbers out instead of
  // reading them from the actor.
  void SetUp() override {
    DrawingTest::SetUp();
    SetUpActor(100, 80, 42);
  }
  // The kind is stored with the actor and with the item record, and the two must agree, so tests
  // change it through here. Kind 0 stands for bare hands.
  void Carry(int kind) {
    actor.carriedKind = static_cast<int16_t>(kind);
    item.kind = static_cast<int16_t>(kind);
  }
  // `frame` is the running frame count that drives blinking and circling. It is separate from
  // actor.stateFrame, which picks the picture within a state.
  void DrawActor(uint32_t frame = 0) { actor.Draw(item, cells, frame, 0); }
  // The two values change places on the way, because DrawBodyFrame takes the variant before the
  // pose.
  void DrawPose(int pose, int variant = 0) const {
    actor.DrawBodyFrame(0, 0, static_cast<int16_t>(variant), static_cast<int16_t>(pose));
  }
  // Item picture k at (x - 16 + a, y - z + c) with the given facing.
  void ItemPicture(int k, int dx, int dy, int facing) const {
    // No facing is applied to dx, so callers pass the finished offset. They often write it as -16
    // + 12 to keep the two parts of the row's place visible.
    DrawGraphicByFacing(actor.x + dx, actor.y - actor.z + dy, item.graphics[k], facing);
  }
  // Gives an empty string when both drawings agree, so tests compare the result with "" and a
  // failure prints the difference.
  std::string Versus(const std::function<void()>& reference, uint32_t frame = 0) {
    return CompareWithReference([&] { DrawActor(frame); }, reference);
  }
};

TEST_F(ActorDrawingTest, EveryRowOfTheTablesReads) {
  for (const std::string& e : DrawRuleErrors()) ADD_FAILURE() << e;
}

TEST(DrawRowReading, MalformedRowsAreRefusedWithAReason) {
  // The one accepted row joins two states, two conditions and two pictures, which shows that
  // commas are fine in all three parts before the broken rows begin.
  const ActorDrawRow good{"0, 33", "item kind 4, holding nobody", "p0, g0 (-16-2f, -42)"};
  EXPECT_EQ(CheckDrawRow(good), "");
  // Each row is wrong in one part and plain in the other two, so it is that part which must be
  // refused.
  const ActorDrawRow bad[] = {
      {"", "always", "p0"},
      {"5-3", "always", "p0"},                         // an empty range of states
      {"1004", "always", "p0"},                        // beyond the rule table
      {"0-99999999999", "always", "p0"},               // a number that overflows
      {"4294967295", "always", "p0"},                  // wraps to a negative state
      {"0", "ability 200; no item", "p0"},             // no such ability
      {"0", "ability 99999; no item", "p0"},
      {"0", "item kinds", "p0"},
      {"0", "sometimes", "p0"},
      {"0", "no item, holding", "p0"},
      {"0", "always", ""},
      {"0", "always", "p"},
      {"0", "always", "g3 (0, 0)"},                    // an item has three pictures
      {"0", "always", "g65535 (0, 0)"},                // ... also when the number wraps
      {"0", "always", "g0 (0, 0"},
      {"0", "always", "g0 (+, 0)"},
      {"0", "always", "g0 top 48x10 (0, 0)"},
      {"0", "always", "g0 pivoted (16, 24) at (0, 0) by 3pi/4"},
      {"0", "always", "cycle 0: 0-3: p0"},
      {"0", "always", "zmod 0: <5: p33"},
      {"0", "always", "from 4, cycle: p0"},
      {"0", "always", "0-3 p0"},
      {"0", "always", "p0; then"},
      {"0", "always", "p0 p1"},
      {nullptr, "always", "p0"},
      {"0", nullptr, "p0"},
      {"0", "always", nullptr},
  };
  for (const ActorDrawRow& row : bad) {
    // The last three rows hold null pointers, and a null character pointer must not be streamed,
    // so the message puts the word null in its place.
    EXPECT_NE(CheckDrawRow(row), "") << "the row (" << (row.states ? row.states : "null") << " | "
                                     << (row.condition ? row.condition : "null") << " | "
                                     << (row.drawing ? row.drawing : "null")
                                     << ") should be refused";
  }
}

TEST_F(ActorDrawingTest, StandingWithAndWithoutItems) {
  // A short item is held in front of the body.
  Carry(3);
  // The body is painted first, so the item covers it. With x 100, y 80 and z 0 the picture goes to
  // (100 - 4, 80 - 44) = (96, 36).
  EXPECT_EQ(Versus([&] {
              DrawPose(0);
              ItemPicture(0, -16 + 12, -44, 1);
            }),
            "");
  // Long items go over the shoulder; kind 11 is never mirrored, kind 12 is.
  actor.facing = -1;
  Carry(11);
  // Now the item comes before the body, which covers part of it. The actor faces -1 but the
  // picture keeps facing 1, unlike kind 12 below.
  EXPECT_EQ(Versus([&] {
              ItemPicture(0, -16, -54, 1);
              DrawPose(25);
            }),
            "");
  Carry(12);
  EXPECT_EQ(Versus([&] {
              ItemPicture(0, -16, -54, -1);
              DrawPose(25);
            }),
            "");
  // Holding a player bare-handed: pose 25 alone.
  Carry(0);
  // Pose 25 is used with bare hands too, so holding somebody is enough to select it, even without
  // a long item.
  actor.heldPlayer = 2;
  EXPECT_EQ(Versus([&] { DrawPose(25); }), "");
  // Bare-handed, holding nobody.
  actor.heldPlayer = kNoPlayer;
  // Nobody is held again, but the actor still faces -1 from above; the pose takes that from the
  // actor in both drawings.
  EXPECT_EQ(Versus([&] { DrawPose(0); }), "");
}

TEST_F(ActorDrawingTest, WalkCyclesThroughItsPoses) {
  actor.actionState = ActionState::Walk;
  struct Frame {
    int stateFrame, pose;
  };
  // Each pose lasts 7 frames and the cycle 28, in the order 0, 1, 0, 2. Frame 27 is the last of
  // pose 2, 28 starts over, and 35 counts as 7, which is pose 1 again. The list tries the edges of
  // the steps, where an error of one frame shows.
  for (Frame f : {Frame{0, 0}, {6, 0}, {7, 1}, {14, 0}, {21, 2}, {27, 2}, {28, 0}, {35, 1}}) {
    actor.stateFrame = f.stateFrame;
    EXPECT_EQ(Versus([&] { DrawPose(f.pose); }), "") << "walk at state frame " << f.stateFrame;
  }
  // Ability 72 walks through its own poses over 36 frames.
  actor.abilities[72] = 1;
  // Here a step lasts 9 frames, in the order 93, 94, 93, 95. Frame 35 still belongs to 95 and
  // frame 36 starts again with 93.
  for (Frame f : {Frame{0, 93}, {9, 94}, {18, 93}, {27, 95}, {35, 95}, {36, 93}}) {
    actor.stateFrame = f.stateFrame;
    EXPECT_EQ(Versus([&] { DrawPose(f.pose); }), "") << "ability-72 walk at " << f.stateFrame;
  }
  // ... but only bare-handed.
  Carry(1);
  // Frame 9 tells the two cycles apart: the ability would show 94, the ordinary walk shows 1. The
  // ability is still set, so the carried item is what overrules it.
  actor.stateFrame = 9;
  EXPECT_EQ(Versus([&] {
              DrawPose(1);
              ItemPicture(0, -16 + 12, -45, 1);
            }),
            "");
}

TEST_F(ActorDrawingTest, ClimbingAnimatesByHeight) {
  actor.actionState = ActionState::Climb;
  struct Height {
    int z, variant;
  };
  // The variant changes every 5 units of height and repeats every 10: 4 gives 0, 5 gives 1, 10
  // gives 0, and 19 counts as 9, so 1. Height -3 pins the remainder below zero: it keeps its sign
  // as in C++, and -3 is under 5, so variant 0. A remainder wrapped to 7 would give 1.
  for (Height h : {Height{5, 1}, {4, 0}, {10, 0}, {19, 1}, {-3, 0}, {-7, 0}}) {
    actor.z = static_cast<int16_t>(h.z);
    EXPECT_EQ(Versus([&] { DrawPose(33, h.variant); }), "") << "climbing at z " << h.z;
  }
  // The staff is drawn from its second picture, facing the climber's way.
  Carry(4);
  actor.facing = -1;
  actor.z = 6;
  // Height 6 is in the upper half of the step, hence variant 1. The staff lies at (-8, -56) from
  // the lifted place, so at (92, 80 - 6 - 56) = (92, 18), and behind the body.
  EXPECT_EQ(Versus([&] {
              ItemPicture(1, -16 + 8, -52 - 4, -1);
              DrawPose(33, 1);
            }),
            "");
}

TEST_F(ActorDrawingTest, StrokePhasesDrift) {
  // States 45..47: A when sf mod 24 < 6, else B, C, D by sf mod 26.
  actor.actionState = 46;
  // Both ends belong to the phase.
  struct Phase {
    int from, to, pose;
  };
  // The two remainders drift apart, so the phases are not equally long later on. Frame 30 leaves 6
  // by 24, so A is over, and 4 by 26, which starts B; B then lasts until 37, which leaves 11. That
  // makes 8 frames instead of the first 6. At 48 the remainder by 24 is 0 and A returns, cutting D
  // short after 4 frames.
  for (Phase p : {Phase{0, 5, 1080}, {6, 11, 1086}, {12, 17, 1081}, {18, 23, 1085}, {24, 29, 1080},
                  {30, 37, 1086}, {38, 43, 1081}, {44, 47, 1085}, {48, 53, 1080}}) {
    // Goes through every frame, not just the ends, because either remainder could break a phase in
    // the middle.
    for (int sf = p.from; sf <= p.to; ++sf) {
      actor.stateFrame = sf;
      EXPECT_EQ(Versus([&] { DrawPose(p.pose); }), "") << "stroke at state frame " << sf;
    }
  }
}

TEST_F(ActorDrawingTest, BareHandedPlayerInAnItemOnlyStateStaysVisible) {
  // State 5 lists only item kinds: without an item its short-kind row is drawn bare.
  actor.actionState = 5;
  // Falling back to a bare pose keeps the body on screen where no row matches the hands.
  EXPECT_EQ(Versus([&] { DrawPose(1040); }), "") << "no item";
  Carry(20);  // a kind no row lists
  EXPECT_EQ(Versus([&] { DrawPose(1040); }), "") << "an unknown kind, without its pictures";
  Carry(4);
  // The staff's offset mirrors around -16: facing 1 it is -16 - 12 = -28, and facing -1 it is -16
  // + 12 = -4, as the table below lists for the same state.
  EXPECT_EQ(Versus([&] {
              DrawPose(1040);
              ItemPicture(0, -16 - 12, -42, 1);
            }),
            "");
  // Downed bare-handed: pose 12 alone.
  Carry(0);
  actor.actionState = ActionState::Downed;
  EXPECT_EQ(Versus([&] { DrawPose(12); }), "");
}

TEST_F(ActorDrawingTest, ItemPicturesOnlyWhileCarrying) {
  // "always" rows draw their item pictures only with an item...
  actor.actionState = 42;
  // The table below has the same state with kind 2, where picture 1 is added to this pose.
  EXPECT_EQ(Versus([&] { DrawPose(1084); }), "");
  // ... rows that name "no item" draw them from the passed record regardless.
  actor.actionState = 49;
  // Nothing was carried before and nothing is now, yet the item's picture is expected, because the
  // row for bare hands names it itself.
  actor.stateFrame = 12;
  EXPECT_EQ(Versus([&] {
              DrawGraphicTop32ByFacing(actor.x - 16 + 21, actor.y - 44, 32, item.graphics[1], 1);
              DrawPose(1097);
            }),
            "");
}

TEST_F(ActorDrawingTest, PivotedItemInTheFall) {
  actor.actionState = 49;
  actor.stateFrame = 5;
  actor.facing = -1;
  Carry(1);
  // The place is the pivot, not a corner: (100 - 14, 80 + 8) = (86, 88), with point (16, 24) of
  // the picture lying on it. QuarterTurns(2) is half a turn. Facing right, the offset is +14, as
  // in the table's entry for frame 2.
  EXPECT_EQ(Versus([&] {
              DrawGraphicPivoted(actor.x - 14, actor.y + 8, 16, 24, 1.0, QuarterTurns(2),
                                 item.graphics[0], 1, 1);
              DrawPose(1083);
            }),
            "");
}

TEST_F(ActorDrawingTest, StatesWithoutRulesShowOnlyTheOverlays) {
  // The list has gaps between states that do have rows, and also 2000 and -5, which lie outside
  // the range of states. Drawing has to cope with such numbers and still show the overlays.
  for (int state : {22, 23, 24, 25, 32, 158, 403, 1002, 2000, -5}) {
    actor.actionState = static_cast<int16_t>(state);
    ClearScreen();
    DrawActor();
    EXPECT_TRUE(BlankScreen()) << "state " << state << " has no body";
    actor.boosted = 1;
    ClearScreen();
    DrawActor();
    EXPECT_FALSE(BlankScreen()) << "state " << state << " still shows the boost sign";
    // Cleared before the next state, whose first check expects an empty screen.
    actor.boosted = 0;
  }
  // Out of play: not even the guard.
  actor.actionState = ActionState::Out;
  // Both overlays are switched on, and frame 5 is one on which the guard would be visible. A blank
  // screen can then only come from the state itself.
  actor.guardTimer = 100;
  actor.boosted = 1;
  ClearScreen();
  DrawActor(5);
  EXPECT_TRUE(BlankScreen()) << "an Actor out of play draws nothing";
  // The pause of state 30 between its two halves.
  actor.actionState = 30;
  // Overlays would be drawn during the pause as well, so they are cleared to leave the body as the
  // only thing on trial. Frame 15 lies inside the gap from 12 to 19.
  actor.guardTimer = 0;
  actor.boosted = 0;
  actor.stateFrame = 15;
  ClearScreen();
  DrawActor();
  EXPECT_TRUE(BlankScreen());
}

TEST_F(ActorDrawingTest, InvisibleActorBlinksOnlyInItsPoses) {
  // The reference paints no pose at all, so the check fails if the body appears or if the item
  // vanishes along with it.
  actor.invisible = 1;
  Carry(3);
  // Frame 0 hides the body; the item is drawn all the same.
  EXPECT_EQ(Versus([&] { ItemPicture(0, -16 + 12, -44, 1); }, 0), "");
}

TEST_F(ActorDrawingTest, GuardBlinksFasterAtTheEnd) {
  actor.actionState = ActionState::Stand;
  // Draws the same frame twice, with the timer set and with it at 0, and reports whether the
  // screens differ. Body and pose cancel out, so only the guard can make the difference. Each call
  // leaves the timer at 0.
  auto guardShown = [&](int timer, uint32_t frame) {
    actor.guardTimer = static_cast<int16_t>(timer);
    ClearScreen();
    DrawActor(frame);
    const std::vector<uint16_t> with = Snapshot();
    actor.guardTimer = 0;
    ClearScreen();
    DrawActor(frame);
    return with != Snapshot();
  };
  // Timers 31 and 30 on the same frame 4 mark the border between the two rhythms: by 15 the
  // remainder is 4 and the guard shows, by 6 it is 4 and the guard is hidden.
  EXPECT_TRUE(guardShown(31, 4));
  EXPECT_FALSE(guardShown(30, 4)) << "4 mod 6 = 4 in the last 30 frames";
  EXPECT_FALSE(guardShown(100, 15)) << "frame 15 mod 15 < 2";
  // One frame earlier the remainder by 6 is 3, the last value at which the guard is still shown.
  EXPECT_TRUE(guardShown(30, 3));
  // The four corners around the chest.
  actor.actionState = 1002;  // no body, overlays only
  actor.guardTimer = 50;
  // Cell 16 is used four times, turned a quarter further at each corner. The pivots are (92, 64),
  // (108, 64), (108, 80) and (92, 80), 8 pixels either way from (100, 72). Frame 2 is the first on
  // which a timer of 50 shows the guard.
  EXPECT_EQ(Versus([&] {
              const int px = 100, py = 80;
              DrawGraphicPivoted(px - 8, py - 16, 8, 8, 1.0, 0.0, cells[16], 1, 0);
              DrawGraphicPivoted(px + 8, py - 16, 8, 8, 1.0, QuarterTurns(1), cells[16], 1, 0);
              DrawGraphicPivoted(px + 8, py, 8, 8, 1.0, QuarterTurns(2), cells[16], 1, 0);
              DrawGraphicPivoted(px - 8, py, 8, 8, 1.0, QuarterTurns(3), cells[16], 1, 0);
            },
                   2),
            "");
}

TEST_F(ActorDrawingTest, SpecialShotsCircleTheChest) {
  actor.actionState = 1002;  // no body
  actor.specialShots = 5;
  EXPECT_EQ(Versus([&] {
              for (int i = 0; i < 5; ++i) {
                // The rounding to float after each step is part of the expected result: the
                // products are cut to whole pixels, so a tiny difference just below a whole number
                // would move a shot by one.
                const double t = static_cast<float>(72.0 * i * 3.1415927410125732 / 180);
                const double c = static_cast<float>(std::cos(t));
                const double s = static_cast<float>(std::sin(t));
                // Cut toward zero, not rounded down. Shot 2 stands at 144 degrees, where 20 * cos
                // is about -16.2 and gives -16. Shot 1, at 72 degrees, gets 6 and 19 and so is
                // drawn at (102, 74).
                const int dx = static_cast<int>(std::trunc(20 * c));
                const int dy = static_cast<int>(std::trunc(20 * s));
                DrawGraphic(100 - 4 + dx, 80 - 25 + dy, cells[12], 1);
              }
            }),
            "");
  // The first one stands at P + (16, -25) at frame 0.
  actor.specialShots = 1;
  ClearScreen();
  DrawActor(0);
  EXPECT_EQ(BackPixel(116, 55), CodedColour(212, 0, 0));
}

TEST_F(ActorDrawingTest, BoostSignBobsAndPowerCovers) {
  actor.actionState = 1002;
  actor.boosted = 1;
  // The two halves stand side by side, the right one mirrored, and are one pixel apart in height.
  // Between frames 44 and 45 they swap heights.
  EXPECT_EQ(Versus([&] {
              DrawGraphic(84, 40, cells[15], 1);
              DrawGraphicMirrored(100, 39, cells[15], 1);
            },
                   45),
            "");
  EXPECT_EQ(Versus([&] {
              DrawGraphic(84, 39, cells[15], 1);
              DrawGraphicMirrored(100, 40, cells[15], 1);
            },
                   44),
            "");
  // The sign is switched off so that only the power circle can darken the pixel tested below.
  actor.boosted = 0;
  actor.powerTimer = 200;
  for (auto [frame, shown] : {std::pair{60u, false}, {61u, false}, {62u, true}, {64u, true}}) {
    ClearScreen();
    PaintBox(0, 0, 368, 272, MakeColor(255, 255, 255), 1);
    DrawActor(frame);
    // The screen was painted white first, so a black pixel means that the circle is there. Frames
    // 61 and 62 fix the exact end of the gap.
    EXPECT_EQ(BackPixel(100, 64) == 0, shown) << "power circle at frame " << frame;
  }
  actor.powerTimer = 100;  // blinks in its last 120 frames
  ClearScreen();
  PaintBox(0, 0, 368, 272, MakeColor(255, 255, 255), 1);
  DrawActor(64);
  // Frame 64 showed the circle with timer 200, so the shorter timer alone hides it here.
  EXPECT_NE(BackPixel(100, 64), 0);
}

TEST_F(ActorDrawingTest, CellsBeyondTheTableDrawNothing) {
  actor.actionState = 1002;
  actor.boosted = 1;
  // Holds cells 0 to 9. Asking for cell 15 must be noticed before the table is read, because a
  // vector does not check an index by itself.
  const std::vector<int32_t> shortTable(cells.begin(), cells.begin() + 10);
  ClearScreen();
  actor.Draw(item, shortTable, 0, 0);
  EXPECT_TRUE(BlankScreen()) << "cell 15 lies beyond a table of 10";
}

}  // namespace

namespace {

// The rows of states 0..99, case by case: what the Actor should draw for a state, an item
// kind, whom he holds, his state frame, height and facing. Item places are written out
// for the case's facing, relative to (x, y - z).
struct Want {
  // The letters are those understood by the switch in EveryRowOfTheBasicStates. A pivoted item has
  // no builder and is written as a plain Want with 'v'.
  char what;  // 'p' pose, 'g' item picture, 't' its top 32 x rows, 'v' item pivoted (16, 24) by pi
  int id;     // pose code or item picture
  int extra;  // pose variant or rows
  int dx, dy;
  // Kept apart from the case's facing, since some pictures are never mirrored or are always turned
  // against the actor.
  int facing;  // the facing the item picture is drawn with
};
Want P(int pose, int variant = 0) { return Want{'p', pose, variant, 0, 0, 1}; }
Want G(int k, int dx, int dy, int facing) { return Want{'g', k, 0, dx, dy, facing}; }
// `rows` says how much of the picture is shown: 32 in the water states, 27 or 28 in the crouched
// walks.
Want T(int k, int rows, int dx, int dy, int facing) { return Want{'t', k, rows, dx, dy, facing}; }

// Filled by position, like the table below it, so the order of these fields must not change
// without the entries.
struct RowCase {
  int state, kind, held, sf, z, facing;
  std::vector<Want> want;
};

constexpr int N = kNoPlayer;

// Places are worked out beforehand for each facing. The row (-16-2f, -42) read near the top gives
// -18 facing right and -14 facing left, the two numbers found here for the staff. Pictures are
// listed in painting order. Frames next to a change are listed in pairs where the change matters,
// such as 11 and 12 in state 30, where the body disappears.
std::vector<RowCase> RowCases() {
  return {
      // Standing.
      {0, 2, N, 0, 0, -1, {P(0), G(0, -28, -44, -1)}},
      {33, 4, N, 0, 0, 1, {P(0), G(0, -18, -42, 1)}},
      {33, 11, 1, 0, 0, -1, {G(0, -16, -54, 1), P(25)}},
      {0, 5, 2, 0, 0, 1, {G(0, -16, -54, 1), P(25)}},
      // Walking.
      {8, 7, N, 7, 0, -1, {P(1), G(0, -28, -45, -1)}},
      {8, 4, N, 22, 0, 1, {P(2), G(0, -18, -43, 1)}},
      {1, 12, N, 15, 0, -1, {G(0, -16, -54, -1), P(25)}},
      {8, 0, N, 27, 0, 1, {P(2)}},
      {1, 0, 3, 9, 0, 1, {P(26)}},
      // Running.
      {35, 1, N, 6, 0, -1, {P(3), G(0, -28, -45, -1)}},
      {2, 4, N, 11, 0, 1, {P(3), G(0, -18, -43, 1)}},
      {3, 11, N, 12, 0, -1, {G(0, -16, -54, 1), P(25)}},
      {3, 0, N, 6, 0, 1, {P(3)}},
      {3, 12, 0, 7, 0, 1, {G(0, -16, -55, 1), P(28)}},
      // Items in hand, whoever is held.
      {5, 9, N, 0, 0, -1, {P(1040), G(0, -22, -48, -1)}},
      {5, 4, 1, 0, 0, -1, {P(1040), G(0, -4, -42, -1)}},
      {81, 12, 0, 0, 0, 1, {P(4), G(0, -4, -36, 1)}},
      {7, 4, N, 0, 0, -1, {P(4), G(0, -14, -34, -1)}},
      {6, 11, N, 0, 0, -1, {P(4), G(0, -28, -36, 1)}},
      // Jumps and landings.
      {17, 6, N, 3, 0, -1, {P(4, 1), G(0, -28, -44, -1)}},
      {21, 4, N, 4, 0, 1, {P(5), G(0, -18, -42, 1)}},
      {20, 11, N, 2, 0, -1, {G(0, -28, -44, 1), P(4, 1)}},
      {12, 12, N, 9, 0, -1, {G(0, -16, -54, -1), P(28)}},
      {18, 0, N, 0, 0, 1, {P(4, 1)}},
      {11, 0, N, 5, 0, 1, {P(5)}},
      {11, 0, 2, 5, 0, 1, {P(28)}},
      // Climbing, by height.
      {13, 4, N, 0, 3, 1, {G(1, -24, -56, 1), P(33)}},
      {13, 11, N, 0, 7, -1, {G(0, -8, -56, -1), P(33, 1)}},
      {13, 2, 1, 0, -6, 1, {G(0, -24, -56, 1), P(33)}},
      {14, 3, N, 0, 0, 1, {P(110)}},
      // Crouched walks.
      {26, 3, N, 5, 0, -1, {P(1070, 1), T(0, 28, -28, -43, -1)}},
      {26, 4, N, 11, 0, 1, {P(1070, 2), T(0, 27, -18, -40, 1)}},
      {26, 11, N, 17, 0, -1, {G(0, -16, -53, 1), P(1074, 1)}},
      {26, 0, N, 23, 0, 1, {P(1070, 1)}},
      {27, 0, N, 0, 0, 1, {P(1066)}},
      {27, 0, N, 5, 0, 1, {P(1067)}},
      {27, 0, N, 11, 0, 1, {P(1064)}},
      {27, 0, N, 17, 0, 1, {P(1065)}},
      {27, 12, N, 24, 0, 1, {G(0, -16, -54, 1), P(1074)}},
      {27, 5, N, 16, 0, -1, {P(1070, 2), T(0, 28, -28, -42, -1)}},
      // Short poses with the item in front.
      {76, 10, N, 0, 0, -1, {P(10), G(0, -28, -44, -1)}},
      {65, 4, N, 0, 0, 1, {P(10), G(0, -18, -42, 1)}},
      {88, 2, N, 0, 0, -1, {P(11), G(0, -25, -48, -1)}},
      {29, 4, N, 0, 0, 1, {P(11), G(1, -7, -48, 1)}},
      {30, 3, N, 0, 0, 1, {P(1074)}},
      {30, 3, N, 3, 0, 1, {P(1074, 1)}},
      {30, 3, N, 4, 0, 1, {P(1074, 3)}},
      {30, 3, N, 11, 0, 1, {P(1074, 4)}},
      {30, 3, N, 12, 0, 1, {}},
      {30, 3, N, 19, 0, 1, {}},
      {30, 3, N, 20, 0, 1, {P(1070, 3)}},
      // Swimming and the water.
      {41, 5, N, 5, 0, -1, {T(1, 32, -35, -29, -1), P(1088)}},
      {36, 12, N, 13, 0, 1, {T(1, 32, -2, -40, 1), P(1097)}},
      {36, 0, N, 7, 0, 1, {P(1081)}},
      {36, 0, N, 26, 0, 1, {P(1080)}},
      {41, 0, N, 12, 0, 1, {P(1082)}},
      {37, 3, N, 6, 0, 1, {P(1080)}},
      {37, 3, N, 7, 0, 1, {P(1081)}},
      {37, 3, N, 100, 0, 1, {P(1082)}},
      {38, 0, N, 5, 0, 1, {T(1, 32, 3, -29, 1), P(1088)}},
      {38, 11, N, 0, 0, -1, {T(1, 32, -30, -40, 1), P(1097)}},
      {39, 3, N, 5, 0, -1, {T(1, 32, -26, -47, -1), P(1091)}},
      {39, 0, N, 0, 0, 1, {P(1090)}},
      {40, 4, N, 8, 0, 1, {T(1, 32, -7, -42, 1), P(1093)}},
      {40, 0, N, 7, 0, 1, {P(1092)}},
      {42, 2, N, 0, 0, -1, {P(1084), T(1, 32, -36, -28, -1)}},
      {43, 2, N, 9, 0, 1, {P(1083)}},
      {44, 0, N, 3, 0, 1, {P(1083)}},
      {44, 0, N, 4, 0, 1, {}},
      {44, 0, N, 8, 0, 1, {P(1083)}},
      {45, 3, N, 30, 0, -1, {T(1, 32, -35, -29, -1), P(1086)}},
      {47, 12, N, 44, 0, 1, {T(1, 32, -2, -39, 1), P(1085)}},
      {46, 12, N, 12, 0, 1, {T(1, 32, -2, -40, 1), P(1081)}},
      {47, 1, N, 0, 0, 1, {T(1, 32, 3, -30, 1), P(1087)}},
      {48, 1, N, 6, 0, 1, {T(1, 32, -6, -47, 1), P(1094)}},
      {48, 1, N, 23, 0, -1, {T(1, 32, -26, -47, -1), P(1095)}},
      {49, 1, N, 1, 0, 1, {P(1080)}},
      {49, 3, N, 2, 0, 1, {Want{'v', 1, 0, 14, 8, -1}, P(1083)}},
      {49, 12, N, 11, 0, -1, {T(2, 32, -16, -40, -1), P(1083)}},
      {49, 11, N, 11, 0, -1, {T(2, 32, -16, -40, -1), P(1083)}},
      {49, 11, N, 30, 0, -1, {T(1, 32, -37, -44, 1), P(1097)}},
      // Hit reactions and downs.
      {51, 0, N, 0, 0, 1, {P(4)}},
      {56, 3, N, 0, 0, 1, {P(4)}},
      {61, 1, N, 0, 0, -1, {P(6), G(0, -28, -44, -1)}},
      {61, 4, N, 0, 0, 1, {P(6), G(0, -18, -42, 1)}},
      {62, 3, N, 0, 0, 1, {P(7), G(0, -4, -44, 1)}},
      {62, 4, N, 0, 0, -1, {P(7), G(0, -14, -42, -1)}},
      {63, 4, N, 0, 0, -1, {P(8), G(0, -13, -38, -1)}},
      {63, 2, N, 0, 0, 1, {P(8), G(0, -4, -44, 1)}},
      {64, 0, N, 5, 0, 1, {P(8)}},
      {64, 0, N, 6, 0, 1, {P(9)}},
      {67, 1, N, 0, 0, 1, {G(2, -28, -34, -1), P(12)}},
      {67, 4, N, 0, 0, -1, {G(2, 4, -32, 1), P(12)}},
      {67, 11, N, 0, 0, 1, {G(2, -28, -34, -1), P(12)}},
      {68, 0, N, 0, 0, 1, {P(13)}},
      {73, 0, N, 0, 0, 1, {P(31)}},
      {73, 0, N, 3, 0, 1, {P(32)}},
      {92, 2, N, 0, 0, -1, {P(1041), G(0, -25, -48, -1)}},
      {92, 4, N, 0, 0, 1, {P(1041), G(1, -7, -48, 1)}},
      {98, 0, N, 3, 0, 1, {P(12)}},
      {98, 0, N, 4, 0, 1, {}},
      {98, 0, N, 12, 0, 1, {}},
      {98, 0, N, 11, 0, 1, {P(12)}},
      {98, 0, N, 8, 0, 1, {P(12)}},
      // Bare hands or an unlisted kind in states drawn only with items: the short kinds'
      // row without its pictures.
      {61, 0, N, 0, 0, 1, {P(6)}},
      {92, 0, 1, 0, 0, 1, {P(1041)}},
      {36, 8, N, 0, 0, 1, {P(1087)}},
      {0, 9, N, 0, 0, 1, {P(0)}},
  };
}

TEST_F(ActorDrawingTest, EveryRowOfTheBasicStates) {
  // One actor serves the whole table, so every field that a case describes is written each time,
  // even when it is 0.
  for (const RowCase& c : RowCases()) {
    actor.actionState = static_cast<int16_t>(c.state);
    Carry(c.kind);
    actor.heldPlayer = static_cast<int16_t>(c.held);
    actor.stateFrame = c.sf;
    actor.z = static_cast<int16_t>(c.z);
    actor.facing = static_cast<int16_t>(c.facing);
    const int px = actor.x;
    // Places count from the lifted point. For the staff climbing at height 3 this is 80 - 3 = 77,
    // so its picture at -56 starts at y 21.
    const int py = actor.y - actor.z;
    const auto reference = [&] {
      for (const Want& w : c.want) {
        switch (w.what) {
          case 'p': DrawPose(w.id, w.extra); break;
          case 'g': DrawGraphicByFacing(px + w.dx, py + w.dy, item.graphics[w.id], w.facing); break;
          case 't':
            DrawGraphicTop32ByFacing(px + w.dx, py + w.dy, w.extra, item.graphics[w.id], w.facing);
            break;
          // Only 'v' gets here. Its pivot (16, 24) and half turn are fixed, so a case lists no
          // more than the place, the picture and the facing.
          default:
            DrawGraphicPivoted(px + w.dx, py + w.dy, 16, 24, 1.0, QuarterTurns(2),
                               item.graphics[w.id], 1, w.facing != 1 ? 1 : 0);
        }
      }
    };
    // Both screens are taken here rather than through Versus, so that the message can name all the
    // values of the case. The order matters: the first picture must be copied before the screen is
    // cleared for the reference.
    ClearScreen();
    DrawActor();
    const std::vector<uint16_t> got = Snapshot();
    ClearScreen();
    reference();
    EXPECT_TRUE(got == Snapshot()) << "state " << c.state << ", kind " << c.kind << ", holding "
                                   << c.held << ", sf " << c.sf << ", z " << c.z << ", facing "
                                   << c.facing << ": not the pictures of its row";
  }
}

}  // namespace

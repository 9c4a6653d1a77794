// The drawing rows of character skills and spell moves, case by case against references
// drawn straight through the platform; and the parts of the row notation they brought.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/action_state.h"
#include "core/actor_drawing.h"
#include "core/body_frame.h"
#include "core/drawing_fixture.h"
#include "core/item.h"
#include "platform/headless.h"

namespace {

// What should be drawn, places relative to (x, y - z) for the case's facing, or to
// (x, y) when `ground`.
struct Want {
  // The letter picks the branch in Reference. A letter without a branch of its own lands in the
  // default there, so a new kind of picture needs a case in that switch as well as a builder
  // below.
  char what;  // 'p' pose, 'g' item picture, 'r' item pivoted, 'c' cell, 'q' cell pivoted,
              // 'f' body frame, 'o' black circle
  int id;     // pose code, item picture, cell, body frame or radius
  // For 'p' this reaches DrawBodyFrame as the variant, and for 'r' and 'q' Angle turns it into an
  // angle. The other branches of Reference do not read it.
  int extra;  // pose variant, or quarter turns of pi/2 (negative: turned back)
  int dx, dy;
  // Written out for each picture because it need not match the actor's own: in "rapid thrust 11
  // left" the actor faces -1 while the item is drawn with 1. Poses and circles ignore it.
  int facing;  // the facing the picture is drawn with
  int u = 0, v = 0;  // pivot point
  bool ground = false;
};
// A pose carries no place of its own. Reference passes offsets 0, 0 to DrawBodyFrame and the actor
// supplies the rest, so dx, dy and facing are filler here.
Want P(int pose, int variant = 0) { return Want{'p', pose, variant, 0, 0, 1}; }
Want G(int k, int dx, int dy, int facing) { return Want{'g', k, 0, dx, dy, facing}; }
// The arguments follow the row notation, pivot first, then place, then turn. The fields of Want
// lie in another order, so the values are rearranged in the initializer; swapping two of them
// would still compile.
Want R(int k, int u, int v, int dx, int dy, int quarters, int facing) {
  return Want{'r', k, quarters, dx, dy, facing, u, v};
}
Want C(int k, int dx, int dy, int facing = 1) { return Want{'c', k, 0, dx, dy, facing}; }
// Takes and returns a copy, so it can wrap another builder inside an initializer list. It only
// changes the height the place is counted from: y instead of y - z.
Want Ground(Want w) {
  w.ground = true;
  return w;
}
Want Q(int k, int u, int v, int dx, int dy, int quarters, int facing = 1) {
  return Want{'q', k, quarters, dx, dy, facing, u, v};
}
Want F(int frame, int dx, int dy, int facing) { return Want{'f', frame, 0, dx, dy, facing}; }
// The radius travels in id, and dx, dy give the centre rather than a corner.
Want O(int radius, int dx, int dy) { return Want{'o', radius, 0, dx, dy, 1}; }

// An aggregate filled by position, so a new field in the middle shifts the values that At passes.
// The order of `want` is the painting order: later pictures cover earlier ones.
struct Case {
  const char* name;
  int state, kind, held, sf, facing;
  int z = 0, charge = 0, roster = 0;
  std::vector<Want> want;
};

constexpr int N = kNoPlayer;

// Covers the rows that depend on neither height, charge nor character by leaving those three at 0.
// Cases that need them are adjusted afterwards by `with`.
Case At(const char* name, int state, int kind, int held, int sf, int facing, std::vector<Want> want) {
  return Case{name, state, kind, held, sf, facing, 0, 0, 0, std::move(want)};
}

// The places are finished numbers for one state frame and one facing, not formulas. For the beam
// row read further down, with b = trunc((40 - sf) / 4) and d = b + 4, sf 7 gives b = 8 and d = 12:
// the first spark is at (-4 + 12, -22 - 8) = (8, -30). Facing left at sf 0, b = 10 and d = 14 give
// (-18, -32). Frames on both sides of a change are listed in pairs, such as "disc hidden" at 5 and
// "disc large" at 6.
std::vector<Case> Cases() {
  std::vector<Case> cases = {
      // Drawn as ordinary states, with every row of theirs.
      At("as standing", 404, 3, N, 0, 1, {P(0), G(0, -4, -44, 1)}),
      At("as parry with a staff", 359, 4, N, 0, -1, {P(50), G(0, -14, -44, -1)}),
      At("as landing holding a player", 443, 0, 2, 5, 1, {P(28)}),
      At("as a strike", 399, 0, N, 8, 1, {P(40)}),
      At("as downed", 478, 0, N, 0, 1, {P(13)}),
      // Holds.
      At("hold", 301, 0, N, 9, 1, {P(52)}),
      At("held down, counted from 3", 307, 0, N, 5, 1, {P(12, 2)}),
      At("held down start", 307, 0, N, 2, 1, {P(4, 1)}),
      At("swing round", 308, 3, N, 10, -1, {P(55), G(2, -34, -41, -1)}),
      // The stretched arm.
      At("arm sf 3", 312, 0, N, 3, 1, {P(53), F(54, 0, -43, 1)}),
      At("arm sf 15", 314, 0, N, 15, 1, {P(53), F(54, 0, -53, 1)}),
      At("arm left sf 7", 312, 0, N, 7, -1, {P(53), F(54, -37, -48, -1)}),
      At("arm sf 5", 312, 0, N, 5, 1, {P(53), F(54, 3, -43, 1)}),
      At("arm held out", 312, 0, N, 22, 1, {P(53), F(54, 3, -53, 1)}),
      // The dark disc.
      At("disc hidden", 317, 3, N, 5, 1, {G(0, -4, -44, 1), P(60)}),
      At("disc large", 317, 3, N, 6, 1, {G(0, -4, -44, 1), O(24, 0, -16), P(60)}),
      At("disc small staff", 317, 4, N, 3, -1, {G(0, -14, -42, -1), O(16, 0, -16), P(60)}),
      // Item swings and thrusts.
      At("rapid swing over", 324, 3, N, 2, 1, {R(2, 16, 24, -4, -34, 3, 1), P(19)}),
      At("rapid swing held", 324, 3, N, 16, 1, {G(1, 2, -45, 1), P(20)}),
      At("rapid swing staff", 324, 4, N, 6, 1, {G(1, -28, -46, -1), P(18)}),
      At("rapid swing bare", 324, 0, N, 4, 1, {G(1, 2, -45, 1), P(20)}),
      At("rapid swing kind 1", 324, 1, N, 10, -1, {G(0, -34, -45, -1), P(20)}),
      At("air rapid swing staff", 326, 4, N, 3, 1, {G(1, -22, -54, -1), P(23)}),
      At("rapid thrust 11 left", 328, 11, N, 4, -1, {G(0, -35, -32, 1), P(29)}),
      At("rapid thrust bare", 328, 0, N, 0, 1, {G(0, -16, -55, 1), P(25)}),
      At("air rapid thrust 12", 330, 12, N, 20, 1, {G(0, 8, -28, 1), P(30)}),
      // One character's own pose.
      At("pose before", 336, 0, N, 3, 1, {P(55)}),
      // The thrown item turning as it goes.
      At("thrown item sf 5", 337, 2, N, 5, 1, {P(53), R(2, 16, 24, 13, -20, 2, 1)}),
      At("thrown item left sf 2", 339, 0, N, 2, -1, {P(53), R(1, 16, 24, -11, -20, 1, -1)}),
      At("thrown item sf 30", 337, 5, N, 30, 1, {P(53), R(1, 16, 24, 33, -20, 3, 1)}),
      // Beams of three sparks.
      At("beam sf 7", 341, 0, N, 7, 1, {P(86), C(0, 8, -30), C(0, 8, -22), C(0, 8, -14)}),
      At("beam left sf 0", 342, 0, N, 0, -1, {P(86), C(0, -18, -32), C(0, -18, -22), C(0, -18, -12)}),
      At("beam between sparks", 341, 0, N, 3, 1, {P(86)}),
      At("beam over", 341, 0, N, 42, 1, {P(86)}),
      At("beam while kicking", 376, 0, N, 36, 1, {P(50), C(0, 3, -21), C(0, 3, -20), C(0, 3, -19)}),
      At("beam of the combo", 428, 0, N, 8, 1, {P(90), C(0, 8, -30), C(0, 8, -22), C(0, 8, -14)}),
      At("beam far", 461, 0, N, 12, -1, {P(106), C(0, -21, -29), C(0, -21, -22), C(0, -21, -15)}),
      // Four pieces round the body.
      At("burst", 347, 0, N, 7, 1,
         {P(60), Q(5, 12, 12, -12, -28, 0), Q(5, 12, 12, 12, -28, 1), Q(5, 12, 12, 12, -4, 2),
          Q(5, 12, 12, -12, -4, 3)}),
      At("no burst", 347, 0, N, 2, 1, {P(59, 1)}),
      At("ring 14", 382, 0, N, 4, -1,
         {Q(14, 8, 8, -8, -16, 0), Q(14, 8, 8, 8, -16, 1), Q(14, 8, 8, 8, 0, 2), Q(14, 8, 8, -8, 0, 3)}),
      At("ring 13", 467, 0, N, 19, 1,
         {Q(13, 8, 8, -8, -16, 0), Q(13, 8, 8, 8, -16, 1), Q(13, 8, 8, 8, 0, 2), Q(13, 8, 8, -8, 0, 3)}),
      At("no ring", 382, 0, N, 20, 1, {}),
      At("no ring at 0", 467, 0, N, 0, 1, {}),
      // Items.
      At("drop bare", 352, 0, N, 0, 1, {P(53)}),
      At("drop item", 352, 5, N, 0, 1, {P(61), G(2, -4, -36, 1)}),
      At("item-only state bare", 400, 0, N, 0, 1, {P(47)}),
      At("recover with a long item", 368, 11, N, 5, -1, {G(0, -16, -54, 1), P(25)}),
      At("recover holding", 368, 0, 1, 2, 1, {P(4, 1)}),
      At("twirl", 380, 3, N, 4, -1, {R(1, 16, 24, 4, -18, 3, -1), P(77)}),
      At("twirl right", 380, 0, N, 10, 1, {R(1, 16, 24, -16, -30, 3, -1), P(77)}),
      At("flicker off", 405, 0, N, 3, 1, {}),
      At("flicker on", 405, 0, N, 4, 1, {P(85), P(85, 1)}),
      At("three sparks", 406, 0, N, 15, -1, {P(19), C(0, -22, -37), C(0, -18, -32), C(0, -26, -32)}),
      // The stretching thrust.
      At("stretch sf 5", 422, 3, N, 5, 1, {F(96, -21, -40, 1), G(1, 1, -40, 1), P(29)}),
      At("stretch 11 left sf 13", 422, 11, N, 13, -1, {F(96, -39, -40, -1), G(0, -45, -32, -1), P(29)}),
      At("stretch 12 sf 14", 422, 12, N, 14, 1, {F(96, 3, -40, 1), G(0, 25, -27, 1), P(29)}),
      At("stretch staff before", 422, 4, N, 2, 1, {G(1, -16, -55, -1), P(25)}),
      At("stretch bare sf 20", 422, 0, N, 20, 1, {F(96, -6, -40, 1), G(1, 16, -40, 1), P(29)}),
      At("air stretch staff sf 7", 423, 4, N, 7, 1, {F(96, -18, -40, 1), G(1, 4, -40, 1), P(30)}),
      At("air stretch before", 423, 2, N, 6, 1, {G(0, -16, -55, 1), P(28)}),
      // Blinking.
      At("blink off", 425, 0, N, 5, 1, {}),
      At("blink on", 425, 0, N, 6, 1, {P(50)}),
      At("blink for ever", 425, 0, N, 101, 1, {}),
      At("blink until 21", 476, 0, N, 19, 1, {}),
      At("blink on at 9", 476, 0, N, 9, 1, {P(76)}),
      At("steady from 21", 476, 0, N, 25, 1, {P(76)}),
      At("every third off", 446, 0, N, 3, 1, {}),
      At("every third on", 446, 0, N, 4, 1, {P(50)}),
      At("every third staff", 446, 4, N, 4, -1, {P(50), G(0, -14, -44, -1)}),
      At("steady from 26", 446, 2, N, 27, 1, {P(4), G(0, -4, -36, 1)}),
      // Cells and turned pictures.
      At("flash", 433, 0, N, 4, -1, {P(55), C(18, -32, -26, -1)}),
      At("stance turn", 437, 3, N, 1, -1, {R(1, 16, 16, 14, -23, 5, -1), P(19)}),
      At("stance turn on", 438, 3, N, 6, 1, {R(1, 16, 16, 11, -16, 5, 1), P(0, 2)}),
      At("orbit left", 444, 0, N, 4, -1, {P(53), Q(27, 8, 8, -24, -20, 3, -1)}),
      At("orbit right", 444, 0, N, 12, 1, {P(53), Q(27, 8, 8, 20, -24, 0, 1)}),
      At("wheel", 456, 0, N, 7, 1, {Q(28, 12, 12, -10, 0, 1, 1), P(58, 2)}),
      At("wheel left", 456, 0, N, 7, -1, {Q(28, 12, 12, 10, 0, 3, -1), P(58, 2)}),
      At("long item low", 465, 12, N, 0, -1, {P(84), G(0, -10, -41, -1)}),
      At("staff turned", 480, 4, N, 5, -1, {P(10, 1), R(0, 16, 16, -4, -6, 2, -1)}),
      At("item turned", 481, 3, N, 0, -1, {P(10, 1), R(0, 16, 16, 12, -4, 2, -1)}),
      // Spell moves.
      At("spell burst sf 4", 1001, 5, N, 4, 1,
         {P(56, 1), C(23, 0, -24), C(23, -16, -24), C(23, -8, -21), C(23, -8, -27), C(23, -3, -22),
          C(23, -13, -22), C(23, -3, -26), C(23, -13, -26)}),
      At("spell burst gap", 1001, 5, N, 6, 1, {P(50, 2)}),
      At("spell burst bare left sf 12", 1001, 0, N, 12, -1,
         {P(20), G(1, -34, -45, -1), C(23, 16, -24), C(23, -32, -24), C(23, -8, -15), C(23, -8, -33),
          C(23, 8, -18), C(23, -24, -18), C(23, 8, -30), C(23, -24, -30)}),
      At("spell burst over", 1001, 5, N, 23, 1, {P(20), G(1, 2, -45, 1)}),
      At("spell shot", 1003, 0, N, 5, 1, {P(62)}),
  };
  // Rows that read the height, the charge or the character.
  const auto with = [](Case c, int z, int charge, int roster) {
    // The case came in by value, so these writes touch only the copy that is returned and pushed.
    c.z = z;
    c.charge = charge;
    c.roster = roster;
    return c;
  };
  // The height is 10 here so that the two ways of counting differ: the mark belongs at y 100 - 8 =
  // 92, while the body is lifted by z. With z 0 a missing Ground would go unnoticed.
  cases.push_back(with(At("mark on the ground", 318, 0, N, 1, 1, {Ground(C(2, -32, -8, -1)), P(12)}), 10, 0, 0));
  cases.push_back(with(At("mark as the body rises", 318, 0, N, 9, 1, {Ground(C(2, -32, -48, -1)), P(5)}), 14, 0, 0));
  // The same height as the case before and one frame later, so the state frame alone removes the
  // mark.
  cases.push_back(with(At("no mark", 318, 0, N, 10, 1, {P(5)}), 14, 0, 0));
  cases.push_back(with(At("charge sparks", 321, 0, N, 41, -1, {P(61), Ground(C(0, -16, -19))}), 10, 0, 0));
  cases.push_back(with(At("air charge sparks", 322, 0, N, 23, 1, {P(61), Ground(C(0, 7, -14))}), 30, 0, 0));
  cases.push_back(with(At("charge before sparks", 321, 0, N, 20, 1, {P(61)}), 10, 0, 0));
  // This case and the next differ only in the character: index 16 gets pose 63, another index pose
  // 64. "pose before", at sf 3, shows that the split starts only with frame 4.
  cases.push_back(with(At("own pose", 336, 0, N, 4, 1, {P(63)}), 0, 0, 16));
  cases.push_back(with(At("everyone else's pose", 336, 0, N, 4, 1, {P(64)}), 0, 0, 3));
  // Read together with the next case: at the same frame, charge 3 brings two sparks and charge 1
  // none, so the charge guard is what decides.
  cases.push_back(with(At("charge 3 sf 10", 362, 0, N, 10, 1, {P(21), C(0, 15, -30), C(0, 17, -24)}), 0, 3, 0));
  cases.push_back(with(At("charge 1 sf 10", 362, 0, N, 10, 1, {P(21)}), 0, 1, 0));
  cases.push_back(with(At("charge 5 sf 12 left", 411, 0, N, 12, -1, {P(21), C(0, -23, -17), C(0, -18, -12)}), 0, 5, 0));
  cases.push_back(with(At("charge 0 sf 8", 362, 0, N, 8, 1, {P(21)}), 0, 0, 0));
  cases.push_back(with(At("charge rising sf 9", 363, 0, N, 9, 1, {P(69), C(0, 10, -12), C(0, 15, -17)}), 0, 2, 0));
  return cases;
}

// Holds one actor that a test moves from case to case. Set prepares him, the test draws him
// through the rows, and Reference paints the expected pictures from his current place.
class ActorDrawingSkillsTest : public ActorDrawingFixture {
 protected:
  void SetUp() override {
    // The qualified name calls that class's own set-up directly instead of going through the
    // virtual function, which would come back here. The actor is placed afterwards, at x 150, y
    // 100; the pixel checks of the disc test count on those numbers.
    DrawingTest::SetUp();
    SetUpActor(150, 100, 30);
  }
  // The actor is shared by all cases of a test, so height, charge and character are written even
  // when they are 0. Otherwise a case would inherit them from the one before.
  void Set(const Case& c) {
    PutInState(c.state, c.kind, c.held, c.sf, c.facing);
    actor.z = static_cast<int16_t>(c.z);
    actor.chargeLevel = static_cast<int16_t>(c.charge);
    actor.rosterIndex = static_cast<int16_t>(c.roster);
  }
  // Asks QuarterTurns only for 0 to 3 and builds larger turns by multiplying one quarter. The 5 of
  // "stance turn" becomes 5 * QuarterTurns(1), a full turn and a quarter, not reduced to 1. The
  // sign is taken off first and put back last.
  static double Angle(int quarters) {
    const int q = quarters < 0 ? -quarters : quarters;
    const double a = q <= 3 ? QuarterTurns(q) : q * QuarterTurns(1);
    return quarters < 0 ? -a : a;
  }
  void DrawPose(int pose, int variant = 0) const {
    // DrawBodyFrame wants the variant before the pose, the reverse of this helper's own order.
    actor.DrawBodyFrame(0, 0, static_cast<int16_t>(variant), static_cast<int16_t>(pose));
  }
  void Reference(const std::vector<Want>& want) const {
    for (const Want& w : want) {
      // The places in a case are already worked out for its facing, so dx is added without a sign.
      // The first spark of "beam sf 7" lands at (150 + 8, 100 - 30) = (158, 70).
      const int px = actor.x + w.dx;
      const int py = (w.ground ? actor.y : actor.y - actor.z) + w.dy;
      switch (w.what) {
        case 'p':
          // px and py are not used for a pose; it goes where the actor stands, with his facing, so
          // Set must have run before.
          actor.DrawBodyFrame(0, 0, static_cast<int16_t>(w.extra), static_cast<int16_t>(w.id));
          break;
        case 'g': DrawGraphicByFacing(px, py, item.graphics[w.id], w.facing); break;
        case 'c': DrawGraphicByFacing(px, py, cells[w.id], w.facing); break;
        case 'f': DrawGraphicByFacing(px, py, actor.bodyFrames[w.id], w.facing); break;
        case 'o': PaintCircle(px, py, w.id, MakeColor(0, 0, 0), 1); break;
        // Both pivoted kinds end here, since they differ only in the table their picture comes
        // from.
        default: {
          const int32_t handle = w.what == 'r' ? item.graphics[w.id] : cells[w.id];
          // The pivot goes in as written for either facing, and facing only sets the mirror flag.
          // A case for a left-facing picture must therefore list the pivot its row really uses.
          DrawGraphicPivoted(px, py, w.u, w.v, 1.0, Angle(w.extra), handle, 1, w.facing != 1 ? 1 : 0);
        }
      }
    }
  }
};

TEST_F(ActorDrawingSkillsTest, EveryRowDrawsItsPictures) {
  // A row that cannot be read is reported by its reason. ADD_FAILURE does not stop the test, so
  // the cases below still run and show which drawings suffer.
  for (const std::string& e : DrawRuleErrors()) ADD_FAILURE() << e;
  // The three callbacks put the actor into a case, draw him through the rows, and paint the
  // reference. Reference reads actor.x, y and z, so it relies on the state left by Set.
  ExpectCasesDrawn(
      Cases(), [&](const Case& c) { Set(c); }, [&] { actor.Draw(item, cells, 0, 0); },
      [&](const std::vector<Want>& want) { Reference(want); });
}

TEST_F(ActorDrawingSkillsTest, TheDarkDiscCoversTheItem) {
  // The disc is black: over a white screen it shows where it was painted.
  Set(At("disc", 317, 3, N, 6, 1, {}));
  ClearScreen();
  PaintBox(0, 0, 368, 272, MakeColor(255, 255, 255), 1);
  // With z 0 the centre is at y 100 - 16 = 84. Radius 24 reaches down to 108 and covers 106;
  // radius 16 ends at 100.
  actor.Draw(item, cells, 0, 0);
  // Below the body, 22 pixels under the centre at (x, y - z - 16).
  EXPECT_EQ(BackPixel(150, 106), 0) << "radius 24 reaches below the body";
  actor.stateFrame = 3;  // radius 16
  ClearScreen();
  PaintBox(0, 0, 368, 272, MakeColor(255, 255, 255), 1);
  actor.Draw(item, cells, 0, 0);
  // Only the state frame changed, so this pixel staying uncovered proves that the radius follows
  // the frame.
  EXPECT_NE(BackPixel(150, 106), 0) << "the small disc stops 16 pixels under the centre";
  // Exactly 16 under the centre. Without this check the one above would also pass if no disc were
  // drawn at all.
  EXPECT_EQ(BackPixel(150, 100), 0);
}

// Random sparks: the rows draw their numbers in the order written, on the frames they draw.
TEST_F(ActorDrawingSkillsTest, RandomSparksDrawTheirNumbersInOrder) {
  // The cases come in pairs for states 409 and 335, one frame that draws a spark and one that does
  // not. A row must take no numbers on a frame without a spark.
  struct RandomCase {
    int state, sf, kind;
    int draws;  // numbers the row takes
  };
  // Set leaves the height at 0 for these cases, so y alone serves as the base line.
  const int px = actor.x, py = actor.y;
  for (RandomCase c : {RandomCase{409, 2, 0, 2}, {409, 1, 0, 0}, {418, 5, 0, 4}, {335, 16, 3, 2},
                       {335, 17, 3, 0}}) {
    // Only the state fields of the case matter here. The expected pictures depend on the random
    // numbers and are painted below instead of being listed.
    Set(At("random", c.state, c.kind, N, c.sf, 1, {}));
    headless::SetRandomSeed(41);
    ClearScreen();
    actor.Draw(item, cells, 0, 0);
    const std::vector<uint16_t> got = Snapshot();
    // One more number taken after the drawing marks how far the generator has advanced. The last
    // check of the loop takes its counterpart after the reference.
    const int next = RandomUpTo(1000);
    // Starting again from the same seed lets the reference receive the very numbers the row
    // received.
    headless::SetRandomSeed(41);
    ClearScreen();
    if (c.state == 409) {
      DrawPose(50, 1);
      if (c.draws > 0) {
        // Two statements, not two calls inside the argument list: C++ leaves the order of argument
        // evaluation open, and the first number must go to the height, the second to the side.
        const int r1 = RandomUpTo(20);
        const int r2 = RandomUpTo(23);
        DrawGraphic(px - 18 + r2, py - 8 - r1, cells[0], 1);
      }
    } else if (c.state == 418) {
      DrawPose(8);
      // Two sparks with two numbers each make the 4 draws of this case. Both numbers of a spark
      // are taken before the next one begins.
      for (int i = 0; i < 2; ++i) {
        const int ra = RandomUpTo(16);
        const int rb = RandomUpTo(16);
        DrawGraphic(px - 8 - rb, py - 8 - ra, cells[0], 1);
      }
    } else {
      // Body and item are drawn at sf 16 and 17 alike; only the spark depends on the frame.
      DrawPose(4);
      DrawGraphicByFacing(px - 4, py - 36, item.graphics[0], 1);
      if (c.draws > 0) {
        const int r1 = RandomUpTo(40);
        const int r2 = RandomUpTo(40);
        DrawGraphic(px - 32 + r2, py - 48 + r1, cells[3], 1);
      }
    }
    EXPECT_TRUE(got == Snapshot()) << "state " << c.state << " at sf " << c.sf
                                   << " does not draw its random sparks as its row says";
    // Catches a row that takes too many or too few numbers even if its pictures look right,
    // because every later random choice would shift.
    EXPECT_EQ(RandomUpTo(1000), next) << "state " << c.state << " at sf " << c.sf << " should take "
                                      << c.draws << " random numbers";
  }
}

TEST_F(ActorDrawingSkillsTest, EveryStateOfTheRangeWithARowIsListed) {
  std::vector<int> drawn = {
      301, 303, 305, 306, 307, 308, 310, 312, 314, 316, 317, 318, 319, 320, 321, 322, 323, 324, 326,
      328, 330, 332, 333, 334, 335, 336, 337, 339, 341, 342, 343, 344, 345, 346, 347, 348, 349, 350,
      351, 352, 353, 354, 355, 356, 357, 358, 359, 360, 361, 362, 363, 364, 365, 366, 367, 368, 369,
      371, 372, 373, 374, 375, 376, 377, 378, 379, 380, 381, 382, 383, 384, 385, 386, 387, 388, 389,
      390, 391, 392, 393, 394, 395, 396, 397, 398, 399, 400, 401, 402, 404, 405, 406, 407, 408, 409,
      410, 411, 412, 413, 414, 415, 416, 417, 418, 419, 420, 421, 422, 423, 424, 425, 426, 427, 428,
      429, 430, 431, 432, 433, 434, 435, 436, 437, 438, 439, 440, 441, 442, 443, 444, 445, 446, 447,
      448, 449, 450, 451, 452, 453, 454, 455, 456, 457, 458, 459, 460, 461, 462, 463, 464, 465, 466,
      467, 468, 469, 470, 471, 472, 473, 474, 475, 476, 477, 478, 479, 480, 481, 1001, 1003};
  // Equality checks both directions: a listed state must have a row, and a gap such as 302, 370,
  // 403 or 1002 must have none. EXPECT lets the loop go on, so one run names every state that
  // differs.
  for (int s = 300; s <= 1003; ++s) {
    const bool listed = std::find(drawn.begin(), drawn.end(), s) != drawn.end();
    EXPECT_EQ(StateHasDrawRule(s), listed) << "state " << s;
  }
}

TEST(DrawRowReading, ValuesNamesGuardsAndCircles) {
  // Accepted drawings, one for each part of the notation. Traced by hand, the row with t gives 10
  // + trunc(5 / 1.3) = 10 + 3 = 13 at sf 5, the offset that "thrown item sf 5" expects; facing
  // left turns the sign.
  const char* goods[] = {
      "k = 6, frame 54 (-24+k*f, -48)",
      "a = trunc(0.75*sf), cell 23 (-8+2sf, -24+a)",
      "b = trunc((40 - sf) / 4), d = b + 4, cell 0 (-4+d*f, -22-b) plain",
      "r1 = random(40), r2 = random(40), cell 3 (-32+r2, -48+r1) plain",
      "circle 24 (0, -16)",
      "circle 16 (0, -16) ground",
      "0-3: p55; from 4 and rosterIndex 16: p63; from 4: p64",
      "8-9 and chargeLevel at least 1: cell 0 (-4+15f, -33) plain",
      "5 and chargeLevel at least 2 and rosterIndex 3: p0",
      "from 21, by sf mod 20: 0-1: p0",
      "by sf mod 12: 0-2: p59/1",
      "t = 10 + trunc(sf / 1.3), g1 pivoted (16, 24) at (t*f, -20) by 0 facing",
      "total = 3, p0",  // a name that begins like a key word
  };
  for (const char* good : goods) {
    // An empty string means that the row was accepted; otherwise it holds the reason. State and
    // condition are plain valid ones, so only the drawing is on trial.
    EXPECT_EQ(CheckDrawRow({"300", "always", good}), "") << good;
  }
  // The closing p0 in many of these is valid by itself, so the refusal has to come from what
  // stands before it.
  const char* bads[] = {
      "frame 54 (-24+k*f, -48)",             // k never set
      "cell 3 (random(40), 0)",              // random only into a name
      "r = random(x)",                       // a bound that is no number
      "f = 3, p0",                           // a word of the notation
      "p1 = 3, p0",                          // looks like a pose
      "cell = 2, p0",
      "a = 1, b = 2, c = 3, d = 4, e = 5, g = 6",  // g is a step word
      "a = , p0",
      "a = (1 + 2, p0",
      "a = trunc 3, p0",
      "circle (0, -16)",
      "circle 24 (0)",
      "5 and chargeLevel 1: p0",
      "5 and rosterIndex: p0",
      "5 and sometimes: p0",
      "otherwise and rosterIndex 3: p0",
      "from 21, by mod 20: 0-1: p0",
      "from 21, by sf 20: 0-1: p0",
      "by sf mod 0: 0: p0",
  };
  for (const char* bad : bads) {
    EXPECT_NE(CheckDrawRow({"300", "always", bad}), "") << "the drawing \"" << bad << "\" should be refused";
  }
  EXPECT_EQ(CheckDrawRow({"300", "always", "a = ((((((((((((((((((1)))))))))))))))))), p0"}), "")
      << "brackets alone do not deepen the working stack";
  // Here each 1 before a plus waits until the bracket to its right is worked out, so every level
  // keeps one more value on the stack, unlike the plain brackets above.
  EXPECT_NE(CheckDrawRow({"300", "always", "a = 1+(1+(1+(1+(1+(1+(1+(1+(1+(1+(1+(1+(1+(1+(1+(1+1))))))))))))))), p0"}), "")
      << "a value too deep for the working stack";
  // Nine names. f and g are passed over because the notation refuses them as names, which would
  // hide the reason this row is meant to meet.
  EXPECT_NE(CheckDrawRow({"300", "always",
                          "a = 1, b = 1, c = 1, d = 1, e = 1, h = 1, i = 1, j = 1, k = 1, p0"}),
            "")
      << "more names than a row keeps";
}

TEST(DrawRowReading, StatesDrawnAsOthers) {
  EXPECT_EQ(CheckDrawRow({"404", "always", "as state 0"}), "");
  // A reference to another state must be the whole drawing, stand under plain "always", name a
  // state below 1004 and not one of the row's own states, as the last entry does.
  for (ActorDrawRow bad : {ActorDrawRow{"404", "no item", "as state 0"},
                           ActorDrawRow{"404", "ability 3; always", "as state 0"},
                           ActorDrawRow{"404", "with or without an item", "as state 0"},
                           ActorDrawRow{"404", "always", "as state 1004"},
                           ActorDrawRow{"404", "always", "as state 0, p1"},
                           ActorDrawRow{"404", "always", "as 0"},
                           ActorDrawRow{"404, 405", "always", "as state 405"}}) {
    EXPECT_NE(CheckDrawRow(bad), "") << "the row (" << bad.states << " | " << bad.condition << " | "
                                     << bad.drawing << ") should be refused";
  }
  // Read together: the rows of the other state stand in place; a missing or circular one
  // is refused with its reason.
  const ActorDrawRow good[] = {{"10", "no item", "p1"}, {"10", "item kind 4", "p2"}, {"11", "always", "as state 10"},
                               {"12", "always", "as state 11"}};
  // A chain of two steps: 12 leads to 11 and 11 to 10, whose two rows carry conditions of their
  // own. Conditions are thus allowed at the end of a chain, though not on the referring row.
  EXPECT_TRUE(CheckDrawTables({good}).empty());
  const ActorDrawRow missing[] = {{"11", "always", "as state 10"}};
  const std::vector<std::string> m = CheckDrawTables({missing});
  // ASSERT rather than EXPECT, because the next line reads m[0], which an empty list does not
  // have.
  ASSERT_EQ(m.size(), 1u);
  EXPECT_NE(m[0].find("no row"), std::string::npos) << m[0];
  const ActorDrawRow round[] = {{"11", "always", "as state 12"}, {"12", "always", "as state 11"}};
  const std::vector<std::string> r = CheckDrawTables({round});
  // Only asks for at least one error, since a circle can be noticed from either of its states.
  ASSERT_FALSE(r.empty());
  EXPECT_NE(r[0].find("each other"), std::string::npos) << r[0];
}

}  // namespace

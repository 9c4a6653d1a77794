// The drawing rows of flight, armed, item and race-attack states, case by case against
// references drawn straight through the platform.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/action_state.h"
#include "core/actor_drawing.h"
#include "core/body_frame.h"
#include "core/drawing_fixture.h"
#include "core/item.h"

namespace {

// What should be drawn, places relative to (x, y - z) for the case's facing.
struct Want {
  char what;  // 'p' pose, 'g' item picture, 't' its top 32 x rows, 'r' item pivoted (16, 24), 'c' cell
  // An index into the item's pictures for 'g', 't' and 'r', but into the cells for 'c'.
  int id;     // pose code, item picture or cell
  int extra;  // pose variant, rows, or quarter turns (negative: turned back)
  int dx, dy;
  int facing;  // the facing the picture is drawn with
};
// Offsets and facing are placeholders here: Reference lets the actor place and turn its own body,
// so it reads only the pose and its variant. P(2091, 2) is pose 2091 in variant 2.
Want P(int pose, int variant = 0) { return Want{'p', pose, variant, 0, 0, 1}; }
Want G(int k, int dx, int dy, int facing) { return Want{'g', k, 0, dx, dy, facing}; }
Want T(int k, int dx, int dy, int facing) { return Want{'t', k, 32, dx, dy, facing}; }
// The sign of quarters gives the direction of the turn: 3 and -3 are the same swing facing right
// and facing left.
Want R(int k, int dx, int dy, int quarters, int facing) { return Want{'r', k, quarters, dx, dy, facing}; }
Want C(int k, int dx, int dy, int facing) { return Want{'c', k, 0, dx, dy, facing}; }

// One actor set-up and the pictures it should produce. Kind 0 means that no item is carried. The
// order in want matters, because Reference draws it front to back in the list: an item listed
// before the pose lies under the body, one listed after it lies on top. An empty list means that
// nothing may be drawn, as in the off phase of a blink.
struct Case {
  const char* name;
  int state, kind, held, sf, facing;
  double vz;
  int dashing, raisedBox;
  std::vector<Want> want;
};

// Keeps the table's columns narrow; it stands in the held column of the rows where nobody is held.
constexpr int N = kNoPlayer;

std::vector<Case> Cases() {
  // Offsets are written out for the facing of the row and are not mirrored later. For unpivoted
  // item pictures the right and left dx add up to -32: the forward swing has 2 facing right and
  // -34 facing left. For pivoted ones only the sign changes, as with -4 and 4 in the kind 2
  // swings. Kind 11 moves to the mirrored place but keeps facing 1.
  return {
      // Flight: sinking leans forward; a long item keeps its own pose.
      {"fly sinking", 101, 0, N, 0, 1, -0.5, 0, 1, {P(2091, 2)}},
      {"fly level", 101, 0, N, 0, 1, 0, 0, 1, {P(2090, 2)}},
      {"fly long item sinking", 101, 12, N, 0, 1, -0.5, 0, 1, {T(1, -2, -47, 1), P(2100, 2)}},
      {"fly short item sinking left", 102, 3, N, 13, -1, -1, 0, 1, {T(1, -35, -39, -1), P(2091, 1)}},
      {"fly short item rising", 101, 3, N, 30, 1, 1, 0, 1, {T(1, 3, -38, 1), P(2090)}},
      {"flight hit", 103, 0, N, 0, 1, 0, 0, 1, {P(2102)}},
      {"flight hit with item", 104, 6, N, 0, 1, 0, 0, 1, {P(2111), T(1, 4, -28, 1)}},
      {"blink on", 106, 0, N, 3, 1, 0, 0, 1, {P(2110)}},
      {"blink off", 106, 0, N, 4, 1, 0, 0, 1, {}},
      {"lost life bare", 107, 0, N, 0, 1, 0, 0, 0, {P(10)}},
      {"lost life blink off", 107, 3, N, 4, 1, 0, 0, 0, {}},
      {"lost life staff", 107, 4, N, 1, -1, 0, 0, 0, {P(10), G(0, -14, -42, -1)}},
      {"lost life late", 107, 3, N, 57, 1, 0, 0, 0, {P(10), G(0, -4, -44, 1)}},
      {"lost life over", 107, 3, N, 64, 1, 0, 0, 0, {}},
      // Item swings.
      {"swing wind-up", 111, 3, N, 0, 1, 0, 0, 0, {G(2, -28, -46, -1), P(18)}},
      {"swing staff over", 111, 4, N, 5, 1, 0, 0, 0, {G(1, -20, -54, -1), P(19)}},
      {"swing kind 2 over", 111, 2, N, 5, 1, 0, 0, 0, {R(2, -4, -34, 3, 1), P(19)}},
      {"swing kind 2 over left", 121, 2, N, 6, -1, 0, 0, 0, {R(2, 4, -34, -3, -1), P(19)}},
      {"swing kind 1 over left", 151, 1, N, 7, -1, 0, 0, 0, {R(2, 4, -34, -3, -1), P(19)}},
      {"swing forward", 111, 3, N, 9, 1, 0, 0, 0, {G(1, 2, -45, 1), P(20)}},
      {"swing forward kind 1", 111, 1, N, 9, -1, 0, 0, 0, {G(0, -34, -45, -1), P(20)}},
      {"swing bare", 111, 0, N, 9, 1, 0, 0, 0, {P(21)}},
      {"double swing first", 112, 1, N, 8, 1, 0, 0, 0, {G(0, 2, -45, 1), P(24)}},
      {"double swing back", 122, 1, N, 12, 1, 0, 0, 0, {G(0, 2, -45, 1), P(20, 1)}},
      {"double swing staff turn", 112, 4, N, 6, -1, 0, 0, 0, {G(1, -10, -54, 1), P(23, 1)}},
      {"air swing", 113, 3, N, 8, 1, 0, 0, 1, {G(1, 2, -45, 1), P(24)}},
      {"air throw after release", 123, 0, N, 9, 1, 0, 0, 1, {P(24)}},
      {"thrust recovery staff", 114, 4, N, 15, -1, 0, 0, 0, {P(0, 2), G(0, -14, -43, -1)}},
      {"thrust recovery bare", 124, 0, N, 20, 1, 0, 0, 0, {P(0, 2)}},
      // Overhead: long items show in the thrust, kind 11 never mirrored.
      {"overhead", 116, 3, N, 6, 1, 0, 0, 0, {G(0, -16, -55, 1), P(25)}},
      {"overhead thrust short", 126, 3, N, 7, 1, 0, 0, 0, {P(29)}},
      {"overhead thrust 11 left", 116, 11, N, 7, -1, 0, 0, 0, {G(0, -35, -32, 1), P(29)}},
      {"overhead thrust 12 left", 116, 12, N, 7, -1, 0, 0, 0, {G(0, -40, -28, -1), P(29)}},
      {"held player overhead", 131, 0, 1, 3, 1, 0, 0, 0, {P(25)}},
      {"held player forward", 141, 0, 1, 8, 1, 0, 0, 0, {P(29)}},
      {"double thrust 12", 117, 12, N, 12, 1, 0, 0, 0, {G(0, 8, -28, 1), P(29)}},
      {"double thrust late", 142, 0, 1, 18, 1, 0, 0, 0, {P(30)}},
      {"air overhead held", 133, 0, 1, 2, 1, 0, 0, 1, {P(28)}},
      {"air overhead 11", 118, 11, N, 7, 1, 0, 0, 1, {G(0, 3, -32, 1), P(30)}},
      {"thrust back overhead", 119, 11, N, 21, 1, 0, 0, 0, {G(0, -16, -55, 1), P(25, 1)}},
      // Spell card and item stances: pictures whatever is carried.
      {"card charge sf 29", 156, 2, N, 29, 1, 0, 0, 0, {P(19), G(2, -6, -56, -1), C(0, 5, -24, 1)}},
      {"card charge sf 24", 156, 2, N, 24, 1, 0, 0, 0, {P(19), G(2, -6, -56, -1)}},
      {"card charge bare", 157, 0, N, 26, -1, 0, 0, 1, {P(23), G(1, -26, -56, 1), C(0, -10, -33, 1)}},
      {"spell card", 161, 5, N, 11, -1, 0, 0, 0, {G(1, -28, -58, -1), P(15)}},
      {"spell card start", 161, 0, N, 0, 1, 0, 0, 0, {G(2, -1, -56, 1), P(14)}},
      {"parry bare", 171, 0, N, 0, 1, 0, 0, 0, {P(50)}},
      {"parry staff", 171, 4, N, 0, -1, 0, 0, 0, {P(50), G(0, -14, -44, -1)}},
      {"stance walk", 177, 3, N, 7, -1, 0, 0, 0, {G(1, -40, -28, -1), P(30)}},
      {"stance", 176, 0, N, 3, 1, 0, 0, 0, {G(0, 8, -28, 1), P(29)}},
      // Strikes.
      {"B strike", 201, 0, N, 5, 1, 0, 0, 0, {P(46)}},
      {"finishing blow", 203, 0, N, 24, 1, 0, 0, 0, {P(50)}},
      {"air kick", 205, 0, N, 15, 1, 0, 0, 1, {P(5)}},
      {"A strike", 219, 0, N, 8, 1, 0, 0, 1, {P(40)}},
      {"low strike", 217, 0, N, 9, 1, 0, 0, 0, {P(44, 1)}},
      // Race attacks.
      {"dash attack on the ground", 226, 0, N, 7, 1, 0, 1, 0, {P(1053)}},
      {"dash attack in the air", 226, 0, N, 7, 1, 0, 1, 1, {P(1051)}},
      {"standing attack", 228, 0, N, 9, 1, 0, 0, 0, {P(1052)}},
      {"dash kick", 231, 0, N, 2, 1, 0, 1, 1, {P(1062)}},
      {"kick", 231, 0, N, 5, 1, 0, 0, 0, {P(1061)}},
      {"race swing staff", 241, 4, N, 9, -1, 0, 0, 0, {G(1, -34, -45, -1), P(1073)}},
      {"race overhead 12", 245, 12, N, 7, 1, 0, 0, 0, {G(0, 8, -28, 1), P(1075)}},
      {"race air swing", 251, 3, N, 8, -1, 0, 0, 1, {R(1, -14, 8, 2, -1), P(1083)}},
      {"race air swing long", 251, 12, N, 9, 1, 0, 0, 1, {T(1, 4, -10, 1), P(1083)}},
      {"race air throw", 252, 4, N, 2, 1, 0, 0, 1, {T(1, -16, -44, -1), P(1096)}},
      // Ceiling and danmaku moves.
      {"ceiling drop", 261, 0, N, 8, 1, 0, 0, 1, {P(112)}},
      {"cling again", 262, 3, N, 0, 1, 0, 0, 1, {P(110)}},
      {"ceiling strike", 264, 0, N, 6, 1, 0, 0, 1, {P(115, 1)}},
      {"ceiling kick", 265, 0, N, 8, 1, 0, 0, 1, {P(47, 4)}},
      {"hang blink", 266, 0, N, 12, 1, 0, 0, 1, {P(110)}},
      {"hang", 266, 0, N, 25, 1, 0, 0, 1, {P(113)}},
      {"ceiling parry", 267, 3, N, 0, 1, 0, 0, 1, {G(0, -4, -44, 1), P(50)}},
      {"ceiling parry bare", 267, 0, N, 10, -1, 0, 0, 1, {P(50)}},
      {"ceiling parry staff", 267, 4, N, 20, 1, 0, 0, 1, {P(50), G(0, -18, -44, 1)}},
      {"shot pose", 272, 0, N, 21, 1, 0, 0, 1, {P(2095)}},
      {"danmaku swing 11 left", 276, 11, N, 0, -1, 0, 0, 1, {T(2, -33, -42, 1), P(2092)}},
      {"danmaku air swing staff", 281, 4, N, 8, 1, 0, 0, 1, {R(1, 14, 4, 2, -1), P(2110)}},
      {"danmaku throw late", 282, 5, N, 11, 1, 0, 0, 1, {P(2110)}},
  };
}

class ActorDrawingArmedTest : public ActorDrawingFixture {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    SetUpActor(100, 80, 20);
  }
  // Draws the expected pictures without consulting the draw rules. It reads the actor's position,
  // and the body is drawn by the actor itself, so the case must already have been set up on the
  // actor. Because the pose goes through the actor's own DrawBodyFrame, the comparison checks
  // which pose and variant a rule picks and not how a body frame is drawn.
  void Reference(const std::vector<Want>& want) const {
    const int px = actor.x;
    // Height moves a picture up the screen: with y 80 and z 20 the origin is row 60, and an item
    // with dy -45 goes to row 15.
    const int py = actor.y - actor.z;
    for (const Want& w : want) {
      switch (w.what) {
        case 'p':
          // The variant goes before the pose code, the reverse of the order in P.
          actor.DrawBodyFrame(0, 0, static_cast<int16_t>(w.extra), static_cast<int16_t>(w.id));
          break;
        case 'g': DrawGraphicByFacing(px + w.dx, py + w.dy, item.graphics[w.id], w.facing); break;
        case 't':
          DrawGraphicTop32ByFacing(px + w.dx, py + w.dy, w.extra, item.graphics[w.id], w.facing);
          break;
        case 'c': DrawGraphicByFacing(px + w.dx, py + w.dy, cells[w.id], w.facing); break;
        // Only 'r' gets here, since the rows are built by the five helpers and the other four
        // letters have their own case.
        default: {
          // QuarterTurns is given a positive count and the sign is put on the angle afterwards, so
          // -3 becomes the exact negative of the angle for 3.
          const double angle = w.extra < 0 ? -QuarterTurns(-w.extra) : QuarterTurns(w.extra);
          // The pivot (16, 24) is a point inside the picture. The picture is flipped for a facing
          // other than 1, separately from the angle, which is why a left-facing row needs both a
          // facing of -1 and its own turn.
          DrawGraphicPivoted(px + w.dx, py + w.dy, 16, 24, 1.0, angle, item.graphics[w.id], 1,
                             w.facing != 1 ? 1 : 0);
        }
      }
    }
  }
};

TEST_F(ActorDrawingArmedTest, EveryRowDrawsItsPictures) {
  // Errors in the rules themselves are reported first. ADD_FAILURE does not stop the test, so
  // every error is listed and the cases still run.
  for (const std::string& e : DrawRuleErrors()) ADD_FAILURE() << e;
  // Each case passes through three steps: the first callback sets up the actor, the second draws
  // it by its rules, and the third draws the reference to compare with.
  ExpectCasesDrawn(
      Cases(),
      [&](const Case& c) {
        PutInState(c.state, c.kind, c.held, c.sf, c.facing);
        // The fixture's one actor serves all the cases, so these three fields are written even
        // when they are 0; otherwise a dash or a sinking speed would carry over into the next
        // case. They come after PutInState so that its set-up cannot replace them.
        actor.vz = c.vz;
        actor.dashing = static_cast<int16_t>(c.dashing);
        actor.raisedBox = static_cast<int16_t>(c.raisedBox);
      },
      [&] { actor.Draw(item, cells, 0, 0); }, [&](const std::vector<Want>& want) { Reference(want); });
}

// Checks the set of states that have a rule, not what the rules draw. It works in both directions:
// a listed state without a rule fails, and so does a rule for a state that is not listed.
TEST_F(ActorDrawingArmedTest, EveryStateOfTheRangeWithARowIsListed) {
  // Kept by hand, apart from the rules and from Cases(), so a rule added or removed between 100
  // and 299 needs the same change here.
  const std::vector<int> drawn = {
      101, 102, 103, 104, 105, 106, 107, 111, 112, 113, 114, 116, 117, 118, 119, 121, 122, 123,
      124, 125, 126, 127, 128, 129, 130, 131, 132, 133, 141, 142, 143, 151, 156, 157, 161, 171,
      176, 177, 178, 201, 203, 205, 208, 215, 217, 219, 226, 228, 231, 233, 241, 242, 243, 244,
      245, 246, 251, 252, 261, 262, 263, 264, 265, 266, 267, 271, 272, 276, 277, 281, 282};
  // The range reaches past the first and last listed states, 101 and 282, so a stray rule at 100
  // or 290 is caught as well.
  for (int s = 100; s <= 299; ++s) {
    const bool listed = std::find(drawn.begin(), drawn.end(), s) != drawn.end();
    EXPECT_EQ(StateHasDrawRule(s), listed) << "state " << s;
  }
}

TEST(DrawRowReading, MotionConditions) {
  // Motion conditions may be joined by "and" in either order, and a semicolon sets them apart from
  // item or ability conditions, which may stand on either side. The state and the pose stay the
  // same in each row, so only the condition can decide the result. An empty string means that the
  // row is accepted.
  for (const char* good : {"dashing", "dashing and raisedBox 0", "vz below 0; no item",
                           "raisedBox 0 and dashing; item kinds 1-7", "ability 7; dashing"}) {
    EXPECT_EQ(CheckDrawRow({"226", good, "p0"}), "") << good;
  }
  // Each string breaks one point of the notation: a dangling "and" or semicolon, a missing
  // semicolon before the item kind, an unknown word, raisedBox without a number or with one other
  // than 0, and vz compared in a way other than "below 0".
  for (const char* bad : {"dashing and", "raisedBox 1", "vz below 2", "vz above 0",
                          "dashing item kind 4", "dashing;", "dashing; sometimes", "raisedBox"}) {
    // Only the presence of an error message is checked, so its wording can change freely.
    EXPECT_NE(CheckDrawRow({"226", bad, "p0"}), "") << "the condition \"" << bad << "\" should be refused";
  }
}

}  // namespace

// A danmaku human's buttons into states, the walk and dash on the ground, and the plain
// item throw the danmaku shares with the ceiling-break.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include <vector>

#include "core/action_state.h"
#include "core/font.h"
#include "core/item_throw.h"
#include "modes/dg/event_dg.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "support/headless_fixture.h"

namespace {

constexpr int A = kButtonA, B = kButtonB, U = kButtonUp, D = kButtonDown, R = kButtonRight,
              L = kButtonLeft;

// Runs the danmaku event itself on the headless platform and calls its steps directly: the button
// reading, one actor's update, the drawing or the throw. The event is made after the platform is
// up and released before it goes down, so its life lies inside the platform's.
class DGControllerTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    match_ = std::make_unique<EventDG>();
    match_->SetupStage();
    for (int16_t i = 0; i < kItemCount; ++i) match_->items[i].index = i;
    me().heldPlayer = kNoPlayer;
  }
  void TearDown() override {
    match_.reset();
    HeadlessTest::TearDown();
  }
  Actor& me() { return match_->actors[0]; }
  // Clears both frames first, so a button left out of the lists is up. One in now but not in
  // before is a fresh press: {A} then {A, B} means A held and B just pressed.
  void Buttons(std::initializer_list<int> before, std::initializer_list<int> now) {
    for (int k = 0; k < 8; ++k) me().prevButtons[k] = me().buttons[k] = 0;
    for (int k : before) me().prevButtons[k] = 1;
    for (int k : now) me().buttons[k] = 1;
  }
  std::unique_ptr<EventDG> match_;
};

// The states are plain action-state numbers, such as 101 in the hovering rows. A dash is expected
// to be over after the input unless a row says otherwise.
struct InputCase {
  const char* what;
  int16_t state;
  int32_t frame;
  bool holding, carrying, dashing;
  std::initializer_list<int> before, now;
  int16_t after, facing;
  bool dashingAfter = false;
};

// A jump takes A and B together, but the second may come a little late: with A already held, B at
// pattern A's frame 3 still turns it into jump 11, at frame 4 no longer. The same pair leads from
// a jump into flight, from its frame 8 on. An item in hand changes A from strike 271 to swing 281.
const InputCase kInputs[] = {
    {"A+B standing with right held only turns", 0, 5, false, false, false, {}, {A, B, R}, 0, 1},
    {"A+B standing with nothing held jumps", 0, 5, false, false, false, {}, {A, B}, 11, 1},
    {"standing with up held walks", 0, 5, false, false, false, {}, {U}, 8, 1},
    {"A hovering without a direction fires pattern A", 101, 5, false, false, false, {}, {A}, 276, 1},
    {"B hovering without a direction fires pattern B", 101, 5, false, false, false, {}, {B}, 277, 1},
    {"A flying sideways strikes", 101, 5, false, false, false, {}, {A, R}, 271, 1},
    {"A flying sideways with an item swings it", 102, 5, false, true, false, {}, {A, L}, 281, 1},
    {"B flying sideways with an item throws it", 103, 5, false, true, false, {}, {B, R}, 282, 1},
    {"A+B in flight jumps out of it, the way held", 102, 5, false, false, false, {}, {A, B, L}, 12, -1},
    {"A+B before the jump's frame 8 does nothing", 11, 7, false, false, false, {}, {A, B}, 11, 1},
    {"A+B from the jump's frame 8 takes to the air", 11, 8, false, false, false, {}, {A, B}, 101, 1},
    {"a held player keeps him on the ground", 12, 8, true, false, false, {}, {A, B}, 12, 1},
    {"B in a standing jump kicks", 11, 9, false, false, false, {}, {B}, 205, 1},
    {"B in a moving jump kicks its own way", 12, 9, false, false, false, {}, {B}, 208, 1},
    {"a late B in pattern A jumps", 276, 3, false, false, false, {A}, {A, B}, 11, 1},
    {"a B after pattern A's frame 3 is too late", 276, 4, false, false, false, {A}, {A, B}, 276, 1},
    {"a late A in a flying kick jumps the way held", 272, 1, false, false, false, {B}, {A, B, R}, 12, 1},
    {"a late B in an A strike keeps a dash going", 215, 2, false, false, true, {A}, {A, B}, 12, 1, true},
    {"a late A in an air kick flies again", 205, 2, false, false, false, {B}, {A, B}, 101, 1},
    {"walking with nothing held stands", 8, 5, false, false, false, {R}, {}, 0, 1},
    {"the stance walk with nothing held goes back to the stance", 177, 5, false, true, false, {R}, {A}, 176, 1},
    {"a dash facing right stops with left held", 2, 5, false, false, true, {}, {L}, 0, 1},
};

TEST_F(DGControllerTest, ButtonsChooseTheStates) {
  // The rows share one match. What a row depends on is set again here, so a row that needs another
  // field must have it set here too, or it sees what the row before left.
  for (const InputCase& c : kInputs) {
    SCOPED_TRACE(c.what);
    me().actionState = c.state;
    me().stateFrame = c.frame;
    me().facing = 1;
    me().heldPlayer = c.holding ? 1 : kNoPlayer;
    me().carriedKind = c.carrying ? 1 : 0;
    me().dashing = c.dashing ? 1 : 0;
    Buttons(c.before, c.now);
    match_->ReadHumanInput(0);
    EXPECT_EQ(me().actionState, c.after);
    EXPECT_EQ(me().facing, c.facing);
    EXPECT_EQ(me().dashing != 0, c.dashingAfter);
  }
}

TEST_F(DGControllerTest, SetUpStartsEveryoneHoveringWithFourHeartsAndFiveShots) {
  for (int p = 0; p < kPlayerCount; ++p) {
    EXPECT_EQ(match_->actors[p].actionState, ActionState::Hover) << "player " << p + 1;
    EXPECT_EQ(match_->stock.lives[p], 4);
    EXPECT_EQ(match_->stock.shotStock[p], 5);
    EXPECT_EQ(match_->actors[p].facing, p < 2 ? 1 : -1);
  }
  EXPECT_EQ(match_->actors[1].z, 96) << "the players start in the air";
}

TEST_F(DGControllerTest, GroundWalkTakesUpOverDownAndRightOverLeft) {
  me().actionState = ActionState::GroundWalk;
  me().z = 0;
  // Opposite directions held together do not cancel: right wins over left and vx is 1.0.
  Buttons({}, {U, D, R, L});
  match_->UpdateActor(0, 1, 2, 3);
  EXPECT_EQ(me().vx, 1.0);
  EXPECT_EQ(me().actionState, ActionState::GroundWalk);
}

TEST_F(DGControllerTest, ADashIntoTheWallKeepsDashing) {
  me().actionState = ActionState::Dash;
  me().stateFrame = 0;
  me().x = 340;
  me().z = 0;
  me().raisedBox = 0;
  me().facing = 1;
  Buttons({}, {R});
  for (int n = 0; n < 30; ++n) {
    // Copied before each update, so right counts as held throughout and not as a new press on
    // every frame.
    for (int k = 0; k < 8; ++k) me().prevButtons[k] = me().buttons[k];
    match_->UpdateActor(0, 1, 2, 3);
  }
  EXPECT_EQ(me().actionState, ActionState::Dash) << "no bounce off the wall here";
  EXPECT_LE(me().x, 352);
}

// The pixels of x1..x2, y1..y2 (exclusive) as last presented after a Draw.
std::vector<uint16_t> Presented(EventDG& match, int x1, int y1, int x2, int y2) {
  // Cleared first, as a heart drawn for an earlier call could otherwise stay in the picture;
  // presented before the reading, as the pixels come from the presented frame.
  ClearScreen();
  match.Draw();
  PresentFrame();
  const uint16_t* b = headless::FrameBuffer();
  std::vector<uint16_t> pixels;
  for (int y = y1; y < y2; ++y) {
    for (int x = x1; x < x2; ++x) pixels.push_back(b[y * headless::kScreenWidth + x]);
  }
  return pixels;
}

TEST_F(DGControllerTest, TheBlockShowsOneHeartPerLifeLeftAndTheStock) {
  LoadGraphicTiles("images\\font.bmp", kFontGlyphCount, 10, 12, 8, 8, match_->settings.fontGlyphs, 0);
  // Player 2's block: hearts from x 112 at y 208, the stock's last digit at x 152.
  const int m = 112;
  // A heart is 8 wide: from 112 the third starts at 128 and the fourth ends at 144.
  const auto thirdAndFourth = [&] { return Presented(*match_, m + 16, 208, m + 32, 216); };
  const auto stockFigure = [&] { return Presented(*match_, m + 40, 208, m + 48, 216); };
  const std::vector<uint16_t> four = thirdAndFourth();
  match_->stock.lives[1] = 2;
  const std::vector<uint16_t> two = thirdAndFourth();
  match_->stock.lives[1] = 0;
  const std::vector<uint16_t> none = thirdAndFourth();
  EXPECT_NE(four, two) << "the third and fourth hearts go with the lives";
  EXPECT_EQ(two, none) << "nothing drawn there once two lives are gone";
  const std::vector<uint16_t> five = stockFigure();
  match_->stock.shotStock[1] = 7;
  EXPECT_NE(stockFigure(), five) << "the stock's figure follows the stock";
}

// Player 0 carries item 4 and faces left. The item's speeds are seeded so that a throw shows which
// it clears, vy from 2 to 0, and which it keeps, vz at 0.7; the sound requests are cleared so that
// a 1 can only be the throw's.
class DGThrowTest : public DGControllerTest {
 protected:
  void SetUp() override {
    DGControllerTest::SetUp();
    me().x = 100;
    me().z = 30;
    me().facing = -1;
    me().carriedItem = 4;
    me().carriedKind = 3;
    me().speed = 3;
    match_->items[4].state = ItemState::Carried;
    match_->items[4].vz = 0.7;
    match_->items[4].vy = 2;
    for (uint8_t& r : match_->soundRequest) r = 0;
  }
  Item& item() { return match_->items[4]; }
};

TEST_F(DGThrowTest, APlainThrowLeavesTheHandAheadAndAbove) {
  Buttons({}, {D});
  match_->ThrowItem(0, 1, 2, 3, 4.0);
  EXPECT_EQ(me().carriedKind, 0);
  EXPECT_EQ(me().carriedItem, 4) << "the index is kept";
  EXPECT_EQ(item().state, ItemState::Thrown) << "down held throws plainly";
  // Ahead is 2 the way he faces, 100 - 2 = 98, and above is 25, 30 + 25 = 55.
  EXPECT_EQ(item().x, 98);
  EXPECT_EQ(item().z, 55);
  // The speed is positive though he faces left; direction carries the way.
  EXPECT_EQ(item().vx, 0.8);
  EXPECT_EQ(item().vy, 0);
  EXPECT_EQ(item().vz, 0.7) << "the height speed is kept";
  EXPECT_EQ(item().throwPower, 4.0) << "not dashing: the power passed";
  EXPECT_EQ(item().direction, -1);
  EXPECT_EQ(item().thrower, 0);
  EXPECT_EQ(item().live, 1);
  EXPECT_EQ(match_->soundRequest[0], 1);
}

TEST_F(DGThrowTest, UpLobsAndADashAddsBySpeed) {
  Buttons({}, {U});
  me().dashing = 1;
  match_->ThrowItem(0, 1, 2, 3, 4.0);
  EXPECT_EQ(item().state, ItemState::Lobbed);
  // At speed 3 the dash factor is 1.325, so 4.0 becomes 5.3.
  EXPECT_NEAR(item().throwPower, 4.0 * 1.325, 1e-9);
}

TEST_F(DGThrowTest, NothingCarriedOrABrokenIndexThrowsNothingAndIsSilent) {
  // Index 4 goes with kind 0, an empty hand. With -1 and 8 the kind says an item is carried but
  // the index is no good, and the throw must stop before it changes an item or asks for the sound.
  for (int16_t index : {int16_t{4}, int16_t{-1}, int16_t{8}}) {
    me().carriedKind = index == 4 ? 0 : 3;
    me().carriedItem = index;
    ThrowCarriedItemPlainly(*match_, 0, 4.0);
    EXPECT_EQ(item().state, ItemState::Carried) << "index " << index;
    EXPECT_EQ(match_->soundRequest[0], 0) << "index " << index;
  }
}

}  // namespace

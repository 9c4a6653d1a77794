#include "core/actor_drawing.h"

#include <cmath>
#include <functional>

#include "core/action_state.h"
#include "core/body_frame.h"
#include "core/drawing_fixture.h"
#include "core/item.h"

namespace {

class ActorDrawingTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    actor = CodedActor(100, 80, 0);
    for (int k = 0; k < 3; ++k) item.graphics[k] = CodedPicture(50 + k, 32, 32);
    for (int k = 0; k < 42; ++k) cells.push_back(CodedPicture(200 + k, 16, 16));
  }
  void Carry(int kind) {
    actor.carriedKind = static_cast<int16_t>(kind);
    item.kind = static_cast<int16_t>(kind);
  }
  void DrawActor(uint32_t frame = 0) { actor.Draw(item, cells, frame, 0); }
  void DrawPose(int pose, int variant = 0) const {
    actor.DrawBodyFrame(0, 0, static_cast<int16_t>(variant), static_cast<int16_t>(pose));
  }
  // Item picture k at (x - 16 + a, y - z + c) with the given facing.
  void ItemPicture(int k, int dx, int dy, int facing) const {
    DrawGraphicByFacing(actor.x + dx, actor.y - actor.z + dy, item.graphics[k], facing);
  }
  std::string Versus(const std::function<void()>& reference, uint32_t frame = 0) {
    return CompareWithReference([&] { DrawActor(frame); }, reference);
  }

  Actor actor;
  Item item;
  std::vector<int32_t> cells;
};

TEST_F(ActorDrawingTest, EveryRowOfTheTablesReads) {
  for (const std::string& e : DrawRuleErrors()) ADD_FAILURE() << e;
}

TEST_F(ActorDrawingTest, StandingWithAndWithoutItems) {
  // A short item is held in front of the body.
  Carry(3);
  EXPECT_EQ(Versus([&] {
              DrawPose(0);
              ItemPicture(0, -16 + 12, -44, 1);
            }),
            "");
  // Long items go over the shoulder; kind 11 is never mirrored, kind 12 is.
  actor.facing = -1;
  Carry(11);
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
  actor.heldPlayer = 2;
  EXPECT_EQ(Versus([&] { DrawPose(25); }), "");
  // Bare-handed, holding nobody.
  actor.heldPlayer = kNoPlayer;
  EXPECT_EQ(Versus([&] { DrawPose(0); }), "");
}

TEST_F(ActorDrawingTest, WalkCyclesThroughItsPoses) {
  actor.actionState = ActionState::Walk;
  struct Frame {
    int stateFrame, pose;
  };
  for (Frame f : {Frame{0, 0}, {6, 0}, {7, 1}, {14, 0}, {21, 2}, {27, 2}, {28, 0}, {35, 1}}) {
    actor.stateFrame = f.stateFrame;
    EXPECT_EQ(Versus([&] { DrawPose(f.pose); }), "") << "walk at state frame " << f.stateFrame;
  }
  // Ability 72 walks through its own poses over 36 frames.
  actor.abilities[72] = 1;
  for (Frame f : {Frame{0, 93}, {9, 94}, {18, 93}, {27, 95}, {35, 95}, {36, 93}}) {
    actor.stateFrame = f.stateFrame;
    EXPECT_EQ(Versus([&] { DrawPose(f.pose); }), "") << "ability-72 walk at " << f.stateFrame;
  }
  // ... but only bare-handed.
  Carry(1);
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
  for (Height h : {Height{5, 1}, {4, 0}, {10, 0}, {19, 1}, {-3, 0}, {-7, 0}}) {
    actor.z = static_cast<int16_t>(h.z);
    EXPECT_EQ(Versus([&] { DrawPose(33, h.variant); }), "") << "climbing at z " << h.z;
  }
  // The staff is drawn from its second picture, facing the climber's way.
  Carry(4);
  actor.facing = -1;
  actor.z = 6;
  EXPECT_EQ(Versus([&] {
              ItemPicture(1, -16 + 8, -52 - 4, -1);
              DrawPose(33, 1);
            }),
            "");
}

TEST_F(ActorDrawingTest, StrokePhasesDrift) {
  // States 45..47: A when sf mod 24 < 6, else B, C, D by sf mod 26.
  actor.actionState = 46;
  struct Phase {
    int from, to, pose;
  };
  for (Phase p : {Phase{0, 5, 1080}, {6, 11, 1086}, {12, 17, 1081}, {18, 23, 1085}, {24, 29, 1080},
                  {30, 37, 1086}, {38, 43, 1081}, {44, 47, 1085}, {48, 53, 1080}}) {
    for (int sf = p.from; sf <= p.to; ++sf) {
      actor.stateFrame = sf;
      EXPECT_EQ(Versus([&] { DrawPose(p.pose); }), "") << "stroke at state frame " << sf;
    }
  }
}

TEST_F(ActorDrawingTest, BareHandedPlayerInAnItemOnlyStateStaysVisible) {
  // State 5 lists only item kinds: without an item its short-kind row is drawn bare.
  actor.actionState = 5;
  EXPECT_EQ(Versus([&] { DrawPose(1040); }), "") << "no item";
  Carry(20);  // a kind no row lists
  EXPECT_EQ(Versus([&] { DrawPose(1040); }), "") << "an unknown kind, without its pictures";
  Carry(4);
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
  EXPECT_EQ(Versus([&] { DrawPose(1084); }), "");
  // ... rows that name "no item" draw them from the passed record regardless.
  actor.actionState = 49;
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
  EXPECT_EQ(Versus([&] {
              DrawGraphicPivoted(actor.x - 14, actor.y + 8, 16, 24, 1.0, QuarterTurns(2),
                                 item.graphics[0], 1, 1);
              DrawPose(1083);
            }),
            "");
}

TEST_F(ActorDrawingTest, StatesWithoutRulesShowOnlyTheOverlays) {
  for (int state : {22, 23, 24, 25, 32, 158, 403, 1002, 2000, -5}) {
    actor.actionState = static_cast<int16_t>(state);
    ClearScreen();
    DrawActor();
    EXPECT_TRUE(BlankScreen()) << "state " << state << " has no body";
    actor.boosted = 1;
    ClearScreen();
    DrawActor();
    EXPECT_FALSE(BlankScreen()) << "state " << state << " still shows the boost sign";
    actor.boosted = 0;
  }
  // Out of play: not even the guard.
  actor.actionState = ActionState::Out;
  actor.guardTimer = 100;
  actor.boosted = 1;
  ClearScreen();
  DrawActor(5);
  EXPECT_TRUE(BlankScreen()) << "an Actor out of play draws nothing";
  // The pause of state 30 between its two halves.
  actor.actionState = 30;
  actor.guardTimer = 0;
  actor.boosted = 0;
  actor.stateFrame = 15;
  ClearScreen();
  DrawActor();
  EXPECT_TRUE(BlankScreen());
}

TEST_F(ActorDrawingTest, InvisibleActorBlinksOnlyInItsPoses) {
  actor.invisible = 1;
  Carry(3);
  // Frame 0 hides the body; the item is drawn all the same.
  EXPECT_EQ(Versus([&] { ItemPicture(0, -16 + 12, -44, 1); }, 0), "");
}

TEST_F(ActorDrawingTest, GuardBlinksFasterAtTheEnd) {
  actor.actionState = ActionState::Stand;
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
  EXPECT_TRUE(guardShown(31, 4));
  EXPECT_FALSE(guardShown(30, 4)) << "4 mod 6 = 4 in the last 30 frames";
  EXPECT_FALSE(guardShown(100, 15)) << "frame 15 mod 15 < 2";
  EXPECT_TRUE(guardShown(30, 3));
  // The four corners around the chest.
  actor.actionState = 1002;  // no body, overlays only
  actor.guardTimer = 50;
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
                const double t = static_cast<float>(72.0 * i * 3.1415927410125732 / 180);
                const double c = static_cast<float>(std::cos(t));
                const double s = static_cast<float>(std::sin(t));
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
  actor.boosted = 0;
  actor.powerTimer = 200;
  for (auto [frame, shown] : {std::pair{60u, false}, {61u, false}, {62u, true}, {64u, true}}) {
    ClearScreen();
    PaintBox(0, 0, 368, 272, MakeColor(255, 255, 255), 1);
    DrawActor(frame);
    EXPECT_EQ(BackPixel(100, 64) == 0, shown) << "power circle at frame " << frame;
  }
  actor.powerTimer = 100;  // blinks in its last 120 frames
  ClearScreen();
  PaintBox(0, 0, 368, 272, MakeColor(255, 255, 255), 1);
  DrawActor(64);
  EXPECT_NE(BackPixel(100, 64), 0);
}

TEST_F(ActorDrawingTest, CellsBeyondTheTableDrawNothing) {
  actor.actionState = 1002;
  actor.boosted = 1;
  const std::vector<int32_t> shortTable(cells.begin(), cells.begin() + 10);
  ClearScreen();
  actor.Draw(item, shortTable, 0, 0);
  EXPECT_TRUE(BlankScreen()) << "cell 15 lies beyond a table of 10";
}

}  // namespace

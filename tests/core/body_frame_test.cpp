#include "core/body_frame.h"

#include <functional>

#include "core/drawing_fixture.h"

namespace {

class BodyFrameTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    actor = CodedActor(100, 80, 0);
  }
  int Face(int k) const { return actor.faceGraphics[k]; }
  int Body(int k) const { return actor.bodyFrames[k]; }
  void Pose(int pose, int variant = 0, uint32_t frame = 0, int scroll = 0) {
    actor.DrawBodyFrame(frame, static_cast<int16_t>(scroll), static_cast<int16_t>(variant),
                        static_cast<int16_t>(pose));
  }
  Actor actor;
};

TEST_F(BodyFrameTest, StandingPoseSitsOnTheSpriteOrigin) {
  Pose(0);
  // Body frame 0 covers the face; its top-left source pixel lands at (76, 32).
  EXPECT_EQ(BackPixel(76, 32), CodedColour(100, 0, 0)) << "pose 0 facing right, unmirrored";
  ClearScreen();
  actor.facing = -1;
  Pose(0);
  EXPECT_EQ(BackPixel(76, 32), CodedColour(100, 47, 0)) << "pose 0 facing left is mirrored in place";
  ClearScreen();
  actor.facing = 1;
  Pose(0, 1);
  EXPECT_EQ(BackPixel(76, 32), CodedColour(100, 47, 0)) << "variant 1 facing right is mirrored";
}

TEST_F(BodyFrameTest, HorizontalOffsetsTurnWithTheFacing) {
  Pose(8);  // S +4,+4
  EXPECT_EQ(BackPixel(80, 36), CodedColour(108, 0, 0));
  ClearScreen();
  actor.facing = -1;
  Pose(8);
  EXPECT_EQ(BackPixel(72, 36), CodedColour(108, 47, 0));
}

TEST_F(BodyFrameTest, ScrollAndHeightMoveTheOrigin) {
  actor.z = 10;
  Pose(0, 0, 0, 30);
  EXPECT_EQ(BackPixel(46, 22), CodedColour(100, 0, 0));
}

// Each case: the pose as the table gives it, drawn straight through the platform.
struct PoseCase {
  const char* name;
  int pose, variant, facing;
  std::function<void(const Actor&)> reference;
};

void ByFacing(int x, int y, int handle, int facing) {
  if (facing == 1) {
    DrawGraphic(x, y, handle, 1);
  } else {
    DrawGraphicMirrored(x, y, handle, 1);
  }
}

constexpr double kHalfPi = 1.5707963705062866;
constexpr double kPi = 3.1415927410125732;
constexpr double kThreeHalvesPi = 4.71238899230957;

std::vector<PoseCase> PoseCases() {
  // O = (76, 32) and C = (100, 80) for the Actor at (100, 80, 0).
  return {
      {"6 face reversed, right", 6, 0, 1,
       [](const Actor& a) {
         ByFacing(76, 32, a.faceGraphics[0], -1);
         ByFacing(76, 32, a.bodyFrames[6], 1);
       }},
      {"14 face over body, left", 14, 0, -1,
       [](const Actor& a) {
         ByFacing(76, 32, a.bodyFrames[14], -1);
         ByFacing(76, 32, a.faceGraphics[2], -1);
       }},
      {"29/1 reversed, right", 29, 1, 1,
       [](const Actor& a) {
         ByFacing(78, 34, a.faceGraphics[1], -1);
         ByFacing(78, 34, a.bodyFrames[29], -1);
       }},
      {"5/3 every other variant reversed", 5, 3, 1,
       [](const Actor& a) {
         ByFacing(76, 32, a.faceGraphics[0], -1);
         ByFacing(76, 32, a.bodyFrames[5], -1);
       }},
      {"31 body only", 31, 0, -1, [](const Actor& a) { ByFacing(76, 32, a.bodyFrames[31], -1); }},
      {"47/2 face over body reversed, left", 47, 2, -1,
       [](const Actor& a) {
         ByFacing(74, 32, a.bodyFrames[47], 1);
         ByFacing(74, 32, a.faceGraphics[2], 1);
       }},
      {"1040 shifted face, left", 1040, 0, -1,
       [](const Actor& a) {
         ByFacing(84, 32, a.faceGraphics[1], -1);
         ByFacing(84, 32, a.bodyFrames[40], -1);
       }},
      {"2099 rear face over frame 99", 2099, 0, 1,
       [](const Actor& a) {
         ByFacing(76, 28, a.bodyFrames[99], 1);
         ByFacing(76, 28, a.faceGraphics[2], 1);
       }},
      // From the back: the back of the head is never mirrored.
      {"33/0 left", 33, 0, -1,
       [](const Actor& a) {
         DrawGraphic(76, 32, a.bodyFrames[33], 1);
         DrawGraphic(76, 32, a.faceGraphics[3], 1);
       }},
      {"33/1 right", 33, 1, 1,
       [](const Actor& a) {
         DrawGraphicMirrored(76, 32, a.bodyFrames[33], 1);
         DrawGraphic(76, 32, a.faceGraphics[3], 1);
       }},
      {"111 left", 111, 0, -1,
       [](const Actor& a) {
         DrawGraphic(76, 30, a.bodyFrames[111], 1);
         DrawGraphic(76, 28, a.faceGraphics[3], 1);
       }},
      {"114 left", 114, 0, -1,
       [](const Actor& a) {
         ByFacing(76, 33, a.bodyFrames[114], -1);
         DrawGraphic(76, 31, a.faceGraphics[3], 1);
       }},
      {"115/1 left", 115, 1, -1,
       [](const Actor& a) {
         ByFacing(75, 31, a.bodyFrames[115], -1);
         DrawGraphic(75, 29, a.faceGraphics[3], 1);
       }},
      // Clipped faces.
      {"1064 right", 1064, 0, 1,
       [](const Actor& a) {
         DrawGraphicPart(83, 32, 0, 0, 48, 32, a.faceGraphics[1], 1, 0);
         ByFacing(68, 32, a.bodyFrames[64], 1);
       }},
      {"1080 left", 1080, 0, -1,
       [](const Actor& a) {
         DrawGraphicPart(68, 48, 0, 0, 48, 30, a.faceGraphics[1], 1, 1);
         ByFacing(84, 48, a.bodyFrames[80], -1);
       }},
      {"1096 right", 1096, 0, 1,
       [](const Actor& a) {
         DrawGraphicPart(84, 47, 0, 0, 48, 30, a.faceGraphics[1], 1, 0);
         ByFacing(84, 48, a.bodyFrames[96], 1);
       }},
      {"1074/4 right", 1074, 4, 1,
       [](const Actor& a) {
         DrawGraphicPart(76, 40, 0, 0, 48, 32, a.faceGraphics[1], 1, 0);
         ByFacing(76, 40, a.bodyFrames[74], 1);
       }},
      {"2095/5 front face", 2095, 5, 1,
       [](const Actor& a) {
         DrawGraphicPart(84, 40, 0, 0, 48, 30, a.faceGraphics[0], 1, 0);
         ByFacing(84, 40, a.bodyFrames[95], 1);
       }},
      // Rotated forms.
      {"10/1 upside down, left", 10, 1, -1,
       [](const Actor& a) {
         DrawGraphicPivoted(100, 70, 24, 24, 1.0, kPi, a.faceGraphics[0], 1, 1);
         DrawGraphicPivoted(100, 70, 24, 24, 1.0, kPi, a.bodyFrames[10], 1, 1);
       }},
      {"12/0 left", 12, 0, -1,
       [](const Actor& a) {
         DrawGraphicRotated(109, 72, 1.0, kHalfPi, a.faceGraphics[1], 1, 1);
         ByFacing(84, 48, a.bodyFrames[12], -1);
       }},
      {"12/1 right", 12, 1, 1,
       [](const Actor& a) {
         DrawGraphicRotated(109, 72, 1.0, kHalfPi, a.faceGraphics[1], 1, 1);
         ByFacing(84, 48, a.bodyFrames[12], -1);
       }},
      {"12/2 right", 12, 2, 1,
       [](const Actor& a) {
         DrawGraphicRotated(109, 72, 1.0, kHalfPi, a.faceGraphics[1], 1, 0);
         DrawGraphicRotated(108, 72, 1.0, kPi, a.bodyFrames[12], 1, 0);
       }},
      {"13 right", 13, 0, 1,
       [](const Actor& a) {
         DrawGraphicRotated(92, 71, 1.0, kThreeHalvesPi, a.faceGraphics[1], 1, 0);
         ByFacing(68, 47, a.bodyFrames[13], 1);
       }},
      {"47/6 mirrored facing right", 47, 6, 1,
       [](const Actor& a) {
         DrawGraphicRotated(92, 66, 1.0, kThreeHalvesPi, a.bodyFrames[47], 1, 1);
         DrawGraphicRotated(92, 66, 1.0, kThreeHalvesPi, a.faceGraphics[2], 1, 1);
       }},
      {"49/3 left", 49, 3, -1,
       [](const Actor& a) {
         DrawGraphicRotated(108, 64, 1.0, kHalfPi, a.faceGraphics[0], 1, 1);
         DrawGraphicRotated(108, 64, 1.0, kHalfPi, a.bodyFrames[49], 1, 1);
       }},
      {"58/2", 58, 2, 1,
       [](const Actor& a) {
         DrawGraphicPivoted(100, 70, 24, 24, 1.0, kPi, a.faceGraphics[1], 1, 0);
         DrawGraphicPivoted(100, 70, 24, 24, 1.0, kPi, a.bodyFrames[58], 1, 0);
       }},
      {"58/6 unturned", 58, 6, 1,
       [](const Actor& a) {
         DrawGraphicPivoted(100, 70, 24, 24, 1.0, 0.0, a.faceGraphics[1], 1, 0);
         DrawGraphicPivoted(100, 70, 24, 24, 1.0, 0.0, a.bodyFrames[58], 1, 0);
       }},
      {"76 left", 76, 0, -1,
       [](const Actor& a) {
         DrawGraphicRotated(84, 64, 1.0, kThreeHalvesPi, a.faceGraphics[1], 1, 1);
         ByFacing(60, 40, a.bodyFrames[76], -1);
       }},
      {"92 left", 92, 0, -1,
       [](const Actor& a) {
         DrawGraphicPivoted(100, 63, 24, 24, 1.0, kThreeHalvesPi, a.faceGraphics[1], 1, 1);
         DrawGraphicPivoted(100, 63, 24, 24, 1.0, kThreeHalvesPi, a.bodyFrames[92], 1, 1);
       }},
      {"99/1 right", 99, 1, 1,
       [](const Actor& a) {
         DrawGraphicPivoted(108, 69, 24, 24, 1.0, kHalfPi, a.faceGraphics[1], 1, 0);
         DrawGraphicPivoted(108, 68, 24, 24, 1.0, kHalfPi, a.bodyFrames[99], 1, 0);
       }},
      {"1083 right", 1083, 0, 1,
       [](const Actor& a) {
         DrawGraphicRotated(109, 77, 1.0, kHalfPi, a.faceGraphics[1], 1, 0);
         ByFacing(68, 53, a.bodyFrames[83], 1);
       }},
      {"2110 left", 2110, 0, -1,
       [](const Actor& a) {
         DrawGraphicRotated(91, 65, 1.0, kThreeHalvesPi, a.faceGraphics[1], 1, 1);
         ByFacing(84, 41, a.bodyFrames[110], -1);
       }},
  };
}

TEST_F(BodyFrameTest, PosesMatchTheirTableEntries) {
  for (const PoseCase& c : PoseCases()) {
    actor.facing = static_cast<int16_t>(c.facing);
    const std::string diff = CompareWithReference([&] { Pose(c.pose, c.variant); },
                                                  [&] { c.reference(actor); });
    EXPECT_EQ(diff, "") << "pose " << c.name;
  }
}

TEST_F(BodyFrameTest, CodesWithoutAnEntryDrawNothing) {
  for (int pose : {16, 17, 34, 38, 54, 96, 107, 109, 119, 999, 1042, 1099, 2089, 2104, 2112, -1}) {
    ClearScreen();
    Pose(pose);
    EXPECT_TRUE(BlankScreen()) << "pose " << pose << " should draw nothing";
  }
  // Variants an entry does not list draw nothing either.
  for (auto [pose, variant] : {std::pair{0, 3}, {45, 1}, {85, 2}, {85, 3}, {1070, 4}, {115, 2}}) {
    ClearScreen();
    Pose(pose, variant);
    EXPECT_TRUE(BlankScreen()) << "pose " << pose << "/" << variant << " should draw nothing";
  }
}

TEST_F(BodyFrameTest, EveryDrawableCodeHasAnEntry) {
  auto drawable = [](int p) {
    if (p >= 0 && p <= 118) {
      return !(p == 16 || p == 17 || (p >= 34 && p <= 38) || p == 54 || p == 96 ||
               (p >= 107 && p <= 109));
    }
    if (p >= 1040 && p <= 1098) {
      return p == 1040 || p == 1041 || (p >= 1050 && p <= 1053) || (p >= 1060 && p <= 1067) ||
             (p >= 1070 && p <= 1075) || (p >= 1080 && p <= 1088) || p >= 1090;
    }
    if (p >= 2090 && p <= 2111) return p <= 2103 || p == 2110 || p == 2111;
    return false;
  };
  for (int p = -2; p <= 2120; ++p) {
    EXPECT_EQ(PoseDraws(static_cast<int16_t>(p), 0), drawable(p)) << "pose code " << p;
  }
}

TEST_F(BodyFrameTest, OrbitCirclesWithoutTurningWithTheFacing) {
  struct Step {
    int stateFrame, dx, dy;
  };
  for (int facing : {1, -1}) {
    actor.facing = static_cast<int16_t>(facing);
    for (Step s : {Step{0, 36, -5}, Step{1, 36, -5}, Step{4, 11, 6}, Step{10, -35, -5}}) {
      actor.stateFrame = s.stateFrame;
      const std::string diff = CompareWithReference([&] { Pose(85); }, [&] {
        ByFacing(76 + s.dx, 32 + s.dy, actor.faceGraphics[0], facing);
        ByFacing(76 + s.dx, 32 + s.dy, actor.bodyFrames[85], facing);
      });
      EXPECT_EQ(diff, "") << "orbit at state frame " << s.stateFrame << ", facing " << facing;
    }
  }
}

TEST_F(BodyFrameTest, InvisibleActorShowsOnFiveFramesOutOf45) {
  actor.invisible = 1;
  for (uint32_t frame : {0u, 39u, 40u, 44u, 45u, 84u, 85u, 89u, 4294967295u}) {
    ClearScreen();
    Pose(0, 0, frame);
    const bool shown = frame % 45 >= 40;
    EXPECT_EQ(!BlankScreen(), shown) << "invisible Actor at frame " << frame;
  }
  actor.invisible = 0;
  ClearScreen();
  Pose(0, 0, 3);
  EXPECT_FALSE(BlankScreen()) << "a visible Actor draws on every frame";
}

TEST_F(BodyFrameTest, FacingHelpersMirrorUnlessFacingIsOne) {
  const int picture = CodedPicture(7, 48, 48);
  DrawGraphicTop32ByFacing(10, 10, 5, picture, -1);
  EXPECT_EQ(BackPixel(10, 10), CodedColour(7, 31, 0)) << "the top 32 columns, mirrored";
  EXPECT_EQ(BackPixel(10, 15), 0) << "only 5 rows";
  EXPECT_EQ(BackPixel(42, 10), 0) << "only 32 wide";
  ClearScreen();
  DrawGraphicTop48ByFacing(10, 10, 3, picture, 1);
  EXPECT_EQ(BackPixel(57, 12), CodedColour(7, 47, 2));
  EXPECT_EQ(BackPixel(57, 13), 0);
  ClearScreen();
  DrawGraphicByFacing(10, 10, picture, 0);
  EXPECT_EQ(BackPixel(10, 10), CodedColour(7, 47, 0)) << "any facing but 1 mirrors";
}

}  // namespace

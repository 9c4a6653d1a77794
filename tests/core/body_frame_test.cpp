/*
 * Checks where a body pose puts its pieces on the screen, how they are mirrored or turned, and
 * which pose codes and variants draw nothing. The early tests read single pixels whose colour
 * tells picture, column and row; later ones draw a pose and a reference through
 * CompareWithReference and expect an empty difference. The references come in two forms: lambdas
 * in PoseCases, and rows in WantedPoses that DrawWanted turns into platform calls. Both place
 * upright pieces from a point O and turned ones from a point C, fixed by the actor's place at
 * (100, 80, 0).
 */
#include "core/body_frame.h"

#include <functional>

#include "core/drawing_fixture.h"

namespace {

// Holds one actor that the tests change directly; facing, height, state frame and visibility are
// set on it before Pose draws it.
class BodyFrameTest : public DrawingTest {
 protected:
  // The base set-up runs first so that drawing is ready before CodedActor makes the actor's
  // pictures.
  void SetUp() override {
    DrawingTest::SetUp();
    actor = CodedActor(100, 80, 0);
  }
  int Face(int k) const { return actor.faceGraphics[k]; }
  int Body(int k) const { return actor.bodyFrames[k]; }
  // Puts the pose code first and defaults the rest, whereas DrawBodyFrame takes frame, scroll,
  // variant and pose in that order. The casts narrow to int16_t, so a code of -1 arrives as -1.
  void Pose(int pose, int variant = 0, uint32_t frame = 0, int scroll = 0) {
    actor.DrawBodyFrame(frame, static_cast<int16_t>(scroll), static_cast<int16_t>(variant),
                        static_cast<int16_t>(pose));
  }
  Actor actor;
};

// The origin is the actor's place less half a picture width and a full height: 100 - 24 = 76 and
// 80 - 48 = 32. Column 0 at that pixel means unmirrored and column 47 means mirrored, since the
// pictures are 48 wide.
TEST_F(BodyFrameTest, StandingPoseSitsOnTheSpriteOrigin) {
  Pose(0);
  // Body frame 0 covers the face; its top-left source pixel lands at (76, 32).
  EXPECT_EQ(BackPixel(76, 32), CodedColour(100, 0, 0)) << "pose 0 facing right, unmirrored";
  // Without clearing, the pixel could still hold the colour left by the previous pose.
  ClearScreen();
  actor.facing = -1;
  Pose(0);
  EXPECT_EQ(BackPixel(76, 32), CodedColour(100, 47, 0)) << "pose 0 facing left is mirrored in place";
  ClearScreen();
  actor.facing = 1;
  Pose(0, 1);
  EXPECT_EQ(BackPixel(76, 32), CodedColour(100, 47, 0)) << "variant 1 facing right is mirrored";
}

// The offset of 4 goes forward, so x is 76 + 4 = 80 facing right and 76 - 4 = 72 facing left; the
// downward 4 gives 36 both ways.
TEST_F(BodyFrameTest, HorizontalOffsetsTurnWithTheFacing) {
  Pose(8);  // S +4,+4
  EXPECT_EQ(BackPixel(80, 36), CodedColour(108, 0, 0));
  ClearScreen();
  actor.facing = -1;
  Pose(8);
  EXPECT_EQ(BackPixel(72, 36), CodedColour(108, 47, 0));
}

// Scroll is taken from x and height from y: 76 - 30 = 46 and 32 - 10 = 22.
TEST_F(BodyFrameTest, ScrollAndHeightMoveTheOrigin) {
  actor.z = 10;
  Pose(0, 0, 0, 30);
  EXPECT_EQ(BackPixel(46, 22), CodedColour(100, 0, 0));
}

// Each case: the pose as the table gives it, drawn straight through the platform.
struct PoseCase {
  const char* name;
  int pose, variant, facing;
  // Receives the actor so that it can look up the same picture handles the pose uses. The order of
  // its calls matters, because a later piece covers an earlier one.
  std::function<void(const Actor&)> reference;
};

// Only a facing of exactly 1 draws unmirrored. The cases below pass the facing that gives the
// wanted mirroring, so a reversed piece gets the opposite of the actor's own facing.
void ByFacing(int x, int y, int handle, int facing) {
  if (facing == 1) {
    DrawGraphic(x, y, handle, 1);
  } else {
    DrawGraphicMirrored(x, y, handle, 1);
  }
}

// These are the single-precision values of the quarter turns written out as doubles; the double
// nearest to half of pi would be 1.5707963267948966. Replacing them with double-precision
// constants changes the angle handed to the platform.
constexpr double kHalfPi = 1.5707963705062866;
constexpr double kPi = 3.1415927410125732;
constexpr double kThreeHalvesPi = 4.71238899230957;

// A hand-worked sample with at least one case for each way of drawing. Every coordinate is already
// resolved for the facing of its case, so a change of the actor's place in SetUp means changing
// them all.
std::vector<PoseCase> PoseCases() {
  // O = (76, 32) and C = (100, 80) for the Actor at (100, 80, 0).
  return {
      {"6 face reversed, right", 6, 0, 1,
       [](const Actor& a) {
         // The face goes down first and the body over it. Only the face is reversed, hence -1 here
         // for an actor facing right.
         ByFacing(76, 32, a.faceGraphics[0], -1);
         ByFacing(76, 32, a.bodyFrames[6], 1);
       }},
      {"14 face over body, left", 14, 0, -1,
       [](const Actor& a) {
         // Here the body goes first and the face covers it, the opposite order to pose 6.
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
         // Facing left turns the forward offset of 2 into 76 - 2 = 74, and reversing a left-facing
         // picture leaves it unmirrored, hence the 1.
         ByFacing(74, 32, a.bodyFrames[47], 1);
         ByFacing(74, 32, a.faceGraphics[2], 1);
       }},
      {"1040 shifted face, left", 1040, 0, -1,
       [](const Actor& a) {
         // An offset of -8 moves the pose backwards, which is to the right when facing left: 76 +
         // 8 = 84. Code 1040 uses body frame 1040 - 1000 = 40.
         ByFacing(84, 32, a.faceGraphics[1], -1);
         ByFacing(84, 32, a.bodyFrames[40], -1);
       }},
      {"2099 rear face over frame 99", 2099, 0, 1,
       [](const Actor& a) {
         // Codes from 2000 up take their body frame from the code less 2000, so 2099 shows frame
         // 99, here raised by 4 to y 28.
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
         // Variant 1 mirrors the body whatever the facing, but the head keeps its plain picture.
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
         // The body rises by 1 to y 31 and the head by 3 to y 29; both move from x 76 to 75, since
         // forward is left here.
         ByFacing(75, 31, a.bodyFrames[115], -1);
         DrawGraphic(75, 29, a.faceGraphics[3], 1);
       }},
      // Clipped faces.
      {"1064 right", 1064, 0, 1,
       [](const Actor& a) {
         // Only the top 32 rows of the face are drawn. Face and body have offsets of their own, 76
         // + 7 = 83 and 76 - 8 = 68.
         DrawGraphicPart(83, 32, 0, 0, 48, 32, a.faceGraphics[1], 1, 0);
         ByFacing(68, 32, a.bodyFrames[64], 1);
       }},
      {"1080 left", 1080, 0, -1,
       [](const Actor& a) {
         // The last argument mirrors the clipped face. Facing left swaps the sides: the face at 76
         // - 8 = 68, the body at 76 + 8 = 84.
         DrawGraphicPart(68, 48, 0, 0, 48, 30, a.faceGraphics[1], 1, 1);
         ByFacing(84, 48, a.bodyFrames[80], -1);
       }},
      {"1096 right", 1096, 0, 1,
       [](const Actor& a) {
         // The face sits one row above the body, 47 against 48, so the two must not share one
         // offset.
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
         // Variant 5 stands for those other than 0: they lower the pose by 8 to y 40, where
         // variant 0 lowers it by 4.
         DrawGraphicPart(84, 40, 0, 0, 48, 30, a.faceGraphics[0], 1, 0);
         ByFacing(84, 40, a.bodyFrames[95], 1);
       }},
      // Rotated forms.
      {"10/1 upside down, left", 10, 1, -1,
       [](const Actor& a) {
         // The pivot (24, 24) is the middle of a 48 by 48 picture, placed at C raised by 10, so
         // face and body turn together about one point.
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
         // Variant 1 facing right must give the very picture of variant 0 facing left, so these
         // calls equal those of the case before.
         DrawGraphicRotated(109, 72, 1.0, kHalfPi, a.faceGraphics[1], 1, 1);
         ByFacing(84, 48, a.bodyFrames[12], -1);
       }},
      {"12/2 right", 12, 2, 1,
       [](const Actor& a) {
         // Face and body turn by different amounts here, a quarter and a half, and their places
         // differ by one column.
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
         // An unlisted variant of pose 58 still draws, with a turn of 0.0, through the same
         // pivoted call as the turned variants.
         DrawGraphicPivoted(100, 70, 24, 24, 1.0, 0.0, a.faceGraphics[1], 1, 0);
         DrawGraphicPivoted(100, 70, 24, 24, 1.0, 0.0, a.bodyFrames[58], 1, 0);
       }},
      {"76 left", 76, 0, -1,
       [](const Actor& a) {
         // The direction of the turn depends on the facing: three quarters here on the left, one
         // quarter on the right. The face offset of 16 gives 100 - 16 = 84 and the body offset of
         // 16 gives 76 - 16 = 60.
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
         // The face is one row lower than the body in this variant, 80 - 11 = 69 against 80 - 12 =
         // 68; in variant 0 both use -12.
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
    // Set before the comparison because both drawings read the actor.
    actor.facing = static_cast<int16_t>(c.facing);
    const std::string diff = CompareWithReference([&] { Pose(c.pose, c.variant); },
                                                  [&] { c.reference(actor); });
    EXPECT_EQ(diff, "") << "pose " << c.name;
  }
}

// The codes lie in the gaps of the table and just past its ends, such as 119 after 118 and 2112
// after 2111, so a neighbouring entry that spreads too far shows up as pixels.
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
  // States the drawable ranges apart from the table, so that an entry added or lost by mistake is
  // noticed. A code added on purpose has to be added here and in WantedPoses as well.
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
  // Starts below zero and ends past 2111 to cover both outer ends. Variant 0 is enough for the
  // question, since the drawable codes all have an entry for it.
  for (int p = -2; p <= 2120; ++p) {
    EXPECT_EQ(PoseDraws(static_cast<int16_t>(p), 0), drawable(p)) << "pose code " << p;
  }
}

// Pose 85 takes its offset from stateFrame. The offset is added as it stands, not multiplied by
// the facing: at state frame 0 the pieces are at 76 + 36 = 112 and 32 - 5 = 27 for both facings,
// and only the pictures themselves are mirrored.
TEST_F(BodyFrameTest, OrbitCirclesWithoutTurningWithTheFacing) {
  struct Step {
    int stateFrame, dx, dy;
  };
  for (int facing : {1, -1}) {
    actor.facing = static_cast<int16_t>(facing);
    // State frames 0 and 1 share a place, so the orbit does not move on every frame.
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
  // The values sit on both sides of each change: 39 hides, 40 to 44 show, 45 hides, and 85 shows
  // again as 85 % 45 = 40. The largest unsigned value leaves 30 and hides.
  for (uint32_t frame : {0u, 39u, 40u, 44u, 45u, 84u, 85u, 89u, 4294967295u}) {
    ClearScreen();
    Pose(0, 0, frame);
    const bool shown = frame % 45 >= 40;
    EXPECT_EQ(!BlankScreen(), shown) << "invisible Actor at frame " << frame;
  }
  actor.invisible = 0;
  ClearScreen();
  // Frame 3 would hide an invisible actor, so a picture here shows that the cycle applies only
  // while the flag is set.
  Pose(0, 0, 3);
  EXPECT_FALSE(BlankScreen()) << "a visible Actor draws on every frame";
}

// Covers the clipped helpers at their edges. With 32 columns the mirrored picture starts at column
// 31, not 47, and x = 10 + 32 = 42 is the first pixel outside it.
TEST_F(BodyFrameTest, FacingHelpersMirrorUnlessFacingIsOne) {
  const int picture = CodedPicture(7, 48, 48);
  DrawGraphicTop32ByFacing(10, 10, 5, picture, -1);
  EXPECT_EQ(BackPixel(10, 10), CodedColour(7, 31, 0)) << "the top 32 columns, mirrored";
  EXPECT_EQ(BackPixel(10, 15), 0) << "only 5 rows";
  EXPECT_EQ(BackPixel(42, 10), 0) << "only 32 wide";
  ClearScreen();
  DrawGraphicTop48ByFacing(10, 10, 3, picture, 1);
  // Unmirrored, the last column 47 falls at x = 10 + 47 = 57; row 2 at y 12 is the last of the
  // three rows drawn.
  EXPECT_EQ(BackPixel(57, 12), CodedColour(7, 47, 2));
  EXPECT_EQ(BackPixel(57, 13), 0);
  ClearScreen();
  DrawGraphicByFacing(10, 10, picture, 0);
  EXPECT_EQ(BackPixel(10, 10), CodedColour(7, 47, 0)) << "any facing but 1 mirrors";
}

}  // namespace

namespace {

// The pose table written out once more, piece by piece, to check every drawable code and
// variant at both facings against pictures drawn straight through the platform.
enum class WantMirror { kFacing, kReversed, kNever, kAlways };
// Decides the point that a piece is placed from: kDraw and kTop48 count from O, kRotated and
// kPivoted from C.
enum class WantHow { kDraw, kTop48, kRotated, kPivoted };
constexpr int kBodyPic = 4;  // beside the faces 0..3

struct WantPiece {
  int pic;  // face 0..3 or kBodyPic
  WantHow how;
  // The offset is written for facing right. DrawWanted multiplies a by the facing and leaves b
  // alone, so a is positive forwards and b positive downwards.
  int a, b;
  WantMirror mirror = WantMirror::kFacing;
  int rows = 0;                    // kTop48
  // Used as indexes into the four angles in DrawWanted, so they must stay within 0 to 3. Left has
  // its own value because mirroring a pose also reverses its turn, as in 3 on the right and 1 on
  // the left.
  int turnRight = 0, turnLeft = 0; // quarter turns
};

// One pose may have several of these, each for the variants that share its pieces.
struct WantPose {
  int pose;
  std::vector<int> variants;
  // Listed in drawing order, so swapping two pieces changes which one ends up on top.
  std::vector<WantPiece> pieces;
};

// These are indexes into faceGraphics. kB, the back of the head, is entered below only with
// kNever.
constexpr int kF = 0, kS = 1, kR = 2, kB = 3;
// The ways an upright pair of face and body can differ from the usual one: what is reversed, which
// comes on top, or whether there is a face at all.
enum Ordinary { kOrd, kRev, kFaceRev, kOver, kOverRev, kBodyOnly };

WantPiece Put(int pic, int a, int b, WantMirror m = WantMirror::kFacing) {
  return WantPiece{pic, WantHow::kDraw, a, b, m};
}

// Face and body share one offset here; a pose whose two pieces lie apart has to be built with Put,
// Clipped or Turn instead.
std::vector<WantPiece> Ord(int face, int a, int b, Ordinary mod = kOrd) {
  using M = WantMirror;
  switch (mod) {
    case kRev: return {Put(face, a, b, M::kReversed), Put(kBodyPic, a, b, M::kReversed)};
    case kFaceRev: return {Put(face, a, b, M::kReversed), Put(kBodyPic, a, b)};
    case kOver: return {Put(kBodyPic, a, b), Put(face, a, b)};
    case kOverRev: return {Put(kBodyPic, a, b, M::kReversed), Put(face, a, b, M::kReversed)};
    case kBodyOnly: return {Put(kBodyPic, a, b)};
    // The plain form draws the body last, so it covers the face.
    default: return {Put(face, a, b), Put(kBodyPic, a, b)};
  }
}

// The face keeps only its first rows and has its own offset (fa, fb); the body follows whole at
// (ba, bb) and covers it.
std::vector<WantPiece> Clipped(int face, int rows, int fa, int fb, int ba, int bb) {
  return {WantPiece{face, WantHow::kTop48, fa, fb, WantMirror::kFacing, rows},
          Put(kBodyPic, ba, bb)};
}

WantPiece Turn(WantHow how, int pic, int a, int b, int right, int left,
               WantMirror m = WantMirror::kFacing) {
  // The 0 fills the rows field, which turned pieces do not use; without it the turns would land
  // one field too early.
  return WantPiece{pic, how, a, b, m, 0, right, left};
}
WantPiece Rot(int pic, int a, int b, int right, int left, WantMirror m = WantMirror::kFacing) {
  return Turn(WantHow::kRotated, pic, a, b, right, left, m);
}
// Takes no mirror choice: pivoted pieces here always follow the facing.
WantPiece Piv(int pic, int a, int b, int right, int left) {
  return Turn(WantHow::kPivoted, pic, a, b, right, left);
}

// Samples for entries that draw the same for any variant, with a gap, a high value and a negative
// one. Entries with a fixed list of variants must name them instead.
const std::vector<int> kEvery = {0, 1, 3, 6, -1};

// Repeats the expected table by hand rather than reading it from the code under test, so that a
// wrong entry there cannot confirm itself. Ordinary, back, clipped and turned poses come first,
// then those that share an entry.
std::vector<WantPose> WantedPoses() {
  using M = WantMirror;
  std::vector<WantPose> w = {
      {0, {0}, Ord(kF, 0, 0)}, {0, {1}, Ord(kF, 0, 0, kRev)}, {0, {2}, Ord(kF, 0, -1)},
      {2, {0}, Ord(kF, 0, -1)}, {2, {1}, Ord(kF, 0, 0)},
      {4, {0}, Ord(kF, 0, 8)}, {4, {1}, Ord(kF, 0, 0)},
      {5, {0}, Ord(kF, 0, 0)}, {5, {1, 2, 6, -1}, Ord(kF, 0, 0, kRev)},
      {6, kEvery, Ord(kF, 0, 0, kFaceRev)},
      {7, kEvery, Ord(kF, 2, 1)}, {8, kEvery, Ord(kS, 4, 4)}, {9, kEvery, Ord(kS, 4, 5)},
      {10, {0}, Ord(kF, 0, 0, kFaceRev)},
      {11, kEvery, Ord(kS, 2, 0)},
      {14, kEvery, Ord(kR, 0, 0, kOver)}, {15, kEvery, Ord(kR, 0, 1, kOver)},
      {22, {0}, Ord(kF, -2, 0)}, {22, {1}, Ord(kF, -1, 0)},
      {23, {0}, Ord(kF, -2, 0)}, {23, {1}, Ord(kF, 1, 0)},
      {24, {0}, Ord(kF, 0, 0)}, {24, {1}, Ord(kF, 2, 0)},
      {25, {0}, Ord(kS, 0, 1)}, {25, {1}, Ord(kS, 0, 0)},
      {29, {0}, Ord(kS, 2, 2)}, {29, {1}, Ord(kS, 2, 2, kRev)},
      {44, {0}, Ord(kF, 1, 0)}, {44, {1}, Ord(kF, 1, -1)},
      {45, {0}, Ord(kR, 1, 0, kOver)}, {45, {4}, Ord(kR, -2, -2, kOver)},
      {46, {0}, Ord(kR, 2, 0, kOver)}, {46, {4}, Ord(kR, -1, -2, kOver)},
      {47, {0}, Ord(kR, 3, 0, kOver)}, {47, {1}, Ord(kR, 2, 0, kOver)},
      {47, {2}, Ord(kR, 2, 0, kOverRev)}, {47, {3}, Ord(kR, 4, -3, kOver)},
      {47, {4}, Ord(kR, 0, -2, kOver)},
      {48, {0}, Ord(kS, 2, 0)},
      {49, {0}, Ord(kF, 0, 2)}, {49, {1}, Ord(kF, 0, 0)}, {49, {2}, Ord(kF, 0, 0, kRev)},
      {50, {0}, Ord(kS, 0, 0)}, {50, {1}, Ord(kS, 4, 0, kRev)}, {50, {2}, Ord(kS, -4, 0)},
      {52, kEvery, Ord(kS, 5, 2)},
      {55, {0}, Ord(kS, 0, 0)}, {55, {1}, Ord(kS, 0, 0, kRev)},
      {56, {0}, Ord(kR, 0, -1)}, {56, {1}, Ord(kR, 0, -1, kRev)},
      {59, {0}, Ord(kR, -4, 1, kOver)}, {59, {1}, Ord(kR, -4, 1, kOverRev)},
      {60, {0}, Ord(kF, 1, 0)}, {60, {1}, Ord(kF, -1, 0, kRev)},
      {72, kEvery, Ord(kF, 0, 2)}, {74, kEvery, Ord(kS, 4, -1)}, {77, kEvery, Ord(kS, -3, 0)},
      {81, kEvery, Ord(kR, 0, 0, kOver)}, {82, kEvery, Ord(kR, 0, -2, kOver)},
      {89, kEvery, Ord(kS, 6, 1)}, {97, kEvery, Ord(kS, 0, 3)}, {98, kEvery, Ord(kS, 0, 2)},
      {101, kEvery, Ord(kS, 7, 2)}, {103, kEvery, Ord(kF, 7, 1)}, {104, kEvery, Ord(kF, 5, 2)},
      {105, kEvery, Ord(kF, 4, 2)},
      {1040, kEvery, Ord(kS, -8, 0)}, {1041, kEvery, Ord(kS, -2, 0)},
      {1050, kEvery, Ord(kS, 0, 0)}, {1051, kEvery, Ord(kS, 1, 0)},
      {1052, kEvery, Ord(kS, 3, 0)}, {1053, kEvery, Ord(kS, 2, -1)},
      {1060, kEvery, Ord(kF, 3, 0)}, {1061, kEvery, Ord(kF, 2, 0)},
      {1062, kEvery, Ord(kF, 0, 0)}, {1063, kEvery, Ord(kF, 0, -1)},
      {2099, kEvery, Ord(kR, 0, -4, kOver)},
      // From the back.
      {33, {0}, {Put(kBodyPic, 0, 0, M::kNever), Put(kB, 0, 0, M::kNever)}},
      {33, {1, 4, -1}, {Put(kBodyPic, 0, 0, M::kAlways), Put(kB, 0, 0, M::kNever)}},
      {110, kEvery, {Put(kBodyPic, 0, 0, M::kNever), Put(kB, 0, -2, M::kNever)}},
      {111, kEvery, {Put(kBodyPic, 0, -2, M::kNever), Put(kB, 0, -4, M::kNever)}},
      {112, kEvery, {Put(kBodyPic, 0, 2, M::kNever), Put(kB, 0, 0, M::kNever)}},
      {113, kEvery, {Put(kBodyPic, 0, 1, M::kNever), Put(kB, 0, 0, M::kNever)}},
      {114, kEvery, {Put(kBodyPic, 0, 1), Put(kB, 0, -1, M::kNever)}},
      {115, {0}, {Put(kBodyPic, 1, 0), Put(kB, 1, 0, M::kNever)}},
      {115, {1}, {Put(kBodyPic, 1, -1), Put(kB, 1, -3, M::kNever)}},
      // Clipped faces.
      {1071, kEvery, Clipped(kF, 32, -1, 0, -1, 0)}, {1072, kEvery, Clipped(kF, 32, 1, 0, 1, 0)},
      {1073, kEvery, Clipped(kF, 32, 2, 0, 2, 0)}, {1075, kEvery, Clipped(kS, 32, 0, 0, 0, 0)},
      {1096, kEvery, Clipped(kS, 30, 8, 15, 8, 16)},
      {1090, kEvery, Clipped(kS, 32, 0, 8, 0, 8)}, {1091, kEvery, Clipped(kS, 32, 0, 7, 0, 7)},
      {1092, kEvery, Clipped(kF, 32, 0, 8, 0, 8)}, {1093, kEvery, Clipped(kF, 32, 0, 7, 0, 7)},
      {1094, kEvery, Clipped(kS, 32, 3, 8, 3, 8)}, {1095, kEvery, Clipped(kS, 32, 3, 7, 3, 7)},
      {2092, kEvery, Clipped(kS, 30, 8, 3, 8, 3)}, {2093, kEvery, Clipped(kS, 30, 8, 4, 8, 4)},
      {2094, kEvery, Clipped(kS, 30, 8, 5, 8, 5)},
      {2095, {0}, Clipped(kF, 30, 8, 4, 8, 4)}, {2095, {1, 2, 6, -1}, Clipped(kF, 30, 8, 8, 8, 8)},
      {2098, kEvery, Clipped(kS, 30, 4, 0, 4, 0)},
      // Rotated forms.
      {10, {1}, {Piv(kF, 0, -10, 2, 2), Piv(kBodyPic, 0, -10, 2, 2)}},
      {12, {0}, {Rot(kS, -9, -8, 3, 1), Put(kBodyPic, -8, 16)}},
      {12, {1}, {Rot(kS, 9, -8, 1, 3, M::kReversed), Put(kBodyPic, 8, 16, M::kReversed)}},
      {12, {2}, {Rot(kS, 9, -8, 1, 3), Rot(kBodyPic, 8, -8, 2, 2)}},
      {12, {3}, {Rot(kS, -9, -12, 3, 1), Put(kBodyPic, -8, 12)}},
      {13, kEvery, {Rot(kS, -8, -9, 3, 1), Put(kBodyPic, -8, 15)}},
      {48, {3}, {Rot(kS, -6, -16, 3, 1), Rot(kBodyPic, -6, -16, 3, 1)}},
      {47, {5}, {Rot(kBodyPic, -8, -18, 3, 1), Rot(kR, -8, -18, 3, 1)}},
      {47, {6},
       {Rot(kBodyPic, -8, -14, 3, 1, M::kReversed), Rot(kR, -8, -14, 3, 1, M::kReversed)}},
      {49, {3}, {Rot(kF, -8, -16, 3, 1), Rot(kBodyPic, -8, -16, 3, 1)}},
      {49, {4},
       {Rot(kF, -8, -16, 3, 1, M::kReversed), Rot(kBodyPic, -8, -16, 3, 1, M::kReversed)}},
      {58, {1}, {Piv(kS, 0, -10, 1, 1), Piv(kBodyPic, 0, -10, 1, 1)}},
      {58, {2}, {Piv(kS, 0, -10, 2, 2), Piv(kBodyPic, 0, -10, 2, 2)}},
      {58, {3}, {Piv(kS, 0, -10, 3, 3), Piv(kBodyPic, 0, -10, 3, 3)}},
      {58, {0, 4, 6, -1}, {Piv(kS, 0, -10, 0, 0), Piv(kBodyPic, 0, -10, 0, 0)}},
      {76, kEvery, {Rot(kS, 16, -16, 1, 3), Put(kBodyPic, 16, 8)}},
      {1083, kEvery, {Rot(kS, 9, -3, 1, 3), Put(kBodyPic, -8, 21)}},
      {2110, kEvery, {Rot(kS, 9, -15, 1, 3), Put(kBodyPic, -8, 9)}},
      {92, kEvery, {Piv(kS, 0, -17, 1, 3), Piv(kBodyPic, 0, -17, 1, 3)}},
      {99, {0}, {Piv(kS, 8, -12, 1, 3), Piv(kBodyPic, 8, -12, 1, 3)}},
      {99, {1}, {Piv(kS, 8, -11, 1, 3), Piv(kBodyPic, 8, -12, 1, 3)}},
  };
  // Poses that share an entry.
  const auto same = [&w](std::initializer_list<int> poses, std::vector<int> variants,
                         std::vector<WantPiece> pieces) {
    // Adds a separate row for each pose, so the coverage check and the failure message still name
    // the single code.
    for (int p : poses) w.push_back({p, variants, pieces});
  };
  same({1, 3}, kEvery, Ord(kF, 0, -1));
  same({18, 62, 75}, kEvery, Ord(kF, -1, 0));
  same({19, 21, 41, 66, 69}, kEvery, Ord(kF, 1, 0));
  same({20, 42, 70, 80}, kEvery, Ord(kF, 2, 0));
  same({26, 27, 28, 68, 93, 94, 95}, kEvery, Ord(kS, 0, 0));
  same({30, 51}, kEvery, Ord(kS, 2, 1));
  same({31, 32}, kEvery, Ord(kF, 0, 0, kBodyOnly));
  same({39, 86}, kEvery, Ord(kF, -2, 0));
  same({40, 65}, kEvery, Ord(kF, 0, 0));
  same({43, 57}, {0}, Ord(kF, 0, 0));
  same({43, 57}, {1}, Ord(kF, 0, 0, kRev));
  same({53, 61, 71, 102, 106}, kEvery, Ord(kF, 3, 1));
  same({63, 64}, kEvery, Ord(kF, 0, 2, kFaceRev));
  same({67, 79}, kEvery, Ord(kF, 0, 8));
  same({73, 100}, kEvery, Ord(kS, 4, 2));
  same({78, 83, 84}, kEvery, Ord(kF, 2, 2));
  same({87, 88}, kEvery, Ord(kS, 0, 1));
  same({90, 91}, kEvery, Ord(kF, -2, -1));
  same({116, 117, 118}, kEvery, Ord(kS, 1, -1));
  // Each following code lowers both pieces by one more row: 1066 facing right has its face at (83,
  // 34) and its body at (68, 34).
  for (int k = 0; k < 4; ++k) same({1064 + k}, kEvery, Clipped(kS, 32, 7, k, -8, k));
  // Indexed by variant and added to y, so a larger number lowers the pose: variant 3 of 1070 draws
  // at 32 + 4 = 36. The loop bounds must match the length of these lists.
  const int lift1070[] = {0, 1, 2, 4};
  for (int v = 0; v < 4; ++v) same({1070}, {v}, Clipped(kF, 32, 0, lift1070[v], 0, lift1070[v]));
  const int lift1074[] = {0, 1, 2, 4, 8};
  for (int v = 0; v < 5; ++v) same({1074}, {v}, Clipped(kS, 32, 0, lift1074[v], 0, lift1074[v]));
  // For 1081 facing right this gives a face at (84, 49) and a body at (68, 49).
  for (int k = 0; k < 3; ++k) same({1080 + k}, kEvery, Clipped(kS, 30, 8, 16 + k, -8, 16 + k));
  same({1084, 1085, 1087, 1097}, kEvery, Clipped(kS, 30, 8, 16, 8, 16));
  same({1086, 1088, 1098}, kEvery, Clipped(kS, 30, 8, 17, 8, 17));
  // Not in rising order: variant 1 sits highest at y 35, variant 0 at 36 and variant 2 at 37.
  const int lift2090[] = {4, 3, 5};
  for (int v = 0; v < 3; ++v) {
    same({2090, 2091, 2100}, {v}, Clipped(kS, 30, 8, lift2090[v], 8, lift2090[v]));
  }
  same({2096, 2097, 2101, 2111}, kEvery, Clipped(kS, 30, 8, 4, 8, 4));
  same({2102, 2103}, kEvery, Clipped(kS, 30, 8, -4, 8, -4));
  return w;
}

// The test for 2000 must come first; otherwise 2099 would give 1099 instead of 99 and index far
// past the body frames.
int BodyFrameOfPose(int pose) { return pose >= 2000 ? pose - 2000 : pose >= 1000 ? pose - 1000 : pose; }

// Returns 1 to mirror. kFacing gives 0 facing right and 1 facing left, kReversed the opposite, and
// the other two ignore the facing.
int WantMirrorFlag(WantMirror m, int facing) {
  switch (m) {
    case WantMirror::kReversed: return facing == 1 ? 1 : 0;
    case WantMirror::kNever: return 0;
    case WantMirror::kAlways: return 1;
    default: return facing != 1 ? 1 : 0;
  }
}

// Carries out one expected piece with platform calls alone, never through DrawBodyFrame, so the
// reference stays independent of it. It multiplies by the facing, which must therefore be 1 or -1.
void DrawWanted(const Actor& a, int pose, const WantPiece& p) {
  const int f = a.facing;
  const int handle = p.pic == kBodyPic ? a.bodyFrames[BodyFrameOfPose(pose)] : a.faceGraphics[p.pic];
  const int mirrored = WantMirrorFlag(p.mirror, f);
  const double turns[4] = {0.0, kHalfPi, kPi, kThreeHalvesPi};
  // Looked up for every piece, but only the rotated and pivoted forms use it; the others leave
  // both turns at 0, a valid index.
  const double angle = turns[f == 1 ? p.turnRight : p.turnLeft];
  // O = (76, 32), C = (100, 80) for the Actor at (100, 80, 0).
  switch (p.how) {
    case WantHow::kDraw:
      if (mirrored) {
        DrawGraphicMirrored(76 + p.a * f, 32 + p.b, handle, 1);
      } else {
        DrawGraphic(76 + p.a * f, 32 + p.b, handle, 1);
      }
      break;
    case WantHow::kTop48:
      // Takes the source from the picture's top left corner, 48 wide and p.rows high, so a piece
      // built without rows would have no height.
      DrawGraphicPart(76 + p.a * f, 32 + p.b, 0, 0, 48, p.rows, handle, 1, mirrored);
      break;
    case WantHow::kRotated:
      // Counts from C: an offset of (-9, -8) facing left gives 100 + 9 = 109 and 80 - 8 = 72, the
      // same place as the hand-written case 12/0.
      DrawGraphicRotated(100 + p.a * f, 80 + p.b, 1.0, angle, handle, 1, mirrored);
      break;
    case WantHow::kPivoted:
      DrawGraphicPivoted(100 + p.a * f, 80 + p.b, 24, 24, 1.0, angle, handle, 1, mirrored);
      break;
  }
}

// First makes sure that the list is complete, then compares it. Without the first part, a drawable
// pose left out of WantedPoses would go untested without any failure.
TEST_F(BodyFrameTest, EveryDrawableCodeAndVariantAtBothFacings) {
  const std::vector<WantPose> wanted = WantedPoses();
  // Every drawable code is written out above (the orbit has its own test).
  for (int p = 0; p <= 2111; ++p) {
    // Pose 85 has no fixed offset, as it depends on stateFrame, so it cannot be written as a row
    // of the list.
    if (p == 85 || !PoseDraws(static_cast<int16_t>(p), 0)) continue;
    bool listed = false;
    for (const WantPose& w : wanted) listed = listed || w.pose == p;
    EXPECT_TRUE(listed) << "pose " << p << " draws but has no case";
  }
  for (const WantPose& w : wanted) {
    for (int variant : w.variants) {
      for (int facing : {1, -1}) {
        actor.facing = static_cast<int16_t>(facing);
        const std::string diff = CompareWithReference([&] { Pose(w.pose, variant); }, [&] {
          for (const WantPiece& piece : w.pieces) DrawWanted(actor, w.pose, piece);
        });
        EXPECT_EQ(diff, "") << "pose " << w.pose << "/" << variant << " facing " << facing;
      }
    }
  }
}

// Covers the entries with a fixed list of variants, at the first number past the list, in gaps
// such as 45/1 between 0 and 4, and below zero.
TEST_F(BodyFrameTest, VariantsAnEntryDoesNotListDrawNothing) {
  const std::pair<int, int> unlisted[] = {
      {0, 3},    {0, -1},   {2, 2},    {4, 2},    {10, 2},   {12, 4},   {22, 2},
      {23, 2},   {24, 2},   {25, 2},   {29, 2},   {43, 2},   {44, 2},   {45, 1},
      {45, 5},   {46, 3},   {47, 7},   {48, 1},   {48, 4},   {49, 5},   {50, 3},
      {55, 2},   {56, 2},   {57, 2},   {59, 2},   {60, 2},   {99, 2},   {115, 2},
      {1070, 4}, {1074, 5}, {2090, 3}, {2091, 3}, {2100, 3}, {85, -1}, {85, 2}};
  for (auto [pose, variant] : unlisted) {
    // Keeps a picture drawn by one failing pair from making the following pairs fail too.
    ClearScreen();
    Pose(pose, variant);
    EXPECT_TRUE(BlankScreen()) << "pose " << pose << "/" << variant << " should draw nothing";
  }
}

}  // namespace

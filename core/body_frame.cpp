/*
 * Draws an Actor's body as one or two pictures, placed, mirrored and turned by a table of poses.
 * DrawBodyFrame takes the first kPoses entry that fits the pose and variant, and DrawPiece makes
 * one draw call from each of its pieces. One pose bypasses the table and is computed as a circling
 * motion by DrawOrbit. A pose and variant without an entry draw nothing, and PoseDraws tells a
 * caller so beforehand. Nothing is kept between calls: the result depends on the Actor and the
 * arguments.
 */
#include "core/body_frame.h"

#include <cmath>
#include <cstdint>

#include "core/actor.h"
#include "platform/platform.h"

void DrawGraphicByFacing(int x, int y, int32_t handle, int facing) {
  if (facing == 1) {
    DrawGraphic(x, y, handle, 1);
  } else {
    DrawGraphicMirrored(x, y, handle, 1);
  }
}

// Draws the first rows of a 48-wide picture and leaves out what lies below, so the lower part of a
// face does not show.
void DrawGraphicTop48ByFacing(int x, int y, int rows, int32_t handle, int facing) {
  DrawGraphicPart(x, y, 0, 0, 48, rows, handle, 1, facing != 1 ? 1 : 0);
}

void DrawGraphicTop32ByFacing(int x, int y, int rows, int32_t handle, int facing) {
  DrawGraphicPart(x, y, 0, 0, 32, rows, handle, 1, facing != 1 ? 1 : 0);
}

double QuarterTurns(int quarters) {
  // Single-precision values widened to double: each differs slightly from the double constant, and
  // replacing them with one would change the angle passed on.
  static constexpr float kHalfPi = 1.5707963705062866f;
  // The mask folds whole turns away: 5 becomes 1, and -1 becomes 3.
  switch (quarters & 3) {
    case 1: return static_cast<double>(kHalfPi);
    case 2: return static_cast<double>(3.1415927410125732f);
    case 3: return static_cast<double>(4.71238899230957f);
    default: return 0.0;
  }
}

namespace {

// What a piece shows: one of the four face pictures or the pose's body frame.
enum class Pic : uint8_t { kFront, kSide, kRear, kBack, kBody };
// How a piece is mirrored: with the Actor's facing, against it, never, always.
enum class Mirror : uint8_t { kFacing, kReversed, kNever, kAlways };
// kDraw and kTop48 place the top-left corner at O + (a * facing, b); kRotated centres
// the picture, and kPivoted puts its point (24, 24), at C + (a * facing, b).
enum class How : uint8_t { kDraw, kTop48, kRotated, kPivoted };

// The byte-sized fields hold -128 to 127. The builders below cast to them without a check, so a
// larger offset would be changed silently; the table's offsets run from -18 to 21.
struct Piece {
  Pic pic;
  How how;
  Mirror mirror;
  int8_t a, b;
  int8_t rows;       // kTop48
  int8_t turnRight;  // quarter turns when facing right (kRotated, kPivoted)
  int8_t turnLeft;   // ... and when facing left
};

// The variant range is inclusive at both ends. Pieces are drawn in array order, so the second
// covers the first where they overlap.
struct PoseEntry {
  int16_t code;
  int16_t variantLo, variantHi;
  int8_t pieceCount;
  Piece pieces[2];
};

struct V {
  int16_t lo, hi;
};
constexpr V kAny{INT16_MIN, INT16_MAX};
constexpr V Only(int v) { return V{static_cast<int16_t>(v), static_cast<int16_t>(v)}; }

constexpr Pic F = Pic::kFront;
constexpr Pic S = Pic::kSide;
constexpr Pic R = Pic::kRear;
constexpr Pic B = Pic::kBack;

constexpr Piece Draw(Pic pic, int a, int b, Mirror m = Mirror::kFacing) {
  return Piece{pic, How::kDraw, m, static_cast<int8_t>(a), static_cast<int8_t>(b), 0, 0, 0};
}
constexpr Piece Body(int a, int b, Mirror m = Mirror::kFacing) { return Draw(Pic::kBody, a, b, m); }
// The mirror value has no effect here: for kTop48 the mirroring comes straight from the facing.
constexpr Piece Top(Pic pic, int rows, int a, int b) {
  return Piece{pic, How::kTop48, Mirror::kFacing, static_cast<int8_t>(a), static_cast<int8_t>(b),
               static_cast<int8_t>(rows), 0, 0};
}
// The two turns are given separately because a quarter turn one way when facing right has to be
// the opposite one when facing left: 1 pairs with 3, and 3 with 1. Equal values, such as 2 and 2,
// turn the same way for both facings.
constexpr Piece Turned(How how, Pic pic, int a, int b, int right, int left, Mirror m) {
  return Piece{pic, how, m, static_cast<int8_t>(a), static_cast<int8_t>(b), 0,
               static_cast<int8_t>(right), static_cast<int8_t>(left)};
}
constexpr Piece Rot(Pic pic, int a, int b, int right, int left, Mirror m = Mirror::kFacing) {
  return Turned(How::kRotated, pic, a, b, right, left, m);
}
constexpr Piece Piv(Pic pic, int a, int b, int right, int left, Mirror m = Mirror::kFacing) {
  return Turned(How::kPivoted, pic, a, b, right, left, m);
}

constexpr PoseEntry Two(int code, V v, Piece first, Piece second) {
  return PoseEntry{static_cast<int16_t>(code), v.lo, v.hi, 2, {first, second}};
}
// The second slot repeats the piece just to fill the array; a count of 1 keeps it from being drawn
// twice.
constexpr PoseEntry One(int code, V v, Piece only) {
  return PoseEntry{static_cast<int16_t>(code), v.lo, v.hi, 1, {only, only}};
}

// The ordinary entries: face X at (a, b), then the body at the same place.
enum Mod { kPlain, kReversed, kFaceReversed, kFaceOver, kFaceOverReversed };
// The mod settles two things: which piece ends on top, and which are mirrored against the facing.
// By default the body is drawn second and covers the face; the two face-over forms swap that
// order.
constexpr PoseEntry Ord(int code, V v, Pic face, int a, int b, Mod mod = kPlain) {
  switch (mod) {
    case kReversed:
      return Two(code, v, Draw(face, a, b, Mirror::kReversed), Body(a, b, Mirror::kReversed));
    case kFaceReversed:
      return Two(code, v, Draw(face, a, b, Mirror::kReversed), Body(a, b));
    case kFaceOver:
      return Two(code, v, Body(a, b), Draw(face, a, b));
    case kFaceOverReversed:
      return Two(code, v, Body(a, b, Mirror::kReversed), Draw(face, a, b, Mirror::kReversed));
    default:
      return Two(code, v, Draw(face, a, b), Body(a, b));
  }
}
// For poses that look the same in every variant. Placed after Only entries of the same code, it
// serves as their fallback, as for pose 5.
constexpr PoseEntry Ord(int code, Pic face, int a, int b, Mod mod = kPlain) {
  return Ord(code, kAny, face, a, b, mod);
}
// The clipped faces: the top rows of the face, then the body at its own offset.
constexpr PoseEntry Clip(int code, V v, Pic face, int rows, int fa, int fb, int ba, int bb) {
  // Face and body take separate offsets, since the cut-off face need not line up with the body
  // frame: code 1064 puts them at 7 and -8, 15 pixels apart.
  return Two(code, v, Top(face, rows, fa, fb), Body(ba, bb));
}
constexpr PoseEntry Clip(int code, Pic face, int rows, int a, int b) {
  return Clip(code, kAny, face, rows, a, b, a, b);
}

constexpr Mirror kNever = Mirror::kNever;
constexpr Mirror kRev = Mirror::kReversed;

// Entries are tried in order; the first whose code and variant match is drawn.
constexpr PoseEntry kPoses[] = {
    Ord(0, Only(0), F, 0, 0), Ord(0, Only(1), F, 0, 0, kReversed), Ord(0, Only(2), F, 0, -1),
    Ord(1, F, 0, -1), Ord(3, F, 0, -1),
    Ord(2, Only(0), F, 0, -1), Ord(2, Only(1), F, 0, 0),
    Ord(4, Only(0), F, 0, 8), Ord(4, Only(1), F, 0, 0),
    Ord(5, Only(0), F, 0, 0), Ord(5, F, 0, 0, kReversed),
    Ord(6, F, 0, 0, kFaceReversed),
    Ord(7, F, 2, 1),
    Ord(8, S, 4, 4),
    Ord(9, S, 4, 5),
    Ord(10, Only(0), F, 0, 0, kFaceReversed),
    Two(10, Only(1), Piv(F, 0, -10, 2, 2), Piv(Pic::kBody, 0, -10, 2, 2)),
    Ord(11, S, 2, 0),
    Two(12, Only(0), Rot(S, -9, -8, 3, 1), Body(-8, 16)),
    Two(12, Only(1), Rot(S, 9, -8, 1, 3, kRev), Body(8, 16, kRev)),
    Two(12, Only(2), Rot(S, 9, -8, 1, 3), Rot(Pic::kBody, 8, -8, 2, 2)),
    Two(12, Only(3), Rot(S, -9, -12, 3, 1), Body(-8, 12)),
    Two(13, kAny, Rot(S, -8, -9, 3, 1), Body(-8, 15)),
    Ord(14, R, 0, 0, kFaceOver),
    Ord(15, R, 0, 1, kFaceOver),
    Ord(18, F, -1, 0), Ord(62, F, -1, 0), Ord(75, F, -1, 0),
    Ord(19, F, 1, 0), Ord(21, F, 1, 0), Ord(41, F, 1, 0), Ord(66, F, 1, 0), Ord(69, F, 1, 0),
    Ord(20, F, 2, 0), Ord(42, F, 2, 0), Ord(70, F, 2, 0), Ord(80, F, 2, 0),
    Ord(22, Only(0), F, -2, 0), Ord(22, Only(1), F, -1, 0),
    Ord(23, Only(0), F, -2, 0), Ord(23, Only(1), F, 1, 0),
    Ord(24, Only(0), F, 0, 0), Ord(24, Only(1), F, 2, 0),
    Ord(25, Only(0), S, 0, 1), Ord(25, Only(1), S, 0, 0),
    Ord(26, S, 0, 0), Ord(27, S, 0, 0), Ord(28, S, 0, 0), Ord(68, S, 0, 0),
    Ord(93, S, 0, 0), Ord(94, S, 0, 0), Ord(95, S, 0, 0),
    Ord(29, Only(0), S, 2, 2), Ord(29, Only(1), S, 2, 2, kReversed),
    Ord(30, S, 2, 1), Ord(51, S, 2, 1),
    One(31, kAny, Body(0, 0)), One(32, kAny, Body(0, 0)),
    // Seen from the back: the back of the head is never mirrored.
    Two(33, Only(0), Body(0, 0, kNever), Draw(B, 0, 0, kNever)),
    Two(33, kAny, Body(0, 0, Mirror::kAlways), Draw(B, 0, 0, kNever)),
    Ord(39, F, -2, 0), Ord(86, F, -2, 0),
    Ord(40, F, 0, 0), Ord(65, F, 0, 0),
    Ord(43, Only(0), F, 0, 0), Ord(43, Only(1), F, 0, 0, kReversed),
    Ord(57, Only(0), F, 0, 0), Ord(57, Only(1), F, 0, 0, kReversed),
    Ord(44, Only(0), F, 1, 0), Ord(44, Only(1), F, 1, -1),
    Ord(45, Only(0), R, 1, 0, kFaceOver), Ord(45, Only(4), R, -2, -2, kFaceOver),
    Ord(46, Only(0), R, 2, 0, kFaceOver), Ord(46, Only(4), R, -1, -2, kFaceOver),
    Ord(47, Only(0), R, 3, 0, kFaceOver), Ord(47, Only(1), R, 2, 0, kFaceOver),
    Ord(47, Only(2), R, 2, 0, kFaceOverReversed), Ord(47, Only(3), R, 4, -3, kFaceOver),
    Ord(47, Only(4), R, 0, -2, kFaceOver),
    Two(47, Only(5), Rot(Pic::kBody, -8, -18, 3, 1), Rot(R, -8, -18, 3, 1)),
    Two(47, Only(6), Rot(Pic::kBody, -8, -14, 3, 1, kRev), Rot(R, -8, -14, 3, 1, kRev)),
    Ord(48, Only(0), S, 2, 0),
    Two(48, Only(3), Rot(S, -6, -16, 3, 1), Rot(Pic::kBody, -6, -16, 3, 1)),
    Ord(49, Only(0), F, 0, 2), Ord(49, Only(1), F, 0, 0), Ord(49, Only(2), F, 0, 0, kReversed),
    Two(49, Only(3), Rot(F, -8, -16, 3, 1), Rot(Pic::kBody, -8, -16, 3, 1)),
    Two(49, Only(4), Rot(F, -8, -16, 3, 1, kRev), Rot(Pic::kBody, -8, -16, 3, 1, kRev)),
    Ord(50, Only(0), S, 0, 0), Ord(50, Only(1), S, 4, 0, kReversed), Ord(50, Only(2), S, -4, 0),
    Ord(52, S, 5, 2),
    Ord(53, F, 3, 1), Ord(61, F, 3, 1), Ord(71, F, 3, 1), Ord(102, F, 3, 1), Ord(106, F, 3, 1),
    Ord(55, Only(0), S, 0, 0), Ord(55, Only(1), S, 0, 0, kReversed),
    Ord(56, Only(0), R, 0, -1), Ord(56, Only(1), R, 0, -1, kReversed),
    Two(58, Only(1), Piv(S, 0, -10, 1, 1), Piv(Pic::kBody, 0, -10, 1, 1)),
    Two(58, Only(2), Piv(S, 0, -10, 2, 2), Piv(Pic::kBody, 0, -10, 2, 2)),
    Two(58, Only(3), Piv(S, 0, -10, 3, 3), Piv(Pic::kBody, 0, -10, 3, 3)),
    Two(58, kAny, Piv(S, 0, -10, 0, 0), Piv(Pic::kBody, 0, -10, 0, 0)),
    Ord(59, Only(0), R, -4, 1, kFaceOver), Ord(59, Only(1), R, -4, 1, kFaceOverReversed),
    Ord(60, Only(0), F, 1, 0), Ord(60, Only(1), F, -1, 0, kReversed),
    Ord(63, F, 0, 2, kFaceReversed), Ord(64, F, 0, 2, kFaceReversed),
    Ord(67, F, 0, 8), Ord(79, F, 0, 8),
    Ord(72, F, 0, 2),
    Ord(73, S, 4, 2), Ord(100, S, 4, 2),
    Ord(74, S, 4, -1),
    Two(76, kAny, Rot(S, 16, -16, 1, 3), Body(16, 8)),
    Ord(77, S, -3, 0),
    Ord(78, F, 2, 2), Ord(83, F, 2, 2), Ord(84, F, 2, 2),
    Ord(81, R, 0, 0, kFaceOver),
    Ord(82, R, 0, -2, kFaceOver),
    Ord(87, S, 0, 1), Ord(88, S, 0, 1),
    Ord(89, S, 6, 1),
    Ord(90, F, -2, -1), Ord(91, F, -2, -1),
    Two(92, kAny, Piv(S, 0, -17, 1, 3), Piv(Pic::kBody, 0, -17, 1, 3)),
    Ord(97, S, 0, 3),
    Ord(98, S, 0, 2),
    Two(99, Only(0), Piv(S, 8, -12, 1, 3), Piv(Pic::kBody, 8, -12, 1, 3)),
    Two(99, Only(1), Piv(S, 8, -11, 1, 3), Piv(Pic::kBody, 8, -12, 1, 3)),
    Ord(101, S, 7, 2),
    Ord(103, F, 7, 1),
    Ord(104, F, 5, 2),
    Ord(105, F, 4, 2),
    Two(110, kAny, Body(0, 0, kNever), Draw(B, 0, -2, kNever)),
    Two(111, kAny, Body(0, -2, kNever), Draw(B, 0, -4, kNever)),
    Two(112, kAny, Body(0, 2, kNever), Draw(B, 0, 0, kNever)),
    Two(113, kAny, Body(0, 1, kNever), Draw(B, 0, 0, kNever)),
    Two(114, kAny, Body(0, 1), Draw(B, 0, -1, kNever)),
    Two(115, Only(0), Body(1, 0), Draw(B, 1, 0, kNever)),
    Two(115, Only(1), Body(1, -1), Draw(B, 1, -3, kNever)),
    Ord(116, S, 1, -1), Ord(117, S, 1, -1), Ord(118, S, 1, -1),
    Ord(1040, S, -8, 0),
    Ord(1041, S, -2, 0),
    Ord(1050, S, 0, 0), Ord(1051, S, 1, 0), Ord(1052, S, 3, 0), Ord(1053, S, 2, -1),
    Ord(1060, F, 3, 0), Ord(1061, F, 2, 0), Ord(1062, F, 0, 0), Ord(1063, F, 0, -1),
    Clip(1064, kAny, S, 32, 7, 0, -8, 0), Clip(1065, kAny, S, 32, 7, 1, -8, 1),
    Clip(1066, kAny, S, 32, 7, 2, -8, 2), Clip(1067, kAny, S, 32, 7, 3, -8, 3),
    Clip(1070, Only(0), F, 32, 0, 0, 0, 0), Clip(1070, Only(1), F, 32, 0, 1, 0, 1),
    Clip(1070, Only(2), F, 32, 0, 2, 0, 2), Clip(1070, Only(3), F, 32, 0, 4, 0, 4),
    Clip(1071, F, 32, -1, 0), Clip(1072, F, 32, 1, 0), Clip(1073, F, 32, 2, 0),
    Clip(1074, Only(0), S, 32, 0, 0, 0, 0), Clip(1074, Only(1), S, 32, 0, 1, 0, 1),
    Clip(1074, Only(2), S, 32, 0, 2, 0, 2), Clip(1074, Only(3), S, 32, 0, 4, 0, 4),
    Clip(1074, Only(4), S, 32, 0, 8, 0, 8),
    Clip(1075, S, 32, 0, 0),
    Clip(1080, kAny, S, 30, 8, 16, -8, 16), Clip(1081, kAny, S, 30, 8, 17, -8, 17),
    Clip(1082, kAny, S, 30, 8, 18, -8, 18),
    Two(1083, kAny, Rot(S, 9, -3, 1, 3), Body(-8, 21)),
    Clip(1084, S, 30, 8, 16), Clip(1085, S, 30, 8, 16), Clip(1087, S, 30, 8, 16),
    Clip(1097, S, 30, 8, 16),
    Clip(1086, S, 30, 8, 17), Clip(1088, S, 30, 8, 17), Clip(1098, S, 30, 8, 17),
    Clip(1096, kAny, S, 30, 8, 15, 8, 16),
    Clip(1090, S, 32, 0, 8), Clip(1091, S, 32, 0, 7),
    Clip(1092, F, 32, 0, 8), Clip(1093, F, 32, 0, 7),
    Clip(1094, S, 32, 3, 8), Clip(1095, S, 32, 3, 7),
    Clip(2090, Only(0), S, 30, 8, 4, 8, 4), Clip(2090, Only(1), S, 30, 8, 3, 8, 3),
    Clip(2090, Only(2), S, 30, 8, 5, 8, 5),
    Clip(2091, Only(0), S, 30, 8, 4, 8, 4), Clip(2091, Only(1), S, 30, 8, 3, 8, 3),
    Clip(2091, Only(2), S, 30, 8, 5, 8, 5),
    Clip(2100, Only(0), S, 30, 8, 4, 8, 4), Clip(2100, Only(1), S, 30, 8, 3, 8, 3),
    Clip(2100, Only(2), S, 30, 8, 5, 8, 5),
    Clip(2092, S, 30, 8, 3), Clip(2093, S, 30, 8, 4), Clip(2094, S, 30, 8, 5),
    Clip(2095, Only(0), F, 30, 8, 4, 8, 4), Clip(2095, kAny, F, 30, 8, 8, 8, 8),
    Clip(2096, S, 30, 8, 4), Clip(2097, S, 30, 8, 4), Clip(2101, S, 30, 8, 4),
    Clip(2111, S, 30, 8, 4),
    Clip(2102, S, 30, 8, -4), Clip(2103, S, 30, 8, -4),
    Clip(2098, S, 30, 4, 0),
    Ord(2099, R, 0, -4, kFaceOver),
    Two(2110, kAny, Rot(S, 9, -15, 1, 3), Body(-8, 9)),
};

// Doubles as an index into bodyFrames in DrawOrbit, and has no entry in kPoses. DrawBodyFrame and
// PoseDraws must both test for it before searching the table.
constexpr int16_t kOrbitPose = 85;

// An entry for any variant must stand after the specific ones of its code, or it would hide them.
// Pose 33 with variant 0 takes its own entry and other variants the next; pose 10 with variant 2
// matches nothing and returns null.
const PoseEntry* FindPose(int16_t pose, int16_t variant) {
  for (const PoseEntry& e : kPoses) {
    if (e.code == pose && variant >= e.variantLo && variant <= e.variantHi) return &e;
  }
  return nullptr;
}

// Codes from 1000 and from 2000 are other arrangements of the same body frames: 90, 1090 and 2090
// all use frame 90. The 2000 test comes first, or 2090 would come out as 1090.
int BodyFrameOf(int16_t pose) {
  if (pose >= 2000) return pose - 2000;
  if (pose >= 1000) return pose - 1000;
  return pose;
}

int32_t PictureOf(const Actor& actor, Pic pic, int16_t pose) {
  if (pic == Pic::kBody) {
    const int frame = BodyFrameOf(pose);
    // A pose without a body frame gets handle 0 rather than a read outside the array.
    return frame >= 0 && frame < kBodyFrameCount ? actor.bodyFrames[frame] : 0;
  }
  // The enum value is the array index, so the order of the face names in Pic must match
  // faceGraphics; kBody has been dealt with above.
  return actor.faceGraphics[static_cast<int>(pic)];
}

// For facing -1, kFacing gives 1 and kReversed 0; for facing 1 it is the other way round. kNever
// falls to the default.
int MirrorFlag(Mirror m, int facing) {
  switch (m) {
    case Mirror::kFacing: return facing != 1 ? 1 : 0;
    case Mirror::kReversed: return facing == 1 ? 1 : 0;
    case Mirror::kAlways: return 1;
    default: return 0;
  }
}

// Two reference points arrive because plain and clipped pictures are placed by their top-left
// corner, turned ones by a point inside them. The horizontal offset is multiplied by the facing,
// which must therefore be 1 or -1, so a positive a lies ahead of the Actor on either side.
void DrawPiece(const Actor& actor, const Piece& piece, int16_t pose, int originX, int originY,
               int centreX, int centreY) {
  const int32_t handle = PictureOf(actor, piece.pic, pose);
  const int facing = actor.facing;
  const int mirrored = MirrorFlag(piece.mirror, facing);
  switch (piece.how) {
    case How::kDraw: {
      const int x = originX + piece.a * facing;
      const int y = originY + piece.b;
      if (mirrored) {
        DrawGraphicMirrored(x, y, handle, 1);
      } else {
        DrawGraphic(x, y, handle, 1);
      }
      break;
    }
    case How::kTop48:
      DrawGraphicTop48ByFacing(originX + piece.a * facing, originY + piece.b, piece.rows, handle,
                               facing);
      break;
    case How::kRotated:
    case How::kPivoted: {
      const double angle = QuarterTurns(facing == 1 ? piece.turnRight : piece.turnLeft);
      const int x = centreX + piece.a * facing;
      const int y = centreY + piece.b;
      if (piece.how == How::kRotated) {
        DrawGraphicRotated(x, y, 1.0, angle, handle, 1, mirrored);
      } else {
        // A fixed pivot, unlike the picture's centre, does not depend on its size, so a face and
        // body turned with the same offset stay aligned.
        DrawGraphicPivoted(x, y, 24, 24, 1.0, angle, handle, 1, mirrored);
      }
      break;
    }
  }
}

// The face and the body circle the Actor: one step every two frames, ten steps a turn
// (variant 1 five). The circle does not turn with the facing.
void DrawOrbit(const Actor& actor, int16_t variant, int originX, int originY) {
  // PoseDraws repeats this test, so the two have to change together.
  if (variant != 0 && variant != 1) return;
  static constexpr double kPi = static_cast<double>(3.1415927410125732f);
  // Frames 0 and 1 share step 0, frames 2 and 3 step 1. A step is 36 degrees, which closes the
  // circle after 20 frames; variant 1 doubles the angle to 72 and closes it after 10.
  const double k = std::floor(actor.stateFrame * 0.5);
  double a = k * 36 * kPi / 180;
  if (variant == 1) a *= 2;
  // The path is an ellipse, 36 pixels to each side and 12 up and down around a point 5 above the
  // origin. Step 0 gives dx 36 and dy -5; step 1 gives 29 and 2, since 29.1 and 7.05 are cut
  // towards zero.
  const int dx = static_cast<int>(std::trunc(std::cos(a) * 36));
  const int dy = -5 - static_cast<int>(std::trunc(std::sin(a) * -12));
  DrawGraphicByFacing(originX + dx, originY + dy, actor.faceGraphics[kFaceFront], actor.facing);
  DrawGraphicByFacing(originX + dx, originY + dy, actor.bodyFrames[kOrbitPose], actor.facing);
}

}  // namespace

// Answers from the same lookup as DrawBodyFrame, so the two agree on which poses exist. It takes
// no account of the frames on which an invisible Actor is skipped.
bool PoseDraws(int16_t pose, int16_t variant) {
  if (pose == kOrbitPose) return variant == 0 || variant == 1;
  return FindPose(pose, variant) != nullptr;
}

void Actor::DrawBodyFrame(uint32_t frame, int16_t scroll, int16_t variant, int16_t pose) const {
  // An invisible Actor shows through on five frames out of 45.
  if (invisible != 0 && frame % 45 < 40) return;
  // Height is taken off y because the screen grows downwards. With x 200, scroll 50, y 100 and z
  // 10 the centre is (150, 90).
  const int centreX = x - scroll;
  const int centreY = y - z;
  // The origin is the top-left corner of a 48 by 48 picture standing on the centre point, (126,
  // 42) in that example. The centre is thus at the picture's foot, which is why the turned pieces
  // have negative b values: -24 would put a 48-high picture's middle where a plain piece at 0 has
  // it.
  const int originX = centreX - 24;
  const int originY = centreY - 48;
  if (pose == kOrbitPose) {
    DrawOrbit(*this, variant, originX, originY);
    return;
  }
  const PoseEntry* entry = FindPose(pose, variant);
  // A combination without an entry is not an error; the body is left out for that call.
  if (entry == nullptr) return;
  for (int i = 0; i < entry->pieceCount; ++i) {
    DrawPiece(*this, entry->pieces[i], pose, originX, originY, centreX, centreY);
  }
}

// The sixteen race courses as data: every edge, wall, floor, pit, zone and goal, the
// item points and the start lanes. Read by the course maps and by the picture
// generator, so the two cannot disagree. Rules are tried in order; ranges are
// inclusive. Kept free of everything but <cstdint> (through the rules header).
#pragma once

#include "stages/cc_course_rules.h"
#include "stages/cc_course_zones.h"

namespace course {

// ---- answers several courses share ----------------------------------------------------

// "never" and "zone 0 everywhere" alike
inline constexpr Rule kZero[] = {Else(0)};
inline constexpr Rule kGround[] = {Else(0)};
inline constexpr Rule kAt184[] = {Else(184)};
inline constexpr Rule kAt168[] = {Else(168)};
// R takes the x, y and z conditions and then the answer; the first rule whose three conditions all
// hold decides. Above and Below leave their number out, From and AtMost take it in, so x 488
// answers 0 here and x 489 answers 1.
inline constexpr Rule kGoalPast488[] = {R(Above(488), Any, Any, 1), Else(0)};
inline constexpr Rule kGoalPast304[] = {R(Above(304), Any, Any, 1), Else(0)};
// In whole pixels Below(-15) starts at -16, the floor height of the water in courses 10 and 11 and
// of the ditch in course 13, which share this list. Raising such a floor to -15 would stop its pit
// from answering.
inline constexpr Rule kPitBelow15[] = {R(Any, Any, Below(-15), 1), Else(0)};
// The long courses end 16 pixels either side of the strip.
inline constexpr Rule kOutLong[] = {R(Below(-16), Any, Any, 1), R(From(512), Any, Any, 1), Else(0)};
inline constexpr Rule kOutShort[] = {R(Below(-48), Any, Any, 1), R(Above(320), Any, Any, 1), Else(0)};

// Stores 22 plus the lane index, so lanes 0 to 3 hold 22 to 25 and a copied table row must keep
// its indexes in step. The casts are required because int to int16_t inside braces is a narrowing
// conversion; coordinates have to fit 16 bits. In courses 10 and 11 the lanes at z -16 pass a
// release of 26, those at z 0 pass 0.
constexpr Lane Waiting(int lane, int x, int y, int z, int release) {
  return {{static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(z)},
          static_cast<int16_t>(22 + lane), static_cast<int16_t>(release)};
}
// Leaves both extra numbers at 0, where Waiting stores 22 or more. Course 1 uses it for its four
// lanes; their z of 32 is the height k01Floor gives at x 96, so they begin on the floor.
constexpr Lane Standing(int x, int y, int z) {
  return {{static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(z)}, 0, 0};
}
constexpr Point P(int x, int y, int z) {
  return {static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(z)};
}

// ---- course 1: a raised start at 32 stepping down to the ground -----------------------

inline constexpr Rule k01Back[] = {
    R(Any, Any, Below(32), 112), R(AtMost(24), Any, Any, 96), R(In(329, 374), Any, Any, 128), Else(112)};
// Height picks the wall: z 0 is held at 447 and z 16 at 399, so a step taken down cannot simply be
// walked back up. Both limits lie one pixel before the thresholds 448 and 400 in k01Floor and have
// to move with them. Only from z 32 does the block at x 336 to 367 count.
inline constexpr Rule k01Left[] = {
    R(Any, Any, Below(16), 447), R(Any, Any, Below(32), 399), R(From(368), In(112, 127), Any, 367), Else(8)};
// Closes that block from its other side: x 300, y 120, z 32 answers 336. Its back-edge range in
// k01Back, 329 to 374, is the block widened by 7 on both sides, a margin several later courses
// repeat, so moving a block means editing three lists.
inline constexpr Rule k01Right[] = {
    R(Any, Any, Below(32), 527), R(Any, Below(112), Any, 32), R(Below(336), In(112, 127), Any, 336), Else(527)};
inline constexpr Rule k01Floor[] = {R(Below(400), Any, Any, 32), R(Below(448), Any, Any, 16), Else(0)};
inline constexpr Rule k01Zone[] = {R(From(104), Any, Any, kZoneStartLine), Else(kZoneNone)};

// ---- course 2: the goal is the back edge ---------------------------------------------

inline constexpr Rule k02Back[] = {
    R(AtMost(262), Any, Any, 136), R(In(263, 294), Any, Any, 120), R(In(415, 448), Any, Any, 88), Else(96)};
inline constexpr Rule k02Left[] = {R(Any, In(96, 119), Any, 287), R(Any, In(120, 135), Any, 255), Else(8)};
inline constexpr Rule k02Right[] = {Else(496)};
// k02Back answers less than 96 only for x 415 to 448, where it gives 88, so that range alone lets
// y come under the limit tested here. Raising the 88 to 96 would close the way to the finish.
inline constexpr Rule k02Goal[] = {R(Any, Below(96), Any, 1), Else(0)};
// Three trip spots in front of the gate.
inline constexpr Rule k02Zone[] = {
    R(In(360, 367), In(112, 127), Eq(0), kZoneTrip), R(In(368, 375), In(96, 111), Eq(0), kZoneTrip),
    R(In(384, 391), In(96, 127), Eq(0), kZoneTrip), Else(kZoneNone)};

// ---- course 3: a sloped wall, steps and three trigger spots ---------------------------

inline constexpr Rule k03Back[] = {R(Any, Any, From(32), 120), R(In(161, 270), Any, Below(16), 136),
                                   R(Any, Any, Below(16), 120), R(In(209, 238), Any, Any, 128), Else(120)};
inline constexpr Rule k03Left[] = {R(From(264), AtMost(135), Below(16), 263),
                                   R(From(248), AtMost(135), In(16, 31), 247), Else(LineY(223, -1))};
// Each of the first three rules is one riser, tested with a z still under its top. At x 160, y 130
// a z of 0 answers 168; a z of 16 has cleared that riser and gets 232. At y 125 it gets 216
// instead, because the back of the next step is already 32 high.
inline constexpr Rule k03Right[] = {R(AtMost(167), In(120, 135), Below(16), 168),
                                    R(AtMost(215), In(120, 127), In(16, 31), 216),
                                    R(AtMost(231), In(128, 135), In(16, 31), 232), Else(336)};
// The order carries two exceptions. At x 240, y 136, z 32 the first rule keeps the floor at 32
// where the second would give 0, so the lever trigger's y range up to 136 can be stood on. The 29
// is given only to a z already at 29 or more; z 28 at the same spot falls through to 0. The box
// trigger tests for z exactly 29, so both numbers must change together.
inline constexpr Rule k03Floor[] = {R(In(232, 247), Eq(136), From(32), 32), R(Any, Above(135), Any, 0),
                                    R(In(152, 167), AtMost(121), From(29), 29), R(In(152, 167), Any, Any, 0),
                                    R(In(168, 215), Any, Any, 16), R(In(216, 231), Below(128), Any, 32),
                                    R(In(216, 231), Any, Any, 16), R(In(232, 247), Any, Any, 32),
                                    R(In(248, 263), Any, Any, 16), Else(0)};
inline constexpr Rule k03Out[] = {R(Below(-48), Any, Any, 1), R(Above(320), Any, Any, 1),
                                  R(Any, Below(112), Any, 1), R(Any, Any, Below(-8), 1), Else(0)};
// A trip spot, and the triggers that switch on the box, the plank and the lever.
inline constexpr Rule k03Zone[] = {
    R(In(156, 167), In(144, 159), Eq(0), kZoneTrip),
    R(In(152, 167), Below(122), Eq(29), kZoneBoxTrigger),
    R(In(209, 214), From(136), Eq(0), kZonePlankTrigger),
    R(In(232, 247), In(133, 136), Eq(32), kZoneLeverTrigger), Else(kZoneNone)};

// ---- course 4: a start high on a ledge, sloped walls at both ends ---------------------

inline constexpr Rule k04Back[] = {R(In(241, 366), Any, Any, 136), Else(96)};
// The sloped walls meet their straight neighbours: 495 - y is 383 at y 112, the value used for
// smaller y, and 360 at y 135, where From(360) begins. The start wall is 183 - y, which gives 15
// at y 168, so lane 0 at x 16 stands one pixel inside; the other three lanes are placed by the
// same sum.
inline constexpr Rule k04Left[] = {R(From(360), Below(112), Any, 383), R(From(360), In(112, 135), Any, LineY(495, -1)),
                                   R(Any, Below(120), Any, 63), Else(LineY(183, -1))};
inline constexpr Rule k04Right[] = {R(Above(247), Any, Any, 527), R(Any, Below(112), Any, 224),
                                    R(Any, In(112, 135), Any, LineY(112, 1)), Else(527)};

// ---- course 5: a ledge at 56 reached by climbing ---------------------------------------

inline constexpr Rule k05Back[] = {R(Above(126), Any, Above(51), 151), Else(152)};
inline constexpr Rule k05Left[] = {R(From(120), Below(152), Above(55), 120), Else(55)};
inline constexpr Rule k05Right[] = {R(Any, Above(151), Any, 311), Else(336)};
// The ledge holds only a z already at 52 or more. A climb at x 200, y 152 begins in the climb zone
// at z 0 and enters the top zone at z 48; from z 52 k05Back lets y go to 151, and there this floor
// answers 56. At z 51 it would still answer 0.
inline constexpr Rule k05Floor[] = {R(From(120), AtMost(151), From(52), 56), Else(0)};
// The foot of the climb and its top.
inline constexpr Rule k05Zone[] = {
    R(In(128, 303), Eq(152), Eq(0), kZoneClimb), R(Any, Any, From(48), kZoneClimbTop),
    Else(kZoneNone)};

// ---- course 6: a sloped wall at the start, trip spots ----------------------------------

inline constexpr Rule k06Back[] = {R(AtMost(208), Any, Any, 88), R(In(209, 238), Any, Any, 120), Else(104)};
// HalfLineY halves the whole sum: (584 - y) / 2 is 240 at y 104 and comes to 232 at y 120, just
// where Above(231) begins. The start wall has the same slant, 32 at y 104 and 4 at y 160.
inline constexpr Rule k06Left[] = {R(Above(231), Below(120), Any, HalfLineY(584, -1)), Else(HalfLineY(168, -1))};
inline constexpr Rule k06Right[] = {R(Above(215), Any, Any, 527), R(Any, From(120), Any, 527), Else(216)};
inline constexpr Rule k06Zone[] = {
    R(In(330, 333), From(139), Eq(0), kZoneTrip), R(In(410, 413), Above(130), Eq(0), kZoneTrip),
    Else(kZoneNone)};

// ---- course 7: a staircase of platforms ending in a drop -------------------------------

inline constexpr Rule k07Back[] = {
    R(AtMost(22), Any, Any, 136),         R(In(23, 64), Any, Any, 120),
    R(In(65, 112), Any, From(32), 120),   R(In(65, 112), Any, Any, 136),
    R(In(113, 192), Any, From(64), 120),  R(In(113, 192), Any, Any, 136),
    R(In(193, 262), Any, Below(16), 152), R(In(193, 262), Any, From(64), 120),
    R(In(193, 262), Any, Any, 136),       R(In(263, 288), Any, From(64), 120),
    R(In(263, 288), Any, Any, 136),       R(In(289, 328), Any, Below(32), 168),
    R(In(289, 328), Any, From(64), 120),  R(In(289, 328), Any, Any, 136),
    R(In(329, 342), Any, Below(32), 168), R(In(329, 342), Any, From(64), 120),
    R(In(329, 342), Any, Any, 152),       R(In(343, 374), Any, From(64), 120),
    R(In(343, 374), Any, Any, 152),       R(In(375, 392), Any, From(64), 120),
    R(In(375, 392), Any, Any, 136),       R(Any, Any, From(0), 120),
    Else(136)};
// A platform blocks the way left only while z is under its top. At x 300, y 140 a z of 16 answers
// 8, since the platform ending at x 255 is 16 high, but a z of 10 answers 256. The open cases of a
// band therefore come first and its plain Any last. In the drop, z below 0 is held at 448.
inline constexpr Rule k07Left[] = {
    R(Below(256), Above(135), Any, 8),        R(Below(256), Any, Any, 16),
    R(In(256, 335), Above(151), Any, 8),      R(In(256, 335), Above(135), Above(15), 8),
    R(In(256, 335), Above(135), Any, 256),    R(In(256, 335), Any, Any, 16),
    R(In(336, 367), Above(167), Any, 8),      R(In(336, 367), Above(135), From(32), 8),
    R(In(336, 367), Above(135), Any, 336),    R(In(336, 367), Any, Any, 16),
    R(In(368, 431), Above(151), Any, 8),      R(In(368, 431), Above(135), From(64), 8),
    R(In(368, 431), Above(135), Any, 368),    R(In(368, 431), Any, Any, 16),
    R(In(432, 447), Any, From(64), 16),       R(In(432, 447), Any, Any, 432),
    R(Any, Any, Below(0), 448),               R(Any, Any, From(64), HalfLineY(168, -1)),
    Else(432)};
inline constexpr Rule k07Right[] = {
    R(AtMost(71), AtMost(135), Below(32), 72),       R(AtMost(71), Any, Any, 495),
    R(In(72, 119), AtMost(135), Below(64), 120),     R(In(72, 119), Any, Any, 495),
    R(In(120, 199), In(136, 151), Below(16), 200),   R(In(120, 199), Any, Any, 495),
    R(In(200, 295), In(136, 167), Below(32), 296),   R(In(200, 295), Any, Any, 495),
    R(In(296, 335), In(136, 151), Below(64), 336),   R(In(296, 335), Any, Any, 495),
    R(Below(400), Any, Below(64), 400),              Else(495)};
// The rules for y up to 135 come first, so the later ones speak only of the front. From x 448 the
// front falls to -32 while the back stays at 0, so the drop is entered from the front.
inline constexpr Rule k07Floor[] = {
    R(Below(72), AtMost(135), Any, 0),      R(Below(120), AtMost(135), Any, 32),
    R(Below(432), AtMost(135), Any, 64),    R(Any, AtMost(135), Any, 0),
    R(In(200, 255), Below(152), Any, 16),   R(In(296, 335), Below(168), Any, 32),
    R(In(336, 367), Below(152), Any, 64),   R(In(400, 431), Any, Any, 64),
    R(Below(448), Any, Any, 0),             Else(-32)};
// The goal is the drop itself.
inline constexpr Rule k07Goal[] = {R(Any, Any, Below(-15), 1), Else(0)};
// Overlaps k07Goal, which starts at z -16: at -16 only the goal answers 1, from -17 down both
// lists do. Moving either limit changes that one-pixel margin.
inline constexpr Rule k07Out[] = {R(Below(-16), Any, Any, 1), R(From(512), Any, Any, 1), R(Any, Any, Below(-16), 1),
                                  Else(0)};

// ---- course 8: under water, seen from the side (depth pinned to 184) -------------------

inline constexpr Rule k08Left[] = {R(Below(160), Any, Any, 8),  R(Below(368), Any, In(40, 79), 8),
                                   R(Below(368), Any, Any, 160), R(Any, Any, In(40, 63), 8),
                                   Else(368)};
// With y pinned, a wall is a gap in z. Below x 112 the way on is z 40 to 79: z 50 answers 527,
// while z 39 and z 80 answer 112. The 40 is also the floor height inside the gaps, so k08Floor and
// both wall lists must agree on it.
inline constexpr Rule k08Right[] = {
    R(Below(112), Any, In(40, 79), 527), R(Below(112), Any, Any, 112), R(Below(256), Any, From(40), 527),
    R(Below(256), Any, Any, 256),        R(Below(288), Any, From(64), 288), R(Below(288), Any, Any, 527),
    R(AtMost(471), Any, In(40, 63), 527), R(AtMost(471), Any, Any, 472), Else(527)};
inline constexpr Rule k08Floor[] = {R(Below(112), Any, Any, 24),  R(Below(160), Any, Any, 40),
                                    R(Below(256), Any, Any, 8),   R(Below(368), Any, Any, 40),
                                    R(Below(472), Any, Any, 24),  Else(40)};
// The air above the water, the band at its surface, nothing under water.
inline constexpr Rule k08Zone[] = {
    R(Below(112), Any, From(128), kZoneWaterBand), R(Below(112), Any, In(120, 127), kZoneSurface),
    R(Below(112), Any, Any, kZoneNone), R(Below(160), Any, From(80), kZoneWaterBand),
    R(Below(160), Any, Any, kZoneNone), R(Below(288), Any, From(128), kZoneWaterBand),
    R(Below(288), Any, In(120, 127), kZoneSurface), R(Below(288), Any, Any, kZoneNone),
    R(In(368, 471), Any, From(112), kZoneWaterBand),
    R(In(368, 471), Any, In(104, 111), kZoneSurface), R(In(368, 471), Any, Any, kZoneNone),
    R(Any, Any, From(64), kZoneWaterBand), Else(kZoneNone)};

// ---- course 9: the second water course -----------------------------------------------

inline constexpr Rule k09Left[] = {R(Below(48), Any, Any, 8),   R(Below(80), Any, In(56, 79), 8),
                                   R(Below(80), Any, Any, 48),  R(Below(320), Any, Above(23), 8),
                                   R(Below(320), Any, Any, 80), R(Below(416), Any, From(112), 320),
                                   R(Below(416), Any, Any, 8),  R(Any, Any, Above(23), 8),
                                   Else(416)};
inline constexpr Rule k09Right[] = {R(AtMost(215), Any, From(112), 216), R(AtMost(215), Any, Any, 527),
                                    R(Below(320), Any, Above(23), 527), R(Below(320), Any, Any, 320), Else(527)};
inline constexpr Rule k09Floor[] = {R(Below(48), Any, Any, 56), R(Below(80), Any, Any, 24),
                                    R(In(320, 415), Any, Any, 24), Else(8)};
// The first two pairs end in Any, so the last three rules answer only for x 48 to 215 and from 320
// on. At z 155, x 100 is therefore kZoneSurface but x 250 is kZoneWaterBand.
inline constexpr Rule k09Zone[] = {
    R(Below(48), Any, From(80), kZoneWaterBand), R(Below(48), Any, Any, kZoneNone),
    R(In(216, 319), Any, From(112), kZoneWaterBand), R(In(216, 319), Any, Any, kZoneNone),
    R(Any, Any, From(160), kZoneWaterBand), R(Any, Any, In(152, 159), kZoneSurface),
    Else(kZoneNone)};

// ---- course 10: a river at -16 crossed on three stepping stones -----------------------

inline constexpr Rule k10Back[] = {
    R(Above(416), Any, From(8), 128),             R(Any, Any, From(8), 120),
    R(From(370), From(160), From(0), 160),        R(Any, Any, From(0), 120),
    R(In(58, 102), From(168), Any, 168),          R(In(274, 318), From(176), Any, 176),
    R(From(370), From(160), Any, 160),            Else(136)};
// From z 0 up a player is above the stones and the edge is 183. Lower down each stone stops y just
// before it begins, at 152, 168 or 160. k10Back closes the first and third from the front with 168
// and 176; the second reaches the front edge, so it has no rule there.
inline constexpr Rule k10Front[] = {R(Any, Any, From(0), 183),         R(In(65, 95), AtMost(152), Any, 152),
                                    R(In(177, 207), AtMost(168), Any, 168), R(In(281, 311), AtMost(160), Any, 160),
                                    Else(184)};
// The farther stone has to come first. At x 320, y 164, z -16 both stone rules fit and 312 is the
// right answer; turned round, they would give 96 and let a player pass left through the third
// stone.
inline constexpr Rule k10Left[] = {R(Any, Any, From(0), 8),           R(From(312), In(161, 175), Any, 312),
                                   R(From(96), In(153, 167), Any, 96), R(Any, Below(169), Any, 8),
                                   R(Below(208), Any, Any, 8),        Else(208)};
inline constexpr Rule k10Right[] = {
    R(Any, From(128), From(8), 527),   R(Any, Any, From(8), 424),
    R(Any, From(160), From(0), 527),   R(Above(375), Any, From(0), 527),  R(Any, Any, From(0), 376),
    R(Below(64), In(153, 167), Any, 64), R(Below(176), From(169), Any, 176), R(Below(280), In(161, 175), Any, 280),
    R(Any, From(160), Any, 527),       R(Above(375), Any, Any, 527),      Else(376)};
// The stones stand before the river rule, whose Below(377) covers their x too; placed after it
// they would get -16. At x 80 the floor is 0 at y 160 and -16 at y 150.
inline constexpr Rule k10Floor[] = {
    R(Above(375), AtMost(135), Any, 8),   R(Any, AtMost(135), Any, 0),
    R(In(65, 95), In(153, 167), Any, 0),  R(In(177, 207), Above(168), Any, 0), R(In(281, 311), In(161, 175), Any, 0),
    R(Below(377), Any, Any, -16),         R(Any, From(160), Any, -16),         Else(8)};
inline constexpr Rule k10Out[] = {R(Below(-16), Any, Any, 1), R(From(512), Any, Any, 1), R(Any, Below(120), Any, 1),
                                  R(Any, Any, Below(-8), 1), Else(0)};

// ---- course 11: a water channel in front, two raised blocks behind --------------------

inline constexpr Rule k11Back[] = {R(Any, Any, Below(0), 152), R(In(105, 150), Any, Below(16), 152), Else(112)};
inline constexpr Rule k11Left[] = {R(Any, Any, From(16), 56),           R(Below(280), Any, Below(0), 56),
                                   R(Any, Any, Below(0), 279),          R(From(280), Any, Any, 279),
                                   R(From(144), In(112, 151), Any, 143), Else(56)};
inline constexpr Rule k11Right[] = {R(Any, Any, From(16), 336), R(Below(112), In(112, 151), From(0), 112),
                                    R(Above(247), Any, Any, 336), Else(248)};
// The order decides which block crosses the channel. At y 170, x 260 meets the first rule and is
// 16 high, while x 120 meets the channel rule and is -16. At y 130, x 120 reaches the third rule
// and is 16. In the channel k11Right therefore stops x at 248.
inline constexpr Rule k11Floor[] = {R(In(248, 279), Any, Any, 16), R(Any, Above(151), Any, -16),
                                    R(In(112, 143), Any, Any, 16), Else(0)};

// ---- course 12: a slowing band behind, water in front ---------------------------------

inline constexpr Rule k12Back[] = {R(Above(183), Any, Below(16), 152), R(AtMost(183), Any, Below(0), 152), Else(72)};
inline constexpr Rule k12Left[] = {Else(56)};
inline constexpr Rule k12Right[] = {R(Above(183), Any, Any, 336), R(Any, Any, Above(15), 336), Else(184)};
// From x 184 everything lies 16 higher: ground 0 and water -16 become ground 16 and water 0.
// Height alone decides nothing here, as z 0 is ground at x 100, y 100 and water at x 200, y 160.
// That is why k12Pit and k12Out split their z limits at the same x.
inline constexpr Rule k12Floor[] = {R(Below(184), Above(151), Any, -16), R(Any, Above(151), Any, 0),
                                    R(Below(184), Any, Any, 0), Else(16)};
inline constexpr Rule k12Pit[] = {R(Below(184), Any, Below(-15), 1), R(From(184), Any, Below(1), 1), Else(0)};
inline constexpr Rule k12Out[] = {R(Below(-48), Any, Any, 1),               R(Above(320), Any, Any, 1),
                                  R(Below(184), Above(151), Below(-8), 1),  R(From(184), Above(151), Below(8), 1),
                                  Else(0)};
inline constexpr Rule k12Zone[] = {R(Any, In(80, 151), Any, kZoneSlowing), Else(kZoneNone)};

// ---- course 13: stepping platforms over a ditch, a climbing wall to a high goal -------

inline constexpr Rule k13Back[] = {
    R(In(121, 166), Above(167), Below(0), 168), R(In(184, 231), Above(167), Below(0), 168),
    R(In(121, 166), Any, Any, 136),             R(In(184, 231), Any, Any, 136),
    R(In(167, 183), Any, Any, 136),             R(In(232, 343), Any, Any, 136),
    R(In(360, 471), From(160), Below(24), 160), R(In(360, 471), Any, Any, 128),
    Else(128)};
inline constexpr Rule k13Front[] = {R(Any, Any, From(0), 184), R(In(128, 159), AtMost(152), Any, 151),
                                    R(In(192, 223), AtMost(152), Any, 151), R(In(240, 271), AtMost(168), Any, 167),
                                    Else(184)};
inline constexpr Rule k13Left[] = {
    R(Below(160), Any, Above(7), 8),              R(Below(160), Any, Any, 112),
    R(Below(224), In(152, 167), Below(0), 160),   R(Below(224), Any, Any, 8),
    R(Below(272), In(152, 167), Below(0), 224),   R(Below(272), Any, Any, 8),
    R(Below(336), In(136, 167), Any, 8),          R(Below(336), From(136), From(0), 8),
    R(Below(336), Any, Any, 272),                 R(Below(464), Above(135), Any, 8),
    R(Below(464), Any, Any, 336),                 R(Any, From(160), Any, 8),
    R(Any, Any, Above(23), 8),                    Else(464)};
// Each x band lists its open cases and leaves the wall to its last rule. At x 115, y 160, z -16
// the three exceptions fail and the answer is 128, the side of the first platform; at z 0 the
// third exception gives 495. Farther on, z above 7 clears the bank at 288, which is 8 high.
inline constexpr Rule k13Right[] = {
    R(Below(128), In(136, 151), Any, 495), R(Below(128), Above(167), Any, 495), R(Below(128), Above(135), From(0), 495),
    R(Below(128), Any, Any, 128),          R(Below(192), Below(152), Any, 495), R(Below(192), Above(167), Any, 495),
    R(Below(192), Any, From(0), 495),      R(Below(192), Any, Any, 192),        R(Below(240), Below(168), Any, 495),
    R(Below(240), Any, From(0), 495),      R(Below(240), Any, Any, 240),        R(Below(304), Any, Above(7), 495),
    R(Below(304), Any, Any, 288),          R(From(464), Any, Any, 495),         R(Any, From(160), Any, 495),
    R(Any, Any, Above(23), 495),           Else(368)};
inline constexpr Rule k13Floor[] = {
    R(Below(112), Any, Any, 8),             R(In(128, 159), In(152, 167), Any, 0), R(In(192, 223), In(152, 167), Any, 0),
    R(In(240, 271), Above(168), Any, 0),    R(Below(288), Any, Any, -16),          R(In(368, 463), Below(160), Any, 24),
    Else(8)};
// The first height to answer is 88, the same z that k13Zone marks as the top of the climb, so the
// two must move together. Inside this box k13Out answers 1 as well, because its y limit is also
// 128.
inline constexpr Rule k13Goal[] = {R(In(368, 463), Below(128), Above(87), 1), Else(0)};
inline constexpr Rule k13Out[] = {R(Below(-16), Any, Any, 1), R(From(512), Any, Any, 1), R(Any, Below(128), Any, 1),
                                  R(Any, Any, Below(-8), 1), Else(0)};
// The foot of the climbing wall and its top.
inline constexpr Rule k13Zone[] = {
    R(In(376, 471), Eq(128), Eq(24), kZoneClimb), R(In(376, 471), Eq(128), Eq(88), kZoneClimbTop),
    Else(kZoneNone)};

// ---- course 14: a hill whose slopes follow x / 2 ----------------------------------------

inline constexpr Rule k14Back[] = {
    R(In(145, 190), Any, From(32), 120),        R(Any, Any, From(32), 104),
    R(Below(104), Any, Any, 104),               OnOrAbove(In(104, 135), Any, HalfX(-36, 1), 104),
    R(In(104, 199), Any, Any, 144),             OnOrAbove(In(200, 231), Any, HalfX(132, -1), 104),
    R(In(200, 231), Any, Any, 144),             Else(104)};
inline constexpr Rule k14Front[] = {Else(183)};
inline constexpr Rule k14Left[] = {
    R(Below(168), Any, Any, 55),                     R(Below(184), Below(144), Any, 55),
    OnOrAbove(Below(184), Any, HalfX(84, -1), 55),   R(Below(184), Any, Any, kOwnX),
    R(Below(232), From(120), Any, 55),               R(Below(232), Any, Any, 184),
    R(Any, From(144), Any, 55),                      OnOrAbove(Any, Any, HalfX(132, -1), 55),
    Else(kOwnX)};
// OnOrAbove compares z with the slope at the given x. At x 100, y 130 the line is 50 - 36 = 14, so
// z 14 answers 336 and z 10 falls to the next rule, kOwnX. That second rule carries no z test of
// its own and would swallow both cases if it came first.
inline constexpr Rule k14Right[] = {
    R(AtMost(103), From(144), Any, 336),               OnOrAbove(AtMost(103), Any, HalfX(-36, 1), 336),
    R(AtMost(103), Any, Any, kOwnX),                   R(Below(152), From(120), Any, 336),
    R(Below(152), Any, Any, 152),                      R(Below(200), Below(144), Any, 336),
    OnOrAbove(Below(200), Any, HalfX(-100, 1), 336),   R(Below(200), Any, Any, kOwnX),
    OnOrAbove(Any, Any, HalfX(-124, 1), 336),          Else(kOwnX)};
// HalfX adds or subtracts x / 2 from a constant chosen so that slopes meet the flats: 52 - 36 is
// 16 at x 104, and by x 135 the height is 31, beside the flat 32. Up to y 143 the track rises over
// the hill; from y 144 it dips instead, from 84 - 68 = 16 at x 136 to 0 at x 168.
inline constexpr Rule k14Floor[] = {
    R(Below(136), From(144), Any, 16),          R(In(136, 167), From(144), Any, HalfX(84, -1)),
    R(In(168, 199), From(144), Any, 0),         R(In(200, 231), From(144), Any, HalfX(-100, 1)),
    R(Below(104), Any, Any, 16),                R(In(104, 135), Any, Any, HalfX(-36, 1)),
    R(In(136, 199), Any, Any, 32),              R(In(200, 231), Any, Any, HalfX(132, -1)),
    R(In(232, 279), Any, Any, 16),              Else(HalfX(-124, 1))};
inline constexpr Rule k14Out[] = {R(Below(-48), Any, Any, 1), R(Above(320), Any, Any, 1), R(Any, Below(104), Any, 1),
                                  Else(0)};

// ---- course 15: three rising slopes and landings --------------------------------------

inline constexpr Rule k15Back[] = {R(Below(16), Any, Any, 136),      R(In(128, 159), Any, Any, 136),
                                   R(In(256, 287), Any, Any, 136),   R(In(400, 431), Any, Any, 136),
                                   Else(120)};
// The blocks are listed from the far end. At x 300, y 130 the answer is 288; with From(160) placed
// earlier it would be 160, and the block at 256 to 287 could be walked through.
inline constexpr Rule k15Left[] = {R(Any, Above(135), Any, 8), R(From(432), Any, Any, 432), R(From(288), Any, Any, 288),
                                   R(From(160), Any, Any, 160), Else(16)};
inline constexpr Rule k15Right[] = {
    OnOrAbove(Below(112), Any, HalfX(-24, 1), 527),   R(Below(112), Any, Any, kOwnX),
    R(Below(128), Above(135), Any, 527),              R(Below(128), Any, Any, 128),
    OnOrAbove(Below(240), Any, HalfX(-56, 1), 527),   R(Below(240), Any, Any, kOwnX),
    R(Below(256), Above(135), Any, 527),              R(Below(256), Any, Any, 256),
    OnOrAbove(Below(368), Any, HalfX(-88, 1), 527),   R(Below(368), Any, Any, kOwnX),
    R(From(400), Any, Any, 527),                      R(Any, Above(135), Any, 527),
    Else(400)};
// One slope repeated every 128 in x, each 32 higher than the last, which lowers the constant by 32
// each time. The starts come out at 24 - 24 = 0 for x 48, 88 - 56 = 32 for x 176 and 152 - 88 = 64
// for x 304, level with the landing before them.
inline constexpr Rule k15Floor[] = {R(Below(48), Any, Any, 0),    R(Below(112), Any, Any, HalfX(-24, 1)),
                                    R(Below(176), Any, Any, 32),  R(Below(240), Any, Any, HalfX(-56, 1)),
                                    R(Below(304), Any, Any, 64),  R(Below(368), Any, Any, HalfX(-88, 1)),
                                    Else(96)};
inline constexpr Rule k15Out[] = {R(Below(-16), Any, Any, 1), R(From(512), Any, Any, 1), R(Any, Below(120), Any, 1),
                                  Else(0)};
inline constexpr Rule k15Zone[] = {Else(kZoneSlope)};

// ---- course 16: the last course, a sunken diamond at 0 in ground at 8 -----------------

inline constexpr Rule k16Back[] = {R(Any, Any, Above(7), 104), Else(120)};
inline constexpr Rule k16Front[] = {Else(176)};
inline constexpr Rule k16Left[] = {R(Any, Any, Above(7), 8), Else(LineY(272, -1))};
inline constexpr Rule k16Right[] = {R(Any, Any, Above(7), 527), Else(LineY(80, 1))};
// LeftOf tests x against a line in y, and the two lines cut out the hollow. At y 160 they stand at
// 112 and 240: x 100 is left of the first and gets 8, x 200 is left of the second only and gets 0,
// x 300 is left of neither and gets 8. k16Left and k16Right use the same lines as walls for z up
// to 7, so all three lists change together.
inline constexpr Rule k16Floor[] = {R(Any, Below(120), Any, 8), LeftOf(Any, Any, LineY(272, -1), 8),
                                    LeftOf(Any, Any, LineY(80, 1), 0), Else(8)};
inline constexpr Rule k16Goal[] = {R(Above(368), Any, Any, 1), Else(0)};
inline constexpr Rule k16Out[] = {R(Below(-16), Any, Any, 1), R(From(512), Any, Any, 1), R(Any, Below(104), Any, 1),
                                  Else(0)};
// Relies on the hollow being the only floor at 0; a z of 1 or more above it is already outside the
// zone.
inline constexpr Rule k16Zone[] = {R(Any, Any, Eq(0), kZoneSlowing), Else(kZoneNone)};

// ---- the table -----------------------------------------------------------------------

inline constexpr Course kCourses[16] = {
    {1, 496, 1, List(k01Back), List(kAt184), List(k01Left), List(k01Right), List(k01Floor),
     List(kGoalPast488), List(kZero), List(kOutLong), List(k01Zone), {},
     {Standing(96, 183, 32), Standing(96, 167, 32), Standing(96, 151, 32), Standing(96, 135, 32)},
     Breath::Keep, true},
    {2, 496, 1, List(k02Back), List(kAt184), List(k02Left), List(k02Right), List(kGround),
     List(k02Goal), List(kZero), List(kOutLong), List(k02Zone), {P(136, 168, 0), P(360, 144, 0)},
     {Waiting(0, 16, 160, 0, 0), Waiting(1, 16, 176, 0, 0), Waiting(2, 16, 168, 0, 0), Waiting(3, 16, 144, 0, 0)}},
    {3, 360, 0, List(k03Back), List(kAt168), List(k03Left), List(k03Right), List(k03Floor),
     List(kGoalPast304), List(kZero), List(k03Out), List(k03Zone), {P(136, 144, 0), P(272, 152, 0)},
     {Waiting(0, 87, 144, 0, 0), Waiting(1, 95, 136, 0, 0), Waiting(2, 87, 144, 0, 0), Waiting(3, 95, 136, 0, 0)}},
    {4, 496, 1, List(k04Back), List(kAt184), List(k04Left), List(k04Right), List(kGround),
     List(kGoalPast488), List(kZero), List(kOutLong), List(kZero), {P(136, 128, 0), P(448, 112, 0)},
     {Waiting(0, 16, 168, 56, 12), Waiting(1, 24, 160, 56, 12), Waiting(2, 8, 176, 56, 12),
      Waiting(3, 24, 160, 56, 12)}},
    {5, 360, 1, List(k05Back), List(kAt184), List(k05Left), List(k05Right), List(k05Floor),
     List(kGoalPast304), List(kZero), List(kOutShort), List(k05Zone), {P(224, 168, 0), {}},
     {Waiting(0, 64, 176, 0, 0), Waiting(1, 64, 160, 0, 0), Waiting(2, 64, 168, 0, 0), Waiting(3, 64, 176, 0, 0)}},
    {6, 496, 0, List(k06Back), List(kAt168), List(k06Left), List(k06Right), List(kGround),
     List(kGoalPast488), List(kZero), List(kOutLong), List(k06Zone), {P(192, 144, 0), P(384, 136, 0)},
     {Waiting(0, 32, 128, 0, 0), Waiting(1, 24, 144, 0, 0), Waiting(2, 16, 160, 0, 0), Waiting(3, 24, 144, 0, 0)}},
    {7, 496, 0, List(k07Back), List(kAt184), List(k07Left), List(k07Right), List(k07Floor),
     List(k07Goal), List(kZero), List(k07Out), List(kZero), {P(112, 160, 0), P(416, 152, 64)},
     {Waiting(0, 16, 176, 0, 0), Waiting(1, 16, 160, 0, 0), Waiting(2, 16, 144, 0, 0), Waiting(3, 16, 176, 0, 0)}},
    {8, 496, 1, List(kAt184), List(kAt184), List(k08Left), List(k08Right), List(k08Floor),
     List(kGoalPast488), List(kZero), List(kOutLong), List(k08Zone), {P(192, 184, 8), P(384, 184, 24)},
     {Waiting(0, 8, 184, 72, 36), Waiting(1, 8, 184, 56, 36), Waiting(2, 8, 184, 80, 36), Waiting(3, 8, 184, 48, 36)},
     Breath::FillFromCapacity},
    {9, 496, 1, List(kAt184), List(kAt184), List(k09Left), List(k09Right), List(k09Floor),
     List(kGoalPast488), List(kZero), List(kOutLong), List(k09Zone), {P(128, 184, 8), P(384, 184, 24)},
     {Waiting(0, 8, 184, 64, 36), Waiting(1, 8, 184, 56, 36), Waiting(2, 8, 184, 72, 36), Waiting(3, 8, 184, 64, 36)},
     Breath::AddFromCapacity},
    {10, 496, 1, List(k10Back), List(k10Front), List(k10Left), List(k10Right), List(k10Floor),
     List(kGoalPast488), List(kPitBelow15), List(k10Out), List(kZero), {P(192, 176, 0), P(424, 136, 8)},
     {Waiting(0, 16, 144, -16, 26), Waiting(1, 16, 160, -16, 26), Waiting(2, 16, 124, 0, 0),
      Waiting(3, 16, 168, -16, 26)},
     Breath::FillFromCapacity},
    {11, 360, 1, List(k11Back), List(kAt184), List(k11Left), List(k11Right), List(k11Floor),
     List(kGoalPast304), List(kPitBelow15), List(k03Out), List(kZero), {P(128, 120, 16), P(216, 136, 0)},
     {Waiting(0, 64, 136, 0, 0), Waiting(1, 64, 160, -16, 26), Waiting(2, 64, 176, -16, 26),
      Waiting(3, 64, 120, 0, 0)}},
    {12, 360, 1, List(k12Back), List(kAt184), List(k12Left), List(k12Right), List(k12Floor),
     List(kGoalPast304), List(k12Pit), List(k12Out), List(k12Zone), {P(248, 96, 16), {}},
     {Waiting(0, 64, 120, 0, 0), Waiting(1, 64, 96, 0, 0), Waiting(2, 64, 136, 0, 0), Waiting(3, 64, 88, 0, 0)}},
    {13, 496, 1, List(k13Back), List(k13Front), List(k13Left), List(k13Right), List(k13Floor),
     List(k13Goal), List(kPitBelow15), List(k13Out), List(k13Zone), {P(80, 144, 8), P(384, 168, 8)},
     {Waiting(0, 16, 144, 8, 0), Waiting(1, 16, 176, 8, 0), Waiting(2, 16, 136, 8, 0), Waiting(3, 16, 168, 8, 0)}},
    {14, 360, 1, List(k14Back), List(k14Front), List(k14Left), List(k14Right), List(k14Floor),
     List(kGoalPast304), List(kZero), List(k14Out), List(kZero), {P(168, 136, 32), {}},
     {Waiting(0, 64, 144, 16, 0), Waiting(1, 64, 112, 16, 0), Waiting(2, 64, 152, 16, 0),
      Waiting(3, 64, 128, 16, 0)}},
    {15, 496, 1, List(k15Back), List(kAt184), List(k15Left), List(k15Right), List(k15Floor),
     List(kGoalPast488), List(kZero), List(k15Out), List(k15Zone), {P(144, 152, 32), P(408, 176, 96)},
     {Waiting(0, 16, 152, 0, 0), Waiting(1, 16, 168, 0, 0), Waiting(2, 16, 144, 0, 0), Waiting(3, 16, 176, 0, 0)}},
    {16, 496, 1, List(k16Back), List(k16Front), List(k16Left), List(k16Right), List(k16Floor),
     List(k16Goal), List(kZero), List(k16Out), List(k16Zone), {P(272, 128, 8), {}},
     {Waiting(0, 16, 152, 8, 0), Waiting(1, 16, 136, 8, 0), Waiting(2, 16, 160, 8, 0), Waiting(3, 16, 144, 8, 0)}},
};

// CourseData takes course n from index n - 1, so a row out of place would hand back the wrong
// course unnoticed; comparing number with i + 1 rules that out. CourseData answers nullptr for 0
// or 17, and callers have to allow for it.
constexpr bool WellFormed() {
  for (int i = 0; i < 16; ++i) {
    const Course& c = kCourses[i];
    if (c.number != i + 1) return false;
    // Each of the nine lists must close with Else, so that a search in order finds an answer for
    // whatever x, y and z it gets. A list added to Course has to be added here too, or it goes
    // unchecked.
    const Rules lists[9] = {c.backEdge, c.frontEdge, c.leftWall, c.rightWall, c.floor,
                            c.goal,     c.pit,       c.outOfArea, c.zone};
    for (const Rules& r : lists)
      if (!r.EndsInElse()) return false;
  }
  return true;
}
// Runs the check in the compiler, so a misplaced row or an open list stops the build.
static_assert(WellFormed(), "every course in its place, every rule list ending in Else");

// Course n (1..16), or nullptr.
constexpr const Course* CourseData(int n) { return n >= 1 && n <= 16 ? &kCourses[n - 1] : nullptr; }

}  // namespace course

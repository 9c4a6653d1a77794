// How the actor drawer draws states 101..282: flight, the armed strikes, item swings and
// throws, and the race's attacks, as rows of state, condition and drawing.
#include "core/actor_drawing.h"

namespace {

// Condition texts for the middle column of kRows. Kind 1 has rows of its own because its swings
// end on g0 where the kinds beside it end on g1: in 111 from frame 8, g0 stands at (-16+18f, -45)
// here, and g1 facing stands at the same point under kShortButOne. These names are pointers, not
// literals, so the compiler can't join further text to them; a row with a second condition, such
// as "vz below 0; item kinds 1-7", spells its kinds out and has to be changed along with the
// constant.
constexpr const char* kOne = "item kind 1";
// The range runs to 12, so the kinds of kLong fall under it too and swing like the small ones.
// Together with kOne and kStaff it covers kinds 1-12 without overlap, so those three rows of a
// state can't compete for one item. Kinds 8-10 are matched here but by neither kSmall nor kLong.
constexpr const char* kShortButOne = "item kinds 2-3, 5-12";
// In the swing rows kind 4 winds up on g1 where the other kinds use g2, and in 111 it is set at
// (-16-4f, -54) for frames 5-7 instead of being turned about a pivot. In 107 it stands at -16-2f,
// which is x = -18 for f = 1, against -4 for the -16+12f of the next row. That next row says
// "always" and so covers kind 4 as well, which is why the kStaff row has to come first.
constexpr const char* kStaff = "item kind 4";
// Kind 4 is inside this range, so a state with a separate kStaff row takes kSmallButStaff instead,
// or kind 4 would match twice. The overhead rows can use the full range because kind 4 gets the
// same g0 at (-16, -55) as the rest: 116 draws it with p25 up to frame 6, then p29 with no item.
constexpr const char* kSmall = "item kinds 1-7";
// Pairs with kStaff in 252, 276, 277 and 282, where the two rows differ just in the wind-up: g2
// here, g1 for kind 4. Kind 1 can stay in the range because these states don't end on a g0 of its
// own. 251 and 281 do, so they list kind 1 separately and write "2-3, 5-7" for the others.
constexpr const char* kSmallButStaff = "item kinds 1-3, 5-7";
// Long items hang lower than small ones: in 252 the wind-up is at -40 instead of -44 and the next
// step at -37 instead of -44. In flight they keep p2100 whether vz is below 0 or not, as the
// sinking rows stop at kind 7. The overhead attacks need 11 and 12 apart, because the thrust puts
// them at (-16+19f, -32) and (-16+24f, -28).
constexpr const char* kLong = "item kinds 11-12";
// Matches as widely as "always", but each row using it here draws an item cell g. Nothing in the
// condition guards against empty hands, so these rows depend on the state being entered with an
// item.
constexpr const char* kAnyOrNone = "with or without an item";

// Some rows overlap, and the narrower stands first: a sinking actor without an item fits both of
// the first two rows, and p2091 would be lost if the second were tried before the first. New rows
// have to keep that order. "From 8, cycle 12" counts its steps from frame 8: in 112, 0-3 means
// frames 8-11 and 4-9 means 12-17, so p24 and p20/1 swap every six frames. The order of pieces
// within a step matters as well: 171 lists g0 before p50, but after it for kind 4.
constexpr ActorDrawRow kRows[] = {
    // Flight: the pose leans forward while sinking.
    {"101, 102", "vz below 0; no item", "cycle 24: 0-5: p2091/2; 6-11: p2091; 12-17: p2091/1; 18-23: p2091"},
    {"101, 102", "no item", "cycle 24: 0-5: p2090/2; 6-11: p2090; 12-17: p2090/1; 18-23: p2090"},
    {"101, 102", "vz below 0; item kinds 1-7",
     "cycle 24: 0-5: g1 top 32x32 (-16+19f, -37), p2091/2; 6-11: g1 top 32x32 (-16+19f, -38), p2091; "
     "12-17: g1 top 32x32 (-16+19f, -39), p2091/1; 18-23: g1 top 32x32 (-16+19f, -38), p2091"},
    {"101, 102", kSmall,
     "cycle 24: 0-5: g1 top 32x32 (-16+19f, -37), p2090/2; 6-11: g1 top 32x32 (-16+19f, -38), p2090; "
     "12-17: g1 top 32x32 (-16+19f, -39), p2090/1; 18-23: g1 top 32x32 (-16+19f, -38), p2090"},
    {"101, 102", kLong,
     "cycle 24: 0-5: g1 top 32x32 (-16+14f, -47), p2100/2; 6-11: g1 top 32x32 (-16+14f, -48), p2100; "
     "12-17: g1 top 32x32 (-16+14f, -49), p2100/1; 18-23: g1 top 32x32 (-16+14f, -48), p2100"},
    {"103", "always", "g1 top 32x32 (-16+10f, -55), p2102"},
    {"104", "always", "p2111, g1 top 32x32 (-16+20f, -28)"},
    {"105", "always", "p2110"},
    {"106", "always", "cycle 8: 0-3: p2110; 4-7: nothing"},
    {"107", kStaff, "to 59, cycle 8: <4: p10, g0 (-16-2f, -42); otherwise: nothing"},
    {"107", "always", "to 59, cycle 8: <4: p10, g0 (-16+12f, -44); otherwise: nothing"},

    // Item swings and throws: wound up behind, brought over, then forward.
    {"111, 121, 151", kOne,
     "0-4: g2 (-16-12f, -46) rev, p18; 5-7: g2 pivoted (16, 24) at (-4f, -34) by 3pi/2*f, p19; "
     "from 8: g0 (-16+18f, -45), p20"},
    {"111, 121, 151", kShortButOne,
     "0-4: g2 (-16-12f, -46) rev, p18; 5-7: g2 pivoted (16, 24) at (-4f, -34) by 3pi/2*f facing, p19; "
     "from 8: g1 (-16+18f, -45) facing, p20"},
    {"111, 121, 151", kStaff,
     "0-4: g1 (-16-12f, -46) rev, p18; 5-7: g1 (-16-4f, -54) rev, p19; from 8: g1 (-16+18f, -45), p20"},
    {"111, 121, 151", "no item", "0-4: p18; 5-7: p19; from 8: p21"},

    {"112, 122", kOne,
     "0-4: g2 (-16-12f, -46) rev, p18/1; 5: g2 pivoted (16, 24) at (-4f, -34) by 3pi/2*f, p19/1; "
     "6-7: g2 pivoted (16, 24) at (-4f, -34) by 3pi/2*f, p23/1; "
     "from 8, cycle 12: 0-3: g0 (-16+18f, -45), p24; 4-9: g0 (-16+18f, -45), p20/1; "
     "10-11: g0 (-16+18f, -45), p24"},
    {"112, 122", kShortButOne,
     "0-4: g2 (-16-12f, -46) rev, p18/1; 5: g2 pivoted (16, 24) at (-4f, -34) by 3pi/2*f facing, p19/1; "
     "6-7: g2 pivoted (16, 24) at (-4f, -34) by 3pi/2*f facing, p23/1; "
     "from 8, cycle 12: 0-3: g1 (-16+18f, -45) facing, p24; 4-9: g1 (-16+18f, -45) facing, p20/1; "
     "10-11: g1 (-16+18f, -45) facing, p24"},
    {"112, 122", kStaff,
     "0-4: g1 (-16-12f, -46) rev, p18/1; 5: g1 (-16-4f, -54) rev, p19/1; 6-7: g1 (-16-6f, -54) rev, p23/1; "
     "from 8, cycle 12: 0-3: g1 (-16+18f, -45), p24; 4-9: g1 (-16+18f, -45), p20/1; "
     "10-11: g1 (-16+18f, -45), p24"},

    {"113, 123, 125", kOne,
     "0-4: g2 (-16-12f, -46) rev, p22; 5-7: g2 pivoted (16, 24) at (-4f, -34) by 3pi/2*f, p23; "
     "from 8: g0 (-16+18f, -45), p24"},
    {"113, 123, 125", kShortButOne,
     "0-4: g2 (-16-12f, -46) rev, p22; 5-7: g2 pivoted (16, 24) at (-4f, -34) by 3pi/2*f facing, p23; "
     "from 8: g1 (-16+18f, -45) facing, p24"},
    {"113, 123, 125", kStaff,
     "0-4: g1 (-16-12f, -46) rev, p22; 5-7: g1 (-16-6f, -54) rev, p23; from 8: g1 (-16+18f, -45), p24"},

    {"114, 124", kOne,
     "0-4: g2 (-16-12f, -46) rev, p18; 5-7: g2 pivoted (16, 24) at (-4f, -34) by 3pi/2*f, p19; "
     "8-14: g0 (-16+18f, -45), p20; from 15: p0/2, g0 (-16+12f, -45)"},
    {"114, 124", kShortButOne,
     "0-4: g2 (-16-12f, -46) rev, p18; 5-7: g2 pivoted (16, 24) at (-4f, -34) by 3pi/2*f facing, p19; "
     "8-14: g1 (-16+18f, -45) facing, p20; from 15: p0/2, g0 (-16+12f, -45)"},
    {"114, 124", kStaff,
     "0-4: g1 (-16-12f, -46) rev, p18; 5-7: g1 (-16-4f, -54) rev, p19; 8-14: g1 (-16+18f, -45), p20; "
     "from 15: p0/2, g0 (-16-2f, -43)"},
    {"114, 124", "no item", "0-4: p18; 5-7: p19; 8-14: p21; from 15: p0/2"},

    // Overhead attacks: the item (or the held player) over the head, then the thrust;
    // only a long item shows in the thrust.
    {"116, 126, 131, 141", kSmall, "0-6: g0 (-16, -55), p25; from 7: p29"},
    {"116, 126, 131, 141", "item kind 11", "0-6: g0 (-16, -55), p25; from 7: g0 (-16+19f, -32), p29"},
    {"116, 126, 131, 141", "item kind 12", "0-6: g0 (-16, -55), p25; from 7: g0 (-16+24f, -28), p29"},
    {"117, 127, 132, 142", kSmall,
     "0-5: g0 (-16, -55), p25; 6: g0 (-16, -55), p28; from 7, cycle 12: 0-4: p30; 5-10: p29; 11: p30"},
    {"117, 127, 132, 142", "item kind 11",
     "0-5: g0 (-16, -55), p25; 6: g0 (-16, -55), p28; from 7, cycle 12: 0-4: g0 (-16+19f, -32), p30; "
     "5-10: g0 (-16+19f, -32), p29; 11: g0 (-16+19f, -32), p30"},
    {"117, 127, 132, 142", "item kind 12",
     "0-5: g0 (-16, -55), p25; 6: g0 (-16, -55), p28; from 7, cycle 12: 0-4: g0 (-16+24f, -28), p30; "
     "5-10: g0 (-16+24f, -28), p29; 11: g0 (-16+24f, -28), p30"},
    {"118, 128, 130, 133, 143", kSmall, "0-6: g0 (-16, -55), p28; from 7: p30"},
    {"118, 128, 130, 133, 143", "item kind 11", "0-6: g0 (-16, -55), p28; from 7: g0 (-16+19f, -32), p30"},
    {"118, 128, 130, 133, 143", "item kind 12", "0-6: g0 (-16, -55), p28; from 7: g0 (-16+24f, -28), p30"},
    {"119, 129", kSmall, "0-6: g0 (-16, -55), p25; 7-20: p29; from 21: g0 (-16, -55), p25/1"},
    {"119, 129", "item kind 11",
     "0-6: g0 (-16, -55), p25; 7-20: g0 (-16+19f, -32), p29; from 21: g0 (-16, -55), p25/1"},
    {"119, 129", "item kind 12",
     "0-6: g0 (-16, -55), p25; 7-20: g0 (-16+24f, -28), p29; from 21: g0 (-16, -55), p25/1"},

    // The spell card and the item stances are only entered with an item in hand.
    {"156", kAnyOrNone,
     "p19 then cycle 4: <2: g2 (-16+10f, -56) rev; otherwise: g1 (-16+10f, -56) rev "
     "then cycle 30: 25-26: cell 0 (-4+6f, -33) plain; 27-28: cell 0 (-4+14f, -28) plain; "
     "29: cell 0 (-4+9f, -24) plain"},
    {"157", kAnyOrNone,
     "p23 then cycle 4: <2: g2 (-16+10f, -56) rev; otherwise: g1 (-16+10f, -56) rev "
     "then cycle 30: 25-26: cell 0 (-4+6f, -33) plain; 27-28: cell 0 (-4+14f, -28) plain; "
     "29: cell 0 (-4+9f, -24) plain"},
    {"161", kAnyOrNone, "0-10: g2 (-16+15f, -56) facing, p14; from 11: g1 (-16+12f, -58) facing, p15"},
    {"171, 267", "item kinds 1-3, 5-12", "g0 (-16+12f, -44), p50"},
    {"171, 267", kStaff, "p50, g0 (-16-2f, -44)"},
    {"176", kAnyOrNone, "g0 (-16+24f, -28), p29"},
    {"177, 178", kAnyOrNone,
     "cycle 12: 0-1: g0 (-16+24f, -28), p29; 2-3: g1 (-16+24f, -28), p29; 4-5: g0 (-16+24f, -28), p29; "
     "6-7: g1 (-16+24f, -28), p30; 8-9: g0 (-16+24f, -28), p30; 10-11: g1 (-16+24f, -28), p30"},

    // Bare-handed strikes.
    {"201", "always", "0-3: p45; 4-6: p46; from 7: p47"},
    {"203", "always", "0-1: p50; 2-23: p48; from 24: p50"},
    {"205", "always", "0-3: p45; 4-7: p46; 8-14: p47; from 15: p5"},
    {"208", "always", "p49"},
    {"215, 219", "always", "0-6: p39; 7-8: p40; 9-10: p41; from 11: p42"},
    {"217", "always", "0-5: p43; 6-7: p44; from 8: p44/1"},

    // Race attacks; a dashing start on the ground runs on.
    {"226, 228", "dashing and raisedBox 0", "cycle 12: 0-5: p1052; 6-11: p1053"},
    {"226, 228", "otherwise", "0-3: p1050; 4-7: p1051; from 8: p1052"},
    {"231", "dashing", "cycle 12: 0-5: p1062; 6-11: p1063"},
    {"231", "otherwise", "0-3: p1060; 4-7: p1061; from 8: p1062"},
    {"233", "always", "p1040"},
    {"241, 242", kOne,
     "0-4: g2 (-16-12f, -46) rev, p1071; 5-7: g2 pivoted (16, 24) at (-4f, -34) by 3pi/2*f, p1072; "
     "from 8: g0 (-16+18f, -45), p1073"},
    {"241, 242", kShortButOne,
     "0-4: g2 (-16-12f, -46) rev, p1071; 5-7: g2 pivoted (16, 24) at (-4f, -34) by 3pi/2*f facing, p1072; "
     "from 8: g1 (-16+18f, -45) facing, p1073"},
    {"241, 242", kStaff,
     "0-4: g1 (-16-12f, -46) rev, p1071; 5-7: g1 (-16-4f, -54) rev, p1072; from 8: g1 (-16+18f, -45), p1073"},
    {"243-246", kSmall, "0-6: g0 (-16, -55), p1074; from 7: p1075"},
    {"243-246", "item kind 11", "0-6: g0 (-16, -55), p1074; from 7: g0 (-16+19f, -32), p1075"},
    {"243-246", "item kind 12", "0-6: g0 (-16, -55), p1074; from 7: g0 (-16+24f, -28), p1075"},
    {"251", kOne,
     "0-4: g2 top 32x32 (-16, -44) rev, p1096; 5-7: g1 top 32x32 (-16+21f, -44), p1097; "
     "from 8: g0 pivoted (16, 24) at (14f, 8) by pi mirrored, p1083"},
    {"251", "item kinds 2-3, 5-7",
     "0-4: g2 top 32x32 (-16, -44) rev, p1096; 5-7: g1 top 32x32 (-16+21f, -44), p1097; "
     "from 8: g1 pivoted (16, 24) at (14f, 8) by pi mirrored, p1083"},
    {"251", kStaff,
     "0-4: g1 top 32x32 (-16, -44) rev, p1096; 5-7: g1 top 32x32 (-16+21f, -44), p1097; "
     "from 8: g1 pivoted (16, 24) at (14f, 8) by pi mirrored, p1083"},
    {"251", kLong,
     "0-4: g2 top 32x32 (-16, -40) facing, p1096; 5-7: g1 top 32x32 (-16+23f, -37), p1097; "
     "from 8: g1 top 32x32 (-16+20f, -10), p1083"},
    {"252", kSmallButStaff,
     "0-6: g2 top 32x32 (-16, -44) rev, p1096; 7-10: g1 top 32x32 (-16+21f, -44), p1097; from 11: p1083"},
    {"252", kStaff,
     "0-6: g1 top 32x32 (-16, -44) rev, p1096; 7-10: g1 top 32x32 (-16+21f, -44), p1097; from 11: p1083"},
    {"252", kLong,
     "0-6: g2 top 32x32 (-16, -40) facing, p1096; 7-10: g1 top 32x32 (-16+23f, -37), p1097; from 11: p1083"},

    // From the ceiling.
    {"261", "always", "0-7: p111; from 8: p112"},
    {"262", "always", "p110"},
    {"263", "always", "0-3: p116; 4-6: p117; from 7: p118"},
    {"264", "always", "0-4: p114; 5: p115; from 6: p115/1"},
    {"265", "always", "0-3: p45/4; 4-6: p46/4; from 7: p47/4"},
    {"266", "always", "cycle 14: 0-11: p113; 12-13: p110"},

    // Danmaku moves.
    {"271", "always", "0-6: p2095; 7-9: p2096; from 10: p2097"},
    {"272", "always", "0-4: p2095; 5-10: p2098; 11-20: p2099; from 21: p2095"},
    {"276, 277", kSmallButStaff,
     "0-6: g2 top 32x32 (-16+17f, -46) rev, p2092; 7-10: g1 top 32x32 (-16+21f, -44), p2093; "
     "from 11: g1 top 32x32 (-16+19f, -42), p2094"},
    {"276, 277", kStaff,
     "0-6: g1 top 32x32 (-16+17f, -46) rev, p2092; 7-10: g1 top 32x32 (-16+21f, -44), p2093; "
     "from 11: g1 top 32x32 (-16+19f, -42), p2094"},
    {"276, 277", kLong,
     "0-6: g2 top 32x32 (-16+17f, -42), p2092; 7-10: g1 top 32x32 (-16+23f, -37), p2093; "
     "from 11: g1 top 32x32 (-16+21f, -35), p2094"},
    {"281", kOne,
     "0-4: g2 top 32x32 (-16, -52) rev, p2092; 5-7: g1 top 32x32 (-16+21f, -52), p2100; "
     "from 8: g0 pivoted (16, 24) at (14f, 4) by pi mirrored, p2110"},
    {"281", "item kinds 2-3, 5-7",
     "0-4: g2 top 32x32 (-16, -52) rev, p2092; 5-7: g1 top 32x32 (-16+21f, -52), p2100; "
     "from 8: g1 pivoted (16, 24) at (14f, 4) by pi mirrored, p2110"},
    {"281", kStaff,
     "0-4: g1 top 32x32 (-16, -52) rev, p2092; 5-7: g1 top 32x32 (-16+21f, -52), p2100; "
     "from 8: g1 pivoted (16, 24) at (14f, 4) by pi mirrored, p2110"},
    {"281", kLong,
     "0-4: g2 top 32x32 (-16, -48) facing, p2092; 5-7: g1 top 32x32 (-16+23f, -45), p2100; "
     "from 8: g1 top 32x32 (-16+20f, -18), p2110"},
    {"282", kSmallButStaff,
     "0-6: g2 top 32x32 (-16, -52) rev, p2092; 7-10: g1 top 32x32 (-16+21f, -52), p2100; from 11: p2110"},
    {"282", kStaff,
     "0-6: g1 top 32x32 (-16, -52) rev, p2092; 7-10: g1 top 32x32 (-16+21f, -52), p2100; from 11: p2110"},
    {"282", kLong,
     "0-6: g2 top 32x32 (-16, -48) facing, p2092; 7-10: g1 top 32x32 (-16+23f, -45), p2100; from 11: p2110"},
};

}  // namespace

// The span refers to kRows itself, which lives as long as the program, so callers may keep it and
// nothing is copied. Its length follows from the array, so adding a row needs no count to be
// updated. Row order is passed on unchanged, which the overlapping conditions rely on. This is the
// way out of the unnamed namespace, where kRows and kStaff can share their names with those of the
// skills table.
std::span<const ActorDrawRow> ArmedStateDrawRows() { return kRows; }

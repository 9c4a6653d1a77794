// How the actor drawer draws the characters' skills and spell moves (states 301..481,
// 1001 and 1003), as rows of state, condition and drawing.
#include "core/actor_drawing.h"

namespace {

// Everything from 1 to 12 except kind 4, so with kStaff it splits the armed cases in two without
// overlap. The split mostly moves the item: in 316 g0 stands at (-16+12f, -44) here and at
// (-16-2f, -42) for kind 4, which for f = 1 is x = -4 against -18. Empty hands match neither text,
// so a state with just these two rows, such as 316 or 350, has no row for an actor without an
// item. States 317, 335 and 446 end in an "always" row instead, which takes in both these kinds
// and empty hands.
constexpr const char* kShortAll = "item kinds 1-3, 5-12";
// In 317, 335, 446, 422 and 423 a wider row further down also covers kind 4, so the kStaff row has
// to stay above it. Moved below in 335, it would give way to g0 at (-16+12f, -36) instead of
// (-16-2f, -34). In the rapid swings 324 and 326 kind 4 stays on g1 through all steps and isn't
// turned about a pivot. Those two rows write "from 16" before "cycle 6" so that the held pose
// wins: at frame 18 the cycle would be back at 0, the wind-up.
constexpr const char* kStaff = "item kind 4";
// Rules nothing out, and each row using it draws an item cell. In 422 and 423 it is the last
// resort after kStaff, 11 and 12, leaving kinds 1-3, 5-10 and empty hands. There STRETCH places
// arm and item from the same d, so they travel together: at frame 10 with f = 1, d is 15, the arm
// is at -24+11 = -13 and the item at -16+25 = 9. In 337 t grows with the frame: at 14 it is
// 10+trunc(10.77) = 20, and 14 mod 8 = 6 picks g1 turned by 3pi/2.
constexpr const char* kAnyOrNone = "with or without an item";

// The three sparks of a beam that thins out over 40 frames, d pixels in front.
#define BEAM_SPARKS(dAdd, yMid)                                                              \
  "to 39, cycle 6: <3: b = trunc((40 - sf) / 4), d = b + " dAdd ", "                         \
  "cell 0 (-4+d*f, " yMid "-b) plain, cell 0 (-4+d*f, " yMid ") plain, cell 0 (-4+d*f, " yMid \
  "+b) plain"

// A charge's sparks, one more for every level, each for two frames.
#define CHARGE_SPARKS(p1, p2, p3, p4, p5)                                                    \
  "then 8-9 and chargeLevel at least 1: cell 0 " p1 " plain "                                \
  "then 9-10 and chargeLevel at least 2: cell 0 " p2 " plain "                               \
  "then 10-11 and chargeLevel at least 3: cell 0 " p3 " plain "                              \
  "then 11-12 and chargeLevel at least 4: cell 0 " p4 " plain "                              \
  "then 12-13 and chargeLevel at least 5: cell 0 " p5 " plain"

// A ring of four corner pieces of cell k around the chest.
#define RING(k)                                                                             \
  "cell " k " pivoted (8, 8) at (-8, -16) by 0 plain, cell " k " pivoted (8, 8) at (8, -16) by pi/2 plain, " \
  "cell " k " pivoted (8, 8) at (8, 0) by pi plain, cell " k " pivoted (8, 8) at (-8, 0) by 3pi/2 plain"

// An arm thrown out and drawn back: d grows by 1.5 a frame up to sf 13, then shrinks.
#define STRETCH(from, item, pose)                                                            \
  from "-13: d = 1.5*sf; from 14: d = 52 - 1.5*sf "                                          \
  "then from " from ": frame 96 (-24+trunc(f*(d-4)), -40), " item ", " pose

// The macros paste into the neighbouring literals, so spaces and "then" at their edges are part of
// the text. "Then" starts a further layer drawn as well; within a layer the first fitting step
// counts, so 336 names rosterIndex 16 before the plain "from 4". BEAM_SPARKS narrows with b: at
// frame 0 in 341, b = 10 and d = 14, with sparks at y -32, -22 and -12; at frame 36, b = 1 and
// they nearly touch. CHARGE_SPARKS windows overlap by a frame: level 2 shows one spark at 8, two
// at 9, one at 10.
constexpr ActorDrawRow kRows[] = {
    // Skills drawn as ordinary states.
    {"404", "always", "as state 0"},
    {"443, 466", "always", "as state 11"},
    {"458, 460", "always", "as state 28"},
    {"459", "always", "as state 29"},
    {"448", "always", "as state 63"},
    {"436, 478", "always", "as state 68"},
    {"359, 421", "always", "as state 171"},
    {"394", "always", "as state 201"},
    {"430", "always", "as state 208"},
    {"399", "always", "as state 215"},
    {"472", "always", "as state 217"},

    // Holds and throws.
    {"301, 303", "always", "0-2: p25; 3-5: p52; 6-7: p25; 8-10: p52; 11-12: p25; from 13: p52"},
    {"305", "always", "cycle 12: 0-2: p47/2; 3-5: p49/2; 6-8: p49/1; 9-11: p47/1"},
    {"306, 319, 320", "always", "cycle 10: 0-4: p12/1; 5-9: p12/2"},
    {"307", "always", "0-2: p4/1; from 3, cycle 10: 0-1: p12/1; 2-6: p12/2; 7-9: p12/1"},
    {"308, 310", kAnyOrNone,
     "cycle 18: 0-2: p55/1, g2 (-16-18f, -41) rev; 3-5: g2 (-16-10f, -40) rev, p56/1; "
     "6-8: g2 (-16+10f, -40) facing, p56; 9-11: p55, g2 (-16+18f, -41) facing; "
     "12-14: g2 (-16-14f, -39) rev, p57/1; 15-17: g2 (-16+14f, -39) facing, p57"},
    // The stretched arm: k by sf mod 6 while sf < 17, a by the third of the move.
    {"312, 314", "always",
     "p53 then 0-5: a = 5; 6-11: a = 0; otherwise: a = -5 "
     "then to 16, cycle 6: 0: k = 6; 1: k = 13; 2: k = 20; 3: k = 24; 4: k = 26; otherwise: k = 27 "
     "then frame 54 (-24+k*f, -48+a)"},
    {"316", kShortAll, "g0 (-16+12f, -44), p68"},
    {"316", kStaff, "g0 (-16-2f, -42), p68"},
    {"317", kStaff,
     "g0 (-16-2f, -42) then cycle 6: 5: nothing; cycle 10: 5-9: circle 24 (0, -16); otherwise: circle 16 (0, -16) "
     "then p60"},
    {"317", "always",
     "g0 (-16+12f, -44) then cycle 6: 5: nothing; cycle 10: 5-9: circle 24 (0, -16); otherwise: circle 16 (0, -16) "
     "then p60"},
    // The shadow mark stays on the ground while the body rises.
    {"318", "always",
     "to 7, cycle 4: <2: cell 2 (-32, -8) mirrored ground; from 8, cycle 4: <2: cell 2 (-32, -48) mirrored ground "
     "then 0-3: p12; 4-7: p12/3; from 8: p5"},
    {"321, 322", "always",
     "p61 then from 21, by sf mod 20: 0-1: cell 0 (-4+12f, -19) plain ground; "
     "2-3: cell 0 (-4+11f, -14) plain ground; 4-5: cell 0 (-4+8f, -10) plain ground"},
    {"323", "always", "p62"},

    // Rapid swings: wind-up, over and forward every six frames, then held forward.
    {"324", "no item or item kinds 2-3, 5-12",
     "from 16: g1 (-16+18f, -45) facing, p20; cycle 6: 0-1: g2 (-16-12f, -46) rev, p18; "
     "2-3: g2 pivoted (16, 24) at (-4f, -34) by 3pi/2*f facing, p19; 4-5: g1 (-16+18f, -45) facing, p20"},
    {"324", "item kind 1",
     "from 16: g0 (-16+18f, -45) facing, p20; cycle 6: 0-1: g2 (-16-12f, -46) rev, p18; "
     "2-3: g2 pivoted (16, 24) at (-4f, -34) by 3pi/2*f facing, p19; 4-5: g0 (-16+18f, -45) facing, p20"},
    {"324", kStaff,
     "from 16: g1 (-16+18f, -45), p20; cycle 6: 0-1: g1 (-16-12f, -46) rev, p18; "
     "2-3: g1 (-16-4f, -54) rev, p19; 4-5: g1 (-16+18f, -45), p20"},
    {"326", "no item or item kinds 2-3, 5-12",
     "from 16: g1 (-16+18f, -45) facing, p24; cycle 6: 0-1: g2 (-16-12f, -46) rev, p22; "
     "2-3: g2 pivoted (16, 24) at (-4f, -34) by 3pi/2*f facing, p23; 4-5: g1 (-16+18f, -45) facing, p24"},
    {"326", "item kind 1",
     "from 16: g0 (-16+18f, -45) facing, p24; cycle 6: 0-1: g2 (-16-12f, -46) rev, p22; "
     "2-3: g2 pivoted (16, 24) at (-4f, -34) by 3pi/2*f facing, p23; 4-5: g0 (-16+18f, -45) facing, p24"},
    {"326", kStaff,
     "from 16: g1 (-16+18f, -45), p24; cycle 6: 0-1: g1 (-16-12f, -46) rev, p22; "
     "2-3: g1 (-16-6f, -54) rev, p23; 4-5: g1 (-16+18f, -45), p24"},
    // Rapid thrusts from overhead; only a long item shows in the thrust.
    {"328", "no item or item kinds 1-7",
     "0-2: g0 (-16, -55), p25; 3-5: p29; 6-8: g0 (-16, -55), p25; 9-11: p29; "
     "12-14: g0 (-16, -55), p25; from 15: p29"},
    {"328", "item kind 11",
     "0-2: g0 (-16, -55), p25; 3-5: g0 (-16+19f, -32), p29; 6-8: g0 (-16, -55), p25; "
     "9-11: g0 (-16+19f, -32), p29; 12-14: g0 (-16, -55), p25; from 15: g0 (-16+19f, -32), p29"},
    {"328", "item kind 12",
     "0-2: g0 (-16, -55), p25; 3-5: g0 (-16+24f, -28), p29; 6-8: g0 (-16, -55), p25; "
     "9-11: g0 (-16+24f, -28), p29; 12-14: g0 (-16, -55), p25; from 15: g0 (-16+24f, -28), p29"},
    {"330", "no item or item kinds 1-7",
     "0-2: g0 (-16, -55), p28; 3-5: p30; 6-8: g0 (-16, -55), p28; 9-11: p30; "
     "12-14: g0 (-16, -55), p28; from 15: p30"},
    {"330", "item kind 11",
     "0-2: g0 (-16, -55), p28; 3-5: g0 (-16+19f, -32), p30; 6-8: g0 (-16, -55), p28; "
     "9-11: g0 (-16+19f, -32), p30; 12-14: g0 (-16, -55), p28; from 15: g0 (-16+19f, -32), p30"},
    {"330", "item kind 12",
     "0-2: g0 (-16, -55), p28; 3-5: g0 (-16+24f, -28), p30; 6-8: g0 (-16, -55), p28; "
     "9-11: g0 (-16+24f, -28), p30; 12-14: g0 (-16, -55), p28; from 15: g0 (-16+24f, -28), p30"},

    // Spins.
    {"332, 353, 354, 373, 429, 431, 442, 457, 473, 474", "always",
     "cycle 12: 0-2: p58; 3-5: p58/1; 6-8: p58/2; 9-11: p58/3"},
    {"333", kShortAll, "0-3: p43, g0 (-16+4f, -40); from 4: p44, g0 (-16+4f, -40)"},
    {"333", kStaff, "0-3: g0 (-16-2f, -44), p43; from 4: g0 (-16-2f, -44), p44"},
    {"334", kShortAll, "g0 (-16+12f, -44), p48"},
    {"334", kStaff, "g0 (-16-2f, -42), p48"},
    {"335", kStaff,
     "p4, g0 (-16-2f, -34) then <17: r1 = random(40), r2 = random(40), cell 3 (-32+r2, -48+r1) plain"},
    {"335", "always",
     "p4, g0 (-16+12f, -36) then <17: r1 = random(40), r2 = random(40), cell 3 (-32+r2, -48+r1) plain"},
    // One character has a pose of its own.
    {"336", "always", "0-3: p55; from 4 and rosterIndex 16: p63; from 4: p64"},
    // The item thrown out turning, a quarter every two frames.
    {"337, 339", kAnyOrNone,
     "p53, t = 10 + trunc(sf / 1.3) then cycle 8: "
     "0: g1 pivoted (16, 24) at (t*f, -20) by 0 facing; 1: g2 pivoted (16, 24) at (t*f, -20) by 0 facing; "
     "2: g1 pivoted (16, 24) at (t*f, -20) by pi/2 facing; 3: g2 pivoted (16, 24) at (t*f, -20) by pi/2 facing; "
     "4: g1 pivoted (16, 24) at (t*f, -20) by pi facing; 5: g2 pivoted (16, 24) at (t*f, -20) by pi facing; "
     "6: g1 pivoted (16, 24) at (t*f, -20) by 3pi/2 facing; 7: g2 pivoted (16, 24) at (t*f, -20) by 3pi/2 facing"},
    {"341, 342", "always", "p86 then " BEAM_SPARKS("4", "-22")},
    {"343, 397, 441", "always", "0-1: p87; 2-3: p88; from 4: p89"},
    {"344, 345, 346", "always", "cycle 20: 0-9: p65; 10-19: p66"},
    {"347", "always",
     "cycle 12: 0-2: p59/1; 3-5: p60/1; 6-8: p60; 9-11: p59 "
     "then cycle 7: <2: cell 5 pivoted (12, 12) at (-12, -28) by 0 plain, "
     "cell 5 pivoted (12, 12) at (12, -28) by pi/2 plain, cell 5 pivoted (12, 12) at (12, -4) by pi plain, "
     "cell 5 pivoted (12, 12) at (-12, -4) by 3pi/2 plain"},
    {"348, 349, 379", kShortAll, "p60, g0 (-16+14f, -49)"},
    {"348, 349, 379", kStaff, "p60, g0 (-16-2f, -43)"},
    {"350", kShortAll, "g0 (-16+12f, -44), p53"},
    {"350", kStaff, "g0 (-16-2f, -42), p53"},
    {"351", kAnyOrNone, "p53, g0 (-16-8f, -32)"},
    {"352", "any item", "p61, g2 (-16+12f, -36)"},
    {"352", "no item", "p53"},
    {"355, 356", "always", "cycle 6: 0-2: p0; 3-5: p0/1"},
    {"357, 358", "always", "cycle 18: 0-2: p50/1; 3-5: p56/1; 6-8: p56; 9-11: p50; 12-14: p43/1; 15-17: p43"},
    {"360", "always", "0-2: p56; 3-5: p55; 6-9: p43; from 10: p67"},
    {"361", "always", "0-9: p12; from 10: p10/1"},

    // Charge finishers: more sparks for a higher charge.
    {"362, 411", "always",
     "0-2: p18; 3-6: p70; from 7: p21 "
     CHARGE_SPARKS("(-4+15f, -33)", "(-4+19f, -30)", "(-4+21f, -24)", "(-4+19f, -17)", "(-4+14f, -12)")},
    {"363", "always",
     "0-2: p71; 3-5: p70; 6-8: p18; from 9: p69 "
     CHARGE_SPARKS("(-4+14f, -12)", "(-4+19f, -17)", "(-4+21f, -24)", "(-4+19f, -30)", "(-4+15f, -33)")},
    {"364, 365", "always", "p76"},
    {"366", "always", "p73"},
    {"367", "always", "0-3: p74; 4-5: p73; 6-9: p74; 10-11: p73; 12-15: p74; from 16: p73"},
    {"368", "item kinds 1-3, 5-7, holding nobody",
     "0-3: p4/1, g0 (-16+12f, -44); from 4: p0, g0 (-16+12f, -44)"},
    {"368", "item kind 4, holding nobody", "0-3: p4/1, g0 (-16-2f, -42); from 4: p0, g0 (-16-2f, -42)"},
    {"368", "item kinds 11-12, holding nobody; or holding a player",
     "0-3: g0 (-16+12f, -44), p4/1; from 4: g0 (-16, -54), p25"},
    {"368", "no item, holding nobody", "0-3: p4/1; from 4: p0"},
    {"369", "always", "p72"},
    {"371, 372", "always", "cycle 7: 0-2: p45; 3-4: p46; 5-6: p47"},
    {"374", kAnyOrNone, "p5, g0 pivoted (16, 24) at (11f, -10) by pi mirrored"},
    {"375", kAnyOrNone, "p4, g0 pivoted (16, 24) at (11f, -10) by pi mirrored"},
    {"376, 377", "always", "p50 then " BEAM_SPARKS("6", "-20")},
    {"378", "always", "0-1: p50/1; 2-3: p56/1; 4-5: p56; 6-7: p50; 8-9: p43/1; from 10: p75"},
    {"380", kAnyOrNone,
     "cycle 12: 0-2: g1 pivoted (16, 24) at (-4f, -30) by 0 mirrored, p77; "
     "3-5: g1 pivoted (16, 24) at (-4f, -18) by pi/2|3pi/2 mirrored, p77; "
     "6-8: g1 pivoted (16, 24) at (-16f, -18) by pi mirrored, p77; "
     "9-11: g1 pivoted (16, 24) at (-16f, -30) by 3pi/2|pi/2 mirrored, p77"},
    {"381, 413, 414", "always", "p78"},
    // Gone from sight: only a ring blinks where the body was.
    {"382, 467", "always", "cycle 10: 0: nothing; cycle 6: 3-5: " RING("14") "; otherwise: " RING("13")},

    // Rushes and evasions.
    {"383, 384", "always", "0-2: p18; 3-6: p80; from 7: p21"},
    {"385", "always", "0-2: p4; 3-8: p81; 9-13: p82; 14-17: p49/2; 18-23: p5/1; from 24: p4"},
    {"386", "always", "0-22: p83; 23-30: p82; 31-34: p77; 35-38: p83; from 39: p84"},
    {"387", "always", "0-7: p28; from 8: p51"},
    {"388", "always", "p67"},
    {"389, 420", "always", "p79"},
    {"390, 391", "always",
     "0-1: p45; 2-3: p46; 4-5: p47; 6-7: p45; 8-9: p46; 10-11: p47; 12-13: p45; 14-15: p46; from 16: p47"},
    {"392, 393", "always",
     "0-1: p87; 2-3: p88; 4-7: p89; 8-9: p87; 10-11: p88; 12-15: p89; 16-17: p87; 18-19: p88; from 20: p89"},
    {"395", "always", "p47"},
    {"396", "always", "0-2: p5; 3-6: p45; 7-9: p46; 10-14: p47; from 15: p5"},
    {"398", "always", "p89"},
    {"400", kShortAll, "g0 (-16+12f, -44), p47"},
    {"400", kStaff, "p47, g0 (-16-2f, -39)"},
    {"401", kShortAll, "p49, g0 (-16+12f, -44)"},
    {"401", kStaff, "p49, g0 (-16-2f, -42)"},
    {"402", kShortAll, "p4, g0 (-16+12f, -36)"},
    {"402", kStaff, "p4, g0 (-16-2f, -34)"},
    {"405", "always", "cycle 3: 0: nothing; 1-2: p85, p85/1"},
    {"406, 407", "always",
     "0-13: p19; 14-16: p19, cell 0 (-4+18f, -37) plain, cell 0 (-4+14f, -32) plain, "
     "cell 0 (-4+22f, -32) plain; from 17: p19"},
    {"408, 412", "always", "0-4: p25; from 5: p52"},
    {"409", "always",
     "cycle 18: 0-2: p50/1; 3-5: p56/1; 6-8: p56; 9-11: p50; 12-14: p43/1; 15-17: p43 "
     "then cycle 2: 0: r1 = random(20), r2 = random(23), cell 0 (-18+r2, -8-r1) plain"},
    {"410", "always", "p92"},
    {"415, 416", "always", "0-2: p57; 3-5: p56/1; 6-11: p47/3; 12-18: p81; 19-20: p2/1; from 21: p50"},
    {"417, 475", "always", "0-3: p4; 4-7: p43; 8-9: p44; from 10: p44/1"},
    {"418", "always",
     "p8, ra = random(16), rb = random(16), cell 0 (-8f-rb, -8-ra) plain, "
     "ra = random(16), rb = random(16), cell 0 (-8f-rb, -8-ra) plain"},
    {"419", "always", "p8"},

    // The stretching thrust: each kind of item rides on the end of the arm.
    {"422", kStaff,
     "0-4: g1 (-16, -55) rev, p25; " STRETCH("5", "g1 (-16+trunc(f*(d+10)), -40)", "p29")},
    {"422", "item kind 11",
     "0-4: g0 (-16, -55), p25; " STRETCH("5", "g0 (-16+trunc(f*(d+10)), -32) facing", "p29")},
    {"422", "item kind 12",
     "0-4: g0 (-16, -55), p25; " STRETCH("5", "g0 (-16+trunc(f*(d+10)), -27)", "p29")},
    {"422", kAnyOrNone,
     "0-4: g0 (-16, -55), p25; " STRETCH("5", "g1 (-16+trunc(f*(d+10)), -40)", "p29")},
    {"423", kStaff,
     "0-6: g1 (-16, -55) rev, p28; " STRETCH("7", "g1 (-16+trunc(f*(d+10)), -40)", "p30")},
    {"423", "item kind 11",
     "0-6: g0 (-16, -55), p28; " STRETCH("7", "g0 (-16+trunc(f*(d+10)), -32) facing", "p30")},
    {"423", "item kind 12",
     "0-6: g0 (-16, -55), p28; " STRETCH("7", "g0 (-16+trunc(f*(d+10)), -27)", "p30")},
    {"423", kAnyOrNone,
     "0-6: g0 (-16, -55), p28; " STRETCH("7", "g1 (-16+trunc(f*(d+10)), -40)", "p30")},

    // Air and landing attacks, ground combos, counters and stances.
    {"424", "always", "cycle 12: 0-2: p59/1; 3-5: p60/1; 6-8: p60; 9-11: p59"},
    // Blinks on odd frames that are not a multiple of three.
    {"425", "always", "cycle 6: 1: nothing; 5: nothing; otherwise: p50"},
    {"426, 427", "always", "cycle 12: 0-1: p86; 2-3: p100; 4-5: p101; 6-7: p39; 8-9: p102; 10-11: p103"},
    {"428", "always", "cycle 28: 0-6: p86; 7-13: p90; 14-20: p86; 21-27: p91 then " BEAM_SPARKS("4", "-22")},
    {"432", "always", "cycle 6: 0-2: p14; 3-5: p15"},
    {"433", "always",
     "cycle 9: 0-2: p55, cell 17 (-12+20f, -26); 3-5: p55, cell 18 (-12+20f, -26); "
     "6-8: p55, cell 19 (-12+20f, -26)"},
    {"434", "always", "0-3: p50; 4-7: p43; 8-9: p44; from 10: p67"},
    {"435", "always", "p10"},
    {"437, 438", kAnyOrNone,
     "0-2: g1 pivoted (16, 16) at (-14f, -23) by 3pi/2|5pi/2 facing, p19; "
     "from 3, cycle 12: 0-2: g1 pivoted (16, 16) at (4f, -34) by 0 facing, p0; "
     "3-5: g1 pivoted (16, 16) at (11f, -16) by 5pi/2|3pi/2 facing, p0/2; "
     "6-8: g1 pivoted (16, 16) at (-2f, -6) by pi facing, p0/2; "
     "9-11: g1 pivoted (16, 16) at (-14f, -23) by 3pi/2|5pi/2 facing, p0"},
    {"439, 440", "always", "p69"},
    {"444", "always",
     "cycle 12: 0-2: p53, cell 27 pivoted (8, 8) at (20f, -24) by 0; "
     "3-5: p53, cell 27 pivoted (8, 8) at (24f, -20) by 5pi/2|3pi/2; "
     "6-8: p53, cell 27 pivoted (8, 8) at (20f, -16) by pi; "
     "9-11: p53, cell 27 pivoted (8, 8) at (16f, -20) by 3pi/2|5pi/2"},
    {"445, 468", "always", "p50"},
    {"446", kStaff, "from 26: p4, g0 (-16-2f, -34); cycle 3: 0: nothing; otherwise: p50, g0 (-16-2f, -44)"},
    {"446", "always", "from 26: p4, g0 (-16+12f, -36); cycle 3: 0: nothing; otherwise: g0 (-16+12f, -44), p50"},
    {"447", "always", "p97"},
    {"449, 455", "always", "0-12: p98; 13-17: p99; from 18: p99/1"},
    {"450", "always", "0-11: p11; from 12: p10/1"},
    {"451, 452", "always",
     "0-1: p102; 2-4: p105; 5-6: p104; 7-9: p105; 10-11: p102; 12-14: p105; 15-16: p104; "
     "17-19: p105; from 20: p102"},
    {"453", "always", "0-2: p58; 3-5: p58/1; 6-8: p58/2; 9-11: p58/3; 12-14: p22; 15-16: p23; from 17: p24"},
    {"454", "always",
     "0-3: p3/1, p47/2; 4-6: p5, p47/2; 7-8: p47/2; 9-10: p49/2; 11-12: p49/1; 13-14: p47/1; from 15: p5"},
    {"456", "always",
     "cycle 12: 0-2: cell 28 pivoted (12, 12) at (10f, -20) by 3pi/2|pi/2, p58; "
     "3-5: cell 28 pivoted (12, 12) at (10f, 0) by 0, p58/1; "
     "6-8: cell 28 pivoted (12, 12) at (-10f, 0) by pi/2|3pi/2, p58/2; "
     "9-11: cell 28 pivoted (12, 12) at (-10f, -20) by pi, p58/3"},
    {"461, 462", "always", "p106 then " BEAM_SPARKS("10", "-22")},
    {"463", "always", "p106"},
    {"464", kShortAll, "g0 (-16+12f, -44), p52"},
    {"464", kStaff, "g0 (-16-2f, -42), p52"},
    {"465", "item kinds 1-3, 5-7", "p84, g0 (-16-5f, -46)"},
    {"465", "item kinds 4, 11-12", "p84, g0 (-16-6f, -41)"},
    {"469, 470", "always", "cycle 18: 0-2: p56; 3-5: p29; 6-8: p57; 9-11: p57/1; 12-14: p29/1; 15-17: p56/1"},
    {"471", "always", "cycle 12: 0-5: p29; 6-11: p30"},
    {"476", "always", "from 21: p76; cycle 6: 1: nothing; 5: nothing; otherwise: p76"},
    {"477", "always", "0-5: p48/3; 6-8: p47/5; 9-11: p49/3; 12-14: p49/4; 15-25: p47/6; from 26: p81"},
    {"479", "always", "0-2: p12; from 3: p13"},
    {"480", kShortAll,
     "0-4: p10, g0 (-16+12f, -44); from 5: p10/1, g0 pivoted (16, 16) at (-12f, -4) by pi facing"},
    {"480", kStaff, "0-4: p10, g0 (-16-2f, -42); from 5: p10/1, g0 pivoted (16, 16) at (-2+2f, -6) by pi"},
    {"481", kShortAll, "p10/1, g0 pivoted (16, 16) at (-12f, -4) by pi facing"},
    {"481", kStaff, "p10/1, g0 pivoted (16, 16) at (-2+2f, -6) by pi"},

    // Spell moves: a burst of eight sparks flying apart.
    {"1001", kAnyOrNone,
     "0-1: p50/1; 2-3: p56; 4-5: p56/1; 6-7: p50/2; 8-9: p43/1; from 10: p20, g1 (-16+18f, -45) facing "
     "then to 22, cycle 4: <2: a = trunc(0.75*sf), b = trunc(0.5*sf), c = trunc(1.4*sf), "
     "cell 23 (-8+2sf, -24) plain, cell 23 (-8-2sf, -24) plain, cell 23 (-8, -24+a) plain, "
     "cell 23 (-8, -24-a) plain, cell 23 (-8+c, -24+b) plain, cell 23 (-8-c, -24+b) plain, "
     "cell 23 (-8+c, -24-b) plain, cell 23 (-8-c, -24-b) plain"},
    {"1003", "always", "0-4: p61; from 5: p62"},
};

#undef BEAM_SPARKS
#undef CHARGE_SPARKS
#undef RING
#undef STRETCH

}  // namespace

// Hands out the whole table without copying; the array is static, so the span stays valid. Its
// states don't occur in the armed table, so the two can be searched in either order, but they
// aren't independent: 394 is drawn "as state 201" and 359 "as state 171", so editing those armed
// rows changes these skills too. In 1001 the sparks spread by frame: at 12, a = 9, b = 6 and c =
// 16, giving x -8±24 for the level pair. In 418 ra and rb are rolled again before the second
// spark, or both would land on one spot.
std::span<const ActorDrawRow> SkillStateDrawRows() { return kRows; }

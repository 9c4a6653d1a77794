// How the actor drawer draws states 0..99 (standing, moving, the race's own states, hit
// reactions and downs), as rows of state, condition and drawing that the drawing reads
// and the drawing tests check.
#include "core/actor_drawing.h"

namespace {

// Forms a set with kStaff, kLongOrHolding and kBare: states 0, 1 and 2 use all four, and no two of
// them match at once. Kind 4 is left out because kStaff places it elsewhere. In the state 0 row,
// -16+12f is -4 facing right and -28 facing left, so the item moves to the other side of the body
// as the character turns.
constexpr const char* kShort = "item kinds 1-3, 5-7, holding nobody";
// Wider than kShort in two ways: it takes kinds 8-12 as well, and it does not ask whether a player
// is held. States using it draw kinds 11-12 at the same place as the short kinds; in state 61,
// kind 11 gets p6 with g0 at (-16+12f, -44), just as kind 1 does.
constexpr const char* kShortAll = "item kinds 1-3, 5-12";
// Differs from kShort mainly in placement: in state 0, -16-2f gives -18 facing right and -14
// facing left, and -42 sits two pixels lower than -44. A change to the timing of a kShort row
// usually has to be made in its kStaff row too, or the two go out of step.
constexpr const char* kStaff = "item kind 4, holding nobody";
// Pairs with kShortAll and, like it, leaves holding untested. The pairs may differ in picture as
// well as in place: states 13, 29 and 92 take g1 here but g0 for the other kinds.
constexpr const char* kStaffAll = "item kind 4";
// The part after the semicolon ignores the item, so a character holding a player lands here with
// kind 1, kind 4 or nothing in hand. With nothing in hand the g0 step is skipped and the pose
// alone is drawn. These rows mostly list g0 before the pose, so the body is painted over the item.
constexpr const char* kLongOrHolding = "item kinds 11-12, holding nobody; or holding a player";
// Must keep "holding nobody": without it, an empty-handed character holding a player would match
// both this and kLongOrHolding.
constexpr const char* kBare = "no item, holding nobody";

// Ability 72's state 1 row can follow the plain ones because ability rows are tried first;
// carrying an item, that character falls back to the plain rows. In states 45-47 the second cycle
// key replaces the first for the spans after it: sf 26 gives 26 mod 24 = 2, so p1080; sf 30 gives
// 6, which misses 0-5, then 30 mod 26 = 4, so p1086. The pattern repeats after 312 frames. State
// 49's "no item" row still draws g1 from sf 12, since its condition names "no item"; "always" rows
// such as 42 draw g1 only while an item is carried.
constexpr ActorDrawRow kRows[] = {
    {"0, 33", kShort, "p0, g0 (-16+12f, -44)"},
    {"0, 33", kStaff, "p0, g0 (-16-2f, -42)"},
    {"0, 33", kLongOrHolding, "g0 (-16, -54), p25"},
    {"0, 33", kBare, "p0"},

    {"1, 8", kShort,
     "cycle 28: 0-6: p0, g0 (-16+12f, -44); 7-13: p1, g0 (-16+12f, -45); "
     "14-20: p0, g0 (-16+12f, -44); 21-27: p2, g0 (-16+12f, -45)"},
    {"1, 8", kStaff,
     "cycle 28: 0-6: p0, g0 (-16-2f, -42); 7-13: p1, g0 (-16-2f, -43); "
     "14-20: p0, g0 (-16-2f, -42); 21-27: p2, g0 (-16-2f, -43)"},
    {"1, 8", kLongOrHolding,
     "cycle 28: 0-6: g0 (-16, -54), p25; 7-13: g0 (-16, -55), p26; "
     "14-20: g0 (-16, -54), p25; 21-27: g0 (-16, -55), p27"},
    {"1, 8", kBare, "cycle 28: 0-6: p0; 7-13: p1; 14-20: p0; 21-27: p2"},
    {"1", "ability 72; no item, holding nobody",
     "cycle 36: 0-8: p93; 9-17: p94; 18-26: p93; 27-35: p95"},

    {"2, 3, 35", kShort, "cycle 12: 0-5: p0, g0 (-16+12f, -44); 6-11: p3, g0 (-16+12f, -45)"},
    {"2, 3, 35", kStaff, "cycle 12: 0-5: p0, g0 (-16-2f, -42); 6-11: p3, g0 (-16-2f, -43)"},
    {"2, 3, 35", kLongOrHolding, "cycle 12: 0-5: g0 (-16, -54), p25; 6-11: g0 (-16, -55), p28"},
    {"2, 3, 35", kBare, "cycle 12: 0-5: p0; 6-11: p3"},

    {"5", kShortAll, "p1040, g0 (-16+6f, -48)"},
    {"5", kStaffAll, "p1040, g0 (-16-12f, -42)"},

    {"6, 7, 81", kShortAll, "p4, g0 (-16+12f, -36)"},
    {"6, 7, 81", kStaffAll, "p4, g0 (-16-2f, -34)"},

    {"11, 12, 17, 18, 20, 21", kShort,
     "0-3: p4/1, g0 (-16+12f, -44); from 4: p5, g0 (-16+12f, -44)"},
    {"11, 12, 17, 18, 20, 21", kStaff, "0-3: p4/1, g0 (-16-2f, -42); from 4: p5, g0 (-16-2f, -42)"},
    {"11, 12, 17, 18, 20, 21", kLongOrHolding,
     "0-3: g0 (-16+12f, -44), p4/1; from 4: g0 (-16, -54), p28"},
    {"11, 12, 17, 18, 20, 21", kBare, "0-3: p4/1; from 4: p5"},

    // Climbing animates by height, not by time.
    {"13", kStaffAll,
     "zmod 10: <5: g1 (-16-8f, -52-4f) facing, p33; otherwise: g1 (-16-8f, -52+4f) facing, p33/1"},
    {"13", kShortAll,
     "zmod 10: <5: g0 (-16-8f, -52-4f) facing, p33; otherwise: g0 (-16-8f, -52+4f) facing, p33/1"},
    {"13", "no item", "zmod 10: <5: p33; otherwise: p33/1"},
    {"14", "always", "p110"},

    {"26, 27", kShort,
     "cycle 24: 0-4: p1070, g0 top 32x28 (-16+12f, -44); 5-10: p1070/1, g0 top 32x28 (-16+12f, -43); "
     "11-16: p1070/2, g0 top 32x28 (-16+12f, -42); 17-23: p1070/1, g0 top 32x28 (-16+12f, -43)"},
    {"26, 27", kStaff,
     "cycle 24: 0-4: p1070, g0 top 32x27 (-16-2f, -42); 5-10: p1070/1, g0 top 32x27 (-16-2f, -41); "
     "11-16: p1070/2, g0 top 32x27 (-16-2f, -40); 17-23: p1070/1, g0 top 32x27 (-16-2f, -41)"},
    {"26, 27", kLongOrHolding,
     "cycle 24: 0-4: g0 (-16, -54), p1074; 5-10: g0 (-16, -53), p1074/1; "
     "11-16: g0 (-16, -52), p1074/2; 17-23: g0 (-16, -53), p1074/1"},
    {"26", kBare, "cycle 24: 0-4: p1070; 5-10: p1070/1; 11-16: p1070/2; 17-23: p1070/1"},
    {"27", kBare, "cycle 24: 0-4: p1066; 5-10: p1067; 11-16: p1064; 17-23: p1065"},

    {"28, 65, 69, 71, 76", kShortAll, "p10, g0 (-16+12f, -44)"},
    {"28, 65, 69, 71, 76", kStaffAll, "p10, g0 (-16-2f, -42)"},
    {"29, 66, 72, 86, 87, 88", kShortAll, "p11, g0 (-16+9f, -48)"},
    {"29, 66, 72, 86, 87, 88", kStaffAll, "p11, g1 (-16+9f, -48)"},
    {"30", "always",
     "0: p1074; 1-3: p1074/1; 4-7: p1074/3; 8-11: p1074/4; 12-19: nothing; from 20: p1070/3"},

    {"36, 41", "item kinds 1-7",
     "cycle 10: 0-4: g1 top 32x32 (-16+19f, -30), p1087; 5-9: g1 top 32x32 (-16+19f, -29), p1088"},
    {"36, 41", "item kinds 11-12",
     "cycle 10: 0-4: g1 top 32x32 (-16+14f, -40), p1097; 5-9: g1 top 32x32 (-16+14f, -39), p1098"},
    {"36, 41", "no item", "cycle 26: 0-6: p1080; 7-11: p1081; 12-25: p1082"},
    {"37", "always", "0-6: p1080; 7-11: p1081; from 12: p1082"},
    // Entered only while an item is carried.
    {"38", "no item or item kinds 1-7",
     "cycle 10: 0-4: g1 top 32x32 (-16+19f, -30), p1087; 5-9: g1 top 32x32 (-16+19f, -29), p1088"},
    {"38", "item kinds 11-12",
     "cycle 10: 0-4: g1 top 32x32 (-16+14f, -40), p1097; 5-9: g1 top 32x32 (-16+14f, -39), p1098"},
    {"39", "always",
     "cycle 10: 0-4: g1 top 32x32 (-16+10f, -47), p1090; 5-9: g1 top 32x32 (-16+10f, -47), p1091"},
    {"40", "always",
     "0-7: g1 top 32x32 (-16+9f, -42), p1092; from 8: g1 top 32x32 (-16+9f, -42), p1093"},
    {"42", "always", "p1084, g1 top 32x32 (-16+20f, -28)"},
    {"43", "always", "p1083"},
    {"44", "always", "cycle 8: 0-3: p1083; 4-7: nothing"},

    // The two moduli drift against each other, so the stroke is irregular.
    {"45, 46, 47", "no item",
     "cycle 24: 0-5: p1080; cycle 26: 0-11: p1086; 12-17: p1081; otherwise: p1085"},
    {"45, 46, 47", "item kinds 1-7",
     "cycle 24: 0-5: g1 top 32x32 (-16+19f, -30), p1087; "
     "cycle 26: 0-11: g1 top 32x32 (-16+19f, -29), p1086; 12-17: g1 top 32x32 (-16+19f, -30), p1081; "
     "otherwise: g1 top 32x32 (-16+19f, -29), p1085"},
    {"45, 46, 47", "item kinds 11-12",
     "cycle 24: 0-5: g1 top 32x32 (-16+14f, -40), p1097; "
     "cycle 26: 0-11: g1 top 32x32 (-16+14f, -39), p1086; 12-17: g1 top 32x32 (-16+14f, -40), p1081; "
     "otherwise: g1 top 32x32 (-16+14f, -39), p1085"},
    {"48", "always",
     "cycle 24: 0-5: g1 top 32x32 (-16+10f, -47), p1090; 6-11: g1 top 32x32 (-16+10f, -47), p1094; "
     "12-17: g1 top 32x32 (-16+10f, -47), p1091; 18-23: g1 top 32x32 (-16+10f, -47), p1095"},
    {"49", "item kind 1",
     "0-1: p1080; 2-11: g0 pivoted (16, 24) at (14f, 8) by pi mirrored, p1083; "
     "from 12: g1 top 32x32 (-16+21f, -44), p1097"},
    {"49", "item kinds 2-7",
     "0-1: p1080; 2-11: g1 pivoted (16, 24) at (14f, 8) by pi mirrored, p1083; "
     "from 12: g1 top 32x32 (-16+21f, -44), p1097"},
    {"49", "item kinds 11-12",
     "0-1: p1080; 2-11: g2 top 32x32 (-16, -40) facing, p1083; "
     "from 12: g1 top 32x32 (-16+21f, -44), p1097"},
    {"49", "no item", "0-1: p1080; 2-11: p1083; from 12: g1 top 32x32 (-16+21f, -44), p1097"},

    {"51, 56", "always", "p4"},
    {"61", kShortAll, "p6, g0 (-16+12f, -44)"},
    {"61", kStaffAll, "p6, g0 (-16-2f, -42)"},
    {"62", kShortAll, "p7, g0 (-16+12f, -44)"},
    {"62", kStaffAll, "p7, g0 (-16-2f, -42)"},
    {"63", kShortAll, "p8, g0 (-16+12f, -44)"},
    {"63", kStaffAll, "p8, g0 (-16-3f, -38)"},
    {"64", "always", "cycle 12: 0-5: p8; 6-11: p9"},
    {"67", kShortAll, "g2 (-16-12f, -34) rev, p12"},
    {"67", kStaffAll, "g2 (-16-20f, -32) rev, p12"},
    {"68", "always", "p13"},
    {"73", "always", "cycle 2: 0: p31; 1: p32"},
    {"92", kShortAll, "p1041, g0 (-16+9f, -48)"},
    {"92", kStaffAll, "p1041, g1 (-16+9f, -48)"},
    {"98", "always", "cycle 8: 0-3: p12; 4-7: nothing"},
};

}  // namespace

// The span takes its length from the array, so a row added to kRows is picked up with no count to
// update. It owns nothing, but stays valid for the whole run because the rows and the string
// literals they point to have static storage. The compiler does not check the notation inside
// those strings; CheckDrawRow does that for a single row, and CheckDrawTables for whole tables.
std::span<const ActorDrawRow> BasicStateDrawRows() { return kRows; }

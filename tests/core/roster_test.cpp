/*
 * Checks the roster tables against the rules they must keep: attribute words within their ranges,
 * drawable names, ability codes and dialogue. Several tests walk the roster from 0 to kRosterSize
 * - 1, and others try indices outside it, which must give zeros, placeholder names or the default
 * dialogue. Attributes and abilities come in two slot groups: slots up to 1 read the captain's
 * data, 2 to 5 the member's. Roster 44 is the exception, as its attributes are drawn anew on
 * loading, so the tests that load attributes run on the fixture with its fixed seed.
 */
#include "core/roster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "core/font.h"
#include "support/headless_fixture.h"

namespace {

// Every character has a glyph of the bitmap font, or is the full-width space.
bool Drawable(const std::u16string& text) {
  return std::all_of(text.begin(), text.end(),
                     [](char16_t c) { return c == u'　' || LookUpGlyph(c).glyph >= 0; });
}

// Both ends belong to the range.
struct Range {
  int low, high;
};

// Words 0..12 by slot group, then the shared words 13..33.
constexpr Range kCaptainRanges[13] = {{99, 255}, {0, 4}, {0, 3}, {1, 3},  {0, 3},  {0, 3}, {0, 3},
                                      {3, 16},   {3, 16}, {1, 14}, {1, 36}, {4, 16}, {0, 99}};
constexpr Range kMemberRanges[13] = {{99, 255}, {0, 3}, {0, 3}, {0, 3},  {0, 3},  {0, 3}, {0, 3},
                                     {1, 14},   {1, 12}, {1, 11}, {1, 24}, {2, 13}, {0, 60}};
constexpr Range kSharedRanges[21] = {
    {0, 3}, {0, 3}, {1, 7}, {1, 23}, {1, 7},                                  // 13..17
    {0, 5}, {0, 14}, {0, 14}, {2, 14}, {3, 30}, {0, 14},                      // 18..23
    {0, 3}, {0, 3}, {0, 3}, {0, 5}, {0, 3}, {0, 3}, {0, 3},                   // 24..30
    {0, 3}, {0, 12}, {3, 29}};                                                // 31..33

// 0 stands for no favourite; 8, 9 and 10 are not item kinds although 11 and 12 are.
bool IsItemKindOrNone(int kind) { return kind == 0 || (kind >= 1 && kind <= 7) || kind == 11 || kind == 12; }

// A few loads of 44 see all its variants; other characters are the same every time.
std::vector<CharacterAttributes> Loads(int16_t roster, int16_t slot) {
  // Roster 44 gets 60 records and the others one. The count depends on the roster alone, so
  // captain and member lists have the same length and can be walked with one index.
  std::vector<CharacterAttributes> out(roster == 44 ? 60 : 1);
  for (auto& record : out) LoadCharacterAttributes(roster, record, slot);
  return out;
}

// The fixture's fixed seed makes roster 44's draws repeatable.
using RosterTest = HeadlessTest;

TEST_F(RosterTest, EveryCharacterKeepsTheRosterRules) {
  std::set<std::u16string> names;
  for (int16_t r = 0; r < kRosterSize; ++r) {
    SCOPED_TRACE("roster " + std::to_string(r));
    const std::u16string name = GetCharacterName(r);
    EXPECT_FALSE(name.empty());
    // size() counts UTF-16 units, the same unit Drawable looks up, so one unit stands for one
    // cell.
    EXPECT_LE(name.size(), 8u) << Utf8(name) << " is wider than 8 cells";
    EXPECT_TRUE(Drawable(name)) << Utf8(name) << " has a character the font cannot draw";
    // insert reports false in second when the name is already in the set, which catches a name
    // shared with an earlier roster index.
    EXPECT_TRUE(names.insert(name).second) << Utf8(name) << " is used twice";

    const auto captains = Loads(r, 0);
    const auto members = Loads(r, 3);
    for (size_t k = 0; k < captains.size(); ++k) {
      const int16_t* c = captains[k].words;
      const int16_t* m = members[k].words;
      for (int w = 0; w < 13; ++w) {
        EXPECT_GE(c[w], kCaptainRanges[w].low) << "captain word " << w;
        EXPECT_LE(c[w], kCaptainRanges[w].high) << "captain word " << w;
        EXPECT_GE(m[w], kMemberRanges[w].low) << "member word " << w;
        EXPECT_LE(m[w], kMemberRanges[w].high) << "member word " << w;
      }
      // The shared table starts at word 13, so word 13 reads entry 0 and word 33 reads entry 20.
      // Captain and member must agree here for roster 44 too, since its draws leave these words
      // alone.
      for (int w = 13; w < kAttributeWords; ++w) {
        EXPECT_GE(c[w], kSharedRanges[w - 13].low) << "shared word " << w;
        EXPECT_LE(c[w], kSharedRanges[w - 13].high) << "shared word " << w;
        EXPECT_EQ(c[w], m[w]) << "captain and member differ in shared word " << w;
      }
      EXPECT_TRUE(IsItemKindOrNone(c[kAttrFavouriteItemKind]))
          << "favourite item kind " << c[kAttrFavouriteItemKind] << " is no item kind";
      // Roster 44 draws captain and member builds apart: only its fixed words compare.
      for (int w = 0; w < 12; ++w) {
        if (r == 44 && w != 0 && w != 6 && w != 11) continue;
        EXPECT_GE(c[w], m[w]) << "member above captain in word " << w;
      }
    }
    // Slots 0 and 1 (and below) share the captain record, 2..5 the member record.
    if (r != 44) {
      // Slot 0 was loaded above, so these are the other end of the captain group and a slot below
      // it.
      for (int16_t slot : {-1, 1}) {
        CharacterAttributes same;
        LoadCharacterAttributes(r, same, slot);
        EXPECT_TRUE(std::equal(same.words, same.words + kAttributeWords, captains[0].words));
      }
      // 2 and 5 are the two ends of the member group; slot 3 was loaded above.
      for (int16_t slot : {2, 5}) {
        CharacterAttributes same;
        LoadCharacterAttributes(r, same, slot);
        EXPECT_TRUE(std::equal(same.words, same.words + kAttributeWords, members[0].words));
      }
    }
  }
}

// Exact values for one character catch swapped or shifted words that would still lie within the
// ranges. The captain is read through slot 0 and the member through slot 2, and both must show the
// same shared row.
TEST_F(RosterTest, FirstCharacterHasItsFixedRows) {
  const std::array<int16_t, 13> captain = {240, 2, 2, 3, 1, 3, 3, 11, 10, 11, 10, 12, 0};
  const std::array<int16_t, 13> member = {200, 1, 2, 2, 1, 3, 3, 9, 7, 8, 6, 10, 0};
  const std::array<int16_t, 21> shared = {2, 1, 7, 5, 3, 1, 9, 6, 9, 20, 12,
                                          2, 2, 2, 4, 1, 3, 1, 2, 1, 9};
  CharacterAttributes c, m;
  LoadCharacterAttributes(0, c, 0);
  LoadCharacterAttributes(0, m, 2);
  for (int w = 0; w < 13; ++w) {
    EXPECT_EQ(c.words[w], captain[w]) << "captain word " << w;
    EXPECT_EQ(m.words[w], member[w]) << "member word " << w;
  }
  for (int w = 13; w < kAttributeWords; ++w) {
    EXPECT_EQ(c.words[w], shared[w - 13]) << "shared word " << w;
    EXPECT_EQ(m.words[w], shared[w - 13]) << "shared word " << w;
  }
}

TEST_F(RosterTest, Roster44DrawsOneOfThreeBuildsOnEveryLoad) {
  // The words a draw may change. The columns of variants follow this list, so column 5 is word 7
  // and not word 5.
  constexpr int kWords[9] = {1, 2, 3, 4, 5, 7, 8, 9, 10};
  const int16_t variants[2][3][9] = {
      {{2, 2, 1, 2, 2, 11, 11, 10, 10}, {1, 2, 2, 3, 3, 9, 9, 9, 9}, {3, 3, 2, 1, 2, 7, 7, 7, 7}},
      {{1, 1, 1, 1, 2, 9, 9, 8, 8}, {1, 0, 1, 2, 2, 7, 7, 7, 7}, {2, 2, 2, 1, 1, 5, 5, 4, 4}},
  };
  for (int group = 0; group < 2; ++group) {
    SCOPED_TRACE(group == 0 ? "captain" : "member");
    const int16_t slot = group == 0 ? 1 : 4;
    std::set<int> seen;
    // One load serves as the reference for the words that must not change between draws.
    CharacterAttributes first;
    LoadCharacterAttributes(44, first, slot);
    for (int call = 0; call < 90; ++call) {
      CharacterAttributes record;
      LoadCharacterAttributes(44, record, slot);
      // The three builds of a group differ from one another, so at most one can match a record,
      // and -1 remains when none does.
      int match = -1;
      for (int v = 0; v < 3; ++v) {
        bool same = true;
        for (int k = 0; k < 9; ++k) same = same && record.words[kWords[k]] == variants[group][v][k];
        if (same) match = v;
      }
      // ASSERT stops the test here; otherwise -1 would enter seen and count as one of the three
      // builds.
      ASSERT_NE(match, -1) << "load " << call << " matches none of the three builds";
      seen.insert(match);
      // The words outside the variant stay put.
      for (int w : {0, 6, 11, 12}) EXPECT_EQ(record.words[w], first.words[w]) << "word " << w;
      for (int w = 13; w < kAttributeWords; ++w) EXPECT_EQ(record.words[w], first.words[w]);
    }
    EXPECT_EQ(seen.size(), 3u) << "90 loads should show every build";
  }
}

TEST_F(RosterTest, IndicesOutsideTheRosterLoadAllZero) {
  for (int16_t roster : {-1, 59, 60, 61, 200, -32768}) {
    for (int16_t slot : {0, 1, 2, 5}) {
      CharacterAttributes record;
      // The record is filled with 77 first, so a zero found afterwards must have been written by
      // the load and cannot be a leftover.
      std::fill(record.words, record.words + kAttributeWords, int16_t{77});
      LoadCharacterAttributes(roster, record, slot);
      for (int w = 0; w < kAttributeWords; ++w) {
        EXPECT_EQ(record.words[w], 0) << "roster " << roster << " slot " << slot << " word " << w;
      }
    }
  }
}

// 59 and 61 share the placeholder name while 60, between them, has its own. 0xFFFFFFFF is what -1
// becomes as an unsigned 32-bit index. Among the teams, 11 to 14 name the four players, and the
// values on both sides of that run give an empty text.
TEST(RosterNames, SpecialIndices) {
  EXPECT_EQ(GetCharacterName(59), u"？？？");
  EXPECT_EQ(GetCharacterName(61), u"？？？");
  EXPECT_EQ(GetCharacterName(0xFFFFFFFFu), u"？？？");
  EXPECT_EQ(GetCharacterName(60), u"らんだむ");
  for (int16_t team : {8, 9, 10, 15, -1}) {
    EXPECT_EQ(GetTeamName(team), u"") << "team " << team;
    EXPECT_EQ(GetTeamShortName(team), u"") << "team " << team;
  }
  const char16_t* players[4] = {u"ぷれいやー１", u"ぷれいやー２", u"ぷれいやー３", u"ぷれいやー４"};
  for (int16_t k = 0; k < 4; ++k) {
    EXPECT_EQ(GetTeamName(11 + k), players[k]);
    EXPECT_EQ(GetTeamShortName(11 + k), players[k]);
  }
}

TEST(RosterNames, TeamNamesFitTheirScreens) {
  for (int16_t team = 0; team < kTeamCount; ++team) {
    SCOPED_TRACE("team " + std::to_string(team));
    const std::u16string full = GetTeamName(team);
    const std::u16string shortName = GetTeamShortName(team);
    EXPECT_FALSE(full.empty());
    EXPECT_LE(full.size(), 14u) << Utf8(full);
    // The character select writes the full name beside the figure: 8 cells keep clear of it.
    EXPECT_LE(full.size(), 8u) << Utf8(full) << " runs into the character select's figure";
    EXPECT_LE(shortName.size(), 8u) << Utf8(shortName);
    EXPECT_TRUE(Drawable(full)) << Utf8(full);
    EXPECT_TRUE(Drawable(shortName)) << Utf8(shortName);
    // Teams 1, 3 and 5 are the ones with a separate short name. Comparing the two truth values
    // also fails when another team gains one.
    const bool shortened = team == 1 || team == 3 || team == 5;
    EXPECT_EQ(full != shortName, shortened) << Utf8(full) << " / " << Utf8(shortName);
  }
}

// Returns the codes for a slot and roster index. The array starts at -9, which is no code, so an
// entry that GetAbilityCodes leaves unwritten shows up instead of passing for 0.
std::vector<int16_t> Codes(int16_t slot, int16_t roster) {
  int16_t codes[kAbilityCodesPerCharacter];
  std::fill(codes, codes + kAbilityCodesPerCharacter, int16_t{-9});
  GetAbilityCodes(codes, slot, roster);
  return std::vector<int16_t>(codes, codes + kAbilityCodesPerCharacter);
}

// Members get a shortened list: roster 12 loses its fifth code, 54, in slot 3, and roster 1 keeps
// two of four in slot 2. Slot -1 reads as the captain. Roster 56 has no codes although it lies
// inside the roster, so an empty list does not mean a bad index.
TEST(RosterAbilities, Cases) {
  struct Case {
    int16_t roster, slot;
    std::vector<int16_t> codes;
  };
  const Case cases[] = {
      {12, 0, {64, 3, 65, 34, 54}}, {12, 3, {64, 3, 65, 34, 0}}, {1, 1, {53, 54, 55, 127, 0}},
      {1, 2, {53, 54, 0, 0, 0}},    {9, -1, {7, 31, 106, 0, 0}}, {38, 0, {87, 86, 131, 0, 0}},
      {8, 0, {61, 0, 0, 0, 0}},     {56, 0, {0, 0, 0, 0, 0}},    {59, 0, {0, 0, 0, 0, 0}},
      {60, 1, {0, 0, 0, 0, 0}},     {-1, 0, {0, 0, 0, 0, 0}},    {58, 5, {123, 0, 0, 0, 0}},
      {0, 0, {6, 52, 51, 0, 0}},    {54, 4, {54, 15, 0, 0, 0}},  {55, 0, {120, 121, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Codes(c.slot, c.roster), c.codes) << "roster " << c.roster << " slot " << c.slot;
  }
}

// Each code from 1 to 131 must either appear with some captain or stand in the unused list, never
// both. Collecting the captains' codes is enough, because a member's nonzero codes are checked to
// equal the captain's at the same position.
TEST(RosterAbilities, CodesCoverEverythingButTheUnusedOnes) {
  const std::set<int> unused = {25, 26, 36, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 85, 125};
  std::set<int> seen;
  for (int16_t r = 0; r < kRosterSize; ++r) {
    const auto captain = Codes(0, r);
    const auto member = Codes(2, r);
    for (int k = 0; k < kAbilityCodesPerCharacter; ++k) {
      // A member's codes are the start of the captain's list.
      if (member[k] != 0) {
        EXPECT_EQ(member[k], captain[k]) << "roster " << r;
      }
      if (captain[k] != 0) seen.insert(captain[k]);
    }
  }
  for (int code = 1; code <= 131; ++code) {
    // Both sides are truth values, so this fails for a used code listed as unused and for a
    // missing code not listed.
    EXPECT_EQ(seen.count(code) == 0, unused.count(code) == 1) << "code " << code;
  }
}

TEST(RosterDialogue, BaseSetMembership) {
  // Row s lists the characters of set s + 1; whoever is in no row belongs to set 7, and so does an
  // index outside the roster. The rows hold 35 characters, which leaves 24 of the 59 for the
  // default.
  const std::vector<std::vector<int16_t>> members = {
      {1, 7, 9, 14, 18, 25, 32, 33, 42, 46, 50, 51}, {2, 8, 13, 27, 34, 38, 54}, {6},
      {11, 19, 30, 44, 52, 58}, {15, 20, 36, 47, 48}, {21, 24, 39, 49}};
  int defaults = 0;
  for (int16_t r = -3; r < 64; ++r) {
    int16_t expected = 7;
    for (size_t s = 0; s < members.size(); ++s) {
      if (std::count(members[s].begin(), members[s].end(), r)) expected = static_cast<int16_t>(s + 1);
    }
    EXPECT_EQ(DialogueSetOf(r), expected) << "roster " << r;
    if (r >= 0 && r < kRosterSize && expected == 7) ++defaults;
  }
  EXPECT_EQ(defaults, 24) << "roster 0 and 23 others use the default set";
}

// Some slots repeat others: 16 has the text of 11, which is also the same in the seven sets, and
// 18 has the text of 6 except in set 3. A change to one of these lines has to be made in its twin
// as well.
TEST(RosterDialogue, SetsKeepTheirFixedSlots) {
  std::u16string first[kDialogueLines];
  LoadDialogueSet(first, 1);
  for (int16_t set = 1; set <= 7; ++set) {
    SCOPED_TRACE("set " + std::to_string(set));
    std::u16string lines[kDialogueLines];
    LoadDialogueSet(lines, set);
    EXPECT_EQ(lines[11], lines[16]);
    EXPECT_EQ(lines[11], first[11]) << "slot 11 differs between sets";
    if (set == 3) {
      EXPECT_NE(lines[18], lines[6]);
    } else {
      EXPECT_EQ(lines[18], lines[6]);
    }
  }
}

TEST(RosterDialogue, EveryLineFitsTheMessageLine) {
  auto check = [](const std::u16string& line, const std::string& where) {
    // ASSERT leaves the lambda and not the test, so front() is never called on an empty line and
    // the remaining lines are still checked.
    ASSERT_FALSE(line.empty()) << where;
    EXPECT_EQ(line.front(), u'「') << where << ": " << Utf8(line);
    EXPECT_LE(line.size(), 34u) << where << ": " << Utf8(line);
    EXPECT_TRUE(Drawable(line)) << where << ": " << Utf8(line);
  };
  for (int16_t set = 1; set <= 7; ++set) {
    std::u16string lines[kDialogueLines];
    LoadDialogueSet(lines, set);
    for (int k = 0; k < kDialogueLines; ++k) check(lines[k], "set " + std::to_string(set) + " slot " + std::to_string(k));
  }
  // The sets alone are not enough, since a character's own replacement lines appear only after
  // LoadDialogueLines.
  for (int16_t r = 0; r < kRosterSize; ++r) {
    std::u16string lines[kDialogueLines];
    LoadDialogueLines(lines, r);
    for (int k = 0; k < kDialogueLines; ++k) check(lines[k], "roster " + std::to_string(r) + " slot " + std::to_string(k));
  }
}

// Finds the slots a character replaces by comparing his lines with his base set. A replacement
// with the same text as the base would not be counted.
std::set<int> OwnSlots(int16_t roster) {
  std::u16string base[kDialogueLines], own[kDialogueLines];
  LoadDialogueSet(base, DialogueSetOf(roster));
  LoadDialogueLines(own, roster);
  std::set<int> slots;
  for (int k = 0; k < kDialogueLines; ++k) {
    if (base[k] != own[k]) slots.insert(k);
  }
  return slots;
}

TEST(RosterDialogue, CharactersReplaceOneToFourSlots) {
  EXPECT_EQ(OwnSlots(0), (std::set<int>{2, 6, 7, 10}));
  EXPECT_EQ(OwnSlots(5), (std::set<int>{1}));
  for (int16_t r = 0; r < kRosterSize; ++r) {
    const size_t n = OwnSlots(r).size();
    if (r == 6 || r == 44 || r == 51) {
      EXPECT_EQ(n, 0u) << "roster " << r << " keeps its set unchanged";
    } else {
      EXPECT_GE(n, 1u) << "roster " << r;
      EXPECT_LE(n, 4u) << "roster " << r;
    }
  }
  // Outside the roster: the default set as it is.
  for (int16_t r : {59, 60, -1}) EXPECT_TRUE(OwnSlots(r).empty()) << "roster " << r;
  // OwnSlots compares against whatever set DialogueSetOf names; here the set number 3 is fixed by
  // hand, so a wrong set for roster 6 is caught as well.
  std::u16string lines[kDialogueLines], set3[kDialogueLines];
  LoadDialogueLines(lines, 6);
  LoadDialogueSet(set3, 3);
  for (int k = 0; k < kDialogueLines; ++k) EXPECT_EQ(lines[k], set3[k]) << "roster 6 slot " << k;
}

}  // namespace

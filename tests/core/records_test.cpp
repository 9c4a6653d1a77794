/*
 * Pins down plain data records: the widths of chosen fields at compile time, then the values a
 * fresh record holds, then the copying of one player's key map out of the settings. The tests need
 * no fixture, since the records fill themselves on construction.
 */
#include "core/records.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace {

// The widths decide how far a value can go before it wraps, so they are part of the records.
static_assert(std::is_same_v<decltype(GameSettings::windowScale), int16_t>);
static_assert(std::is_same_v<decltype(GameSettings::effectVolume), int16_t>);
static_assert(std::is_same_v<decltype(GameSettings::fontGlyphs), int32_t[120]>);
static_assert(std::is_same_v<decltype(KeyMap::buttonBits), int32_t[8]>);
static_assert(std::is_same_v<decltype(SystemSound::handle), int32_t>);
static_assert(std::is_same_v<decltype(SystemSound::holdFrames), int16_t>);
static_assert(std::is_same_v<decltype(SeriesState::lineup), int16_t[4][6]>);
static_assert(std::is_same_v<decltype(SeriesState::score), int32_t[4][6][5]>);
static_assert(std::is_same_v<decltype(SceneContext::lastFrameTime), int64_t>);
static_assert(std::is_same_v<decltype(SceneContext::frameLength), int64_t>);

TEST(GameSettingsDefaults, EveryFieldStartsAtItsDefault) {
  // Unless the type has a constructor of its own, a const object without an initializer compiles
  // only if its members have defaults, so dropping a default can already fail the build here.
  const GameSettings s;
  // Fields of different widths are widened to int to share one table, and the name lets a failure
  // say which field is wrong.
  const struct {
    const char* field;
    int value, want;
  } cases[] = {
      {"screenWidth", s.screenWidth, 368},     {"screenHeight", s.screenHeight, 272},
      {"windowScale", s.windowScale, 2},       {"musicVolume", s.musicVolume, 70},
      {"effectVolume", s.effectVolume, 70},    {"playerKind[0]", s.playerKind[0], 1},
      {"playerKind[1]", s.playerKind[1], 2},   {"playerKind[2]", s.playerKind[2], 2},
      {"playerKind[3]", s.playerKind[3], 2},   {"timeLimitKK", s.timeLimitKK, 3},
      {"matchesKK", s.matchesKK, 6},           {"fallOutRule", s.fallOutRule, 0},
      {"tagPairing", s.tagPairing, 13},        {"timeLimitCC", s.timeLimitCC, 5},
      {"matchesCC", s.matchesCC, 3},           {"timeLimitTW", s.timeLimitTW, 3},
      {"matchesTW", s.matchesTW, 3},           {"tagPairingTW", s.tagPairingTW, 0},
      {"timeLimitDG", s.timeLimitDG, 3},       {"matchesDG", s.matchesDG, 6},
      {"difficulty", s.difficulty, 1},         {"invincibilityRule", s.invincibilityRule, 1},
      {"spellCardRule", s.spellCardRule, 1},   {"musicChoice[0]", s.musicChoice[0], 0},
      {"musicChoice[3]", s.musicChoice[3], 0}, {"cpuDialogue", s.cpuDialogue, 1},
      {"showShadows", s.showShadows, 0},       {"showDamage", s.showDamage, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(c.value, c.want) << c.field;

  // The four players start with the same bits, listed here in the index order of buttonBits.
  const int32_t buttons[8] = {0x10, 0x20, 0x8000, 0x1000, 0x8, 0x1, 0x4, 0x2};
  for (int p = 0; p < 4; ++p) {
    for (int b = 0; b < 8; ++b) {
      EXPECT_EQ(s.keyMaps[p].buttonBits[b], buttons[b]) << "player " << p << " button " << b;
    }
  }
}

TEST(SeriesStateDefaults, NoTeamsAndEverythingElseZero) {
  const SeriesState s;
  for (int p = 0; p < 4; ++p) {
    // Team 0 is a real team in the roster, so a player without one needs a value other than zero.
    EXPECT_EQ(s.team[p], 8) << "player " << p << " has no team";
    EXPECT_EQ(s.chosenSlot[p], 0);
    for (int m = 0; m < 6; ++m) {
      // The OR of the four values is 0 only when each of them is 0, so one check covers them all.
      EXPECT_EQ(s.lineup[p][m] | s.gauge[p][m] | s.itemKind[p][m] | s.itemLevel[p][m], 0)
          << "player " << p << " member " << m;
      for (int c = 0; c < 5; ++c) EXPECT_EQ(s.score[p][m][c], 0);
    }
  }
  EXPECT_EQ(s.matchNumber, 0);
  EXPECT_EQ(s.matchCount, 0);
}

TEST(CopyKeyMap, CopiesThatPlayersMapAndReturnsTheDestination) {
  GameSettings settings;
  // The players get 0x100, 0x200, 0x400 and 0x800. These differ from each other and from the
  // default bits, so neither a wrong player index nor a map left at its defaults can pass.
  for (int p = 0; p < 4; ++p) settings.keyMaps[p].buttonBits[kKeyStart] = 0x100 << p;
  for (int16_t p = 0; p < 4; ++p) {
    KeyMap map;
    KeyMap& back = CopyKeyMap(map, settings, p);
    // Equal addresses prove that the returned reference is the caller's map and not a copy.
    EXPECT_EQ(&back, &map);
    EXPECT_EQ(map.buttonBits[kKeyStart], 0x100 << p) << "player " << p;
    EXPECT_EQ(map.buttonBits[kKeyA], 0x10) << "player " << p;
  }
}

}  // namespace

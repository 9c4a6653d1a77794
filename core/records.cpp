/*
 * Fills the settings and series records with their starting values and copies one player's key map
 * out of the settings. All four players begin with the same buttons.
 */
#include "core/records.h"

namespace {
constexpr int32_t kDefaultButtons[8] = {0x10, 0x20, 0x8000, 0x1000, 0x8, 0x1, 0x4, 0x2};
}

GameSettings::GameSettings()
    : screenWidth(368),
      screenHeight(272),
      windowScale(2),
      musicVolume(70),
      effectVolume(70),
      playerKind{1, 2, 2, 2},
      timeLimitKK(3),
      matchesKK(6),
      fallOutRule(0),
      tagPairing(13),
      timeLimitCC(5),
      matchesCC(3),
      timeLimitTW(3),
      matchesTW(3),
      tagPairingTW(0),
      timeLimitDG(3),
      matchesDG(6),
      difficulty(1),
      invincibilityRule(1),
      spellCardRule(1),
      musicChoice{0, 0, 0, 0},
      cpuDialogue(1),
      showShadows(0),
      showDamage(0) {
  // KeyMap's own constructor leaves its masks unset, so they must be filled here.
  for (KeyMap& map : keyMaps) {
    for (int b = 0; b < 8; ++b) map.buttonBits[b] = kDefaultButtons[b];
  }
  // WinMain loads the glyphs once; until then a copy holds empty handles, never garbage.
  for (int32_t& glyph : fontGlyphs) glyph = 0;
}

// Teams start at 8, meaning none, because 0 is a real team.
SeriesState::SeriesState()
    : team{8, 8, 8, 8}, lineup{}, gauge{}, itemKind{}, itemLevel{}, chosenSlot{},
      matchNumber(0), matchCount(0), score{} {}

// The player indexes keyMaps unchecked and must be 0..3.
KeyMap& CopyKeyMap(KeyMap& destination, const GameSettings& settings, int16_t player) {
  destination = settings.keyMaps[player];
  return destination;
}

// The plain records that pass by value between the entry point, the screens and the
// matches. None of them holds a pointer.
#pragma once

#include <cstdint>

struct KeyMap {
  // Pad-bit masks: A, B, start, select, up, down, right, left.
  int32_t buttonBits[8];
  KeyMap() {}
  ~KeyMap() {}
};

enum KeyMapButton { kKeyA = 0, kKeyB, kKeyStart, kKeySelect, kKeyUp, kKeyDown, kKeyRight, kKeyLeft };

// GameSettings::tagPairing and tagPairingTW: no tags, everyone on his own side.
constexpr int16_t kNoTagPairing = 13;
// GameSettings::musicChoice: no music, and a team track drawn at random.
constexpr int16_t kMusicNone = 6;
constexpr int16_t kMusicRandom = 7;

struct GameSettings {
  int16_t screenWidth;
  int16_t screenHeight;
  int16_t windowScale;
  KeyMap keyMaps[4];
  int16_t musicVolume;
  int16_t effectVolume;
  int16_t playerKind[4];  // 1 human, 2 CPU
  int16_t timeLimitKK;
  int16_t matchesKK;
  int16_t fallOutRule;  // 0 on, 1 off
  int16_t tagPairing;   // 0..13, 13 = no tags
  int16_t timeLimitCC;
  int16_t matchesCC;
  int16_t timeLimitTW;
  int16_t matchesTW;
  int16_t tagPairingTW;
  int16_t timeLimitDG;
  int16_t matchesDG;
  int16_t difficulty;
  int16_t invincibilityRule;
  int16_t spellCardRule;
  int16_t musicChoice[4];  // per mode index; 0-4 team tracks, 5 common, 6 none, 7 random
  int16_t cpuDialogue;
  int16_t showShadows;
  int16_t showDamage;
  int32_t fontGlyphs[120];  // loaded once by WinMain, travels with every copy

  GameSettings();
  ~GameSettings() {}
};

struct SystemSound {
  int32_t handle;
  int16_t request;
  int16_t holdFrames;
};

struct SeriesState {
  int16_t team[4];  // 0-7 fixed teams, 11-14 player teams, 8 none
  int16_t lineup[4][6];
  int16_t gauge[4][6];
  int16_t itemKind[4][6];
  int16_t itemLevel[4][6];
  int16_t chosenSlot[4];
  int16_t matchNumber;
  int16_t matchCount;
  int32_t score[4][6][5];

  SeriesState();
};

struct SceneContext {
  // WinMain sets the real start values; these only keep a context built elsewhere
  // (a test, a tool) from pacing against garbage.
  int64_t lastFrameTime = 0;
  int64_t prevFrameTime = 0;
  int64_t frameLength = 0;
  GameSettings settings;
  SeriesState series;
  SystemSound systemSounds[2] = {};  // 0 cursor, 1 decide

  GameSettings CopySettings() const { return settings; }
};

KeyMap& CopyKeyMap(KeyMap& destination, const GameSettings& settings, int16_t player);

// Mode index used by the runners, the character select, the match set-up and the
// music choice.
enum ModeIndex : int16_t { kModeFighting = 0, kModeRace = 1, kModeCeilingBreak = 2, kModeDanmaku = 3 };

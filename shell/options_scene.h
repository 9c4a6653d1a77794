// OPTION on the title: difficulty, CPU dialogue, shadows, damage numbers, window scale,
// and the key configuration on which every player with a joypad assigns A, B, start and
// select.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/actor.h"
#include "core/records.h"

// Rows of the options menu.
enum OptionsRow : int16_t {
  kRowDifficulty = 0,
  kRowCpuDialogue,
  kRowShadows,
  kRowDamage,
  kRowWindowScale,
  kRowKeyConfig,
  kRowFinish,
  kOptionsRowCount
};

// Rows of one player's key-configuration panel: the four buttons it assigns, then OK.
constexpr int16_t kKeyRowConfirm = 4;

// Results of the screen: keep the changes, or throw them away.
constexpr int16_t kOptionsKeep = 1;
constexpr int16_t kOptionsDiscard = 2;

struct OptionsScreen {
  GameSettings settings;
  uint32_t frameCounter = 0;
  int16_t result = 0;
  uint8_t keyConfig = 0;
  int16_t row = kRowDifficulty;
  int16_t difficulty = 0;
  int16_t windowScale = 0;
  int16_t cpuDialogue = 0;
  int16_t showShadows = 0;
  int16_t showDamage = 0;
  Actor actors[4];
  int16_t keyRow[4] = {kKeyRowConfirm, kKeyRowConfirm, kKeyRowConfirm, kKeyRowConfirm};
  int16_t confirmed[4] = {1, 1, 1, 1};
  KeyMap editedMaps[4];
  SystemSound sounds[2];

  explicit OptionsScreen(const SystemSound systemSounds[2]);
  ~OptionsScreen() {}

  void LoadSettings(GameSettings from);
  void Update();
  void Draw() const;
  void FlushSounds();
  void HandleMenuInput(Actor player);
  // pad: the bits of the player's pad this frame, from which a pressed button is taken.
  void HandleKeyConfigInput(Actor player, int pad);
  void StoreSettings(GameSettings& out);
  // The result once the screen is left, empty while it runs.
  std::optional<int16_t> Outcome() const {
    return result != 0 ? std::optional<int16_t>(result) : std::nullopt;
  }

 private:
  void ResetKeyPanels();
};

// The label of one button bit: "１" for 0x10 up to "１２" for 0x8000, empty otherwise.
std::u16string FormatPadBit(int32_t mask);

// The caption of a menu row and the text of its current value (empty when the value
// lies outside the row's range).
std::u16string OptionsRowCaption(int16_t row);
std::u16string OptionsValueText(const OptionsScreen& screen, int16_t row);

int16_t RunOptionsScene(SceneContext& context);

// Helpers for the menu-screen tests: hand-made input, scripted key presses for whole
// runners, and a context whose font and menu sounds are loaded from the asset set.
#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include "core/actor.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "shell/records.h"

namespace menu_test {

// Keyboard scan codes of player 1's default controls.
constexpr int kKeyboardZ = 0x2C;  // A
constexpr int kKeyboardX = 0x2D;  // B
constexpr int kKeyboardUp = 0x48;
constexpr int kKeyboardDown = 0x50;
constexpr int kKeyboardLeft = 0x4B;
constexpr int kKeyboardRight = 0x4D;

// Pad bits of the default key map.
constexpr int kPadA = 0x10;
constexpr int kPadB = 0x20;
constexpr int kPadSelect = 0x1000;
constexpr int kPadStart = 0x8000;
constexpr int kPadUp = 0x8;
constexpr int kPadDown = 0x1;
constexpr int kPadRight = 0x4;
constexpr int kPadLeft = 0x2;

// An Actor whose last sample newly pressed the given buttons (ActorButton values) and
// holds the ones in `held` as well.
inline Actor Pressing(std::initializer_list<int> pressed, std::initializer_list<int> held = {},
                      int16_t player = 0) {
  Actor a;
  a.playerIndex = player;
  for (int k = 0; k < 8; ++k) {
    a.buttons[k] = 0;
    a.prevButtons[k] = 0;
  }
  for (int b : pressed) a.buttons[b] = 1;
  for (int b : held) a.buttons[b] = a.prevButtons[b] = 1;
  return a;
}

// A context as the entry point builds it: the font and the two menu sounds loaded.
inline SceneContext LoadedContext() {
  SceneContext context;
  context.lastFrameTime = NowMicroseconds(0);
  context.prevFrameTime = 0;
  context.frameLength = 0;
  LoadGraphicTiles("images\\font.bmp", 120, 10, 12, 8, 8, context.settings.fontGlyphs, 0);
  context.systemSounds[0] = {LoadSoundFile("sounds\\se000.wav", 3, -1), 0, 3};
  context.systemSounds[1] = {LoadSoundFile("sounds\\se001.wav", 3, -1), 0, 4};
  return context;
}

// Player 1 taps keys: each entry is (frame, scan code) in the backend's frame numbers;
// the key is down on that frame only. From quitFrame on the window counts as closed
// (0 = never). Every key starts released.
inline void ScriptKeys(std::vector<std::pair<long, int>> taps, long quitFrame = 0) {
  for (int key = 0; key < 256; ++key) headless::SetKeyDown(key, false);
  headless::OnFrame([taps = std::move(taps), quitFrame](long frame) {
    for (const auto& tap : taps) headless::SetKeyDown(tap.second, false);
    for (const auto& tap : taps) {
      if (tap.first == frame) headless::SetKeyDown(tap.second, true);
    }
    if (quitFrame != 0 && frame >= quitFrame) headless::RequestQuit();
  });
}

// The same with the frames counted from this call on: the next frame is frame 1.
inline void ScriptKeysFromNow(std::vector<std::pair<long, int>> taps, long quitFrame = 0) {
  const long offset = headless::FrameNumber();
  for (auto& tap : taps) tap.first += offset;
  ScriptKeys(std::move(taps), quitFrame == 0 ? 0 : quitFrame + offset);
}

// Taps every other frame from frame 2 on, so repeated keys give fresh edges.
inline std::vector<std::pair<long, int>> Taps(std::initializer_list<int> keys) {
  std::vector<std::pair<long, int>> taps;
  long frame = 2;
  for (int key : keys) {
    taps.push_back({frame, key});
    frame += 2;
  }
  return taps;
}

}  // namespace menu_test

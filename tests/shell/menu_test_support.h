// Helpers for the menu-screen tests: hand-made input, scripted key presses for whole
// runners, and a context whose font and menu sounds are loaded from the asset set.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/actor.h"
#include "core/font.h"
#include "core/records.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "support/headless_fixture.h"
#include "tests/shell/font_fixture.h"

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
// (0 = never); that frame is still paced a frame after the last, so a picture of it
// shows the frame rate a player sees. Every key starts released.
inline void ScriptKeys(std::vector<std::pair<long, int>> taps, long quitFrame = 0) {
  for (int key = 0; key < 256; ++key) headless::SetKeyDown(key, false);
  headless::OnFrame([taps = std::move(taps), quitFrame](long frame) {
    for (const auto& tap : taps) headless::SetKeyDown(tap.second, false);
    for (const auto& tap : taps) {
      if (tap.first == frame) headless::SetKeyDown(tap.second, true);
    }
    if (quitFrame != 0 && frame == quitFrame) headless::PassFrameTime();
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

// The sounds started since ScriptKeysFromNow was called, as (frame counted as there,
// handle).
inline std::vector<std::pair<long, int>> SoundStartsSince(long scriptStart) {
  std::vector<std::pair<long, int>> starts;
  for (const auto& call : headless::SoundLog()) {
    if (call.op == "start" && call.frame > scriptStart) {
      starts.push_back({call.frame - scriptStart, call.handle});
    }
  }
  return starts;
}

// ---- what a screen drew -------------------------------------------------------------

// The font fixture (every glyph a solid cell of its own colour) in these handles, so
// that a test can read back which glyph went where.
inline void LoadFixtureFont(int32_t glyphs[kFontGlyphCount]) {
  LoadGraphicTiles(font_fixture::WriteFontSheet("images/fixture_font.bmp").c_str(),
                   kFontGlyphCount, 10, 12, 8, 8, glyphs, 0);
}

// A text as a screen should show it: its first character's cell at (x, y). Numbers are
// written as the full-width digits they show, from their leftmost cell.
struct ShownText {
  std::u16string text;
  int x, y;
};

// Every character of the text stands in its own cell, drawn with the fixture font
// (characters without a glyph, such as the full-width space, are passed over).
inline ::testing::AssertionResult TextShown(const ShownText& t,
                                            const uint16_t* screen = headless::BackBuffer()) {
  for (size_t i = 0; i < t.text.size(); ++i) {
    const int expected = LookUpGlyph(t.text[i]).glyph;
    if (expected < 0) continue;
    const int x = t.x + 8 * static_cast<int>(i);
    const int seen = font_fixture::GlyphAt(screen, x, t.y);
    if (seen != expected) {
      return ::testing::AssertionFailure()
             << "\"" << Utf8(t.text) << "\" at (" << t.x << ", " << t.y << "): character " << i
             << " at (" << x << ", " << t.y << ") expected glyph " << expected << ", saw "
             << (seen == font_fixture::kEmpty ? "nothing" : seen == font_fixture::kMixed
                                                               ? "a mixed cell"
                                                               : std::to_string(seen));
    }
  }
  return ::testing::AssertionSuccess();
}

// The lit pixels the texts make on a black screen, voicing marks included: with it a
// test sees that nothing else was drawn and nothing overlaps.
inline int LitPixelsOf(const std::vector<ShownText>& texts) {
  int cells = 0;
  for (const ShownText& t : texts) {
    for (char16_t c : t.text) {
      const FontGlyph g = LookUpGlyph(c);
      cells += (g.glyph >= 0) + (g.glyph >= 0 && g.mark != 0);
    }
  }
  return 64 * cells;
}

// The pixels of the screen as drawn so far that differ from the given colour.
inline int PixelsOtherThan(int colour, const uint16_t* screen = headless::BackBuffer()) {
  int n = 0;
  for (int i = 0; i < headless::kScreenWidth * headless::kScreenHeight; ++i) {
    n += screen[i] != colour;
  }
  return n;
}

// A w x h picture of one colour (0xRRGGBB), to see where a screen puts its cells.
inline int SolidPicture(const std::string& name, int w, int h, uint32_t rgb) {
  const std::vector<uint32_t> pixels(static_cast<size_t>(w * h), rgb);
  return LoadGraphicFile(WriteBmpFixture("images/" + name + ".bmp", w, h, pixels).c_str(), 0);
}

}  // namespace menu_test

// Pictures whose every pixel has a colour of its own, and a way to compare what the code
// under test drew with a reference drawn straight through the platform. Every picture
// has its own pattern, so a frame that matches its reference shows the same pictures at
// the same places, mirrored and turned the same way.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/actor.h"
#include "core/item.h"
#include "support/headless_fixture.h"

// The 565 colour of pixel (u, v) of picture id; never black and never magenta.
inline uint16_t CodedColour(int id, int u, int v) {
  uint32_t h = static_cast<uint32_t>(id) * 2654435761u ^ static_cast<uint32_t>(v * 131 + u) * 40503u;
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  uint16_t c = static_cast<uint16_t>(h);
  if (c == 0 || c == 0xF81F) c ^= 0x0421;
  return c;
}

inline uint32_t Rgb888Of(uint16_t c) {
  return static_cast<uint32_t>((c >> 11) << 3) << 16 | static_cast<uint32_t>(((c >> 5) & 63) << 2) << 8 |
         static_cast<uint32_t>((c & 31) << 3);
}

// The box (x1, y1)-(x2, y2) of a kept frame against `reference` drawn on a cleared
// screen: "" when they agree, else the first pixel that differs.
template <class Reference>
std::string CompareRegion(const std::vector<uint16_t>& frame, int x1, int y1, int x2, int y2,
                          Reference reference) {
  if (frame.empty()) return "no such frame was presented";
  ClearScreen();
  reference();
  const uint16_t* want = headless::BackBuffer();
  for (int y = y1; y < y2; ++y) {
    for (int x = x1; x < x2; ++x) {
      const size_t i = static_cast<size_t>(y) * headless::kScreenWidth + x;
      if (frame[i] != want[i]) return "differs at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    }
  }
  return "";
}

class DrawingTest : public HeadlessTest {
 protected:
  // A picture w x h filled with picture id's pattern; with holeFrom >= 0 the rows from
  // there down are magenta (transparent).
  int CodedPicture(int id, int w, int h, int holeFrom = -1) {
    const std::string name = "coded_" + std::to_string(id) + "_" + std::to_string(w) + "x" +
                             std::to_string(h) + "_" + std::to_string(holeFrom) + ".bmp";
    // Each picture is written once per test program.
    static std::map<std::string, std::string> written;
    auto it = written.find(name);
    if (it == written.end()) {
      std::vector<uint32_t> rgb(static_cast<size_t>(w) * h);
      for (int v = 0; v < h; ++v) {
        for (int u = 0; u < w; ++u) {
          rgb[static_cast<size_t>(v) * w + u] =
              holeFrom >= 0 && v >= holeFrom ? 0xFF00FFu : Rgb888Of(CodedColour(id, u, v));
        }
      }
      it = written.emplace(name, WriteBmpFixture(name, w, h, rgb)).first;
    }
    return LoadGraphicFile(it->second.c_str(), 0);
  }

  // An Actor at (x, y, z) with four coded faces (ids 1..4) and 120 coded body frames
  // (ids 100 + frame) whose lower half is transparent, so the face shows below them.
  Actor CodedActor(int x, int y, int z, int facing = 1) {
    Actor a;
    for (int k = 0; k < 4; ++k) a.faceGraphics[k] = CodedPicture(1 + k, 48, 48);
    for (int k = 0; k < kBodyFrameCount; ++k) a.bodyFrames[k] = CodedPicture(100 + k, 48, 48, 24);
    a.x = static_cast<int16_t>(x);
    a.y = static_cast<int16_t>(y);
    a.z = static_cast<int16_t>(z);
    a.facing = static_cast<int16_t>(facing);
    a.actionState = 0;
    return a;
  }

  static std::vector<uint16_t> Snapshot() {
    const uint16_t* b = headless::BackBuffer();
    return std::vector<uint16_t>(b, b + headless::kScreenWidth * headless::kScreenHeight);
  }
  static uint16_t BackPixel(int x, int y) {
    return headless::BackBuffer()[y * headless::kScreenWidth + x];
  }
  static bool BlankScreen() {
    for (uint16_t p : Snapshot()) {
      if (p != 0) return false;
    }
    return true;
  }

  // Each case of a table, put in place by `set`: `draw` shows the pictures `reference`
  // draws for its row, or nothing at all where the row wants none.
  template <class Case, class Set, class Draw, class Reference>
  static void ExpectCasesDrawn(const std::vector<Case>& cases, Set set, Draw draw, Reference reference) {
    for (const Case& c : cases) {
      set(c);
      if (c.want.empty()) {
        ClearScreen();
        draw();
        EXPECT_TRUE(BlankScreen()) << c.name << ": state " << c.state << ", sf " << c.sf
                                   << " should draw nothing";
        continue;
      }
      EXPECT_EQ(CompareWithReference(draw, [&] { reference(c.want); }), "")
          << c.name << ": state " << c.state << ", kind " << c.kind << ", sf " << c.sf << ", facing "
          << c.facing << " is not drawn as its row says";
    }
  }

  // Draws with `drawn`, then with `reference`, each on a cleared screen; "" when the
  // two are the same, else where they first differ.
  template <class Drawn, class Reference>
  static std::string CompareWithReference(Drawn drawn, Reference reference) {
    ClearScreen();
    drawn();
    const std::vector<uint16_t> got = Snapshot();
    ClearScreen();
    reference();
    const std::vector<uint16_t> want = Snapshot();
    ClearScreen();
    for (size_t i = 0; i < got.size(); ++i) {
      if (got[i] != want[i]) {
        const int x = static_cast<int>(i % headless::kScreenWidth);
        const int y = static_cast<int>(i / headless::kScreenWidth);
        return "first difference at (" + std::to_string(x) + ", " + std::to_string(y) +
               "): drawn " + std::to_string(got[i]) + ", reference " + std::to_string(want[i]);
      }
    }
    bool any = false;
    for (uint16_t p : want) any = any || p != 0;
    return any ? "" : "the reference drew nothing";
  }
};

// A coded actor carrying a coded item, with cellCount coded cells, for the tests of the
// actor's drawing rows.
class ActorDrawingFixture : public DrawingTest {
 protected:
  void SetUpActor(int x, int y, int cellCount) {
    actor = CodedActor(x, y, 0);
    for (int k = 0; k < 3; ++k) item.graphics[k] = CodedPicture(50 + k, 32, 32);
    for (int k = 0; k < cellCount; ++k) cells.push_back(CodedPicture(200 + k, 16, 16));
  }
  // The actor in state at frame sf with this facing, carrying an item of kind and
  // holding player held.
  void PutInState(int state, int kind, int held, int sf, int facing) {
    actor.actionState = static_cast<int16_t>(state);
    actor.carriedKind = static_cast<int16_t>(kind);
    item.kind = static_cast<int16_t>(kind);
    actor.heldPlayer = static_cast<int16_t>(held);
    actor.stateFrame = sf;
    actor.facing = static_cast<int16_t>(facing);
  }

  Actor actor;
  Item item;
  std::vector<int32_t> cells;
};

// A fighting match on the ring, set up for tests: four human players on their own
// sides, no stage items, pads 1..4 scripted through the headless platform.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "core/action_state.h"
#include "modes/kk/event_kk.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "support/headless_fixture.h"

// Pad bits of the default key map.
constexpr int kPadDown = 0x1, kPadLeft = 0x2, kPadRight = 0x4, kPadUp = 0x8;
constexpr int kPadA = 0x10, kPadB = 0x20;

class KKTestMatch : public EventKK {
 public:
  KKTestMatch() {
    SetupStage();
    for (int16_t p = 0; p < kPlayerCount; ++p) {
      Actor& a = actors[p];
      a.playerIndex = p;
      a.side = p;
      a.actionState = ActionState::Stand;
      a.vitality = a.baseVitality = 200;
      a.heldPlayer = kNoPlayer;
      settings.playerKind[p] = 1;
      settings.timeLimitKK = 0;
    }
    for (int i = 0; i < 4; ++i) items[i].state = ItemState::Absent;
    for (uint8_t& r : soundRequest) r = 0;
  }
  // One frame as the runner drives it.
  void Frame() {
    FrameBoundary();
    if (finishFrames == 0 && paused == 0) frameCount += 1;
    Tick(ReadPadRecord());
  }
  // Keeps players 1..3 at the back of the ring, out of the way.
  void ParkOthers() {
    for (int16_t i = 1; i < 4; ++i) Place(i, static_cast<int16_t>(220 + 20 * i), 60);
  }
  void Place(int16_t p, int16_t x, int16_t y) {
    Actor& a = actors[p];
    a.x = x;
    a.y = y;
    a.z = 0;
    a.vx = a.vy = a.vz = 0;
  }
};

// Player 0 alone at (150, 90), the others parked; with pads, four joypads are plugged in.
class KKRingTest : public HeadlessTest {
 protected:
  explicit KKRingTest(bool pads = false) : pads_(pads) {}
  void SetUp() override {
    HeadlessTest::SetUp();
    if (pads_) {
      headless::SetJoypadCount(4);
      RestartPlatform();
    }
    match_ = std::make_unique<KKTestMatch>();
    match_->ParkOthers();
    match_->Place(0, 150, 90);
    for (int16_t& b : me().buttons) b = 0;
  }
  void TearDown() override {
    match_.reset();
    HeadlessTest::TearDown();
  }
  Actor& me() { return match_->actors[0]; }
  // One update of player 0 alone, with these buttons held now.
  void Update(std::initializer_list<int> held = {}) { UpdateHolding(held); }
  template <class Buttons>
  void UpdateHolding(const Buttons& held) {
    for (int k = 0; k < 8; ++k) {
      me().prevButtons[k] = me().buttons[k];
      me().buttons[k] = 0;
    }
    for (int k : held) me().buttons[k] = 1;
    match_->frameCount += 1;
    match_->UpdateActor(0, 1, 2, 3);
  }
  // Whole frames with player 1's pad.
  void Hold(int bits, int frames = 1) {
    headless::SetPadBits(1, bits);
    for (int i = 0; i < frames; ++i) match_->Frame();
  }
  std::unique_ptr<KKTestMatch> match_;

 private:
  bool pads_;
};

class KKPadTest : public KKRingTest {
 protected:
  KKPadTest() : KKRingTest(true) {}
};

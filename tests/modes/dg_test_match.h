// A danmaku match on its stage for driving the danmaku state families: four players on
// their own sides hovering at their start places, and the frame as the mode runs it
// (motion step, the state, the common tail with the stock upkeep).
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "core/action_state.h"
#include "core/actor_frame.h"
#include "core/bare_match.h"
#include "modes/dg/dg_states.h"
#include "stages/single_stages.h"
#include "support/headless_fixture.h"

class DGTestMatch : public BareMatchOf<DanmakuMatch> {
 public:
  DGTestMatch() {
    map = MakeDGMap01();
    mapKind = 2;
    const int16_t xs[4] = {48, 48, 320, 320}, zs[4] = {48, 96, 48, 96};
    for (int16_t p = 0; p < kPlayerCount; ++p) {
      Actor& a = actors[p];
      a.x = xs[p];
      a.y = 168;
      a.z = zs[p];
      a.facing = p < 2 ? 1 : -1;
      a.actionState = ActionState::Hover;
      a.raisedBox = 1;
      a.bonusShots = 0;
      for (int16_t& b : a.buttons) b = 0;
      series.team[p] = static_cast<int16_t>(11 + p);
    }
    for (uint8_t& r : soundRequest) r = 0;
  }
  void UpdateActor(int16_t p, int16_t a, int16_t b, int16_t c) override {
    ActorFrame f(*this, p, a, b, c);
    if (f.me.actionState != ActionState::Out) RunMotionStep(f, kDGFrameRules);
    // The danmaku's own states only: the shared families stay still.
    static const StateTable ownStates{DGFlightRows(), DGPatternRows()};
    RunState(ownStates, f);
    RunCommonTail(f, kDGFrameRules);
  }
  void ThrowItem(int16_t i, int16_t, int16_t, int16_t, double strength) override {
    throws.push_back({i, strength});
  }

  struct Throw {
    int16_t player;
    double strength;
  };
  std::vector<Throw> throws;
};

// Player 0 at (48, 168, 48) facing right; the others at their start places.
class DGMatchTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    match_ = std::make_unique<DGTestMatch>();
  }
  void TearDown() override {
    match_.reset();
    HeadlessTest::TearDown();
  }
  Actor& me() { return match_->actors[0]; }
  DGPlayerStock& stock() { return match_->stock; }
  // One frame of player 0 alone, with these buttons held now. The frame counter is
  // kept off the stock's regrowth frames unless a test sets it.
  void Update(std::initializer_list<int> held = {}) {
    for (int k = 0; k < 8; ++k) {
      me().prevButtons[k] = me().buttons[k];
      me().buttons[k] = 0;
    }
    for (int k : held) me().buttons[k] = 1;
    match_->frameCount += 1;
    if (match_->frameCount % 30 == 0) match_->frameCount += 1;
    match_->UpdateActor(0, 1, 2, 3);
  }
  void Enter(int16_t state) {
    me().actionState = state;
    me().stateFrame = 0;
  }
  std::unique_ptr<DGTestMatch> match_;
};

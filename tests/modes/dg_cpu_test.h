// The danmaku CPU one think, or one stage of it, at a time: player 0 is the CPU, its
// target player 2 (the other side), with zeroed tables, params and abilities.
#pragma once

#include <gtest/gtest.h>

#include "core/action_state.h"
#include "core/actor.h"
#include "core/cpu/plain_cpu.h"
#include "modes/dg/dg_cpu.h"
#include "modes/dg_test_match.h"

class DGCpuTest : public DGMatchTest {
 protected:
  void SetUp() override {
    DGMatchTest::SetUp();
    match_->settings.cpuDialogue = 0;
    match_->settings.difficulty = 1;
    for (int16_t p = 0; p < 4; ++p) {
      match_->settings.playerKind[p] = 2;
      match_->actors[p].side = p < 2 ? 0 : 1;
    }
    MakePlainCpu(me(), 0);
    me().cpuTarget = 2;
    me().carriedKind = 0;
    me().carriedItem = -1;
    me().heldPlayer = kNoPlayer;
    for (Item& item : match_->items) item.kind = 0, item.state = ItemState::Absent;
    match_->shots.clear();
  }
  Actor& target() { return match_->actors[2]; }
  void Difficulty(int d) { match_->settings.difficulty = static_cast<int16_t>(d); }
  bool Pressed(int button) { return me().buttons[button] != 0; }
  void ClearPad() {
    for (int16_t& b : me().buttons) b = 0;
  }
  // The CPU and its target at these places (z the height).
  void Place(int16_t x, int16_t z, int16_t tx, int16_t tz) {
    me().x = x, me().z = z;
    target().x = tx, target().z = tz;
  }
  void LayItem(int k, int16_t kind, int16_t x, int16_t charge = 0) {
    Item& item = match_->items[k];
    item.kind = kind;
    item.state = ItemState::Lying;
    item.x = x;
    item.y = 168;
    item.z = 0;
    item.charge = charge;
  }
};

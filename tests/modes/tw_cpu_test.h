// The ceiling-break hall with player 0 as a plain CPU aiming at player 1, the players on
// sides of their own, standing, with full vitality and the lines off.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "core/action_state.h"
#include "core/cpu/plain_cpu.h"
#include "modes/tw/tw_cpu.h"
#include "modes/tw_test_match.h"
#include "platform/headless.h"

class TWCpuTest : public TWMatchTest {
 protected:
  void SetUp() override {
    TWMatchTest::SetUp();
    SetUpCpu();
  }
  // A fresh hall with the players as above.
  void Reset() {
    match_ = std::make_unique<TWTestMatch>();
    SetUpCpu();
  }
  void SetUpCpu() {
    match_->settings.cpuDialogue = 0;
    match_->settings.difficulty = 1;
    for (int16_t p = 0; p < kPlayerCount; ++p) {
      Actor& a = actor(p);
      a.side = p;
      a.playerIndex = p;
      a.vitality = 100;
      a.actionState = ActionState::Stand;
      a.stateFrame = 5;
    }
    MakePlainCpu(me(), 1);  // past the first fall below 70
  }
  Actor& me() { return actor(0); }
  Actor& target() { return actor(1); }
  void Difficulty(int d) { match_->settings.difficulty = static_cast<int16_t>(d); }
  void Think() { ThinkTWCpu(*match_, 0); }
  // Player 0 with this plan running, and one think.
  void RunPlan(int16_t plan) {
    me().cpuPlan = plan;
    me().cpuPlanTimer = -1;
    Think();
  }
  // The plan choice alone with this draw.
  void Choose(int r) {
    TWCpu cpu(*match_, 0);
    ChooseTWCpuPlan(cpu, r);
  }
  bool Pressed(int button) { return me().buttons[button] != 0; }
};

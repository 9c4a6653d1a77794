// One actor's skill states, stepped one update at a time on the test ring.
#pragma once

#include <initializer_list>

#include "modes/kk_test_match.h"

class KKSkillTest : public KKRingTest {
 protected:
  Actor& him() { return match_->actors[1]; }
  void Start(Actor& a, int16_t state) {
    a.actionState = state;
    a.stateFrame = 0;
  }
  void Start(int16_t state) { Start(me(), state); }
  void ClearSounds() {
    for (uint8_t& r : match_->soundRequest) r = 0;
  }
  // One update; whether it requested sound k.
  bool UpdateHears(int k, std::initializer_list<int> held = {}) {
    ClearSounds();
    Update(held);
    return match_->soundRequest[k] != 0;
  }
  int32_t Score(int16_t p) const { return match_->score[p][0]; }
  bool Armed() { return me().mayHit[0] == 1 && me().mayHit[1] == 1 && me().mayHit[2] == 1; }
  void Disarm() {
    for (int16_t& flag : me().mayHit) flag = 0;
  }
  // Updates while the state lasts (at most limit frames); the frame on which it was left.
  int32_t RunUntilLeft(int16_t state, std::initializer_list<int> held = {}, int limit = 200) {
    int32_t frame = 0;
    for (int i = 0; i < limit && me().actionState == state; ++i) {
      frame = me().stateFrame + 1;
      Update(held);
    }
    return frame;
  }
};

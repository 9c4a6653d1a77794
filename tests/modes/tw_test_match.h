// A ceiling-break match on its hall for driving the ceiling and the column states: four
// players on their own sides at their start places, a fresh ceiling, and the end of the
// frame as the race runs it (retired players placed, the ceiling test, the time limit).
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "core/action_state.h"
#include "core/actor_frame.h"
#include "core/bare_match.h"
#include "core/geometry.h"
#include "modes/tw/tw_attack_boxes.h"
#include "modes/tw/event_tw.h"
#include "modes/tw/tw_ceiling.h"
#include "modes/tw/tw_states.h"
#include "stages/single_stages.h"
#include "support/headless_fixture.h"

class TWTestMatch : public BareMatchOf<EventTW> {
 public:
  TWTestMatch() {
    auto hall = MakeTWMap01();
    mapKind = hall->kind;
    int16_t xs[4], ys[4], zs[4];
    hall->StartPositions(xs, ys, zs);
    map = std::move(hall);
    for (int16_t p = 0; p < kPlayerCount; ++p) {
      Actor& a = actors[p];
      a.x = xs[p];
      a.y = ys[p];
      a.z = zs[p];
      a.facing = p < 2 ? 1 : -1;
      for (int16_t& b : a.buttons) b = 0;
      for (int16_t& b : a.prevButtons) b = 0;
    }
    RaiseCeiling();
    for (uint8_t& r : soundRequest) r = 0;
  }
  // The race's own frame. Its input, hits and damage are there as EventTW::... for a
  // test to call; ResolveHit below stands in for the hits.
  void UpdateActor(int16_t p, int16_t a, int16_t b, int16_t c) override { EventTW::UpdateActor(p, a, b, c); }
  // The race's own attack check.
  void CheckAttacks(int16_t i, int16_t a, int16_t b, int16_t c) override {
    EventTW::CheckAttacks(i, a, b, c);
  }
  // A victim the box touches takes blowResult (0: nothing happens to him).
  int16_t ResolveHit(int16_t, int16_t victim, HitBox box) override {
    HitBox body;
    return BoxesOverlap(box, GetBodyBox(rules, actors[victim], body)) ? blowResult : int16_t{0};
  }
  int16_t blowResult = 0;
  // The race's retirement.
  void PlaceRetired(int16_t i) override { EventTW::PlaceRetired(i); }
  // The end of the race's frame after the players, items and shots have moved.
  void EndFrame() { EndRunningFrame(); }
};

class TWMatchTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    match_ = std::make_unique<TWTestMatch>();
  }
  void TearDown() override {
    match_.reset();
    HeadlessTest::TearDown();
  }
  Actor& actor(int p) { return match_->actors[p]; }
  // One frame of player p alone, with these buttons held now.
  void Update(int p, std::initializer_list<int> held = {}) {
    Actor& a = actor(p);
    for (int k = 0; k < 8; ++k) {
      a.prevButtons[k] = a.buttons[k];
      a.buttons[k] = 0;
    }
    for (int k : held) a.buttons[k] = 1;
    match_->frameCount += 1;
    const int16_t others[4][3] = {{1, 2, 3}, {0, 2, 3}, {0, 1, 3}, {0, 1, 2}};
    match_->UpdateActor(static_cast<int16_t>(p), others[p][0], others[p][1], others[p][2]);
  }
  void Enter(int p, int16_t state) {
    actor(p).actionState = state;
    actor(p).stateFrame = 0;
  }
  // Player p hanging on the column line at height z.
  void PutOnColumn(int p, int16_t x, int16_t z, int16_t state = ActionState::Cling) {
    Actor& a = actor(p);
    a.x = x;
    a.y = 157;
    a.z = z;
    a.vx = a.vy = a.vz = 0;
    Enter(p, state);
  }
  std::unique_ptr<TWTestMatch> match_;
};

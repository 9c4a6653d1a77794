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
#include "modes/tw/tw_ceiling.h"
#include "modes/tw/tw_states.h"
#include "stages/single_stages.h"
#include "support/headless_fixture.h"

// The walk and the dash as far as the climb hook needs them: speeds first, then the
// hook, and a dash that has lost all speed stops unless the hook ended its frame.
inline void StandInGroundState(ActorFrame& f) {
  Actor& a = f.me;
  const bool up = f.Held(kButtonUp), down = f.Held(kButtonDown);
  if (a.actionState == ActionState::GroundWalk) {
    a.stateFrame += 1;
    a.vx = f.Held(kButtonRight) ? 1.0 : f.Held(kButtonLeft) ? -1.0 : 0.0;
    a.vy = up ? -1.0 : down ? 1.0 : 0.0;
    ClimbFromColumnFoot(f);
  } else if (a.actionState == ActionState::Dash) {
    a.stateFrame += 1;
    a.dashing = 1;
    if (a.stateFrame == 1) a.vx = ComputeWalkVelocity(a);
    a.vy = up ? -1.0 : down ? 1.0 : 0.0;
    if (ClimbFromColumnFoot(f)) return;
    if (a.vx == 0 && a.vy == 0) a.ResetToStanding();
  } else if (a.actionState == ActionState::Stand || a.actionState == ActionState::Land) {
    a.stateFrame += 1;
  }
}

class TWTestMatch : public BareMatchOf<CeilingBreakMatch> {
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
  // The race's frame: the motion step, the column states (or a stand-in for the shared
  // walk and dash around the climb hook), the common tail.
  void UpdateActor(int16_t p, int16_t a, int16_t b, int16_t c) override {
    ActorFrame f(*this, p, a, b, c);
    if (f.me.actionState != ActionState::Out) RunMotionStep(f, kTWFrameRules);
    static const StateTable columnStates{TWColumnRows()};
    if (columnStates.Find(f.me.actionState) != nullptr) {
      RunState(columnStates, f);
    } else {
      StandInGroundState(f);
    }
    RunCommonTail(f, kTWFrameRules);
  }
  // The race's attack check with only the column rows.
  void CheckAttacks(int16_t i, int16_t a, int16_t b, int16_t c) override {
    CheckCeilingBreakAttacks(*this, TWColumnBoxRows(), i, a, b, c);
  }
  // A victim the box touches takes blowResult (0: nothing happens to him).
  int16_t ResolveHit(int16_t, int16_t victim, HitBox box) override {
    HitBox body;
    return BoxesOverlap(box, GetBodyBox(rules, actors[victim], body)) ? blowResult : int16_t{0};
  }
  int16_t blowResult = 0;
  // The race's retirement: out and not yet placed.
  void PlaceRetired(int16_t i) override {
    if (actors[i].actionState == ActionState::Out && place[i] == kPlaceStillPlaying) place[i] = kPlaceRetired;
  }
  // The frame's end after the players, items and shots have moved; out of time, nobody
  // is placed, whatever the ceiling.
  void EndFrame() {
    for (int16_t i = 0; i < kPlayerCount; ++i) PlaceRetired(i);
    if (RunCeilingTest()) finished = 1;
    const int64_t limit = static_cast<int64_t>(settings.timeLimitTW) * 3600;
    if (limit != 0 && frameCount >= limit) {
      for (int32_t& p : place) p = kPlaceRetired;
      finished = 1;
    }
  }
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

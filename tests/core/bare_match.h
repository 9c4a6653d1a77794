// A match controller with no mode of its own, for testing the shared match mechanisms
// (hits, damage) on its four actors and eight items.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "core/event_abstract.h"
#include "support/headless_fixture.h"
#include "test_rules.h"

// On a mode's own match record too (Controller derives from EventAbstract); the
// arguments go to its constructor.
template <class Controller>
class BareMatchOf : public Controller {
 public:
  template <class... Args>
  explicit BareMatchOf(Args&&... args) : Controller(std::forward<Args>(args)...) {
    for (int16_t p = 0; p < kPlayerCount; ++p) {
      Actor& a = this->actors[p];
      a.playerIndex = p;
      a.side = p;
      a.actionState = 0;
      a.vitality = 200;
      a.baseVitality = 200;
      a.x = static_cast<int16_t>(100 + 20 * p);
      a.y = 80;
      a.z = 0;
    }
    for (int16_t i = 0; i < kItemCount; ++i) this->items[i].index = i;
  }
  void SetupStage() override {}
  void ReadHumanInput(int16_t) override {}
  void ThinkCpu(int16_t) override {}
  void UpdateActor(int16_t, int16_t, int16_t, int16_t) override {}
  void CheckAttacks(int16_t, int16_t, int16_t, int16_t) override {}
  int16_t ResolveHit(int16_t, int16_t, HitBox) override { return 0; }
  void ThrowItem(int16_t, int16_t, int16_t, int16_t, double) override {}
  void ApplyDamage(int16_t) override {}
  void PlaceRetired(int16_t) override {}
  void Tick(const PadRecord&) override {}
  void Draw() override {}
  void DrawFastForwardNotice() override {}
  void UpdateSound() override {}
};

// The rules come first so that a test may change them on the match it drives.
struct BareMatchRules {
  ModeRules testRules = kTestRules;
};

class BareMatch : public BareMatchRules, public BareMatchOf<EventAbstract> {
 public:
  BareMatch() : BareMatchOf<EventAbstract>(testRules) {}
};

// A started headless platform and a fresh BareMatch for every test.
class BareMatchTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    match_ = std::make_unique<BareMatch>();
  }
  void TearDown() override {
    match_.reset();
    HeadlessTest::TearDown();
  }
  std::unique_ptr<BareMatch> match_;
};

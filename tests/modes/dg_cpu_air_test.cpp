// Four danmaku CPUs thinking against each other in the air over many frames with the
// flight and shot-pattern states and the shot list running: the same seed plays the
// same way twice, and none of them hangs still in the air.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/action_state.h"
#include "core/shot_update.h"
#include "modes/dg/dg_cpu.h"
#include "modes/dg_cpu_test.h"
#include "platform/headless.h"

namespace {

struct Trace {
  std::vector<int16_t> places;  // x and z of each player, every 30 frames
  uint64_t draws = 0;
  int moved[kPlayerCount] = {0, 0, 0, 0};      // frames on which a player's place changed
  int longestStill[kPlayerCount] = {0, 0, 0, 0};  // the most frames in a row with no change
  int16_t stillState[kPlayerCount] = {0, 0, 0, 0};
};

class DGCpuAirTest : public DGCpuTest {
 protected:
  Trace Fly(uint64_t seed, int16_t difficulty, int frames) {
    headless::SetRandomSeed(seed);
    RestartPlatform();
    match_ = std::make_unique<DGTestMatch>();
    match_->settings.difficulty = difficulty;
    for (int16_t p = 0; p < kPlayerCount; ++p) {
      match_->actors[p].side = p < 2 ? 0 : 1;
      MakePlainCpu(match_->actors[p], 0);
      match_->actors[p].cpuTarget = static_cast<int16_t>(p < 2 ? 2 : 0);
      match_->actors[p].cpuPlan = 0;
    }
    const uint64_t before = headless::RandomDraws();
    Trace t;
    int still[kPlayerCount] = {0, 0, 0, 0};
    for (int f = 0; f < frames; ++f) {
      match_->frameCount += 1;
      for (int16_t p = 0; p < kPlayerCount; ++p) {
        Actor& a = match_->actors[p];
        const int16_t x = a.x, z = a.z, state = a.actionState;
        const int32_t frame = a.stateFrame;
        ThinkDGCpu(*match_, p);
        match_->UpdateActor(p, 0, 0, 0);
        if (a.x != x || a.z != z) t.moved[p] += 1;
        const bool changed = a.x != x || a.z != z || a.actionState != state || a.stateFrame != frame;
        // The stub runs only the flying states; on foot the battle's own code is missing.
        const bool runs = IsFlightState(a) || a.actionState == ActionState::ShotPatternA ||
                          a.actionState == ActionState::ShotPatternB;
        still[p] = changed || !runs ? 0 : still[p] + 1;
        if (still[p] > t.longestStill[p]) t.longestStill[p] = still[p], t.stillState[p] = a.actionState;
      }
      UpdateShotList(match_->shots, *match_);
      if (f % 30 == 0) {
        for (const Actor& a : match_->actors) {
          t.places.push_back(a.x);
          t.places.push_back(a.z);
        }
      }
    }
    t.draws = headless::RandomDraws() - before;
    return t;
  }
};

TEST_F(DGCpuAirTest, TheSameSeedFliesTheSameAndNobodyHangsStill) {
  for (int16_t d = 0; d < 4; ++d) {
    SCOPED_TRACE(testing::Message() << "difficulty " << d);
    const Trace a = Fly(77 + d, d, 900);
    const Trace b = Fly(77 + d, d, 900);
    EXPECT_EQ(a.places, b.places);
    EXPECT_EQ(a.draws, b.draws);
    for (int p = 0; p < kPlayerCount; ++p) {
      EXPECT_GT(a.moved[p], 45) << "player " << p << " hardly moved in 900 frames";
      EXPECT_LT(a.longestStill[p], 60) << "player " << p << " hung still in state " << a.stillState[p];
    }
    for (const Actor& actor : match_->actors) {
      EXPECT_GE(actor.x, 0);
      EXPECT_LE(actor.x, 368);
    }
  }
}

}  // namespace

// The shared part of a match frame: the item update and both shot-list updates, with
// the eight items in flight and 200 shots in each list (bullets, weaving and
// accelerating shots, beams and blasts among four players).
#include <benchmark/benchmark.h>

#include <algorithm>

#include "core/item_update.h"
#include "core/shot_update.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "tests/core/match_stub.h"

namespace {

// The items and shots each iteration starts from, kept outside the match because the updates work
// on the match's own copies.
struct Field {
  Item items[kItemCount];
  ShotList shots, effects;
};

Field MakeField(StubMatch& m) {
  Field f;
  const int16_t states[kItemCount] = {ItemState::Thrown,     ItemState::SteeredThrow, ItemState::Homing,
                                      ItemState::Bounce1,    ItemState::Gliding,      ItemState::TurretThrow,
                                      ItemState::HeavyThrow, ItemState::Turret};
  for (int i = 0; i < kItemCount; ++i) {
    Item& it = f.items[i];
    it.kind = i % 2 ? 11 : 3;
    it.SetUp(1);
    it.index = static_cast<int16_t>(i);
    it.state = states[i];
    it.live = 1;
    it.thrower = static_cast<int16_t>(i % 4);
    it.vx = 0.6;
    it.x = static_cast<int16_t>(60 + 35 * i);
    it.y = static_cast<int16_t>(90 + 5 * i);
    it.z = 12;
  }
  // The twelve types are dealt in turn, and since twelve is a multiple of four, each place in this
  // table keeps one owner: the 3 at place 2 goes to player 2 every time.
  const int16_t kinds[] = {1, 1, 3, 11, 12, 15, 19, 20, 26, 30, 32, 35};
  for (int k = 0; k < 400; ++k) {
    const int16_t type = kinds[k % (sizeof kinds / sizeof kinds[0])];
    const int16_t owner = static_cast<int16_t>(k % 4);
    Shot s = MakeShotOfType(type, 600, m.actors[owner], 0, 0, 3, m.bulletCells);
    // The multipliers scatter the shots over x 20 to 349, y 60 to 169 and z 10 to 39 without
    // random numbers, so every run gets the same field. Shot 10 lands at x 60, y 80, z 20.
    s.x = static_cast<int16_t>(20 + (k * 37) % 330);
    s.y = static_cast<int16_t>(60 + (k * 13) % 110);
    s.z = static_cast<int16_t>(10 + k % 30);
    s.vx = (k % 2 ? 0.4 : -0.4);
    s.vy = (k % 3 - 1) * 0.3;
    s.variant = static_cast<int16_t>(k % 4);
    s.danmaku = static_cast<uint8_t>(k % 2);
    s.target = static_cast<int16_t>((owner + 1) % 4);
    (k < 200 ? f.shots : f.effects).push_back(s);
  }
  return f;
}

void BM_SharedMatchUpdate(benchmark::State& state) {
  headless::Reset();
  StartPlatform();
  {
    // The inner block makes the match's destructor run before EndPlatform.
    StubMatch match;
    const Field start = MakeField(match);
    for (auto _ : state) {
      state.PauseTiming();
      // Restoring items and lists untimed keeps the load equal between iterations. The frame count
      // is not restored, so it goes on rising by one per iteration.
      std::copy(std::begin(start.items), std::end(start.items), std::begin(match.items));
      match.shots = start.shots;
      match.effects = start.effects;
      ++match.frameCount;
      state.ResumeTiming();
      UpdateItems(match);
      UpdateShotList(match.shots, match);
      UpdateShotList(match.effects, match);
      // Handing the list's data to the benchmark library keeps the compiler from dropping the
      // updates as unused work.
      benchmark::DoNotOptimize(match.shots.data());
      benchmark::DoNotOptimize(match.effects.data());
    }
    match.ReleaseMatchResources();
  }
  EndPlatform();
}
BENCHMARK(BM_SharedMatchUpdate);

}  // namespace

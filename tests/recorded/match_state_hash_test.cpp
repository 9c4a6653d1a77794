// The digest the recorded matches keep: it must see every piece of play it lists and
// stay blind to what only draws or sounds.
#include "support/match_state_hash.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "modes/kk/event_kk.h"
#include "platform/platform.h"
#include "support/headless_fixture.h"

namespace {

using MatchStateHashTest = HeadlessTest;

// One named edit to a match. The edit works in place, and the name only tells a failure message
// which case broke.
struct Change {
  const char* what;
  std::function<void(EventKK&)> apply;
};

TEST_F(MatchStateHashTest, SeesPlayAndNotHandles) {
  // Each edit runs alone on its own match, so a failure points to one field. The cases that use
  // shots.back() need the shot fresh() adds. The random draw changes no field of the match: the
  // digest can see it only through the generator's state, which lives outside the match.
  const Change play[] = {
      {"an actor's depth", [](EventKK& m) { m.actors[2].y += 1; }},
      {"a velocity's last bit", [](EventKK& m) { m.actors[1].vx = 1e-300; }},
      {"a state frame", [](EventKK& m) { m.actors[3].stateFrame += 1; }},
      {"a stat modifier", [](EventKK& m) { m.actors[0].statModifiers[kModSpeed] = kStatRaised; }},
      {"the CPU's plan", [](EventKK& m) { m.actors[1].cpuPlan = 4; }},
      {"an older direction", [](EventKK& m) { m.actors[0].directionHistory.push_back(6); }},
      {"a last-sampled button", [](EventKK& m) { m.actors[2].prevButtons[kButtonB] = 1; }},
      {"an item's state", [](EventKK& m) { m.items[7].state = ItemState::Thrown; }},
      {"a second shot", [](EventKK& m) { m.shots.push_back(Shot{}); }},
      {"a shot's sub-pixel", [](EventKK& m) { m.shots.back().fracZ = 0.25; }},
      {"an effect's age", [](EventKK& m) { m.effects.push_back(Shot{}); m.effects.back().age = 3; }},
      {"a score counter", [](EventKK& m) { m.score[3][4] = 1; }},
      {"a place", [](EventKK& m) { m.place[1] = 2; }},
      {"a message line", [](EventKK& m) { m.messageText[1].push_back(u'あ'); }},
      {"a message timer", [](EventKK& m) { m.messageFrames[0] = 5; }},
      {"the clock", [](EventKK& m) { m.frameCount += 1; }},
      {"a random draw", [](EventKK&) { RandomUpTo(7); }},
  };
  // Adding 77 gives a different number whatever handle was loaded, so a digest that read the field
  // would change.
  const Change handles[] = {
      {"a body frame handle", [](EventKK& m) { m.actors[0].bodyFrames[5] += 77; }},
      {"a face handle", [](EventKK& m) { m.actors[1].faceGraphics[0] += 77; }},
      {"an item picture", [](EventKK& m) { m.items[2].graphics[1] += 77; }},
      {"a shot picture", [](EventKK& m) { m.shots.back().graphic += 77; }},
      {"a sound handle", [](EventKK& m) { m.soundHandle[3] += 77; }},
      {"the stage picture", [](EventKK& m) { m.stageBackground += 77; }},
  };
  // Each from the same seed; every match loads its pictures and sounds anew, so their
  // handles differ from the first match's already.
  auto fresh = [] {
    // Seeding comes before the set-up, so draws left over from an earlier case, such as the random
    // draw above, cannot reach the next match.
    headless::SetRandomSeed(kTestSeed);
    auto m = std::make_unique<EventKK>();
    m->SetupStage();
    // Without this shot the list could be empty, and back() on an empty vector is undefined.
    m->shots.push_back(Shot{});
    return m;
  };
  const auto first = fresh();
  const uint64_t before = MatchStateHash(*first);
  for (const Change& c : play) {
    const auto changed = fresh();
    // Checked before the edit: if two untouched matches already differed, the inequality below
    // would pass without proving anything.
    ASSERT_EQ(MatchStateHash(*changed), before) << "two matches from one seed hash alike";
    c.apply(*changed);
    EXPECT_NE(MatchStateHash(*changed), before) << "blind to " << c.what;
    changed->ReleaseMatchResources();
  }
  for (const Change& c : handles) {
    const auto changed = fresh();
    c.apply(*changed);
    EXPECT_EQ(MatchStateHash(*changed), before) << "moved by " << c.what;
    changed->ReleaseMatchResources();
  }
  // Released last, so its handles stay taken while the later matches load theirs.
  first->ReleaseMatchResources();
}

}  // namespace

/*
 * Pins down how an actor's state number and a few of its fields decide whether a hit lands or is
 * parried. Tables probe the state sets, the immunity code and the parry window at their edges,
 * with actors built from Standing() and changed field by field. The automatic parry also draws
 * random numbers, so its test replays seeded sequences and checks how many draws were used as well
 * as the result.
 */
#include <gtest/gtest.h>

#include "test_rules.h"

#include "core/action_state.h"
#include "core/actor.h"
#include "support/headless_fixture.h"

namespace {

// The neutral baseline: this state gives no immunity and has no parry window, so a different
// answer comes from what a test changes.
Actor Standing() {
  Actor a;
  a.actionState = ActionState::Stand;
  return a;
}

TEST(ActionStateSets, MembershipAtTheBlockEdges) {
  struct Case {
    int16_t state;
    bool untouchable, unparryable, clinging, flight;
  };
  // States sit in pairs around the block edges, such as 21 and 22 or 25 and 26, so a bound that
  // slips by one fails. Sets may overlap: 106 is untouchable and in flight, 267 untouchable and
  // clinging. Negative numbers and the int16_t extremes must belong to no set.
  const Case cases[] = {
      {0, false, false, false, false},    {21, false, false, false, false},
      {22, true, false, false, false},    {25, true, false, false, false},
      {26, false, false, false, false},   {31, false, false, false, false},
      {35, true, false, false, false},    {64, false, false, false, false},
      {65, true, false, false, false},    {69, true, false, false, false},
      {70, false, false, false, false},   {99, true, false, false, false},
      {100, false, false, false, false},  {101, false, false, false, true},
      {105, false, false, false, true},   {106, true, false, false, true},
      {107, true, false, false, true},    {108, false, false, false, false},
      {14, false, false, true, false},    {13, false, false, false, false},
      {261, false, false, true, false},   {267, true, false, true, false},
      {268, false, false, false, false},  {271, false, false, false, true},
      {273, false, false, false, false},  {282, false, false, false, true},
      {337, false, true, false, false},   {338, false, false, false, false},
      {396, false, true, false, false},   {398, false, false, false, false},
      {481, true, false, false, false},   {482, false, false, false, false},
      {1001, false, true, false, false},  {1003, false, false, false, false},
      {-1, false, false, false, false},   {1004, false, false, false, false},
      {-32768, false, false, false, false}, {32767, false, false, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsUntouchableState(c.state), c.untouchable) << "untouchable, state " << c.state;
    EXPECT_EQ(IsUnparryableStateNumber(c.state), c.unparryable) << "unparryable, state " << c.state;
    EXPECT_EQ(IsClingingStateNumber(c.state), c.clinging) << "clinging, state " << c.state;
    EXPECT_EQ(IsFlightStateNumber(c.state), c.flight) << "flight, state " << c.state;
  }
}

TEST(ClassifyHitImmunity, FirstMatchWins) {
  struct Case {
    const char* what;
    int16_t state, dashing, invincible, expected;
  };
  // The rows fix the order of the checks: invincibility or an untouchable state gives 1 before
  // dashing gives 2, and dashing comes before the 3 of states 104 and 105. State 104 therefore
  // answers 2 with the dash and 3 without it.
  const Case cases[] = {
      {"standing", 0, 0, 0, 0},
      {"dashing", 2, 1, 0, 2},
      {"dashing but invincible", 2, 1, 5, 1},
      {"out of play", 99, 0, 0, 1},
      {"state 104 while dashing", 104, 1, 0, 2},
      {"state 104", 104, 0, 0, 3},
      {"state 105", 105, 0, 0, 3},
      {"blown away while dashing", 65, 1, 0, 1},
  };
  for (const Case& c : cases) {
    Actor a = Standing();
    a.actionState = c.state;
    a.dashing = c.dashing;
    a.invincibleTimer = c.invincible;
    EXPECT_EQ(ClassifyHitImmunity(a), c.expected) << c.what;
  }
}

TEST(ParryWindow, AllowanceCountsFromTheStrikeStart) {
  struct Case {
    int16_t state, parry;
    int32_t lastFrame;  // last state frame that still parries
  };
  // The last frame grows with the parry value on top of a start that differs by state: 201 with
  // parry 2 ends at 3 (1 + 2), 363 with parry 2 at 5 (3 + 2).
  const Case cases[] = {{201, 2, 3}, {383, 0, 1}, {215, 1, 3}, {265, 0, 2},
                        {362, 0, 3}, {363, 2, 5}, {263, 0, 4}};
  for (const Case& c : cases) {
    Actor d = Standing();
    d.actionState = c.state;
    d.parry = c.parry;
    // The attacker at 120 is in front of a defender at 100 facing right, so only the frame can
    // decide the result.
    d.x = 100;
    d.facing = 1;
    d.stateFrame = c.lastFrame;
    EXPECT_TRUE(IsInParryWindow(kTestRules, d, 120)) << "state " << c.state << " frame " << c.lastFrame;
    // The window's end is inclusive, so the very next frame must already fail.
    d.stateFrame = c.lastFrame + 1;
    EXPECT_FALSE(IsInParryWindow(kTestRules, d, 120)) << "state " << c.state << " frame " << c.lastFrame + 1;
  }
  Actor d = Standing();
  d.x = 100;
  EXPECT_FALSE(IsInParryWindow(kTestRules, d, 120)) << "standing has no parry window";
}

TEST(ParryWindow, FacingAndBlindness) {
  Actor d = Standing();
  d.actionState = 201;
  d.x = 100;
  d.facing = 1;
  EXPECT_FALSE(IsInParryWindow(kTestRules, d, 100)) << "equal x fails the facing test";
  EXPECT_FALSE(IsInParryWindow(kTestRules, d, 90)) << "attacker behind";
  d.facing = -1;
  EXPECT_TRUE(IsInParryWindow(kTestRules, d, 90));
  d.facing = 0;
  EXPECT_FALSE(IsInParryWindow(kTestRules, d, 90)) << "a facing other than +-1 never passes";
  // The facing is still 0 and the x values are equal, so this passes only because the ability
  // skips the whole facing test.
  d.abilities[34] = 1;
  EXPECT_TRUE(IsInParryWindow(kTestRules, d, 100)) << "ability 34 parries from any side";
  // The ability stays set, which shows that blindness outranks it.
  d.blindTimer = 1;
  EXPECT_FALSE(IsInParryWindow(kTestRules, d, 100)) << "a blind defender never parries";
}

class AutoParry : public HeadlessTest {};

TEST_F(AutoParry, DrawsOnceConditionsOneToFourHold) {
  Actor d = Standing();
  d.abilities[129] = 1;
  d.x = 100;
  d.parry = 3;
  // No seed is set here, since the result must not depend on what is drawn.
  for (int i = 0; i < 20; ++i) EXPECT_TRUE(TryAutoParry(kTestRules, d, 120)) << "parry 3 covers every draw";

  // The same sequence drawn by hand shows which draws succeed with parry 0.
  d.parry = 0;
  // With parry 0 only a draw of 0 succeeds. Both loops start from the same seed, so the counts
  // agree as long as each attempt takes one draw from the same range.
  headless::SetRandomSeed(7);
  int expectedSuccesses = 0;
  for (int i = 0; i < 40; ++i) expectedSuccesses += RandomUpTo(3) == 0;
  headless::SetRandomSeed(7);
  int successes = 0;
  for (int i = 0; i < 40; ++i) successes += TryAutoParry(kTestRules, d, 120);
  EXPECT_EQ(successes, expectedSuccesses);

  // In Dash it fails, but after drawing: the next draw is the second of the sequence.
  d.parry = 3;
  d.actionState = ActionState::Dash;
  headless::SetRandomSeed(11);
  // Throws away the draw that the failing attempt is expected to use up.
  RandomUpTo(3);
  const int second = RandomUpTo(3);
  headless::SetRandomSeed(11);
  EXPECT_FALSE(TryAutoParry(kTestRules, d, 120));
  EXPECT_EQ(RandomUpTo(3), second) << "a failing state still uses up one draw";

  // Holding somebody fails before the draw.
  d.actionState = ActionState::Stand;
  d.heldPlayer = 2;
  headless::SetRandomSeed(11);
  const int first = RandomUpTo(3);
  headless::SetRandomSeed(11);
  EXPECT_FALSE(TryAutoParry(kTestRules, d, 120));
  EXPECT_EQ(RandomUpTo(3), first) << "no draw when the defender holds a player";

  // Frees the defender again, so that the missing ability is the only reason left to fail.
  d.heldPlayer = kNoPlayer;
  d.abilities[129] = 0;
  EXPECT_FALSE(TryAutoParry(kTestRules, d, 120)) << "needs ability 129";
}

}  // namespace

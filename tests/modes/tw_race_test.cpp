// The race's pieces together on the hall: a climb from the foot to the top, strikes
// until the ceiling gives way, the break phase, and the places.
#include <gtest/gtest.h>

#include <initializer_list>

#include "core/action_state.h"
#include "modes/tw/tw_states.h"
#include "modes/tw_test_match.h"

namespace {

class CeilingRaceTest : public TWMatchTest {
 protected:
  void SetUp() override {
    TWMatchTest::SetUp();
    match_->settings.timeLimitTW = 0;
    // Players 0 and 2 share a side, as do 1 and 3, so the final places can show a teammate winning
    // without striking.
    const int16_t sides[4] = {0, 1, 0, 1};
    for (int p = 0; p < 4; ++p) actor(p).side = sides[p];
    Actor& climber = actor(0);
    climber.x = 166;
    climber.y = 160;
    climber.raceAttrs[6] = 5;
    climber.attackA = 6;
    climber.actionState = ActionState::GroundWalk;
    PutOnColumn(1, 199, 40);
  }
  // One frame of the race with player 0's buttons; the others hold nothing.
  void RunFrame(std::initializer_list<int> held) {
    // The old buttons move to prevButtons before being cleared, so a button held in two calls
    // running is no fresh press on the second.
    Actor& a = actor(0);
    for (int k = 0; k < 8; ++k) {
      a.prevButtons[k] = a.buttons[k];
      a.buttons[k] = 0;
    }
    for (int k : held) a.buttons[k] = 1;
    match_->EventTW::ReadHumanInput(0);
    match_->frameCount += 1;
    const int16_t others[4][3] = {{1, 2, 3}, {0, 2, 3}, {0, 1, 3}, {0, 1, 2}};
    // Every player moves before any attack is checked, so all the hit tests of a frame see the
    // same finished positions. EndFrame comes last because it tests the ceiling after those
    // strikes.
    for (int16_t p = 0; p < 4; ++p) match_->UpdateActor(p, others[p][0], others[p][1], others[p][2]);
    for (int16_t p = 0; p < 4; ++p) match_->CheckAttacks(p, others[p][0], others[p][1], others[p][2]);
    match_->EndFrame();
  }
  // Presses the button on alternate frames while clinging, else holds nothing.
  void PressWhileClinging(int button, int frames) {
    for (int n = 0; n < frames && match_->finished == 0; ++n) {
      // The alternation lives in the actor's own buttons, not in n: a button down last frame
      // forces an empty frame now. It therefore carries over between calls that run a single frame
      // each.
      const bool fresh = actor(0).actionState == ActionState::Cling && actor(0).buttons[button] == 0;
      if (fresh) {
        RunFrame({button});
      } else {
        RunFrame({});
      }
    }
  }
};

TEST_F(CeilingRaceTest, AClimberStrikesTheCeilingDownAndHisSideWins) {
  int frames = 0;
  while (actor(0).actionState == ActionState::GroundWalk && frames < 30) {
    RunFrame({kButtonUp});
    ++frames;
  }
  ASSERT_EQ(actor(0).actionState, ActionState::ClimbUp) << "walking up into the foot climbs";
  PressWhileClinging(kButtonUp, 200);
  EXPECT_EQ(actor(0).z, 71) << "up at the top of the column";
  EXPECT_EQ(actor(0).x, 177);

  int broke = 0;
  // One frame per call stops the loop on the very frame the ceiling breaks, which the
  // framesSinceBreak check of 1 below relies on. The bound of 2000 ends a race that never breaks.
  while (!match_->CeilingBroken() && broke < 2000) {
    PressWhileClinging(kButtonA, 1);
    ++broke;
  }
  ASSERT_TRUE(match_->CeilingBroken());
  EXPECT_EQ(match_->breaker, 0);
  EXPECT_EQ(match_->score[0][0], 32 * 5) << "32 strikes of 8 each";
  EXPECT_EQ(match_->framesSinceBreak, 1) << "the break phase starts on the breaking frame";
  EXPECT_EQ(match_->effects.size(), 1u);
  EXPECT_EQ(actor(0).actionState, ActionState::BlownAwayBack);
  EXPECT_EQ(actor(0).facing, -1) << "the left half throws him left";
  EXPECT_EQ(actor(1).actionState, ActionState::BlownAwayBack);
  EXPECT_EQ(actor(1).facing, 1) << "the right half throws him right";

  // Starts at 1 because the breaking frame already counted as the first, so 28 more frames bring
  // it to 29.
  int phase = 1;
  while (match_->finished == 0 && phase < 100) {
    RunFrame({});
    ++phase;
  }
  EXPECT_EQ(phase, 29);
  EXPECT_EQ(match_->place[0], 1);
  EXPECT_EQ(match_->place[1], 3);
  EXPECT_EQ(match_->place[2], 1) << "the breaker's teammate wins with him";
  EXPECT_EQ(match_->place[3], 3);
}

}  // namespace

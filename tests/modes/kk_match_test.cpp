// Whole frames of a fighting match: a scripted strike from the pad to its damage,
// reaction and sounds, and a knock-out deciding the places.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <vector>

#include "core/action_state.h"
#include "modes/kk_test_match.h"

namespace {

// Sets actors up by writing their fields, lets frames run, and reads back states, vitality,
// scores, sounds and effects. Step puts player 1's buttons on pad 1, runs Frame and then
// UpdateSound, so a sound made in a frame is logged under that frame's number. StartsOf picks one
// sound's starts out of that log, which tests clear just before the part they count. One test goes
// round Step and hands Tick its own pad record, and the last drives Frame from keyboard and pad
// until the match is decided.
class KKMatchTest : public KKPadTest {
 protected:
  // Runs a frame with player 1's pad (pad 1) and the sound update; returns the frame.
  long Step(int pad = 0) {
    headless::SetPadBits(1, pad);
    match_->Frame();
    match_->UpdateSound();
    return headless::FrameNumber();
  }
  // The frames on which sound table entry k was started.
  std::vector<long> StartsOf(int k) const {
    std::vector<long> frames;
    for (const headless::SoundCall& call : headless::SoundLog()) {
      // The log identifies a sound by its handle, so table entry k is matched through soundHandle.
      if (call.op == "start" && call.handle == match_->soundHandle[k]) frames.push_back(call.frame);
    }
    return frames;
  }
  Actor& striker() { return match_->actors[0]; }
  Actor& victim() { return match_->actors[1]; }
};

TEST_F(KKMatchTest, ScriptedBStrikeFromPadToDamageFlinchAndSound) {
  match_->settings.showDamage = 1;
  match_->Place(0, 150, 90);
  match_->Place(1, 166, 90);
  victim().facing = -1;
  striker().attackB = 6;
  // This idle frame runs before the log is cleared, so only starts from the press onwards are
  // counted.
  Step();
  headless::ClearSoundLog();

  const long press = Step(kPadB);
  EXPECT_EQ(striker().actionState, ActionState::StrikeB);
  EXPECT_EQ(striker().stateFrame, 1);
  EXPECT_EQ(striker().mayHit[0], 1) << "armed on the strike's first frame";
  // Both maps are keyed by strike frame, with the press as frame 1, so the loop starts at 2.
  std::map<int, int16_t> victimState;
  std::map<int, int16_t> victimVitality;
  for (int n = 2; n <= 24; ++n) {
    Step(n <= 3 ? kPadB : 0);
    victimState[n] = victim().actionState;
    victimVitality[n] = victim().vitality;
  }
  // Frame n of the strike is the press frame + n - 1.
  EXPECT_EQ(StartsOf(kSoundShot), std::vector<long>{press + 2}) << "the swing sounds on frame 3";
  EXPECT_EQ(StartsOf(kSoundHit), std::vector<long>{press + 4}) << "the box first reaches on frame 5";
  EXPECT_EQ(victimState[4], ActionState::Stand);
  EXPECT_EQ(victimVitality[4], 200);
  EXPECT_EQ(victimState[5], ActionState::FlinchFront) << "struck from the side he faces";
  EXPECT_EQ(victimVitality[5], 200 - 4) << "power B + 1 = 7: ceil(6.5 * 7 * 0.085)";
  EXPECT_EQ(striker().mayHit[0], 0) << "one hit per opponent per strike";
  // The hit lands on frame 5, so the 16 flinching frames after it are 6 to 21.
  EXPECT_EQ(victimState[21], ActionState::FlinchFront) << "16 frames of flinching";
  EXPECT_EQ(victimState[22], ActionState::Stand);
  EXPECT_EQ(striker().actionState, ActionState::Stand);
  EXPECT_EQ(victimVitality[24], 196) << "nothing more after the one hit";
  EXPECT_GT(victim().x, 166) << "pushed away from the striker";

  bool number = false;
  // The loop stopped on frame 24, 19 frames after the hit, so the number is still among the
  // effects, at whatever index.
  for (const Shot& s : match_->effects) number = number || (s.type == 29 && s.power == 4);
  EXPECT_TRUE(number) << "the loss floats up for 26 frames";
}

TEST_F(KKMatchTest, ATickReadsItsPlayersFromTheRecordItIsHanded) {
  headless::SetPadBits(1, kPadRight);
  FrameBoundary();
  PadRecord pads;
  pads.bits[0] = kPadLeft;
  pads.bits[1] = kPadB;
  // The platform pad and the record disagree on purpose: if Tick polled the platform, right would
  // show up instead of left.
  match_->Tick(pads);
  EXPECT_EQ(striker().buttons[kButtonLeft], 1) << "player 1 holds left in the record";
  EXPECT_EQ(striker().buttons[kButtonRight], 0) << "right, held on the platform's pad 1, is not seen";
  EXPECT_EQ(victim().buttons[kButtonB], 1) << "player 2 reads the record's second pad";
}

TEST_F(KKMatchTest, DamageNumberRisesAboveTheVictim) {
  match_->settings.showDamage = 1;
  match_->Place(0, 150, 90);
  match_->Place(1, 166, 90);
  victim().facing = -1;
  Step();
  Step(kPadB);
  // Stops on frame 5, where the blow lands, so the number is the newest effect and still at its
  // starting x.
  for (int n = 2; n <= 5; ++n) Step(0);
  ASSERT_FALSE(match_->effects.empty());
  const Shot& number = match_->effects.back();
  EXPECT_EQ(number.type, 29);
  EXPECT_EQ(number.power, 1) << "power B + 1 = 1 at attack B 0: ceil(0.5525)";
  EXPECT_EQ(number.x, 166);
}

TEST_F(KKMatchTest, KnockOutLeavesTheLastTeamStanding) {
  // Players 0, 2 and 3 play on one side against player 1.
  match_->actors[2].side = 0;
  match_->actors[3].side = 0;
  // Unequal vitality tells the teammates' places apart: 180 gives player 3 place 1, and 150 gives
  // player 2 place 2.
  match_->actors[2].vitality = 150;
  match_->actors[3].vitality = 180;
  match_->Place(0, 150, 90);
  match_->Place(1, 166, 90);
  victim().facing = -1;
  victim().vitality = 3;
  // Being knocked down is what turns the B press into state 203 instead of StrikeB.
  victim().actionState = ActionState::KnockedDown;
  victim().stateFrame = 10;
  Step();
  headless::ClearSoundLog();

  Step(kPadB);
  EXPECT_EQ(striker().actionState, 203) << "a B strike on a knocked-down opponent finishes him";
  // Counts the press as frame 1, so 5 below means he is blown away on the strike's fifth frame.
  // The later loops go on with the same counter, so their limits of 100 and 300 are totals since
  // the press.
  int frames = 1;
  while (victim().actionState != ActionState::BlownAwayFront && frames < 20) {
    Step(0);
    ++frames;
  }
  ASSERT_EQ(victim().actionState, ActionState::BlownAwayFront);
  EXPECT_EQ(frames, 5);
  EXPECT_EQ(victim().vitality, 0);
  EXPECT_EQ(StartsOf(kSoundHeavyHit).size(), 1u);
  EXPECT_EQ(match_->score[0][0], 10) << "blowing him away scores for the striker";

  while (victim().actionState == ActionState::BlownAwayFront && frames < 100) {
    Step(0);
    ++frames;
  }
  EXPECT_EQ(victim().actionState, ActionState::Downed);
  EXPECT_EQ(match_->score[1][0], -5) << "landing from a blow-away costs 5";
  Step(0);
  EXPECT_EQ(victim().actionState, ActionState::KnockedOut) << "lying with no vitality left";
  const long knockedOut = headless::FrameNumber();
  EXPECT_EQ(match_->finished, 0);
  Step(0);
  EXPECT_EQ(StartsOf(15), std::vector<long>{knockedOut + 1}) << "the knock-out sound on its frame 1";

  while (victim().actionState == ActionState::KnockedOut && frames < 300) {
    Step(0);
    ++frames;
  }
  EXPECT_EQ(victim().actionState, ActionState::Out);
  EXPECT_EQ(headless::FrameNumber() - knockedOut, 80) << "out on the 80th knocked-out frame";
  // Places count from 0 for the winner, so the one knocked out of four gets 3.
  EXPECT_EQ(match_->place[1], 3);
  EXPECT_EQ(match_->place[0], 0);
  EXPECT_EQ(match_->place[3], 1);
  EXPECT_EQ(match_->place[2], 2);
  EXPECT_EQ(match_->finished, 1);
}

}  // namespace

namespace {

constexpr int kKeyLeft = 0x4B, kKeyRight = 0x4D, kKeyX = 0x2D;

// Player 1 at the keyboard and player 2 on a joypad fight it out: each walks up to the
// other and strikes, until one of them is knocked out.
TEST_F(KKMatchTest, KeyboardAndPadPlayersFightToTheEnd) {
  // Both are out before the first frame, and the lower number ends up lower: player 2 gets place
  // 3, player 3 place 2.
  for (int16_t p : {2, 3}) match_->actors[p].actionState = ActionState::Out;
  match_->Place(0, 120, 90);
  match_->Place(1, 240, 90);
  match_->actors[1].facing = -1;
  // Low vitality here and more attack for player 1 shorten the fight, yet the checks below accept
  // either loser.
  match_->actors[1].vitality = 40;
  match_->actors[0].attackB = 4;
  int frames = 0;
  while (match_->finished == 0 && frames < 30000) {
    ++frames;
    const Actor& one = match_->actors[0];
    const Actor& two = match_->actors[1];
    const int gap = two.x - one.x;
    // X goes down on even frames and up on odd ones, so holding the range gives repeated presses
    // instead of one long hold.
    const bool strikeTurn = frames % 2 == 0;
    headless::SetKeyDown(kKeyRight, gap > 16);
    headless::SetKeyDown(kKeyLeft, gap < -16);
    headless::SetKeyDown(kKeyX, std::abs(gap) <= 16 && strikeTurn);
    int pad = 0;
    if (gap > 16) pad = kPadLeft;
    if (gap < -16) pad = kPadRight;
    if (std::abs(gap) <= 16 && frames % 6 == 0) pad = kPadA;
    headless::SetPadBits(2, pad);
    // Pad 1 stays empty, so player 1 is moved by the keyboard alone.
    headless::SetPadBits(1, 0);
    match_->Frame();
  }
  EXPECT_EQ(match_->finished, 1) << "the match is decided";
  EXPECT_EQ(match_->place[2], 3);
  EXPECT_EQ(match_->place[3], 2);
  const int16_t loser = match_->actors[0].actionState == ActionState::Out ? 0 : 1;
  EXPECT_EQ(match_->actors[loser].actionState, ActionState::Out);
  EXPECT_EQ(match_->place[loser], 1);
  EXPECT_EQ(match_->place[1 - loser], 0);
  for (int n = 0; n < 181; ++n) match_->Frame();
  EXPECT_EQ(match_->leave, 1);
}

}  // namespace

// The think prologue one step at a time: every step a mode switches off is skipped
// outright (nothing changes, nothing is drawn), and the plan timer decides when a new
// plan is due.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "core/action_state.h"
#include "core/actor.h"
#include "core/bare_match.h"
#include "core/cpu/cpu_prologue.h"
#include "core/cpu/cpu_view.h"
#include "platform/headless.h"
#include "platform/platform.h"

namespace {

// Every case starts from this and turns on at most one rule, so a change can be put down to that
// step alone.
constexpr CpuPrologueRules kAllOff{
    .lastTeamCheck = false, .lowVitalityNotice = false, .moods = false, .targetChoice = false};

class CpuPrologueTest : public BareMatchTest {
 protected:
  void SetUp() override {
    BareMatchTest::SetUp();
    Fresh();
  }
  // Builds a whole new match, so nothing a step changed reaches the next case. A reference taken
  // from me() before this call dangles afterwards. The values set here keep the steps quiet: a
  // plan under way, no timer, no attacker and zeroed parameters but for the first.
  void Fresh() {
    match_ = std::make_unique<BareMatch>();
    Actor& a = me();
    a.cpuTarget = 1;
    a.cpuPlan = kPlanMoveUnderWay;
    a.cpuPlanTimer = -1;
    a.stateFrame = 5;
    a.lastAttacker = kNoAttacker;
    a.heldPlayer = kNoPlayer;
    for (int16_t& v : a.cpuParams) v = 0;
    a.cpuParams[0] = 1;  // the nearest opponent
  }
  Actor& me() { return match_->actors[0]; }
};

// Each step: what makes it act, and whether it acted.
struct StepCase {
  const char* what;
  // A pointer to member lets one loop switch a different rule for each row. The two function
  // pointers below take lambdas, which therefore can't capture anything.
  bool CpuPrologueRules::*rule;
  void (*arrange)(BareMatch&);
  bool (*acted)(const BareMatch&, const CpuView&);
};

const StepCase kSteps[] = {
    {"last team standing", &CpuPrologueRules::lastTeamCheck,
     [](BareMatch& m) {
       m.frameCount = 12;
       for (int p = 1; p < 4; ++p) m.actors[p].actionState = ActionState::Out;
     },
     [](const BareMatch&, const CpuView& cpu) { return cpu.notices.lastTeam; }},
    {"below 70 vitality", &CpuPrologueRules::lowVitalityNotice,
     [](BareMatch& m) { m.actors[0].vitality = 50; },
     [](const BareMatch& m, const CpuView& cpu) { return m.actors[0].cpuFlag == 1 && cpu.notices.fellBelow70; }},
    {"revenge on a fresh hit", &CpuPrologueRules::moods,
     [](BareMatch& m) {
       // The target has to move from player 1, set by Fresh, to player 2, the last attacker.
       Actor& a = m.actors[0];
       a.cpuParams[1] = 100;
       a.stateFrame = 1;
       a.lastAttacker = 2;
     },
     [](const BareMatch& m, const CpuView& cpu) {
       return m.actors[0].cpuMood == kMoodRevenge && m.actors[0].cpuTarget == 2 && cpu.notices.revengeStarted;
     }},
    {"mood decay", &CpuPrologueRules::moods,
     [](BareMatch& m) {
       // One prologue takes cpuParams[3] off the timer: 100 - 5 = 95.
       Actor& a = m.actors[0];
       a.cpuMood = kMoodRevenge;
       a.cpuMoodTimer = 100;
       a.cpuParams[3] = 5;
     },
     [](const BareMatch& m, const CpuView&) { return m.actors[0].cpuMoodTimer == 95; }},
    {"target choice", &CpuPrologueRules::targetChoice,
     [](BareMatch& m) {
       // The target starts at 3 so that ending at 1 proves a choice was made. Plan 0 replaces the
       // move under way that Fresh sets.
       m.actors[0].cpuPlan = 0;
       m.actors[0].cpuTarget = 3;
     },
     [](const BareMatch& m, const CpuView&) { return m.actors[0].cpuTarget == 1; }},
};

TEST_F(CpuPrologueTest, AStepSwitchedOffIsSkippedAndDrawsNothing) {
  for (const StepCase& c : kSteps) {
    for (bool on : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.what << (on ? " on" : " off"));
      Fresh();
      c.arrange(*match_);
      CpuPrologueRules rules = kAllOff;
      rules.*c.rule = on;
      // Read after Fresh and arrange, so numbers drawn while the match is set up are not counted.
      const uint64_t drawsBefore = headless::RandomDraws();
      CpuView cpu(*match_, 0);
      RunCpuPrologue(cpu, rules);
      EXPECT_EQ(c.acted(*match_, cpu), on);
      if (!on) {
        EXPECT_EQ(headless::RandomDraws(), drawsBefore) << "a step switched off draws no random number";
      }
    }
  }
}

TEST_F(CpuPrologueTest, PadWordsMoveToThePreviousFrameWhateverTheRules) {
  // The words get different values, 1 to 8, so one copied to the wrong place shows up.
  for (int k = 0; k < 8; ++k) me().buttons[k] = static_cast<int16_t>(k + 1);
  CpuView cpu(*match_, 0);
  RunCpuPrologue(cpu, kAllOff);
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(me().prevButtons[k], k + 1) << "word " << k;
    EXPECT_EQ(me().buttons[k], 0) << "word " << k;
  }
  EXPECT_EQ(me().buttons[6], 7) << "start stays the pad's";
  EXPECT_EQ(me().buttons[7], 8) << "select stays the pad's";
}

TEST_F(CpuPrologueTest, ANewPlanIsDueWithoutAPlanOrWhenItsTimerRunsOut) {
  struct Case {
    int16_t plan, timer;
    bool due;
    int16_t timerAfter;
  };
  // Plan 0 is due whatever its timer says, yet the timer still counts down, 7 to 6. A timer of 1
  // reaches 0 and is due in the same think. A timer at 0 stays there and does not slip to -1,
  // which stands for no timer and is never due by itself.
  const Case cases[] = {
      {5, 3, false, 2},   {5, 1, true, 0},  {0, 7, true, 6},
      {5, -1, false, -1}, {kPlanMoveUnderWay, -1, false, -1}, {5, 0, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "plan " << c.plan << " timer " << c.timer);
    // The match is kept between cases; with every rule off, the plan and its timer are all that
    // needs setting again.
    me().cpuPlan = c.plan;
    me().cpuPlanTimer = c.timer;
    CpuView cpu(*match_, 0);
    EXPECT_EQ(RunCpuPrologue(cpu, kAllOff), c.due);
    EXPECT_EQ(me().cpuPlanTimer, c.timerAfter);
    EXPECT_EQ(me().cpuPlan, c.plan) << "the prologue leaves the plan to the mode";
  }
}

}  // namespace

// The ceiling-break CPU's lines through the shared engine: the danmaku's rows without
// its flight states, and a hit on the column counted with the flinches.
#include <gtest/gtest.h>

#include <string>

#include "core/cpu/cpu_line_test.h"
#include "modes/tw/tw_cpu.h"
#include "support/headless_fixture.h"

namespace {

// Ties the shared dialogue helper to the race's own table, so every test below speaks from it.
class TWCpuDialogueTest : public CpuLineTest {
 protected:
  Said Speak(CpuNotices notices = {}) { return CpuLineTest::Speak(kTWCpuDialogue, notices); }
};

TEST_F(TWCpuDialogueTest, AHitOnTheColumnDrawsTheFlinchLinesOnEveryThink) {
  Line(2, u"いた");
  Line(3, u"うっ");
  struct Case {
    int32_t frame;
    int k;
    const char16_t* said;
  };
  for (const Case& c : {Case{3, 2, u"ぬいた"}, Case{3, 4, u"ぬうっ"}, Case{3, 5, u""}, Case{4, 0, u""}}) {
    SCOPED_TRACE(testing::Message() << "frame " << c.frame << " k " << c.k);
    ClearSlots();
    me().actionState = 266;
    me().stateFrame = c.frame;
    ScriptRandomDraws({{59, c.k}});
    const Said said = Speak();
    EXPECT_EQ(said.text, c.said);
    EXPECT_EQ(said.draws, 1u);
  }
}

TEST_F(TWCpuDialogueTest, TheFlightStatesHaveNoLinesHere) {
  Line(4, u"ぐう");
  Line(6, u"まけ");
  Line(11, u"くっ");
  // Lines are filled in beforehand, so the silence comes from the states and not from empty slots;
  // no number is drawn either.
  for (int16_t state : {106, 107}) {
    SCOPED_TRACE(testing::Message() << "state " << state);
    ClearSlots();
    me().actionState = state;
    me().stateFrame = 3;
    const Said said = Speak();
    EXPECT_EQ(said.text, u"");
    EXPECT_EQ(said.draws, 0u);
  }
  ClearSlots();
  me().actionState = 98;
  me().stateFrame = 3;
  ScriptRandomDraws({{4, 3}});
  EXPECT_EQ(Speak().text, u"ぬくっ") << "knocked out on foot still speaks";
}

}  // namespace

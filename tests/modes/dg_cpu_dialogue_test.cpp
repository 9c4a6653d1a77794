// The danmaku CPU's lines through the shared engine: its knock-out and shot-down lines
// by one draw, and its slot rule and draw order, which differ from the fighting CPU's.
#include <gtest/gtest.h>

#include <string>

#include "core/cpu/cpu_line_test.h"
#include "modes/dg/dg_cpu_dialogue.h"
#include "support/headless_fixture.h"

namespace {

class DGCpuDialogueTest : public CpuLineTest {
 protected:
  std::u16string Speak(CpuNotices notices = {}) { return CpuLineTest::Speak(kDGCpuDialogue, notices).text; }
};

TEST_F(DGCpuDialogueTest, ShotDownOrKnockedOutTheDrawPicksLineSixElevenOrNothing) {
  Line(6, u"まけ");
  Line(11, u"くっ");
  struct Case {
    int16_t state;
    int k;
    const char16_t* said;
  };
  const Case cases[] = {{98, 0, u"ぬまけ"}, {98, 2, u"ぬまけ"}, {98, 3, u"ぬくっ"}, {98, 4, u""}, {106, 1, u"ぬまけ"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << c.state << " k " << c.k);
    ClearSlots();
    me().actionState = c.state;
    me().stateFrame = 3;
    ScriptRandomDraws({{4, c.k}});
    EXPECT_EQ(Speak(), c.said);
  }
}

TEST_F(DGCpuDialogueTest, AFreeSlotIsEnoughAndAnEmptyLineStillCostsItsDraw) {
  Line(8, u"よくも");
  CpuNotices revenge;
  revenge.revengeStarted = true;
  ClearSlots();
  match_->messageFrames[0] = 100;
  match_->messageSpeaker[0] = 0;  // its own line still up
  match_->messageText[0] = u"own";
  match_->messageAge[0] = 30;
  ScriptRandomDraws({{4, 0}});
  EXPECT_EQ(Speak(revenge), u"ぬよくも") << "its own line on screen does not stop it";

  ClearSlots();
  CpuNotices attack;
  attack.attackPlanChosen = true;  // line 0 is empty
  const Said said = CpuLineTest::Speak(kDGCpuDialogue, attack);
  EXPECT_EQ(said.text, u"");
  EXPECT_EQ(said.draws, 1u) << "the battle cry's chance is drawn before its line is looked at";
}

}  // namespace

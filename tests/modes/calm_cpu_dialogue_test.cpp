// The danmaku and ceiling-break CPUs' lines through the shared engine, one table over
// the two modes: the knock-out and shot-down lines by one draw, the hit on the column
// counted with the flinches, the flight states silent off the danmaku, and the slot
// rule and draw order the two share, which differ from the fighting CPU's.
#include <gtest/gtest.h>

#include <string>

#include "core/cpu/cpu_line_test.h"
#include "modes/dg/dg_cpu_dialogue.h"
#include "modes/tw/tw_cpu.h"
#include "support/headless_fixture.h"

namespace {

struct CalmMode {
  const char* name;
  const CpuDialogue& dialogue;
};
const CalmMode kDanmaku{"danmaku", kDGCpuDialogue};
const CalmMode kCeilingBreak{"ceiling-break", kTWCpuDialogue};

using CalmCpuDialogueTest = CpuLineTest;

TEST_F(CalmCpuDialogueTest, EachStateSpeaksItsLineByTheDrawOrNothing) {
  Line(2, u"いた");
  Line(3, u"うっ");
  Line(4, u"ぐう");
  Line(6, u"まけ");
  Line(11, u"くっ");
  struct Case {
    const CalmMode& mode;
    int16_t state;
    int32_t frame;
    int max, k;  // the draw scripted; max 0 for none
    const char16_t* said;
    uint64_t draws;
  };
  const Case cases[] = {
      // Shot down or knocked out: line 6, 11 or nothing by one draw; in the air too in
      // the danmaku.
      {kDanmaku, 98, 3, 4, 0, u"ぬまけ", 1},
      {kDanmaku, 98, 3, 4, 2, u"ぬまけ", 1},
      {kDanmaku, 98, 3, 4, 3, u"ぬくっ", 1},
      {kDanmaku, 98, 3, 4, 4, u"", 1},
      {kDanmaku, 106, 3, 4, 1, u"ぬまけ", 1},
      // Knocked out on foot still speaks in the ceiling-break race.
      {kCeilingBreak, 98, 3, 4, 3, u"ぬくっ", 1},
      // A hit on the column draws the flinch lines on every think.
      {kCeilingBreak, 266, 3, 59, 2, u"ぬいた", 1},
      {kCeilingBreak, 266, 3, 59, 4, u"ぬうっ", 1},
      {kCeilingBreak, 266, 3, 59, 5, u"", 1},
      {kCeilingBreak, 266, 4, 59, 0, u"", 1},
      // The flight states have no lines off the danmaku, and draw nothing.
      {kCeilingBreak, 106, 3, 0, 0, u"", 0},
      {kCeilingBreak, 107, 3, 0, 0, u"", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode.name << ": state " << c.state << " frame " << c.frame
                                    << " k " << c.k);
    ClearSlots();
    me().actionState = c.state;
    me().stateFrame = c.frame;
    if (c.max > 0) ScriptRandomDraws({{c.max, c.k}});
    const Said said = Speak(c.mode.dialogue);
    EXPECT_EQ(said.text, c.said);
    EXPECT_EQ(said.draws, c.draws);
  }
}

TEST_F(CalmCpuDialogueTest, AFreeSlotIsEnoughAndAnEmptyLineStillCostsItsDraw) {
  for (const CalmMode* mode : {&kDanmaku, &kCeilingBreak}) {
    SCOPED_TRACE(mode->name);
    Line(8, u"よくも");
    CpuNotices revenge;
    revenge.revengeStarted = true;
    ClearSlots();
    match_->messageFrames[0] = 100;
    match_->messageSpeaker[0] = 0;  // its own line still up
    match_->messageText[0] = u"own";
    match_->messageAge[0] = 30;
    ScriptRandomDraws({{4, 0}});
    EXPECT_EQ(Speak(mode->dialogue, revenge).text, u"ぬよくも")
        << "its own line on screen does not stop it";

    ClearSlots();
    CpuNotices attack;
    attack.attackPlanChosen = true;  // line 0 is empty
    const Said said = Speak(mode->dialogue, attack);
    EXPECT_EQ(said.text, u"");
    EXPECT_EQ(said.draws, 1u) << "the battle cry's chance is drawn before its line is looked at";
  }
}

}  // namespace

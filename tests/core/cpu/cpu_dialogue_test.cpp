// The dialogue engine on a table of its own: the option, the two slot rules, the order
// of the line test and the chance's draw, the notices before the state rows, and the
// rows of two lines that draw on every think.
#include <gtest/gtest.h>

#include "core/cpu/cpu_dialogue.h"
#include "core/cpu/cpu_line_test.h"

namespace {

constexpr CpuChance kAlways{1, 2};
constexpr CpuChance kNever{1, 0};

constexpr CpuStateSpan kState51[] = {{51, 51}};
constexpr CpuStateSpan kState98[] = {{98, 98}};

using CpuDialogueTest = CpuLineTest;

CpuNotices Revenge() {
  CpuNotices n;
  n.revengeStarted = true;
  return n;
}

TEST_F(CpuDialogueTest, OptionOffSaysNothingAndDrawsNothing) {
  static constexpr CpuNoticeLine notices[] = {{&CpuNotices::revengeStarted, 8, kAlways}};
  const CpuDialogue table{CpuSlotRule::kOneFree, CpuDrawOrder::kChanceFirst, notices, {}};
  Line(8, u"よくも");
  match_->settings.cpuDialogue = 0;
  const Said said = Speak(table, Revenge());
  EXPECT_EQ(said.text, u"");
  EXPECT_EQ(said.draws, 0u);
}

TEST_F(CpuDialogueTest, SlotRulesDecideWhenTheCpuMaySpeak) {
  static constexpr CpuNoticeLine notices[] = {{&CpuNotices::revengeStarted, 8, kAlways}};
  struct Case {
    const char* what;
    int16_t frames0, speaker0, frames1, speaker1;
    bool notOwnSpeaks, oneFreeSpeaks;
  };
  const Case cases[] = {
      {"both free", 0, kNoSpeaker, 0, kNoSpeaker, true, true},
      {"one busy with another", 100, 2, 0, kNoSpeaker, true, true},
      {"both busy with others", 100, 2, 100, 3, false, false},
      {"own line up, a slot free", 100, 0, 0, kNoSpeaker, false, true},
      {"own line just over, still named", 0, kNoSpeaker, 0, 0, false, true},
  };
  for (const Case& c : cases) {
    for (CpuSlotRule rule : {CpuSlotRule::kOneFreeNotOwn, CpuSlotRule::kOneFree}) {
      const bool notOwn = rule == CpuSlotRule::kOneFreeNotOwn;
      SCOPED_TRACE(testing::Message() << c.what << (notOwn ? ", neither slot its own" : ", a slot free"));
      Line(8, u"よくも");
      match_->messageText[0] = match_->messageText[1] = u"";
      match_->messageFrames[0] = c.frames0;
      match_->messageSpeaker[0] = c.speaker0;
      match_->messageFrames[1] = c.frames1;
      match_->messageSpeaker[1] = c.speaker1;
      const CpuDialogue table{rule, CpuDrawOrder::kLineFirst, notices, {}};
      EXPECT_EQ(Speak(table, Revenge()).text == u"ぬよくも", notOwn ? c.notOwnSpeaks : c.oneFreeSpeaks);
    }
  }
}

// An empty notice line ahead of a state row that always speaks: only the order of the
// line test and the draw tells the two tables apart, by the numbers they draw.
TEST_F(CpuDialogueTest, DrawOrderDecidesWhatAnEmptyLineCosts) {
  static constexpr CpuNoticeLine notices[] = {{&CpuNotices::revengeStarted, 8, kAlways}};
  static constexpr CpuStateLine rows[] = {{kState51, 2, 5, kAlways}};
  Line(5, u"いく");
  me().actionState = 51;
  me().stateFrame = 2;
  const Said lineFirst = Speak({CpuSlotRule::kOneFree, CpuDrawOrder::kLineFirst, notices, rows}, Revenge());
  EXPECT_EQ(lineFirst.text, u"ぬいく");
  EXPECT_EQ(lineFirst.draws, 1u) << "the empty line is passed over without a draw";
  ClearSlots();
  const Said chanceFirst = Speak({CpuSlotRule::kOneFree, CpuDrawOrder::kChanceFirst, notices, rows}, Revenge());
  EXPECT_EQ(chanceFirst.text, u"ぬいく");
  EXPECT_EQ(chanceFirst.draws, 2u) << "the empty line's chance is drawn first";

  // Off its frame a row of one line draws nothing, in either order.
  me().stateFrame = 3;
  EXPECT_EQ(Speak({CpuSlotRule::kOneFree, CpuDrawOrder::kChanceFirst, {}, rows}).draws, 0u);
}

TEST_F(CpuDialogueTest, TheFirstNoticeThatFiresIsSaidAndTheStatesWait) {
  static constexpr CpuNoticeLine notices[] = {
      {&CpuNotices::attackPlanChosen, 0, kAlways},
      {&CpuNotices::fellBelow70, 15, kNever},
      {&CpuNotices::revengeStarted, 8, kAlways},
      {&CpuNotices::aggressionStarted, 9, kAlways},
  };
  static constexpr CpuStateLine rows[] = {{kState51, 2, 5, kAlways}};
  const CpuDialogue table{CpuSlotRule::kOneFree, CpuDrawOrder::kLineFirst, notices, rows};
  Line(5, u"いく");
  Line(8, u"よくも");
  Line(9, u"おら");
  Line(15, u"いたい");
  me().actionState = 51;
  me().stateFrame = 2;
  CpuNotices n;
  n.attackPlanChosen = true;  // line 0 empty: passed over
  n.fellBelow70 = true;       // its chance never fires
  n.revengeStarted = true;
  n.aggressionStarted = true;
  EXPECT_EQ(Speak(table, n).text, u"ぬよくも");
  match_->messageFrames[0] = match_->messageFrames[1] = 0;
  EXPECT_EQ(Speak(table, CpuNotices{}).text, u"ぬいく") << "nothing noticed: the state's row";
}

TEST_F(CpuDialogueTest, ARowOfTwoLinesDrawsOnEveryThinkAndSplitsTheDraw) {
  struct Case {
    const char* what;
    int32_t frame;
    int16_t below, secondBelow;
    bool firstLine;
    const char16_t* said;
  };
  // k = RandomUpTo(4) is 0..4.
  const Case cases[] = {
      {"off its frame", 2, 5, 5, true, u""},
      {"k below the first bound", 3, 5, 5, true, u"ぬまけ"},
      {"first line empty: no fall to the second", 3, 5, 5, false, u""},
      {"k between the bounds", 3, 0, 5, true, u"ぬくっ"},
      {"k past both bounds", 3, 0, 0, true, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearSlots();
    me().dialogueLines[6] = c.firstLine ? u"まけ" : u"";
    Line(11, u"くっ");
    me().actionState = 98;
    me().stateFrame = c.frame;
    const CpuStateLine rows[] = {{kState98, 3, 6, {4, c.below}, 11, c.secondBelow}};
    const Said said = Speak({CpuSlotRule::kOneFree, CpuDrawOrder::kChanceFirst, {}, rows});
    EXPECT_EQ(said.text, c.said);
    EXPECT_EQ(said.draws, 1u) << "drawn on every think in the state";
  }
}

}  // namespace

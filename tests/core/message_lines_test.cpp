/*
 * Checks the two message slots: which one a new line takes, how long it stays and how many
 * characters are revealed at a given age. A post fills a slot with its text, frames and speaker,
 * and AgeMessageLines, run once a tick, ages the line and frees the slot when its time is over.
 */
#include <gtest/gtest.h>

#include "core/message_lines.h"
#include "match_stub.h"
#include "support/headless_fixture.h"

namespace {

class MessageLines : public HeadlessTest {
 protected:
  StubMatch match;
};

TEST_F(MessageLines, SlotChoiceByAge) {
  PostMessageSlot1(match, u"いち", 100, 0);
  // The age is set by hand because a slot still at age 0 would be taken again, as two posts in one
  // frame show further down.
  match.messageAge[0] = 40;
  ShowMessage(match, u"に", 100, 1);
  EXPECT_EQ(match.messageText[1], u"に") << "slot 1 busy, slot 2 free: slot 2";

  StubMatch second;
  PostMessageSlot2(second, u"に", 100, 0);
  second.messageAge[1] = 40;
  ShowMessage(second, u"いち", 100, 1);
  EXPECT_EQ(second.messageText[0], u"いち") << "slot 1 free, slot 2 busy: slot 1";

  match.messageAge[0] = 40;
  match.messageAge[1] = 10;
  ShowMessage(match, u"さん", 100, 2);
  EXPECT_EQ(match.messageText[1], u"さん") << "both busy: the newer (age 10) is replaced";
  EXPECT_EQ(match.messageText[0], u"いち");
  EXPECT_EQ(match.messageSpeaker[1], 2);
  EXPECT_EQ(match.messageAge[1], 0);
}

TEST_F(MessageLines, TwoPostsInOneFrameShareSlotOne) {
  ShowMessage(match, u"あ", 60, 8);
  ShowMessage(match, u"い", 60, 8);
  EXPECT_EQ(match.messageText[0], u"い");
  EXPECT_EQ(match.messageFrames[1], 0) << "slot 2 stays free";
}

TEST_F(MessageLines, APostForFFramesIsDrawnOnFFrames) {
  // The posting tick ages the line too, so it is drawn after F ticks and freed on the F + 1st.
  for (int16_t frames : {int16_t{1}, int16_t{5}, int16_t{420}}) {
    StubMatch m;
    int drawn = 0;
    int ticks = 0;
    PostMessageSlot1(m, u"せりふ", frames, 3);
    // For 1 frame the first tick draws the line and the second frees it, so ticks ends at 2. The
    // bound of 1000 ends the loop if a line is never freed.
    do {
      ++ticks;
      AgeMessageLines(m);
      if (m.messageFrames[0] > 0) ++drawn;
    } while (m.messageFrames[0] > 0 && ticks < 1000);
    EXPECT_EQ(drawn, frames) << "frames " << frames;
    EXPECT_EQ(ticks, frames + 1) << "freed on the tick after the last drawn one";
    EXPECT_EQ(m.messageSpeaker[0], kNoSpeaker);
    EXPECT_EQ(m.messageAge[0], 0);
  }
}

TEST_F(MessageLines, RevealOneCharacterPerFiveFrames) {
  // DrawFontChars shows count + 1 characters.
  const struct {
    int16_t age;
    uint32_t count;
  } cases[] = {{0, 0}, {1, 0}, {4, 0}, {5, 1}, {9, 1}, {10, 2}, {419, 83}};
  // The count is the age divided by 5, rounded down, so 9 still gives 1 and 419 gives 83.
  for (const auto& c : cases) EXPECT_EQ(MessageRevealCount(c.age), c.count) << "age " << c.age;

  PostMessageSlot2(match, u"あいうえお", 100, 8);
  for (int i = 0; i < 12; ++i) AgeMessageLines(match);
  EXPECT_EQ(match.messageAge[1], 12);
  EXPECT_EQ(MessageRevealCount(match.messageAge[1]), 2u) << "three characters after 12 ticks";
}

TEST_F(MessageLines, FreeSlotsDoNotAge) {
  AgeMessageLines(match);
  EXPECT_EQ(match.messageAge[0], 0);
  EXPECT_EQ(match.messageSpeaker[0], kNoSpeaker);
}

}  // namespace

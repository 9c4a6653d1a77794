// One drawn frame of the ceiling-break race: the clock, the ceiling by its strength,
// the panels that show only who is retired, and the shadows of whoever is raised.
#include <string>
#include <vector>

#include "core/action_state.h"
#include "modes/stage_display_fixture.h"
#include "modes/tw/event_tw.h"

namespace {

class TWDisplayTest : public StageDisplayTest<EventTW, kModeCeilingBreak> {
 protected:
  std::string Clock(std::u16string_view minutes, std::u16string_view seconds) {
    return StageDisplayTest::Clock(Frame(), minutes, seconds);
  }
};

TEST_F(TWDisplayTest, TheClockShowsTheRaceLimitInMinutesAndPaddedSeconds) {
  match->settings.timeLimitTW = 2;
  // The limit of 2 minutes is 2 * 60 * 60 = 7200 frames at 60 a second. Stopping 61 * 60 frames
  // short leaves 3660, which must read as 1 minute and a padded 01.
  match->frameCount = 7200 - 61 * 60;
  EXPECT_EQ(Clock(u"１", u"０１"), "") << "61 seconds left";
  match->frameCount = 7200 - 59 * 60;
  EXPECT_EQ(Clock(u"０", u"５９"), "") << "59 seconds left";
  match->frameCount = 7200;
  EXPECT_EQ(Clock(u"０", u"００"), "") << "time is up";
  match->settings.timeLimitTW = 0;
  match->frameCount = 5;
  EXPECT_EQ(Clock(u"０", u"００"), "") << "no limit shows 0 00 throughout";
  match->settings.timeLimitKK = 3;
  EXPECT_EQ(Clock(u"０", u"００"), "") << "the other modes' limits are not the race's";
}

TEST_F(TWDisplayTest, TheCeilingIsDrawnByItsStrength) {
  struct Case {
    int16_t strength;
    int cell, x;
  };
  // The pairs sit on either side of a step: 193 still has cell 32 and 192 already has 33, while 1
  // keeps cell 35 and 0 changes to 36, drawn four pixels further left. The -7 shows that a last
  // strike going below zero draws the same as exactly zero.
  for (Case c : {Case{255, 32, 176}, Case{193, 32, 176}, Case{192, 33, 176}, Case{128, 34, 176},
                 Case{64, 35, 176}, Case{1, 35, 176}, Case{0, 36, 172}, Case{-7, 36, 172}}) {
    match->ceilingStrength = c.strength;
    EXPECT_EQ(Region(Frame(), 164, 24, 212, 48, [&] {
                DrawGraphic(0, 24, match->stageBackground, 1);
                DrawGraphic(c.x, 24, match->hudCells[c.cell], 1);
              }),
              "")
        << "strength " << c.strength;
  }
}

TEST_F(TWDisplayTest, OnlyARetiredPlayerLosesHisPanel) {
  // Taken before places are set, so the comparison below shows whether the places alone change a
  // pixel.
  const std::vector<uint16_t> playing = Frame();
  // The places after a break: winners and the rest keep name, vitality and score.
  match->place[0] = 1;
  match->place[1] = 3;
  EXPECT_EQ(Frame(), playing) << "no place picture in this race";
  match->place[2] = kPlaceRetired;
  match->score[2][0] = 40;
  // Panels are 80 pixels apart from x 32, so index 2 starts at 32 + 160 = 192.
  const int m = 32 + 80 * 2;
  EXPECT_EQ(Region(Frame(), m, 200, m + 48, 232, [&] {
              DrawGraphic(0, 184, match->bottomPanel, 1);
              PaintBox(m + 8, 208, m + 48, 224, MakeColor(0, 0, 0), 1);
              DrawGraphic(m, 200, match->hudCells[29], 1);
            }),
            "")
      << "the retired sign over a black box, whatever his score";
}

TEST_F(TWDisplayTest, ShadowsFallUnderRaisedPlayersEvenLyingOnes) {
  // With everybody out first, player 0 is the one actor whose state can make two frames differ.
  for (Actor& a : match->actors) a.actionState = ActionState::Out;
  Actor& a = match->actors[0];
  a.actionState = ActionState::Downed;
  a.x = 120;
  a.y = 170;
  a.z = 0;
  // Blown away and landed: the race keeps the raised box while he lies.
  a.raisedBox = 1;
  // Each half draws the same scene with shadows on and then off. Any difference is therefore a
  // shadow, and equal frames mean none was cast.
  const std::vector<uint16_t> shaded = Frame();
  match->settings.showShadows = 0;
  EXPECT_NE(Frame(), shaded) << "a lying player with the raised box keeps his shadow";
  match->settings.showShadows = 1;
  a.raisedBox = 0;
  const std::vector<uint16_t> plain = Frame();
  match->settings.showShadows = 0;
  EXPECT_EQ(Frame(), plain) << "without it nobody on the floor casts one";
}

}  // namespace

// One drawn frame of a fighting match, looked at piece by piece.
#include <functional>
#include <utility>
#include <memory>
#include <string>
#include <vector>

#include "core/action_state.h"
#include "core/font.h"
#include "core/match_setup.h"
#include "modes/kk/event_kk.h"
#include "modes/stage_display_fixture.h"

namespace {

// Compares drawn frames of a fighting match with references built from the same drawing calls.
// Each test sets fields of the fixture's match by hand, takes a picture with Frame, and then
// either compares a region with a reference lambda, probes single pixels, or compares two whole
// frames that differ in one setting. An empty string from Region or Clock means the picture
// matches. No test ticks the match, so counters such as frameCount, messageAge and shakeFrames
// hold exactly what was written before the draw.
class FightingDisplayTest : public StageDisplayTest<EventKK, kModeFighting> {};

TEST_F(FightingDisplayTest, ClockCountsDownMinutesAndSeconds) {
  match->settings.timeLimitKK = 2;
  // A limit of 2 minutes is 7200 frames at 60 a second. Here 3900 are left, which is 65 seconds.
  match->frameCount = 7200 - 65 * 60;
  EXPECT_EQ(Clock(Frame(), u"１", u"０５"), "") << "1:05 left";
  // 719 frames are left; 719 / 60 is cut to 11, so a started second is not shown as a full one.
  match->frameCount = 7200 - 60 * 11 - 59;
  EXPECT_EQ(Clock(Frame(), u"０", u"１１"), "") << "11 seconds and a bit left";
  match->frameCount = 7200;
  EXPECT_EQ(Clock(Frame(), u"０", u"００"), "") << "time is up";
  match->settings.timeLimitKK = 0;
  match->frameCount = 5;
  EXPECT_EQ(Clock(Frame(), u"０", u"００"), "") << "no limit shows 0 00 throughout";
}

TEST_F(FightingDisplayTest, LaterAndNearerFiguresAreDrawnOver) {
  Actor& a = match->actors[0];
  Actor& b = match->actors[1];
  for (Actor* other : {&match->actors[2], &match->actors[3]}) other->actionState = ActionState::Out;
  a.x = b.x = 180;
  a.y = b.y = 100;
  a.z = 0;
  b.z = 1;
  a.facing = b.facing = 1;
  const int px = 180, py = 100 - 26;
  // Draws one figure over the bare stage and returns its pixel at the probe, read from the back
  // buffer. It is called again after a position changes, because moving the figure can change the
  // colour there.
  auto alone = [&](const Actor& who) {
    ClearScreen();
    DrawGraphic(0, 24, match->stageBackground, 1);
    who.Draw(match->items[who.carriedItem], match->hudCells, match->frameCount, 0);
    return headless::BackBuffer()[py * headless::kScreenWidth + px];
  };
  const uint16_t aPixel = alone(a);
  const uint16_t bPixel = alone(b);
  // Were both pixels equal, the order checks below would pass whichever figure was on top.
  ASSERT_NE(aPixel, bPixel) << "the two figures must look different at the probe";
  EXPECT_EQ(At(Frame(), px, py), bPixel) << "same depth: the higher one is drawn last";
  a.z = 1;
  b.z = 0;
  EXPECT_EQ(At(Frame(), px, py), alone(a)) << "now player 1 is the higher one";
  a.z = b.z = 0;
  // With equal heights the larger y decides: 101 is nearer than 100 and is drawn last.
  a.y = 101;
  EXPECT_EQ(At(Frame(), px, py), alone(a)) << "the nearer one is drawn over";
}

TEST_F(FightingDisplayTest, MissHidesTheBlindSign) {
  Actor& a = match->actors[0];
  a.missTimer = 20;
  const std::vector<uint16_t> missOnly = Frame();
  a.blindTimer = 50;
  EXPECT_EQ(Frame(), missOnly) << "under MISS the blind sign is not drawn";
  a.missTimer = 0;
  const std::vector<uint16_t> blindOnly = Frame();
  a.blindTimer = 0;
  // This also keeps the equality above meaningful: the blind sign does change the picture when
  // MISS is not in the way.
  EXPECT_NE(Frame(), blindOnly) << "without MISS the blind sign shows";
}

TEST_F(FightingDisplayTest, PlacedPlayersShowTheirPlacePicture) {
  match->place[0] = 4;
  match->place[1] = 0;
  const std::vector<uint16_t> frame = Frame();
  // Place 0 uses cell 6 and place 4 uses cell 9, with cell 10 beside either one.
  for (auto [player, picture] : {std::pair{0, 9}, {1, 6}}) {
    const int m = 32 + 80 * player;
    // The copy named picture is captured by value because not every compiler lets a lambda capture
    // a structured binding by reference.
    EXPECT_EQ(Region(frame, m, 200, m + 48, 224, [&, picture = picture] {
                DrawGraphic(0, 184, match->bottomPanel, 1);
                PaintBox(m + 8, 208, m + 48, 224, MakeColor(0, 0, 0), 1);
                DrawGraphic(m, 200, match->hudCells[picture], 1);
                DrawGraphic(m + 24, 200, match->hudCells[10], 1);
              }),
              "")
        << "player " << player + 1 << " placed " << match->place[player];
  }
}

TEST_F(FightingDisplayTest, ShadowsOnlyUnderWhatIsOffTheFloor) {
  // Each pair of frames differs in showShadows alone, so equal frames mean that no shadow was
  // drawn.
  const std::vector<uint16_t> with = Frame();
  match->settings.showShadows = 0;
  EXPECT_EQ(Frame(), with) << "players on the ground cast no shadow";
  match->items[0].kind = 1;
  match->items[0].state = ItemState::Lying;
  match->items[0].x = 180;
  match->items[0].y = 120;
  match->settings.showShadows = 1;
  const std::vector<uint16_t> lying = Frame();
  match->settings.showShadows = 0;
  EXPECT_EQ(Frame(), lying) << "an item lying on the floor casts none";
  // The player needs both the raised box and a height here to count as airborne.
  match->actors[0].raisedBox = 1;
  match->actors[0].z = 30;
  const std::vector<uint16_t> off = Frame();
  match->settings.showShadows = 1;
  EXPECT_NE(Frame(), off) << "an airborne player casts one";
}

TEST_F(FightingDisplayTest, PauseSignAndFlash) {
  match->paused = 1;
  const std::vector<uint16_t> paused = Frame();
  EXPECT_EQ(Region(paused, 164, 136, 204, 144, [&] {
              // The box is 40 by 8 pixels, exactly five glyphs of 8.
              PaintBox(164, 136, 204, 144, MakeColor(0, 0, 0), 1);
              DrawFontString(u"ＰＡＵＳＥ", 164, 136, glyphs);
            }),
            "");
  match->paused = 0;
  match->flashFrames = 3;
  match->flashColor = MakeColor(255, 255, 255);
  const std::vector<uint16_t> flash = Frame();
  EXPECT_EQ(At(flash, 0, 0), MakeColor(255, 255, 255));
  // The probes sit at the left and right edges of the stage area; the bottom panel starts at y
  // 184, below both.
  EXPECT_EQ(At(flash, 367, 175), MakeColor(255, 255, 255));
  EXPECT_NE(At(flash, 10, 200), MakeColor(255, 255, 255)) << "the panel stays";
}


TEST_F(FightingDisplayTest, PlayerBlocksShowVitalityAndTheScoreTimesAHundred) {
  struct Case {
    int16_t vitality;
    int32_t counters[5];
    int32_t shownScore;
  };
  const Case cases[] = {
      {150, {0, 0, 0, 0, 0}, 0},
      {255, {7, -2, 0, 5, 1}, 1100},  // all five counters, summed
      {4, {-5, 0, 0, 0, 0}, -500},
      {0, {0, 0, 0, 0, 3}, 300},
  };
  for (int i = 0; i < 4; ++i) {
    match->actors[i].vitality = cases[i].vitality;
    // The shown score is the sum of the five counters times 100: 7 - 2 + 0 + 5 + 1 is 11, shown as
    // 1100. Negative sums keep their sign.
    for (int k = 0; k < 5; ++k) match->score[i][k] = cases[i].counters[k];
  }
  const std::vector<uint16_t> frame = Frame();
  for (int i = 0; i < 4; ++i) {
    const int m = 32 + 80 * i;
    const Case& c = cases[i];
    EXPECT_EQ(Region(frame, m, 200, m + 64, 232, [&] {
                DrawGraphic(0, 184, match->bottomPanel, 1);
                DrawFontString(match->actors[i].GetName(), static_cast<int16_t>(m), 200, glyphs);
                // The bar has one pixel for every 5 points, rounded down: 255 gives 51 pixels and
                // 4 gives none. The frame is drawn after it, over its edges.
                PaintBox(m, 209, m + c.vitality / 5, 216, MakeColor(255, 120, 48), 1);
                DrawGraphic(m, 209, match->hudCells[1], 1);
                DrawNumber(c.vitality, static_cast<int16_t>(m + 16), 208, glyphs);
                DrawNumber(c.shownScore, static_cast<int16_t>(m + 48), 224, glyphs);
              }),
              "")
        << "player " << i + 1 << " with vitality " << c.vitality << " showing " << c.shownScore;
  }
}

TEST_F(FightingDisplayTest, MessageLinesRevealACharacterEveryFiveFrames) {
  struct Case {
    int16_t frames, age;
    std::u16string_view shown;  // "" for a free slot
  };
  const std::u16string text = u"あいうえおかき";
  // The number of characters is age / 5 + 1, held to the text's length: age 4 gives 1, age 12
  // gives 3, and age 200 would give 41 but shows the 7 there are.
  for (Case c : {Case{100, 0, u"あ"}, Case{100, 4, u"あ"}, Case{100, 12, u"あいう"},
                 Case{300, 200, u"あいうえおかき"}, Case{0, 12, u""}}) {
    for (int slot = 0; slot < 2; ++slot) {
      // Both slots hold the text, so a slot with no frames left must stay blank in spite of it.
      match->messageText[slot] = text;
      match->messageFrames[slot] = slot == 0 ? c.frames : 0;
      match->messageAge[slot] = slot == 0 ? c.age : 0;
    }
    EXPECT_EQ(Region(Frame(), 0, 232, 368, 272, [&] {
                DrawGraphic(0, 184, match->bottomPanel, 1);
                DrawFontString(c.shown, 32, 240, glyphs);
              }),
              "")
        << "line 1 with frames " << c.frames << " at age " << c.age;
    // Moves the running message to the second slot, whose line lies 16 pixels lower.
    std::swap(match->messageFrames[0], match->messageFrames[1]);
    std::swap(match->messageAge[0], match->messageAge[1]);
    EXPECT_EQ(Region(Frame(), 0, 232, 368, 272, [&] {
                DrawGraphic(0, 184, match->bottomPanel, 1);
                DrawFontString(c.shown, 32, 256, glyphs);
              }),
              "")
        << "line 2 with frames " << c.frames << " at age " << c.age;
  }
}

TEST_F(FightingDisplayTest, AnyShotMarksWhereThePlayersInPlayAreHit) {
  match->actors[3].actionState = ActionState::Out;
  const auto withoutShots = [&] {
    match->shots.clear();
    match->Draw();
  };
  match->shots.push_back(Shot{});  // any record will do, even one that draws nothing
  // Taken before the reference runs, because withoutShots empties the shot list for good.
  const std::vector<uint16_t> frame = Frame();
  EXPECT_EQ(Region(frame, 0, 0, 368, 272, [&] {
              withoutShots();
              for (int p = 0; p < 3; ++p) {
                const Actor& a = match->actors[p];
                DrawGraphic(a.x - 4, a.y - a.z - 24, match->hudCells[11], 1);
              }
            }),
            "")
      << "cell 11 over players 1 to 3, none over the player who is out";
}

TEST_F(FightingDisplayTest, AirborneShadowsByHeight) {
  struct Case {
    int16_t z;
    int cell, left, width;
  };
  Actor& a = match->actors[0];
  a.x = 180;
  a.y = 120;
  a.raisedBox = 1;
  // The shadow changes between heights 24 and 25, from cell 40, set 8 pixels to the left, to the
  // smaller cell 41, set 4 to the left.
  for (Case c : {Case{12, 40, 8, 16}, Case{24, 40, 8, 16}, Case{25, 41, 4, 8}, Case{60, 41, 4, 8}}) {
    a.z = c.z;
    // On the ring the floor is at 0: the shadow lies at the player's depth, below the
    // figure at these heights.
    EXPECT_EQ(Region(Frame(), a.x - 12, a.y - 8, a.x + 12, a.y + 8, [&] {
                DrawGraphic(0, 24, match->stageBackground, 1);
                DrawGraphic(a.x - c.left, a.y - 4, match->hudCells[c.cell], 1);
              }),
              "")
        << "height " << c.z;
  }
}

TEST_F(FightingDisplayTest, StageShakesWhileShakeFramesLast) {
  for (int n : {1, 7, 20}) {
    match->shakeFrames = n;
    // Predicts the shake by drawing the random number first, then seeds again so that the frame
    // draws the same one. This holds as long as the stage's offset is the first random number used
    // in the frame.
    headless::SetRandomSeed(static_cast<uint64_t>(40 + n));
    const int y = 24 - n / 2 + RandomUpTo(n);
    headless::SetRandomSeed(static_cast<uint64_t>(40 + n));
    // Left of the figures, below the top band.
    EXPECT_EQ(Region(Frame(), 0, 24, 90, 64, [&] { DrawGraphic(0, y, match->stageBackground, 1); }), "")
        << "shake " << n << ": the stage drawn at y " << y;
  }
}

}  // namespace

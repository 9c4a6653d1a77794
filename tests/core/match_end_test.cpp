// Closing a match: what goes into the series for the lineup member who played and for
// those who rested, and what is left of the match's graphics and sounds.
#include "core/match_end.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/roster.h"
#include "bare_match.h"

namespace {

// Reads the base from the character's attributes, so the gauge cases below follow the data of each
// lineup member instead of fixed numbers.
int16_t BaseVitality(int16_t roster, int16_t slot) {
  CharacterAttributes attributes{};
  LoadCharacterAttributes(roster, attributes, slot);
  return attributes.words[kAttrBaseVitality];
}

// series and settings receive what outlives the match: FinishMatch writes into them, while match_
// is the match being closed, with its own copy of the series.
class MatchEndSeriesTest : public BareMatchTest {
 protected:
  void SetUp() override {
    BareMatchTest::SetUp();
    for (int p = 0; p < 4; ++p) {
      // Gives the 24 lineup places 24 different numbers, so player 2's slot 4 holds 6 * 2 + 4 =
      // 16.
      for (int16_t e = 0; e < 6; ++e) match_->series.lineup[p][e] = static_cast<int16_t>(6 * p + e);
    }
    match_->series.matchNumber = 2;
  }
  SeriesState series;
  GameSettings settings;
};

TEST_F(MatchEndSeriesTest, BonusAndCountersGoToTheMemberWhoPlayed) {
  struct Case {
    int32_t place;
    int32_t counters[5];
    int32_t want[5];  // the member's series counters afterwards, from 100 each
  };
  // Places 0 to 3 add 300, 150, 50 and 10 to the first counter, places 4 and 9 add nothing, and 10
  // takes away 50. The match's own counter is added as well: place 2 gives 100 - 5 + 50 = 145. The
  // other four counters get no bonus.
  const Case cases[] = {
      {0, {7, 1, 2, 3, 4}, {407, 101, 102, 103, 104}},
      {1, {0, 0, 0, 0, 0}, {250, 100, 100, 100, 100}},
      {2, {-5, 0, 0, 0, 0}, {145, 100, 100, 100, 100}},
      {3, {0, 0, 0, 0, 9}, {110, 100, 100, 100, 109}},
      {4, {3, 0, 0, 0, 0}, {103, 100, 100, 100, 100}},   // shared place of a time limit
      {9, {12, 5, 0, 0, 0}, {112, 105, 100, 100, 100}},  // left by Escape: counters, no bonus
      {10, {0, 0, 0, 0, 0}, {50, 100, 100, 100, 100}},   // retired
  };
  for (const Case& c : cases) {
    BareMatch match;
    match.series = match_->series;
    match.series.chosenSlot[2] = 4;
    for (int k = 0; k < 5; ++k) {
      // Starting from 100 tells adding apart from overwriting, and shows whether a member who
      // rested is touched.
      for (int e = 0; e < 6; ++e) match.series.score[2][e][k] = 100;
      match.score[2][k] = c.counters[k];
    }
    match.place[2] = c.place;
    FinishMatch(series, match, settings);
    for (int k = 0; k < 5; ++k) {
      EXPECT_EQ(series.score[2][4][k], c.want[k]) << "place " << c.place << ", counter " << k;
      EXPECT_EQ(series.score[2][0][k], 100) << "a member who rested keeps his counters";
    }
  }
}

TEST_F(MatchEndSeriesTest, GaugesOfThePlayerAndOfTheRestingMembers) {
  // Player 1 played lineup slot 3 and ends with 30; his other members rested.
  match_->series.chosenSlot[1] = 3;
  match_->actors[1].vitality = 30;
  int16_t base[6];
  for (int16_t e = 0; e < 6; ++e) base[e] = BaseVitality(match_->series.lineup[1][e], e);
  // These two guard the cases: with a base of 30 or less, healing the member who played would not
  // show, and with a base below 32 the second case would be cut off at the base.
  ASSERT_GT(base[3], 30);
  ASSERT_GT(base[1], 32);
  struct Case {
    int16_t stored, want;
    const char* what;
  };
  // A resting member gains 32, up to his base and with a floor of 16: -40 + 32 is -8 and becomes
  // 16. In slot 3 the stored 200 is ignored and the actor's 30 is taken.
  const Case cases[6] = {
      {static_cast<int16_t>(base[0] - 10), base[0], "resting heals up to the base"},
      {0, 32, "resting heals 32"},
      {-40, 16, "never below 16"},
      {200, 30, "the member who played keeps what he ended with"},
      {999, 999, "above the base stays"},
      {static_cast<int16_t>(base[5] - 40), static_cast<int16_t>(base[5] - 8), "32 short of the base"},
  };
  for (int e = 0; e < 6; ++e) match_->series.gauge[1][e] = cases[e].stored;
  FinishMatch(series, *match_, settings);
  for (int e = 0; e < 6; ++e) {
    EXPECT_EQ(series.gauge[1][e], cases[e].want) << "lineup slot " << e << ": " << cases[e].what;
  }
}

TEST_F(MatchEndSeriesTest, CarriedItemAndItsLevelGoToTheMemberWhoPlayed) {
  struct Case {
    int16_t carriedKind, carriedItem, itemLevel;
    int16_t wantKind, wantLevel;
  };
  // A stage item picked up, his own item, and empty hands after a throw.
  for (Case c : {Case{6, 2, 1, 6, 1}, Case{3, 4, 2, 3, 2}, Case{0, 4, 0, 0, 0}}) {
    BareMatch match;
    match.series = match_->series;
    match.series.chosenSlot[0] = 5;
    // The old kind 9 must give way in all three cases, to 0 as well when the hands are empty.
    match.series.itemKind[0][5] = 9;
    match.series.itemKind[0][0] = 7;
    match.actors[0].carriedKind = c.carriedKind;
    // In the third case carriedItem still names slot 4 while carriedKind is 0, so an index alone
    // does not mean that something is held.
    match.actors[0].carriedItem = c.carriedItem;
    match.items[c.carriedItem].kind = c.carriedKind;
    match.items[c.carriedItem].level = c.itemLevel;
    FinishMatch(series, match, settings);
    EXPECT_EQ(series.itemKind[0][5], c.wantKind) << "carrying kind " << c.carriedKind;
    EXPECT_EQ(series.itemLevel[0][5], c.wantLevel) << "carrying kind " << c.carriedKind;
    EXPECT_EQ(series.itemKind[0][0], 7) << "a resting member's item stays";
  }
}

TEST_F(MatchEndSeriesTest, MatchNumberSettingsAndEverythingReleased) {
  match_->settings.difficulty = 3;
  match_->musicA = LoadSoundFile("music\\11_tarsel_a.wav", 3, -1);
  match_->musicB = LoadSoundFile("music\\11_tarsel_b.wav", 3, -1);
  match_->jingle = LoadSoundFile("sounds\\jingle01.wav", 3, -1);
  StartSound(match_->musicA, 1, 1);
  StartSound(match_->musicB, 1, 1);
  // Copied before the call, so the log can be compared with them whatever FinishMatch leaves in
  // the fields. Clearing the log after the sounds have started leaves only the calls that
  // FinishMatch makes.
  const int musicA = match_->musicA, musicB = match_->musicB;
  headless::ClearSoundLog();
  FinishMatch(series, *match_, settings);
  EXPECT_EQ(series.matchNumber, 3);
  EXPECT_EQ(settings.difficulty, 3) << "the match's settings are handed back";
  std::vector<int> stopped;
  for (const headless::SoundCall& call : headless::SoundLog()) {
    if (call.op == "stop") stopped.push_back(call.handle);
  }
  // The size is tested first, so a short list fails the check instead of being read past its end.
  EXPECT_TRUE(stopped.size() >= 2 && stopped[0] == musicA && stopped[1] == musicB)
      << "both music layers are stopped first";
  EXPECT_EQ(headless::LiveSounds(), 0);
  EXPECT_EQ(match_->soundHandle[1], 0) << "handles are cleared, so nothing is released twice";
  EXPECT_EQ(match_->hudCells[0], 0);
}

}  // namespace

/*
 * Runs a match's sound update one frame at a time and checks which sound calls come out of it, and
 * on which frame. The tests raise a request or change the pause and finish state, step on with
 * Frame, and then read the headless sound log through Calls and CountOps. Most of them clear the
 * log just before the part they measure, so that starting the music is not counted. Two music
 * layers have to run at one position, effects mute layer B for a while, and a pause or the end of
 * the match stops both layers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match_stub.h"
#include "support/headless_fixture.h"

namespace {

// A match with two long music layers, a jingle and a few effects of our own, driven
// frame by frame as a runner would: frame boundary, frame count, sound update.
class MatchSound : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    match = std::make_unique<StubMatch>();
    // At 60 frames a second this lasts 3600 frames, far beyond the longest run here of 360, so a
    // layer never stops by reaching its end. The short tone lasts a tenth of a second, or 6
    // frames.
    const std::vector<int16_t> longTone(6000 * 60, 1000);  // a minute at 6 kHz
    const std::vector<int16_t> shortTone(600, 1000);
    match->musicA = LoadSoundFile(WriteWav16Fixture("layer_a.wav", 6000, 1, longTone).c_str(), 3, -1);
    match->musicB = LoadSoundFile(WriteWav16Fixture("layer_b.wav", 6000, 1, longTone).c_str(), 3, -1);
    match->jingle = LoadSoundFile(WriteWav16Fixture("jingle.wav", 6000, 1, shortTone).c_str(), 3, -1);
    const std::string effect = WriteWav16Fixture("effect.wav", 6000, 1, shortTone);
    const std::string longEffect = WriteWav16Fixture("long_effect.wav", 6000, 1, longTone);
    // The last number is the hold: for how many frames the effect keeps layer B muted. It is
    // independent of the length of the sound, as the same short file is given holds of 10, 95, 52
    // and 26.
    match->LoadSoundEntry(3, effect.c_str(), 10);
    match->LoadSoundEntry(12, effect.c_str(), 95);
    match->LoadSoundEntry(34, longEffect.c_str(), 113);
    match->LoadSoundEntry(35, effect.c_str(), 52);
    match->LoadSoundEntry(44, effect.c_str(), 26);
    ASSERT_GT(match->musicA, 0);
    ASSERT_GT(match->musicB, 0);
    headless::ClearSoundLog();
  }
  void TearDown() override {
    match->ReleaseMatchResources();
    match.reset();
    HeadlessTest::TearDown();
  }

  // One drawn frame; counts the frame unless paused or finished.
  void Frame() {
    // The boundary comes first so that calls are logged under the new frame, and the count is
    // raised before the update so that the update sees it. The first call thus gives count 1 and
    // log frame 1.
    FrameBoundary();
    if (!match->paused && match->finishFrames == 0) ++match->frameCount;
    match->UpdateSound();
  }
  // Must not be called with a higher count while the match is paused or finishFrames is set: the
  // count then stands still and the loop would not end.
  void RunUntilCount(uint32_t count) {
    while (match->frameCount < count) Frame();
  }

  // The sound calls of one handle, in order, as "op:a@frameCount".
  std::vector<std::string> Calls(int handle) const {
    std::vector<std::string> out;
    for (const headless::SoundCall& c : headless::SoundLog()) {
      if (c.handle == handle) out.push_back(c.op + ":" + std::to_string(c.a) + "@" + std::to_string(c.frame));
    }
    return out;
  }
  int CountOps(int handle, const std::string& op) const {
    int n = 0;
    // Each comparison adds 1 when both handle and operation match, otherwise 0.
    for (const headless::SoundCall& c : headless::SoundLog()) n += c.handle == handle && c.op == op;
    return n;
  }
  // Frame numbers equal the frame counts while nothing pauses the count.
  std::unique_ptr<StubMatch> match;
};

TEST_F(MatchSound, LayersStartTogetherOnFrame11) {
  RunUntilCount(10);
  EXPECT_EQ(CountOps(match->musicA, "start"), 0) << "no music before frame 11";
  Frame();
  const auto& log = headless::SoundLog();
  // Stops the test before size() - 2 could wrap around on a log that is too short.
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[log.size() - 2].handle, match->musicA) << "layer A starts first";
  EXPECT_EQ(log.back().handle, match->musicB);
  EXPECT_EQ(log.back().op, "start");
  EXPECT_EQ(log.back().a, 0) << "resuming from the stored position";
  EXPECT_EQ(log.back().frame, 11);
  EXPECT_EQ(log[log.size() - 2].frame, 11);
  EXPECT_EQ(match->musicInStep, 0);

  RunUntilCount(60);
  EXPECT_EQ(match->musicInStep, 1) << "equal positions at the 60-frame check";
  EXPECT_EQ(GetSoundPosition(match->musicA), GetSoundPosition(match->musicB));
  EXPECT_EQ(CountOps(match->musicA, "stop"), 0);
}

TEST_F(MatchSound, ResynchronisesUntilInStep) {
  RunUntilCount(61);
  ASSERT_EQ(match->musicInStep, 1);
  // Layer B is pushed 500 ahead just after the check at 60 found the layers in step. The checks
  // that would fall on 120, 180 and 240 are left out in that state, so the shift survives until
  // 300. The log is cleared afterwards to keep this call out of it.
  SetSoundPosition(GetSoundPosition(match->musicB) + 500, match->musicB);
  headless::ClearSoundLog();
  RunUntilCount(299);
  EXPECT_EQ(CountOps(match->musicA, "stop"), 0) << "in step: only every 300 frames is checked";
  Frame();  // 300
  const std::vector<std::string> a = Calls(match->musicA);
  const std::vector<std::string> b = Calls(match->musicB);
  EXPECT_EQ(a, (std::vector<std::string>{"stop:0@300", "start:0@300"}));
  ASSERT_EQ(b.size(), 3u);
  EXPECT_EQ(b[0], "stop:0@300");
  EXPECT_EQ(b[1].rfind("position:", 0), 0u) << "layer B is moved to layer A's position";
  EXPECT_EQ(b[2], "start:0@300");
  EXPECT_EQ(match->musicInStep, 0);
  // Layer B restarted before A, so the resumed pair sits at one position again.
  EXPECT_EQ(GetSoundPosition(match->musicA), GetSoundPosition(match->musicB));
  RunUntilCount(360);
  EXPECT_EQ(match->musicInStep, 1) << "checked again 60 frames later and found in step";
}

TEST_F(MatchSound, OutOfStepIsCheckedEvery60Frames) {
  RunUntilCount(59);
  // The shift comes before the first check has marked the layers as in step, so the very next
  // multiple of 60 repairs it. The repair leaves the mark at 0, and only the check at 120 sets it.
  SetSoundPosition(GetSoundPosition(match->musicB) + 100, match->musicB);
  headless::ClearSoundLog();
  Frame();  // 60
  EXPECT_EQ(CountOps(match->musicB, "position"), 1) << "resynchronised at frame 60";
  EXPECT_EQ(match->musicInStep, 0);
  RunUntilCount(119);
  EXPECT_EQ(match->musicInStep, 0);
  Frame();
  EXPECT_EQ(match->musicInStep, 1);
}

TEST_F(MatchSound, EffectsDuckLayerBForTheLongestHold) {
  RunUntilCount(20);
  headless::ClearSoundLog();
  // Both effects start in one frame, and the longer hold wins: 95, neither the 10 nor the sum of
  // 105.
  match->soundRequest[3] = 1;
  match->soundRequest[12] = 1;
  Frame();  // frame 21: holds 10 and 95
  EXPECT_EQ(CountOps(match->soundHandle[3], "start"), 1);
  EXPECT_EQ(CountOps(match->soundHandle[12], "start"), 1);
  EXPECT_EQ(match->soundRequest[3], 0);
  EXPECT_EQ(match->soundRequest[12], 0);
  EXPECT_EQ(match->duckFrames, 95);
  EXPECT_EQ(Calls(match->musicB).front(), "volume:0@21");
  RunUntilCount(21 + 94);
  // The number of volume calls must still be two at frame 115, which shows that the restoring call
  // has not come yet. It is due at 21 + 95 = 116.
  EXPECT_EQ(CountOps(match->musicB, "volume") - 2, 0) << "still muted 94 frames later";
  Frame();
  EXPECT_EQ(Calls(match->musicB).back(), "volume:204@116") << "restored to 204, not the music volume";
  EXPECT_EQ(match->duckFrames, 0);
}

TEST_F(MatchSound, ARestartedEffectStopsFirstAnd35Cuts34) {
  RunUntilCount(20);
  // The long effect is used so that it is still sounding a frame later, when it is requested
  // again. A request for a sound that is not playing brings no stop first, as the single start of
  // 35 shows.
  match->soundRequest[34] = 1;
  Frame();
  ASSERT_TRUE(IsSoundPlaying(match->soundHandle[34]));
  headless::ClearSoundLog();
  match->soundRequest[34] = 1;
  match->soundRequest[35] = 1;
  Frame();
  EXPECT_EQ(Calls(match->soundHandle[34]), (std::vector<std::string>{"stop:0@22", "start:1@22", "stop:0@22"}))
      << "34 restarts from the top, then 35 cuts it off";
  EXPECT_EQ(Calls(match->soundHandle[35]), (std::vector<std::string>{"start:1@22"}));
}

TEST_F(MatchSound, PauseStopsAndResumesWhereItStopped) {
  RunUntilCount(40);
  headless::ClearSoundLog();
  // The count stays at 40 from here on while the log frames run on: the pause falls on 41, thirty
  // more frames lead to 71, and the music resumes on 72. Thirty frames also outlast the hold of
  // 26, so the ducking has run out by then.
  match->paused = 1;
  match->soundRequest[44] = 1;
  Frame();
  EXPECT_EQ(Calls(match->musicA), (std::vector<std::string>{"stop:0@41"}));
  EXPECT_EQ(Calls(match->musicB), (std::vector<std::string>{"stop:0@41", "volume:0@41"}));
  EXPECT_EQ(Calls(match->soundHandle[44]), (std::vector<std::string>{"start:1@41"}))
      << "the pause sound plays although the music has just stopped";
  const int stoppedAt = GetSoundPosition(match->musicA);
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(GetSoundPosition(match->musicA), stoppedAt) << "no music while paused";
  EXPECT_EQ(CountOps(match->musicA, "start"), 0);
  EXPECT_EQ(match->duckFrames, 0) << "the ducking counted on while paused";
  match->paused = 0;
  Frame();
  EXPECT_EQ(Calls(match->musicA).back(), "start:0@72") << "resumed on the first frame after the pause";
  EXPECT_EQ(Calls(match->musicB).back(), "start:0@72");
  EXPECT_EQ(GetSoundPosition(match->musicA), stoppedAt);
}

TEST_F(MatchSound, JingleOnTheFirstFinishedFrameOnly) {
  RunUntilCount(50);
  headless::ClearSoundLog();
  match->finished = 1;
  match->soundRequest[3] = 1;  // raised in the deciding frame
  // Called without a frame boundary, because it belongs to frame 50, which has already been drawn.
  // The request is dropped here although finishFrames is still 0, so finished alone is enough to
  // silence effects.
  match->UpdateSound();        // the deciding frame's own update: finishFrames still 0
  match->finishFrames = 1;
  Frame();
  // A second finished frame shows that the jingle and both stops belong to the first one and are
  // not repeated.
  match->finishFrames = 2;
  Frame();
  EXPECT_EQ(CountOps(match->soundHandle[3], "start"), 0) << "requests after the decision are not played";
  EXPECT_EQ(CountOps(match->musicA, "stop"), 1);
  EXPECT_EQ(CountOps(match->musicB, "stop"), 1);
  EXPECT_EQ(Calls(match->jingle), (std::vector<std::string>{"start:1@51"}));
}

TEST_F(MatchSound, WithoutMusicOnlyEffectsPlay) {
  ReleaseSound(match->musicB, 0);
  // With the handle at 0 the update finds no second layer. Thirty frames go well past frame 11,
  // where the music would have started, and the hold of an effect is still counted with nothing to
  // mute.
  match->musicB = 0;
  RunUntilCount(30);
  EXPECT_EQ(CountOps(match->musicA, "start"), 0) << "one layer alone never starts";
  match->soundRequest[3] = 1;
  Frame();
  EXPECT_EQ(CountOps(match->soundHandle[3], "start"), 1);
  EXPECT_EQ(match->duckFrames, 10);
}

}  // namespace

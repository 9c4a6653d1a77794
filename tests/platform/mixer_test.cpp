// Sound through the headless backend: each FrameBoundary mixes one game frame, 735
// output frames at 44,100 Hz.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "platform/mixer.h"
#include "support/headless_fixture.h"

namespace {

constexpr int kPerFrame = 735;

// A mono 44,100 Hz sound of the given length and constant level.
int LoadLevel(const std::string& name, int frames, int16_t level = 8000, int rate = 44100) {
  const std::string path = WriteWav16Fixture(name, rate, 1, std::vector<int16_t>(frames, level));
  return LoadSoundFile(path.c_str(), 3, -1);
}

void Frames(int n) {
  for (int i = 0; i < n; ++i) FrameBoundary();
}

// The largest left-channel level of the last mixed frame.
int PeakLeft() {
  int peak = 0;
  const auto& out = headless::LastMixedAudio();
  for (size_t i = 0; i < out.size(); i += 2) peak = std::max(peak, std::abs(int{out[i]}));
  return peak;
}

using MixerTest = HeadlessTest;

TEST_F(MixerTest, StopIsAPauseAndResumeContinues) {
  const int h = LoadLevel("pause.wav", 44100);
  ASSERT_GT(h, 0);
  EXPECT_EQ(GetSoundPosition(h), 0);
  EXPECT_EQ(IsSoundPlaying(h), 0);
  EXPECT_EQ(StartSound(h, 1, 1), 0);
  EXPECT_EQ(IsSoundPlaying(h), 1) << "a started sound counts as playing at once";
  Frames(3);
  EXPECT_EQ(GetSoundPosition(h), 3 * kPerFrame);
  EXPECT_EQ(StopSound(h), 0);
  Frames(2);
  EXPECT_EQ(IsSoundPlaying(h), 0);
  EXPECT_EQ(GetSoundPosition(h), 3 * kPerFrame) << "stopping keeps the position";
  EXPECT_EQ(StartSound(h, 1, 0), 0);
  Frames(1);
  EXPECT_EQ(GetSoundPosition(h), 4 * kPerFrame) << "fromTop 0 resumes where it stopped";
  EXPECT_EQ(StartSound(h, 1, 0), 0);
  Frames(1);
  EXPECT_EQ(GetSoundPosition(h), 5 * kPerFrame) << "resuming a playing sound changes nothing";
  EXPECT_EQ(StartSound(h, 1, 1), 0);
  EXPECT_EQ(GetSoundPosition(h), 0);
  Frames(1);
  EXPECT_EQ(GetSoundPosition(h), kPerFrame) << "fromTop 1 restarts";
  StopSound(h);
  EXPECT_EQ(SetSoundPosition(1000, h), 0);
  EXPECT_EQ(GetSoundPosition(h), 1000);
  StartSound(h, 1, 0);
  Frames(1);
  EXPECT_EQ(GetSoundPosition(h), 1000 + kPerFrame);
  EXPECT_EQ(SetSoundPosition(50, h), 0) << "a seek while playing applies at once";
  EXPECT_EQ(GetSoundPosition(h), 50);
  Frames(1);
  EXPECT_EQ(GetSoundPosition(h), 50 + kPerFrame);
}

TEST_F(MixerTest, TheEndStopsAndRewindsToZero) {
  const int h = LoadLevel("short.wav", 1000);
  StartSound(h, 1, 1);
  Frames(1);
  EXPECT_EQ(IsSoundPlaying(h), 1);
  EXPECT_EQ(GetSoundPosition(h), kPerFrame);
  Frames(1);
  EXPECT_EQ(IsSoundPlaying(h), 0) << "played to its end";
  EXPECT_EQ(GetSoundPosition(h), 0) << "an ended sound returns to 0";
  // Exactly one frame long: ends in the frame that plays its last sample.
  const int exact = LoadLevel("exact.wav", kPerFrame);
  StartSound(exact, 1, 1);
  Frames(1);
  EXPECT_EQ(IsSoundPlaying(exact), 0);
  EXPECT_EQ(GetSoundPosition(exact), 0);
  // Resuming after the end plays from the top again (how the game loops its music).
  StartSound(h, 1, 0);
  Frames(1);
  EXPECT_EQ(GetSoundPosition(h), kPerFrame);
  // A position past the end ends the sound at its next frame.
  StopSound(h);
  SetSoundPosition(5000, h);
  StartSound(h, 1, 0);
  Frames(1);
  EXPECT_EQ(IsSoundPlaying(h), 0);
  EXPECT_EQ(GetSoundPosition(h), 0);
}

TEST_F(MixerTest, SoundsStartedInOneFrameStayInStep) {
  const int a = LoadLevel("layer_a.wav", 44100 * 2, 100);
  const int b = LoadLevel("layer_b.wav", 44100 * 2, 100);
  Frames(1);
  StartSound(a, 1, 1);
  PaintBox(0, 0, 10, 10, 1, 1);  // other work in between does not matter
  StartSound(b, 1, 1);
  for (int f = 0; f < 20; ++f) {
    Frames(1);
    ASSERT_EQ(GetSoundPosition(a), GetSoundPosition(b)) << "frame " << f;
  }
  // The game's resynchronisation: stop both, B to A's position, start B then A resuming.
  StopSound(a);
  Frames(1);
  StopSound(b);
  EXPECT_NE(GetSoundPosition(a), GetSoundPosition(b));
  StopSound(a);
  SetSoundPosition(GetSoundPosition(a), b);
  StartSound(b, 1, 0);
  StartSound(a, 1, 0);
  for (int f = 0; f < 20; ++f) {
    Frames(1);
    ASSERT_EQ(GetSoundPosition(a), GetSoundPosition(b)) << "frame " << f << " after the resync";
  }
  // At a lower rate as well.
  const int c = LoadLevel("layer_c.wav", 22050 * 2, 100, 22050);
  const int d = LoadLevel("layer_d.wav", 22050 * 2, 100, 22050);
  StartSound(c, 1, 1);
  StartSound(d, 1, 1);
  for (int f = 0; f < 20; ++f) {
    Frames(1);
    ASSERT_EQ(GetSoundPosition(c), GetSoundPosition(d)) << "frame " << f << " at 22,050 Hz";
  }
}

TEST_F(MixerTest, VolumeIsTheSquareRootCurve) {
  const int h = LoadLevel("level.wav", 44100 * 2, 16000);
  StartSound(h, 1, 1);
  Frames(1);
  EXPECT_EQ(PeakLeft(), 16000) << "a new sound plays at full volume";
  struct Case {
    int volume;
    double gain;
  };
  const Case cases[] = {{255, 1.0}, {0, 0.0}, {64, 0.501}, {204, 0.894}, {178, 0.835}, {1, 0.0626}};
  for (const Case& c : cases) {
    EXPECT_EQ(SetSoundVolume(c.volume, h), 0);
    Frames(1);
    EXPECT_NEAR(PeakLeft(), 16000 * c.gain, 16) << "volume " << c.volume << " applies at once";
  }
  // It persists over a stop and a restart.
  SetSoundVolume(64, h);
  StopSound(h);
  StartSound(h, 1, 1);
  Frames(1);
  EXPECT_NEAR(PeakLeft(), 8016, 16);
  EXPECT_EQ(platform_internal::Mixer::GainFor(0), 0);
  EXPECT_EQ(platform_internal::Mixer::GainFor(255), 65536);
  EXPECT_EQ(platform_internal::Mixer::GainFor(300), 65536) << "out of range volumes clamp";
  EXPECT_EQ(platform_internal::Mixer::GainFor(-5), 0);
}

TEST_F(MixerTest, VoicesAddAndClip) {
  const int a = LoadLevel("loud_a.wav", 44100, 20000);
  const int b = LoadLevel("loud_b.wav", 44100, 20000);
  const int c = LoadLevel("quiet.wav", 44100, -3000);
  StartSound(a, 1, 1);
  StartSound(c, 1, 1);
  Frames(1);
  EXPECT_EQ(PeakLeft(), 17000);
  StartSound(b, 1, 1);
  Frames(1);
  EXPECT_EQ(PeakLeft(), 32767) << "the sum clips instead of wrapping";
}

TEST_F(MixerTest, LoadsEveryPcmShape) {
  struct Case {
    const char* name;
    int rate, bits, channels;
    std::vector<uint8_t> frame;  // one sample frame, repeated
    int expectedLeft;
    int positionAfterTwoFrames;
  };
  const Case cases[] = {
      {"8-bit mono", 44100, 8, 1, {0xFF}, 127 << 8, 2 * kPerFrame},
      {"8-bit silence", 44100, 8, 1, {0x80}, 0, 2 * kPerFrame},
      {"16-bit mono", 44100, 16, 1, {0x10, 0x27}, 10000, 2 * kPerFrame},
      {"16-bit stereo", 44100, 16, 2, {0x10, 0x27, 0xF0, 0xD8}, 10000, 2 * kPerFrame},
      {"8-bit stereo", 44100, 8, 2, {0xC0, 0x40}, 64 << 8, 2 * kPerFrame},
      {"22,050 Hz", 22050, 16, 1, {0x10, 0x27}, 10000, kPerFrame},
      {"11,025 Hz", 11025, 16, 1, {0x10, 0x27}, 10000, kPerFrame / 2},
      {"48,000 Hz", 48000, 16, 1, {0x10, 0x27}, 10000, 1600},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> data;
    for (int i = 0; i < c.rate; ++i) data.insert(data.end(), c.frame.begin(), c.frame.end());
    const std::string path =
        WriteWavFixture(std::string("shape_") + std::to_string(&c - cases) + ".wav", c.rate, c.bits, c.channels, data);
    const int h = LoadSoundFile(path.c_str(), 3, -1);
    ASSERT_GT(h, 0) << c.name;
    StartSound(h, 1, 1);
    Frames(2);
    EXPECT_EQ(GetSoundPosition(h), c.positionAfterTwoFrames) << c.name << ": positions count source frames";
    EXPECT_NEAR(PeakLeft(), std::abs(c.expectedLeft), 1) << c.name;
    if (c.channels == 2) {
      const auto& out = headless::LastMixedAudio();
      EXPECT_NE(out[0], out[1]) << c.name << ": channels stay apart";
    }
    ReleaseSound(h, 0);
  }
}

TEST_F(MixerTest, BrokenFilesFailWithMinusOne) {
  const std::string good = WriteWav16Fixture("good.wav", 44100, 1, std::vector<int16_t>(100, 1));
  std::vector<uint8_t> bytes;
  {
    std::FILE* f = std::fopen(good.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    int ch;
    while ((ch = std::fgetc(f)) != EOF) bytes.push_back(static_cast<uint8_t>(ch));
    std::fclose(f);
  }
  std::vector<uint8_t> badTag = bytes;
  badTag[8] = 'X';  // "WAVE" broken
  std::vector<uint8_t> noFormat(bytes.begin(), bytes.begin() + 20);
  std::vector<uint8_t> badChannels = bytes;
  badChannels[22] = 0;
  const std::pair<const char*, std::string> cases[] = {
      {"missing file", "sounds\\no such sound.wav"},
      {"empty file", WriteFileFixture("empty.wav", {})},
      {"random bytes", WriteFileFixture("random.wav", {0x13, 0x37, 0x00, 0xFF, 0x42, 0x42, 0x42, 0x42})},
      {"not WAVE", WriteFileFixture("badtag.wav", badTag)},
      {"cut in its header", WriteFileFixture("cut.wav", noFormat)},
      {"zero channels", WriteFileFixture("zerochannels.wav", badChannels)},
  };
  for (const auto& [why, path] : cases) {
    EXPECT_EQ(LoadSoundFile(path.c_str(), 3, -1), -1) << why;
  }
  EXPECT_EQ(LoadSoundFile(nullptr, 3, -1), -1);
  EXPECT_EQ(headless::LiveSounds(), 0);
  EXPECT_GT(LoadSoundFile(good.c_str(), 3, -1), 0);
}

TEST_F(MixerTest, BadHandlesDoNothing) {
  const int released = LoadLevel("gone.wav", 44100);
  StartSound(released, 1, 1);
  Frames(1);
  EXPECT_EQ(ReleaseSound(released, 0), 0) << "releasing a playing sound is safe";
  Frames(1);
  EXPECT_EQ(PeakLeft(), 0) << "and silences it";
  for (int h : {0, -1, released, released + 1000, INT_MIN}) {
    EXPECT_EQ(StartSound(h, 1, 1), -1) << "handle " << h;
    EXPECT_EQ(StopSound(h), -1);
    EXPECT_EQ(IsSoundPlaying(h), 0);
    EXPECT_EQ(GetSoundPosition(h), -1);
    EXPECT_EQ(SetSoundPosition(10, h), -1);
    EXPECT_EQ(SetSoundVolume(10, h), -1);
    EXPECT_EQ(ReleaseSound(h, 0), -1);
  }
  Frames(1);
  const int h = LoadLevel("alive.wav", 44100);
  EXPECT_GT(h, released) << "handles are not reused";
  EXPECT_EQ(SetSoundPosition(-1, h), -1) << "a negative position is refused";
  EXPECT_EQ(GetSoundPosition(h), 0);
}

TEST_F(MixerTest, EverySoundOperationIsLogged) {
  const std::string path = WriteWav16Fixture("logged.wav", 44100, 1, std::vector<int16_t>(100, 1));
  headless::ClearSoundLog();
  Frames(2);
  const int h = LoadSoundFile(path.c_str(), 3, -1);
  SetSoundVolume(178, h);
  Frames(1);
  StartSound(h, 1, 1);
  IsSoundPlaying(h);
  GetSoundPosition(h);
  SetSoundPosition(7, h);
  StopSound(h);
  ReleaseSound(h, 0);
  StartSound(0, 1, 0);
  const auto& log = headless::SoundLog();
  ASSERT_EQ(log.size(), 7u);
  const struct {
    long frame;
    const char* op;
    int handle;
    int a;
  } expected[] = {{2, "load", h, 0},     {2, "volume", h, 178},  {3, "start", h, 1},
                  {3, "position", h, 7}, {3, "stop", h, 0},      {3, "release", h, 0},
                  {3, "start", 0, 0}};
  for (size_t i = 0; i < log.size(); ++i) {
    EXPECT_EQ(log[i].frame, expected[i].frame) << "entry " << i;
    EXPECT_EQ(log[i].op, expected[i].op) << "entry " << i;
    EXPECT_EQ(log[i].handle, expected[i].handle) << "entry " << i;
    EXPECT_EQ(log[i].a, expected[i].a) << "entry " << i;
  }
  EXPECT_EQ(log[0].path, path);
}

}  // namespace

namespace {

// The audio thread of the real backend mixes blocks at any moment; starts wait for the
// game's commit and reads show the state as of that commit.
TEST(MixerBlocks, StartsWaitForTheCommitAndReadsDoNotStraddleBlocks) {
  using platform_internal::Mixer;
  using platform_internal::SoundData;
  Mixer mixer;
  mixer.SetOutputRate(44100);
  auto data = std::make_shared<SoundData>();
  data->samples.assign(10000, 1000);
  data->frames = 10000;
  mixer.Add(1, data);
  mixer.Add(2, data);
  std::vector<int16_t> out(2 * 100);
  mixer.Start(1, true);
  mixer.Mix(out.data(), 100);  // a block lands between the two starts of one frame
  EXPECT_EQ(out[0], 0) << "an uncommitted start plays nothing";
  mixer.Start(2, true);
  mixer.Commit();
  mixer.Mix(out.data(), 100);
  EXPECT_EQ(out[0], 2000) << "both start on the same output sample";
  mixer.Mix(out.data(), 100);
  EXPECT_EQ(mixer.Position(1), 0) << "reads show the last commit";
  EXPECT_EQ(mixer.Position(2), 0);
  mixer.Commit();
  EXPECT_EQ(mixer.Position(1), 200);
  EXPECT_EQ(mixer.Position(2), 200);
  mixer.Mix(out.data(), 50);
  mixer.Stop(1);
  EXPECT_EQ(mixer.Position(1), 250) << "a stop shows where it stopped at once";
  EXPECT_FALSE(mixer.IsPlaying(1));
  EXPECT_TRUE(mixer.IsPlaying(2));
}

}  // namespace

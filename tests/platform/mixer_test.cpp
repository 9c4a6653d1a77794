// Sound through the headless backend: each FrameBoundary mixes one game frame, 735
// output frames at 44,100 Hz.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>

#include "platform/internal.h"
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

// The game's resynchronisation of two music layers: both stopped, B moved to where A
// stopped, B then A resumed.
void Resync(int a, int b) {
  StopSound(a);
  StopSound(b);
  SetSoundPosition(GetSoundPosition(a), b);
  StartSound(b, 1, 0);
  StartSound(a, 1, 0);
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
  // Drifted apart, then resynchronised.
  StopSound(a);
  Frames(1);
  StopSound(b);
  EXPECT_NE(GetSoundPosition(a), GetSoundPosition(b));
  Resync(a, b);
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

// The game's resynchronisation of two layers that have drifted apart, at the rates a
// music file may have: B is stopped and moved to where A stopped, then both resume.
// A sub-frame remainder kept from A's pause would put it one frame ahead on every other
// frame (735 output frames make half a frame at 22,050 Hz).
TEST_F(MixerTest, ResyncedLayersStayInStepAtEveryRate) {
  struct Case {
    int rate;
    int framesApart;  // B starts this many game frames after A
    int framesBeforeResync;
  };
  const Case cases[] = {{22050, 1, 2}, {22050, 2, 3}, {11025, 1, 1}, {48000, 1, 4},
                        {32000, 3, 5}, {44100, 1, 3}};
  for (const Case& c : cases) {
    const std::string tag = std::to_string(c.rate) + "_" + std::to_string(&c - cases);
    const int a = LoadLevel("resync_a_" + tag + ".wav", c.rate * 2, 100, c.rate);
    const int b = LoadLevel("resync_b_" + tag + ".wav", c.rate * 2, 100, c.rate);
    StartSound(a, 1, 1);
    Frames(c.framesApart);
    StartSound(b, 1, 1);
    Frames(c.framesBeforeResync);
    ASSERT_NE(GetSoundPosition(a), GetSoundPosition(b)) << c.rate << " Hz: the layers drifted";
    Resync(a, b);
    for (int f = 0; f < 8; ++f) {
      Frames(1);
      ASSERT_EQ(GetSoundPosition(a), GetSoundPosition(b))
          << c.rate << " Hz, frame " << f << " after the resync: both layers resumed from one frame";
    }
    ReleaseSound(a, 0);
    ReleaseSound(b, 0);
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

// Data that ends inside a sample frame, or a data chunk that claims more than the file
// holds: only whole frames are played, and nothing is read past the end.
TEST_F(MixerTest, PartialFramesAtTheEndAreDropped) {
  struct Case {
    const char* name;
    int bits, channels;
    int bytes;       // data bytes present
    int claimed;     // data chunk size written in the header (0: the true size)
    int frames;      // whole frames expected; -1: refused
  };
  const Case cases[] = {
      {"16-bit mono, odd bytes", 16, 1, 1471, 0, 735},
      {"16-bit stereo, half a frame over", 16, 2, 2942, 0, 735},
      {"8-bit stereo, odd bytes", 8, 2, 1471, 0, 735},
      {"16-bit stereo, three bytes over", 16, 2, 2943, 0, 735},
      {"16-bit mono, chunk claims more than the file holds", 16, 1, 1470, 4000, -1},
      {"8-bit mono, a single byte", 8, 1, 1, 0, 1},
      {"16-bit mono, a single byte", 16, 1, 1, 0, 0},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> data(static_cast<size_t>(c.bytes), 0x40);
    std::string path = WriteWavFixture("partial.wav", 44100, c.bits, c.channels, data);
    if (c.claimed != 0) {
      std::FILE* f = std::fopen(path.c_str(), "r+b");
      ASSERT_NE(f, nullptr);
      std::fseek(f, 40, SEEK_SET);
      const uint8_t size[4] = {static_cast<uint8_t>(c.claimed), static_cast<uint8_t>(c.claimed >> 8), 0, 0};
      std::fwrite(size, 1, 4, f);
      std::fclose(f);
    }
    const int h = LoadSoundFile(path.c_str(), 3, -1);
    if (c.frames == -1) {
      EXPECT_EQ(h, -1) << c.name;
      continue;
    }
    if (c.frames == 0) {
      // Nothing whole to play: either refused or an empty sound that ends at once.
      if (h > 0) {
        StartSound(h, 1, 1);
        Frames(1);
        EXPECT_EQ(IsSoundPlaying(h), 0) << c.name;
        ReleaseSound(h, 0);
      }
      continue;
    }
    ASSERT_GT(h, 0) << c.name;
    StartSound(h, 1, 1);
    SetSoundPosition(c.frames - 1, h);
    Frames(1);
    EXPECT_EQ(IsSoundPlaying(h), 0) << c.name << ": " << c.frames << " whole frames, then the end";
    const auto& out = headless::LastMixedAudio();
    EXPECT_NE(out[0], 0) << c.name << ": the last whole frame plays";
    EXPECT_EQ(out[2], 0) << c.name << ": nothing after it";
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

// The real backend mixes on the audio thread, holding the device lock. Every game-side
// operation that touches the mixer must take that lock (and give it back), including
// the reads, or a release could free a voice in the middle of a block.
int g_locks = 0, g_unlocks = 0;
void CountLock() { ++g_locks; }
void CountUnlock() { ++g_unlocks; }

TEST_F(MixerTest, EveryOperationHoldsTheAudioLock) {
  const std::string path = WriteWav16Fixture("locked.wav", 22050, 1, std::vector<int16_t>(3000, 900));
  const int h = LoadSoundFile(path.c_str(), 3, -1);
  auto& hooks = platform_internal::GetHooks();
  hooks.lockAudio = CountLock;
  hooks.unlockAudio = CountUnlock;
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"LoadSoundFile", [&] { LoadSoundFile(path.c_str(), 3, -1); }},
      {"StartSound", [&] { StartSound(h, 1, 1); }},
      {"StopSound", [&] { StopSound(h); }},
      {"IsSoundPlaying", [&] { IsSoundPlaying(h); }},
      {"GetSoundPosition", [&] { GetSoundPosition(h); }},
      {"SetSoundPosition", [&] { SetSoundPosition(5, h); }},
      {"SetSoundVolume", [&] { SetSoundVolume(9, h); }},
      {"ReleaseSound", [&] { ReleaseSound(h, 0); }},
  };
  for (const auto& [name, op] : cases) {
    g_locks = g_unlocks = 0;
    op();
    EXPECT_GE(g_locks, 1) << name << " touches the mixer without the audio lock";
    EXPECT_EQ(g_locks, g_unlocks) << name << " leaves the audio lock held";
  }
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
// A bare mixer with two voices of 10,000 frames at level 1000, as the audio thread sees it.
class MixerBlocks : public ::testing::Test {
 protected:
  MixerBlocks() {
    mixer.SetOutputRate(44100);
    auto data = std::make_shared<platform_internal::SoundData>();
    data->samples.assign(10000, 1000);
    data->frames = 10000;
    mixer.Add(1, data);
    mixer.Add(2, data);
  }
  platform_internal::Mixer mixer;
};

TEST_F(MixerBlocks, StartsWaitForTheCommitAndReadsDoNotStraddleBlocks) {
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

TEST_F(MixerBlocks, ResumingAPlayingVoiceChangesNothing) {
  mixer.Start(1, true);
  mixer.Start(2, true);
  mixer.Commit();
  std::vector<int16_t> out(2 * 100);
  mixer.Mix(out.data(), 100);
  EXPECT_TRUE(mixer.Start(1, false));
  EXPECT_EQ(mixer.Position(1), mixer.Position(2)) << "a resume of a playing voice is no read-out change";
  EXPECT_EQ(mixer.Position(1), 0);
  mixer.Commit();
  EXPECT_EQ(mixer.Position(1), 100);
  EXPECT_EQ(mixer.Position(2), 100);
}

}  // namespace

namespace {

// Every output sample against the position it stands for: output frame k of a voice
// started at 0 reads source frame k * rate / out, weighted by the rest in 1/65536. A
// ramp (and a falling second channel) makes every weight show; the blocks are of odd
// lengths, so the steps carry over from one block to the next.
TEST(MixerRates, EverySampleIsWhereTheRatesPutIt) {
  struct Case {
    int rate, out, channels;
  };
  const Case cases[] = {{8000, 44100, 1},   {11025, 44100, 2}, {22050, 44100, 1}, {32000, 48000, 2},
                        {44100, 44100, 2},  {48000, 44100, 1}, {96000, 44100, 2}, {384000, 44100, 1},
                        {44100, 22050, 2},  {22050, 96000, 1}, {1000, 7919, 2}};
  const int blocks[] = {1, 7, 100, 735, 1000, 33};
  for (const Case& c : cases) {
    const std::string what = std::to_string(c.rate) + " Hz into " + std::to_string(c.out) + " Hz, " +
                             std::to_string(c.channels) + " channels";
    auto data = std::make_shared<platform_internal::SoundData>();
    data->channels = c.channels;
    data->rate = c.rate;
    data->frames = 3001;
    for (int64_t f = 0; f < data->frames; ++f) {
      data->samples.push_back(static_cast<int16_t>(f * 9 - 13000));
      if (c.channels == 2) data->samples.push_back(static_cast<int16_t>(12000 - f * 7));
    }
    platform_internal::Mixer mixer;
    mixer.SetOutputRate(c.out);
    mixer.Add(1, data);
    mixer.Start(1, true);
    mixer.Commit();
    int64_t k = 0;
    int wrong = 0;
    for (int b = 0; mixer.IsPlaying(1) && wrong == 0; ++b) {
      const int n = blocks[b % std::size(blocks)];
      std::vector<int16_t> out(2 * static_cast<size_t>(n));
      mixer.Mix(out.data(), n);
      mixer.Commit();
      for (int i = 0; i < n; ++i, ++k) {
        const int64_t at = k * c.rate / c.out;
        const int64_t frac = ((k * c.rate % c.out) << 16) / c.out;
        int64_t want[2] = {0, 0};
        if (at < data->frames) {
          const int64_t next = at + 1 < data->frames ? at + 1 : at;
          for (int ch = 0; ch < 2; ++ch) {
            const int from = ch < c.channels ? ch : 0;
            const int64_t a = data->samples[at * c.channels + from];
            const int64_t z = data->samples[next * c.channels + from];
            want[ch] = a + (((z - a) * frac) >> 16);
          }
        }
        for (int ch = 0; ch < 2 && wrong < 3; ++ch) {
          if (out[2 * i + ch] == want[ch]) continue;
          ++wrong;
          ADD_FAILURE() << what << ": output frame " << k << ", channel " << ch << ": expected " << want[ch]
                        << ", mixed " << out[2 * i + ch];
        }
      }
    }
    EXPECT_EQ(wrong, 0) << what;
    EXPECT_FALSE(mixer.IsPlaying(1)) << what << ": played to its end";
  }
}

}  // namespace

// The backend for tests: no window and no device. Its clock is virtual (1 microsecond
// per poll, a sleep's length at once, and a wait skips ahead to a whole frame after the
// last present), input is scripted per frame, and the mixer runs one game frame of
// output at every frame boundary.
#include "platform/headless.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>

#include "platform/internal.h"
#include "platform/mixer.h"
#include "platform/platform.h"

using namespace platform_internal;

namespace {

constexpr int64_t kStartClock = 1'000'000;
// A pacer's busy wait polls thousands of times a frame; after this many polls without a
// present the clock skips to one frame after the last present, so a steady run still
// measures exactly 16,666 microseconds a frame without the cost of every single poll.
constexpr int kPollsBeforeSkip = 64;
constexpr int64_t kFrameMicroseconds = 16'666;
constexpr int kOutputRate = Mixer::kDefaultRate;
constexpr int kFramesPerGameFrame = kOutputRate / 60;

struct State {
  bool started = false;
  bool quit = false;
  int64_t clock = kStartClock;
  int64_t lastPresentClock = kStartClock;
  int pollsSincePresent = 0;
  int64_t slept = 0;
  long frame = 0;
  long presented = 0;
  int joypads = 0;
  std::optional<uint64_t> seed;
  InputState staged;  // applied at the next frame boundary
  std::function<void(long)> script;
  std::vector<headless::SoundCall> soundLog;
  uint16_t shown[kScreenWidth * kScreenHeight] = {};
  std::vector<int16_t> mixed;
};

State& S() {
  static State state;
  return state;
}

void LogSound(const char* op, int handle, int arg, const char* path) {
  S().soundLog.push_back({S().frame, op, handle, arg, path});
}

// The folder of the test program, as the real backend finds the game's.
std::string ProgramFolder() {
  static const std::string folder = [] {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec || !exe.has_parent_path() ? std::string() : exe.parent_path().string() + "/";
  }();
  return folder;
}

void SetHooks() {
  Hooks& hooks = GetHooks();
  hooks = Hooks{};
  hooks.soundCall = LogSound;
  hooks.programFolder = ProgramFolder;
}

}  // namespace

namespace headless {

void Reset() {
  EndPlatform();
  State& s = S();
  s.quit = false;
  s.clock = kStartClock;
  s.lastPresentClock = kStartClock;
  s.pollsSincePresent = 0;
  s.slept = 0;
  s.frame = 0;
  s.presented = 0;
  s.joypads = 0;
  s.seed.reset();
  s.staged = InputState{};
  s.script = nullptr;
  s.soundLog.clear();
  std::fill(std::begin(s.shown), std::end(s.shown), uint16_t{0});
  GetInput() = InputState{};
  ReleaseAllGraphics();
  ReleaseAllSounds();
  SetHooks();
  s.mixed.clear();
  ResetConfig();
  SetTransparentColor(255, 0, 255);
  ClearScreen();
}

void SetKeyDown(int scanCode, bool down) {
  if (scanCode >= 0 && scanCode < 256) S().staged.keys[scanCode] = down;
}

void SetPadBits(int pad, int bits) {
  if (pad >= 1 && pad <= kMaxPads) S().staged.pads[pad - 1] = bits;
}

void SetJoypadCount(int count) { S().joypads = std::clamp(count, 0, kMaxPads); }
void SetRandomSeed(uint64_t seed) {
  S().seed = seed;
  SeedRandom(seed);
}
uint64_t RandomDraws() { return platform_internal::RandomDrawCount(); }
void RequestQuit() { S().quit = true; }
void PassFrameTime() { S().pollsSincePresent = kPollsBeforeSkip; }
void OnFrame(std::function<void(long frame)> script) { S().script = std::move(script); }
long FrameNumber() { return S().frame; }
int64_t SleptMicroseconds() { return S().slept; }

const uint16_t* FrameBuffer() { return S().shown; }
const uint16_t* BackBuffer() { return platform_internal::BackBuffer(); }
long PresentedFrames() { return S().presented; }

bool SaveScreenshot(const std::string& path) {
  std::vector<uint32_t> rgb(kScreenWidth * kScreenHeight);
  for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = Rgb565ToRgb888(S().shown[i]);
  return WriteBmp24(path, kScreenWidth, kScreenHeight, rgb.data());
}

uint16_t PixelAt(int x, int y) {
  if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return 0;
  return S().shown[y * kScreenWidth + x];
}

std::string WindowCaption() { return GetConfig().caption; }
int WindowScale() { return GetConfig().scale; }

const std::vector<SoundCall>& SoundLog() { return S().soundLog; }
void ClearSoundLog() { S().soundLog.clear(); }

const std::vector<int16_t>& LastMixedAudio() { return S().mixed; }

int LiveGraphics() { return CountGraphics(); }
int LiveSounds() { return CountSounds(); }

}  // namespace headless

int StartPlatform() {
  State& s = S();
  if (s.started) return -1;
  s.started = true;
  s.clock = kStartClock;
  s.lastPresentClock = kStartClock;
  s.pollsSincePresent = 0;
  GetInput() = InputState{};
  GetInput().padCount = s.joypads;
  SeedRandom(s.seed ? *s.seed : SeedFromTime());
  SetHooks();
  GetMixer().SetOutputRate(kOutputRate);
  SetRunning(true);
  return 0;
}

int EndPlatform() {
  State& s = S();
  if (!s.started) return -1;
  ReleaseAllGraphics();
  ReleaseAllSounds();
  SetRunning(false);
  s.started = false;
  return 0;
}

int PumpMessages() {
  State& s = S();
  const int64_t frameAfterPresent = s.lastPresentClock + kFrameMicroseconds;
  if (++s.pollsSincePresent > kPollsBeforeSkip && s.clock < frameAfterPresent) {
    s.clock = frameAfterPresent;
  } else {
    ++s.clock;
  }
  return s.quit ? -1 : 0;
}

void FrameBoundary() {
  State& s = S();
  ++s.frame;
  if (s.script) s.script(s.frame);
  InputState& input = GetInput();
  std::copy(std::begin(s.staged.keys), std::end(s.staged.keys), std::begin(input.keys));
  std::copy(std::begin(s.staged.pads), std::end(s.staged.pads), std::begin(input.pads));
  // One game frame of output, so sounds move on also while nothing is presented.
  Mixer& mixer = GetMixer();
  mixer.Commit();
  s.mixed.resize(static_cast<size_t>(kFramesPerGameFrame) * 2);
  mixer.Mix(s.mixed.data(), kFramesPerGameFrame);
  mixer.Commit();
}

int PresentFrame() {
  State& s = S();
  std::memcpy(s.shown, platform_internal::BackBuffer(), sizeof(s.shown));
  ++s.presented;
  s.lastPresentClock = s.clock;
  s.pollsSincePresent = 0;
  return 0;
}

int64_t NowMicroseconds(int) { return S().clock; }

// A sleep passes its time at once and counts as a busy wait's worth of polls, so the
// next poll may skip to a frame after the last present just as a busy wait would: a
// pacer that sleeps measures the same frames as one that only polls.
int SleepMicroseconds(int64_t microseconds) {
  if (microseconds <= 0) return 0;
  State& s = S();
  s.clock += microseconds;
  s.slept += microseconds;
  s.pollsSincePresent = std::max(s.pollsSincePresent, kPollsBeforeSkip);
  return 0;
}

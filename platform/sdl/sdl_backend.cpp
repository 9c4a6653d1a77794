// The real backend over SDL2: a window showing the back buffer scaled by whole rates
// with nearest-neighbour filtering, keyboard and joypads, and an audio device fed by
// the shared mixer from SDL's callback.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "platform/internal.h"
#include "platform/mixer.h"
#include "platform/platform.h"

using namespace platform_internal;

namespace {

constexpr int kAudioRate = Mixer::kDefaultRate;
constexpr Uint16 kAudioBlock = 512;  // about 12 ms at 44.1 kHz, well inside the 50 ms budget
constexpr Sint16 kHalfDeflection = 16384;
// The frame pacer busy-waits on PumpMessages and reads the clock right after; a full
// poll of the window system takes microseconds, enough to push a 16,666 us frame to
// 16,667 (59 on the read-out). Polling at most every quarter millisecond keeps the
// wait loop tight and input no older than that.
constexpr Uint64 kPollsPerSecond = 4000;

struct Pad {
  SDL_GameController* controller = nullptr;
  SDL_Joystick* joystick = nullptr;
};

struct Backend {
  bool started = false;
  bool closed = false;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  SDL_AudioDeviceID audio = 0;
  Uint64 counterBase = 0;
  Uint64 counterFrequency = 1;
  Uint64 lastPoll = 0;
  Uint64 pollInterval = 0;
  Uint64 silentFrames = 0;  // output frames mixed into nothing while there is no device
  std::vector<Pad> pads;
};

Backend g;

void Report(const char* what) { std::fprintf(stderr, "morvane: %s: %s\n", what, SDL_GetError()); }

int StickBits(int x, int y) {
  int bits = 0;
  if (y > kHalfDeflection) bits |= 0x1;
  if (x < -kHalfDeflection) bits |= 0x2;
  if (x > kHalfDeflection) bits |= 0x4;
  if (y < -kHalfDeflection) bits |= 0x8;
  return bits;
}

// Game controllers get the default layout: A B X Y on buttons 0..3, the shoulders on 4
// and 5, back on select (0x1000) and start on start (0x8000); the rest on free bits.
int ControllerBits(SDL_GameController* c) {
  if (!SDL_GameControllerGetAttached(c)) return 0;
  struct ButtonBit {
    SDL_GameControllerButton button;
    int bit;
  };
  static constexpr ButtonBit kButtons[] = {
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 0x1},        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0x2},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0x4},       {SDL_CONTROLLER_BUTTON_DPAD_UP, 0x8},
      {SDL_CONTROLLER_BUTTON_A, 0x10},               {SDL_CONTROLLER_BUTTON_B, 0x20},
      {SDL_CONTROLLER_BUTTON_X, 0x40},               {SDL_CONTROLLER_BUTTON_Y, 0x80},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 0x100},   {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 0x200},
      {SDL_CONTROLLER_BUTTON_BACK, 0x1000},          {SDL_CONTROLLER_BUTTON_LEFTSTICK, 0x2000},
      {SDL_CONTROLLER_BUTTON_RIGHTSTICK, 0x4000},    {SDL_CONTROLLER_BUTTON_START, 0x8000},
      {SDL_CONTROLLER_BUTTON_GUIDE, 0x10000},        {SDL_CONTROLLER_BUTTON_MISC1, 0x20000},
      {SDL_CONTROLLER_BUTTON_PADDLE1, 0x40000},      {SDL_CONTROLLER_BUTTON_PADDLE2, 0x80000},
      {SDL_CONTROLLER_BUTTON_PADDLE3, 0x100000},     {SDL_CONTROLLER_BUTTON_PADDLE4, 0x200000},
      {SDL_CONTROLLER_BUTTON_TOUCHPAD, 0x400000},
  };
  int bits = 0;
  for (const ButtonBit& b : kButtons) {
    if (SDL_GameControllerGetButton(c, b.button)) bits |= b.bit;
  }
  // The triggers act as the two buttons left free below select.
  if (SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT) > kHalfDeflection) bits |= 0x400;
  if (SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > kHalfDeflection) bits |= 0x800;
  bits |= StickBits(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX),
                    SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY));
  return bits;
}

int JoystickBits(SDL_Joystick* j) {
  if (!SDL_JoystickGetAttached(j)) return 0;
  int bits = 0;
  const int buttons = std::min(SDL_JoystickNumButtons(j), 27);
  for (int n = 0; n < buttons; ++n) {
    if (SDL_JoystickGetButton(j, n)) bits |= 0x10 << n;
  }
  if (SDL_JoystickNumHats(j) > 0) {
    const Uint8 hat = SDL_JoystickGetHat(j, 0);
    if (hat & SDL_HAT_DOWN) bits |= 0x1;
    if (hat & SDL_HAT_LEFT) bits |= 0x2;
    if (hat & SDL_HAT_RIGHT) bits |= 0x4;
    if (hat & SDL_HAT_UP) bits |= 0x8;
  }
  if (SDL_JoystickNumAxes(j) >= 2) {
    bits |= StickBits(SDL_JoystickGetAxis(j, 0), SDL_JoystickGetAxis(j, 1));
  }
  return bits;
}

void ReadInput() {
  InputState& input = GetInput();
  int count = 0;
  const Uint8* keys = SDL_GetKeyboardState(&count);
  std::fill(std::begin(input.keys), std::end(input.keys), false);
  for (int sc = 0; sc < count; ++sc) {
    if (!keys[sc]) continue;
    const int code = Set1FromSdlScancode(sc);
    if (code >= 0) input.keys[code] = true;
  }
  for (size_t i = 0; i < g.pads.size(); ++i) {
    input.pads[i] = g.pads[i].controller != nullptr ? ControllerBits(g.pads[i].controller)
                                                    : JoystickBits(g.pads[i].joystick);
  }
}

void OpenPads() {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK) != 0) {
    Report("no joypad support");
    return;
  }
  const int found = SDL_NumJoysticks();
  for (int i = 0; i < found && static_cast<int>(g.pads.size()) < kMaxPads; ++i) {
    Pad pad;
    if (SDL_IsGameController(i)) pad.controller = SDL_GameControllerOpen(i);
    if (pad.controller == nullptr) pad.joystick = SDL_JoystickOpen(i);
    if (pad.controller != nullptr || pad.joystick != nullptr) g.pads.push_back(pad);
  }
  GetInput().padCount = static_cast<int>(g.pads.size());
}

void ClosePads() {
  for (Pad& pad : g.pads) {
    if (pad.controller != nullptr) SDL_GameControllerClose(pad.controller);
    if (pad.joystick != nullptr) SDL_JoystickClose(pad.joystick);
  }
  g.pads.clear();
}

void AudioCallback(void*, Uint8* stream, int length) {
  GetMixer().Mix(reinterpret_cast<int16_t*>(stream), length / (2 * static_cast<int>(sizeof(int16_t))));
}

void LockAudio() { SDL_LockAudioDevice(g.audio); }
void UnlockAudio() { SDL_UnlockAudioDevice(g.audio); }

// No device is no failure: the game then runs silent.
void OpenAudio() {
  GetMixer().SetOutputRate(kAudioRate);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Report("no audio");
    return;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = kAudioRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = kAudioBlock;
  want.callback = AudioCallback;
  g.audio = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (g.audio == 0) {
    Report("no audio device");
    return;
  }
  GetMixer().SetOutputRate(have.freq);
  GetHooks().lockAudio = LockAudio;
  GetHooks().unlockAudio = UnlockAudio;
  SDL_PauseAudioDevice(g.audio, 0);
}

// Without a device the voices still move on with the clock, into nothing, so sounds
// end and positions advance as they would with sound.
void MixSilently() {
  const Uint64 elapsed = SDL_GetPerformanceCounter() - g.counterBase;
  const Uint64 rate = static_cast<Uint64>(GetMixer().OutputRate());
  const Uint64 due = elapsed / g.counterFrequency * rate +
                     elapsed % g.counterFrequency * rate / g.counterFrequency;
  static std::vector<int16_t> discard(2 * 4096);
  while (g.silentFrames < due) {
    const int n = static_cast<int>(std::min<Uint64>(due - g.silentFrames, 4096));
    GetMixer().Mix(discard.data(), n);
    g.silentFrames += static_cast<Uint64>(n);
  }
}

void CommitSound() {
  if (g.audio == 0) {
    MixSilently();
    GetMixer().Commit();
    return;
  }
  SDL_LockAudioDevice(g.audio);
  GetMixer().Commit();
  SDL_UnlockAudioDevice(g.audio);
}

void Show() {
  SDL_RenderClear(g.renderer);
  SDL_RenderCopy(g.renderer, g.texture, nullptr, nullptr);
  SDL_RenderPresent(g.renderer);
}

void ApplyScale(int scale) {
  if (g.window != nullptr && GetConfig().windowed) {
    SDL_SetWindowSize(g.window, kScreenWidth * scale, kScreenHeight * scale);
  }
}

void Shutdown() {
  if (g.audio != 0) SDL_CloseAudioDevice(g.audio);
  g.audio = 0;
  GetHooks() = Hooks{};
  ReleaseAllSounds();
  ReleaseAllGraphics();
  ClosePads();
  if (g.texture != nullptr) SDL_DestroyTexture(g.texture);
  if (g.renderer != nullptr) SDL_DestroyRenderer(g.renderer);
  if (g.window != nullptr) SDL_DestroyWindow(g.window);
  g.texture = nullptr;
  g.renderer = nullptr;
  g.window = nullptr;
  GetInput() = InputState{};
  SetRunning(false);
  SDL_Quit();
}

}  // namespace

int StartPlatform() {
  if (g.started) return -1;
  const Config& config = GetConfig();
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    Report("cannot start video");
    return -1;
  }
  const Uint32 flags = config.windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
  g.window = SDL_CreateWindow(config.caption.c_str(), SDL_WINDOWPOS_CENTERED,
                              SDL_WINDOWPOS_CENTERED, kScreenWidth * config.scale,
                              kScreenHeight * config.scale, flags);
  if (g.window != nullptr) {
    g.renderer = SDL_CreateRenderer(g.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (g.renderer == nullptr) g.renderer = SDL_CreateRenderer(g.window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (g.renderer != nullptr) {
    SDL_RenderSetLogicalSize(g.renderer, kScreenWidth, kScreenHeight);
    g.texture = SDL_CreateTexture(g.renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING,
                                  kScreenWidth, kScreenHeight);
  }
  if (g.texture == nullptr) {
    Report("cannot open the window");
    Shutdown();
    return -1;
  }
  OpenPads();
  OpenAudio();
  GetHooks().applyScale = ApplyScale;
  SeedRandom(SeedFromTime());
  g.counterBase = SDL_GetPerformanceCounter();
  g.counterFrequency = SDL_GetPerformanceFrequency();
  g.pollInterval = g.counterFrequency / kPollsPerSecond;
  g.lastPoll = g.counterBase - g.pollInterval;
  g.silentFrames = 0;
  g.closed = false;
  g.started = true;
  SetRunning(true);
  ClearScreen();
  PresentFrame();
  return 0;
}

int EndPlatform() {
  if (!g.started) return -1;
  Shutdown();
  g.started = false;
  return 0;
}

int PumpMessages() {
  if (!g.started) return g.closed ? -1 : 0;
  const Uint64 now = SDL_GetPerformanceCounter();
  if (now - g.lastPoll < g.pollInterval) return g.closed ? -1 : 0;
  g.lastPoll = now;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) g.closed = true;
    if (event.type == SDL_WINDOWEVENT) {
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) g.closed = true;
      // Keeps the last frame on screen while the game draws none (fast-forward).
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        Show();
      }
    }
  }
  ReadInput();
  CommitSound();
  return g.closed ? -1 : 0;
}

void FrameBoundary() {}

int PresentFrame() {
  if (!g.started) return -1;
  CommitSound();
  SDL_UpdateTexture(g.texture, nullptr, BackBuffer(), kScreenWidth * static_cast<int>(sizeof(uint16_t)));
  Show();
  return 0;
}

int64_t NowMicroseconds(int) {
  if (!g.started) return 1'000'000;
  const Uint64 elapsed = SDL_GetPerformanceCounter() - g.counterBase;
  const Uint64 whole = elapsed / g.counterFrequency, part = elapsed % g.counterFrequency;
  return 1'000'000 + static_cast<int64_t>(whole * 1'000'000 + part * 1'000'000 / g.counterFrequency);
}

// Microseconds straight to the system's sleep: SDL_Delay rounds down to whole
// milliseconds, which would leave up to a millisecond a frame to busy polling.
int SleepMicroseconds(int64_t microseconds) {
  if (microseconds > 0) std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
  return 0;
}

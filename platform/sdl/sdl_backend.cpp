// The real backend over SDL2: a window showing the back buffer scaled by whole rates
// with nearest-neighbour filtering, keyboard and joypads, and an audio device fed by
// the shared mixer from SDL's callback.
//
// Frames go straight into the window's own pixel memory (SDL's window surface, kept
// off SDL's texture-backed form, so X11 shows it through shared-memory images): no
// renderer, texture or GL context is made, which on a machine without a GPU driver
// would mean a software GL taking most of each frame, a tenth of a second to start and
// fifty megabytes. SDL's renderer stays as the fallback where the window surface is
// missing or fails. MORVANE_PRESENT=surface or =renderer forces one path (no fallback);
// MORVANE_TIMING=1 prints the present times, the start-up time and the peak memory on
// standard error when the platform ends.
#include "platform/sdl/sdl_backend.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/frame_scaler.h"
#include "platform/internal.h"
#include "platform/mixer.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_scancodes.h"
#include "platform/sdl/start_keys.h"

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

// Taken while the program's statics are set up, before main: the start of the
// start-up time.
const auto g_programStart = std::chrono::steady_clock::now();

enum class PresentPath { kNone, kSurface, kRenderer };

struct Timing {
  bool enabled = false;
  std::vector<uint32_t> presentMicros;  // each present's scale, convert and update
  std::vector<uint32_t> writeMicros;    // of that, the scale and convert alone
  double windowShownMs = -1;  // the start-up clear frame
  double firstFrameMs = -1;   // the game's own first frame
  double firstFrameCpuMs = -1;  // the processor time the program had used by then
  long presents = 0;
};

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
  PresentPath path = PresentPath::kNone;
  std::unique_ptr<FrameScaler> scaler;  // for the window surface's format
  Uint32 scalerFormat = SDL_PIXELFORMAT_UNKNOWN;
  SDL_Surface* surface = nullptr;  // the window surface last written, and its size
  int surfaceW = 0, surfaceH = 0;
  bool surfaceFailed = false;
  bool surfaceFailureSaid = false;
  uint16_t shown[kScreenWidth * kScreenHeight] = {};  // the last frame presented
  Timing timing;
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
  start_keys::AddTo(input.keys);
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

// Asked once: the program does not move while it runs.
std::string ProgramFolder() {
  static const std::string folder = [] {
    std::string result;
    if (char* p = SDL_GetBasePath()) {
      result = p;
      SDL_free(p);
    }
    return result;
  }();
  return folder;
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

double MillisecondsSinceStart() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - g_programStart)
      .count();
}

// The window surface's format as the scaler knows it; a new scaler when it changed.
bool ScalerFor(const SDL_Surface* surface) {
  if (g.scaler != nullptr && g.scalerFormat == surface->format->format) return g.scaler->Usable();
  PixelLayout layout;
  layout.bytesPerPixel = surface->format->BytesPerPixel;
  layout.redMask = surface->format->Rmask;
  layout.greenMask = surface->format->Gmask;
  layout.blueMask = surface->format->Bmask;
  layout.alphaMask = surface->format->Amask;
  g.scaler = std::make_unique<FrameScaler>(layout);
  g.scalerFormat = surface->format->format;
  return g.scaler->Usable();
}

// The last frame into the window surface, enlarged by the largest whole rate that fits
// (the window's own rate, but for the moment between a resize and its event) and
// centred; then shown. Only the given bands of rows are written and sent, unless the
// surface is new or bands is null: then the whole frame.
bool ShowOnSurface(const RowBand* bands, int count) {
  SDL_Surface* surface = SDL_GetWindowSurface(g.window);
  if (surface == nullptr || !ScalerFor(surface)) return false;
  if (surface != g.surface || surface->w != g.surfaceW || surface->h != g.surfaceH) {
    g.surface = surface;
    g.surfaceW = surface->w;
    g.surfaceH = surface->h;
    bands = nullptr;
    SDL_FillRect(surface, nullptr, 0);  // the borders, when it is larger than the frame
  }
  const RowBand whole{0, kScreenHeight};
  if (bands == nullptr) {
    bands = &whole;
    count = 1;
  }
  if (count == 0) return true;  // nothing changed: the window shows it already
  const int scale = std::min({surface->w / kScreenWidth, surface->h / kScreenHeight, 4});
  if (scale < 1) return SDL_UpdateWindowSurface(g.window) == 0;
  const int x0 = (surface->w - kScreenWidth * scale) / 2, y0 = (surface->h - kScreenHeight * scale) / 2;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
  auto* origin = static_cast<uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y0) * surface->pitch +
                 static_cast<ptrdiff_t>(x0) * surface->format->BytesPerPixel;
  const auto begin = std::chrono::steady_clock::now();
  SDL_Rect rects[kMaxRowBands];
  for (int i = 0; i < count; ++i) {
    g.scaler->WriteRows(g.shown, kScreenWidth, bands[i].first, bands[i].count, scale, origin, surface->pitch);
    rects[i] = SDL_Rect{x0, y0 + bands[i].first * scale, kScreenWidth * scale, bands[i].count * scale};
  }
  if (g.timing.enabled && g.timing.presents >= 1) {
    g.timing.writeMicros.push_back(static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - begin)
            .count()));
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  return SDL_UpdateWindowSurfaceRects(g.window, rects, count) == 0;
}

// A failure after the start (a lost surface, say) skips the frame, said once; the next
// present tries again, in whole.
void ShowFrameOnSurface(const RowBand* bands, int count) {
  if (ShowOnSurface(g.surfaceFailed ? nullptr : bands, count)) {
    g.surfaceFailed = false;
    return;
  }
  if (!g.surfaceFailureSaid) Report("cannot show a frame in the window surface");
  g.surfaceFailureSaid = true;
  g.surfaceFailed = true;
}

// The whole last frame again (the window was uncovered or resized).
void Show() {
  if (g.path == PresentPath::kSurface) {
    ShowFrameOnSurface(nullptr, 0);
    return;
  }
  SDL_RenderClear(g.renderer);
  SDL_RenderCopy(g.renderer, g.texture, nullptr, nullptr);
  SDL_RenderPresent(g.renderer);
}

SDL_Window* OpenWindow() {
  const Config& config = GetConfig();
  const Uint32 flags = config.windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
  return SDL_CreateWindow(config.caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                          kScreenWidth * config.scale, kScreenHeight * config.scale, flags);
}

// Tries the window surface with one cleared frame. On failure says why in `why`.
bool StartSurfacePath(std::string& why) {
  SDL_Surface* surface = SDL_GetWindowSurface(g.window);
  if (surface == nullptr) {
    why = std::string("no window surface: ") + SDL_GetError();
    return false;
  }
  if (!ScalerFor(surface)) {
    why = std::string("the window surface's format ") + SDL_GetPixelFormatName(surface->format->format) +
          " cannot be written";
    return false;
  }
  g.path = PresentPath::kSurface;
  if (!ShowOnSurface(nullptr, 0)) {
    g.path = PresentPath::kNone;
    why = std::string("the window surface cannot be shown: ") + SDL_GetError();
    return false;
  }
  return true;
}

bool StartRendererPath() {
  g.renderer = SDL_CreateRenderer(g.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (g.renderer == nullptr) g.renderer = SDL_CreateRenderer(g.window, -1, SDL_RENDERER_SOFTWARE);
  if (g.renderer == nullptr) return false;
  SDL_RenderSetLogicalSize(g.renderer, kScreenWidth, kScreenHeight);
  // An XRGB8888 texture that we fill, so the colours are the window surface's and the
  // screenshots' (SDL widens 565 its own way); the renderer only enlarges it.
  g.texture = SDL_CreateTexture(g.renderer, SDL_PIXELFORMAT_XRGB8888, SDL_TEXTUREACCESS_STREAMING,
                                kScreenWidth, kScreenHeight);
  if (g.texture == nullptr) return false;
  g.scaler = std::make_unique<FrameScaler>(PixelLayout{4, 0x00FF0000, 0x0000FF00, 0x000000FF, 0});
  g.scalerFormat = SDL_PIXELFORMAT_XRGB8888;
  g.path = PresentPath::kRenderer;
  return true;
}

const char* ScalerMethodName(FrameScaler::Method method) {
  switch (method) {
    case FrameScaler::Method::kSame565: return "copied";
    case FrameScaler::Method::kEightBitChannels: return "converted per row";
    case FrameScaler::Method::kTable: return "converted through a colour table";
    default: return "not written";
  }
}

// Which way frames go: the window surface unless told otherwise or it fails, then
// SDL's renderer. Said once on standard error.
bool StartPresenting() {
  const char* forced = SDL_getenv("MORVANE_PRESENT");
  const std::string force = forced != nullptr ? forced : "";
  if (!force.empty() && force != "surface" && force != "renderer") {
    std::fprintf(stderr, "morvane: MORVANE_PRESENT=%s is neither surface nor renderer; ignored\n",
                 force.c_str());
  }
  std::string why = "asked for by MORVANE_PRESENT";
  if (force != "renderer") {
    if (StartSurfacePath(why)) {
      std::fprintf(stderr, "morvane: frames go to the window surface (%s, %s)\n",
                   SDL_GetPixelFormatName(g.scalerFormat), ScalerMethodName(g.scaler->method()));
      return true;
    }
    if (force == "surface") {
      std::fprintf(stderr, "morvane: cannot present to the window surface: %s\n", why.c_str());
      return false;
    }
    // A window that has had a surface is not handed to a renderer: a fresh one is.
    SDL_DestroyWindow(g.window);
    g.window = OpenWindow();
    if (g.window == nullptr) return false;
  }
  if (!StartRendererPath()) return false;
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(g.renderer, &info);
  std::fprintf(stderr, "morvane: frames go through SDL's renderer (%s): %s\n",
               info.name != nullptr ? info.name : "?", why.c_str());
  return true;
}

void ReportTiming() {
  const Timing& t = g.timing;
  std::vector<uint32_t> sorted = t.presentMicros, writes = t.writeMicros;
  std::sort(sorted.begin(), sorted.end());
  std::sort(writes.begin(), writes.end());
  const auto at = [&](double q) {
    return sorted.empty() ? 0u : sorted[std::min(sorted.size() - 1, static_cast<size_t>(q * sorted.size()))];
  };
  char writeShare[64] = "";
  if (!writes.empty()) std::snprintf(writeShare, sizeof writeShare, "; scale and convert %u us", writes[writes.size() / 2]);
  const double frame = 1e6 / 60;
  std::fprintf(stderr,
               "morvane: timing: %zu frames through the %s; present median %u us (%.1f %% of a "
               "frame%s), p99 %u us (%.1f %%); window shown after %.0f ms, first frame after %.0f ms "
               "(%.0f ms of processor time); peak resident %.1f MB\n",
               sorted.size(), g.path == PresentPath::kSurface ? "window surface" : "renderer", at(0.5),
               100.0 * at(0.5) / frame, writeShare, at(0.99), 100.0 * at(0.99) / frame, t.windowShownMs,
               t.firstFrameMs, t.firstFrameCpuMs, PeakResidentKilobytes() / 1024.0);
}

void ApplyScale(int scale) {
  if (g.window != nullptr && GetConfig().windowed) {
    SDL_SetWindowSize(g.window, kScreenWidth * scale, kScreenHeight * scale);
    g.surface = nullptr;  // the next present writes the whole frame anew
  }
}

void Shutdown() {
  if (g.timing.enabled && g.path != PresentPath::kNone) ReportTiming();
  if (g.audio != 0) SDL_CloseAudioDevice(g.audio);
  g.audio = 0;
  GetHooks() = Hooks{};
  GetHooks().programFolder = ProgramFolder;
  ReleaseAllSounds();
  ReleaseAllGraphics();
  ClosePads();
  if (g.texture != nullptr) SDL_DestroyTexture(g.texture);
  if (g.renderer != nullptr) SDL_DestroyRenderer(g.renderer);
  if (g.window != nullptr) SDL_DestroyWindow(g.window);
  g.texture = nullptr;
  g.renderer = nullptr;
  g.window = nullptr;
  g.path = PresentPath::kNone;
  g.scaler.reset();
  g.scalerFormat = SDL_PIXELFORMAT_UNKNOWN;
  g.surface = nullptr;
  g.surfaceFailed = false;
  g.surfaceFailureSaid = false;
  g.timing = Timing{};
  GetInput() = InputState{};
  start_keys::Forget();
  SetRunning(false);
  SDL_Quit();
}

}  // namespace

int StartPlatform() {
  if (g.started) return -1;
  GetHooks().programFolder = ProgramFolder;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  // Without this SDL backs the window surface with a texture on a GL renderer.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // The game reads keys, never text, so X11's input method needs no compose table:
  // parsing the locale's (thousands of lines) took about half the time to the first
  // frame. A table the player names himself is still read.
  setenv("XCOMPOSEFILE", "/dev/null", 0);
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    Report("cannot start video");
    return -1;
  }
  const char* timing = SDL_getenv("MORVANE_TIMING");
  g.timing.enabled = timing != nullptr && *timing != '\0' && *timing != '0';
  std::fill(std::begin(g.shown), std::end(g.shown), uint16_t{0});
  g.window = OpenWindow();
  if (g.window == nullptr || !StartPresenting()) {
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
  // A key held since before the window opened counts from the first sample on.
  start_keys::Take(g.window);
  ReadInput();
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
  const auto begin = std::chrono::steady_clock::now();
  if (g.path == PresentPath::kSurface) {
    RowBand bands[kMaxRowBands];
    const int count = TakeChangedRows(g.shown, BackBuffer(), kScreenWidth, kScreenHeight, bands, kMaxRowBands);
    ShowFrameOnSurface(bands, count);
  } else {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(g.texture, nullptr, &pixels, &pitch) == 0) {
      g.scaler->Write(BackBuffer(), kScreenWidth, kScreenHeight, 1, pixels, pitch);
      SDL_UnlockTexture(g.texture);
    }
    Show();
  }
  if (g.timing.enabled) {
    const auto end = std::chrono::steady_clock::now();
    Timing& t = g.timing;
    // The first present is the cleared frame of the start-up; the game's own come after.
    if (++t.presents == 1) {
      t.windowShownMs = MillisecondsSinceStart();
    } else {
      if (t.presents == 2) {
        t.firstFrameMs = MillisecondsSinceStart();
        t.firstFrameCpuMs = 1e3 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
      }
      t.presentMicros.push_back(static_cast<uint32_t>(
          std::chrono::duration_cast<std::chrono::microseconds>(end - begin).count()));
    }
  }
  return 0;
}

int64_t NowMicroseconds(int) {
  if (!g.started) return 1'000'000;
  const Uint64 elapsed = SDL_GetPerformanceCounter() - g.counterBase;
  const Uint64 whole = elapsed / g.counterFrequency, part = elapsed % g.counterFrequency;
  return 1'000'000 + static_cast<int64_t>(whole * 1'000'000 + part * 1'000'000 / g.counterFrequency);
}

namespace sdl_backend {

SDL_Window* Window() { return g.started ? g.window : nullptr; }
bool PresentsToWindowSurface() { return g.path == PresentPath::kSurface; }

}  // namespace sdl_backend

// Microseconds straight to the system's sleep: SDL_Delay rounds down to whole
// milliseconds, which would leave up to a millisecond a frame to busy polling.
int SleepMicroseconds(int64_t microseconds) {
  if (microseconds > 0) std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
  return 0;
}

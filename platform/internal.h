// State the two backends share with the common renderer, mixer and input code. Not for
// the game: the game sees platform.h only.
#pragma once

#include <cstdint>
#include <string>

namespace platform_internal {

constexpr int kScreenWidth = 368;
constexpr int kScreenHeight = 272;
constexpr int kMaxPads = 4;

// What the setters before StartPlatform stored.
struct Config {
  int windowed = 1;
  std::string caption;
  int log = 0;
  int screenWidth = kScreenWidth;
  int screenHeight = kScreenHeight;
  int bitsPerPixel = 16;
  int refreshHz = 60;
  int scale = 2;
};
Config& GetConfig();
void ResetConfig();

// The backend's part. Set by the backend before StartPlatform; every pointer may be null.
struct Hooks {
  void (*lockAudio)() = nullptr;    // around every game-side mixer change
  void (*unlockAudio)() = nullptr;
  void (*applyScale)(int scale) = nullptr;  // SetWindowScale while running
  void (*soundCall)(const char* op, int handle, int arg, const char* path) = nullptr;
};
Hooks& GetHooks();
bool IsRunning();
void SetRunning(bool running);

// Input as of the last poll. Keys are indexed by PC set-1 scan code.
struct InputState {
  bool keys[256] = {};
  int pads[kMaxPads] = {};
  int padCount = 0;
};
InputState& GetInput();
// The bits the keyboard adds to joypad 1.
int KeyboardPadBits(const bool keys[256]);
// The set-1 code of an SDL scan code, -1 for keys the game cannot name.
int Set1FromSdlScancode(int sdlScancode);

uint16_t* BackBuffer();

void SeedRandom(uint64_t seed);
// RandomUpTo results handed out since the last SeedRandom (calls with n <= 0 draw none).
uint64_t RandomDrawCount();
uint64_t SeedFromTime();

// Releases every graphic and sound (handles keep counting up).
void ReleaseAllGraphics();
void ReleaseAllSounds();
int CountGraphics();
int CountSounds();

// Sound clock of the backend's mixer. The game thread makes its start requests take
// effect and its reads consistent through these; see mixer.h.
class Mixer;
Mixer& GetMixer();

// Backslashes to slashes; then the current directory, then beside the executable.
// Returns the path to open, or the mapped path when neither exists.
std::string ResolveAssetPath(const char* path);

// 24-bit bottom-up BMP of 0xRRGGBB pixels, row-major from the top.
bool WriteBmp24(const std::string& path, int width, int height, const uint32_t* rgb);
uint32_t Rgb565ToRgb888(uint16_t c);

}  // namespace platform_internal

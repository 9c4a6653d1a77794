// State the two backends share with the common renderer, mixer and input code. Not for
// the game: the game sees platform.h only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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

// Picture and sound files, read whole and checked before SDL decodes them.
constexpr int64_t kLargestPicture = 4096;  // pixels across and down
constexpr size_t kLargestPictureFile = size_t{kLargestPicture} * kLargestPicture * 4 + 65536;
constexpr size_t kLargestSoundFile = size_t{128} << 20;
// Null when the header may go to SDL; else why not: a picture wider or taller than
// kLargestPicture, or one whose pixel rows cannot fit in the file.
const char* BmpHeaderFault(const uint8_t* data, size_t size);
// Null when every chunk up to the sound data fits in the file; else why not.
const char* WavChunkFault(const uint8_t* data, size_t size);
// The asset at `path` (resolved as ResolveAssetPath does), read whole and passed by
// `check`; false, with the failure reported, when it cannot be read, is not a regular
// file, is larger than `largest` bytes or fails the check.
using HeaderCheck = const char* (*)(const uint8_t* data, size_t size);
bool ReadCheckedAsset(const char* path, size_t largest, HeaderCheck check,
                      std::vector<uint8_t>& bytes);
// One line on standard error naming the file, the first time this path fails.
void ReportLoadFailure(const char* path, const std::string& fault);

// A picture file decoded to RGB565, row-major from the top; false, with the failure
// reported, when it cannot be read or decoded.
struct DecodedPicture {
  int width = 0, height = 0;
  std::vector<uint16_t> pixels;
};
bool DecodePictureFile(const char* path, DecodedPicture& out);
// A sound file as 16-bit mono or stereo at the file's own rate (positions count the
// file's sample frames); null, with the failure reported, when it cannot be read.
struct SoundData;
std::shared_ptr<SoundData> DecodeSoundFile(const char* path);

// 24-bit bottom-up BMP of 0xRRGGBB pixels, row-major from the top.
bool WriteBmp24(const std::string& path, int width, int height, const uint32_t* rgb);
uint32_t Rgb565ToRgb888(uint16_t c);

// The process's peak resident memory so far (VmHWM), in kB; -1 where unknown.
long PeakResidentKilobytes();

}  // namespace platform_internal

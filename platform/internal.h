// State the two backends share with the common renderer, mixer and input code. Not for
// the game: the game sees platform.h only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace platform_internal {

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
  // The folder of the running program, with its closing slash; "" when unknown.
  std::string (*programFolder)() = nullptr;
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
// The bits the keyboard adds to joypad 1 (the key table is in keyboard_pad.cpp).
int KeyboardPadBits(const bool keys[256]);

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

// Where an asset name leads: backslashes to slashes; then the current directory, then
// the program's folder (the backend's programFolder hook).
struct AssetLookup {
  std::string name;    // the name with slashes, as it is opened
  std::string path;    // what is opened: the name, or the name in the program's folder
  std::string folder;  // the folder or folders it was looked up in, for messages
};
AssetLookup LookUpAsset(const char* path);

// Picture and sound files are read whole and checked before any decoding.
constexpr int64_t kLargestPicture = 4096;  // pixels across and down
constexpr size_t kLargestPictureFile = size_t{kLargestPicture} * kLargestPicture * 4 + 65536;
constexpr size_t kLargestSoundFile = size_t{128} << 20;
// The asset at `path` (looked up as LookUpAsset does), read whole and handed to
// `decode`, which gives null or why it refuses the bytes. False, with the failure
// reported, when the file cannot be read, is not a regular file, is larger than
// `largest` bytes or is refused.
using AssetDecoder = std::function<const char*(const uint8_t* data, size_t size)>;
bool LoadAssetFile(const char* path, size_t largest, const AssetDecoder& decode);
// One line on standard error naming the file and where it was looked for, the first
// time this file fails.
void ReportLoadFailure(const AssetLookup& where, const std::string& fault);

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

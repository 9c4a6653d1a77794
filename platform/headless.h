// Control of the headless backend, for tests only. The game code is the same for both
// backends; tests script each frame's input and read back what the game showed and
// played.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace headless {

constexpr int kScreenWidth = 368;
constexpr int kScreenHeight = 272;

// Puts the backend back to its state before StartPlatform (handles keep counting up,
// so a handle is never reused within the test program). Clock restarts at 1,000,000.
void Reset();

// Input as seen from the next FrameBoundary on.
void SetKeyDown(int scanCode, bool down);
void SetPadBits(int pad, int bits);  // pad 1..4; pad 1 is merged with the keyboard bits
void SetJoypadCount(int count);      // takes effect at StartPlatform
void SetRandomSeed(uint64_t seed);
void RequestQuit();                  // as if the window were closed

// Called at every FrameBoundary with the number of the frame that begins (1, 2, ...),
// before the frame reads any input: the place to script keys and pads.
void OnFrame(std::function<void(long frame)> script);
long FrameNumber();

// What the game showed.
const uint16_t* FrameBuffer();        // the back buffer as last presented
const uint16_t* BackBuffer();         // the back buffer as drawn so far
long PresentedFrames();
bool SaveScreenshot(const std::string& path);  // 24-bit BMP of the last presented frame
uint16_t PixelAt(int x, int y);       // of the last presented frame
std::string WindowCaption();
int WindowScale();

// What the game played: one entry per sound operation.
struct SoundCall {
  long frame;
  std::string op;  // "load", "start", "stop", "position", "volume", "release"
  int handle;
  int a;           // start: fromTop; position: the position; volume: the volume
  std::string path;  // load only
};
const std::vector<SoundCall>& SoundLog();
void ClearSoundLog();

int LiveGraphics();  // graphics loaded or cut and not yet released
int LiveSounds();

}  // namespace headless

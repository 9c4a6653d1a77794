// Control of the headless backend, for tests only. The game code is the same for both
// backends; tests script each frame's input and read back what the game showed and
// played.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace headless {

using ::kScreenHeight;  // the back buffer's size, as the game knows it
using ::kScreenWidth;

// Puts the backend back to its state before StartPlatform: ends it if started, releases
// every graphic and sound (handles keep counting up, so a handle is never reused within
// the test program), forgets input, script, seed, sound log and stored settings. The
// clock restarts at 1,000,000 at the next StartPlatform.
//
// The clock: every PumpMessages advances it by 1 microsecond, except that after 64 polls
// without a PresentFrame it skips straight to 16,666 after the last present (a busy
// wait's worth); NowMicroseconds reads it. SleepMicroseconds moves it on by the time
// asked at once and counts as those 64 polls, so the next poll may skip. A steady run
// of the game's pacer thus measures exactly 16,666 a frame, sleeping or not.
void Reset();

// Input as seen from the next FrameBoundary on (the game reads state as of its last
// poll; the staged values stay until changed).
void SetKeyDown(int scanCode, bool down);
void SetPadBits(int pad, int bits);  // pad 1..4; pad 1 is merged with the keyboard bits
void SetJoypadCount(int count);      // 0..4, takes effect at StartPlatform
void SetRandomSeed(uint64_t seed);   // at once, and again at every StartPlatform
// How far along the random sequence the game is: RandomUpTo draws since the last
// seeding (SetRandomSeed or StartPlatform).
uint64_t RandomDraws();
void RequestQuit();                  // as if the window were closed: PumpMessages is
                                     // nonzero from now on (until Reset)
// The next poll moves the clock on to one frame after the last present, as a pacer's
// wait would have: for a test that closes the window on a frame it wants to show as a
// player sees it (a closed window ends the wait at once).
void PassFrameTime();

// Called at every FrameBoundary with the number of the frame that begins (1, 2, ...),
// before the frame reads any input: the place to script keys and pads. After the
// script the staged input is applied and the mixer plays one game frame (735 output
// frames), so sounds move on also while nothing is presented.
void OnFrame(std::function<void(long frame)> script);
long FrameNumber();
// The microseconds of every SleepMicroseconds since Reset, added up.
int64_t SleptMicroseconds();

// What the game showed.
const uint16_t* FrameBuffer();        // the back buffer as last presented
const uint16_t* BackBuffer();         // the back buffer as drawn so far
long PresentedFrames();
bool SaveScreenshot(const std::string& path);  // 24-bit BMP of the last presented frame
uint16_t PixelAt(int x, int y);       // of the last presented frame
std::string WindowCaption();
int WindowScale();

// What the game played: one entry per sound operation (reads are not logged), with
// the frame number it happened in.
struct SoundCall {
  long frame;
  std::string op;  // "load", "start", "stop", "position", "volume", "release"
  int handle;
  int a;           // start: fromTop; position: the position; volume: the volume; else 0
  std::string path;  // load only (handle -1 when it failed)
};
const std::vector<SoundCall>& SoundLog();
void ClearSoundLog();

// The stereo output the mixer made at the last frame boundary (44,100 Hz, 735 frames).
const std::vector<int16_t>& LastMixedAudio();

int LiveGraphics();  // graphics loaded or cut and not yet released
int LiveSounds();

}  // namespace headless

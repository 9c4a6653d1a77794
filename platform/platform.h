// The game kit's operations, as the game calls them. Every operation returns an int
// (or a 64-bit clock reading); -1 means failure. Graphic and sound handles are > 0
// and never reused within a run; 0, negative, unknown or released handles make an
// operation do nothing. Everything is called from the one game thread.
//
// Two backends implement this (platform/sdl for the real window, platform/headless
// for tests); both share one software renderer and one mixer.
#pragma once

#include <cstdint>

// ---- system -------------------------------------------------------------------
// These five are stored and applied by StartPlatform. SetWindowScale also acts at
// once while running. Rates other than whole 1..4 return -1 and change nothing;
// vertical -1 means "same as horizontal".
int SetWindowedMode(int windowed);
int SetWindowCaption(const char* caption);
int SetPlatformLog(int enabled);
int SetScreenMode(int width, int height, int bitsPerPixel, int refreshHz);
int SetWindowScale(double rate, double verticalRate);

int StartPlatform();
int EndPlatform();

int BlockTaskSwitchKeys(int block, void* reserved);
int SetRunWhileInactive(int run);
constexpr int kBackBuffer = 1;
int SetDrawTarget(int target);
int SetTransparentColor(int r, int g, int b);

// Polls window events; never blocks. Nonzero once the window has been closed (and on
// every call after that).
int PumpMessages();
// Marks the start of a game frame. A no-op on the real backend; the headless backend
// advances its input script and sound clock here. Every runner calls it once per
// loop pass, before reading input.
void FrameBoundary();

int ClearScreen();
int PresentFrame();

// Monotonic microseconds, 1,000,000 at start (or a little more). counter 0 = the
// ordinary one; there is only that one.
int64_t NowMicroseconds(int counter);
// Gives the processor back for about that long (the real backend wakes a little
// late, by how much depends on the system); 0 or less returns at once. Returns 0.
int SleepMicroseconds(int64_t microseconds);
// Uniform over 0..n inclusive from the one program-wide generator; n <= 0 gives 0.
int RandomUpTo(int n);

// ---- graphics -----------------------------------------------------------------
// Screen: one 368 x 272 RGB565 back buffer. Colours are 565 values.
constexpr int kScreenWidth = 368;
constexpr int kScreenHeight = 272;
int LoadGraphicFile(const char* path, int flags);
// Tile i of the sheet is at ((i mod across) * w, (i div across) * h). On failure every
// entry of handles gets -1 and -1 is returned.
int LoadGraphicTiles(const char* path, int count, int across, int down, int tileWidth,
                     int tileHeight, int* handles, int flags);
// A new graphic of the rectangle (x, y, width, height) of source; lives on after the
// source is released. A rectangle not wholly inside the source gives -1.
int CutGraphic(int x, int y, int width, int height, int source, int flags);
int ReleaseGraphic(int handle, int flags);

int DrawGraphic(int x, int y, int handle, int transparent);
// Left-right flip inside the same rectangle.
int DrawGraphicMirrored(int x, int y, int handle, int transparent);
// The source rectangle (srcX, srcY, width, height) drawn with its top-left at (x, y);
// mirrored flips within that rectangle. Parts of it outside the picture draw nothing.
int DrawGraphicPart(int x, int y, int srcX, int srcY, int width, int height, int handle,
                    int transparent, int mirrored);
// Angles in radians, positive clockwise on screen; mirroring is applied before the
// turn. Quarter turns are pixel exact.
int DrawGraphicRotated(int centreX, int centreY, double scale, double angle, int handle,
                       int transparent, int mirrored);
// The picture's point (pivotX, pivotY) is placed at (x, y), then turned about it. The
// pivot is taken in the picture as drawn, i.e. after mirroring.
int DrawGraphicPivoted(int x, int y, int pivotX, int pivotY, double scale, double angle,
                       int handle, int transparent, int mirrored);
// Fills x1 <= x < x2, y1 <= y < y2 (filled 0: the outline of that box).
int PaintBox(int x1, int y1, int x2, int y2, int colour, int filled);
// Pixels with (X-cx)^2 + (Y-cy)^2 <= r^2 (filled 0: those of them next to a pixel
// outside). A negative radius draws nothing.
int PaintCircle(int centreX, int centreY, int radius, int colour, int filled);
int MakeColor(int r, int g, int b);

// Size of a loaded graphic (not a kit operation; tests and the asset checks use it).
int GraphicWidth(int handle);
int GraphicHeight(int handle);

// ---- sound ---------------------------------------------------------------------
// RIFF WAVE PCM, 8 or 16 bit, mono or stereo, any rate.
int LoadSoundFile(const char* path, int playBuffers, int flags);
// fromTop 1 plays from the start, 0 resumes from the stored position. No looping.
int StartSound(int handle, int background, int fromTop);
// A pause: the position is kept.
int StopSound(int handle);
int IsSoundPlaying(int handle);
// Positions count sample frames of the source. A sound that ends returns to 0.
int GetSoundPosition(int handle);
int SetSoundPosition(int position, int handle);
// 0..255; gain sqrt(v / 255), 0 is silence. Applies at once and persists.
int SetSoundVolume(int volume, int handle);
int ReleaseSound(int handle, int flags);

// ---- input ---------------------------------------------------------------------
// PC set-1 scan codes.
constexpr int kScanEscape = 0x01;
constexpr int kScanF1 = 0x3B;
constexpr int kScanF3 = 0x3D;
constexpr int kScanF4 = 0x3E;
constexpr int kScanF5 = 0x3F;
constexpr int kScanF12 = 0x58;
int IsKeyDown(int scanCode);
int CountJoypads();
// 0x1001: joypad 1 merged with the keyboard; 2..4: joypads 2 to 4. Bits: down 0x1,
// left 0x2, right 0x4, up 0x8, button n 0x10 << n. A missing pad reads 0.
constexpr int kPadOneWithKeyboard = 0x1001;
// Every bit a pad can report: the four directions and buttons 0 to 26 (a joystick's
// further buttons are not read); the sign bit never.
constexpr int kPadBitsReported = 0x7FFFFFFF;
int ReadPadBits(int pad);

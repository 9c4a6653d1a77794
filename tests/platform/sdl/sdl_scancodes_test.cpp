// The SDL backend's keyboard: SDL's scan codes as the set-1 codes the game reads.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/sdl/sdl_scancodes.h"

namespace {

TEST(RealKeyboard, SdlScanCodesBecomeSet1Codes) {
  struct Case {
    SDL_Scancode sdl;
    int set1;
  };
  // Keypad and cursor keys share codes, so NumLock never changes what a key does.
  const Case cases[] = {
      {SDL_SCANCODE_UP, 0x48},     {SDL_SCANCODE_KP_8, 0x48},   {SDL_SCANCODE_DOWN, 0x50},
      {SDL_SCANCODE_KP_2, 0x50},   {SDL_SCANCODE_LEFT, 0x4B},   {SDL_SCANCODE_KP_4, 0x4B},
      {SDL_SCANCODE_RIGHT, 0x4D},  {SDL_SCANCODE_KP_6, 0x4D},   {SDL_SCANCODE_Z, 0x2C},
      {SDL_SCANCODE_X, 0x2D},      {SDL_SCANCODE_C, 0x2E},      {SDL_SCANCODE_A, 0x1E},
      {SDL_SCANCODE_S, 0x1F},      {SDL_SCANCODE_D, 0x20},      {SDL_SCANCODE_Q, 0x10},
      {SDL_SCANCODE_W, 0x11},      {SDL_SCANCODE_ESCAPE, 0x01}, {SDL_SCANCODE_SPACE, 0x39},
      {SDL_SCANCODE_F1, 0x3B},     {SDL_SCANCODE_F3, 0x3D},     {SDL_SCANCODE_F4, 0x3E},
      {SDL_SCANCODE_F5, 0x3F},     {SDL_SCANCODE_F12, 0x58},    {SDL_SCANCODE_1, 0x02},
      {SDL_SCANCODE_0, 0x0B},      {SDL_SCANCODE_RETURN, 0x1C}, {SDL_SCANCODE_M, 0x32},
      {SDL_SCANCODE_UNKNOWN, -1},  {SDL_SCANCODE_AUDIONEXT, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform_internal::Set1FromSdlScancode(c.sdl), c.set1) << SDL_GetScancodeName(c.sdl);
  }
}

}  // namespace

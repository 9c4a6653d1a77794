// The keys held at start are named as SDL's own events name them: the same key read from
// X at start and from SDL later must be one set-1 code, or a key held through the start
// would seem let go (or another key pressed) on the first SDL event.
#include "platform/sdl/start_keys.h"

#include <gtest/gtest.h>

#include "platform/sdl/sdl_scancodes.h"

namespace {

TEST(StartKeys, LinuxKeyCodesNameTheKeysAsSdlDoes) {
  const struct {
    int evdev;  // its code in the Linux input layer
    SDL_Scancode sdl;
  } keys[] = {
      {1, SDL_SCANCODE_ESCAPE},      {59, SDL_SCANCODE_F1},         {61, SDL_SCANCODE_F3},
      {62, SDL_SCANCODE_F4},         {63, SDL_SCANCODE_F5},         {68, SDL_SCANCODE_F10},
      {87, SDL_SCANCODE_F11},        {88, SDL_SCANCODE_F12},        {44, SDL_SCANCODE_Z},
      {45, SDL_SCANCODE_X},          {46, SDL_SCANCODE_C},          {30, SDL_SCANCODE_A},
      {31, SDL_SCANCODE_S},          {32, SDL_SCANCODE_D},          {16, SDL_SCANCODE_Q},
      {17, SDL_SCANCODE_W},          {14, SDL_SCANCODE_BACKSPACE},  {57, SDL_SCANCODE_SPACE},
      {28, SDL_SCANCODE_RETURN},     {96, SDL_SCANCODE_KP_ENTER},   {103, SDL_SCANCODE_UP},
      {108, SDL_SCANCODE_DOWN},      {105, SDL_SCANCODE_LEFT},      {106, SDL_SCANCODE_RIGHT},
      {72, SDL_SCANCODE_KP_8},       {80, SDL_SCANCODE_KP_2},       {75, SDL_SCANCODE_KP_4},
      {77, SDL_SCANCODE_KP_6},       {2, SDL_SCANCODE_1},           {11, SDL_SCANCODE_0},
      {29, SDL_SCANCODE_LCTRL},      {97, SDL_SCANCODE_RCTRL},      {56, SDL_SCANCODE_LALT},
      {100, SDL_SCANCODE_RALT},      {98, SDL_SCANCODE_KP_DIVIDE},  {102, SDL_SCANCODE_HOME},
      {107, SDL_SCANCODE_END},       {104, SDL_SCANCODE_PAGEUP},    {109, SDL_SCANCODE_PAGEDOWN},
      {110, SDL_SCANCODE_INSERT},    {111, SDL_SCANCODE_DELETE},    {83, SDL_SCANCODE_KP_PERIOD},
      {86, SDL_SCANCODE_NONUSBACKSLASH}, {99, SDL_SCANCODE_PRINTSCREEN}, {113, SDL_SCANCODE_MUTE},
  };
  for (const auto& k : keys) {
    EXPECT_EQ(start_keys::Set1FromLinuxKeyCode(k.evdev), platform_internal::Set1FromSdlScancode(k.sdl))
        << SDL_GetScancodeName(k.sdl) << " (Linux key code " << k.evdev << ")";
  }
  for (int outside : {0, -1, 256, 0x7FFFFFFF}) {
    EXPECT_EQ(start_keys::Set1FromLinuxKeyCode(outside), -1) << outside << " names no key";
  }
}

}  // namespace

// A look at the real backend from its tests: the window it shows frames in and the way
// it chose to show them.
#pragma once

#include <SDL.h>

namespace sdl_backend {

SDL_Window* Window();  // null while the platform is not started
// True when frames go to the window surface, false for SDL's renderer.
bool PresentsToWindowSurface();

}  // namespace sdl_backend

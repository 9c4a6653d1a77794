// Keys already held when the game starts. SDL learns of a key from its press event, and
// a key pressed before the window opened sends none (X's reconciliation on focus
// restores only the modifiers; its auto-repeat comes later, and only to a focused
// window), so such a key would read as up on the first frames and the title would take
// it for let go. The window system's own key state is read at start instead, and such
// a key counts as held until the window system says it was let go. Only X is asked;
// elsewhere SDL's state stands alone.
#pragma once

#include <SDL.h>

namespace start_keys {

// At start, before the first frame is sampled.
void Take(SDL_Window* window);
// On every input sample: marks the keys (by set-1 code) held since the start and not let
// go since. Cheap once they all were.
void AddTo(bool keys[256]);
void Forget();

// The set-1 code of a Linux input key code (which X servers on evdev use, plus 8), -1
// for keys the game cannot name.
int Set1FromLinuxKeyCode(int code);

}  // namespace start_keys

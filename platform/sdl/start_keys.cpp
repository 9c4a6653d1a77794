#include "platform/sdl/start_keys.h"

#include <SDL_syswm.h>

#include <algorithm>
#include <iterator>

#if defined(MORVANE_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#define MORVANE_START_KEYS_X11 1
#endif

namespace start_keys {
namespace {

// Asking the X server costs a round trip: a few times a frame is enough to see a key
// let go.
constexpr Uint64 kQueriesPerSecond = 250;

struct State {
  bool held[256] = {};  // by set-1 code
  bool any = false;
#ifdef MORVANE_START_KEYS_X11
  Display* display = nullptr;
#endif
  Uint64 lastQuery = 0;
};

State s;

#ifdef MORVANE_START_KEYS_X11
// The set-1 codes of the keys X holds down now.
void QueryHeld(Display* display, bool out[256]) {
  char keymap[32] = {};
  XQueryKeymap(display, keymap);
  for (int keycode = 8; keycode < 256; ++keycode) {
    if ((keymap[keycode / 8] & (1 << (keycode % 8))) == 0) continue;
    const int code = Set1FromLinuxKeyCode(keycode - 8);
    if (code >= 0) out[code] = true;
  }
}
#endif

}  // namespace

int Set1FromLinuxKeyCode(int code) {
  // The main block and the keypad carry their set-1 codes; the keys set 1 writes with
  // an E0 prefix come after them and share the base codes, as SDL's do here.
  if (code >= 1 && code <= 0x53) return code;
  switch (code) {
    case 87: return 0x57;   // F11
    case 88: return 0x58;   // F12
    case 96: return 0x1C;   // keypad Enter
    case 97: return 0x1D;   // right Ctrl
    case 98: return 0x35;   // keypad /
    case 100: return 0x38;  // right Alt
    case 102: return 0x47;  // Home
    case 103: return 0x48;  // up
    case 104: return 0x49;  // Page Up
    case 105: return 0x4B;  // left
    case 106: return 0x4D;  // right
    case 107: return 0x4F;  // End
    case 108: return 0x50;  // down
    case 109: return 0x51;  // Page Down
    case 110: return 0x52;  // Insert
    case 111: return 0x53;  // Delete
    default: return -1;
  }
}

void Take(SDL_Window* window) {
  Forget();
#ifdef MORVANE_START_KEYS_X11
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
    return;
  }
  Display* display = info.info.x11.display;
  // Keycodes are Linux key codes plus 8 on every X server over evdev (Xorg, Xvfb,
  // Xwayland); on any other the keys are not named here.
  if (display == nullptr || XkbKeycodeToKeysym(display, 9, 0, 0) != XK_Escape) return;
  QueryHeld(display, s.held);
  s.any = std::find(std::begin(s.held), std::end(s.held), true) != std::end(s.held);
  if (s.any) s.display = display;
  s.lastQuery = SDL_GetPerformanceCounter();
#else
  (void)window;
#endif
}

void AddTo(bool keys[256]) {
  if (!s.any) return;
#ifdef MORVANE_START_KEYS_X11
  const Uint64 now = SDL_GetPerformanceCounter();
  if (now - s.lastQuery >= SDL_GetPerformanceFrequency() / kQueriesPerSecond) {
    s.lastQuery = now;
    bool down[256] = {};
    QueryHeld(s.display, down);
    s.any = false;
    for (int code = 0; code < 256; ++code) {
      s.held[code] = s.held[code] && down[code];
      s.any = s.any || s.held[code];
    }
  }
#endif
  for (int code = 0; code < 256; ++code) keys[code] = keys[code] || s.held[code];
}

void Forget() { s = State{}; }

}  // namespace start_keys

// Player 1's keyboard as a pad: which key sets which pad bit.
#include "platform/internal.h"

namespace platform_internal {
namespace {

// Which set-1 scan code sets which pad bit. Keypad 2/4/6/8 share their codes with the
// cursor keys, so NumLock does not matter.
struct KeyBit {
  int scanCode;
  int bit;
};
constexpr KeyBit kKeyboardPad[] = {
    {0x50, 0x1},    {0x4B, 0x2},    {0x4D, 0x4},    {0x48, 0x8},     // down left right up
    {0x2C, 0x10},   {0x2D, 0x20},   {0x2E, 0x40},   {0x1E, 0x80},    // Z X C A
    {0x1F, 0x100},  {0x20, 0x200},  {0x10, 0x400},  {0x11, 0x800},   // S D Q W
    {0x01, 0x1000}, {0x39, 0x2000},                                  // Escape Space
    // Enter is start and Backspace a second select: Escape also aborts, so it cannot be
    // the keyboard player's only select.
    {0x1C, 0x8000}, {0x0E, 0x1000},                                  // Enter Backspace
};

}  // namespace

int KeyboardPadBits(const bool keys[256]) {
  int bits = 0;
  for (const KeyBit& k : kKeyboardPad) {
    if (keys[k.scanCode]) bits |= k.bit;
  }
  return bits;
}

}  // namespace platform_internal

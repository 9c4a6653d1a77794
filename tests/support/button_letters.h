// Button words written as letters, for tables of input cases: A, B, ^ up, v down,
// > right, < left; any other letter is ignored.
#pragma once

#include <cstdint>
#include <string>

#include "core/actor.h"

inline void SetButtons(int16_t (&words)[8], const std::string& held) {
  for (int16_t& w : words) w = 0;
  for (char c : held) {
    switch (c) {
      case 'A': words[kButtonA] = 1; break;
      case 'B': words[kButtonB] = 1; break;
      case '^': words[kButtonUp] = 1; break;
      case 'v': words[kButtonDown] = 1; break;
      case '>': words[kButtonRight] = 1; break;
      case '<': words[kButtonLeft] = 1; break;
      default: break;
    }
  }
}

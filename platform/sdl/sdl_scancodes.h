// SDL's scan codes as the PC set-1 codes the game reads keys by.
#pragma once

namespace platform_internal {

// The set-1 code of an SDL scan code, -1 for keys the game cannot name.
int Set1FromSdlScancode(int sdlScancode);

}  // namespace platform_internal

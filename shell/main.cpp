// The game's entry point.
#include "shell/win_main.h"

int main() { return WinMain(); }

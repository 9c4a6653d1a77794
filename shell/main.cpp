#include "shell/win_main.h"

int main() { return WinMain(); }

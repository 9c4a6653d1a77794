// The game's entry routine: start-up, the main loop over the scenes, shutdown.
// 0 after a normal end, -1 when the platform cannot start.
#pragma once

int WinMain();

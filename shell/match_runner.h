// The loop every match runs in, whatever its mode: the runner of a mode builds its
// controller on its stack and hands it here with its mode index and mode line.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/records.h"
#include "core/waiting_notice.h"

class EventAbstract;

// Set-up, the frames until the controller asks to leave (or Escape, or the window
// closes), then the end of match. 0 more matches follow, 1 Escape, 2 the series is over.
int16_t RunMatch(SceneContext& context, EventAbstract& match, int16_t mode,
                 std::u16string_view modeLine);

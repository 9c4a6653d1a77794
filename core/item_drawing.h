// Items lying on the stage or in flight; carried items are drawn with their player.
#pragma once

#include <cstdint>
#include <span>

#include "core/item.h"

// The controller's eight items in index order, the camera x subtracted.
void DrawItems(std::span<const Item, kItemCount> items, int16_t scroll);

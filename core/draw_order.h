// The order the four players are drawn in: back to front, farther first, and lower
// first at the same depth.
#pragma once

#include <array>

struct Actor;

// Indices into the actors in drawing order. Ties keep the order an exchange sort
// leaves them in (it is not stable), which is what the drawn frames were made with.
std::array<int, 4> SortedDrawOrder(const Actor (&actors)[4]);

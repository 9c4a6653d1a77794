/*
 * An exchange sort over actor indices, ascending by y and, at equal y, by z; the actors themselves
 * stay in place.
 */
#include "core/draw_order.h"

#include <utility>

#include "core/actor.h"

std::array<int, 4> SortedDrawOrder(const Actor (&actors)[4]) {
  std::array<int, 4> order{0, 1, 2, 3};
  for (int j = 0; j < 4; ++j) {
    for (int k = j + 1; k < 4; ++k) {
      const Actor& a = actors[order[j]];
      const Actor& b = actors[order[k]];
      if (a.y > b.y || (a.y == b.y && a.z > b.z)) std::swap(order[j], order[k]);
    }
  }
  return order;
}

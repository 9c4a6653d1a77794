/*
 * Checks that four actors are drawn by rising y, and by rising z where y is equal. Each row puts
 * its y and z into four fresh actors and compares the whole returned order with the expected one.
 */
#include "core/draw_order.h"

#include <gtest/gtest.h>

#include "core/actor.h"

namespace {

struct OrderCase {
  const char* what;
  int y[4], z[4];
  // order[i] is the index of the actor drawn i-th: y 30, 10, 20, 10 with z 0, 50, 99, 40 gives 3,
  // 1, 2, 0.
  std::array<int, 4> order;
};

TEST(DrawOrder, FartherFirstThenLowerWithTheExchangeSortsTies) {
  const OrderCase cases[] = {
      {"in place already", {10, 20, 30, 40}, {0, 0, 0, 0}, {0, 1, 2, 3}},
      {"reversed", {40, 30, 20, 10}, {0, 0, 0, 0}, {3, 2, 1, 0}},
      {"same depth: lower first", {20, 20, 20, 20}, {9, 3, 6, 0}, {3, 1, 2, 0}},
      {"depth outranks height", {30, 10, 20, 10}, {0, 50, 99, 40}, {3, 1, 2, 0}},
      {"all level: left as they are", {20, 20, 20, 20}, {5, 5, 5, 5}, {0, 1, 2, 3}},
      // The exchange sort is not stable: the tie between 1 and 2 comes out as 2, 1,
      // where a stable sort would keep 1, 2.
      {"a tie moved past", {5, 3, 3, 1}, {0, 0, 0, 0}, {3, 2, 1, 0}},
  };
  for (const OrderCase& c : cases) {
    Actor actors[4];
    for (int i = 0; i < 4; ++i) {
      actors[i].y = static_cast<int16_t>(c.y[i]);
      actors[i].z = static_cast<int16_t>(c.z[i]);
    }
    EXPECT_EQ(SortedDrawOrder(actors), c.order) << c.what;
  }
}

}  // namespace

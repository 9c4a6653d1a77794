#include "core/item_throw.h"

#include "core/actor.h"
#include "core/event_abstract.h"
#include "core/item.h"

namespace {

constexpr double kThrowBaseSpeed = 0.8;  // the thrown states multiply it by the direction

}  // namespace

void ThrowCarriedItemPlainly(EventAbstract& match, int16_t p, double strength) {
  Actor& thrower = match.actors[p];
  // The plain rule throws items[carriedItem] whatever he carries. With nothing carried
  // (the flying throw throws on its frame regardless) that index is stale and names an
  // item lying about or in someone else's hands, and a broken one would reach outside
  // the array: nothing carried, nothing thrown.
  if (thrower.carriedKind == 0 || thrower.carriedItem < 0 || thrower.carriedItem >= kItemCount) {
    return;
  }
  Item& item = match.items[thrower.carriedItem];
  thrower.carriedKind = 0;
  item.tick = 0;
  item.x = static_cast<int16_t>(thrower.x + 2 * thrower.facing);
  item.y = thrower.y;
  item.z = static_cast<int16_t>(thrower.z + 25);
  item.state = thrower.buttons[kButtonUp] != 0 ? ItemState::Lobbed : ItemState::Thrown;
  match.soundRequest[kSoundShot] = 1;
  item.vx = kThrowBaseSpeed;
  ReleaseThrownItem(item, thrower, p, strength);
}

void ReleaseThrownItem(Item& item, const Actor& thrower, int16_t p, double strength) {
  item.vy = 0;
  item.thrower = p;
  item.throwPower =
      thrower.dashing != 0 ? strength * (0.075 * thrower.GetEffectiveSpeed() + 1.1) : strength;
  item.live = 1;
  item.direction = thrower.facing;
}

// The plain item throw of the modes without skills (danmaku, ceiling-break): the carried
// item leaves the hand 2 ahead and 25 up, lobbed when up is held, harder from a dash.
#pragma once

#include <cstdint>

class EventAbstract;
struct Actor;
struct Item;

// Nothing happens (no state, no sound) when player p carries nothing or his carried
// index names no item.
void ThrowCarriedItemPlainly(EventAbstract& match, int16_t p, double strength);

// The last steps of every throw: no depth speed, the thrower's mark and power (more from
// a dash, by his speed), live, flying the way he faces.
void ReleaseThrownItem(Item& item, const Actor& thrower, int16_t p, double strength);

// The item record: eight in every match controller (0..3 the stage's items, 4..7 the
// players' carried items, 4 + p belonging to player p). A plain value; its picture
// handles belong to the controller's picture table.
#pragma once

#include <cstdint>

constexpr int kItemCount = 8;
constexpr int kItemCellCount = 25;

// Item states (an Item's state, not an ActionState).
namespace ItemState {
constexpr int16_t Lying = 0;
constexpr int16_t Carried = 1;
constexpr int16_t Thrown = 2;          // flies straight
constexpr int16_t Bounce1 = 3;         // three hops after a hit: 3 -> 4 -> 5 -> lying
constexpr int16_t Bounce2 = 4;
constexpr int16_t Bounce3 = 5;
constexpr int16_t Gliding = 7;         // slows down and sinks (goes to 8)
constexpr int16_t Sinking = 8;
constexpr int16_t SteeredThrow = 11;   // steers in depth toward the nearest player ahead
constexpr int16_t HeavyThrow = 12;
constexpr int16_t PlainThrow = 13;     // like 2
constexpr int16_t ExplodingThrow = 14; // goes to 31 on a wall or a player
constexpr int16_t ReturningThrow = 15; // turns back after 25 frames
constexpr int16_t TurretThrow = 16;    // goes to 32 on a wall
constexpr int16_t Rising = 21;         // lifted by its thrower's skill
constexpr int16_t Hovering = 22;
constexpr int16_t Homing = 23;
constexpr int16_t Lobbed = 24;
constexpr int16_t Exploding = 31;
constexpr int16_t Turret = 32;
constexpr int16_t Absent = 99;
}  // namespace ItemState

// The item-state sets the shared code tests.
// Flying and dangerous: a strike can knock it out of the air.
constexpr bool IsItemInFlight(int16_t state) {
  return state == ItemState::Thrown || state == ItemState::SteeredThrow ||
         state == ItemState::ExplodingThrow || state == ItemState::ReturningThrow ||
         state == ItemState::TurretThrow || state == ItemState::Homing;
}
// Out on the stage by itself: neither in someone's hand nor gone.
constexpr bool IsItemLoose(int16_t state) {
  return state != ItemState::Carried && state != ItemState::Absent;
}
// Drawn lying on the floor (its frame picture).
constexpr bool IsItemDrawnLying(int16_t state) {
  return state == ItemState::Lying || state == ItemState::Rising || state == ItemState::Hovering;
}
// Drawn moving: every state in which it is off the floor or bouncing, and the turret.
constexpr bool IsItemDrawnMoving(int16_t state) {
  switch (state) {
    case ItemState::Thrown: case ItemState::Bounce1: case ItemState::Bounce2:
    case ItemState::Bounce3: case ItemState::Gliding: case ItemState::Sinking:
    case ItemState::SteeredThrow: case ItemState::HeavyThrow: case ItemState::PlainThrow:
    case ItemState::ExplodingThrow: case ItemState::ReturningThrow: case ItemState::TurretThrow:
    case ItemState::Homing: case ItemState::Lobbed: case ItemState::Turret:
      return true;
    default:
      return false;
  }
}

struct Item {
  int16_t kind = 0;  // 0 none; 1..7, 11, 12
  int16_t level = 0;
  int16_t strengthA = 0;  // attacks made while carrying it
  int16_t strengthB = 0;  // when it hits a player as a thrown item
  int16_t size = 0;       // contact size, also the reach of swings
  int16_t index = 0;      // own index in the controller's array
  int16_t x = 0, y = 0, z = 0;
  double vx = 0, vy = 0, vz = 0;  // vy applies at half rate
  int16_t thrower = 0;
  double throwPower = 0;
  int16_t direction = 1;
  int16_t state = ItemState::Absent;
  int16_t charge = 0;  // kind 2: its gauge; kind 5: its charges
  int16_t live = 0;    // 1 while a flying item can still hit
  int32_t tick = 0;    // frames in the current state; also dithers the motion
  uint8_t piercing = 0;
  int32_t graphics[3] = {0, 0, 0};
  int16_t landingSound = -1;

  // The kind must be set already; a level outside 0..2 keeps strengths and charge.
  void SetUp(int16_t newLevel);
  // Takes this kind's three pictures from the controller's 25 item cells.
  void SelectGraphics(const int32_t itemCells[kItemCellCount]);
};

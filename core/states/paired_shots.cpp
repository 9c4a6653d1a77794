/*
 * Builds one shot sized to the shooter's store, copies it, and sends both off at 2.8 times its
 * speed, 5 above and 5 below its height. The store drops by one last.
 */
#include "core/states/paired_shots.h"

#include "core/actor.h"
#include "core/event_abstract.h"
#include "core/shot.h"

namespace {

// The picture follows how many shots were in store.
int16_t PairCell(int16_t left) {
  switch (left) {
    case 1: return 1;
    case 2: return 3;
    case 3: return 5;
    case 4: return 6;
    case 5: return 2;
    default: return 0;
  }
}

}  // namespace

void FirePairedShots(Actor& shooter, EventAbstract& match) {
  const int16_t left = shooter.specialShots;
  const int16_t cell = PairCell(left);
  // Taken before the store goes down: with 3 left the pair gets cell 5 and bonus 9, the next pair
  // cell 3 and bonus 6.
  const auto bonus = static_cast<int16_t>(3 * left);
  Shot upper = MakeShotOfType(5, kUnlimitedLife, shooter, cell, bonus, 6, match.bulletCells);
  Shot lower = upper;
  upper.SetVelocityX(upper.vx * 2.8);
  lower.SetVelocityX(lower.vx * 2.8);
  upper.z = static_cast<int16_t>(upper.z - 5);
  upper.variant = 1;
  lower.z = static_cast<int16_t>(lower.z + 5);
  lower.variant = 2;
  match.shots.push_back(upper);
  match.shots.push_back(lower);
  shooter.specialShots = static_cast<int16_t>(left - 1);
}

/*
 * Builds shot records from their owner's position, facing and shot power, and picks their picture.
 * Both makers start from CommonShot, then set x, size, life and x velocity themselves; the caller
 * adjusts the returned copy before listing it.
 */
#include "core/shot.h"

#include "core/actor.h"

int32_t ShotGraphic(int16_t type, int16_t cell, const int32_t bulletCells[kBulletCellCount]) {
  int index = cell;
  switch (type) {
    case 2: case 22: index = 8; break;
    case 3: case 24: index = 9 + cell; break;
    case 7: index = 11; break;
    case 21: index = 16 + cell; break;
    case 23: index = 12; break;
    default: break;
  }
  // Type 21 with cell 7 gives 23, the last loaded picture; cell 8 would give 24 and so returns 0.
  if (index < 0 || index >= kLoadedBulletCells) return 0;
  return bulletCells[index];
}

namespace {

Shot CommonShot(int16_t type, const Actor& owner, int16_t cell, int16_t powerBonus,
                const int32_t bulletCells[kBulletCellCount]) {
  Shot s;
  s.type = type;
  s.owner = owner.playerIndex;
  s.target = owner.playerIndex;
  s.direction = owner.facing;
  s.power = static_cast<int16_t>(owner.GetEffectiveShotPower() + powerBonus);
  s.y = owner.y;
  s.z = static_cast<int16_t>(owner.z + 20);
  s.cell = cell > 10 ? static_cast<int16_t>(cell - 11) : cell;
  // Needs the cell already reduced: team 13 becomes cell 2, while a raw 13 would select another
  // picture.
  s.graphic = ShotGraphic(type, s.cell, bulletCells);
  s.hits = type == 2 ? 5 : 1;
  return s;
}

}  // namespace

Shot MakeShot(const Actor& owner, const int32_t bulletCells[kBulletCellCount], int16_t cell,
              int16_t powerBonus) {
  const bool beam = owner.shotStyle == 6 || owner.shotStyle == 12 || owner.shotStyle == 13;
  Shot s = CommonShot(beam ? 30 : 1, owner, cell, powerBonus, bulletCells);
  s.x = static_cast<int16_t>(owner.x + 20 * owner.facing);
  if (beam) {
    s.size = 5;
    // A beam stands still and counts down from 50; an ordinary shot flies on, since UpdateShotList
    // skips the countdown for kUnlimitedLife.
    s.lifetime = s.lifeLeft = 50;
    s.vx = 0;
  } else {
    s.size = 3;
    s.lifetime = s.lifeLeft = kUnlimitedLife;
    s.vx = owner.facing;
  }
  return s;
}

Shot MakeShotOfType(int16_t type, int16_t lifetime, const Actor& owner, int16_t cell,
                    int16_t powerBonus, int16_t size, const int32_t bulletCells[kBulletCellCount]) {
  Shot s = CommonShot(type, owner, cell, powerBonus, bulletCells);
  s.x = owner.x;
  s.size = size;
  s.lifetime = s.lifeLeft = lifetime;
  s.vx = owner.facing;
  return s;
}

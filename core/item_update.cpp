/*
 * Runs the items for one frame and resolves their contacts with players and strikes. UpdateItems
 * moves each item with the velocity left by the frame before, then passes the wall and floor flags
 * of that move to the step for its state, which sets velocity and state for the next frame. The
 * live field links the parts: a stopping hit, a wall or StrikeItem clears it, and a flying state
 * turns into a bounce or a sinking fall on its next step. Tick values 0 and 1 trigger one-time
 * setup, so entering such a state has to reset tick.
 */
#include "core/item_update.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/action_state.h"
#include "core/cpu_target.h"
#include "core/event_abstract.h"
#include "core/stage_motion.h"
#include "platform/platform.h"

namespace {

bool IsPlayer(int16_t p) { return p >= 0 && p < kPlayerCount; }

// Map queries that answer "nothing there" before a stage exists.
struct MapView {
  const MvMapAbstract* map;
  double PastBack(const Item& it, double d) const { return map ? map->PastBackEdge(it.x, it.y, it.z, d) : 0; }
  double PastFront(const Item& it, double d) const { return map ? map->PastFrontEdge(it.x, it.y, it.z, d) : 0; }
  double Floor(const Item& it, double d) const { return map ? map->FloorGap(it.x, it.y, it.z, d) : 0; }
  bool OutOfArea(const Item& it) const { return map && map->OutOfArea(it.x, it.y, it.z); }
};

int16_t Add16(int16_t v, double step) { return static_cast<int16_t>(v + static_cast<int>(std::trunc(step))); }

// Caps the size of v and keeps its sign: -2 limited to 1.3 gives -1.3.
double LimitTo(double v, double limit) { return SignOf(v) * std::min(std::fabs(v), limit); }

struct MotionFlags {
  bool wall = false;
  bool floor = false;
};

MotionFlags MoveItem(Item& it, const MapView& map) {
  MotionFlags f;
  const auto n = static_cast<int16_t>(it.tick);
  // Stops 8 pixels short of a wall.
  f.wall = StepAcrossStage(map.map, it.x, it.y, it.z, it.vx, it.vy, n);

  // The floor is tested only while vz is not 0, so an item flying level never reports a landing.
  if (it.vz != 0) {
    const double zStep = DitherStep(it.vz, n);
    const double gap = map.Floor(it, zStep);
    if (gap > 0) {
      f.floor = true;
      // The gap shortens the step so the item ends on the floor: a step of -3 with a gap of 2
      // moves it by -1.
      it.z = Add16(it.z, gap + zStep);
    } else {
      it.z = Add16(it.z, zStep);
    }
  }
  return f;
}

void RequestSound(EventAbstract& m, int16_t index) {
  // An item without a landing sound carries -1, which is ignored here.
  if (index >= 0 && index < kSoundCount) m.soundRequest[index] = 1;
}

void Stop(Item& it) { it.vx = it.vy = it.vz = 0; it.tick = 0; }

// The factor is negative in its callers, so vx and direction turn together. Tick 0 lets
// UpdateFalling launch the first hop.
void BounceBack(Item& it, double factor) {
  it.vx *= factor;
  it.direction = static_cast<int16_t>(-it.direction);
  it.state = ItemState::Bounce1;
  it.tick = 0;
}

// The first player the item hits, or -1.
int FirstPlayerHit(EventAbstract& m, int16_t i) {
  for (int16_t p = 0; p < kPlayerCount; ++p) {
    // The contact test also writes the blow into the victim, so stopping at the first hit means
    // one item strikes at most one player per frame, the lowest index first.
    if (CheckItemContact(m, p, i) == kItemHitPlayer) return p;
  }
  return -1;
}

void UpdateThrown(EventAbstract& m, Item& it, int16_t i, const MotionFlags& f) {
  // Live was cleared on an earlier frame, by a hit, a wall or a strike; the rebound starts here. A
  // vx of 3.2 becomes -0.64.
  if (it.live != 1) {
    BounceBack(it, -0.2);
    return;
  }
  ++it.tick;
  const bool longKind = IsLongItemKind(it.kind);
  if (it.tick == 1) {
    // The throw supplies an unsigned base speed, and tick 1 applies direction and factor once. A
    // base of 0.8 thrown left gives -3.2, or -2 when lobbed. Kinds 11 and 12 use their own factor
    // even when lobbed.
    const double factor = it.kind == 11 ? 2 : it.kind == 12 ? 3 : it.state == ItemState::Lobbed ? 2.5 : 4;
    it.vx = it.direction * it.vx * factor;
    if (longKind) it.vz = it.state == ItemState::HeavyThrow ? 1.5 : 3;
    else if (it.state == ItemState::Lobbed) it.vz = 4;
  } else {
    if (longKind || it.state == ItemState::Lobbed) {
      it.vz -= it.state == ItemState::HeavyThrow ? 0.0544 : it.state == ItemState::Lobbed ? 0.288 : 0.32;
    }
    if (it.state == ItemState::SteeredThrow) {
      int16_t others[3];
      int n = 0;
      for (int16_t p = 0; p < kPlayerCount; ++p) {
        if (p != it.thrower && n < 3) others[n++] = p;
      }
      // The picker takes exactly three candidates, everyone but the thrower.
      const int16_t t = n == 3 ? PickNearestAheadOfItem(it, m.actors[others[0]], m.actors[others[1]],
                                                        m.actors[others[2]])
                               : kNobodyAhead;
      if (IsPlayer(t)) {
        // Depth speed builds up by 0.08 a frame toward the target and is halved on each frame the
        // depths are equal.
        if (it.y < m.actors[t].y) it.vy += 0.08;
        else if (it.y > m.actors[t].y) it.vy -= 0.08;
        else it.vy *= 0.5;
      }
    }
  }
  if (it.state == ItemState::ReturningThrow && it.tick == 25) {
    it.vx = -it.vx;
    it.direction = static_cast<int16_t>(-it.direction);
  }

  // One outcome per frame: wall before floor before player. States without a wall reaction of
  // their own keep their state here and bounce on the next step, because live is now 0.
  if (f.wall) {
    it.live = 0;
    if (it.state == ItemState::ExplodingThrow) {
      it.state = ItemState::Exploding;
      // Stop also zeroes tick, which UpdateExploding needs to create its blast at tick 1.
      Stop(it);
    } else if (it.state == ItemState::TurretThrow) {
      it.state = ItemState::Turret;
      // Turned round, so it faces away from the wall it struck.
      it.direction = static_cast<int16_t>(-it.direction);
      Stop(it);
    }
  } else if (f.floor) {
    it.vx *= 0.5;
    it.live = 0;
    it.vz = 0;
    it.state = ItemState::Bounce3;
    it.tick = 0;
    RequestSound(m, it.landingSound);
  } else if (FirstPlayerHit(m, i) >= 0) {
    // A piercing item stays live and can hit again on later frames.
    if (!it.piercing) it.live = 0;
    if (it.state == ItemState::ExplodingThrow) {
      it.state = ItemState::Exploding;
      Stop(it);
    }
  } else {
    for (int16_t p = 0; p < kPlayerCount; ++p) {
      if (CheckItemContact(m, p, i) != kItemTouchedThrower) continue;
      // Only an empty-handed thrower catches it; otherwise it flies on past him. Both sides of the
      // link are set together: the item's state and the thrower's carried index and kind.
      if (it.state == ItemState::ReturningThrow && IsPlayer(it.thrower) &&
          m.actors[it.thrower].carriedKind == 0) {
        it.vx = it.vz = 0;
        it.x = it.y = it.z = 0;
        it.piercing = 0;
        it.state = ItemState::Carried;
        m.actors[it.thrower].carriedItem = it.index;
        m.actors[it.thrower].carriedKind = it.kind;
      }
      break;
    }
  }
}

void UpdateGliding(EventAbstract& m, Item& it, int16_t i, const MotionFlags& f) {
  if (it.live != 1) {
    it.vx *= -0.2;
    it.state = ItemState::Sinking;
    it.direction = static_cast<int16_t>(-it.direction);
    it.tick = 0;
    return;
  }
  ++it.tick;
  if (it.tick == 1) it.vx = it.direction * it.vx * 2.2;
  // Ten frames at 0.9 leave about 35 percent of the speed: 1.76 drops to about 0.61 before it
  // starts sinking.
  if (it.tick >= 45 && it.tick <= 54) it.vx *= 0.9;
  if (it.tick >= 55) {
    it.state = ItemState::Sinking;
    it.tick = 0;
    it.live = 0;
  }
  if (f.wall) {
    it.live = 0;
  } else if (f.floor) {
    it.vx *= 0.5;
    it.live = 0;
    it.state = ItemState::Lying;
    it.tick = 0;
    it.vz = 0;
    RequestSound(m, it.landingSound);
  } else if (FirstPlayerHit(m, i) >= 0) {
    it.live = 0;  // stops at its first hit, piercing or not
  }
}

void UpdateFalling(EventAbstract& m, Item& it, const MotionFlags& f) {
  if (it.tick == 0) {
    it.vy = 0;
    // Launch speed of each hop; gravity then takes 0.32 a frame, and sinking starts from rest.
    it.vz = it.state == ItemState::Bounce1 ? 1.8 : it.state == ItemState::Bounce2 ? 3.5
          : it.state == ItemState::Bounce3 ? 2 : 0;
  } else if (it.state == ItemState::Sinking) {
    it.vz -= 0.08;
    if (it.vz >= 2) it.vz = 2;
  } else {
    it.vz -= 0.32;
  }
  if (!f.floor) {
    ++it.tick;
    return;
  }
  switch (it.state) {
    case ItemState::Bounce1:
    case ItemState::Bounce2:
      it.vx = LimitTo(it.vx * 0.4, 1.3);
      // With vz at 0 the next move skips the floor test, so the next hop can launch at tick 0
      // instead of landing again at once.
      it.vz = 0;
      it.state = it.state == ItemState::Bounce1 ? ItemState::Bounce2 : ItemState::Bounce3;
      break;
    case ItemState::Bounce3:
      it.state = ItemState::Lying;
      it.piercing = 0;
      it.vx = it.vz = 0;
      break;
    default:  // sinking
      it.state = ItemState::Lying;
      it.vx = it.vz = 0;
      break;
  }
  it.tick = 0;
  RequestSound(m, it.landingSound);
}

bool ThrowerLifting(const EventAbstract& m, const Item& it) {
  if (!IsPlayer(it.thrower)) return false;
  const int16_t s = m.actors[it.thrower].actionState;
  return s == 348 || s == 349;  // the fighting skill that lifts the item
}

void UpdateLifted(EventAbstract& m, Item& it) {
  const bool rising = it.state == ItemState::Rising;
  if (it.state == ItemState::Hovering && it.tick == 0) it.vz = 0;
  // The count runs only while the thrower stays in the lifting states; once he leaves them the
  // item drops back with a quarter of its speed.
  if (ThrowerLifting(m, it)) ++it.tick;
  else BounceBack(it, -0.25);
  // A rising item at hovering height hovers for this frame even when just let go; the
  // hovering step drops it on the next.
  if (rising && it.z >= 60) {
    it.state = ItemState::Hovering;
    it.tick = 0;
  }
}

void UpdateHoming(EventAbstract& m, Item& it, int16_t i, const MotionFlags& f, const MapView& map) {
  if (it.live != 1) {
    it.vx = LimitTo(it.vx * -0.25, 1.3);
    it.direction = static_cast<int16_t>(-it.direction);
    it.state = ItemState::Bounce1;
    it.tick = 0;
    return;
  }
  // Aims once and then flies straight without gravity, since tick rises from here on. With no
  // target found it keeps the velocity it had.
  if (it.tick <= 0) {
    const int16_t t = PickNearestToItem(it, m.actors);
    if (IsPlayer(t)) {
      const Actor& target = m.actors[t];
      const double speed = RandomUpTo(3) + 4;
      const double a = std::atan2(double(target.y - it.y), double(target.x - it.x));
      it.vx = std::cos(a) * speed;
      it.vy = std::sin(a) * speed;
      // The height angle is measured against x alone, toward a point 16 above the target's z. An
      // item at z 60 and a target at z 0, 44 to the right, give -45 degrees.
      const double b = std::atan2(double(target.z - it.z + 16), double(target.x - it.x));
      it.vz = std::sin(b) * speed;
    }
  }
  // The front and back edges of the stage end the flight just as a wall does.
  if (f.wall || map.PastFront(it, 0) > 0 || map.PastBack(it, 0) > 0) {
    it.live = 0;
  } else if (f.floor) {
    it.vx = LimitTo(it.vx * 0.5, 1.3);
    it.live = 0;
    it.vy = LimitTo(it.vy * 0.5, 0.8);
    it.vz = 0;
    it.state = ItemState::Bounce3;
    it.tick = 0;
    RequestSound(m, it.landingSound);
  } else if (FirstPlayerHit(m, i) >= 0) {
    it.live = 0;
  } else {
    ++it.tick;
  }
}

void UpdateExploding(EventAbstract& m, Item& it) {
  ++it.tick;
  // The blast is built from the thrower's Actor, so an item without a valid thrower runs out its
  // time with no blast. Zero velocity keeps the blast where the item stopped.
  if (it.tick == 1 && IsPlayer(it.thrower)) {
    Shot blast = MakeShotOfType(4, 20, m.actors[it.thrower], 0, 16, 20, m.bulletCells);
    blast.x = it.x;
    blast.y = it.y;
    blast.z = it.z;
    blast.vx = blast.vy = 0;
    blast.blockable = 0;
    m.effects.push_back(blast);
  }
  if (it.tick > 25) {
    it.state = ItemState::Absent;
    it.x = it.y = it.z = 0;
  }
}

void UpdateTurret(EventAbstract& m, Item& it, const MapView& map) {
  ++it.tick;
  // Shots fall on every third tick. The turret ends at tick 25, the first tick past 24 that is not
  // a multiple of 3, and drops off with a small push in its direction.
  if (it.tick % 3 != 0) {
    if (it.tick > 24) {
      it.state = ItemState::Bounce1;
      it.tick = 0;
      it.vx = it.direction * 0.5;
    }
    return;
  }
  // Ticks 3, 6, 9 and 12 aim at players 1, 2, 3 and 0, and ticks 15 to 24 repeat the round. A
  // player who is out leaves his turn unused.
  const int p = (it.tick / 3) % 4;
  const Actor& target = m.actors[p];
  if (target.actionState == ActionState::Out || !IsPlayer(it.thrower)) return;
  const Actor& owner = m.actors[it.thrower];
  Shot s = MakeShot(owner, m.bulletCells, m.series.team[it.thrower], 0);
  s.x = it.x;
  s.y = it.y;
  const double d = it.vz == 0 ? 0.0 : DitherStep(it.vz, static_cast<int16_t>(it.tick));
  s.z = static_cast<int16_t>(it.z + static_cast<int>(std::trunc(map.Floor(it, d))) + 20);
  // The depth difference counts double in the angle: a target 20 ahead and 10 deeper gives 45
  // degrees, so vx and vy are both about 1.06.
  const double a = std::atan2(2.0 * (target.y - it.y), double(target.x - it.x));
  s.vx = std::cos(a) * 1.5;
  s.vy = std::sin(a) * 1.5;
  s.direction = it.direction;
  s.lifetime = s.lifeLeft = 150;
  s.power = static_cast<int16_t>(owner.GetEffectiveThrowPower() + owner.GetEffectiveShotPower());
  m.shots.push_back(s);
  RequestSound(m, kSoundShot);
}

}  // namespace

void UpdateItems(EventAbstract& m) {
  const MapView map{m.map.get()};
  for (int16_t i = 0; i < kItemCount; ++i) {
    Item& it = m.items[i];
    // Every slot is moved, whatever its state, and before its state step: a velocity set below
    // first takes effect on the next frame.
    const MotionFlags f = MoveItem(it, map);
    switch (it.state) {
      case ItemState::Thrown:
      case ItemState::SteeredThrow:
      case ItemState::HeavyThrow:
      case ItemState::PlainThrow:
      case ItemState::ExplodingThrow:
      case ItemState::ReturningThrow:
      case ItemState::TurretThrow:
      case ItemState::Lobbed:
        UpdateThrown(m, it, i, f);
        break;
      case ItemState::Gliding:
        UpdateGliding(m, it, i, f);
        break;
      case ItemState::Bounce1:
      case ItemState::Bounce2:
      case ItemState::Bounce3:
      case ItemState::Sinking:
        UpdateFalling(m, it, f);
        break;
      case ItemState::Rising:
      case ItemState::Hovering:
        UpdateLifted(m, it);
        break;
      case ItemState::Homing:
        UpdateHoming(m, it, i, f, map);
        break;
      case ItemState::Exploding:
        UpdateExploding(m, it);
        break;
      case ItemState::Turret:
        UpdateTurret(m, it, map);
        break;
      default:
        break;
    }
    // Checked after the state step, so an item that has just changed state is removed as well.
    if (it.state != ItemState::Absent && map.OutOfArea(it)) {
      it.state = ItemState::Absent;
      it.tick = 0;
      it.x = it.y = it.z = 0;
    }
  }
}

// Does not look at live; the flying steps test it before they call. On a hit it fills in the
// victim's impact and knock, overwriting those of an earlier item in the same frame.
int16_t CheckItemContact(EventAbstract& m, int16_t p, int16_t i) {
  if (!IsPlayer(p) || i < 0 || i >= kItemCount) return kNoContact;
  Actor& victim = m.actors[p];
  const Item& it = m.items[i];
  HitBox body;
  GetBodyBox(m.rules, victim, body);
  // Size 13 gives a half width of 6 in x and z; the depth reach is 5 whatever the size.
  const int h = it.size / 2;
  if (!BoxesOverlap(body, MakeHitBox(it.x - h, it.y - 5, it.z - h, it.x + h, it.y + 5, it.z + h))) {
    return kNoContact;
  }
  const int16_t immunity = ClassifyHitImmunity(victim);
  if (immunity == kImmuneUntouchable || immunity == kImmuneToItems) return kNoContact;
  // The thrower is never hurt by his own item. The first 15 ticks do not count as a touch, so it
  // can leave his hand without being caught at once.
  if (p == it.thrower) return it.tick > 15 ? kItemTouchedThrower : kNoContact;

  // The sign carries the direction. Strength 15 with throw power 10 flying left gives -25, a heavy
  // hit with knockVx -3, or -3.6 from a heavy throw.
  const double impact = std::trunc(it.direction * (it.strengthB + it.throwPower));
  const bool heavy = std::fabs(impact) >= 24;
  const bool heavyThrow = it.state == ItemState::HeavyThrow;
  victim.impact = impact;
  victim.knockVx = it.direction;
  if (heavy) victim.knockVx *= 3;
  if (heavyThrow) victim.knockVx *= 1.2;
  if (heavy || heavyThrow) victim.knockVz = 1;
  RequestSound(m, kSoundThrownHit);
  if (IsPlayer(it.thrower)) {
    m.score[it.thrower][0] += 5;
    victim.damageFrom[it.thrower] = static_cast<int16_t>(victim.damageFrom[it.thrower] + 2 * victim.cpuParams[1]);
  }
  // Recorded even when the thrower is no valid player; such a hit counts in full but scores for
  // nobody.
  victim.lastAttacker = it.thrower;
  return kItemHitPlayer;
}

int16_t StrikeItem(EventAbstract& m, int16_t attacker, int16_t i, HitBox box, int16_t allowed) {
  if (!allowed || i < 0 || i >= kItemCount) return 0;
  Item& it = m.items[i];
  if (!BoxesOverlap(box, MakeHitBox(it.x - 3, it.y - 1, it.z - 5, it.x + 3, it.y + 1, it.z + 5))) return 0;
  // Lobbed, plain, heavy and gliding throws are not in this set, so strikes pass through them.
  if (!IsItemInFlight(it.state)) return 0;
  RequestSound(m, kSoundDeflect);
  // Only live is cleared; the item's next step in UpdateItems sees it and turns it into a bounce.
  it.live = 0;
  if (IsPlayer(attacker)) m.score[attacker][4] += 5;
  return 1;
}

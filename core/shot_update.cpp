#include "core/shot_update.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <numbers>

#include "core/action_state.h"
#include "core/event_abstract.h"
#include "core/geometry.h"
#include "platform/platform.h"

namespace {

bool IsPlayer(int16_t p) { return p >= 0 && p < kPlayerCount; }

// What the hit tests read of a player. Within a pass only a hit changes a player, so it
// is taken once and again only after a hit on him.
struct ShotTarget {
  HitBox hurt;
  HitBox nearMiss;
  HitBox reach;  // holds both: a box clear of it can neither hit nor graze him
  int16_t immunity = kHittable;

  void Take(const EventAbstract& m, int16_t p) {
    const Actor& a = m.actors[p];
    GetShotHurtBox(m.rules, a, hurt);
    GetNearMissBox(m.rules, a, nearMiss);
    reach = HitBox{std::min(hurt.x1, nearMiss.x1), std::min(hurt.y1, nearMiss.y1), std::min(hurt.z1, nearMiss.z1),
                   std::max(hurt.x2, nearMiss.x2), std::max(hurt.y2, nearMiss.y2), std::max(hurt.z2, nearMiss.z2)};
    immunity = ClassifyHitImmunity(a);
  }
};

bool InBox(const HitBox& b, int x, int y, int z) {
  return x >= b.x1 && x <= b.x2 && y >= b.y1 && y <= b.y2 && z >= b.z1 && z <= b.z2;
}

// The stage's open box, for the test of a shot's whole move. Each side is tested as one
// unsigned comparison, so a box with a side turned inside out is taken as unknown.
class OpenBox {
 public:
  explicit OpenBox(const MvMapAbstract* map) : noStage_(!map) {
    if (!map || !map->openBox) return;
    const HitBox& b = *map->openBox;
    known_ = b.x1 <= b.x2 && b.y1 <= b.y2 && b.z1 <= b.z2;
    x1_ = b.x1, y1_ = b.y1, z1_ = b.z1;
    w_ = static_cast<unsigned>(b.x2 - b.x1), h_ = static_cast<unsigned>(b.y2 - b.y1);
    d_ = static_cast<unsigned>(b.z2 - b.z1);
  }
  // Where the box holds the shot before and after its whole move, and the probe 12
  // pixels below it on the way down, no axis of the move can be stopped: every point the
  // axes pass through lies between the two, so inside the box too.
  bool HoldsWholeMove(const Shot& s, int dx, int dy, int dz, bool down) const {
    if (noStage_) return true;
    if (!known_) return false;
    const int probe = down ? static_cast<int16_t>(s.z - 12) : s.z;
    return (Within(s.x, x1_, w_) & Within(s.y, y1_, h_) & Within(s.z, z1_, d_) & Within(s.x + dx, x1_, w_) &
            Within(s.y + dy, y1_, h_) & Within(s.z + dz, z1_, d_) & Within(probe, z1_, d_)) != 0;
  }

 private:
  // 1 where from <= v <= from + span, for every int v (the difference wraps as
  // unsigned); a number, not a bool, so the seven tests above combine without branches.
  static unsigned Within(int v, int from, unsigned span) {
    return static_cast<unsigned>(v) - static_cast<unsigned>(from) <= span;
  }
  bool noStage_;
  bool known_ = false;
  int x1_ = 0, y1_ = 0, z1_ = 0;
  unsigned w_ = 0, h_ = 0, d_ = 0;
};

HitBox ShotBox(const Shot& s);

// One update of a list. The four players are taken when the first shot comes to test
// them (most ticks of most modes have few shots or none), and again one by one after a
// hit. Their reach boxes are also kept as columns of four, so that a shot is held
// against all four at once: in a full sky nearly every shot is clear of every player.
// Shots a carrier releases wait in `released` until the pass is over, so the list is
// never reallocated under the shot being stepped.
struct ShotPass {
  using Lanes = int32_t __attribute__((vector_size(16)));   // one per player
  using Halves = int64_t __attribute__((vector_size(16)));  // the same, two by two
  static_assert(kPlayerCount == 4);

  explicit ShotPass(EventAbstract& match)
      : m(match), map(match.map.get()), stageWidth(map ? map->width : int16_t{368}), open(map) {}

  void Take(int16_t p) {
    ShotTarget& t = targets[p];
    t.Take(m, p);
    x1[p] = t.reach.x1;
    y1[p] = t.reach.y1;
    z1[p] = t.reach.z1;
    x2[p] = t.reach.x2;
    y2[p] = t.reach.y2;
    z2[p] = t.reach.z2;
  }
  void TakeAll() {
    if (taken) return;
    for (int16_t p = 0; p < kPlayerCount; ++p) Take(p);
    taken = true;
  }
  // Bit p set: the box reaches into player p's reach, so the shot may hit or graze him.
  // (a >= b is taken as a > b - 1, one comparison a lane on every machine.)
  unsigned MayTouch(const HitBox& box) {
    TakeAll();
    // Along x first: that alone clears most bullets.
    const Lanes alongX = (x2 > box.x1 - 1) & (box.x2 + 1 > x1);
    if (None(alongX)) return 0;
    const Lanes touch = alongX & (y2 > box.y1 - 1) & (box.y2 + 1 > y1) & (z2 > box.z1 - 1) & (box.z2 + 1 > z1);
    if (None(touch)) return 0;
    const Lanes bits = touch & Lanes{1, 2, 4, 8};
    return static_cast<unsigned>(bits[0] | bits[1] | bits[2] | bits[3]);
  }
  static bool None(const Lanes& v) {
    const Halves pairs = std::bit_cast<Halves>(v);
    return (pairs[0] | pairs[1]) == 0;
  }
  ShotTarget& Target(int16_t p) {
    TakeAll();
    return targets[p];
  }

  EventAbstract& m;
  const MvMapAbstract* const map;  // the stage stays for the whole pass
  const int16_t stageWidth;
  const OpenBox open;
  ShotTarget targets[kPlayerCount];
  Lanes x1{}, y1{}, z1{}, x2{}, y2{}, z2{};
  bool taken = false;
  ShotList released;
};

int16_t TestShot(EventAbstract& m, const Shot& s, const HitBox& shotBox, int16_t p, ShotTarget& target);
int16_t TestBeam(EventAbstract& m, const Shot& s, int16_t p, ShotTarget& target);

// A hit changes the victim (or, caught, the owner): his entry is taken again.
int16_t Tested(ShotPass& pass, int16_t p, int16_t result) {
  if (result == kShotHit) pass.Take(p);
  return result;
}

struct ShotFlags {
  bool xWall = false;
  bool edge = false;
  bool floor = false;
  bool open = false;  // moved inside the stage's open box (or there is no stage)
};

// The whole pixels of t toward zero (floor upward, ceil downward); the remainder
// carries over to the next frame. The cast truncates just so, at a fraction of what
// floor and ceil cost on every shot; adding +0 leaves +0 behind for t = -0, as they did.
int WholeStep(double t, double& frac) {
  const int step = static_cast<int>(t);
  frac = (t - step) + 0.0;
  return step;
}

// std::ceil to an int for the values a box is made of, without the library call.
constexpr int CeilToInt(double v) {
  const int whole = static_cast<int>(v);
  return whole < v ? whole + 1 : whole;
}

// Half the depth of a shot's box, ceil(size * 0.33), worked out once for the sizes
// shots have: it is taken for every shot every tick.
constexpr int kTabledSizes = 64;
constexpr auto kHalfDepths = [] {
  std::array<int16_t, kTabledSizes> depths{};
  for (int size = 0; size < kTabledSizes; ++size) depths[size] = static_cast<int16_t>(CeilToInt(size * 0.33));
  return depths;
}();

int HalfDepth(int16_t size) { return size >= 0 && size < kTabledSizes ? kHalfDepths[size] : CeilToInt(size * 0.33); }

// One axis of the motion: the whole step, pushed back by how far the stage says the
// moved shot went past its limit ahead (t >= 0) or behind.
template <typename Ahead, typename Behind>
int StepAxis(double t, double& frac, bool& blocked, Ahead ahead, Behind behind) {
  int step = WholeStep(t, frac);
  const double p = t >= 0 ? ahead(step) : behind(step);
  if (p > 0) {
    blocked = true;
    step += (t >= 0 ? -1 : 1) * static_cast<int>(std::ceil(p));
  }
  return step;
}

// Where the stage's open box holds both ends of a move, the stage's answer is known to
// be "not past": most shots of a full sky never come near a wall, and asking the stage
// costs a call per axis.
bool OpenMove(const MvMapAbstract* map, int x, int y, int z, int toX, int toY, int toZ) {
  return !map || (map->openBox && InBox(*map->openBox, x, y, z) && InBox(*map->openBox, toX, toY, toZ));
}

ShotFlags MoveShot(Shot& s, const MvMapAbstract* map, const OpenBox& open) {
  ShotFlags f;
  const double tx = s.fracX + s.vx, ty = s.vy * 0.5 + s.fracY, tz = s.fracZ + s.vz;
  double fx, fy, fz;
  const int dx = WholeStep(tx, fx), dy = WholeStep(ty, fy), dz = WholeStep(tz, fz);
  if (open.HoldsWholeMove(s, dx, dy, dz, !(tz >= 0))) {
    s.x = static_cast<int16_t>(s.x + dx);
    s.y = static_cast<int16_t>(s.y + dy);
    s.z = static_cast<int16_t>(s.z + dz);
    s.fracX = fx;
    s.fracY = fy;
    s.fracZ = fz;
    f.open = true;
    return f;
  }
  auto right = [&s, map](int step) {
    return OpenMove(map, s.x, s.y, s.z, s.x + step, s.y, s.z) ? 0.0 : map->PastRightWall(s.x, s.y, s.z, step);
  };
  auto left = [&s, map](int step) {
    return OpenMove(map, s.x, s.y, s.z, s.x + step, s.y, s.z) ? 0.0 : map->PastLeftWall(s.x, s.y, s.z, step);
  };
  auto front = [&s, map](int step) {
    return OpenMove(map, s.x, s.y, s.z, s.x, s.y + step, s.z) ? 0.0 : map->PastFrontEdge(s.x, s.y, s.z, step);
  };
  auto back = [&s, map](int step) {
    return OpenMove(map, s.x, s.y, s.z, s.x, s.y + step, s.z) ? 0.0 : map->PastBackEdge(s.x, s.y, s.z, step);
  };
  s.x = static_cast<int16_t>(s.x + StepAxis(tx, s.fracX, f.xWall, right, left));
  s.y = static_cast<int16_t>(s.y + StepAxis(ty, s.fracY, f.edge, front, back));
  // Upward nothing stops a shot; downward the floor is looked for 12 pixels below it.
  auto none = [](int) { return 0.0; };
  auto floor = [&s, map](int) {
    const auto below = static_cast<int16_t>(s.z - 12);
    return OpenMove(map, s.x, s.y, below, s.x, s.y, below) ? 0.0 : map->FloorGap(s.x, s.y, below, 0);
  };
  s.z = static_cast<int16_t>(s.z + StepAxis(tz, s.fracZ, f.floor, none, floor));
  return f;
}

void Request(EventAbstract& m, int16_t sound) { m.soundRequest[sound] = 1; }

void Accelerate(Shot& s) {
  s.vx += s.ax;
  s.vy += s.ay;
  s.vz += s.az;
}

void Reverse(Shot& s) {
  s.vx = -s.vx;
  s.direction = static_cast<int16_t>(-s.direction);
}

bool OutsideRing(const Shot& s) { return s.y < 0 || s.y > 176 || s.x < 0 || s.x > 368; }

// Hit test of the players in order, stopping at the first hit.
bool HitFirst(ShotPass& pass, const Shot& s) {
  const HitBox box = ShotBox(s);
  const unsigned reach = pass.MayTouch(box);
  for (int16_t p = 0; p < kPlayerCount; ++p) {
    if ((reach >> p & 1) != 0 && Tested(pass, p, TestShot(pass.m, s, box, p, pass.targets[p])) == kShotHit) {
      return true;
    }
  }
  return false;
}

constexpr unsigned kEveryPlayer = (1u << kPlayerCount) - 1;

// Hit test of the players in `players` (bits); grazed players may not be grazed again
// for a while. A beam (no box) has its own box and test.
bool HitAll(ShotPass& pass, Shot& s, const HitBox* box, unsigned players, int16_t graceFrames) {
  int16_t result[kPlayerCount];
  bool anyHit = false;
  for (int16_t p = 0; p < kPlayerCount; ++p) {
    if ((players >> p & 1) == 0) {
      result[p] = kShotMissed;
    } else if (box) {
      result[p] = Tested(pass, p, TestShot(pass.m, s, *box, p, pass.targets[p]));
    } else {
      result[p] = Tested(pass, p, TestBeam(pass.m, s, p, pass.Target(p)));
    }
    if (result[p] == kShotHit) anyHit = true;
  }
  if (anyHit) return true;
  for (int p = 0; p < kPlayerCount; ++p) {
    if (result[p] == kShotGrazed) s.cooldown[p] = graceFrames;
  }
  return false;
}

// A bullet is held against every player at once first: nearly always it reaches nobody.
bool BulletHitsAll(ShotPass& pass, Shot& s, int16_t graceFrames) {
  const unsigned reach = pass.MayTouch(ShotBox(s));
  if (reach == 0) return false;
  const HitBox box = ShotBox(s);  // only now in memory: the tests take it by address
  return HitAll(pass, s, &box, reach, graceFrames);
}

bool BeamHitsAll(ShotPass& pass, Shot& s, int16_t graceFrames) {
  return HitAll(pass, s, nullptr, kEveryPlayer, graceFrames);
}

void TurnHoming(EventAbstract& m, Shot& s) {
  double speed = s.age <= 5 ? 2.1 : s.age <= 18 ? 1.4 : 1.1;
  s.vz = std::sin(s.angle) * speed;
  s.vx = std::cos(s.angle) * speed;
  if (s.age >= 19 && s.age % 4 == 0 && s.age <= 120 && IsPlayer(s.target)) {
    const Actor& t = m.actors[s.target];
    const double want = std::atan2(double(t.z - s.z + 20), double(t.x - s.x));
    const double a = std::fmod(s.angle, 2 * std::numbers::pi);
    if (want > a) s.angle = a + 0.0698;
    else if (want < a) s.angle = a - 0.0698;
  }
}

void WeaveByVariant(Shot& s) {
  if (s.age % 5 != 0) return;
  double start = 0, swing = 0;
  switch (s.variant) {
    case 1: start = 1.5; swing = 0.75; break;
    case 2: start = -1.5; swing = -0.75; break;
    case 3: start = 1; swing = 0.5; break;
    default: return;
  }
  if (s.age == 0) s.vz += start;
  else if ((s.age + 35) % 40 < 20) s.vz -= swing;
  else s.vz += swing;
}

// The motion of the default types; 22 and 25 set their velocities outright.
void DefaultMotion(EventAbstract& m, Shot& s) {
  switch (s.type) {
    case 19:
      TurnHoming(m, s);
      break;
    case 20:
      if (s.age >= 1 && s.age <= 44) { s.vx *= 0.97; s.vz *= 0.97; }
      else if (s.age >= 91 && s.age <= 124) { s.vx *= 1.03; s.vz *= 1.03; }
      break;
    case 22:
      if (s.age >= 1 && s.age <= 29) { s.vx *= 0.96; s.vz *= 0.96; }
      else if (s.age == 50) { s.vx = s.ax; s.vz = s.az; }
      return;
    case 23:
      if (s.age == 40) { s.size = 2; s.vz = -2.2; }
      break;
    case 25: {
      const double delay = s.ax;
      if (s.age <= delay) return;
      if (s.age < delay + 28) { s.vx = 0; s.vz = s.az; }
      else { s.vx = 3 * s.direction; s.vz = 0; }
      return;
    }
    case 26:
      if (s.age < 42 && s.age % 3 == 0) {
        s.angle += 0.2094 * s.direction;
        s.vz = std::sin(s.angle) * 1.2;
        s.vx = std::cos(s.angle) * 1.2;
      } else if (s.age == 42) {
        s.vx = s.vz = 0;
      } else if (s.age == 52) {
        s.angle += std::numbers::pi;
        s.vz = std::sin(s.angle) * 0.4;
        s.vx = std::cos(s.angle) * 0.4;
        s.az = std::sin(s.angle) * 0.025;
        s.ax = std::cos(s.angle) * 0.025;
      }
      break;
    case 27:
      if (s.age == 18) s.size = 2;
      break;
    default:
      WeaveByVariant(s);
      break;
  }
  Accelerate(s);
}

void StepDefault(ShotPass& pass, Shot& s, const ShotFlags& f) {
  EventAbstract& m = pass.m;
  DefaultMotion(m, s);
  const MvMapAbstract* map = pass.map;
  // A move inside the open box met no wall, edge, floor or zone.
  const bool stopped = !f.open && (f.xWall || f.edge || f.floor ||
                                   (s.vz > 0 && !OpenMove(map, s.x, s.y, s.z, s.x, s.y, s.z) &&
                                    map->ZoneCode(s.x, s.y, s.z) == 3));
  if (stopped || s.y < -48 || s.y > 184 || s.x < -48 || s.x > pass.stageWidth) {
    s.type = 0;
    return;
  }
  if (BulletHitsAll(pass, s, 30)) s.type = 0;
}

// A type-10 carrier's released shot.
void FireFromCarrier(ShotPass& pass, const Shot& carrier) {
  EventAbstract& m = pass.m;
  Shot s = MakeShotOfType(11, 17, m.actors[carrier.owner], 0, 0, 18, m.bulletCells);
  s.power = carrier.power;
  s.x = static_cast<int16_t>(carrier.x - carrier.direction);
  s.y = carrier.y;
  s.z = static_cast<int16_t>(carrier.z + 2);
  s.vx = 3.6 * carrier.direction;
  s.vy = s.vz = 0;
  s.ax = -0.07 * carrier.direction;
  s.blockable = 0;
  pass.released.push_back(s);
  Request(m, kSoundStatus);
}

void StepCarrier(ShotPass& pass, Shot& s, const ShotFlags& f) {
  EventAbstract& m = pass.m;
  const Actor* owner = IsPlayer(s.owner) ? &m.actors[s.owner] : nullptr;
  if (owner && owner->actionState == 441) {
    if (owner->stateFrame == 0) {
      s.lifeLeft = 30;
      s.vx *= 0.5;
      s.vy *= 0.5;
    }
    if (s.lifeLeft == 17) FireFromCarrier(pass, s);
  } else if (owner && owner->actionState == 439) {
    if (owner->buttons[kButtonRight]) {
      s.vx = 0.75;
      s.direction = 1;
    } else if (owner->buttons[kButtonLeft]) {
      s.vx = -0.75;
      s.direction = -1;
    }
    if (owner->buttons[kButtonUp]) s.vy = -0.65;
    else if (owner->buttons[kButtonDown]) s.vy = 0.65;
  } else if (s.lifeLeft == kUnlimitedLife) {
    s.lifeLeft = 8;
  }
  if (f.edge) s.vy = -s.vy;
  if (f.xWall) Reverse(s);
  if (OutsideRing(s)) s.type = 0;
}

void StepFading(ShotPass& pass, Shot& s, const ShotFlags& f) {
  switch (s.lifeLeft) {
    case 50: s.power = static_cast<int16_t>(s.power - 10); break;
    case 40: s.power = static_cast<int16_t>(s.power - 6); s.type = 16; s.size = 12; break;
    case 30: s.power = static_cast<int16_t>(s.power - 4); break;
    case 20: s.power = static_cast<int16_t>(s.power - 4); s.type = 17; s.size = 8; break;
    case 10: s.power = static_cast<int16_t>(s.power - 4); break;
    default: break;
  }
  Accelerate(s);
  if (f.xWall || f.edge) {
    Reverse(s);
    s.ax = -s.ax;
  } else if (OutsideRing(s)) {
    s.type = 0;
  } else if (HitFirst(pass, s)) {
    s.type = 0;
  }
}

void StepType(ShotPass& pass, Shot& s, const ShotFlags& f) {
  EventAbstract& m = pass.m;
  switch (s.type) {
    case 4:
      if (s.age == 0) Request(m, kSoundExplosion);
      if (s.age == 12) s.size = 0;
      HitFirst(pass, s);
      break;
    case 8:
      if (IsPlayer(s.owner) && m.actors[s.owner].shotVariant) {
        s.type = 9;
        s.lifeLeft = 75;
        s.size = 18;
      }
      break;
    case 9:
      if (s.age % 16 == 1) Request(m, kSoundSpark);
      if (s.age == 35) s.size = 0;
      HitFirst(pass, s);
      if (s.lifeLeft == 1 && IsPlayer(s.owner)) --m.actors[s.owner].liveShots;
      break;
    case 10:
      StepCarrier(pass, s, f);
      break;
    case 11:
      Accelerate(s);
      if (HitFirst(pass, s)) {
        s.type = 12;
        s.power = static_cast<int16_t>(std::ceil(s.power / 2.0));
      }
      break;
    case 12:
      Accelerate(s);
      HitFirst(pass, s);
      break;
    case 13:
      Accelerate(s);
      if (f.floor) {
        s.vx *= 0.4;
        s.type = 14;
        s.age = 0;
        s.vz = 2.4;
        s.az = -0.32;
        s.size = 0;
        Request(m, kSoundBounce);
      } else if (f.xWall) {
        Reverse(s);
      }
      HitFirst(pass, s);
      break;
    case 14:
      Accelerate(s);
      if (f.floor) {
        s.type = 0;
        Request(m, kSoundBounce);
      } else if (f.xWall) {
        Reverse(s);
      }
      break;
    case 15: case 16: case 17:
      StepFading(pass, s, f);
      break;
    case 30: case 31: case 32: case 34: case 35: case 36: case 37:
      if (s.lifeLeft == s.lifetime - 30) s.vz = s.az;
      if (f.xWall || f.edge) s.type = 0;
      else BeamHitsAll(pass, s, 6);
      break;
    default:
      StepDefault(pass, s, f);
      break;
  }
}

HitBox ShotBox(const Shot& s) {
  const int dy = HalfDepth(s.size);
  return MakeHitBox(s.x - s.size, s.y - dy, s.z - s.size, s.x + s.size, s.y + dy, s.z + s.size);
}

void ScoreHit(EventAbstract& m, const Shot& s, Actor& victim) {
  if (IsPlayer(s.owner)) m.score[s.owner][3] += s.danmaku ? 20 : 5;
  victim.lastAttacker = s.owner;
}

// A blockable shot against a dashing player: deflected, with a point now and then.
void Block(EventAbstract& m, int16_t p) {
  if (m.frameCount % 6 == 0) {
    Request(m, kSoundDeflect);
    m.score[p][4] += 1;
  }
}

int16_t NearMiss(EventAbstract& m, const Shot& s, int16_t p, const HitBox& nearMiss, const HitBox& shotBox) {
  if (!s.danmaku || s.cooldown[p] != 0) return kShotMissed;
  if (!BoxesOverlap(nearMiss, shotBox)) return kShotMissed;
  Request(m, kSoundDeflect);
  m.score[p][4] += 1;
  return kShotGrazed;
}

bool SameSide(const EventAbstract& m, const Shot& s, int16_t p) {
  return IsPlayer(s.owner) && m.actors[s.owner].side == m.actors[p].side;
}

// The beam's box while it is active; false outside its window.
bool BeamBox(const Shot& s, HitBox& box) {
  const int l = s.lifeLeft, L = s.lifetime;
  const int halfDepth = CeilToInt(s.size / 2.0);
  const bool right = s.direction == 1;
  auto ahead = [&](int reach) {
    return right ? MakeHitBox(s.x, s.y - halfDepth, s.z - s.size, s.x + reach, s.y + halfDepth, s.z + s.size)
                 : MakeHitBox(s.x - reach, s.y - halfDepth, s.z - s.size, s.x, s.y + halfDepth, s.z + s.size);
  };
  const int toWall = right ? std::abs(MeasureToRingRightWall(s.y, s.x)) : std::abs(MeasureToRingLeftWall(s.y, s.x));
  switch (s.type) {
    case 32:
    case 37: {
      const bool active = s.type == 32 ? (l <= L - 12 && l >= 3 * L / 8) : (l <= L - 30 && l >= 0.3 * L);
      if (!active) return false;
      const int dy = CeilToInt(s.size * 0.7);
      box = MakeHitBox(s.x - s.size, s.y - dy, s.z, s.x + s.size, s.y + dy, s.z + 176);
      return true;
    }
    case 34:
      if (!(l <= L - 30 && l >= 0.4 * L)) return false;
      box = ahead(toWall);
      return true;
    case 35:
      if (!(l <= L - 30 && l >= 0.1 * L)) return false;
      box = ahead(24);
      return true;
    case 36:
      if (!(l <= L - 30 && l >= 0.3 * L)) return false;
      box = ahead(12);
      return true;
    case 30:
    case 31:
      if (!(l <= L - 12 && l >= 5 * L / 9)) return false;
      box = ahead(toWall);
      return true;
    default:
      return false;
  }
}

// The horizontal knock of a hit; returns the sound it makes.
int16_t KnockFromShot(const Shot& s, Actor& victim) {
  if (std::fabs(victim.impact) >= 24) {
    victim.knockVx = 3 * s.direction;
    return kSoundHeavyHit;
  }
  victim.knockVx = s.direction;
  return kSoundHit;
}

}  // namespace

void UpdateShotList(ShotList& list, EventAbstract& m) {
  ShotPass pass(m);
  // Nothing is added to the list during the walk (see `released`), so it stays put.
  for (Shot *at = list.data(), *end = at + list.size(); at != end; ++at) {
    Shot& s = *at;
    if (s.type == 0) continue;
    const ShotFlags f = MoveShot(s, pass.map, pass.open);
    for (int16_t& c : s.cooldown) c = static_cast<int16_t>(c - (c > 0));
    StepType(pass, s, f);
    ++s.age;
    if (s.lifeLeft != kUnlimitedLife) {
      --s.lifeLeft;
      if (s.lifeLeft == 0) s.type = 0;
    }
  }
  m.shots.insert(m.shots.end(), pass.released.begin(), pass.released.end());
  EraseDeadShots(list);
}

namespace {

int16_t TestShot(EventAbstract& m, const Shot& s, const HitBox& shotBox, int16_t p, ShotTarget& target) {
  if (!IsPlayer(p)) return kShotMissed;
  Actor& victim = m.actors[p];
  const HitBox& hurt = target.hurt;
  if (p == s.owner) {
    // Only a boomerang shot comes back to be caught.
    if (s.type != 27 || !BoxesOverlap(hurt, shotBox)) return kShotMissed;
    Request(m, kSoundDeflect);
    ++victim.bonusShots;
    victim.lastAttacker = p;
    return kShotHit;
  }
  if (SameSide(m, s, p)) return kShotMissed;
  const int16_t immunity = target.immunity;
  if (immunity == kImmuneUntouchable || s.size == 0) return kShotMissed;
  if (!BoxesOverlap(hurt, shotBox)) return NearMiss(m, s, p, target.nearMiss, shotBox);

  if (s.blockable == 1 && immunity == kImmuneDashing) {
    Block(m, p);
    return kShotMissed;
  }
  victim.impact = s.direction * s.power;
  int16_t sound = kSoundHit;
  victim.knockVx = s.direction;
  switch (s.type) {
    case 1: case 11: case 12:
      sound = KnockFromShot(s, victim);
      if (sound == kSoundHeavyHit) victim.knockVz = 1;
      break;
    case 2:
      victim.blindTimer = static_cast<int16_t>(std::min(victim.blindTimer + 360 + RandomUpTo(180), 1200));
      if (m.settings.difficulty == 0 || m.settings.difficulty == 1) {
        victim.cpuMood = 3;
        victim.cpuMoodTimer = -1;
      }
      break;
    case 4: case 13: case 16:
      victim.knockVz = 1;
      victim.knockVx = 3 * s.direction;
      break;
    case 6:
      if (victim.guardTimer == 0) victim.guardTimer = 150;
      else victim.knockVz = 1;
      break;
    case 9:
      victim.knockVz = 1;
      break;
    case 15:
      victim.knockVz = 1;
      victim.knockVx = 4.5 * s.direction;
      break;
    case 17:
      victim.knockVz = 1;
      victim.knockVx = 2 * s.direction;
      break;
    default:
      if (s.danmaku) {
        victim.actionState = ActionState::ShotDown;  // the danmaku hit reaction
        victim.stateFrame = 0;
      }
      break;
  }
  Request(m, sound);
  ScoreHit(m, s, victim);
  return kShotHit;
}

int16_t TestBeam(EventAbstract& m, const Shot& s, int16_t p, ShotTarget& target) {
  if (!IsPlayer(p) || p == s.owner || SameSide(m, s, p)) return kShotMissed;
  Actor& victim = m.actors[p];
  const int16_t immunity = target.immunity;
  if (immunity == kImmuneUntouchable) return kShotMissed;
  HitBox beam;
  if (!BeamBox(s, beam) || !BoxesOverlap(target.reach, beam)) return kShotMissed;
  if (!BoxesOverlap(target.hurt, beam)) return NearMiss(m, s, p, target.nearMiss, beam);

  if (s.blockable == 1 && immunity == kImmuneDashing) {
    Block(m, p);
    return kShotMissed;
  }
  if (s.type == 34 || s.type == 35 || s.type == 36 || s.type == 37) {
    victim.actionState = ActionState::ShotDown;
    victim.stateFrame = 0;
  }
  victim.knockVz = 1.5;
  victim.impact = s.direction * s.power;
  Request(m, KnockFromShot(s, victim));
  if (s.type == 32) {
    victim.actionState = ActionState::Launched;
    victim.stateFrame = 0;
  }
  ScoreHit(m, s, victim);
  return kShotHit;
}

// One test on its own: the player as he is now.
ShotTarget TargetNow(const EventAbstract& m, int16_t p) {
  ShotTarget target;
  target.Take(m, p);
  return target;
}

}  // namespace

int16_t ShotHitsPlayer(EventAbstract& m, const Shot& s, int16_t p) {
  if (!IsPlayer(p)) return kShotMissed;
  ShotTarget target = TargetNow(m, p);
  return TestShot(m, s, ShotBox(s), p, target);
}

int16_t BeamHitsPlayer(EventAbstract& m, const Shot& s, int16_t p) {
  if (!IsPlayer(p)) return kShotMissed;
  ShotTarget target = TargetNow(m, p);
  return TestBeam(m, s, p, target);
}

void EraseDeadShots(ShotList& list) {
  std::erase_if(list, [](const Shot& s) { return s.type == 0; });
}

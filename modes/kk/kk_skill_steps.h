// Small steps the skill states share: hit tests, wall turns, effects and the sweep over
// players lying on the floor.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/action_state.h"
#include "core/actor.h"
#include "core/actor_frame.h"
#include "core/event_abstract.h"
#include "core/geometry.h"
#include "core/shot.h"

// The first frame of a state, after its count went up.
inline bool FirstRun(const Actor& a) { return a.stateFrame == 1; }

// Frame sf is one of first, first + step, ... up to last.
inline bool OnBeat(int32_t sf, int32_t first, int32_t step, int32_t last) {
  return sf >= first && sf <= last && (sf - first) % step == 0;
}

// The row of a table that belongs to this state, or null.
template <class Row, std::size_t N>
const Row* FindRow(const Row (&rows)[N], int16_t state) {
  for (const Row& r : rows) {
    if (r.state == state) return &r;
  }
  return nullptr;
}

// A flag CheckAttacks cleared means the move has hit somebody.
inline bool HitLanded(const Actor& a) { return a.mayHit[0] != 1 || a.mayHit[1] != 1 || a.mayHit[2] != 1; }

inline void WallTurn(ActorFrame& f) {
  if (!f.wallContact) return;
  f.me.vx = -f.me.vx;
  f.me.facing = static_cast<int16_t>(-f.me.facing);
}

inline void EnterAt(Actor& a, int16_t state) {
  a.actionState = state;
  a.stateFrame = 0;
}

// An effect of the given kind standing still at (x, y, z).
inline Shot& StillEffect(ActorFrame& f, int16_t type, int16_t lifetime, int16_t size,
                         int16_t powerBonus, int x, int y, int z) {
  Shot s = MakeShotOfType(type, lifetime, f.me, 0, powerBonus, size, f.match.bulletCells);
  s.x = static_cast<int16_t>(x);
  s.y = static_cast<int16_t>(y);
  s.z = static_cast<int16_t>(z);
  s.SetVelocityX(0);
  s.SetVelocityY(0);
  f.match.effects.push_back(s);
  return f.match.effects.back();
}

// Whoever lies downed inside the box is struck where he lies.
inline void SweepDownedIn(ActorFrame& f, const HitBox& box, double damage) {
  for (int16_t o : f.others) {
    Actor& other = f.match.actors[o];
    if (other.actionState != ActionState::Downed) continue;
    if (!PointInBox(other.x, other.y, other.z, box)) continue;
    f.Sound(kSoundHit);
    other.SetPendingDamage(damage);
    EnterAt(other, 68);
  }
}

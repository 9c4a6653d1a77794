// Small steps the skill states share: hit tests, wall turns, effects and the sweep over
// players lying on the floor.
#pragma once

#include <cstdint>

#include "core/action_state.h"
#include "core/actor.h"
#include "core/actor_frame.h"
#include "core/event_abstract.h"
#include "core/geometry.h"
#include "core/shot.h"
#include "platform/platform.h"

// The first frame of a state, after its count went up.
inline bool FirstRun(const Actor& a) { return a.stateFrame == 1; }

// Frame sf is one of first, first + step, ... up to last.
inline bool OnBeat(int32_t sf, int32_t first, int32_t step, int32_t last) {
  return sf >= first && sf <= last && (sf - first) % step == 0;
}

// A flag CheckAttacks cleared means the move has hit somebody.
inline bool HitLanded(const Actor& a) { return a.mayHit[0] != 1 || a.mayHit[1] != 1 || a.mayHit[2] != 1; }

inline void Gravity(Actor& a) { a.vz = ApplyGravity(a.vz); }

inline void WallTurn(ActorFrame& f) {
  if (!f.wallContact) return;
  f.me.vx = -f.me.vx;
  f.me.facing = static_cast<int16_t>(-f.me.facing);
}

inline void Stop(Actor& a) { a.vx = a.vy = a.vz = 0; }

// The player this actor holds; null once nobody is held.
inline Actor* Seized(ActorFrame& f) {
  const int16_t h = f.me.heldPlayer;
  return h >= 0 && h < kPlayerCount && h != f.player ? &f.match.actors[h] : nullptr;
}

inline void EnterAt(Actor& a, int16_t state) {
  a.actionState = state;
  a.stateFrame = 0;
}

inline void WhiteFlash(EventAbstract& match) {
  match.flashFrames = 5;
  match.flashColor = MakeColor(255, 255, 255);
}

// Into the fall (state 21) from wherever the actor is.
inline void IntoFall(Actor& a) { EnterAt(a, ActionState::Fall); }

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

// The other players lying in Downed at a point inside the box, in index order; visit
// (k, player) returns false to stop.
template <class Visit>
void ForDownedIn(ActorFrame& f, const HitBox& box, Visit visit) {
  for (int k = 0; k < 3; ++k) {
    Actor& other = f.match.actors[f.others[k]];
    if (other.actionState == ActionState::Downed && PointInBox(other.x, other.y, other.z, box)) {
      if (!visit(k, other)) return;
    }
  }
}

// Whoever lies downed inside the box is struck where he lies.
inline void SweepDownedIn(ActorFrame& f, const HitBox& box, double damage) {
  ForDownedIn(f, box, [&](int, Actor& other) {
    f.Sound(kSoundHit);
    other.SetPendingDamage(damage);
    EnterAt(other, 68);
    return true;
  });
}

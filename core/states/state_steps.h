// Small steps the state families share: runs and falls, charges and throws, hit tests,
// wall turns, effects and the sweep over players lying on the floor.
#pragma once

#include <cstddef>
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

// A move that ends on frame `end` is still before its end this frame: in a mode whose
// moves end on their end frame through end - 1, else through end itself.
inline bool BeforeTheEnd(const ActorFrame& f, int32_t end) {
  return f.match.rules.endsOnEndFrame ? f.me.stateFrame < end : f.me.stateFrame <= end;
}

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

// After a hit a CPU waits before its next plan; the harder the setting the shorter. Set
// for every actor alike (a human's plan is never read), so the random draws do not
// depend on who plays.
inline void CpuPauseAfterHit(ActorFrame& f) {
  f.me.cpuPlan = kPlanWait;
  f.me.cpuPlanTimer = static_cast<int16_t>(RandomUpTo(10) * (3 - f.match.settings.difficulty));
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
    EnterAt(other, ActionState::DownedHit);
    return true;
  });
}

// The speed of a run along x, toward the facing side.
double RunVelocity(const ActorFrame& f);
// The depth speed of a run: up or down held speeds it up to a limit, neither stops it.
void DashDepthSpeed(ActorFrame& f);
// Right or left held turns the actor that way.
void FaceByHeldDirection(ActorFrame& f);
// Holding A after the strike starts the charge of the actor's charge ability.
void GroundCharge(ActorFrame& f);
// Up or down held sets the depth speed to -speed or speed; neither leaves it.
void DepthSteer(ActorFrame& f, double speed);
// Gravity and the walls for a falling actor, who lands on touching the floor.
void FallAndLand(ActorFrame& f);
// What is left of the carried item's charge; 0 when nothing is carried.
int16_t CarriedCharge(const ActorFrame& f);
// The held player is flung away, sliding if the thrower has the knack.
void BodyThrow(ActorFrame& f, Actor& held);
// The carried item falls loose unless ability 124 keeps it.
void DropUnlessKept(ActorFrame& f);
// A player lying on the floor counts toward rising; mashing rises faster.
void MashDownCount(Actor& a);
// Lying down ends once the count has reached this.
constexpr int16_t kRiseCount = 1800;
// The down count and the invincibility a player gets up with.
void GetUpGuard(ActorFrame& f);
// The reactions every mode has alike: a flinch, being knocked down, getting up.
void FlinchStep(ActorFrame& f);
void KnockedDownStep(ActorFrame& f);
void GetUpStep(ActorFrame& f);
// Flung by a blow: the item dropped (or the held player let go), the launch softened by
// the grip; and the landing on the back that costs 5 points.
void LaunchBlownAway(ActorFrame& f);
void LandBlownAway(ActorFrame& f);
// The recovery item spends its charge on vitality (161); the long-item stance waits
// while A is held (176).
void ItemRecoveryStep(ActorFrame& f);
void ItemStanceStep(ActorFrame& f);
// The stance walk, and the long item's tip striking whoever lies ahead.
void ItemStanceWalkStep(ActorFrame& f);
void SweepDownedStep(ActorFrame& f);
// A thrown body landing: it lies down hurt by its own weight and loses 5 points.
void LandThrownBody(ActorFrame& f);
// Right or left held runs on that way; false when neither is held.
bool DashOnHeldSide(ActorFrame& f);
// Adds 1 to the state frame; true when the state runs its frame 0 code.
inline bool CountStateFrame(Actor& a) {
  const bool first = a.stateFrame == 0;
  a.stateFrame += 1;
  return first;
}

// The row of a table of state rules (each with a member `state`) for this state; null
// when the table has none.
template <class Rule, size_t N>
const Rule* FindStateRule(const Rule (&rules)[N], int16_t state) {
  for (const Rule& r : rules) {
    if (r.state == state) return &r;
  }
  return nullptr;
}

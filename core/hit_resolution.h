// What one attack box does to one victim: contact, immunity, thrown and launched
// bodies, teammates, blind misses, parries, and the power of the blow from a table of
// rows. The blow only fills the victim's hit accumulators; the mode's ApplyDamage
// turns them into vitality loss and a reaction later in the frame. Each mode passes its
// own rows and rules.
#pragma once

#include <cstdint>
#include <span>

#include "core/geometry.h"

class EventAbstract;
struct Actor;

// Result of a hit test.
enum HitResult : int16_t { kHitNothing = 0, kHitSpent = 1, kHitLanded = 2 };

// The attacker's values a power formula may read.
struct BlowInputs {
  double A, B, I, T, S, Sp, Tg, J;  // effective attack A, attack B, item attack, throw
                                    // power, shot power, speed, toughness, jump
  double g, p, a6;                  // grab strength, parry and hold power as stored
  double s;                         // strengthA of the carried item
  bool holding;                     // holds a player (h is his grab strength)
  double h;
  bool linked;                      // has a linked player (linkedS is his shot power)
  double linkedS;
  double gv;                        // the victim's grab strength
  double vx;                        // the attacker's own x velocity
  double chargeLevel;
  bool victimCarries;               // the victim carries an item
  double r2;                        // the attacker's race attribute 2 (the water blows)
};

struct BlowContext {
  EventAbstract& match;
  int16_t attacker, victim;
  const BlowInputs& in;
};

using PowerFormula = double (*)(const BlowInputs&);
using BlowEffect = void (*)(BlowContext&);

constexpr double kKnockVzUnchanged = -1.0;

struct DamageRow {
  int16_t states[8];  // unused entries are -1
  PowerFormula power;
  double knockFactor;  // K = attacker facing x this
  double knockVz;      // the victim's launch speed, or kKnockVzUnchanged
  double bigHitZ;      // 0: never a big hit
  bool heavy;          // the heavy hit sound at once
  BlowEffect effect;   // may be null
};

// A thrown or launched body striking whoever it flies into, by the body's state: the
// power is power + perGrab x the body's own grab strength.
struct BodyBlow {
  int16_t state;
  double power, perGrab;
  int16_t knockSign;    // the knock is this times the body's facing
  double knockVz;       // the victim's launch speed, or kKnockVzUnchanged
  int16_t victimState;  // the victim flies on in this state from frame 0; -1: his reaction decides
};

struct HitRules {
  std::span<const DamageRow> rows;
  // Thrown and launched bodies: they are never blind misses and never parried.
  std::span<const BodyBlow> bodies;
  bool refuseItemImmune;    // immunity class 3 refuses the blow as well
  bool autoParry;           // TryAutoParry after the parry window
  // The state a parrying victim enters, or -1 when he cannot parry at all.
  int16_t (*parryState)(const Actor& victim);
  // Where the mode's rules keep teammates safe, a body spares its own side too.
  bool bodiesSpareTeammates;
  // A blinded body misses like any attacker.
  bool bodiesMissBlind = false;
  // A heavy blow leaves a hit sound raised by an earlier blow of the frame standing.
  bool heavyKeepsEarlierHit = false;
  // A victim a body puts into a state of its own starts that state at frame 0; else he
  // enters it at the count he had.
  bool bodyVictimFromFrame0 = true;
};

const DamageRow* FindDamageRow(std::span<const DamageRow> rows, int16_t state);
const BodyBlow* FindBodyBlow(std::span<const BodyBlow> bodies, int16_t state);
BlowInputs GatherBlowInputs(const EventAbstract& match, int16_t attacker, int16_t victim);

int16_t ResolveBlow(EventAbstract& match, const HitRules& rules, int16_t attacker,
                    int16_t victim, const HitBox& box);

/*
 * Folds a match into 64 bits by feeding its fields, one at a time, to a StateHash. Every overload
 * of Add ends in AddWord, so the digest depends on the order of the calls as well as on the
 * values. HashMatchState takes the match itself and hands its actors, items and shots to their own
 * functions; MatchStateHash wraps it with a new digest, and HashSeries adds to whatever digest it
 * is given. Reordering, adding or dropping an Add makes digests recorded before the change stop
 * matching.
 */
#include "support/match_state_hash.h"

#include <bit>
#include <cstdio>

#include "core/actor.h"
#include "core/event_abstract.h"
#include "core/item.h"
#include "core/shot.h"
#include "platform/headless.h"

// Each value takes eight steps whatever its type, and zero bytes count because the multiplication
// still runs. An int16_t and an int32_t of -5 are both sign-extended first, so widening a signed
// field keeps the digest.
StateHash& StateHash::AddWord(uint64_t v) {
  for (int i = 0; i < 8; ++i) {
    value_ ^= (v >> (8 * i)) & 0xFF;
    value_ *= 0x100000001b3ull;
  }
  return *this;
}

// The comparison is true for both zeros, though -0 has its sign bit set. Any other value goes in
// unrounded, so a difference in the last bit shows.
StateHash& StateHash::Add(double v) { return AddWord(v == 0 ? 0 : std::bit_cast<uint64_t>(v)); }

StateHash& StateHash::Add(const std::u16string& text) {
  // The length keeps neighbouring strings apart: "ab", "c" goes in as 2 a b 1 c, but "a", "bc" as
  // 1 a 2 b c.
  Add(text.size());
  for (char16_t c : text) Add(static_cast<uint16_t>(c));
  return *this;
}

void HashActor(StateHash& h, const Actor& a) {
  // Who it is, and the attributes (skills copy and restore them mid-match).
  h.Add(a.rosterIndex).Add(a.lineupSlot).Add(a.name).Add(a.playerIndex).Add(a.side);
  h.Add(a.baseVitality).Add(a.parry).Add(a.toughness).Add(a.downTime).Add(a.speed).Add(a.jump);
  h.Add(a.holdPower).Add(a.attackA).Add(a.attackB).Add(a.itemAttack).Add(a.throwPower);
  h.Add(a.defence).Add(a.recoveryClass).Add(a.grabStrength).Add(a.attr15);
  h.Add(a.shotStyle).Add(a.altShotStyle).Add(a.shotPower);
  h.Add(a.abilities).Add(a.leaderClass).Add(a.favouriteItemKind).Add(a.raceAttrs);
  h.Add(a.cpuStyle).Add(a.cpuParams).Add(a.selectRating);
  for (const auto& row : a.cpuChoiceTables) h.Add(row);
  // Where it is and what it does.
  h.Add(a.x).Add(a.y).Add(a.z).Add(a.vx).Add(a.vy).Add(a.vz).Add(a.facing);
  h.Add(a.actionState).Add(a.stateFrame).Add(a.dashing).Add(a.raisedBox).Add(a.vitality);
  h.Add(a.carriedItem).Add(a.carriedKind).Add(a.heldPlayer).Add(a.linkedPlayer);
  h.Add(a.lastAttacker).Add(a.mayHit);
  h.Add(a.impact).Add(a.stun).Add(a.pendingDamage).Add(a.knockVx).Add(a.knockVz);
  h.Add(a.downCounter).Add(a.powerTimer).Add(a.poisonTimer).Add(a.invincibleTimer);
  h.Add(a.blindTimer).Add(a.missTimer).Add(a.chargeLevel).Add(a.guardTimer);
  h.Add(a.statusTimer).Add(a.breath).Add(a.statusCharges);
  h.Add(a.specialShots).Add(a.liveShots).Add(a.bonusShots).Add(a.shotVariant);
  h.Add(a.invisible).Add(a.boosted).Add(a.copiedAttributes).Add(a.statModifiers);
  // Controls as last sampled, and the CPU's memory.
  h.Add(a.buttons).Add(a.prevButtons);
  h.Add(a.directionHistory.size());
  for (DirectionCode d : a.directionHistory) h.Add(d);
  h.Add(a.cpuTarget).Add(a.cpuPlan).Add(a.cpuPlanTimer).Add(a.cpuMood).Add(a.cpuMoodTimer);
  h.Add(a.cpuFlag).Add(a.damageFrom);
}

// Nothing is skipped by the value of live, so whatever values an item still holds count too.
void HashItem(StateHash& h, const Item& item) {
  h.Add(item.kind).Add(item.level).Add(item.strengthA).Add(item.strengthB).Add(item.size);
  h.Add(item.x).Add(item.y).Add(item.z).Add(item.vx).Add(item.vy).Add(item.vz);
  h.Add(item.thrower).Add(item.throwPower).Add(item.direction).Add(item.state);
  h.Add(item.charge).Add(item.live).Add(item.tick).Add(item.piercing).Add(item.landingSound);
}

void HashShot(StateHash& h, const Shot& s) {
  h.Add(s.type).Add(s.power).Add(s.size).Add(s.cell);
  h.Add(s.x).Add(s.y).Add(s.z).Add(s.vx).Add(s.vy).Add(s.vz).Add(s.ax).Add(s.ay).Add(s.az);
  h.Add(s.angle).Add(s.fracX).Add(s.fracY).Add(s.fracZ);
  h.Add(s.owner).Add(s.target).Add(s.direction).Add(s.lifetime).Add(s.lifeLeft).Add(s.age);
  h.Add(s.blockable).Add(s.variant).Add(s.cooldown).Add(s.danmaku).Add(s.frame).Add(s.hits);
}

void HashMatchState(StateHash& h, const EventAbstract& m) {
  h.Add(m.frameCount).Add(m.leave).Add(m.finished).Add(m.finishFrames);
  h.Add(m.fastForward).Add(m.paused).Add(m.mapKind).Add(m.cpuEnabled);
  h.Add(m.shakeFrames).Add(m.cameraX).Add(m.flashFrames).Add(m.flashColor);
  for (const Actor& a : m.actors) HashActor(h, a);
  for (const Item& item : m.items) HashItem(h, item);
  for (const ShotList* list : {&m.shots, &m.effects}) {
    // Without the counts, moving the last shot of the first list to the front of the second would
    // leave the digest unchanged.
    h.Add(list->size());
    for (const Shot& s : *list) HashShot(h, s);
  }
  for (const auto& row : m.score) h.Add(row);
  h.Add(m.place);
  for (const std::u16string& line : m.messageText) h.Add(line);
  h.Add(m.messageSpeaker).Add(m.messageFrames).Add(m.messageAge);
  // What was asked of the sound, not what the mixer made of it.
  h.Add(m.soundRequest).Add(m.soundHold).Add(m.duckFrames).Add(m.musicInStep);
  // Two matches may look alike although one has drawn more numbers and will part from the other
  // later; the count shows it now. It belongs to the platform, not the match, so hash before
  // anything else draws.
  h.Add(headless::RandomDraws());
}

uint64_t MatchStateHash(const EventAbstract& match) {
  StateHash h;
  HashMatchState(h, match);
  return h.value();
}

void HashSeries(StateHash& h, const SeriesState& s) {
  for (const auto& player : s.score) {
    for (const auto& slot : player) h.Add(slot);
  }
  for (const auto& row : s.gauge) h.Add(row);
  for (const auto& row : s.itemKind) h.Add(row);
  for (const auto& row : s.itemLevel) h.Add(row);
  h.Add(s.matchNumber).Add(s.matchCount);
}

std::string HashText(uint64_t value) {
  // Sixteen digits and the terminator. The zero padding keeps the width fixed: 0x2a becomes
  // 000000000000002a.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

// Attack boxes as rows: which state hits where, on which frames. Each mode keeps its
// own rows; building a box from a row and offering it to the opponents is shared.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>

#include "core/geometry.h"

class AttackBoxIndex;
class EventAbstract;
struct Actor;
struct ModeRules;

// How a row's x extent is found.
enum class BoxReach : uint8_t {
  kPlain,          // x + x1 .. x + x2 (+ M on x2 when sized), mirrored for facing -1
  kToRingWall,     // from the player to the sloped ring wall ahead of him
  kWholeRing,      // x 0..368, depth 0..176, whatever the player's position
  kSwingCycle,     // in front for 9 frames, behind for the next 9
};

constexpr int32_t kEveryFrame = INT32_MAX;  // "from N" and "always" rows end here

struct AttackBoxRow {
  int16_t states[6];  // unused entries are -1
  int32_t firstFrame, lastFrame;
  int16_t x1, x2;            // facing +1
  bool ownLeftExtent;        // the facing -1 extent is given, not mirrored
  int16_t leftX1, leftX2;
  bool sizedReach;           // x2 grows by the carried item's size M
  int16_t depth;             // y - depth .. y + depth
  int16_t z1, z2;
  bool sizedHeight;          // z1 - M/2 .. z2 + M/2
  bool absoluteHeight;       // z1..z2 are heights, not offsets (whole-ring rows)
  bool strikesItems;
  BoxReach reach;
};

struct AttackBox {
  HitBox box;
  bool strikesItems;
};

// Row builders for the tables.
constexpr int32_t kAlways = INT32_MIN;  // with kEveryFrame: every frame of the state

constexpr AttackBoxRow Row(std::initializer_list<int16_t> states, int32_t first, int32_t last,
                           int16_t x1, int16_t x2, int16_t depth, int16_t z1, int16_t z2,
                           bool strikesItems) {
  AttackBoxRow row{{-1, -1, -1, -1, -1, -1}, first, last, x1, x2, false, 0, 0, false, depth,
                   z1, z2, false, false, strikesItems, BoxReach::kPlain};
  int i = 0;
  for (int16_t s : states) row.states[i++] = s;
  return row;
}
// Always active: every frame of the state.
constexpr AttackBoxRow Always(std::initializer_list<int16_t> states, int16_t x1, int16_t x2,
                              int16_t depth, int16_t z1, int16_t z2, bool strikesItems) {
  return Row(states, kAlways, kEveryFrame, x1, x2, depth, z1, z2, strikesItems);
}
// The armed swings: reach x2 + M and height z1 - M/2 .. z2 + M/2.
constexpr AttackBoxRow Swing(AttackBoxRow row, bool sizedHeight = true) {
  row.sizedReach = true;
  row.sizedHeight = sizedHeight;
  return row;
}
constexpr AttackBoxRow Reach(AttackBoxRow row, BoxReach reach) {
  row.reach = reach;
  return row;
}
constexpr AttackBoxRow OwnLeft(AttackBoxRow row, int16_t leftX1, int16_t leftX2) {
  row.ownLeftExtent = true;
  row.leftX1 = leftX1;
  row.leftX2 = leftX2;
  return row;
}
constexpr AttackBoxRow AbsoluteHeight(AttackBoxRow row) {
  row.absoluteHeight = true;
  return row;
}

// What a row needs to know about the attacker.
struct AttackerPose {
  int16_t x, y, z, facing;
  int32_t stateFrame;
  int16_t itemSize;  // size of the carried item
  bool widened;      // ability 97
};

AttackerPose PoseOf(const ModeRules& rules, const Actor& attacker, int16_t carriedItemSize);

// Whether the row lists the state among its states.
bool RowNamesState(const AttackBoxRow& row, int16_t state);
// The first row naming the state whose active frames hold the state frame, by a scan
// of the whole table (AttackBoxIndex finds the same row without one).
const AttackBoxRow* FindAttackRow(std::span<const AttackBoxRow> rows, int16_t state,
                                  int32_t stateFrame);
// The box of one row, with the ability-97 widening applied.
AttackBox BuildAttackBox(const AttackBoxRow& row, const AttackerPose& pose);
// Both steps; nothing when the state has no active row on this frame.
std::optional<AttackBox> LookUpAttackBox(std::span<const AttackBoxRow> rows,
                                         const AttackerPose& pose, int16_t state);

// The size of the item the actor carries (the reach of the armed rows).
int16_t CarriedItemSize(const EventAbstract& match, const Actor& actor);

// Offers the box to each opponent the attack may still hit; a result of 1 or more
// spends the attack on him (one hit per opponent until the state arms it again).
void OfferToOpponents(Actor& attacker, const int16_t opponents[3], const HitBox& box,
                      const std::function<int16_t(int16_t victim, const HitBox&)>& resolve);

// Offers the box to every item, so that a flying one can be struck out of the air.
void OfferToItems(EventAbstract& match, int16_t attacker, const AttackBox& box);

// A mode's attack check: the attacker's box from the mode's indexed rows, offered to his three
// opponents through the match's hit resolution and then to every item.
void CheckAttacksByRows(EventAbstract& match, const AttackBoxIndex& rows, int16_t attacker,
                        const int16_t opponents[3]);

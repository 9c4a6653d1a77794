/*
 * Turns an attacker's state and frame into a box in stage coordinates and offers it to whatever it
 * may strike. CheckAttacksByRows drives the path: it takes a pose of the attacker, looks up the
 * active row, builds the box, then tries the opponents and the items. The attacker's mayHit flags
 * carry over between ticks, so an opponent already hit is passed over until they are set again.
 */
#include "core/attack_box_table.h"

#include "core/actor.h"
#include "core/attack_box_index.h"
#include "core/event_abstract.h"
#include "core/item_update.h"

AttackerPose PoseOf(const ModeRules& rules, const Actor& attacker, int16_t carriedItemSize) {
  return AttackerPose{attacker.x,          attacker.y,      attacker.z,
                      attacker.facing,     attacker.stateFrame, carriedItemSize,
                      AbilityActs(rules, attacker, Ability::WideReach, AbilityUse::kTrait)};
}

// Unused entries hold -1, so a state of -1 would match each row with a spare entry; callers need a
// real state number.
bool RowNamesState(const AttackBoxRow& row, int16_t state) {
  bool named = false;
  for (int16_t s : row.states) named = named || s == state;
  return named;
}

const AttackBoxRow* FindAttackRow(std::span<const AttackBoxRow> rows, int16_t state,
                                  int32_t stateFrame) {
  for (const AttackBoxRow& row : rows) {
    if (RowNamesState(row, state) && stateFrame >= row.firstFrame && stateFrame <= row.lastFrame) return &row;
  }
  return nullptr;
}

AttackBox BuildAttackBox(const AttackBoxRow& row, const AttackerPose& pose) {
  const int x = pose.x, y = pose.y, z = pose.z;
  const int m = pose.itemSize, halfM = pose.itemSize / 2;
  int x1 = 0, x2 = 0, y1 = y - row.depth, y2 = y + row.depth;
  int z1 = row.absoluteHeight ? row.z1 : z + row.z1;
  int z2 = row.absoluteHeight ? row.z2 : z + row.z2;
  if (row.sizedHeight) {
    z1 -= halfM;
    z2 += halfM;
  }
  switch (row.reach) {
    case BoxReach::kWholeRing:
      x1 = 0;
      x2 = 368;
      y1 = 0;
      y2 = 176;
      break;
    case BoxReach::kToRingWall:
      if (pose.facing == -1) {
        x1 = x + MeasureToRingLeftWall(pose.y, pose.x);
        x2 = x;
      } else {
        x1 = x;
        x2 = x - MeasureToRingRightWall(pose.y, pose.x);
      }
      break;
    case BoxReach::kPlain:
    case BoxReach::kSwingCycle: {
      int p = row.x1, q = row.x2 + (row.sizedReach ? m : 0);
      // Frames 0 to 8 of each 18 strike ahead, 9 to 17 behind: an extent of 10 to 30 becomes -30
      // to -10, so p stays the smaller.
      if (row.reach == BoxReach::kSwingCycle && pose.stateFrame % 18 >= 9) {
        const int front = p;
        p = -q;
        q = -front;
      }
      if (pose.facing == -1) {
        // These offsets are used as given: neither the item size nor the swing cycle changes them.
        if (row.ownLeftExtent) {
          x1 = x + row.leftX1;
          x2 = x + row.leftX2;
        } else {
          x1 = x - q;
          x2 = x - p;
        }
      } else {
        x1 = x + p;
        x2 = x + q;
      }
      break;
    }
  }
  // Applied after the switch, so whole-ring and wall boxes widen too. In x just the end on the
  // facing side grows.
  if (pose.widened) {
    y1 -= 2;
    y2 += 2;
    if (pose.facing == -1) {
      x1 -= 5;
    } else {
      x2 += 5;
    }
  }
  return AttackBox{MakeHitBox(x1, y1, z1, x2, y2, z2), row.strikesItems};
}

std::optional<AttackBox> LookUpAttackBox(std::span<const AttackBoxRow> rows,
                                         const AttackerPose& pose, int16_t state) {
  const AttackBoxRow* row = FindAttackRow(rows, state, pose.stateFrame);
  if (row == nullptr) return std::nullopt;
  return BuildAttackBox(*row, pose);
}

void OfferToOpponents(Actor& attacker, const int16_t opponents[3], const HitBox& box,
                      const std::function<int16_t(int16_t victim, const HitBox&)>& resolve) {
  for (int k = 0; k < 3; ++k) {
    // k is a place in the opponents list, not a player number, so the list must keep one order
    // while an attack lasts. Spent opponents are skipped before resolve is called.
    if (attacker.mayHit[k] == 1 && resolve(opponents[k], box) >= 1) attacker.mayHit[k] = 0;
  }
}

int16_t CarriedItemSize(const EventAbstract& match, const Actor& actor) {
  const Item* carried = CarriedItemOf(match, actor);
  return carried != nullptr ? carried->size : int16_t{0};
}

void OfferToItems(EventAbstract& match, int16_t attacker, const AttackBox& box) {
  for (int16_t i = 0; i < kItemCount; ++i) StrikeItem(match, attacker, i, box.box, box.strikesItems ? 1 : 0);
}

void CheckAttacksByRows(EventAbstract& match, const AttackBoxIndex& rows, int16_t attacker,
                        const int16_t opponents[3]) {
  Actor& a = match.actors[attacker];
  // The box is finished before a hit is resolved, so what a hit does to the attacker cannot shift
  // it for later victims.
  const std::optional<AttackBox> box =
      LookUpAttackBox(rows, PoseOf(match.rules, a, CarriedItemSize(match, a)), a.actionState);
  if (!box) return;
  OfferToOpponents(a, opponents, box->box, [&](int16_t victim, const HitBox& hitBox) {
    return match.ResolveHit(attacker, victim, hitBox);
  });
  OfferToItems(match, attacker, *box);
}

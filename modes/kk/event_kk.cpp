/*
 * Sets up the fighting match on its ring and turns a carried item into a thrown one. ThrowItem
 * frees the thrower's hands, places the item beside the target or in front of the thrower, picks
 * its flight state, speed and sound by ability, and hands it to ReleaseThrownItem with the final
 * strength.
 */
#include "modes/kk/event_kk.h"

#include <algorithm>

#include "core/cpu_target.h"
#include "core/item_throw.h"
#include "core/waiting_notice.h"
#include "modes/kk/kk_cpu.h"
#include "modes/kk/kk_rules.h"
#include "platform/platform.h"
#include "stages/single_stages.h"

namespace {

std::unique_ptr<SingleStageMapAbstract> MakeRing() { return MakeKKMap01(); }
void LoadFightingBody(Actor& actor, int16_t team) { actor.LoadFightingBodySheet(team); }

constexpr SingleStageLayout kFightingLayout{MakeRing, LoadFightingBody,
                                            "images\\bgSystemBottom.bmp", 184,
                                            &GameSettings::timeLimitKK};

// Throw sounds (besides the plain whoosh, kSoundShot).
constexpr int16_t kSoundDrop = 33;
constexpr int16_t kSoundHeavyThrow = 48;

// Keeps an index read from an actor inside the item array: -1 becomes 0.
int16_t ClampItem(int16_t index) { return std::clamp<int16_t>(index, 0, kItemCount - 1); }

}  // namespace

EventKK::EventKK() : EventSingleStage(kFightingRules, kFightingLayout) {}

// Null while no map exists or when the map is not a KKMapAbstract, so callers must check the
// result.
const KKMapAbstract* EventKK::Ring() const { return dynamic_cast<const KKMapAbstract*>(map.get()); }

void EventKK::ThinkCpu(int16_t i) { ThinkKKCpu(*this, i); }

void EventKK::ThrowItem(int16_t i, int16_t a, int16_t b, int16_t c, double strength) {
  Actor& thrower = actors[i];
  // A stale carriedItem may name someone else's item: nothing carried, nothing thrown,
  // as in the plain throw.
  if (thrower.carriedKind == 0) return;
  Item& item = items[ClampItem(thrower.carriedItem)];
  // Cleared before the release, so a second call for the same carry returns at the check above.
  thrower.carriedKind = 0;
  item.tick = 0;
  const int16_t target = PickThrowTarget(thrower, actors[a], actors[b], actors[c]);
  // The range test must come before actors[target] is read, and a thrower picked as his own target
  // falls back to the ordinary throw.
  const bool dropBeside = AbilityActs(rules, thrower, 23) && target != i && target >= 0 &&
                          target < kPlayerCount;
  if (dropBeside) {
    // Dropped on the side of the target that faces the thrower.
    const Actor& t = actors[target];
    // With the target at x 200 and the thrower facing 1 the item lands at 173.
    item.x = static_cast<int16_t>(t.x - 27 * thrower.facing);
    item.y = t.y;
    item.z = static_cast<int16_t>(t.z + 28);
    // A spot past a wall is shifted 27 back inward: a target at 100 and facing 1 give 73, then 100
    // again. Without a map the spot stands as it is.
    if (map && map->PastLeftWall(item.x, item.y, item.z, 0) != 0) {
      item.x = static_cast<int16_t>(item.x + 27);
    } else if (map && map->PastRightWall(item.x, item.y, item.z, 0) > 0) {
      item.x = static_cast<int16_t>(item.x - 27);
    }
    item.vx = 0.8;
    item.state = ItemState::Thrown;
    soundRequest[kSoundDrop] = 1;
  } else {
    item.x = static_cast<int16_t>(thrower.x + 2 * thrower.facing);
    item.y = thrower.y;
    item.z = static_cast<int16_t>(thrower.z + 25);
    if (AbilityActs(rules, thrower, 68)) {
      item.state = ItemState::HeavyThrow;
      item.vx = 0.32;
      soundRequest[kSoundHeavyThrow] = 1;
      // The heavy throw trades speed for force: vx is 0.32 instead of 0.8, and the raised strength
      // goes on to ReleaseThrownItem.
      strength *= 4;
    } else {
      // The first ability that acts decides, so a thrower with both 51 and 104 gets the steered
      // throw.
      item.state = AbilityActs(rules, thrower, 51)   ? ItemState::SteeredThrow
                   : AbilityActs(rules, thrower, 104) ? ItemState::ReturningThrow
                   : AbilityActs(rules, thrower, 66) ? ItemState::ExplodingThrow
                   : AbilityActs(rules, thrower, 111) ? ItemState::TurretThrow
                                                 : ItemState::Thrown;
      item.vx = 0.8;
      soundRequest[kSoundShot] = 1;
    }
  }
  ReleaseThrownItem(item, thrower, i, strength);
}

void EventKK::DrawFastForwardNotice() { DrawWaitingNotice(settings.fontGlyphs, kFightingModeLine); }

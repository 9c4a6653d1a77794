#include "modes/kk/event_kk.h"

#include <algorithm>

#include "core/action_state.h"
#include "core/attack_box_table.h"
#include "core/cpu_target.h"
#include "core/damage.h"
#include "core/hit_resolution.h"
#include "core/input.h"
#include "core/item_throw.h"
#include "core/item_update.h"
#include "core/message_lines.h"
#include "core/placement.h"
#include "core/shot_update.h"
#include "core/single_stage_sounds.h"
#include "core/sound_manager.h"
#include "core/waiting_notice.h"
#include "modes/kk/kk_attack_boxes.h"
#include "modes/kk/kk_cpu.h"
#include "modes/kk/kk_frame.h"
#include "modes/kk/kk_hit_rules.h"
#include "modes/kk/kk_input.h"
#include "modes/kk/kk_rules.h"
#include "platform/platform.h"
#include "stages/single_stages.h"

namespace {

constexpr int32_t kFinishedFramesShown = 180;

// Throw sounds and the abilities that change a throw.
constexpr int16_t kSoundThrow = 0;
constexpr int16_t kSoundDrop = 33;
constexpr int16_t kSoundHeavyThrow = 48;

int16_t ClampItem(int16_t index) { return std::clamp<int16_t>(index, 0, kItemCount - 1); }

}  // namespace

EventKK::EventKK() : EventAbstract(kFightingRules) {
  LoadSoundTable(kSingleStageSounds);
  soundRequest[kSoundMatchStart] = 1;
  stageBackground = 0;
  topPanel = LoadGraphicFile("images\\bgSystemTop.bmp", 0);
  bottomPanel = LoadGraphicFile("images\\bgSystemBottom.bmp", 0);
  cameraX = 0;
  map.reset();
}

const KKMapAbstract* EventKK::Ring() const { return dynamic_cast<const KKMapAbstract*>(map.get()); }

void EventKK::SetupStage() {
  auto ring = MakeKKMap01();
  mapKind = ring->kind;
  stageBackground = LoadGraphicFile(ring->BackgroundFile().c_str(), 0);
  ring->PlaceItems(items, settings.spellCardRule);
  for (Item& item : items) item.SelectGraphics(itemCells);
  for (int p = 0; p < kPlayerCount; ++p) actors[p].LoadFightingBodySheet(series.team[p]);
  int16_t x[4], y[4], z[4];
  ring->StartPositions(x, y, z);
  for (int p = 0; p < kPlayerCount; ++p) {
    actors[p].x = x[p];
    actors[p].y = y[p];
    actors[p].z = z[p];
  }
  actors[2].facing = -1;
  actors[3].facing = -1;
  map = std::move(ring);
}

void EventKK::ThinkCpu(int16_t i) { ThinkKKCpu(*this, i); }

void EventKK::ThrowItem(int16_t i, int16_t a, int16_t b, int16_t c, double strength) {
  Actor& thrower = actors[i];
  // A stale carriedItem may name someone else's item: nothing carried, nothing thrown.
  if (thrower.carriedKind == 0) return;
  Item& item = items[ClampItem(thrower.carriedItem)];
  thrower.carriedKind = 0;
  item.tick = 0;
  const int16_t target = PickThrowTarget(thrower, actors[a], actors[b], actors[c]);
  const bool dropBeside = AbilityActs(rules, thrower, 23) && target != i && target >= 0 &&
                          target < kPlayerCount;
  if (dropBeside) {
    // Dropped on the side of the target that faces the thrower.
    const Actor& t = actors[target];
    item.x = static_cast<int16_t>(t.x - 27 * thrower.facing);
    item.y = t.y;
    item.z = static_cast<int16_t>(t.z + 28);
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
      strength *= 4;
    } else {
      item.state = AbilityActs(rules, thrower, 51)   ? ItemState::SteeredThrow
                   : AbilityActs(rules, thrower, 104) ? ItemState::ReturningThrow
                   : AbilityActs(rules, thrower, 66) ? ItemState::ExplodingThrow
                   : AbilityActs(rules, thrower, 111) ? ItemState::TurretThrow
                                                 : ItemState::Thrown;
      item.vx = 0.8;
      soundRequest[kSoundThrow] = 1;
    }
  }
  ReleaseThrownItem(item, thrower, i, strength);
}

void EventKK::PlaceRetired(int16_t i) { PlaceRetiredPlayer(*this, i); }

void EventKK::UpdateSound() { UpdateMatchSound(*this); }

void EventKK::DrawFastForwardNotice() { DrawWaitingNotice(settings.fontGlyphs, kFightingModeLine); }

void EventKK::Tick() {
  if (paused != 0) {
    // Only player 1's pad is read, to end the pause; nothing else moves or ages.
    SampleActorInput(actors[0], settings.keyMaps[0]);
    if (actors[0].PressedStart()) paused = 0;
    return;
  }
  if (finished != 0) {
    if (finishFrames == 0) fastForward = 0;  // drawing resumes as the match is decided
    ++finishFrames;
    if (finishFrames > kFinishedFramesShown) leave = 1;
  } else {
    TickRunning();
  }
  AgeMessageLines(*this);
}

void EventKK::TickRunning() {
  bool noHuman = true;
  for (int16_t i = 0; i < kPlayerCount; ++i) {
    Actor& actor = actors[i];
    switch (settings.playerKind[i]) {
      case 1:
        SampleActorInput(actor, settings.keyMaps[i]);
        if (actor.actionState != ActionState::Out) {
          ReadHumanInput(i);
          noHuman = false;
        }
        break;
      case 2:
        // Player 1's pad is read even for a CPU, so that he can pause and fast-forward.
        if (i == 0) SampleActorInput(actor, settings.keyMaps[0]);
        if (actor.actionState != ActionState::Out) ThinkCpu(i);
        break;
      default:
        break;
    }
  }
  static constexpr int16_t kOthers[4][3] = {{1, 2, 3}, {0, 2, 3}, {0, 1, 3}, {0, 1, 2}};
  for (int16_t i = 0; i < kPlayerCount; ++i) UpdateActor(i, kOthers[i][0], kOthers[i][1], kOthers[i][2]);
  for (int16_t i = 0; i < kPlayerCount; ++i) CheckAttacks(i, kOthers[i][0], kOthers[i][1], kOthers[i][2]);
  UpdateItems(*this);
  UpdateShotList(shots, *this);
  UpdateShotList(effects, *this);
  for (int16_t i = 0; i < kPlayerCount; ++i) ApplyDamage(i);

  if (actors[0].PressedStart()) {
    paused = 1;
    soundRequest[kSoundPause] = 1;
  }
  if (noHuman && actors[0].PressedSelect()) fastForward = 1;

  for (int16_t i = 0; i < kPlayerCount; ++i) PlaceRetired(i);
  finished = RankLastTeamStanding(*this) ? 1 : 0;
  ApplyTimeLimit();
  if (shakeFrames > 0) --shakeFrames;
  if (flashFrames > 0) --flashFrames;
}

void EventKK::ApplyTimeLimit() {
  const int64_t limit = TimeLimit();
  if (limit == 0 || frameCount < limit) return;
  // The players still in share the worst place still free: 4 (no bonus) when nobody
  // has been placed yet.
  int32_t shared = 4;
  for (int p = 0; p < kPlayerCount; ++p) {
    if (shared >= place[p]) shared = place[p] - 1;
  }
  for (int p = 0; p < kPlayerCount; ++p) {
    if (place[p] == kPlaceStillPlaying) place[p] = shared;
  }
  finished = 1;
}

#include "modes/dg/dg_stock.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "core/actor.h"
#include "core/actor_frame.h"
#include "modes/dg/event_dg.h"
#include "stages/single_stages.h"

namespace {

constexpr uint32_t kRegrowthPeriod = 90;
constexpr uint32_t kLastLifeRegrowthPeriod = 60;
// The gauge item feeds the stock.
constexpr int16_t kGaugeItemKind = 2;

int16_t CapStock(int value) { return static_cast<int16_t>(std::min<int>(value, kDGShotStockCap)); }

std::unique_ptr<SingleStageMapAbstract> MakeDanmakuStage() { return MakeDGMap01(); }
void LoadDanmakuBody(Actor& actor, int16_t team) { actor.LoadDanmakuBodySheet(team); }

// The bottom panel sits 8 higher than the fighting one, for the hearts and the stock.
constexpr SingleStageLayout kDanmakuLayout{MakeDanmakuStage, LoadDanmakuBody,
                                           "images\\bgSystemBottomDG.bmp", 176,
                                           &GameSettings::timeLimitDG};

}  // namespace

DanmakuMatch::DanmakuMatch() : EventSingleStage(kDanmakuRules, kDanmakuLayout) {}

DGPlayerStock& DGStockOf(EventAbstract& match) {
  // The controller itself is told by one compare; the general cast compares the type
  // names of every class on the way, for every player every tick.
  if (typeid(match) == typeid(EventDG)) return static_cast<EventDG&>(match).stock;
  return dynamic_cast<DanmakuMatch&>(match).stock;
}

void RunDGStockUpkeep(DGPlayerStock& stock, int16_t p, Actor& actor, uint32_t frameCount) {
  int16_t& shots = stock.shotStock[p];
  const bool due = frameCount % kRegrowthPeriod == 0 ||
                   (frameCount % kLastLifeRegrowthPeriod == 0 && stock.lives[p] == 0);
  if (shots < kDGShotStockCap && due) {
    int grown = shots + static_cast<int>(std::floor(actor.GetEffectiveShotPower() * 0.25)) + 2;
    if (actor.carriedKind == kGaugeItemKind) grown += 2;
    shots = CapStock(grown);
  }
  if (actor.bonusShots > 0) {
    shots = CapStock(shots + actor.bonusShots);
    actor.bonusShots = 0;
  }
}

void DGStockUpkeepAfterCarry(ActorFrame& f) {
  RunDGStockUpkeep(DGStockOf(f.match), f.player, f.me, f.match.frameCount);
}

bool TakeDGShots(DGPlayerStock& stock, int16_t p, int16_t needs, int16_t cost) {
  if (stock.shotStock[p] < needs) return false;
  stock.shotStock[p] = static_cast<int16_t>(stock.shotStock[p] - cost);
  return true;
}

bool SpendDGLife(DGPlayerStock& stock, int16_t p, const Actor& actor) {
  if (actor.vitality <= 0 || stock.lives[p] == 0) return true;
  stock.lives[p] -= 1;
  return false;
}

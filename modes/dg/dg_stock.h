// Lives and the shot stock of the danmaku battle: how the stock grows back, how the
// shot patterns pay from it, and how being shot down costs a life.
#pragma once

#include <cstdint>

#include "core/single_stage/event_single_stage.h"
#include "modes/dg/dg_rules.h"

struct ActorFrame;

constexpr int16_t kDGStartLives = 4;
constexpr int16_t kDGStartShots = 5;
constexpr int16_t kDGShotStockCap = 30;

// Per player 0..3; the values a match starts with.
struct DGPlayerStock {
  int16_t lives[kPlayerCount] = {kDGStartLives, kDGStartLives, kDGStartLives, kDGStartLives};
  int16_t shotStock[kPlayerCount] = {kDGStartShots, kDGStartShots, kDGStartShots, kDGStartShots};
};

// The danmaku match record: the single-stage controller on the danmaku stage, with the
// lives and the stock on top. The danmaku controller derives from it; its stage set-up
// assigns DGPlayerStock{}.
class DanmakuMatch : public EventSingleStage {
 public:
  DanmakuMatch();
  DGPlayerStock stock;
};

// The stock of the match a danmaku state runs in. The danmaku states run only in a
// DanmakuMatch; any other match is a caller's mistake and fails the cast.
DGPlayerStock& DGStockOf(EventAbstract& match);

// Once per frame for a player in play: the stock grows back every 90 frames (every 60
// too once the lives are gone), never past the cap, and the shots he caught back are
// added.
void RunDGStockUpkeep(DGPlayerStock& stock, int16_t p, Actor& actor, uint32_t frameCount);
// The same for the frame's player, in the shape of the frame's after-carry step.
void DGStockUpkeepAfterCarry(ActorFrame& f);

// Takes cost when the stock holds at least needs; false (and nothing taken) otherwise.
bool TakeDGShots(DGPlayerStock& stock, int16_t p, int16_t needs, int16_t cost);

// On being shot down: true when the player is beaten (no vitality or no life left),
// otherwise he loses a life.
bool SpendDGLife(DGPlayerStock& stock, int16_t p, const Actor& actor);

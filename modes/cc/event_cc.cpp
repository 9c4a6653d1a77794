/*
 * Gives the race its sounds, its panels and the four overlay cells, and answers several of the
 * match's hooks with one-line calls into free functions that receive the match itself. The
 * constructor fills the cells, and ReleaseEffectCells hands them back, from the destructor at the
 * latest.
 */
#include "modes/cc/event_cc.h"

#include "core/action_state.h"
#include "core/map_abstract.h"
#include "core/placement.h"
#include "core/sound_manager.h"
#include "core/time_limit.h"
#include "core/waiting_notice.h"
#include "modes/cc/cc_cpu.h"
#include "modes/cc/cc_states.h"
#include "platform/platform.h"

const SoundTableEntry kCCSounds[kCCSoundCount] = {
    {22, "sounds\\se035.wav", 40}, {23, "sounds\\se036.wav", 30}, {24, "sounds\\se039.wav", 20},
    {25, "sounds\\se040.wav", 20}, {26, "sounds\\se041.wav", 62}, {45, "sounds\\se061.wav", 84},
};

namespace {

// Where the four overlay cells lie on their sheet: x, y, width, height.
constexpr int kEffectCellRects[4][4] = {{0, 0, 16, 16}, {16, 0, 32, 16}, {48, 0, 8, 16}, {0, 16, 24, 24}};

}  // namespace

EventCC::EventCC() {
  LoadSoundTable(kCCSounds);
  stageBackground = 0;
  topPanel = LoadGraphicFile("images\\bgSystemTop.bmp", 0);
  bottomPanel = LoadGraphicFile("images\\bgSystemBottom.bmp", 0);
  cameraX = 0;
  map.reset();
  const int sheet = LoadGraphicFile("images\\bgCrossEffect.bmp", 0);
  for (int k = 0; k < 4; ++k) {
    const int* r = kEffectCellRects[k];
    effectCells[k] = CutGraphic(r[0], r[1], r[2], r[3], sheet, 0);
  }
  // The sheet serves only as the source of the cuts, so it goes once the four cells exist.
  if (sheet != 0) ReleaseGraphic(sheet, 0);
}

// A match left by Escape never reaches the end that releases the cells.
EventCC::~EventCC() { ReleaseEffectCells(); }

// Zeroing each released cell makes a second call harmless, so the destructor may follow an earlier
// release.
void EventCC::ReleaseEffectCells() {
  for (int32_t& cell : effectCells) {
    if (cell != 0) ReleaseGraphic(cell, 0);
    cell = 0;
  }
}

// The cast wraps above 65535: a limit of 70000 frames would come out as 4464.
uint16_t EventCC::TimeLimit() const {
  return static_cast<uint16_t>(TimeLimitFrames(settings.timeLimitCC));
}

// Sheets are picked by series.team, so the teams must be settled before this runs.
void EventCC::SetupStage() {
  for (int p = 0; p < kPlayerCount; ++p) actors[p].LoadRaceBodySheet(series.team[p]);
}

void EventCC::ReadHumanInput(int16_t i) { ReadCCInput(*this, i); }

void EventCC::ThinkCpu(int16_t i) { ThinkCCCpu(*this, i, startPhaseOver != 0); }

void EventCC::UpdateActor(int16_t i, int16_t a, int16_t b, int16_t c) { UpdateCCActor(*this, i, a, b, c); }

void EventCC::PlaceRetired(int16_t i) { RetireOutPlayer(*this, i); }

void EventCC::UpdateSound() { UpdateMatchSound(*this); }

void EventCC::DrawFastForwardNotice() { DrawWaitingNotice(settings.fontGlyphs, kRaceModeLine); }

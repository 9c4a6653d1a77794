// The controller layer of the modes played on one stage (fighting, danmaku,
// ceiling-break): the panels and the mode sounds, the stage set-up, the frame's plan and
// the match display. A mode passes what differs as data (SingleStageLayout) and
// overrides a hook where its rules differ; its input, CPU, states, hits and throws stay
// its own.
#pragma once

#include <cstdint>
#include <memory>

#include "core/event_abstract.h"

// The sounds every single-stage mode adds to the base table.
inline constexpr int kSingleStageSoundCount = 25;
extern const SoundTableEntry kSingleStageSounds[kSingleStageSoundCount];
inline constexpr int16_t kSoundMatchStart = 27;

struct SingleStageLayout {
  // The mode's stage, as SetupStage makes it.
  std::unique_ptr<SingleStageMapAbstract> (*makeStage)();
  // The body sheets the mode draws its players with.
  void (*loadBodySheet)(Actor& actor, int16_t team);
  const char* bottomPanelFile;
  int16_t bottomPanelY;
  // The mode's own time limit setting, in minutes; 0 for none.
  int16_t GameSettings::*timeLimitMinutes;
};

class EventSingleStage : public EventAbstract {
 public:
  // The mode's rules value and its layout, which outlive every match.
  EventSingleStage(const ModeRules& modeRules, const SingleStageLayout& layout);

  // Makes the stage, places its items, loads the body sheets and puts the players at
  // their start, players 3 and 4 facing left; then SetupPlayers.
  void SetupStage() override;
  // The worst place still free, for a player who is out.
  void PlaceRetired(int16_t i) override;
  // Paused, decided or running; the running frame ends with the end test, the time
  // limit and the shake and flash countdowns.
  void Tick(const PadRecord& pads) override;
  // Stage and top band with the mode's clock, the stage extras, shadows, items,
  // players, shots, flash, the bottom panel and the player blocks, messages, pause.
  void Draw() override;
  void UpdateSound() override;

  // The mode's time limit in frames; 0 for none.
  int64_t TimeLimit() const;

  const SingleStageLayout& layout;

 protected:
  // The mode's own start, after the players are placed (lives, a first state...).
  virtual void SetupPlayers() {}
  // Runs once per running frame after the places of those out; true once the match is
  // decided. By default when one side is left, ranked by vitality.
  virtual bool EndTest();
  // The places given when time runs out, before the match is decided.
  virtual void PlaceAtTimeLimit();
  // What the mode draws on its stage over the background (after the clock).
  virtual void DrawStageExtras() const {}
  // The four player blocks on the bottom panel; by default by each player's place.
  virtual void DrawPlayerBlocks() const;
  // The end of a running frame after the shots have moved and the keys are read: the
  // places of those out, the end test, the time limit, the shake and flash countdowns.
  void EndRunningFrame();

 private:
  void TickRunning(const PadRecord& pads);
};

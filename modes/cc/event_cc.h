// The cross-country race: the four players run the sixteen courses in order. Courses 1
// to 15 pay race points to the first three home; the arrival order of course 16 is the
// match placing. The runner builds it on its stack, runs the match set-up (which ends
// with SetupStage), then calls Tick once per frame and, while drawing, Draw and
// UpdateSound. The first Tick makes course 1.
#pragma once

#include <cstdint>

#include "core/event_abstract.h"
#include "modes/cc/cc_race.h"

class EventCC : public RaceMatch {
 public:
  EventCC();
  ~EventCC() override;

  void SetupStage() override;
  void ReadHumanInput(int16_t i) override;
  void ThinkCpu(int16_t i) override;
  void UpdateActor(int16_t i, int16_t a, int16_t b, int16_t c) override;
  // modes/cc/cc_attacks.cpp
  void CheckAttacks(int16_t i, int16_t a, int16_t b, int16_t c) override;
  int16_t ResolveHit(int16_t attacker, int16_t victim, HitBox box) override;
  void ThrowItem(int16_t i, int16_t a, int16_t b, int16_t c, double strength) override;
  void ApplyDamage(int16_t i) override;
  void PlaceRetired(int16_t i) override;
  void Tick(const PadRecord& pads) override;  // modes/cc/cc_tick.cpp
  void Draw() override;  // modes/cc/cc_display.cpp
  void DrawFastForwardNotice() override;
  void UpdateSound() override;

  // Makes the next course at the next tick.
  uint8_t courseLoadPending = 1;
  // The false-start window of course 1 has closed.
  uint8_t startPhaseOver = 1;
  // A false start was seen; the race restarts from course 1 after 60 frames.
  uint8_t falseStartPending = 0;
  // Per player, over the whole race; the third disqualifies.
  int16_t falseStarts[kPlayerCount] = {0, 0, 0, 0};
  // Ticks since the first arrival on this course.
  uint32_t lateTimer = 0;
  // The four overlay cells of the course-3 effects.
  int32_t effectCells[4] = {0, 0, 0, 0};

  // The race's time limit in frames, 0 for none. Kept to 16 bits as the race has
  // always counted it.
  uint16_t TimeLimit() const;

 private:
  void TickDecided();
  void LoadNextCourse();
  // The players' input and thought; true when no human is still racing.
  bool ReadPlayers(const PadRecord& pads, bool& playerOneSampled);
  // modes/cc/cc_race_start.cpp: the start window of course 1 and the freeze after a
  // false start, at whose end the race begins again.
  void WatchFalseStarts();
  void SitOutFalseStart();
  void EndCourseOrRace();
  void ReleaseEffectCells();
};

// The race's own sound table entries, on top of the base table.
inline constexpr int kCCSoundCount = 6;
extern const SoundTableEntry kCCSounds[kCCSoundCount];

// The race's requests the controller makes itself.
inline constexpr int16_t kSoundStartClosed = 23;
inline constexpr int16_t kSoundFalseStart = 26;

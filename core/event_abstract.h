// The abstract match controller: everything a match holds that does not depend on the
// mode, and the thirteen operations every mode implements. A runner builds its mode's
// controller on its stack, runs the match set-up, drives it frame by frame and runs the
// end-of-match code, which releases every graphic and sound (ReleaseMatchResources).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/actor.h"
#include "core/geometry.h"
#include "core/input.h"
#include "core/item.h"
#include "core/map_abstract.h"
#include "core/mode_rules.h"
#include "core/records.h"
#include "core/shot.h"

constexpr int kPlayerCount = 4;
constexpr int kSoundCount = 52;
constexpr int kHudCellCount = 42;
constexpr int kScoreCounters = 5;
constexpr int kMessageSlots = 2;
constexpr int16_t kNoSpeaker = 8;

// Places: 0..3 first to fourth.
constexpr int32_t kPlaceStillPlaying = 9;
constexpr int32_t kPlaceRetired = 10;

// Sound table entries the shared code requests.
enum MatchSound : int16_t {
  kSoundShot = 0,  // the whoosh of a shot, a swing or a throw
  kSoundHit = 1,
  kSoundHeavyHit = 2,
  kSoundStatus = 5,
  kSoundExplosion = 6,
  kSoundDeflect = 7,  // an item struck out of the air, a blocked shot, a near miss
  kSoundThrownHit = 11,
  kSoundSpark = 16,
  kSoundBounce = 19,
  kSoundPause = 44,
};

// One entry of a sound table: the table index, the file, and the hold in frames (the
// sound's length in frames, rounded up).
struct SoundTableEntry {
  int16_t index;
  const char* path;
  int32_t hold;
};

class EventAbstract {
 public:
  // The mode's rules value, which outlives every match.
  explicit EventAbstract(const ModeRules& modeRules);
  virtual ~EventAbstract();
  EventAbstract(const EventAbstract&) = delete;
  EventAbstract& operator=(const EventAbstract&) = delete;

  // The thirteen operations, in slot order. The other three players a, b, c come in
  // ascending index order; mayHit[0..2] follow the same order.
  virtual void SetupStage() = 0;
  virtual void ReadHumanInput(int16_t i) = 0;
  virtual void ThinkCpu(int16_t i) = 0;
  virtual void UpdateActor(int16_t i, int16_t a, int16_t b, int16_t c) = 0;
  virtual void CheckAttacks(int16_t i, int16_t a, int16_t b, int16_t c) = 0;
  // 1 or more when the hit landed.
  virtual int16_t ResolveHit(int16_t attacker, int16_t victim, HitBox box) = 0;
  virtual void ThrowItem(int16_t i, int16_t a, int16_t b, int16_t c, double strength) = 0;
  virtual void ApplyDamage(int16_t i) = 0;
  virtual void PlaceRetired(int16_t i) = 0;
  // One frame of the match, its players read from the frame's pads alone.
  virtual void Tick(const PadRecord& pads) = 0;
  virtual void Draw() = 0;
  // The runners draw the same notice themselves; never called through the table.
  virtual void DrawFastForwardNotice() = 0;
  virtual void UpdateSound() = 0;

  // Loads sound table entry index (three play buffers) with its hold in frames.
  void LoadSoundEntry(int16_t index, const char* path, int32_t holdFrames);
  // The base table, and each mode's own on top of it.
  template <size_t N>
  void LoadSoundTable(const SoundTableEntry (&table)[N]) {
    for (const SoundTableEntry& e : table) LoadSoundEntry(e.index, e.path, e.hold);
  }
  // Releases every graphic and sound the match loaded (the players' too) and zeroes the
  // handles, so nothing is released twice. The stage map is left to the destructor.
  void ReleaseMatchResources();

  // The stage map: made by SetupStage (or per course in the race); the controller that
  // replaces it destroys the old one by assigning, and the destructor the last.
  std::unique_ptr<MvMapAbstract> map;
  const ModeRules& rules;
  GameSettings settings;
  SeriesState series;
  uint32_t frameCount = 0;
  uint8_t leave = 0;
  uint8_t finished = 0;
  int32_t finishFrames = 0;
  uint8_t fastForward = 0;
  uint8_t paused = 0;
  int16_t mapKind = 0;
  std::u16string messageText[kMessageSlots];
  int16_t messageSpeaker[kMessageSlots] = {kNoSpeaker, kNoSpeaker};
  int16_t messageFrames[kMessageSlots] = {0, 0};  // 0 = slot free
  int16_t messageAge[kMessageSlots] = {0, 0};
  int32_t shakeFrames = 0;
  int16_t cameraX = 0;
  int32_t flashFrames = 0;
  int32_t flashColor = 0;
  Actor actors[kPlayerCount];
  Item items[kItemCount];  // 4 + p is player p's carried item
  int32_t score[kPlayerCount][kScoreCounters] = {};
  int32_t place[kPlayerCount] = {kPlaceStillPlaying, kPlaceStillPlaying, kPlaceStillPlaying,
                                 kPlaceStillPlaying};
  ShotList shots;    // projectiles
  ShotList effects;  // explosions, sparks, damage numbers
  uint8_t musicInStep = 0;
  uint8_t cpuEnabled = 1;
  uint8_t soundRequest[kSoundCount] = {};
  int32_t soundHold[kSoundCount] = {};
  int32_t duckFrames = 0;
  int32_t faceSheets[4] = {};  // front, side, rear, back
  int32_t stageBackground = 0;
  int32_t topPanel = 0;
  int32_t bottomPanel = 0;
  int32_t hudCells[kHudCellCount] = {};
  int32_t itemCells[kItemCellCount] = {};
  int32_t bulletCells[kBulletCellCount] = {};  // 24 loaded
  int32_t soundHandle[kSoundCount] = {};       // 0 = not loaded
  int32_t musicA = 0;
  int32_t musicB = 0;
  int32_t jingle = 0;
  // images\system.bmp itself, kept so that it is released with the match's graphics.
  int32_t systemSheet = 0;
};

// The item the actor has in hand; null while carriedKind is 0 (carriedItem may still
// name an item thrown or dropped since, even another player's) or for an index out of
// range.
const Item* CarriedItemOf(const EventAbstract& match, const Actor& actor);
Item* CarriedItemOf(EventAbstract& match, const Actor& actor);

// wexla.dat: the options and the four key maps in one 144-byte little-endian record.
// Reading applies it only when all 144 bytes of a regular file are there and the tag is
// 41; a player's key map that no pad could work is replaced by the default. Writing goes
// through a temporary file beside the file (beside a link's target, so a link stays a
// link), so a failed write leaves the old file; where no temporary can be made it writes
// the file in place. A file that exists but cannot be read is never written over: it may
// hold the player's maps. The settings in memory stand whatever happens; a failed write
// says so on standard error.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/records.h"

constexpr const char* kSettingsFile = "wexla.dat";
constexpr size_t kSaveRecordSize = 144;
constexpr int16_t kSaveRecordTag = 41;

struct SaveRecord {
  int16_t tag;
  int16_t difficulty;
  int16_t windowScale;
  int16_t cpuDialogue;
  int16_t showShadows;
  int16_t showDamage;
  int32_t reserved;  // never read, written as zeros
  KeyMap keyMaps[4];
};

using SaveBytes = std::array<uint8_t, kSaveRecordSize>;

// False (and the record untouched) unless size >= 144 and the tag is 41; bytes past the
// record are ignored.
bool DecodeSaveRecord(const uint8_t* bytes, size_t size, SaveRecord& record);
SaveBytes EncodeSaveRecord(const SaveRecord& record);

SaveRecord MakeSaveRecord(const GameSettings& settings);
// No range test: a difficulty of 9 is taken as it is; the start-up scale is limited
// only when the window opens.
void ApplySaveRecord(const SaveRecord& record, GameSettings& settings, double& startupScale);

// True when every game button maps to exactly one bit a pad can report. Two buttons may
// share a bit: the key configuration takes whatever is pressed on a row, so such a map
// is one the game itself writes.
bool KeyMapIsSound(const KeyMap& map);

// Decode and apply; true when a record was applied. A player whose map is not sound gets
// the default map and, unless `name` is null, standard error says so once, naming the
// file as `name`; the record's other fields are taken all the same.
bool ReadSettingsBytes(const uint8_t* bytes, size_t size, GameSettings& settings,
                       double& startupScale, const char* name = kSettingsFile);

// The file must be a regular file that opens for reading and writing; it is never
// created here.
bool ReadSettingsFile(GameSettings& settings, double& startupScale,
                      const char* path = kSettingsFile);
bool WriteSettingsFile(const GameSettings& settings, const char* path = kSettingsFile);

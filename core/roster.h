// The fixed roster: teams, characters, their attributes, abilities and lines.
#pragma once

#include <cstdint>
#include <string>

constexpr int kRosterSize = 59;          // named characters 0..58
constexpr int16_t kRosterUnnamed = 59;   // placeholder, never offered
constexpr int16_t kRosterRandom = 60;    // the random pick before it is resolved
constexpr int kAttributeWords = 34;
constexpr int kAbilityCodesPerCharacter = 5;
constexpr int kTeamCount = 8;
constexpr int kDialogueLines = 20;

// Word indices of CharacterAttributes. Words 0..12 depend on captain or member slot,
// words 13..33 are shared.
enum AttributeWord {
  kAttrBaseVitality = 0,
  kAttrToughness = 1,
  kAttrParry = 2,
  kAttrDownTime = 3,
  kAttrSpeed = 4,
  kAttrJump = 5,
  kAttrHoldPower = 6,
  kAttrAttackA = 7,
  kAttrAttackB = 8,
  kAttrItemAttack = 9,
  kAttrThrowPower = 10,
  kAttrShotPower = 11,
  kAttrSelectRating = 12,
  kAttrRecoveryClass = 13,
  kAttrGrabStrength = 14,
  kAttr15 = 15,
  kAttrShotStyle = 16,
  kAttrCpuStyle = 17,
  kAttrCpuParams = 18,  // 18..23
  kAttrRaceAttrs = 24,  // 24..30
  kAttrDefence = 31,
  kAttrFavouriteItemKind = 32,
  kAttrAltShotStyle = 33,
};

struct CharacterAttributes {
  int16_t words[kAttributeWords];
};

// Full team name: 0..7 the fixed teams, 11..14 the player teams, else empty.
std::u16string GetTeamName(int16_t team);
// The exhibition menu's shorter form (differs for teams 1, 3 and 5).
std::u16string GetTeamShortName(int16_t team);
// 0..58 the names, 60 "らんだむ", anything else "？？？".
std::u16string GetCharacterName(uint32_t roster);
// Slot 0, 1 (or below) reads the captain table, 2..5 the member table. Outside 0..58
// the record is all zero. Roster 44 draws one of three variants on every call.
void LoadCharacterAttributes(int16_t roster, CharacterAttributes& out, int16_t slot);

// Common codes, then (captain slots) the captain codes; unused entries 0.
void GetAbilityCodes(int16_t codes[kAbilityCodesPerCharacter], int16_t slot, int16_t roster);
// The twenty situation lines of a character, each starting with "「": its base set,
// then its own lines over some slots.
void LoadDialogueLines(std::u16string lines[kDialogueLines], int16_t roster);
// Base sets 1..7 and which one a roster index starts from (7 outside 1..58).
int16_t DialogueSetOf(int16_t roster);
void LoadDialogueSet(std::u16string lines[kDialogueLines], int16_t set);

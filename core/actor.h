// The per-player record of a match and of the menu screens. A plain value: copies
// share the graphic handles, and only ReleaseGraphics frees them.
#pragma once

#include <cstdint>
#include <deque>
#include <span>
#include <string>

#include "core/roster.h"

struct Item;

// A direction as on a numeric keypad: 1 down-left ... 5 neutral ... 9 up-right.
using DirectionCode = int32_t;

// The CPU plan of a player with a move under way: no plan of its own, the CPU only
// reacts until the next choice. Every mode's plans leave this value free.
constexpr int16_t kPlanMoveUnderWay = 99;
// The CPU plan of waiting out the plan timer; the next choice comes when it runs out.
// Every mode gives plan 1 this meaning.
constexpr int16_t kPlanWait = 1;

// Order of the Actor's button words (not the KeyMap order).
enum ActorButton {
  kButtonA = 0,
  kButtonB,
  kButtonUp,
  kButtonDown,
  kButtonRight,
  kButtonLeft,
  kButtonStart,
  kButtonSelect,
};

// Index into statModifiers.
enum StatModifierIndex {
  kModToughness = 0,
  kModDownTime,
  kModSpeed,
  kModJump,
  kModAttackA,
  kModAttackB,
  kModItemAttack,
  kModThrowPower,
  kModShotPower,
};

// Values of a StatModifier.
enum StatModifier : int16_t { kStatNormal = 0, kStatLowered = 1, kStatRaised = 2, kStatMaximum = 3 };

constexpr int kAbilityFlagCount = 132;
constexpr int kBodyFrameCount = 120;
constexpr size_t kDirectionHistoryLength = 60;
constexpr int16_t kNoPlayer = 9;    // heldPlayer / linkedPlayer
constexpr int16_t kNoAttacker = 8;  // lastAttacker

struct Actor {
  // Identity and attributes
  int16_t rosterIndex;
  int16_t lineupSlot;
  std::u16string name;
  int16_t baseVitality;
  int16_t parry;
  int16_t toughness;
  int16_t downTime;
  int16_t speed;
  int16_t jump;
  int16_t holdPower;
  int16_t attackA;
  int16_t attackB;
  int16_t itemAttack;
  int16_t throwPower;
  int16_t defence;
  int16_t recoveryClass;
  int16_t grabStrength;
  int16_t attr15;
  int16_t shotStyle;
  int16_t altShotStyle;
  int16_t shotPower;
  uint8_t abilities[kAbilityFlagCount];
  int16_t leaderClass;
  int16_t favouriteItemKind;
  int16_t raceAttrs[7];
  int16_t playerIndex;
  int16_t side;
  int16_t cpuStyle;
  int16_t cpuParams[6];
  int16_t selectRating;
  int16_t cpuChoiceTables[5][8];
  std::u16string dialogueLines[kDialogueLines];

  // Position, motion and state
  int16_t x, y, z;
  double vx, vy, vz;
  int16_t facing;
  int16_t actionState;
  int16_t dashing;
  int16_t raisedBox;
  int16_t vitality;
  int16_t carriedItem;
  int16_t carriedKind;
  int16_t heldPlayer;
  int16_t linkedPlayer;
  int16_t lastAttacker;
  int16_t mayHit[3];
  double impact, stun, pendingDamage, knockVx, knockVz;
  int32_t stateFrame;
  int16_t downCounter;
  int16_t powerTimer;
  int16_t poisonTimer, invincibleTimer, blindTimer, missTimer;
  int16_t chargeLevel;
  int16_t guardTimer;
  int16_t statusTimer;
  int16_t breath;
  int16_t statusCharges;
  int16_t specialShots;
  int16_t liveShots;
  int16_t bonusShots;
  uint8_t shotVariant;
  uint8_t invisible;
  uint8_t boosted;
  uint8_t copiedAttributes;
  int16_t statModifiers[9];
  int16_t buttons[8];
  int16_t prevButtons[8];
  int32_t faceGraphics[4];
  int32_t bodyFrames[kBodyFrameCount];

  // CPU memory and history
  int16_t cpuTarget;
  // kPlanMoveUnderWay, or one of the mode's own plans.
  int16_t cpuPlan;
  int16_t cpuPlanTimer;
  int16_t cpuMood;
  int16_t cpuMoodTimer;
  uint8_t cpuFlag;
  int16_t damageFrom[4];
  std::deque<DirectionCode> directionHistory;  // newest first, at most 60

  Actor();
  Actor(const Actor&) = default;
  Actor& operator=(const Actor&) = default;
  ~Actor() = default;

  // Fills the record from the roster; the caller sets vitality, position and state.
  void SetUpCharacter(int32_t frontFaces, int32_t sideFaces, int32_t rearFaces, int32_t backFaces,
                      int16_t roster, int16_t slot);
  // team: 0..7 fixed teams, 11..14 player teams; anything else loads nothing.
  void LoadFightingBodySheet(int16_t team);
  void LoadRaceBodySheet(int16_t team);
  void LoadDanmakuBodySheet(int16_t team);
  void ReleaseGraphics();

  // By value: the source may be this very record.
  void CopyEffectiveAttributes(Actor source);
  void ReloadAttributes();
  void SetCpuChoiceTables();

  void ResetToStanding();
  void Land();
  void EnterState(int16_t state);

  int16_t GetEffectiveToughness() const;
  int16_t GetEffectiveDownTime() const;
  int16_t GetEffectiveSpeed() const;
  int16_t GetEffectiveJump() const;
  int16_t GetEffectiveAttackA() const;
  int16_t GetEffectiveAttackB() const;
  int16_t GetEffectiveItemAttack() const;
  int16_t GetEffectiveThrowPower() const;
  int16_t GetEffectiveShotPower() const;

  // Out-of-range line numbers give an empty line.
  std::u16string GetDialogueLine(int16_t line) const;
  std::u16string GetName() const { return name; }

  void SetVelocityX(double v) { vx = v; }
  void SetVelocityY(double v) { vy = v; }
  void SetVelocityZ(double v) { vz = v; }
  // Stores the value clamped to 0..255 and returns it.
  int16_t SetHp(int value);
  void RefillBreath();
  void SetPendingDamage(double damage) { pendingDamage = damage; }
  // Indices outside 0..3 are ignored.
  void AddDamageFrom(int16_t player, int16_t amount);
  int16_t GetSpriteLeft() const { return static_cast<int16_t>(x - 24); }
  int16_t GetSpriteTop() const { return static_cast<int16_t>(y - 48); }

  // Press edges of the last sample (core/input.cpp).
  bool PressedA() const;
  bool PressedB() const;
  bool PressedStart() const;
  bool PressedSelect() const;
  bool PressedLeft() const;
  bool PressedRight() const;
  bool PressedUp() const;
  bool PressedDown() const;
  bool PressedAB() const;  // A and B both newly pressed in the same sample

  // Drawing (core/body_frame.cpp, core/actor_drawing.cpp). frame is the match's frame
  // count, scroll the camera x. A cell index beyond the table draws nothing.
  void DrawBodyFrame(uint32_t frame, int16_t scroll, int16_t variant, int16_t pose) const;
  void Draw(const Item& carried, std::span<const int32_t> cells, uint32_t frame,
            int16_t scroll) const;

 private:
  void StoreReloadableWords(const CharacterAttributes& attrs);
  void SetAbilityFlags(int16_t slot, int16_t roster);
};

inline Actor CopyActor(const Actor& source) { return source; }
inline Actor& AssignActor(Actor& destination, const Actor& source) {
  destination = source;
  return destination;
}

// Rule A (values 0..3) and rule B (values 1..14) of the status modifiers; the affinity
// form of rule B applies to item attack and throw power with the favourite item.
int16_t ApplyModifierA(int16_t value, int16_t modifier);
int16_t ApplyModifierB(int16_t value, int16_t modifier);
int16_t ApplyModifierAffinity(int16_t value, int16_t modifier);

/*
 * Keeps one player's record: it is filled from the roster tables, altered by status modifiers and
 * copies, and moved between action states. SetUpCharacter and ReloadAttributes load the same
 * attribute words through StoreReloadableWords, and both end by rebuilding the CPU choice tables,
 * which depend on the style just stored. The stored attributes stay raw; the GetEffective methods
 * apply statModifiers on each call. CopyEffectiveAttributes writes another record's effective
 * values over the raw ones, and ReloadAttributes brings back the words it stores, using
 * rosterIndex and lineupSlot, which the copy leaves alone.
 */
#include "core/actor.h"

#include <cmath>
#include <cstdio>

#include "core/action_state.h"
#include "platform/platform.h"

namespace {

constexpr int kFaceCell = 48;

// Cumulative percentage bounds of the CPU's five choice tables, by play style.
const int16_t kDefaultChoiceTables[5][8] = {
    {30, 40, 45, 0, 55, 70, 80, 90},
    {10, 12, 17, 30, 70, 75, 85, 90},
    {40, 50, 50, 50, 50, 75, 85, 90},
    {10, 10, 20, 30, 70, 80, 85, 90},
    {10, 20, 25, 30, 45, 50, 55, 80},
};
// Indexed directly by cpuStyle. The empty entries 0 and 3 keep the later styles at their own
// index; they hold zeros, and SetCpuChoiceTables takes the default tables for those styles
// instead.
const int16_t kStyleChoiceTables[8][5][8] = {
    {},  // 0: the default tables
    {
        {10, 60, 0, 0, 0, 0, 90, 0},
        {0, 0, 0, 5, 70, 0, 85, 90},
        {5, 10, 0, 0, 0, 0, 40, 90},
        {0, 0, 5, 30, 70, 0, 85, 90},
        {20, 0, 0, 0, 0, 30, 50, 55},
    },
    {
        {35, 65, 0, 0, 70, 75, 85, 90},
        {3, 5, 0, 15, 65, 75, 85, 90},
        {45, 70, 0, 0, 0, 75, 85, 90},
        {0, 0, 15, 30, 65, 75, 85, 90},
        {10, 0, 0, 25, 30, 35, 45, 80},
    },
    {},  // 3: the default tables
    {
        {20, 0, 30, 0, 55, 0, 0, 80},
        {15, 20, 35, 40, 65, 75, 85, 90},
        {20, 0, 30, 0, 60, 70, 0, 80},
        {20, 25, 40, 50, 70, 85, 90, 90},
        {0, 20, 25, 35, 50, 0, 0, 80},
    },
    {
        {20, 0, 35, 50, 0, 0, 0, 60},
        {15, 45, 60, 70, 90, 0, 0, 0},
        {20, 0, 30, 40, 0, 0, 0, 70},
        {20, 35, 45, 70, 90, 0, 0, 0},
        {0, 35, 40, 60, 75, 0, 0, 80},
    },
    {
        {30, 35, 40, 0, 45, 55, 0, 85},
        {10, 15, 40, 45, 75, 80, 85, 90},
        {10, 35, 0, 0, 0, 40, 75, 90},
        {0, 0, 25, 40, 70, 80, 85, 90},
        {0, 0, 0, 50, 0, 0, 0, 80},
    },
    {
        {10, 30, 0, 0, 0, 40, 80, 90},
        {0, 30, 0, 35, 55, 0, 75, 90},
        {10, 30, 0, 0, 0, 45, 80, 90},
        {0, 30, 35, 55, 65, 0, 75, 90},
        {0, 30, 35, 40, 0, 0, 60, 80},
    },
};

// Slots 0 and 1 get a class from 2 to 4 and later slots get 1, whatever the character. Roster 6 in
// slot 1 gives 4, the same character in slot 2 gives 1.
int16_t LeaderClassFor(int16_t roster, int16_t slot) {
  if (slot > 1) return 1;
  if (roster == 0) return 3;
  if (roster == 6) return 4;
  return 2;
}

// Sheet 1..8 for a team number, 0 for none.
int BodySheetFor(int16_t team) {
  if (team >= 0 && team <= 7) return team + 1;
  // Player teams share the first four sheets with the fixed teams: team 11 gives sheet 1, as team
  // 0 does, and team 14 gives sheet 4.
  if (team >= 11 && team <= 14) return team - 10;
  return 0;
}

}  // namespace

// Lowered and maximum ignore the stored value; raised adds to it, so 2 becomes 3. A modifier
// outside the enum falls into the default and counts as maximum.
int16_t ApplyModifierA(int16_t value, int16_t modifier) {
  switch (modifier) {
    case kStatNormal: return value;
    case kStatLowered: return 0;
    case kStatRaised: return static_cast<int16_t>(value + 1);
    default: return 3;
  }
}

// Same scheme as rule A on the wider scale: 7 stays 7, drops to 1, rises to 11 or is set to 14.
int16_t ApplyModifierB(int16_t value, int16_t modifier) {
  switch (modifier) {
    case kStatNormal: return value;
    case kStatLowered: return 1;
    case kStatRaised: return static_cast<int16_t>(value + 4);
    default: return 14;
  }
}

// Rule B times 1.3, rounded up: 7 gives 9.1 and so 10, and raised (7 + 4) * 1.3 = 14.3 gives 15.
// The fixed results follow from it too: rule B's 1 becomes 2 and its 14 becomes 19.
int16_t ApplyModifierAffinity(int16_t value, int16_t modifier) {
  switch (modifier) {
    case kStatNormal: return static_cast<int16_t>(std::ceil(value * 1.3));
    case kStatLowered: return 2;
    case kStatRaised: return static_cast<int16_t>(std::ceil((value + 4) * 1.3));
    default: return 19;
  }
}

// Graphic handles must start at 0, because SetUpCharacter releases every face handle that is not
// 0. The player links start at their "none" values since 0 is a real player index.
Actor::Actor()
    : rosterIndex(0), lineupSlot(0), name(u"おなまえ"), baseVitality(0), parry(0), toughness(0),
      downTime(0), speed(0), jump(0), holdPower(0), attackA(0), attackB(0), itemAttack(0),
      throwPower(0), defence(0), recoveryClass(0), grabStrength(0), attr15(0), shotStyle(3),
      altShotStyle(3), shotPower(8), abilities{}, leaderClass(1), favouriteItemKind(0),
      raceAttrs{}, playerIndex(0), side(0), cpuStyle(0), cpuParams{}, selectRating(0),
      cpuChoiceTables{}, x(0), y(0), z(0), vx(0), vy(0), vz(0), facing(1),
      actionState(ActionState::Out), dashing(0), raisedBox(0), vitality(0), carriedItem(0),
      carriedKind(0), heldPlayer(kNoPlayer), linkedPlayer(kNoPlayer), lastAttacker(kNoAttacker),
      mayHit{}, impact(0), stun(0), pendingDamage(0), knockVx(0), knockVz(0), stateFrame(0),
      downCounter(0), powerTimer(0), poisonTimer(0), invincibleTimer(0), blindTimer(0),
      missTimer(0), chargeLevel(0), guardTimer(0), statusTimer(0), breath(0), statusCharges(0),
      specialShots(0), liveShots(0), bonusShots(2), shotVariant(0), invisible(0), boosted(0),
      copiedAttributes(0), statModifiers{}, buttons{1, 1, 1, 1, 1, 1, 1, 1}, prevButtons{},
      faceGraphics{}, bodyFrames{}, cpuTarget(0), cpuPlan(0), cpuPlanTimer(0), cpuMood(0),
      cpuMoodTimer(0), cpuFlag(0), damageFrom{} {
  // baseVitality is still 0 here, so a new record has no vitality until the caller sets it after
  // SetUpCharacter.
  vitality = baseVitality;
}

void Actor::SetUpCharacter(int32_t frontFaces, int32_t sideFaces, int32_t rearFaces,
                           int32_t backFaces, int16_t roster, int16_t slot) {
  CharacterAttributes attrs;
  LoadCharacterAttributes(roster, attrs, slot);
  const int16_t* w = attrs.words;

  rosterIndex = roster;
  lineupSlot = slot;
  name = GetCharacterName(static_cast<uint32_t>(roster));

  // The words the attribute reload leaves alone, then the ones it restores.
  baseVitality = w[kAttrBaseVitality];
  parry = w[kAttrParry];
  holdPower = w[kAttrHoldPower];
  // Entry 5 is loaded here alone; the reload and the attribute copy handle entries 0 to 4.
  cpuParams[5] = w[kAttrCpuParams + 5];
  for (int k = 0; k < 7; ++k) raceAttrs[k] = w[kAttrRaceAttrs + k];
  favouriteItemKind = w[kAttrFavouriteItemKind];
  StoreReloadableWords(attrs);

  // Reads raceAttrs[3], so it has to come after the loop that fills raceAttrs.
  RefillBreath();
  statusCharges = slot <= 1 ? 5 : 3;

  // A new pick replaces the faces cut for the previous one; without this the
  // character select would leak four pictures on every cursor move.
  for (int32_t& face : faceGraphics) {
    if (face != 0) ReleaseGraphic(face, 0);
    face = 0;
  }
  // The face sheets hold six cells a row: roster 8 is column 2 of row 1, so its cell starts at
  // (96, 48).
  int cellX = (roster % 6) * kFaceCell;
  int cellY = (roster / 6) * kFaceCell;
  // Roster 29 has a second face for slots 0 and 1, at column 5 of row 9; in later slots it keeps
  // the regular cell at (240, 192).
  if (roster == 29 && slot <= 1) {
    cellX = 240;
    cellY = 432;
  }
  // This order fixes the meaning of the faceGraphics indices: 0 front, 1 side, 2 rear, 3 back.
  const int32_t sheets[4] = {frontFaces, sideFaces, rearFaces, backFaces};
  for (int k = 0; k < 4; ++k) {
    faceGraphics[k] = CutGraphic(cellX, cellY, kFaceCell, kFaceCell, sheets[k], 0);
  }

  SetAbilityFlags(slot, roster);
  leaderClass = LeaderClassFor(roster, slot);
  LoadDialogueLines(dialogueLines, roster);
  // Needs downTime from StoreReloadableWords above; a downTime of 3 starts the counter at 90.
  downCounter = static_cast<int16_t>(downTime * 30);
  cpuTarget = 0;
  cpuPlan = 0;
  cpuPlanTimer = 0;
  SetCpuChoiceTables();
}

namespace {

// A team without a sheet leaves frames as they were. Otherwise sheet 3 of the family "Cross" is
// read from images\bodyCross003.bmp as a 10 by 12 grid, which must come to kBodyFrameCount cells.
void LoadBodySheet(int32_t (&frames)[kBodyFrameCount], const char* family, int16_t team) {
  const int sheet = BodySheetFor(team);
  if (sheet == 0) return;
  char path[64];
  std::snprintf(path, sizeof path, "images\\body%s%03d.bmp", family, sheet);
  LoadGraphicTiles(path, kBodyFrameCount, 10, 12, 48, 48, frames, 0);
}

}  // namespace

// The three loaders fill the same bodyFrames, so a record holds the body pictures of one mode at a
// time.
void Actor::LoadFightingBodySheet(int16_t team) { LoadBodySheet(bodyFrames, "Kakutou", team); }
void Actor::LoadRaceBodySheet(int16_t team) { LoadBodySheet(bodyFrames, "Cross", team); }
void Actor::LoadDanmakuBodySheet(int16_t team) { LoadBodySheet(bodyFrames, "Danmaku", team); }

// Zeroing the handles reaches this record only. Copies made earlier keep the old numbers, so
// release once, when no copy is going to draw any more.
void Actor::ReleaseGraphics() {
  for (int32_t& face : faceGraphics) {
    ReleaseGraphic(face, 0);
    face = 0;
  }
  for (int32_t& frame : bodyFrames) {
    ReleaseGraphic(frame, 0);
    frame = 0;
  }
}

// The source's modifiers, and its bonus for a favourite item in hand, are worked into the numbers
// stored here. This record's own statModifiers are not touched, so they act on top: a copied
// attackA of 11 with a raised modifier here reads as 15.
void Actor::CopyEffectiveAttributes(Actor source) {
  baseVitality = source.baseVitality;
  toughness = source.GetEffectiveToughness();
  downTime = source.GetEffectiveDownTime();
  speed = source.GetEffectiveSpeed();
  jump = source.GetEffectiveJump();
  attackA = source.GetEffectiveAttackA();
  attackB = source.GetEffectiveAttackB();
  shotPower = source.GetEffectiveShotPower();
  itemAttack = source.GetEffectiveItemAttack();
  throwPower = source.GetEffectiveThrowPower();
  defence = source.defence;
  recoveryClass = source.recoveryClass;
  grabStrength = source.grabStrength;
  shotStyle = source.shotStyle;
  altShotStyle = source.altShotStyle;
  cpuStyle = source.cpuStyle;
  for (int k = 0; k < 5; ++k) cpuParams[k] = source.cpuParams[k];
  for (int k = 0; k < kAbilityFlagCount; ++k) abilities[k] = source.abilities[k];
  leaderClass = source.leaderClass;
  SetCpuChoiceTables();
}

void Actor::ReloadAttributes() {
  CharacterAttributes attrs;
  LoadCharacterAttributes(rosterIndex, attrs, lineupSlot);
  StoreReloadableWords(attrs);
  // SetAbilityFlags can only switch flags on, so flags taken over from another record would
  // survive the reload without this.
  for (uint8_t& flag : abilities) flag = 0;
  SetAbilityFlags(lineupSlot, rosterIndex);
  leaderClass = LeaderClassFor(rosterIndex, lineupSlot);
  SetCpuChoiceTables();
}

void Actor::SetCpuChoiceTables() {
  // Style 0, style 3 and any number outside 1..7 use the defaults. The range test also keeps the
  // index inside kStyleChoiceTables.
  const bool ownTables = cpuStyle >= 1 && cpuStyle <= 7 && cpuStyle != 3;
  const int16_t(*tables)[8] = ownTables ? kStyleChoiceTables[cpuStyle] : kDefaultChoiceTables;
  for (int t = 0; t < 5; ++t) {
    for (int k = 0; k < 8; ++k) cpuChoiceTables[t][k] = tables[t][k];
  }
}

// Shared by set-up and reload so that both store the same words. An attribute that
// ReloadAttributes is to restore after a copy has to be stored here, not in SetUpCharacter.
void Actor::StoreReloadableWords(const CharacterAttributes& attrs) {
  const int16_t* w = attrs.words;
  toughness = w[kAttrToughness];
  downTime = w[kAttrDownTime];
  speed = w[kAttrSpeed];
  jump = w[kAttrJump];
  attackA = w[kAttrAttackA];
  attackB = w[kAttrAttackB];
  itemAttack = w[kAttrItemAttack];
  throwPower = w[kAttrThrowPower];
  shotPower = w[kAttrShotPower];
  selectRating = w[kAttrSelectRating];
  recoveryClass = w[kAttrRecoveryClass];
  grabStrength = w[kAttrGrabStrength];
  attr15 = w[kAttr15];
  shotStyle = w[kAttrShotStyle];
  cpuStyle = w[kAttrCpuStyle];
  for (int k = 0; k < 5; ++k) cpuParams[k] = w[kAttrCpuParams + k];
  defence = w[kAttrDefence];
  altShotStyle = w[kAttrAltShotStyle];
}

// Sets the flag of each of the character's codes; flags already set stay set.
void Actor::SetAbilityFlags(int16_t slot, int16_t roster) {
  int16_t codes[kAbilityCodesPerCharacter];
  GetAbilityCodes(codes, slot, roster);
  for (int16_t code : codes) {
    // Codes outside 0..131 are passed over, which keeps the write inside abilities.
    if (code >= 0 && code < kAbilityFlagCount) abilities[code] = 1;
  }
}

// Leaves vx and the position, height included, as they are; Land is the one that puts z on the
// ground.
void Actor::ResetToStanding() {
  actionState = ActionState::Stand;
  stateFrame = 0;
  vy = vz = 0;
  dashing = raisedBox = 0;
  for (int16_t& flag : mayHit) flag = 0;
  cpuPlan = 0;
  lastAttacker = kNoAttacker;
}

// Half of vx carries on as a slide, so 5 becomes 2.5. Touching the ground also refills bonusShots
// to the 2 a new record starts with; cpuPlan is not changed.
void Actor::Land() {
  actionState = ActionState::Land;
  stateFrame = 0;
  vx /= 2;
  vy = vz = 0;
  z = 0;
  dashing = raisedBox = 0;
  for (int16_t& flag : mayHit) flag = 0;
  bonusShots = 2;
}

// Unlike Land it keeps z, so a move can begin in the air, though any rise or fall stops at once.
// The plan is overwritten so that the CPU does not go on with its former plan during the move.
void Actor::EnterState(int16_t state) {
  actionState = state;
  stateFrame = 0;
  vx /= 2;
  vy = vz = 0;
  dashing = raisedBox = 0;
  for (int16_t& flag : mayHit) flag = 0;
  cpuPlan = kPlanMoveUnderWay;
  cpuPlanTimer = -1;
}

int16_t Actor::GetEffectiveToughness() const {
  return ApplyModifierA(toughness, statModifiers[kModToughness]);
}
int16_t Actor::GetEffectiveDownTime() const {
  return ApplyModifierA(downTime, statModifiers[kModDownTime]);
}
int16_t Actor::GetEffectiveSpeed() const { return ApplyModifierA(speed, statModifiers[kModSpeed]); }
int16_t Actor::GetEffectiveJump() const { return ApplyModifierA(jump, statModifiers[kModJump]); }
int16_t Actor::GetEffectiveAttackA() const {
  return ApplyModifierB(attackA, statModifiers[kModAttackA]);
}
int16_t Actor::GetEffectiveAttackB() const {
  return ApplyModifierB(attackB, statModifiers[kModAttackB]);
}
int16_t Actor::GetEffectiveItemAttack() const {
  // Kind 0 stands for empty hands, so a character with no favourite (0) must not match a player
  // who carries nothing.
  const bool favourite = favouriteItemKind != 0 && favouriteItemKind == carriedKind;
  return favourite ? ApplyModifierAffinity(itemAttack, statModifiers[kModItemAttack])
                   : ApplyModifierB(itemAttack, statModifiers[kModItemAttack]);
}
int16_t Actor::GetEffectiveThrowPower() const {
  const bool favourite = favouriteItemKind != 0 && favouriteItemKind == carriedKind;
  return favourite ? ApplyModifierAffinity(throwPower, statModifiers[kModThrowPower])
                   : ApplyModifierB(throwPower, statModifiers[kModThrowPower]);
}
int16_t Actor::GetEffectiveShotPower() const {
  return ApplyModifierB(shotPower, statModifiers[kModShotPower]);
}

std::u16string Actor::GetDialogueLine(int16_t line) const {
  if (line < 0 || line >= kDialogueLines) return std::u16string();
  return dialogueLines[line];
}

// Takes an int so that the clamp comes before the narrowing: 40000 is stored as 255, where a cast
// first would turn it negative and then into 0.
int16_t Actor::SetHp(int value) {
  if (value < 0) value = 0;
  if (value > 255) value = 255;
  vitality = static_cast<int16_t>(value);
  return vitality;
}

// From 540 for a raceAttrs[3] of 0 up by 180 a step, so 3 gives 1080. raceAttrs must be loaded
// first.
void Actor::RefillBreath() { breath = static_cast<int16_t>(raceAttrs[3] * 180 + 540); }

void Actor::AddDamageFrom(int16_t player, int16_t amount) {
  // kNoAttacker (8) and kNoPlayer (9) fall outside the range too, so damage without an attacker is
  // credited to nobody.
  if (player < 0 || player > 3) return;
  damageFrom[player] = static_cast<int16_t>(damageFrom[player] + amount);
}

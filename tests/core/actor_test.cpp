/*
 * Checks the actor record from its defaults through copying, modifiers and resets to its set-up
 * from the roster. The first tests work on bare records and need no graphics. Later ones cut faces
 * out of painted sheets: SetUpCharacter fills the record from the attribute words,
 * CopyEffectiveAttributes lays another actor's values over it, and ReloadAttributes brings most of
 * its own back. Graphic handles are shared by copies, so a test releases each set of graphics
 * through one record only.
 */
#include "core/actor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "support/headless_fixture.h"

namespace {

TEST(ActorRecord, FreshRecordHasItsDefaults) {
  const Actor a;
  EXPECT_EQ(a.name, u"おなまえ");
  EXPECT_EQ(a.actionState, 99);
  EXPECT_EQ(a.facing, 1);
  EXPECT_EQ(a.shotStyle, 3);
  EXPECT_EQ(a.altShotStyle, 3);
  EXPECT_EQ(a.shotPower, 8);
  EXPECT_EQ(a.leaderClass, 1);
  EXPECT_EQ(a.heldPlayer, 9);
  EXPECT_EQ(a.linkedPlayer, 9);
  // ResetToStanding puts this 8 back, while Land and EnterState leave the field alone.
  EXPECT_EQ(a.lastAttacker, 8);
  EXPECT_EQ(a.bonusShots, 2);
  EXPECT_EQ(a.vitality, 0);
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(a.buttons[k], 1) << "button " << k << " starts held";
    EXPECT_EQ(a.prevButtons[k], 0) << "button " << k;
  }
  for (int k = 0; k < kAbilityFlagCount; ++k) EXPECT_EQ(a.abilities[k], 0);
  EXPECT_TRUE(a.directionHistory.empty());
  EXPECT_TRUE(a.dialogueLines[0].empty());
}

TEST(ActorRecord, CopiesCarryStringsAndHistory) {
  Actor a;
  a.name = u"てすと";
  // 19 is the last index GetDialogueLine accepts, so a copy that stops short of the end shows up
  // here.
  a.dialogueLines[19] = u"「すえ」";
  a.directionHistory = {6, 5, 4};
  a.bodyFrames[119] = 42;
  a.vz = -2.5;
  const Actor b = CopyActor(a);
  EXPECT_EQ(b.name, a.name);
  EXPECT_EQ(b.dialogueLines[19], a.dialogueLines[19]);
  EXPECT_EQ(b.directionHistory, a.directionHistory);
  EXPECT_EQ(b.bodyFrames[119], 42) << "copies share the graphic handles";
  EXPECT_EQ(b.vz, -2.5);
  Actor c;
  EXPECT_EQ(&AssignActor(c, a), &c);
  EXPECT_EQ(c.directionHistory, a.directionHistory);
  // An assignment that emptied the target before reading the source would lose the name and the
  // history here.
  AssignActor(c, c);
  EXPECT_EQ(c.name, u"てすと") << "self-assignment leaves the record as it was";
  EXPECT_EQ(c.directionHistory.size(), 3u);
}

// The clamp has to come before the value is narrowed: cut to a byte first, 300 would turn into 44
// and -5 into 251. The return value is the stored one, not the one asked for.
TEST(ActorRecord, SetHpClampsToAByte) {
  struct Case {
    int in, out;
  };
  for (const Case c : {Case{300, 255}, Case{-5, 0}, Case{0, 0}, Case{255, 255}, Case{128, 128}}) {
    Actor a;
    EXPECT_EQ(a.SetHp(c.in), c.out) << "SetHp(" << c.in << ")";
    EXPECT_EQ(a.vitality, c.out) << "SetHp(" << c.in << ")";
  }
}

TEST(ActorRecord, EffectiveValuesFollowTheirModifiers) {
  struct Case {
    const char* what;
    int16_t value, modifier, favourite, carried;
    // Pointers to members let one table cover many pairs of field and getter, so a new stat needs
    // only a new row.
    int16_t Actor::*set;
    int modifierIndex;
    int16_t (Actor::*get)() const;
    int16_t expected;
  };
  // Modifier 0 keeps the value, 1 drops it to a floor, 2 raises it and 3 gives a fixed maximum
  // whatever the base. The raise is 1 for speed and toughness but 4 for the attacks (9 to 13). A
  // carried favourite adds a bonus that varies with the modifier: 3 at normal (throw 7 to 10), 5
  // at maximum (14 to 19). Kinds 0 and 0 are equal yet earn no bonus, as the row without a
  // favourite shows.
  const Case cases[] = {
      {"speed normal", 3, 0, 0, 0, &Actor::speed, kModSpeed, &Actor::GetEffectiveSpeed, 3},
      {"speed lowered", 3, 1, 0, 0, &Actor::speed, kModSpeed, &Actor::GetEffectiveSpeed, 0},
      {"speed raised past 3", 3, 2, 0, 0, &Actor::speed, kModSpeed, &Actor::GetEffectiveSpeed, 4},
      {"speed maximum", 0, 3, 0, 0, &Actor::speed, kModSpeed, &Actor::GetEffectiveSpeed, 3},
      {"speed odd modifier", 1, 7, 0, 0, &Actor::speed, kModSpeed, &Actor::GetEffectiveSpeed, 3},
      {"toughness raised", 1, 2, 0, 0, &Actor::toughness, kModToughness, &Actor::GetEffectiveToughness, 2},
      {"down time lowered", 2, 1, 0, 0, &Actor::downTime, kModDownTime, &Actor::GetEffectiveDownTime, 0},
      {"jump maximum", 1, 3, 0, 0, &Actor::jump, kModJump, &Actor::GetEffectiveJump, 3},
      {"attack A raised", 9, 2, 0, 0, &Actor::attackA, kModAttackA, &Actor::GetEffectiveAttackA, 13},
      {"attack B lowered", 9, 1, 0, 0, &Actor::attackB, kModAttackB, &Actor::GetEffectiveAttackB, 1},
      {"shot power maximum", 4, 3, 0, 0, &Actor::shotPower, kModShotPower, &Actor::GetEffectiveShotPower, 14},
      {"throw favourite", 7, 0, 4, 4, &Actor::throwPower, kModThrowPower, &Actor::GetEffectiveThrowPower, 10},
      {"throw favourite lowered", 7, 1, 4, 4, &Actor::throwPower, kModThrowPower, &Actor::GetEffectiveThrowPower, 2},
      {"throw favourite raised", 7, 2, 4, 4, &Actor::throwPower, kModThrowPower, &Actor::GetEffectiveThrowPower, 15},
      {"throw favourite maximum", 7, 3, 4, 4, &Actor::throwPower, kModThrowPower, &Actor::GetEffectiveThrowPower, 19},
      {"throw other kind", 7, 0, 4, 5, &Actor::throwPower, kModThrowPower, &Actor::GetEffectiveThrowPower, 7},
      {"throw no favourite", 7, 3, 0, 0, &Actor::throwPower, kModThrowPower, &Actor::GetEffectiveThrowPower, 14},
      {"item favourite", 10, 0, 11, 11, &Actor::itemAttack, kModItemAttack, &Actor::GetEffectiveItemAttack, 13},
      {"item empty hands", 10, 2, 11, 0, &Actor::itemAttack, kModItemAttack, &Actor::GetEffectiveItemAttack, 14},
  };
  for (const Case& c : cases) {
    Actor a;
    a.*(c.set) = c.value;
    a.statModifiers[c.modifierIndex] = c.modifier;
    a.favouriteItemKind = c.favourite;
    a.carriedKind = c.carried;
    // The inner parentheses are needed because a call binds tighter than the member pointer
    // operator.
    EXPECT_EQ((a.*(c.get))(), c.expected) << c.what;
  }
}

TEST(ActorRecord, ResetsClearMotionAndState) {
  Actor a;
  a.actionState = 215;
  a.stateFrame = 12;
  a.vx = 3;
  a.vy = 1;
  a.vz = 2;
  a.z = 40;
  // Flags are set to 1 beforehand, since a reset that did nothing would go unseen on a fresh
  // record.
  a.dashing = a.raisedBox = 1;
  a.mayHit[0] = a.mayHit[1] = a.mayHit[2] = 1;
  a.lastAttacker = 2;
  a.bonusShots = 0;

  // Each reset gets its own copy of the same moving actor, so their differences can be compared.
  // Landing halves vx (3 to 1.5), drops z to the floor and refills the bonus shots.
  Actor landed = a;
  landed.Land();
  EXPECT_EQ(landed.actionState, 6);
  EXPECT_DOUBLE_EQ(landed.vx, 1.5);
  EXPECT_EQ(landed.z, 0);
  EXPECT_EQ(landed.vy, 0);
  EXPECT_EQ(landed.vz, 0);
  EXPECT_EQ(landed.bonusShots, 2);
  EXPECT_EQ(landed.mayHit[2], 0);
  EXPECT_EQ(landed.lastAttacker, 2);

  // Of the three resets, this is the one that keeps vx whole and forgets the last attacker. It
  // also leaves z at 40, so an actor in the air stays there.
  Actor standing = a;
  standing.cpuPlan = 7;
  standing.ResetToStanding();
  EXPECT_EQ(standing.actionState, 0);
  EXPECT_EQ(standing.stateFrame, 0);
  EXPECT_DOUBLE_EQ(standing.vx, 3) << "vx is kept";
  EXPECT_EQ(standing.z, 40);
  EXPECT_EQ(standing.dashing, 0);
  EXPECT_EQ(standing.cpuPlan, 0);
  EXPECT_EQ(standing.lastAttacker, 8);

  // Entering a state halves vx as landing does, but it marks the CPU plan as under way instead of
  // clearing it.
  Actor entered = a;
  entered.EnterState(332);
  EXPECT_EQ(entered.actionState, 332);
  EXPECT_EQ(entered.stateFrame, 0);
  EXPECT_DOUBLE_EQ(entered.vx, 1.5);
  EXPECT_EQ(entered.raisedBox, 0);
  EXPECT_EQ(entered.cpuPlan, kPlanMoveUnderWay);
  EXPECT_EQ(entered.cpuPlanTimer, -1);
  EXPECT_EQ(entered.lastAttacker, 2) << "EnterState keeps the last attacker";
}

TEST(ActorRecord, OutOfRangeIndicesAreIgnored) {
  Actor a;
  a.dialogueLines[0] = u"「はじめ」";
  a.dialogueLines[19] = u"「おわり」";
  EXPECT_EQ(a.GetDialogueLine(0), u"「はじめ」");
  EXPECT_EQ(a.GetDialogueLine(19), u"「おわり」");
  EXPECT_EQ(a.GetDialogueLine(20), u"");
  EXPECT_EQ(a.GetDialogueLine(-1), u"");
  // Damage from one player adds up, 30 + 5 = 35. Indices 4, -1 and 8 are dropped without spilling
  // into the slots next to them; 8 is also what lastAttacker holds in a fresh record.
  a.AddDamageFrom(2, 30);
  a.AddDamageFrom(2, 5);
  a.AddDamageFrom(4, 99);
  a.AddDamageFrom(-1, 99);
  a.AddDamageFrom(8, 99);
  EXPECT_EQ(a.damageFrom[0], 0);
  EXPECT_EQ(a.damageFrom[1], 0);
  EXPECT_EQ(a.damageFrom[2], 35);
  EXPECT_EQ(a.damageFrom[3], 0);
}

TEST(ActorRecord, SmallGettersAndSetters) {
  Actor a;
  a.x = 100;
  a.y = 90;
  // The position is the bottom centre of a 48 x 48 sprite: left is 100 - 24 = 76 and top is 90 -
  // 48 = 42.
  EXPECT_EQ(a.GetSpriteLeft(), 76);
  EXPECT_EQ(a.GetSpriteTop(), 42);
  a.raceAttrs[3] = 4;
  a.RefillBreath();
  EXPECT_EQ(a.breath, 4 * 180 + 540);
  a.SetVelocityX(1.25);
  a.SetVelocityY(-2);
  a.SetVelocityZ(3.5);
  a.SetPendingDamage(7.5);
  EXPECT_EQ(a.vx, 1.25);
  EXPECT_EQ(a.vy, -2);
  EXPECT_EQ(a.vz, 3.5);
  EXPECT_EQ(a.pendingDamage, 7.5);
}

// The tables are read as 40 values in a row and compared in slices of eight, so offset 8 is the
// second slice and offset 32 the fifth. Styles 3, 8, -1 and 99 fall back to the tables of style 0.
TEST(ActorRecord, ChoiceTablesByPlayStyle) {
  auto tables = [](int16_t style) {
    Actor a;
    a.cpuStyle = style;
    a.SetCpuChoiceTables();
    return std::vector<int16_t>(&a.cpuChoiceTables[0][0], &a.cpuChoiceTables[0][0] + 40);
  };
  const auto defaults = tables(0);
  EXPECT_EQ(std::vector<int16_t>(defaults.begin(), defaults.begin() + 8),
            (std::vector<int16_t>{30, 40, 45, 0, 55, 70, 80, 90}));
  EXPECT_EQ(std::vector<int16_t>(defaults.begin() + 32, defaults.end()),
            (std::vector<int16_t>{10, 20, 25, 30, 45, 50, 55, 80}));
  for (int16_t style : {3, 8, -1, 99}) EXPECT_EQ(tables(style), defaults) << "style " << style;
  for (int16_t style : {1, 2, 4, 5, 6, 7}) EXPECT_NE(tables(style), defaults) << "style " << style;
  const auto five = tables(5);
  EXPECT_EQ(std::vector<int16_t>(five.begin() + 8, five.begin() + 16),
            (std::vector<int16_t>{15, 45, 60, 70, 90, 0, 0, 0}));
  const auto seven = tables(7);
  EXPECT_EQ(std::vector<int16_t>(seven.begin() + 32, seven.end()),
            (std::vector<int16_t>{0, 30, 35, 40, 0, 0, 60, 80}));
}

// Face sheets of 6 x 10 cells, each cell one colour of its own.
class ActorSetUpTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    // 6 cells of 48 make 288 across and 10 make 480 down.
    std::vector<uint32_t> pixels(288 * 480);
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 288; ++x) pixels[y * 288 + x] = CellColour(x / 48, y / 48);
    }
    const std::string path = WriteBmpFixture("faces.bmp", 288, 480, pixels);
    // All four sheets come from the same picture, so one expected colour serves for all four faces
    // of an actor.
    for (int32_t& sheet : sheets_) sheet = LoadGraphicFile(path.c_str(), 0);
  }
  // Red reaches at most 5 * 40 = 200 and green 9 * 25 = 225, so neither spills into the next
  // channel. The steps are also wide enough to stay distinct in 16-bit colour.
  static uint32_t CellColour(int cx, int cy) { return (cx * 40) << 16 | (cy * 25) << 8 | 0x40; }
  // The top-left pixel of a face graphic as it draws.
  static uint16_t FirstPixel(int32_t face) {
    // Clearing first keeps the previous face from passing for this one if nothing gets drawn.
    ClearScreen();
    DrawGraphic(0, 0, face, 0);
    return headless::BackBuffer()[0];
  }
  // Going through MakeColor gives the expected colour the same rounding as the drawn pixel.
  static uint16_t Colour565(uint32_t rgb) {
    return static_cast<uint16_t>(MakeColor(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF));
  }
  // The caller takes over the new face graphics and has to release them.
  Actor Pick(int16_t roster, int16_t slot) {
    Actor a;
    a.SetUpCharacter(sheets_[0], sheets_[1], sheets_[2], sheets_[3], roster, slot);
    return a;
  }
  int32_t sheets_[4] = {};
};

TEST_F(ActorSetUpTest, FacesComeFromTheCharactersCell) {
  struct Case {
    int16_t roster, slot;
    int cx, cy;
  };
  // The cell is roster % 6 across and roster / 6 down: 29 gives column 5, row 4. In slots 0 and 1
  // character 29 uses the cell five rows lower, row 9, while character 0 in slot 0 stays in its
  // own.
  for (const Case c : {Case{29, 0, 5, 9}, Case{29, 1, 5, 9}, Case{29, 3, 5, 4}, Case{0, 0, 0, 0},
                       Case{7, 2, 1, 1}, Case{58, 0, 4, 9}}) {
    Actor a = Pick(c.roster, c.slot);
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(GraphicWidth(a.faceGraphics[k]), 48);
      EXPECT_EQ(FirstPixel(a.faceGraphics[k]), Colour565(CellColour(c.cx, c.cy)))
          << "roster " << c.roster << " slot " << c.slot << " face " << k << " should be cell ("
          << c.cx * 48 << ", " << c.cy * 48 << ")";
    }
    a.ReleaseGraphics();
  }
}

TEST_F(ActorSetUpTest, RepeatedSetUpKeepsOnlyOneSetOfFaces) {
  // Counted after the fixture has loaded the sheets, so only faces make a difference. If old faces
  // were kept, 20 picks would leave 80 graphics instead of 4.
  const int before = headless::LiveGraphics();
  Actor a;
  for (int16_t roster = 0; roster < 20; ++roster) {
    a.SetUpCharacter(sheets_[0], sheets_[1], sheets_[2], sheets_[3], roster, 2);
  }
  EXPECT_EQ(headless::LiveGraphics(), before + 4) << "each new pick should release the last faces";
  a.ReleaseGraphics();
  EXPECT_EQ(headless::LiveGraphics(), before);
}

TEST_F(ActorSetUpTest, SetUpFillsTheRecordFromTheRoster) {
  Actor a;
  a.vitality = 77;
  a.x = 123;
  a.actionState = 0;
  a.abilities[100] = 1;
  a.cpuPlan = 5;
  a.cpuPlanTimer = 9;
  a.cpuTarget = 2;
  a.SetUpCharacter(sheets_[0], sheets_[1], sheets_[2], sheets_[3], 12, 0);
  CharacterAttributes w;
  // The expected values come from the loader itself, so the test checks which word lands in which
  // field and survives changes to the roster data.
  LoadCharacterAttributes(12, w, 0);
  EXPECT_EQ(a.rosterIndex, 12);
  EXPECT_EQ(a.lineupSlot, 0);
  EXPECT_EQ(a.name, GetCharacterName(12));
  const std::pair<int16_t, int> fields[] = {
      {a.baseVitality, 0}, {a.toughness, 1},      {a.parry, 2},         {a.downTime, 3},
      {a.speed, 4},        {a.jump, 5},           {a.holdPower, 6},     {a.attackA, 7},
      {a.attackB, 8},      {a.itemAttack, 9},     {a.throwPower, 10},   {a.shotPower, 11},
      {a.selectRating, 12}, {a.recoveryClass, 13}, {a.grabStrength, 14}, {a.attr15, 15},
      {a.shotStyle, 16},   {a.cpuStyle, 17},      {a.cpuParams[0], 18}, {a.cpuParams[5], 23},
      {a.raceAttrs[0], 24}, {a.raceAttrs[6], 30}, {a.defence, 31},      {a.favouriteItemKind, 32},
      {a.altShotStyle, 33}};
  for (const auto& [value, word] : fields) EXPECT_EQ(value, w.words[word]) << "word " << word;
  // Word 27 is raceAttrs[3], since those attributes start at word 24; RefillBreath uses the same
  // sum.
  EXPECT_EQ(a.breath, w.words[27] * 180 + 540);
  EXPECT_EQ(a.downCounter, a.downTime * 30);
  EXPECT_EQ(a.statusCharges, 5);
  EXPECT_EQ(a.leaderClass, 2);
  for (int code : {64, 3, 65, 34, 54, 100}) EXPECT_EQ(a.abilities[code], 1) << "flag " << code;
  EXPECT_EQ(a.abilities[0], 0) << "five codes leave flag 0 alone";
  EXPECT_EQ(a.abilities[1], 0);
  std::u16string lines[kDialogueLines];
  LoadDialogueLines(lines, 12);
  for (int k = 0; k < kDialogueLines; ++k) EXPECT_EQ(a.dialogueLines[k], lines[k]);
  EXPECT_EQ(a.cpuTarget, 0);
  EXPECT_EQ(a.cpuPlan, 0);
  EXPECT_EQ(a.cpuPlanTimer, 0);
  EXPECT_EQ(a.vitality, 77) << "the callers set vitality";
  EXPECT_EQ(a.x, 123);
  a.ReleaseGraphics();
}

// In these cases slots 0 and 1 give a leader class above 1, which depends on the character, and 5
// charges. Later slots give class 1 and 3 charges.
TEST_F(ActorSetUpTest, LeaderClassAndChargesBySlot) {
  struct Case {
    int16_t roster, slot, leader, charges;
  };
  for (const Case c : {Case{0, 0, 3, 5}, Case{0, 2, 1, 3}, Case{6, 1, 4, 5}, Case{6, 5, 1, 3},
                       Case{13, 1, 2, 5}, Case{13, 4, 1, 3}}) {
    Actor a = Pick(c.roster, c.slot);
    EXPECT_EQ(a.leaderClass, c.leader) << "roster " << c.roster << " slot " << c.slot;
    EXPECT_EQ(a.statusCharges, c.charges) << "roster " << c.roster << " slot " << c.slot;
    a.ReleaseGraphics();
  }
  // Roster 60 passes through the same set-up as a real character but ends up without base
  // vitality.
  Actor random = Pick(60, 0);
  EXPECT_EQ(random.abilities[0], 1) << "no codes set flag 0";
  EXPECT_EQ(random.baseVitality, 0);
  EXPECT_EQ(random.name, u"らんだむ");
  random.ReleaseGraphics();
}

TEST_F(ActorSetUpTest, CopiedAttributesComeBackOnReload) {
  Actor own = Pick(13, 0);
  Actor other = Pick(1, 3);
  other.statModifiers[kModSpeed] = kStatRaised;
  other.statModifiers[kModAttackA] = kStatLowered;
  // Taken before the jump modifier is set, so this copy has plain values to compare with. It is
  // not released at the end, as own answers for the graphics.
  const Actor before = own;
  own.statModifiers[kModJump] = kStatMaximum;
  // The source's modifiers are worked into the numbers and stored as the receiver's base values.
  // The receiver's modifiers stay in place and act on top of them, so a raise on both sides would
  // count twice.
  own.CopyEffectiveAttributes(other);
  EXPECT_EQ(own.speed, other.speed + 1) << "takes the source's effective speed";
  EXPECT_EQ(own.attackA, 1);
  EXPECT_EQ(own.baseVitality, other.baseVitality);
  EXPECT_EQ(own.cpuStyle, other.cpuStyle);
  EXPECT_EQ(own.cpuParams[4], other.cpuParams[4]);
  EXPECT_EQ(own.cpuParams[5], before.cpuParams[5]) << "the last CPU parameter stays";
  EXPECT_EQ(own.parry, before.parry);
  EXPECT_EQ(own.name, before.name);
  EXPECT_EQ(own.abilities[53], 1);
  EXPECT_EQ(own.abilities[2], 0);
  EXPECT_EQ(own.leaderClass, 1);
  EXPECT_EQ(own.GetEffectiveJump(), 3) << "the receiver's own modifiers still apply";

  // Reloading also swaps the ability flags back: 53, which came with the copy, is cleared and the
  // character's own are set again.
  own.ReloadAttributes();
  EXPECT_EQ(own.speed, before.speed);
  EXPECT_EQ(own.attackA, before.attackA);
  EXPECT_EQ(own.cpuStyle, before.cpuStyle);
  EXPECT_EQ(own.leaderClass, 2);
  EXPECT_EQ(own.abilities[53], 0);
  for (int code : {2, 1, 65, 66}) EXPECT_EQ(own.abilities[code], 1) << "flag " << code;
  EXPECT_EQ(own.baseVitality, other.baseVitality) << "the reload leaves word 0 as copied";

  // Copying from itself changes nothing that has no modifier on it.
  Actor self = before;
  // Source and target are one record here, so values are read from the fields being overwritten.
  self.CopyEffectiveAttributes(self);
  EXPECT_EQ(self.speed, before.speed);
  EXPECT_EQ(self.throwPower, before.GetEffectiveThrowPower());
  own.ReleaseGraphics();
  other.ReleaseGraphics();
}

TEST_F(ActorSetUpTest, BodySheetsByTeam) {
  Actor a;
  // 4321 is a made-up handle that shows whether a loader wrote anything. For that reason
  // ReleaseGraphics is not called on this record.
  for (int32_t& frame : a.bodyFrames) frame = 4321;
  for (int16_t team : {8, 9, 10, 15, -1}) {
    a.LoadFightingBodySheet(team);
    a.LoadRaceBodySheet(team);
    a.LoadDanmakuBodySheet(team);
    EXPECT_EQ(a.bodyFrames[0], 4321) << "team " << team << " loads nothing";
    EXPECT_EQ(a.bodyFrames[119], 4321) << "team " << team << " loads nothing";
  }
  // The refused teams are checked above this point, so that part runs even where the sheets have
  // not been generated.
  if (!std::filesystem::exists("images/bodyKakutou002.bmp")) GTEST_SKIP() << "no generated body sheets";
  Actor own, player;
  own.LoadFightingBodySheet(1);
  player.LoadFightingBodySheet(12);
  for (int k : {0, 57, 119}) {
    // Stops the test at a failed load, before the handle is measured and drawn.
    ASSERT_GT(own.bodyFrames[k], 0);
    EXPECT_EQ(GraphicWidth(own.bodyFrames[k]), 48);
    EXPECT_EQ(GraphicHeight(own.bodyFrames[k]), 48);
    ClearScreen();
    DrawGraphic(0, 0, own.bodyFrames[k], 0);
    DrawGraphic(48, 0, player.bodyFrames[k], 0);
    const uint16_t* screen = headless::BackBuffer();
    bool same = true;
    for (int y = 0; y < 48; ++y) {
      // The back buffer is 368 pixels wide, so pixel (x, y) is at y * 368 + x and its partner in
      // the second sprite lies 48 further on.
      for (int x = 0; x < 48; ++x) same = same && screen[y * 368 + x] == screen[y * 368 + x + 48];
    }
    EXPECT_TRUE(same) << "player team 12 should wear team 1's sheet (frame " << k << ")";
  }
  own.ReleaseGraphics();
  player.ReleaseGraphics();
}

}  // namespace

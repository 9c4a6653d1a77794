/*
 * Runs the options menu and, on the same screen, the key configuration; keyConfig decides which of
 * the two Update and Draw serve. Edits go into loose fields and editedMaps while settings keeps
 * the loaded values. Key maps move into settings once every panel is confirmed, the other values
 * in StoreSettings, and the context receives them only when the screen ends with kOptionsKeep.
 * RunOptionsScene loads the context's settings over the defaults the constructor took.
 */
#include "shell/options_scene.h"

#include "core/font.h"
#include "core/input.h"
#include "platform/platform.h"
#include "shell/menu_common.h"
#include "shell/scene_runner.h"

namespace {

constexpr int16_t kRowY[kOptionsRowCount] = {48, 72, 96, 120, 144, 168, 200};
constexpr const char16_t* kRowCaptions[kOptionsRowCount] = {
    u"なんいど",         u"ＣＰＵせりふ",     u"かげのひょうじ", u"だめーじひょうじ",
    u"うぃんどうさいず", u"きーこんふぃぐ", u"おわり"};
constexpr const char16_t* kDifficultyLabels[4] = {u"１　いーじー", u"２　のーまる",
                                                  u"３　はーど", u"４　べりーはーど"};

// The keyed range of each value row: difficulty 0..3, three switches 0..1, scale 1..3.
struct ValueRange {
  int16_t low, high;
};
// Indexed by row, so the order must follow OptionsRow; only the five rows before the key
// configuration have an entry.
constexpr ValueRange kValueRanges[kRowKeyConfig] = {{0, 3}, {0, 1}, {0, 1}, {0, 1}, {1, 3}};

// Panel origins of players 1-4 on the key configuration.
constexpr int16_t kPanelX[4] = {80, 80, 220, 220};
constexpr int16_t kPanelY[4] = {90, 160, 90, 160};
constexpr const char16_t* kKeyCaptions[5] = {u"Ａぼたん", u"Ｂぼたん", u"すたーと", u"せれくと",
                                             u"けってい"};

// Pads go to the lowest player indices: with two connected, players 0 and 1 have one.
bool HasJoypad(int player) { return player < CountJoypads(); }

// Null for the key configuration and finish rows, which hold no value; HandleMenuInput
// dereferences the result only for rows up to kRowWindowScale.
int16_t* ValueOf(OptionsScreen& s, int16_t row) {
  switch (row) {
    case kRowDifficulty: return &s.difficulty;
    case kRowCpuDialogue: return &s.cpuDialogue;
    case kRowShadows: return &s.showShadows;
    case kRowDamage: return &s.showDamage;
    case kRowWindowScale: return &s.windowScale;
    default: return nullptr;
  }
}

}  // namespace

OptionsScreen::OptionsScreen(const SystemSound systemSounds[2]) {
  for (int p = 0; p < 4; ++p) actors[p].playerIndex = static_cast<int16_t>(p);
  for (int i = 0; i < 2; ++i) sounds[i] = systemSounds[i];
  LoadSettings(settings);
}

// Reopens only the panels of players with a joypad. The others keep their confirmed flag, 1 from
// the start, so Update does not wait for them; with no joypad at all the key configuration closes
// on its first Update.
void OptionsScreen::ResetKeyPanels() {
  for (int p = 0; p < 4; ++p) {
    if (HasJoypad(p)) {
      keyRow[p] = 0;
      confirmed[p] = 0;
    }
  }
}

// Values are taken over without a range check, so a foreign one stays until its row is changed.
void OptionsScreen::LoadSettings(GameSettings from) {
  settings = from;
  difficulty = settings.difficulty;
  windowScale = settings.windowScale;
  cpuDialogue = settings.cpuDialogue;
  showShadows = settings.showShadows;
  showDamage = settings.showDamage;
  for (int p = 0; p < 4; ++p) editedMaps[p] = settings.keyMaps[p];
  ResetKeyPanels();
}

// Input goes through the maps in settings, not editedMaps, so the old buttons keep working until
// every panel is confirmed.
void OptionsScreen::Update() {
  KeyMap map;
  if (keyConfig == 0) {
    SampleActorInput(actors[0], CopyKeyMap(map, settings, 0), ReadPadRecord());
    HandleMenuInput(actors[0]);
    return;
  }
  // One reading serves all four players, and the same bits feed both the mapped input and the
  // button assignment.
  const PadRecord pads = ReadPadRecord();
  for (int p = 0; p < 4; ++p) {
    SampleActorInput(actors[p], CopyKeyMap(map, settings, static_cast<int16_t>(p)), pads);
    HandleKeyConfigInput(actors[p], pads.bits[p]);
  }
  for (int p = 0; p < 4; ++p) {
    if (confirmed[p] == 0) return;
  }
  keyConfig = 0;
  // Readies the panels for the next visit. The maps copied below still reach the context only if
  // the menu is then left with kOptionsKeep.
  ResetKeyPanels();
  for (int p = 0; p < 4; ++p) settings.keyMaps[p] = editedMaps[p];
}

void OptionsScreen::HandleMenuInput(Actor player) {
  auto moveTo = [this](int16_t target) {
    row = target;
    sounds[kSoundCursor].request = 1;
  };
  const int16_t up = static_cast<int16_t>(row == 0 ? kRowFinish : row - 1);
  const int16_t down = static_cast<int16_t>(row == kRowFinish ? 0 : row + 1);

  // One action per frame, and a value change wins over moving the cursor. A steps the value up
  // just as right does; B jumps to the finish row, where another B discards.
  if (row <= kRowWindowScale) {
    int16_t* value = ValueOf(*this, row);
    const ValueRange range = kValueRanges[row];
    if (player.PressedA() || player.PressedRight()) {
      *value = StepWrapped(*value, +1, range.low, range.high);
      sounds[kSoundCursor].request = 1;
    } else if (player.PressedLeft()) {
      *value = StepWrapped(*value, -1, range.low, range.high);
      sounds[kSoundCursor].request = 1;
    } else if (player.PressedUp()) {
      moveTo(up);
    } else if (player.PressedDown()) {
      moveTo(down);
    } else if (player.PressedB()) {
      moveTo(kRowFinish);
    }
    return;
  }

  if (player.PressedUp()) {
    moveTo(up);
  } else if (player.PressedDown()) {
    moveTo(down);
  } else if (player.PressedA()) {
    sounds[kSoundDecide].request = 1;
    if (row == kRowKeyConfig) {
      keyConfig = 1;
    } else {
      result = kOptionsKeep;
    }
  } else if (player.PressedB()) {
    if (row == kRowKeyConfig) {
      moveTo(kRowFinish);
    } else {
      // Key maps confirmed earlier are dropped too, since StoreSettings is not called for this
      // result.
      result = kOptionsDiscard;
    }
  }
}

// The cursor moves before the buttons are looked at, so a button pressed together with down is
// assigned to the new row. On the confirm row nothing is assigned, and A as mapped before the edit
// closes the panel.
void OptionsScreen::HandleKeyConfigInput(Actor player, int pad) {
  const int p = player.playerIndex;
  if (confirmed[p] != 0) return;
  if (player.PressedUp()) {
    keyRow[p] = keyRow[p] == 0 ? kKeyRowConfirm : static_cast<int16_t>(keyRow[p] - 1);
  } else if (player.PressedDown()) {
    keyRow[p] = keyRow[p] == kKeyRowConfirm ? 0 : static_cast<int16_t>(keyRow[p] + 1);
  }
  if (keyRow[p] < kKeyRowConfirm) {
    // Buttons only, lowest first: the directions cannot be assigned.
    for (int32_t bit = 0x10; bit <= 0x8000; bit <<= 1) {
      // The lowest set bit wins: 0x30 assigns 0x10.
      if ((pad & bit) != 0) {
        editedMaps[p].buttonBits[keyRow[p]] = bit;  // rows 0-3 are A, B, start, select
        break;
      }
    }
  } else if (player.PressedA()) {
    confirmed[p] = 1;
    sounds[kSoundDecide].request = 1;
  }
}

// The loose fields go back into settings first; the key maps are already there from Update, and
// whatever this screen does not edit passes through as loaded.
void OptionsScreen::StoreSettings(GameSettings& out) {
  settings.difficulty = difficulty;
  settings.windowScale = windowScale;
  settings.cpuDialogue = cpuDialogue;
  settings.showShadows = showShadows;
  settings.showDamage = showDamage;
  out = settings;
}

void OptionsScreen::FlushSounds() { FlushSystemSounds(sounds); }

std::u16string FormatPadBit(int32_t mask) {
  static constexpr const char16_t* kNumbers[12] = {u"１", u"２", u"３", u"４", u"５", u"６",
                                                   u"７", u"８", u"９", u"１０", u"１１", u"１２"};
  for (int n = 1; n <= 12; ++n) {
    // Button 3 is 0x10 << 2, or 0x40; a mask with two bits set, such as 0x30, matches none.
    if (mask == (0x10 << (n - 1))) return kNumbers[n - 1];
  }
  return u"";
}

std::u16string OptionsRowCaption(int16_t row) {
  return InRange(row, 0, kOptionsRowCount - 1) ? kRowCaptions[row] : u"";
}

std::u16string OptionsValueText(const OptionsScreen& s, int16_t row) {
  switch (row) {
    case kRowDifficulty:
      return InRange(s.difficulty, 0, 3) ? kDifficultyLabels[s.difficulty] : u"";
    case kRowCpuDialogue:
      return s.cpuDialogue == 1 ? u"あり" : s.cpuDialogue == 0 ? u"なし" : u"";
    case kRowShadows:
    case kRowDamage: {
      const int16_t v = row == kRowShadows ? s.showShadows : s.showDamage;
      return v == 1 ? u"する" : v == 0 ? u"しない" : u"";
    }
    case kRowWindowScale: {
      // The figure's cell, a blank cell, then the unit: as the number and "ばい" at +16.
      // Four is never offered, but one read from the file shows until it is changed.
      static constexpr const char16_t* kScales[4] = {u"１　ばい", u"２　ばい", u"３　ばい",
                                                     u"４　ばい"};
      return InRange(s.windowScale, 1, 4) ? kScales[s.windowScale - 1] : u"";
    }
    default:
      return u"";
  }
}

void OptionsScreen::Draw() const {
  const int32_t* glyphs = settings.fontGlyphs;
  PaintBox(0, 0, 368, 272, MakeColor(48, 80, 128), 1);
  if (keyConfig == 0) {
    DrawFontString(u"おぷしょん", 148, 24, glyphs);
    for (int16_t r = 0; r < kOptionsRowCount; ++r) {
      DrawFontString(kRowCaptions[r], 80, kRowY[r], glyphs);
      // A value outside its row's range (from a foreign settings file) shows nothing.
      DrawFontString(OptionsValueText(*this, r), 184, kRowY[r], glyphs);
    }
    DrawFontString(kArrowText, 72, kRowY[InRange(row, 0, kRowFinish) ? row : 0], glyphs);
    return;
  }

  DrawFontString(u"きーこんふぃぐ", 128, 32, glyphs);
  for (int p = 0; p < 4; ++p) {
    const int16_t x = kPanelX[p];
    const int16_t y = kPanelY[p];
    DrawFontString(PlayerLabel(p), static_cast<int16_t>(x - 8), static_cast<int16_t>(y - 15),
                   glyphs);
    for (int k = 0; k < 5; ++k) {
      DrawFontString(kKeyCaptions[k], x, static_cast<int16_t>(y + 10 * k), glyphs);
    }
    // The maps being edited are shown, so a new button appears before it takes effect. The fifth
    // caption, the confirm row, has no button beside it.
    for (int k = 0; k < 4; ++k) {
      DrawFontString(FormatPadBit(editedMaps[p].buttonBits[k]), static_cast<int16_t>(x + 40),
                     static_cast<int16_t>(y + 10 * k), glyphs);
    }
    if (confirmed[p] != 0) {
      DrawFontString(u"ＯＫ", static_cast<int16_t>(x - 20), static_cast<int16_t>(y + 40), glyphs);
    } else {
      DrawFontString(kArrowText, static_cast<int16_t>(x - 10),
                     static_cast<int16_t>(y + 10 * keyRow[p]), glyphs);
    }
  }
  DrawFontString(u"げーむぱっど　せつぞくすう　", 55, 230, glyphs);
  DrawNumber(CountJoypads(), 167, 230, glyphs);
}

int16_t RunOptionsScene(SceneContext& context) {
  OptionsScreen screen(context.systemSounds);
  screen.LoadSettings(context.settings);
  return RunMenuScene(context, screen, SceneEscape::kLeaves,
                      [](OptionsScreen& s, SceneContext& c, int16_t outcome) {
                        if (outcome == kOptionsKeep) s.StoreSettings(c.settings);
                      });
}

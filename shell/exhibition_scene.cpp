/*
 * Runs the menu that sets up an exhibition: players and mode, rules, options, a confirm row, then
 * the teams. Update sends player 1's input to HandleRuleInput in the rule states and afterwards
 * gives each human's input to teamEdit, with stepDone marking the move onward from either half.
 * The rules are edited in copies held per mode, and Finish writes them back with the teams. Items
 * and gauges are then derived from the final lineups, and RunExhibitionScene sets the match count
 * last.
 */
#include "shell/exhibition_scene.h"

#include "core/font.h"
#include "core/input.h"
#include "core/roster.h"
#include "platform/platform.h"
#include "shell/menu_common.h"
#include "shell/scene_runner.h"
#include "shell/scenes.h"

namespace {

// Indexed by mode, so the order must agree with the mode constants.
constexpr const char16_t* kModeNames[4] = {u"かちぬきかくとう", u"くろすかんとりー",
                                           u"てんがいわりきょうそう", u"ですだんまくごっこ"};
// Indexed by pairing number: 0 to 6 are the two-sided pairings and 7 to 12 the three-sided ones.
// PairingStep and SidesOfPairing rely on that split, so a new entry means changing their ranges
// too.
constexpr const char16_t* kPairingTexts[13] = {
    u"１２　ＶＳ　３４",         u"１３　ＶＳ　２４",         u"１４　ＶＳ　２３",
    u"１　ＶＳ　２３４",         u"２　ＶＳ　１３４",         u"３　ＶＳ　１２４",
    u"４　ＶＳ　１２３",         u"１２　ＶＳ　３　ＶＳ　４", u"１３　ＶＳ　２　ＶＳ　４",
    u"１４　ＶＳ　２　ＶＳ　３", u"１　ＶＳ　２３　ＶＳ　４", u"１　ＶＳ　２４　ＶＳ　３",
    u"１　ＶＳ　２　ＶＳ　３４"};

// Cursor rows of the rule states, by state 2..5.
constexpr int16_t kPlayersModeY[2] = {48, 64};
constexpr int16_t kRulesY[4] = {88, 104, 120, 136};
constexpr int16_t kOptionsY[3] = {168, 184, 200};
constexpr int16_t kConfirmY = 240;

// Where each music choice's label sits; the arrow goes 8 pixels left of it.
struct Spot {
  int16_t x, y;
};
// The index is the stored music choice, shared with kMusicLabels; reordering either table would
// change what a saved choice appears to be.
constexpr Spot kMusicSpots[8] = {{168, 136}, {192, 136}, {216, 136}, {240, 136},
                                 {264, 136}, {168, 144}, {192, 144}, {224, 144}};
constexpr const char16_t* kMusicLabels[8] = {u"１", u"２", u"３", u"４", u"５", u"９", u"なし", u"？"};

void Request(SystemSound sounds[2], int which) { sounds[which].request = 1; }

// Steps of ten wrap within 1 to 99 and skip 0: 95 becomes 105 and then 5, while 90 becomes 100,
// then 0, and is shown as 1.
int16_t MatchesRight(int16_t value, bool tens) {
  if (!tens) return StepWrapped(value, +1, 1, 99);
  int next = value + 10;
  if (next > 99) next -= 100;
  return static_cast<int16_t>(next == 0 ? 1 : next);
}

// The mirror of MatchesRight: 5 becomes -5 and then 95, while 10 becomes 0, then 100, and is held
// to 99.
int16_t MatchesLeft(int16_t value, bool tens) {
  if (!tens) return StepWrapped(value, -1, 1, 99);
  int next = value - 10;
  if (next < 1) next += 100;
  return static_cast<int16_t>(next == 100 ? 99 : next);
}

// The step stays among pairings with the same number of sides. With four sides there is no tag to
// change, so the value comes back as it was.
int16_t PairingStep(int16_t pairing, int16_t sides, int delta) {
  if (sides == 2) return StepWrapped(pairing, delta, 0, 6);
  if (sides == 3) return StepWrapped(pairing, delta, 7, 12);
  return pairing;
}

int16_t MatchesOfMode(const GameSettings& s, int16_t mode) {
  switch (mode) {
    case kModeFighting: return s.matchesKK;
    case kModeRace: return s.matchesCC;
    case kModeCeilingBreak: return s.matchesTW;
    default: return s.matchesDG;
  }
}

}  // namespace

// Any pairing that is neither kNoTagPairing nor 7 to 12 counts as two-sided, even one outside the
// table.
int16_t SidesOfPairing(int16_t pairing) {
  if (pairing == kNoTagPairing) return 4;
  return static_cast<int16_t>(pairing >= 7 && pairing <= 12 ? 3 : 2);
}

std::u16string PairingText(int16_t pairing) {
  return InRange(pairing, 0, 12) ? kPairingTexts[pairing] : u"";
}

std::u16string ModeName(int16_t mode) { return InRange(mode, 0, 3) ? kModeNames[mode] : u""; }

// The per-mode arrays are filled in the order fighting, race, ceiling break, danmaku, because they
// are indexed by mode from here on and Finish reads them back through the mode constants. The side
// counts are worked out from the saved pairings, so the two agree from the start.
ExhibitionScreen::ExhibitionScreen(GameSettings from, const SystemSound systemSounds[2])
    : settings(from),
      matches{from.matchesKK, from.matchesCC, from.matchesTW, from.matchesDG},
      time{from.timeLimitKK, from.timeLimitCC, from.timeLimitTW, from.timeLimitDG},
      music{from.musicChoice[0], from.musicChoice[1], from.musicChoice[2], from.musicChoice[3]},
      invincibility(from.invincibilityRule),
      spellCards(from.spellCardRule),
      fallOut(from.fallOutRule),
      sides(SidesOfPairing(from.tagPairing)),
      pairing(from.tagPairing),
      sidesTW(SidesOfPairing(from.tagPairingTW)),
      pairingTW(from.tagPairingTW) {
  settings.playerKind[0] = 1;  // player 1 always runs this screen
  for (int p = 0; p < 4; ++p) actors[p].playerIndex = static_cast<int16_t>(p);
  for (int i = 0; i < 2; ++i) sounds[i] = systemSounds[i];
  background = LoadGraphicFile("images\\bgExhibition.bmp", 0);
  teamEdit.background = LoadGraphicFile("images\\bgTeamSele.bmp", 0);
  systemSheet = LoadGraphicFile("images\\system.bmp", 0);
  teamEdit.cursorCell = CutGraphic(0, 48, 32, 32, systemSheet, 0);
  for (int k = 0; k < 5; ++k) {
    // The five badges lie side by side in the sheet, at x = 64, 80, 96, 112 and 128.
    teamEdit.badgeCells[k] = CutGraphic(64 + 16 * k, 0, 16, 8, systemSheet, 0);
  }
}

void ExhibitionScreen::ReleaseGraphics() {
  // Handles are listed one by one, so a graphic added to the constructor needs its own entry here
  // to be freed.
  int32_t* handles[] = {&background,          &teamEdit.background,  &systemSheet,
                        &teamEdit.cursorCell, &teamEdit.badgeCells[0], &teamEdit.badgeCells[1],
                        &teamEdit.badgeCells[2], &teamEdit.badgeCells[3], &teamEdit.badgeCells[4]};
  for (int32_t* handle : handles) {
    ReleaseGraphic(*handle, 0);
    *handle = 0;
  }
}

void ExhibitionScreen::Update() {
  KeyMap map;
  if (state <= kExhibitionConfirm) {
    if (settings.playerKind[0] == 1) {
      SampleActorInput(actors[0], CopyKeyMap(map, settings, 0), ReadPadRecord());
      HandleRuleInput(actors[0]);
    }
    // Confirm raised the flag during the input above. It is cleared here because the team editor
    // uses the same flag to report its own end.
    if (stepDone != 0) {
      stepDone = 0;
      state = kExhibitionTeamEdit;
    }
    // Leaving now keeps the press that confirmed the rules from also reaching the team editor on
    // this frame.
    return;
  }
  if (state != kExhibitionTeamEdit) return;
  // With CPU players only, player 1 still edits the teams for everyone; otherwise each human is
  // handled in turn.
  const int handled = players == kAllCpu ? 1 : players;
  const PadRecord pads = ReadPadRecord();
  for (int p = 0; p < handled; ++p) {
    SampleActorInput(actors[p], CopyKeyMap(map, settings, static_cast<int16_t>(p)), pads);
    const TeamEditOutcome outcome = teamEdit.HandleInput(actors[p], players, sounds);
    // The break skips the players still to come, since the editor is no longer the current state.
    if (outcome == TeamEditOutcome::kBackToRules) {
      state = kExhibitionConfirm;
      break;
    }
    if (outcome == TeamEditOutcome::kConfirmed) {
      stepDone = 1;
      break;
    }
  }
  if (stepDone != 0) state = kExhibitionDone;
}

// Reached from A on the confirm row and from start in any rule state. It only raises stepDone;
// Update makes the move to the team editor in the same call. The editor is reset on each pass,
// also after a return to the rules.
void ExhibitionScreen::Confirm() {
  state = kExhibitionConfirm;
  Request(sounds, kSoundDecide);
  teamEdit.Reset();
  stepDone = 1;
}

// One action is taken from each state's chain per frame: up or down goes before A, A before B, and
// B before right or left. Moving to another state leaves the values as edited, so going back loses
// nothing.
void ExhibitionScreen::HandleRuleInput(Actor player) {
  const bool up = player.PressedUp();
  const bool down = player.PressedDown();
  const bool right = player.PressedRight();
  const bool left = player.PressedLeft();
  // This is -1 when neither direction is pressed, so it may be used only under a test for right or
  // left.
  const int delta = right ? +1 : -1;
  auto moveRow = [&](int16_t& row, int16_t last) {
    row = StepWrapped(row, up ? -1 : +1, 0, last);
    Request(sounds, kSoundCursor);
  };

  switch (state) {
    case kExhibitionPlayersMode:
      if (up || down) {
        moveRow(playersModeRow, 1);
      } else if (player.PressedA()) {
        rulesRow = 0;
        Request(sounds, kSoundDecide);
        state = kExhibitionRules;
      } else if (player.PressedB()) {
        state = kExhibitionBack;
      } else if ((right || left) && playersModeRow == 0) {
        // Player 1 may always use the keyboard, so one human is offered without a pad.
        const int16_t pads = static_cast<int16_t>(CountJoypads() > 1 ? CountJoypads() : 1);
        // Human counts above the pad count are skipped. With two pads, right from 2 tries 3 and
        // goes to kAllCpu, and left from kAllCpu comes down to 2.
        if (right) {
          players = StepWrapped(players, +1, 1, kAllCpu);
          if (players != kAllCpu && players > pads) players = kAllCpu;
        } else {
          players = StepWrapped(players, -1, 1, kAllCpu);
          if (players != kAllCpu && players > pads) players = pads > 4 ? 4 : pads;
        }
        Request(sounds, kSoundCursor);
      } else if (right || left) {
        mode = StepWrapped(mode, delta, 0, 3);
        Request(sounds, kSoundCursor);
      }
      break;

    case kExhibitionRules: {
      // References, so the edits below land directly in the current mode's pair: the ceiling-break
      // race keeps its own tag choice and the other three modes share one.
      int16_t& shownSides = mode == kModeCeilingBreak ? sidesTW : sides;
      int16_t& shownPairing = mode == kModeCeilingBreak ? pairingTW : pairing;
      if (up || down) {
        moveRow(rulesRow, 3);
      } else if (player.PressedA()) {
        optionsRow = 0;
        Request(sounds, kSoundDecide);
        state = kExhibitionOptions;
      } else if (player.PressedB()) {
        state = kExhibitionPlayersMode;
      } else {
        // Right or left and a new press of select are separate rules: on one frame both act,
        // the step first.
        if (right || left) {
          // Select is read here as held, not newly pressed, so holding it makes every step on the
          // matches row one of ten.
          const bool tens = player.buttons[kButtonSelect] != 0;
          switch (rulesRow) {
            case 0: matches[mode] = right ? MatchesRight(matches[mode], tens)
                                          : MatchesLeft(matches[mode], tens); break;
            case 1: time[mode] = StepWrapped(time[mode], delta, 0, 9); break;
            case 2:
              shownPairing = PairingStep(shownPairing, shownSides, delta);
              break;
            default: music[mode] = StepWrapped(music[mode], delta, 0, 7); break;
          }
          // Without tags the pairing row has nothing to change.
          if (rulesRow != 2 || shownSides != 4) Request(sounds, kSoundCursor);
        }
        if (player.PressedSelect() && rulesRow == 0) {
          Request(sounds, kSoundDecide);  // select held steps by ten
        } else if (player.PressedSelect() && rulesRow == 2) {
          // The ceiling-break race has no untagged form.
          const int16_t most = mode == kModeCeilingBreak ? 3 : 4;
          shownSides = StepWrapped(shownSides, +1, 2, most);
          // The old pairing belongs to another number of sides and would lie outside the range
          // PairingStep uses, so it restarts at the first one of the new size: 0 for two sides, 7
          // for three.
          shownPairing = shownSides == 2 ? 0 : shownSides == 3 ? 7 : kNoTagPairing;
          Request(sounds, kSoundDecide);
        }
      }
      break;
    }

    case kExhibitionOptions:
      if (up || down) {
        // The third row, fall-out, exists only in fighting mode, as in Draw.
        moveRow(optionsRow, mode == kModeFighting ? 2 : 1);
      } else if (player.PressedA()) {
        Request(sounds, kSoundDecide);
        state = kExhibitionConfirm;
      } else if (player.PressedB()) {
        state = kExhibitionRules;
      } else if (right || left) {
        if (optionsRow == 0) invincibility = StepWrapped(invincibility, delta, 0, 2);
        if (optionsRow == 1) spellCards = StepWrapped(spellCards, delta, 0, 2);
        if (optionsRow == 2) fallOut = StepWrapped(fallOut, delta, 0, 1);
        Request(sounds, kSoundCursor);
      }
      break;

    case kExhibitionConfirm:
      if (player.PressedA()) {
        Confirm();
        // Without this return, A and start pressed together would confirm twice.
        return;
      }
      if (player.PressedB()) state = kExhibitionOptions;
      break;

    default:
      return;
  }
  // Tested on the state the switch has just left, so a step made on this frame counts, and a state
  // outside the rule rows is not pulled back in.
  if (state >= kExhibitionPlayersMode && state <= kExhibitionConfirm && player.PressedStart()) {
    Confirm();
  }
}

void ExhibitionScreen::FlushSounds() { FlushSystemSounds(sounds); }

// The mode travels inside the result: modes 0 to 3 give 2 to 5, and RunExhibitionScene takes the 2
// off again. The result 1 means that B left the first row.
std::optional<int16_t> ExhibitionScreen::Outcome() const {
  if (state == kExhibitionBack) return 1;
  if (state == kExhibitionDone) return static_cast<int16_t>(2 + mode);
  return std::nullopt;
}

void ExhibitionScreen::Draw() const {
  const int32_t* glyphs = settings.fontGlyphs;
  if (state >= kExhibitionTeamEdit) {
    teamEdit.Draw(glyphs);
    return;
  }
  DrawGraphic(0, 0, background, 1);
  // The confirm row is the default; the tests below replace it for the other states.
  int16_t cursorY = kConfirmY;
  // B leaves for the title from the players row: its last frame keeps the arrow there.
  if (state == kExhibitionPlayersMode || state == kExhibitionBack) {
    cursorY = kPlayersModeY[playersModeRow & 1];
  }
  if (state == kExhibitionRules) cursorY = kRulesY[rulesRow & 3];
  if (state == kExhibitionOptions) cursorY = kOptionsY[optionsRow <= 2 ? optionsRow : 0];
  DrawFontString(kArrowText, 72, cursorY, glyphs);
  // Each count is 24 pixels wide: one player puts the arrow at 160, four put it at 232.
  DrawFontString(kArrowText, static_cast<int16_t>(136 + 24 * players), 48, glyphs);
  DrawFontString(ModeName(mode), 160, 64, glyphs);

  DrawNumber(matches[mode], 168, 88, glyphs);
  // A limit of 0 means none and is drawn as a word; 5 is drawn as 5：００.
  if (time[mode] != 0) {
    DrawNumber(time[mode], 160, 104, glyphs);
    DrawFontString(u"：００", 168, 104, glyphs);
  } else {
    DrawFontString(u"なし", 160, 104, glyphs);
  }

  for (int m = 0; m < 8; ++m) DrawFontString(kMusicLabels[m], kMusicSpots[m].x, kMusicSpots[m].y, glyphs);
  // A choice outside 0 to 7 puts the arrow on the first label instead of reading past the table.
  const Spot chosen = kMusicSpots[InRange(music[mode], 0, 7) ? music[mode] : 0];
  DrawFontString(kArrowText, static_cast<int16_t>(chosen.x - 8), chosen.y, glyphs);

  const int16_t shownSides = mode == kModeCeilingBreak ? sidesTW : sides;
  const int16_t shownPairing = mode == kModeCeilingBreak ? pairingTW : pairing;
  DrawFontString(u"たっぐほうしき", 80, 120, glyphs);
  if (shownPairing == kNoTagPairing) {
    DrawFontString(u"たっぐなし", 160, 120, glyphs);
  } else {
    DrawNumber(shownSides, 160, 120, glyphs);
    DrawFontString(u"たっぐ", 168, 120, glyphs);
    DrawFontString(PairingText(shownPairing), 200, 120, glyphs);
  }

  DrawFontString(u"むてきじかん", 80, 168, glyphs);
  DrawFontString(u"なし　　　　ふつう　　　ながい", 168, 168, glyphs);
  // The three choices are 48 pixels apart, so values 0, 1 and 2 put the arrow at 160, 208 and 256.
  DrawFontString(kArrowText, static_cast<int16_t>(160 + 48 * invincibility), 168, glyphs);
  DrawFontString(u"すぺるかーど", 80, 184, glyphs);
  DrawFontString(u"なし　　　　ふつう　　　おおい", 168, 184, glyphs);
  DrawFontString(kArrowText, static_cast<int16_t>(160 + 48 * spellCards), 184, glyphs);
  if (mode == kModeFighting) {
    DrawFontString(u"てんらくし", 80, 200, glyphs);
    DrawFontString(u"する　　　　しない", 216, 200, glyphs);
    // The value 0 points at する and 1 at しない, so here 0 is the choice that leaves falling out
    // switched on.
    DrawFontString(kArrowText, static_cast<int16_t>(208 + 48 * fallOut), 200, glyphs);
  }
}

void ExhibitionScreen::Finish(GameSettings& settingsOut, SeriesState& seriesOut) {
  for (int p = 0; p < 4; ++p) {
    // The first players are human (1) and the rest CPU (2): a count of 2 gives 1, 1, 2, 2. The
    // second test makes everyone CPU for kAllCpu, which also replaces the 1 the constructor forced
    // on player 1.
    settings.playerKind[p] = static_cast<int16_t>(p < players && players <= 4 ? 1 : 2);
    series.team[p] = teamEdit.team[p];
    for (int s = 0; s < 6; ++s) series.lineup[p][s] = teamEdit.lineup[p][s];
  }
  // Must follow the copying of the lineups, which it reads to find items and gauges.
  DeriveLineupItems(series);
  settings.matchesKK = matches[kModeFighting];
  settings.matchesCC = matches[kModeRace];
  settings.matchesTW = matches[kModeCeilingBreak];
  settings.matchesDG = matches[kModeDanmaku];
  settings.timeLimitKK = time[kModeFighting];
  settings.timeLimitCC = time[kModeRace];
  settings.timeLimitTW = time[kModeCeilingBreak];
  settings.timeLimitDG = time[kModeDanmaku];
  for (int m = 0; m < 4; ++m) settings.musicChoice[m] = music[m];
  settings.invincibilityRule = invincibility;
  settings.spellCardRule = spellCards;
  settings.fallOutRule = fallOut;
  settings.tagPairingTW = pairingTW;
  settings.tagPairing = pairing;
  settingsOut = settings;
  seriesOut = series;
  ReleaseGraphics();
}

// Gives each lineup member the item its ability codes call for, or kind 0 for none, and refills
// the gauges as well. The loop does not stop at a match, so the last matching code decides: 54
// followed by 86 gives kind 12.
void DeriveLineupItems(SeriesState& series) {
  for (int p = 0; p < 4; ++p) {
    for (int16_t s = 0; s < 6; ++s) {
      int16_t codes[kAbilityCodesPerCharacter];
      GetAbilityCodes(codes, s, series.lineup[p][s]);
      int16_t kind = 0;
      for (int16_t code : codes) {
        if (code == 54) kind = 4;
        if (code == 81) kind = 6;
        if (code == 106) kind = 7;
        if (code == 86) kind = 12;
      }
      series.itemKind[p][s] = kind;
    }
  }
  FillLineupGauges(series);
}

// Sets every gauge to the member's base vitality, replacing whatever the series held before.
void FillLineupGauges(SeriesState& series) {
  for (int p = 0; p < 4; ++p) {
    for (int16_t s = 0; s < 6; ++s) {
      CharacterAttributes attributes;
      LoadCharacterAttributes(series.lineup[p][s], attributes, s);
      series.gauge[p][s] = attributes.words[kAttrBaseVitality];
    }
  }
}

int16_t RunExhibitionScene(SceneContext& context) {
  ExhibitionScreen screen(context.settings, context.systemSounds);
  return RunMenuScene(
      context, screen, SceneEscape::kLeaves,
      [](ExhibitionScreen& s, SceneContext& c, int16_t result) {
        // Finish comes first because MatchesOfMode below reads the settings it has just written
        // back. It does not depend on the result, so edited rules are kept even for a result that
        // sets no match count.
        s.Finish(c.settings, c.series);
        c.series.matchNumber = 1;
        if (result >= 2 && result <= 5) {
          c.series.matchCount = MatchesOfMode(c.settings, static_cast<int16_t>(result - 2));
        }
      });
}

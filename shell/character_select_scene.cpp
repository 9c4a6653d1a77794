/*
 * Runs the screen on which each of four players picks one of six lineup slots. SetUp takes copies
 * of the settings and the series, and Update then moves each cursor, by buttons for a human or by
 * rating for the CPU. SelectSlot rebuilds the shown actor and item after a cursor change. When all
 * four decided flags stand at once, done is set and Outcome gives a result. The caller's series
 * learns the picks only through Finish, which also frees the graphics and music the screen owns.
 */
#include "shell/character_select_scene.h"

#include <span>

#include "core/font.h"
#include "core/input.h"
#include "core/match_setup.h"
#include "core/roster.h"
#include "platform/platform.h"
#include "shell/menu_common.h"
#include "shell/scene_runner.h"
#include "shell/scenes.h"

namespace {

constexpr int kMusicVolume = 204;
// Frames during which a changed character is hidden: the frame of the change and the next.
constexpr int16_t kChangeHideFrames = 3;

struct Point {
  int16_t x, y;
};
// Each stand point lies 80 right of and 55 below the same player's corner in kPanels, so the two
// tables have to move together.
constexpr Point kStandPoints[4] = {{160, 111}, {160, 191}, {272, 111}, {272, 191}};
constexpr Point kPanels[4] = {{80, 56}, {80, 136}, {192, 56}, {192, 136}};

void DrawAt(std::u16string_view text, Point panel, int dx, int dy, const int32_t* glyphs) {
  DrawFontString(text, static_cast<int16_t>(panel.x + dx), static_cast<int16_t>(panel.y + dy),
                 glyphs);
}

// Zeroing the handle matters because ReleaseGraphics runs from Finish and again from the
// destructor: the second pass must not hand back a handle already released.
void ReleaseAndClear(int32_t& handle) {
  ReleaseGraphic(handle, 0);
  handle = 0;
}

}  // namespace

// Every mode starts from the gauge plus the select rating; race and ceiling break add their own
// weighted attributes. With all the words used at 10, race adds 15 * 50 + 20 * 20 = 1150 and
// ceiling break adds 2 * 150 = 300. The sum is built as an int but returned in 16 bits, so it has
// to stay within 32,767.
int16_t RateForMode(int16_t mode, int16_t roster, int16_t slot, int16_t gauge) {
  CharacterAttributes a;
  LoadCharacterAttributes(roster, a, slot);
  const int16_t* w = a.words;
  int rating = gauge + w[kAttrSelectRating];
  if (mode == kModeRace) {
    rating += 15 * (w[24] + 3 * w[kAttrSpeed] + w[25]) + 20 * (w[26] + w[27]);
  } else if (mode == kModeCeilingBreak) {
    rating += 2 * (w[kAttrThrowPower] + 3 * w[kAttrAttackA] + 10 * w[30] + w[kAttrItemAttack]);
  }
  return static_cast<int16_t>(rating);
}

CharacterSelectScreen::CharacterSelectScreen(const SystemSound systemSounds[2]) {
  for (int p = 0; p < 4; ++p) actors[p].playerIndex = static_cast<int16_t>(p);
  for (int i = 0; i < kItemCount; ++i) items[i].index = static_cast<int16_t>(i);
  for (int i = 0; i < 2; ++i) sounds[i] = systemSounds[i];
  static constexpr const char* kFaceSheets[4] = {"images\\faceFront.bmp", "images\\faceSide.bmp",
                                                 "images\\faceRear.bmp", "images\\faceBack.bmp"};
  for (int k = 0; k < 4; ++k) faceSheets[k] = LoadGraphicFile(kFaceSheets[k], 0);
  background = LoadGraphicFile("images\\bgCharSele.bmp", 0);
  // The cells start at entry 1, which is why ReleaseGraphics counts from 1 through kItemCellCount.
  LoadGraphicTiles("images\\item.bmp", kItemCellCount, 5, 5, 32, 32, graphics + 1, 0);
}

void CharacterSelectScreen::SetUp(int16_t modeIndex, GameSettings withSettings,
                                  SeriesState withSeries) {
  settings = withSettings;
  series = withSeries;
  mode = modeIndex;
  for (int16_t p = 0; p < 4; ++p) {
    Actor& actor = actors[p];
    actor.x = kStandPoints[p].x;
    actor.y = kStandPoints[p].y;
    actor.actionState = 0;
    actor.LoadFightingBodySheet(series.team[p]);
    items[p].x = 0;
    items[p].y = 0;
    cursor[p] = 0;
    // SelectSlot reads series and cursor[p], so both must be set before this call.
    SelectSlot(p);
    total[p] = SeriesTotal(series, p);
  }
  RankTotals(total, rank);
  // With no music chosen both handles stay 0, which UpdateSound takes as nothing to start or fade.
  if (settings.musicChoice[mode & 3] != kMusicNone) {
    music[0] = LoadSoundFile("music\\01_charsele_a.wav", 3, -1);
    music[1] = LoadSoundFile("music\\01_charsele_b.wav", 3, -1);
    SetSoundVolume(kMusicVolume, music[0]);
    SetSoundVolume(kMusicVolume, music[1]);
  }
}

void CharacterSelectScreen::SelectSlot(int16_t p) {
  const int16_t slot = static_cast<int16_t>(cursor[p]);
  Actor& actor = actors[p];
  // Every set-up cuts fresh faces; the ones of the member shown before go first.
  for (int32_t& face : actor.faceGraphics) ReleaseAndClear(face);
  actor.SetUpCharacter(faceSheets[0], faceSheets[1], faceSheets[2], faceSheets[3],
                       series.lineup[p][slot], slot);
  Item& item = items[p];
  item.index = p;
  item.kind = series.itemKind[p][slot];
  item.SetUp(0);  // the shown item is always level 0
  item.SelectGraphics(graphics + 1);
  if (item.kind == 0) {
    actor.carriedKind = 0;
  } else {
    item.state = ItemState::Carried;
    actor.carriedItem = p;
    actor.carriedKind = item.kind;
  }
  // Update counts this down after handling input, so a change leaves 2 on its own frame, 1 on the
  // next and 0 on the third, when Draw shows the actor again.
  cursorTimer[p] = kChangeHideFrames;
}

void CharacterSelectScreen::Update() {
  KeyMap map;
  // One reading of the pads serves all four players, so they are judged on the same moment.
  const PadRecord pads = ReadPadRecord();
  for (int16_t p = 0; p < 4; ++p) {
    SampleActorInput(actors[p], CopyKeyMap(map, settings, p), pads);
    if (settings.playerKind[p] == 1) {
      HandleHumanInput(p);
    } else {
      ChooseForCpu(p);
    }
    if (cursorTimer[p] > 0) --cursorTimer[p];
  }
  // Tested after all four players are handled, so a human who takes back a decision on this frame
  // still holds the screen open.
  if (decided[0] && decided[1] && decided[2] && decided[3]) done = 1;
}

void CharacterSelectScreen::HandleHumanInput(int16_t p) {
  const Actor& actor = actors[p];
  if (decided[p] == 0) {
    bool changed = true;
    if (actor.PressedRight()) {
      cursor[p] = cursor[p] == 5 ? 0 : cursor[p] + 1;
    } else if (actor.PressedLeft()) {
      cursor[p] = cursor[p] == 0 ? 5 : cursor[p] - 1;
    } else {
      changed = false;
    }
    if (changed) {
      SelectSlot(p);
      sounds[kSoundCursor].request = 1;
    }
    if (actor.PressedA()) {
      decided[p] = 1;
      sounds[kSoundDecide].request = 1;
    }
  }
  // This test comes after A and outside the undecided branch: B takes back an earlier decision,
  // and wins when both are pressed on one frame.
  if (actor.PressedB()) decided[p] = 0;
}

// The choice is made and shown on frame 0, then held until kCpuDecideFrame so that people can see
// it.
void CharacterSelectScreen::ChooseForCpu(int16_t p) {
  if (frameCounter == 0) {
    int16_t best = -1;
    int16_t bestSlot = 0;
    for (int16_t s = 0; s < 6; ++s) {
      const int16_t rating = RateForMode(mode, series.lineup[p][s], s, series.gauge[p][s]);
      // Only a strictly higher rating replaces the best, so a tie goes to the lower slot: 40, 55,
      // 55 picks slot 1. If no rating is above -1, slot 0 stays chosen.
      if (rating > best) {
        best = rating;
        bestSlot = s;
      }
    }
    cursor[p] = bestSlot;
    SelectSlot(p);
  } else if (frameCounter >= kCpuDecideFrame) {
    decided[p] = 1;  // quietly: the CPU plays no decide sound
  }
}

void CharacterSelectScreen::Draw() const {
  const int32_t* glyphs = settings.fontGlyphs;
  DrawGraphic(0, 0, background, 1);
  for (int p = 0; p < 4; ++p) {
    if (cursorTimer[p] > 0) continue;
    actors[p].Draw(items[p], std::span<const int32_t>(graphics), frameCounter, 0);
  }
  DrawNumber(series.matchNumber, 272, 32, glyphs);
  DrawNumber(series.matchCount, 296, 32, glyphs);

  const int16_t pairing = mode == kModeCeilingBreak ? settings.tagPairingTW : settings.tagPairing;
  int16_t sides[4];
  TagPairingSides(pairing, sides);
  for (int p = 0; p < 4; ++p) {
    const Point panel = kPanels[p];
    const int slot = cursor[p];
    DrawAt(settings.playerKind[p] == 2 ? u"ＣＰＵ" : PlayerLabel(p), panel, 0, 0, glyphs);
    if (pairing != kNoTagPairing) {
      DrawAt(u"たっぐ", panel, 32, 0, glyphs);
      // Sides are counted from 0 in the array and from 1 on the screen.
      DrawNumber(sides[p] + 1, static_cast<int16_t>(panel.x + 56), panel.y,
                 glyphs);
    }
    DrawAt(GetTeamName(series.team[p]), panel, 0, 16, glyphs);
    DrawAt(GetCharacterName(static_cast<uint32_t>(series.lineup[p][slot])), panel, 8, 32, glyphs);
    DrawNumber(series.gauge[p][slot], static_cast<int16_t>(panel.x + 56),
               static_cast<int16_t>(panel.y + 40), glyphs);
    if (decided[p]) DrawAt(u"けってい！", panel, 0, 56, glyphs);
    if (slot == 0) DrawAt(u"ＣＡＰ", panel, 68, 56, glyphs);
    if (slot == 1) DrawAt(u"ＳＵＢ", panel, 68, 56, glyphs);
  }
  for (int p = 0; p < 4; ++p) {
    const int16_t x = static_cast<int16_t>(64 + 80 * p);
    // Totals are kept in hundreds: a total of 3 is drawn as 300.
    DrawNumber(total[p] * 100, static_cast<int16_t>(x + 16), 232, glyphs);
    DrawNumber(rank[p], x, 240, glyphs);
    DrawFontString(u"とう", static_cast<int16_t>(x + 8), 240, glyphs);
  }
}

void CharacterSelectScreen::UpdateSound() {
  if (music[0] != 0 && music[1] != 0) {
    // Both layers must have stopped before either starts, so the pair begins in the same call and
    // stays in step.
    if (frameCounter > 10 && IsSoundPlaying(music[0]) != 1 && IsSoundPlaying(music[1]) != 1) {
      StartSound(music[0], 1, 1);
      StartSound(music[1], 1, 1);
    }
    // The count runs before new sounds are flushed, so a fresh hold is not shortened by the call
    // that sets it. A hold of 3 goes to 2, then 1, and the third call after it restores the
    // volume.
    if (duckFrames > 1) {
      --duckFrames;
    } else if (duckFrames == 1) {
      duckFrames = 0;
      SetSoundVolume(kMusicVolume, music[1]);
    }
  }
  // Each menu sound mutes the second music layer while it plays, as it starts.
  FlushSystemSounds(sounds, [this](const SystemSound& sound) {
    // The longer hold wins, so a short sound cannot bring the layer back while a longer one is
    // still counted.
    if (duckFrames < sound.holdFrames) duckFrames = sound.holdFrames;
    SetSoundVolume(0, music[1]);
  });
}

void CharacterSelectScreen::ReleaseGraphics() {
  for (Actor& actor : actors) actor.ReleaseGraphics();
  for (int i = 1; i <= kItemCellCount; ++i) ReleaseAndClear(graphics[i]);
  for (int32_t& sheet : faceSheets) ReleaseAndClear(sheet);
  ReleaseAndClear(background);
  for (int32_t& layer : music) {
    StopSound(layer);
    ReleaseSound(layer, 0);
    layer = 0;
  }
}

void CharacterSelectScreen::Finish(GameSettings& settingsOut, SeriesState& seriesOut) {
  // The slots go into the screen's own series first, since the whole of it is copied out below.
  for (int p = 0; p < 4; ++p) series.chosenSlot[p] = static_cast<int16_t>(cursor[p]);
  settingsOut = settings;
  seriesOut = series;
  ReleaseGraphics();
}

int16_t RunCharacterSelectScene(SceneContext& context, int16_t mode) {
  CharacterSelectScreen screen(context.systemSounds);
  screen.SetUp(mode, context.settings, context.series);
  return RunMenuScene(context, screen, SceneEscape::kLeaves,
                      [](CharacterSelectScreen& s, SceneContext& c, int16_t) {
                        s.Finish(c.settings, c.series);
                      });
}

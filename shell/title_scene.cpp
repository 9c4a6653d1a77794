/*
 * Runs the title menu on its own copies of the settings, series state and system sounds. Update
 * turns one frame of player 1's pad into a state change, a sound request or the done flag, and
 * then lets Escape override the result. Draw shows the word for the current state, and FlushSounds
 * passes on the sounds requested meanwhile. RunTitleScene hands the screen to the shared menu
 * runner with a callback that copies settings and series back to the context.
 */
#include "shell/title_scene.h"

#include <optional>

#include "core/font.h"
#include "core/input.h"
#include "platform/platform.h"
#include "shell/menu_common.h"
#include "shell/scene_runner.h"
#include "shell/scenes.h"

namespace {

constexpr int kLatchKeys[] = {kScanEscape, kScanF1, kScanF3, kScanF4, kScanF5, kScanF12};

struct MenuWord {
  const char16_t* text;
  int16_t x, y;
};
// Indexed by menu state; the words step down a diagonal.
constexpr MenuWord kMenuWords[5] = {
    {u"", 0, 0},
    {u"ＳＴＯＲＹ", 135, 151},
    {u"ＥＸＨＩＢＩＴＩＯＮ", 143, 167},
    {u"ＯＰＴＩＯＮ", 151, 183},
    {u"ＱＵＩＴ", 159, 199},
};

bool AnyLatchKeyDown() {
  for (int key : kLatchKeys) {
    if (IsKeyDown(key) != 0) return true;
  }
  return false;
}

}  // namespace

TitleScreen::TitleScreen(GameSettings settingsCopy, SeriesState seriesCopy,
                         const SystemSound systemSounds[2])
    : settings(settingsCopy), series(seriesCopy), sounds{systemSounds[0], systemSounds[1]} {
  background = LoadGraphicFile("images\\bgTitle.bmp", 0);
}

TitleScreen::~TitleScreen() { ReleaseGraphic(background, 0); }

// The order gives Escape the last word: if A on EXHIBITION and Escape fall in the same frame, the
// state ends as kTitleQuit. The latch is released after the Escape test, so the frame that sees
// all six keys up only arms it, and a later press quits.
void TitleScreen::Update() {
  // A CPU player 1 leaves the menu deaf to the pads.
  if (settings.playerKind[0] == 1) {
    KeyMap map;
    SampleActorInput(actors[0], CopyKeyMap(map, settings, 0), ReadPadRecord());
    HandleMenuInput(actors[0]);
  }
  if (IsKeyDown(kScanEscape) != 0 && escapeLatch != -1) {
    escapeLatch = -1;
    menuState = kTitleQuit;
    done = 1;
    return;
  }
  if (!AnyLatchKeyDown()) escapeLatch = 0;
}

void TitleScreen::HandleMenuInput(const Actor& player) {
  auto move = [this](int16_t state) {
    menuState = state;
    sounds[kSoundCursor].request = 1;
  };
  // Up, down, A, B in that order; one action a frame.
  switch (menuState) {
    case kTitleStory:
      if (player.PressedUp()) {
        move(kTitleQuit);
      } else if (player.PressedDown()) {
        move(kTitleExhibition);
      } else if (player.PressedA()) {
        sounds[kSoundDecide].request = 1;  // nothing behind it yet
      } else if (player.PressedB()) {
        move(kTitleQuit);
      }
      break;
    case kTitleExhibition:
    case kTitleOption:
      if (player.PressedUp()) {
        // The two states share a body, so each move picks its target by the current one: up from
        // OPTION goes to EXHIBITION, up from EXHIBITION wraps to QUIT and steps over STORY.
        move(menuState == kTitleExhibition ? kTitleQuit : kTitleExhibition);
      } else if (player.PressedDown()) {
        move(menuState == kTitleExhibition ? kTitleOption : kTitleQuit);
      } else if (player.PressedA()) {
        sounds[kSoundDecide].request = 1;
        done = 1;
      } else if (player.PressedB()) {
        move(kTitleQuit);
      }
      break;
    case kTitleQuit:
      if (player.PressedUp()) {
        move(kTitleOption);
      } else if (player.PressedDown()) {
        move(kTitleExhibition);
      } else if (player.PressedA() || player.PressedB()) {
        done = 1;  // quitting makes no sound
      }
      break;
    default:
      break;
  }
}

void TitleScreen::Draw() const {
  DrawGraphic(0, 0, background, 1);
  // Keeps the index inside the five entries of kMenuWords; any other state draws the background
  // alone.
  if (menuState >= kTitleStory && menuState <= kTitleQuit) {
    const MenuWord& word = kMenuWords[menuState];
    DrawFontString(word.text, word.x, word.y, settings.fontGlyphs);
  }
}

void TitleScreen::FlushSounds() { FlushSystemSounds(sounds); }

int16_t RunTitleScene(SceneContext& context) {
  TitleScreen screen(context.settings, context.series, context.systemSounds);
  return RunMenuScene(context, screen, SceneEscape::kNone,
                      [](TitleScreen& s, SceneContext& c, int16_t) {
                        c.settings = s.settings;
                        c.series = s.series;
                      });
}

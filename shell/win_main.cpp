/*
 * Gives RunGame an object whose members start the real scenes. Each member passes the shared
 * context on and returns the scene's own int16_t, and what RunGame returns becomes the result of
 * WinMain.
 */
#include "shell/win_main.h"

#include <cstdint>

#include "core/records.h"
#include "shell/game_loop.h"
#include "shell/scenes.h"

namespace {

// The real screens and matches, for RunGame.
struct GameScenes {
  int16_t Title(SceneContext& context) { return RunTitleScene(context); }
  int16_t Options(SceneContext& context) { return RunOptionsScene(context); }
  int16_t Exhibition(SceneContext& context) { return RunExhibitionScene(context); }
  int16_t CharacterSelect(SceneContext& context, int16_t mode) {
    return RunCharacterSelectScene(context, mode);
  }
  int16_t Match(SceneContext& context, int16_t mode) {
    switch (mode) {
      case kModeFighting: return RunFightingMatch(context);
      case kModeRace: return RunCrossCountryMatch(context);
      case kModeCeilingBreak: return RunCeilingBreakMatch(context);
      // Takes every mode without a case above, so a newly added mode runs this match until it gets
      // its own.
      default: return RunDanmakuMatch(context);
    }
  }
  int16_t Results(SceneContext& context) { return RunResultsScene(context); }
};

}  // namespace

int WinMain() {
  GameScenes scenes;
  return RunGame(scenes);
}

// A series of one match as the exhibition leaves it to a keyboard player who only
// presses A: he plays the first team's first character on the keyboard, three
// computer players the next teams, the exhibition's rules at their defaults; with the
// keys file the blind walks play (support/key_program.h).
#pragma once

#include <map>

#include "core/records.h"
#include "modes/runner_fixture.h"
#include "shell/exhibition_scene.h"
#include "support/key_program.h"

class KeyboardRunnerTest : public RunnerTest {
 protected:
  void SetUpKeyboardSeries(const char* keysFile) {
    programs = key_program::LoadKeyPrograms(keysFile);
    const GameSettings defaults;
    context.settings.spellCardRule = defaults.spellCardRule;
    context.settings.tagPairing = defaults.tagPairing;
    context.settings.tagPairingTW = defaults.tagPairingTW;
    for (int p = 0; p < 4; ++p) {
      context.settings.playerKind[p] = p == 0 ? 1 : 2;
      context.series.chosenSlot[p] = 0;
    }
    DeriveLineupItems(context.series);
  }
  std::map<int, key_program::KeyProgram> programs;
};

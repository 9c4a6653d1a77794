// The body of WinMain: start-up, the main loop in its fixed nesting of scenes, shutdown.
// The runners come in as `Scenes` (Title, Options, Exhibition, CharacterSelect(mode),
// Match(mode), Results, each taking the context and returning its short result), so
// the nesting can be run against stand-in screens; WinMain passes the real ones.
#pragma once

#include <cstdint>

#include "core/records.h"
#include "platform/platform.h"
#include "shell/settings_file.h"

namespace game_loop {

inline SystemSound LoadSystemSound(const char* path, int16_t holdFrames,
                                   const GameSettings& settings) {
  SystemSound sound{0, 0, holdFrames};
  sound.handle = LoadSoundFile(path, 3, -1);
  if (sound.handle != 0) {
    SetSoundVolume(static_cast<int>(settings.effectVolume * 255 * 0.01), sound.handle);
  }
  return sound;
}

// Character selects and matches until the series is over, aborted or the window closed.
template <class Scenes>
void RunSeries(Scenes& scenes, SceneContext& context, int16_t mode) {
  if (PumpMessages() != 0) {
    scenes.Results(context);  // returns at once
    return;
  }
  bool aborted = false;
  for (;;) {
    if (scenes.CharacterSelect(context, mode) == 1) return;
    const int16_t match = scenes.Match(context, mode);
    if (match == 1) aborted = true;
    if (PumpMessages() != 0 || match != 0) break;
  }
  if (!aborted) scenes.Results(context);
}

}  // namespace game_loop

template <class Scenes>
int RunGame(Scenes& scenes) {
  SetWindowedMode(1);
  SetWindowCaption("Morvane ver 0.42");
  SetPlatformLog(0);

  GameSettings settings;
  double startupScale = 2.0;
  ReadSettingsFile(settings, startupScale);

  SetScreenMode(settings.screenWidth, settings.screenHeight, 16, 60);
  // The settings keep a foreign value; only the window falls back to 2.
  if (startupScale < 1 || startupScale > 4) startupScale = 2.0;
  SetWindowScale(startupScale, -1);
  if (StartPlatform() == -1) return -1;

  BlockTaskSwitchKeys(1, nullptr);
  SetRunWhileInactive(1);
  SetDrawTarget(kBackBuffer);
  SetTransparentColor(255, 0, 255);
  SetDrawTarget(kBackBuffer);
  const int64_t startTime = NowMicroseconds(0);
  LoadGraphicTiles("images\\font.bmp", 120, 10, 12, 8, 8, settings.fontGlyphs, 0);

  SystemSound systemSounds[2] = {game_loop::LoadSystemSound("sounds\\se000.wav", 3, settings),
                                 game_loop::LoadSystemSound("sounds\\se001.wav", 4, settings)};

  int32_t running = 1;
  const SeriesState series;
  SceneContext context;
  context.lastFrameTime = startTime;
  context.prevFrameTime = 0;  // no frame yet: the pacer lets the first one out at once
  context.frameLength = 0;
  context.systemSounds[0] = systemSounds[0];
  context.systemSounds[1] = systemSounds[1];

  while (PumpMessages() == 0 && running == 1) {
    context.settings = settings;
    context.series = series;
    const int16_t choice = scenes.Title(context);
    if (choice == 2) {
      const int16_t exhibition = scenes.Exhibition(context);
      if (exhibition >= 2 && exhibition <= 5) {
        game_loop::RunSeries(scenes, context, static_cast<int16_t>(exhibition - 2));
      } else if (exhibition != 1) {
        scenes.Results(context);  // the window was closed: returns at once
      }
    } else if (choice == 3) {
      // 1 keeps the changes (also Escape); 2 discards them.
      if (scenes.Options(context) == 1) {
        settings = context.CopySettings();
        WriteSettingsFile(settings);
        SetWindowScale(settings.windowScale, -1);  // no range test: the platform refuses
      }
    } else if (choice == 4) {
      running = 0;
    }
  }

  ReleaseSound(systemSounds[0].handle, 0);
  ReleaseSound(systemSounds[1].handle, 0);
  EndPlatform();
  return 0;
}

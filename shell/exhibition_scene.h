// EXHIBITION on the title: player 1 sets the players, the mode and its rules, then the
// same screen runs the team edit. Everything goes into the context's working copies, so
// it lasts for one series.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/actor.h"
#include "core/records.h"
#include "shell/team_edit.h"

enum ExhibitionState : int16_t {
  kExhibitionBack = 1,
  kExhibitionPlayersMode = 2,
  kExhibitionRules = 3,
  kExhibitionOptions = 4,
  kExhibitionConfirm = 5,
  kExhibitionTeamEdit = 6,
  kExhibitionDone = 7,
};

constexpr int16_t kAllCpu = 5;  // the players value that makes all four players CPU

struct ExhibitionScreen {
  GameSettings settings;
  SeriesState series;
  uint32_t frameCounter = 0;
  int16_t state = kExhibitionPlayersMode;
  uint8_t stepDone = 0;
  Actor actors[4];
  int16_t playersModeRow = 0;  // 0 players, 1 mode
  int16_t rulesRow = 0;        // 0 matches, 1 time, 2 tag pairing, 3 music
  int16_t optionsRow = 0;      // 0 invincibility, 1 spell cards, 2 fall-out
  int16_t players = 1;         // 1..4 humans, or kAllCpu
  int16_t mode = kModeFighting;
  int16_t matches[4];
  int16_t time[4];
  int16_t music[4];
  int16_t invincibility;
  int16_t spellCards;
  int16_t fallOut;
  int16_t sides, pairing;      // fighting, race and danmaku
  int16_t sidesTW, pairingTW;  // ceiling-break race
  int32_t background = 0;
  int32_t systemSheet = 0;
  TeamEdit teamEdit;
  SystemSound sounds[2];

  ExhibitionScreen(GameSettings from, const SystemSound systemSounds[2]);
  ~ExhibitionScreen() { ReleaseGraphics(); }

  void Update();
  void Draw() const;
  void FlushSounds();
  void HandleRuleInput(Actor player);
  void Finish(GameSettings& settingsOut, SeriesState& seriesOut);
  // 1 back to the title, 2 + mode once the lineups are confirmed; empty while it runs.
  std::optional<int16_t> Outcome() const;

 private:
  void Confirm();
  void ReleaseGraphics();
};

// Carried item kinds from the lineup members' abilities, then their gauges.
void DeriveLineupItems(SeriesState& series);
void FillLineupGauges(SeriesState& series);

// The number of sides of a tag pairing: 4 for no tags (13), 2 for 0-6, 3 for 7-12.
int16_t SidesOfPairing(int16_t pairing);
// "１２　ＶＳ　３４" and the rest; empty outside 0..12.
std::u16string PairingText(int16_t pairing);
// "かちぬきかくとう" and the other three; empty outside 0..3.
std::u16string ModeName(int16_t mode);

int16_t RunExhibitionScene(SceneContext& context);

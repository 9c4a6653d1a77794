// The exhibition's second half: the human players build the four lineups, either by
// taking the eight teams whole or by picking characters one by one from the roster grid.
#pragma once

#include <cstdint>

#include "core/actor.h"
#include "core/records.h"

enum TeamEditStep : int16_t {
  kEditQuestion = 0,  // "えでぃっと": whole teams or member by member
  kTeamPick = 1,
  kTurnQuestion = 2,  // "こうごにせんたく": six in a row or one each in turn
  kMemberPick = 3,
  kEditConfirm = 4,
};

constexpr int16_t kOwnerFree = 8;
constexpr int16_t kOwnerBlocked = 9;
constexpr int16_t kLineupEmpty = 61;
constexpr int16_t kNoTeam = 8;
constexpr int kGridSize = 8;
constexpr int kPickTableSize = 64;

// What one frame of a player's input asks of the exhibition screen.
enum class TeamEditOutcome { kContinue, kBackToRules, kConfirmed };

// The roster index shown at team row t, column s of the pick grid.
int16_t PickGridCell(int t, int s);

struct TeamEdit {
  int16_t step = kEditQuestion;
  int16_t editChoice = 0;  // 0 whole teams, 1 member by member
  int16_t turnChoice = 0;  // 0 six in a row, 1 one pick per player in turn
  int16_t currentPlayer = 0;
  int16_t memberNumber = 0;
  int16_t team[4];
  int16_t lineup[4][6];
  uint8_t teamTaken[8];
  int32_t owner[kPickTableSize];        // kOwnerFree, a player 0..3, or kOwnerBlocked
  int32_t captainCode[kPickTableSize];  // 1 picked as slot 0, 2 as slot 1
  int16_t gridRow = 0;
  int16_t gridColumn = 0;
  int16_t confirmChoice = 0;  // 0 "はい", 1 "いいえ"

  // Pictures, owned by the exhibition screen.
  int32_t background = 0;
  int32_t cursorCell = 0;
  int32_t badgeCells[5] = {0, 0, 0, 0, 0};  // players 1-4, then the free badge

  TeamEdit() { Reset(); }

  // Everything back to the first question with nothing picked.
  void Reset();
  // One handled player's input. players: 1..4 humans (the rest CPU), 5 all CPU.
  TeamEditOutcome HandleInput(const Actor& player, int16_t players, SystemSound sounds[2]);
  void Draw(const int32_t* glyphs) const;

 private:
  void ReleaseAllPicks();
  void TakeTeam(int16_t t);
  void ReleaseTeamOf(int16_t player);
  // A random character nobody holds (never 59 or the random cell).
  int16_t RandomFreeCharacter() const;
  void Pick(int16_t roster);
  void AdvancePick();
  bool StepBackPick();  // false at the very first pick
  void ReleasePickAt(int16_t player, int16_t member);
  void HandleTeamPick(const Actor& player, SystemSound sounds[2]);
  void HandleMemberPick(const Actor& player, SystemSound sounds[2]);
  TeamEditOutcome HandleConfirm(const Actor& player, SystemSound sounds[2]);
  void DrawGridMarks(const int32_t* glyphs) const;
};

/*
 * Runs the building of the four lineups as a state machine held in `step`: two questions, one of
 * two pick modes, then a confirmation. HandleInput takes one player's buttons and passes them to
 * the handler of the current step. Both pick modes record their work in the shared tables `owner`
 * and `captainCode`, indexed by roster number, while `currentPlayer` and `memberNumber` name the
 * slot to fill next. B undoes the latest pick, or returns to the question before when there is
 * none. Draw only reads this state, and the exhibition screen gets usable lineups once kConfirmed
 * is returned.
 */
#include "shell/team_edit.h"

#include <string>

#include "core/font.h"
#include "core/roster.h"
#include "platform/platform.h"
#include "shell/menu_common.h"

namespace {

// Neither 55 nor 56 has a cell of its own: PickGridCell returns 0 to 54, 57, 58 or the random
// entry. Select with A on another cell is the way to choose them by hand.
constexpr int16_t kRosterHiddenA = 56;  // select held on 11
constexpr int16_t kRosterHiddenB = 55;  // select held on 33

// Column 7 is drawn left of column 0, at 56 = 96 - 40, so stepping left from column 0 to column 7
// in the two bottom rows also looks like one step left.
int16_t CellX(int s) { return static_cast<int16_t>(s == 7 ? 56 : 96 + 40 * s); }
int16_t CellY(int t) { return static_cast<int16_t>(8 + 32 * t); }

// `which` indexes the caller's two-entry array, so it must be 0 or 1. The B branches request
// nothing.
void Request(SystemSound sounds[2], int which) { sounds[which].request = 1; }

int16_t Toggle(int16_t choice) { return static_cast<int16_t>(choice == 0 ? 1 : 0); }

}  // namespace

int16_t PickGridCell(int t, int s) {
  // Columns 0 to 5 hold the whole teams, one per row: row 3, column 2 gives 6 * 3 + 2 = 20.
  // TakeTeam and HandleConfirm rely on the same 6 * team + slot numbering.
  if (s < 6) return static_cast<int16_t>(6 * t + s);
  if (s == 6) return static_cast<int16_t>(t < 7 ? 48 + t : kRosterRandom);
  if (t == 6) return 57;
  if (t == 7) return 58;
  return kRosterRandom;  // rows 0-5 of the last column: never reached
}

// The constructor depends on this call, since the pick arrays have no initialisers of their own.
// The picture handles are left alone, so a reset does not lose them.
void TeamEdit::Reset() {
  step = kEditQuestion;
  editChoice = 0;
  turnChoice = 0;
  currentPlayer = 0;
  memberNumber = 0;
  gridRow = 0;
  gridColumn = 0;
  confirmChoice = 0;
  ReleaseAllPicks();
}

void TeamEdit::ReleaseAllPicks() {
  for (int p = 0; p < 4; ++p) {
    team[p] = kNoTeam;
    for (int s = 0; s < 6; ++s) lineup[p][s] = kLineupEmpty;
  }
  for (uint8_t& taken : teamTaken) taken = 0;
  for (int r = 0; r < kPickTableSize; ++r) {
    owner[r] = kOwnerFree;
    captainCode[r] = 0;
  }
  // Must follow the loop, which has just marked this entry free. Blocked, it can neither count as
  // a free character nor pass for a player's pick.
  owner[kRosterRandom] = kOwnerBlocked;
}

// The caller has checked that the team is free. For team 3, entries 18 to 23 go to the current
// player, and 18 and 19 get captain codes 1 and 2, just as the first two slots do in Pick.
void TeamEdit::TakeTeam(int16_t t) {
  team[currentPlayer] = t;
  teamTaken[t] = 1;
  for (int s = 0; s < 6; ++s) owner[6 * t + s] = currentPlayer;
  captainCode[6 * t] = 1;
  captainCode[6 * t + 1] = 2;
}

void TeamEdit::ReleaseTeamOf(int16_t player) {
  const int16_t t = team[player];
  // A player without a team holds kNoTeam, which must not be used as an index here.
  if (t >= 0 && t < kTeamCount) {
    teamTaken[t] = 0;
    for (int s = 0; s < 6; ++s) {
      owner[6 * t + s] = kOwnerFree;
      captainCode[6 * t + s] = 0;
    }
    // Puts the cursor back on the team just given up.
    gridRow = t;
  }
  team[player] = kNoTeam;
}

// Draws until a number lies inside the roster and is free. It would never return with no free
// character left, but at most 23 of the 24 slots are filled whenever a pick is made.
int16_t TeamEdit::RandomFreeCharacter() const {
  for (;;) {
    const int r = RandomUpTo(64);
    if (r <= kRosterSize - 1 && owner[r] == kOwnerFree) return static_cast<int16_t>(r);
  }
}

// Does not test ownership: the caller must pass a free roster number, or two lineups would share a
// character.
void TeamEdit::Pick(int16_t roster) {
  lineup[currentPlayer][memberNumber] = roster;
  owner[roster] = currentPlayer;
  captainCode[roster] = memberNumber == 0 ? 1 : memberNumber == 1 ? 2 : 0;
  AdvancePick();
}

// With turnChoice 1 the player changes after each pick and the member after every fourth;
// otherwise a player fills all six slots first. After the 24th pick both indices go back to the
// last slot, 3 and 5, because they still index the lineups while the confirmation is shown.
void TeamEdit::AdvancePick() {
  if (turnChoice == 1) {
    if (++currentPlayer < 4) return;
    currentPlayer = 0;
    if (++memberNumber < 6) return;
    currentPlayer = 3;
    memberNumber = 5;
  } else {
    if (++memberNumber < 6) return;
    memberNumber = 0;
    if (++currentPlayer < 4) return;
    currentPlayer = 3;
    memberNumber = 5;
  }
  // Leaving kMemberPick here is also what ends the fill loop behind Start in HandleMemberPick.
  step = kEditConfirm;
  confirmChoice = 0;
}

void TeamEdit::ReleasePickAt(int16_t player, int16_t member) {
  const int16_t r = lineup[player][member];
  if (r >= 0 && r < kPickTableSize && r != kRosterRandom) {
    owner[r] = kOwnerFree;
    captainCode[r] = 0;
  }
  lineup[player][member] = kLineupEmpty;
}

// The exact reverse of AdvancePick, so both must change together. From player 0, member 2, it goes
// to player 3, member 1 when taking turns; from player 1, member 0, it goes to player 0, member 5
// otherwise. The slot reached is then emptied.
bool TeamEdit::StepBackPick() {
  if (currentPlayer == 0 && memberNumber == 0) return false;
  if (turnChoice == 1) {
    if (--currentPlayer < 0) {
      currentPlayer = 3;
      --memberNumber;
    }
  } else if (--memberNumber < 0) {
    memberNumber = 5;
    --currentPlayer;
  }
  ReleasePickAt(currentPlayer, memberNumber);
  return true;
}

TeamEditOutcome TeamEdit::HandleInput(const Actor& player, int16_t players,
                                      SystemSound sounds[2]) {
  switch (step) {
    case kEditQuestion:
      if (player.PressedLeft() || player.PressedRight()) {
        editChoice = Toggle(editChoice);
        Request(sounds, kSoundCursor);
      } else if (player.PressedA()) {
        step = editChoice == 0 ? kTeamPick : kTurnQuestion;
        if (editChoice == 1) turnChoice = 0;
        Request(sounds, kSoundDecide);
      } else if (player.PressedB()) {
        return TeamEditOutcome::kBackToRules;
      }
      break;
    case kTurnQuestion:
      if (player.PressedLeft() || player.PressedRight()) {
        turnChoice = Toggle(turnChoice);
        Request(sounds, kSoundCursor);
      } else if (player.PressedA()) {
        step = kMemberPick;
        Request(sounds, kSoundDecide);
      } else if (player.PressedB()) {
        step = kEditQuestion;
      }
      break;
    case kTeamPick:
      HandleTeamPick(player, sounds);
      break;
    case kMemberPick: {
      // One player at a time, unless the pick is a CPU player's or nobody is human.
      const int16_t humans = players == 5 ? 0 : players;
      // With players = 2, slots of players 0 and 1 answer only to their own pads, while those of 2
      // and 3 take input from whichever player is handled.
      if (player.playerIndex == currentPlayer || currentPlayer >= humans || players == 5) {
        HandleMemberPick(player, sounds);
      }
      break;
    }
    case kEditConfirm:
      return HandleConfirm(player, sounds);
    default:
      break;
  }
  return TeamEditOutcome::kContinue;
}

void TeamEdit::HandleTeamPick(const Actor& player, SystemSound sounds[2]) {
  if (player.PressedUp() || player.PressedDown()) {
    gridRow = StepWrapped(gridRow, player.PressedUp() ? -1 : +1, 0, 7);
    Request(sounds, kSoundCursor);
  } else if (player.PressedA()) {
    // A taken team is refused without a sound and the cursor stays.
    if (teamTaken[gridRow] != 0) return;
    TakeTeam(gridRow);
    Request(sounds, kSoundDecide);
    // The index returns to 3 because 4 would lie outside the four-player arrays that Draw reads.
    if (++currentPlayer == 4) {
      currentPlayer = 3;
      step = kEditConfirm;
      confirmChoice = 0;
      return;
    }
    // Moves the cursor to the next free team, first downwards, then from the top. If rows 6 and 7
    // are taken and the cursor is on 6, k = 0 and 1 find them taken, k = 2 to 7 fall past the last
    // row, and k = 8 gives row 0.
    for (int k = 0; k < 2 * kTeamCount; ++k) {
      const int t = k < kTeamCount ? gridRow + k : k - kTeamCount;
      if (t < kTeamCount && teamTaken[t] == 0) {
        gridRow = static_cast<int16_t>(t);
        break;
      }
    }
  } else if (player.PressedB()) {
    if (currentPlayer == 0) {
      step = kEditQuestion;
      gridRow = 0;
      gridColumn = 0;
    } else {
      --currentPlayer;
      ReleaseTeamOf(currentPlayer);
    }
  }
}

void TeamEdit::HandleMemberPick(const Actor& player, SystemSound sounds[2]) {
  // These two limits keep the cursor out of rows 0 to 5 of column 7: that column can be entered
  // only from rows 6 and 7, and up and down inside it stay on those rows.
  const int16_t lastColumn = gridRow >= 6 ? 7 : 6;
  const int16_t firstRow = gridColumn == 7 ? 6 : 0;
  if (player.PressedRight() || player.PressedLeft()) {
    gridColumn = StepWrapped(gridColumn, player.PressedRight() ? +1 : -1, 0, lastColumn);
    Request(sounds, kSoundCursor);
  } else if (player.PressedUp() || player.PressedDown()) {
    gridRow = StepWrapped(gridRow, player.PressedUp() ? -1 : +1, firstRow, 7);
    Request(sounds, kSoundCursor);
  } else if (player.PressedA()) {
    int16_t r = PickGridCell(gridRow, gridColumn);
    // The swap comes before the ownership test, so a hidden character can be taken even when the
    // cell under the cursor is already held.
    if (player.buttons[kButtonSelect] != 0) {
      if (r == 11) r = kRosterHiddenA;
      if (r == 33) r = kRosterHiddenB;
    }
    if (r == kRosterRandom) {
      r = RandomFreeCharacter();
    } else if (owner[r] != kOwnerFree) {
      return;
    }
    Pick(r);
    Request(sounds, kSoundDecide);
  } else if (player.PressedB()) {
    if (!StepBackPick()) {
      step = kTurnQuestion;
      gridRow = 0;
      gridColumn = 0;
    }
  } else if (player.PressedStart()) {
    while (step == kMemberPick) Pick(RandomFreeCharacter());
    // One sound for the whole fill. Start completes every remaining slot, those of the other
    // players included, and not just the current player's.
    Request(sounds, kSoundDecide);
  }
}

TeamEditOutcome TeamEdit::HandleConfirm(const Actor& player, SystemSound sounds[2]) {
  if (player.PressedLeft() || player.PressedRight()) {
    confirmChoice = Toggle(confirmChoice);
    Request(sounds, kSoundCursor);
  } else if (player.PressedA()) {
    Request(sounds, kSoundDecide);
    if (confirmChoice == 0) {
      // Fills in whichever half the pick mode left open. Whole teams give the lineups, so team 3
      // becomes 18 to 23; single picks give each player a team number from 11 to 14, apart from
      // the eight real teams.
      for (int p = 0; p < 4; ++p) {
        if (editChoice == 0) {
          for (int s = 0; s < 6; ++s) lineup[p][s] = static_cast<int16_t>(6 * team[p] + s);
        } else {
          team[p] = static_cast<int16_t>(11 + p);
        }
      }
      return TeamEditOutcome::kConfirmed;
    }
    // "いいえ" discards all the picks but stays in the same mode, with the turn order unchanged.
    ReleaseAllPicks();
    step = editChoice == 0 ? kTeamPick : kMemberPick;
    currentPlayer = 0;
    memberNumber = 0;
    gridRow = 0;
    gridColumn = 0;
  } else if (player.PressedB()) {
    // Only the very last pick is undone, and picking resumes at that slot.
    currentPlayer = 3;
    if (editChoice == 0) {
      ReleaseTeamOf(3);
      step = kTeamPick;
    } else {
      memberNumber = 5;
      ReleasePickAt(3, 5);
      step = kMemberPick;
    }
  }
  return TeamEditOutcome::kContinue;
}

void TeamEdit::Draw(const int32_t* glyphs) const {
  DrawGraphic(0, 0, background, 1);
  switch (step) {
    case kEditQuestion:
    case kTurnQuestion: {
      const int16_t choice = step == kEditQuestion ? editChoice : turnChoice;
      DrawFontString(step == kEditQuestion ? u"えでぃっと" : u"こうごにせんたく", 16, 40, glyphs);
      // The arrow stands 8 to the left of the chosen word: x is 16 or 48 for words at 24 and 56.
      DrawFontString(kArrowText, static_cast<int16_t>(16 + 32 * choice), 56, glyphs);
      DrawFontString(u"しない", 24, 56, glyphs);
      DrawFontString(u"する", 56, 56, glyphs);
      break;
    }
    case kTeamPick:
      DrawFontString(PlayerLabel(currentPlayer), 16, 40, glyphs);
      DrawFontString(GetTeamShortName(gridRow), 16, 56, glyphs);
      for (int k = 0; k < 6; ++k) DrawGraphic(CellX(k), CellY(gridRow), cursorCell, 1);
      break;
    case kMemberPick:
      DrawFontString(PlayerLabel(currentPlayer), 16, 40, glyphs);
      DrawNumber(memberNumber + 1, 48, 40, glyphs);
      DrawFontString(u"にんめ", 56, 40, glyphs);
      DrawFontString(GetCharacterName(static_cast<uint32_t>(PickGridCell(gridRow, gridColumn))),
                     16, 56, glyphs);
      DrawGraphic(CellX(gridColumn), CellY(gridRow), cursorCell, 1);
      break;
    case kEditConfirm:
      DrawFontString(u"よろしいですか？", 16, 40, glyphs);
      DrawFontString(kArrowText, static_cast<int16_t>(16 + 24 * confirmChoice), 56, glyphs);
      DrawFontString(u"はい", 24, 56, glyphs);
      DrawFontString(u"いいえ", 48, 56, glyphs);
      break;
    default:
      break;
  }
  // Everything after the first question, the turn question included, shows the picks.
  if (step != kEditQuestion) DrawGridMarks(glyphs);
}

void TeamEdit::DrawGridMarks(const int32_t* glyphs) const {
  static constexpr const char16_t* kNumbers[6] = {u"１", u"２", u"３", u"４", u"５", u"６"};
  const int black = MakeColor(0, 0, 0);
  auto drawHolder = [&](int16_t left, int16_t top, int32_t holder) {
    PaintBox(left - 1, top, left + 15, top + 8, black, 1);
    DrawFontString(PlayerLabel(holder), left, top, glyphs);
  };

  if (editChoice == 0) {
    for (int p = 0; p < 4; ++p) {
      const int16_t y = static_cast<int16_t>(80 + 16 * p);
      DrawFontString(kNumbers[p], 16, y, glyphs);
      DrawFontString(GetTeamShortName(team[p]), 32, y, glyphs);
    }
    for (int t = 0; t < kGridSize; ++t) {
      for (int s = 0; s < 7; ++s) {
        const int16_t r = PickGridCell(t, s);
        // The free and blocked codes, 8 and 9, fall outside 0 to 3, so only cells held by a player
        // get a label.
        if (InRange(owner[r], 0, 3)) {
          drawHolder(static_cast<int16_t>(99 + 40 * s), static_cast<int16_t>(11 + 32 * t),
                     owner[r]);
        }
      }
    }
    return;
  }

  for (int k = 0; k < 6; ++k) {
    const int16_t y = static_cast<int16_t>(80 + 16 * k);
    DrawFontString(kNumbers[k], 16, y, glyphs);
    const int16_t r = lineup[InRange(currentPlayer, 0, 3) ? currentPlayer : 0][k];
    DrawFontString(r == kLineupEmpty ? u"？？？" : GetCharacterName(static_cast<uint32_t>(r)), 32, y,
                   glyphs);
  }
  for (int s = 0; s < kGridSize; ++s) {
    // Column offsets of the badge, the holder's label and the captain mark.
    const int16_t badgeX = static_cast<int16_t>(s == 7 ? 64 : 104 + 40 * s);
    // The three offsets from the cell's left edge are the same in every column: 8 for the badge, 3
    // for the label and 23 for the captain mark.
    const int16_t labelX = static_cast<int16_t>(s == 7 ? 59 : 99 + 40 * s);
    const int16_t captainX = static_cast<int16_t>(s == 7 ? 79 : 119 + 40 * s);
    for (int t = 0; t < kGridSize; ++t) {
      const int16_t r = PickGridCell(t, s);
      if (r == kRosterRandom) {
        if (s == 7) continue;  // the last column's unreachable cells
        break;                 // a column ends at its random cell
      }
      const int16_t top = static_cast<int16_t>(11 + 32 * t);
      const int32_t holder = owner[r];
      const bool held = InRange(holder, 0, 3);
      // In column 7 a free cell gets no badge; elsewhere it gets the fifth one.
      if (held || s != 7) {
        DrawGraphic(badgeX, static_cast<int16_t>(25 + 32 * t), badgeCells[held ? holder : 4], 1);
      }
      if (!held) continue;
      drawHolder(labelX, top, holder);
      if (captainCode[r] != 0) {
        PaintBox(captainX, top, captainX + 8, top + 8, black, 1);
        DrawFontString(u"Ｃ", captainX, top, glyphs);
      }
    }
  }
}

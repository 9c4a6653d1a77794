/*
 * Prepares a match from its settings and series. StartMatch copies both into the match first,
 * because every later step reads those copies. Players are set up before their carried items,
 * which are then linked to them by index, and the sounds follow. SetupStage runs last and finds
 * all of this ready.
 */
#include "core/match_setup.h"

#include <algorithm>

#include "core/action_state.h"
#include "core/event_abstract.h"
#include "platform/platform.h"

namespace {

// One row for each pairing, one column for each player; equal numbers are allies. Row 0 sets
// players 1 and 2 against 3 and 4, and the last row leaves everyone alone.
constexpr int16_t kSides[14][4] = {
    {0, 0, 1, 1}, {0, 1, 0, 1}, {0, 1, 1, 0}, {0, 1, 1, 1}, {1, 0, 1, 1},
    {1, 1, 0, 1}, {1, 1, 1, 0}, {0, 0, 1, 2}, {0, 1, 0, 2}, {0, 1, 2, 0},
    {0, 1, 1, 2}, {0, 1, 2, 1}, {0, 1, 2, 2}, {0, 1, 2, 3},
};

constexpr int16_t kAbilityBonusCodes = 71;
constexpr int16_t kAbilityNeverGranted = 29;

// A lineup slot read from the series, kept inside the six slots.
int16_t SlotOf(const SeriesState& series, int p) {
  return std::clamp<int16_t>(series.chosenSlot[p], 0, 5);
}

// Ability 71 grants random codes: five for a captain, three for a member. A draw of 29
// is lost, not repeated.
void GrantRandomAbilities(Actor& actor, int16_t slot) {
  const int draws = slot <= 1 ? 5 : 3;
  for (int k = 0; k < draws; ++k) {
    // Draws may repeat, and a repeat only sets the same flag again, so a player can gain fewer
    // codes than he has draws.
    const int r = RandomUpTo(131);
    if (r != kAbilityNeverGranted) actor.abilities[r] = 1;
  }
}

}  // namespace

void TagPairingSides(int16_t pairing, int16_t sides[4]) {
  // Any index outside the table falls back to the row without pairing, so the copy below stays
  // inside kSides.
  if (pairing < 0 || pairing > kNoTagPairing) pairing = kNoTagPairing;
  std::copy(kSides[pairing], kSides[pairing] + 4, sides);
}

MusicLayers MusicLayersOf(int16_t choice) {
  static constexpr MusicLayers kTracks[6] = {
      {"music\\11_tarsel_a.wav", "music\\11_tarsel_b.wav"},
      {"music\\12_brinde_a.wav", "music\\12_brinde_b.wav"},
      {"music\\13_vosker_a.wav", "music\\13_vosker_b.wav"},
      {"music\\14_lumiqa_a.wav", "music\\14_lumiqa_b.wav"},
      {"music\\15_sorren_a.wav", "music\\15_sorren_b.wav"},
      {"music\\21_common_a.wav", "music\\21_common_b.wav"},
  };
  if (choice < 0 || choice > 5) return {nullptr, nullptr};
  return kTracks[choice];
}

// The fraction is cut off: 50 percent is 127.5 and gives 127. The range is not checked here.
int VolumeOfPercent(int16_t percent) { return static_cast<int>(percent * 255 * 0.01); }

void StartMatch(EventAbstract& match, GameSettings settings, SeriesState series, int16_t mode) {
  match.settings = settings;
  match.series = series;

  int16_t sides[4];
  TagPairingSides(mode == kModeCeilingBreak ? match.settings.tagPairingTW : match.settings.tagPairing,
                  sides);
  for (int p = 0; p < kPlayerCount; ++p) {
    Actor& actor = match.actors[p];
    const int16_t s = SlotOf(match.series, p);
    actor.playerIndex = static_cast<int16_t>(p);
    actor.side = sides[p];
    actor.actionState = ActionState::Stand;
    actor.SetUpCharacter(match.faceSheets[0], match.faceSheets[1], match.faceSheets[2],
                         match.faceSheets[3], match.series.lineup[p][s], s);
    actor.vitality = std::clamp<int16_t>(match.series.gauge[p][s], 0, 255);
    // Read after SetUpCharacter, so the flag belongs to the character chosen for this match.
    if (actor.abilities[kAbilityBonusCodes] == 1) GrantRandomAbilities(actor, s);
  }

  for (int p = 0; p < kPlayerCount; ++p) {
    const int16_t s = SlotOf(match.series, p);
    // Items 4..7 belong to players 1..4; a single stage places its own items from index 0, at most
    // four, so the two never overlap.
    Item& item = match.items[4 + p];
    item.index = static_cast<int16_t>(4 + p);
    item.kind = match.series.itemKind[p][s];
    item.x = 0;
    item.y = 0;
    item.SetUp(match.series.itemLevel[p][s]);
    item.SelectGraphics(match.itemCells);
    if (item.kind != 0) {
      // A kind 2 item starts with half its charge, rounded down (7 gives 3), and kind 5 with none.
      // Both must follow SetUp to act on the item as set up.
      if (item.kind == 2) item.charge = static_cast<int16_t>(item.charge / 2);
      if (item.kind == 5) item.charge = 0;
      item.state = ItemState::Carried;
      match.actors[p].carriedItem = static_cast<int16_t>(4 + p);
      match.actors[p].carriedKind = item.kind;
    }
  }

  int16_t music = match.settings.musicChoice[std::clamp<int16_t>(mode, 0, 3)];
  // Drawn once and shared by both layers, so they always belong to the same track.
  if (music == kMusicRandom) music = static_cast<int16_t>(RandomUpTo(5));
  const MusicLayers layers = music == kMusicNone ? MusicLayers{nullptr, nullptr} : MusicLayersOf(music);
  // Without music the jingle is not loaded either; when loaded, it takes the music volume and not
  // the effect volume.
  if (layers.a != nullptr) {
    const int v = VolumeOfPercent(match.settings.musicVolume);
    match.musicA = LoadSoundFile(layers.a, 3, -1);
    match.musicB = LoadSoundFile(layers.b, 3, -1);
    SetSoundVolume(v, match.musicA);
    SetSoundVolume(v, match.musicB);
    match.jingle = LoadSoundFile("sounds\\jingle01.wav", 3, -1);
    SetSoundVolume(v, match.jingle);
  }

  const int e = VolumeOfPercent(match.settings.effectVolume);
  for (int32_t handle : match.soundHandle) {
    if (handle != 0) SetSoundVolume(e, handle);
  }

  match.SetupStage();
}

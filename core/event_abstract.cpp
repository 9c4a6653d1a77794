/*
 * Loads the sounds and shared graphics of a match when it is constructed, and gives them back in
 * one call at its end. Handles are plain integers in which 0 means nothing is loaded, and the
 * release helpers write that 0 back, so a repeated release does nothing. CarriedItemOf links an
 * actor to the item it carries by index.
 */
#include "core/event_abstract.h"

#include <utility>

#include "platform/platform.h"

namespace {

// The first numbers have gaps, so a row's position is not its index: the last of the 21 rows has
// 44.
constexpr SoundTableEntry kBaseSounds[] = {
    {0, "sounds\\se003.wav", 5},   {1, "sounds\\se004.wav", 10},  {2, "sounds\\se005.wav", 15},
    {3, "sounds\\se006.wav", 9},   {4, "sounds\\se007.wav", 17},  {6, "sounds\\se025.wav", 38},
    {7, "sounds\\se101.wav", 6},   {8, "sounds\\se102.wav", 5},   {9, "sounds\\se038.wav", 20},
    {10, "sounds\\se108.wav", 23}, {11, "sounds\\se008.wav", 10}, {12, "sounds\\se109.wav", 95},
    {13, "sounds\\se110.wav", 95}, {14, "sounds\\se111.wav", 95}, {15, "sounds\\se105.wav", 92},
    {17, "sounds\\se018.wav", 4},  {18, "sounds\\se019.wav", 9},  {19, "sounds\\se021.wav", 10},
    {20, "sounds\\se022.wav", 19}, {21, "sounds\\se028.wav", 27}, {44, "sounds\\se060.wav", 26},
};

struct CellRect {
  int16_t x, y, w, h;
};

// A cell's number is its position here, so inserting a rectangle renumbers those after it. Entry 2
// covers x 0 to 63 and y 8 to 23 of the system sheet.
constexpr CellRect kHudRects[kHudCellCount] = {
    {0, 0, 8, 8},       {8, 0, 56, 8},      {0, 8, 64, 16},     {64, 8, 16, 16},
    {80, 8, 16, 16},    {0, 24, 24, 24},    {24, 24, 24, 24},   {48, 24, 24, 24},
    {72, 24, 24, 24},   {96, 24, 24, 24},   {120, 24, 24, 24},  {144, 0, 8, 8},
    {152, 0, 8, 8},     {96, 8, 16, 16},    {112, 8, 16, 16},   {128, 8, 16, 16},
    {144, 8, 16, 16},   {160, 8, 24, 16},   {184, 8, 24, 16},   {208, 8, 24, 16},
    {144, 24, 16, 24},  {160, 24, 24, 24},  {184, 24, 24, 24},  {280, 8, 16, 16},
    {296, 8, 16, 16},   {0, 80, 48, 48},    {208, 24, 24, 24},  {160, 0, 16, 8},
    {232, 24, 24, 24},  {256, 24, 48, 24},  {232, 8, 24, 16},   {256, 8, 24, 16},
    {304, 24, 24, 24},  {328, 24, 24, 24},  {352, 24, 24, 24},  {376, 24, 24, 24},
    {400, 24, 32, 24},  {312, 8, 16, 16},   {328, 8, 16, 16},   {176, 0, 8, 8},
    {184, 0, 16, 8},    {200, 0, 8, 8},
};

void ReleaseGraphicHandle(int32_t& handle) {
  if (handle != 0) ReleaseGraphic(handle, 0);
  handle = 0;
}

void ReleaseSoundHandle(int32_t& handle) {
  if (handle != 0) ReleaseSound(handle, 0);
  handle = 0;
}

}  // namespace

EventAbstract::EventAbstract(const ModeRules& modeRules) : rules(modeRules) {
  LoadSoundTable(kBaseSounds);

  faceSheets[0] = LoadGraphicFile("images\\faceFront.bmp", 0);
  faceSheets[1] = LoadGraphicFile("images\\faceSide.bmp", 0);
  faceSheets[2] = LoadGraphicFile("images\\faceRear.bmp", 0);
  faceSheets[3] = LoadGraphicFile("images\\faceBack.bmp", 0);

  LoadGraphicTiles("images\\item.bmp", kItemCellCount, 5, 5, 32, 32, itemCells, 0);
  LoadGraphicTiles("images\\bullet.bmp", kLoadedBulletCells, 8, 3, 8, 8, bulletCells, 0);

  systemSheet = LoadGraphicFile("images\\system.bmp", 0);
  for (int i = 0; i < kHudCellCount; ++i) {
    const CellRect& r = kHudRects[i];
    // Needs the systemSheet loaded just above, since each cell is cut from it.
    hudCells[i] = CutGraphic(r.x, r.y, r.w, r.h, systemSheet, 0);
  }
}

// The map goes with the unique_ptr; graphics and sounds were released by the end of
// the match.
EventAbstract::~EventAbstract() = default;

void EventAbstract::LoadSoundEntry(int16_t index, const char* path, int32_t holdFrames) {
  if (index < 0 || index >= kSoundCount) return;
  // Without this the handle of a replaced sound would be overwritten and could no longer be
  // released.
  if (soundHandle[index] != 0) ReleaseSound(soundHandle[index], 0);
  soundHandle[index] = LoadSoundFile(path, 3, -1);
  soundHold[index] = holdFrames;
}

// Has to run before the match is destroyed, because the destructor does not release these handles.
// The cells cut from the system sheet go before the sheet itself.
void EventAbstract::ReleaseMatchResources() {
  for (Actor& a : actors) a.ReleaseGraphics();  // zeroes its handles too
  for (int32_t& h : bulletCells) ReleaseGraphicHandle(h);
  for (int32_t& h : hudCells) ReleaseGraphicHandle(h);
  for (int32_t& h : itemCells) ReleaseGraphicHandle(h);
  for (int32_t& h : faceSheets) ReleaseGraphicHandle(h);
  ReleaseGraphicHandle(systemSheet);
  ReleaseGraphicHandle(stageBackground);
  ReleaseGraphicHandle(topPanel);
  ReleaseGraphicHandle(bottomPanel);
  for (int32_t& h : soundHandle) ReleaseSoundHandle(h);
  ReleaseSoundHandle(jingle);
  ReleaseSoundHandle(musicA);
  ReleaseSoundHandle(musicB);
}

const Item* CarriedItemOf(const EventAbstract& match, const Actor& actor) {
  // carriedKind decides: at 0 the index is not looked at, whatever it still holds. The pointer
  // returned otherwise leads into match.items, so it must not outlive the match.
  if (actor.carriedKind == 0 || actor.carriedItem < 0 || actor.carriedItem >= kItemCount) return nullptr;
  return &match.items[actor.carriedItem];
}

Item* CarriedItemOf(EventAbstract& match, const Actor& actor) {
  // as_const selects the const overload; without it this function would call itself without end.
  // Casting const away is allowed because the match came in non-const.
  return const_cast<Item*>(CarriedItemOf(std::as_const(match), actor));
}

// The pieces of a match's picture that every mode draws alike, callable one by one.
// scroll is the camera x: whatever stands on the stage moves with it; the panels, the
// clock, the player blocks, the message lines and the pause sign stay put.
#pragma once

#include <cstdint>

class EventAbstract;

inline constexpr int kStageTop = 24;

// How far a picture jumps on a shaking frame; one random draw per call, none while still.
int ShakeJitter(int32_t shakeFrames);
// The stage background, with its own jitter while the screen shakes.
void DrawStageBackground(const EventAbstract& match, int16_t scroll);
// The top band and, on it, the minutes and seconds left of a limit in frames (0 and
// "００" once time is up or without a limit).
void DrawTopPanelAndClock(const EventAbstract& match, int64_t limitFrames);
// Under airborne players and under items above the floor, when shadows are shown. With
// liftOverPits a shadow over a pit lies 16 pixels higher (the race's courses).
void DrawShadows(const EventAbstract& match, int16_t scroll, bool liftOverPits = false);
// The same shadows whatever the setting, for a mode that reads the setting its own way.
void CastShadows(const EventAbstract& match, int16_t scroll, bool liftOverPits);
void DrawMatchItems(const EventAbstract& match, int16_t scroll);
// Farther players first, lower first at the same depth; over each one in play his
// MISS or blind sign, and while shots fly the point where they hit him.
void DrawPlayersBackToFront(const EventAbstract& match, int16_t scroll);
// The effects, then the shots.
void DrawShotLists(const EventAbstract& match, int16_t scroll);
void DrawFlash(const EventAbstract& match);
void DrawBottomPanel(const EventAbstract& match, int16_t y);
// Block i at x 32 + 80 i for a player still in: name, vitality bar and number from
// the line at top, the score times a hundred at y 224.
void DrawPlayingBlock(const EventAbstract& match, int i, int16_t top);
// Block i for a placed player: the place picture, or the retired sign for place 10.
void DrawPlacedBlock(const EventAbstract& match, int i);
// Each player's block by his place.
void DrawPlayerBlocks(const EventAbstract& match);
// The two message lines, revealed a character at a time.
void DrawMessageLines(const EventAbstract& match);
void DrawPauseSign(const EventAbstract& match);

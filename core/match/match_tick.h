// The pieces of a match's frame that the controllers run alike. The single-stage
// controller composes all of them in its fixed plan; the race puts its own course
// handling around the same pieces.
#pragma once

#include <cstdint>

class EventAbstract;
struct PadRecord;

// A decided match goes on for this many frames before the runner leaves it.
inline constexpr int32_t kFinishedFramesShown = 180;

// The other three players of each player, in ascending order.
inline constexpr int16_t kOtherPlayers[4][3] = {{1, 2, 3}, {0, 2, 3}, {0, 1, 3}, {0, 1, 2}};

// While paused only player 1's pad is read, to end the pause; nothing else may move or
// age. True when the match was paused at the start of the frame.
bool TickPaused(EventAbstract& match, const PadRecord& pads);
// A decided match: drawing resumes on its first frame, and the runner leaves once the
// ending has been shown.
void TickFinished(EventAbstract& match);
// Every player's pad or CPU decision: a human in play is read, a CPU thinks, and player
// 1's pad is sampled even for a CPU so that he can pause and fast-forward. True when no
// human is still in play.
bool ReadPlayers(EventAbstract& match, const PadRecord& pads);
// The middle of a running frame: the four actor updates, the four attack checks, the
// items, the shots then the effects, and the damage of the four players.
void RunPlayersItemsAndShots(EventAbstract& match);
// Player 1's start, newly pressed, pauses with the pause sound.
void ReadPauseKey(EventAbstract& match);
// Player 1's select, newly pressed while no human plays, runs the rest undrawn.
void ReadFastForwardKey(EventAbstract& match, bool noHuman);
void PlaceRetiredPlayers(EventAbstract& match);
void CountDownShakeAndFlash(EventAbstract& match);

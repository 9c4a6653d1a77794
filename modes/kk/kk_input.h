// A human fighter's buttons and direction history turned into state changes of his
// own Actor. Never moves him, never touches other players, never requests sounds.
#pragma once

struct Actor;

void ReadKKInput(Actor& actor);

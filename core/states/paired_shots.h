// The special-shot pair that the A strike and the armed swings fire on their third frame.
#pragma once

struct Actor;
class EventAbstract;

// Two shots one above the other, stronger the more special shots are left; spends one.
// The caller fires it only while the shooter has a special shot in store.
void FirePairedShots(Actor& shooter, EventAbstract& match);

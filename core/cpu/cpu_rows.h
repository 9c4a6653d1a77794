// A CPU's choice from a row of eight plans: the bounds come from the character's choice
// table, or from the mood when revenge or aggression drives it. Modes keep their own rows
// and share the mood bounds of the rows they have in common.
#pragma once

#include <cstdint>

struct CpuView;

struct CpuRowEntry {
  int16_t plan, timer;
};

// Bound `slot` = base + perLevel x difficulty; slot -1 ends the list.
struct CpuMoodBound {
  int8_t slot;
  int16_t base, perLevel;
};

struct CpuMoodBounds {
  CpuMoodBound revenge[4];
  CpuMoodBound aggressive[4];
};

struct CpuPlanRow {
  int table;  // which of the character's choice tables
  CpuRowEntry entries[8];
  const CpuMoodBounds* moods;
};

// The mood bounds of the rows every mode with ground play has.
extern const CpuMoodBounds kCpuNearMoods;
extern const CpuMoodBounds kCpuFarMoods;
extern const CpuMoodBounds kCpuArmedNearMoods;
extern const CpuMoodBounds kCpuArmedFarMoods;

// The plan of the first bound above r; none: wait for (3 - d) x 15 frames.
void ChooseFromCpuRow(CpuView& cpu, const CpuPlanRow& row, int r);

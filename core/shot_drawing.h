// The two shot lists of a match: bullets, sprite effects, beams and damage numbers.
#pragma once

#include <cstdint>
#include <span>

#include "core/shot.h"

// Every record in list order, by its type and age. cells are the controller's 42 HUD
// cells, glyphs the font.
void DrawShots(std::span<const Shot> list, std::span<const int32_t> cells, const int32_t* glyphs,
               int16_t scroll);

// The edge colour of a beam of this cell; black for cells without a colour.
int BeamColor(int16_t cell);

/*
 * Defines the sound table shared by the single-stage modes; the extern declaration in the included
 * header gives this const array external linkage.
 */
#include "core/single_stage_sounds.h"

// The leading numbers rise with gaps (44 and 45 are absent), so an entry's position in the array
// is not its number.
const SoundTableEntry kSingleStageSounds[kSingleStageSoundCount] = {
    {5, "sounds\\se013.wav", 13},  {16, "sounds\\se016.wav", 6},   {27, "sounds\\se009.wav", 33},
    {28, "sounds\\se010.wav", 21}, {29, "sounds\\se011.wav", 31},  {30, "sounds\\se012.wav", 29},
    {31, "sounds\\se014.wav", 40}, {32, "sounds\\se015.wav", 30},  {33, "sounds\\se026.wav", 50},
    {34, "sounds\\se050.wav", 113}, {35, "sounds\\se051.wav", 52}, {36, "sounds\\se052.wav", 63},
    {37, "sounds\\se053.wav", 30}, {38, "sounds\\se054.wav", 11},  {39, "sounds\\se055.wav", 65},
    {40, "sounds\\se056.wav", 74}, {41, "sounds\\se057.wav", 29},  {42, "sounds\\se058.wav", 122},
    {43, "sounds\\se059.wav", 18}, {46, "sounds\\se103.wav", 94},  {47, "sounds\\se104.wav", 93},
    {48, "sounds\\se106.wav", 87}, {49, "sounds\\se107.wav", 32},  {50, "sounds\\se112.wav", 26},
    {51, "sounds\\se113.wav", 36},
};

// The part of a frame's motion that players and items share on every stage.
#pragma once

#include <cstdint>

class MvMapAbstract;

// coordinate + trunc(step): whole pixels, truncated toward zero.
int16_t AddStep(int16_t coordinate, double step);

// The steps are dithered by the frame count n; without a map nothing stops.
// Depth at half rate, stopped at the back and front edges.
void StepDepth(const MvMapAbstract* map, int16_t x, int16_t& y, int16_t z, double vy, int16_t n);
// Across, stopped 8 pixels short of a wall (the left wall wins when both are reached).
// True when the step ran into a wall.
bool StepAcross(const MvMapAbstract* map, int16_t& x, int16_t y, int16_t z, double vx, int16_t n);
// Depth, then across at the new depth.
bool StepAcrossStage(const MvMapAbstract* map, int16_t& x, int16_t& y, int16_t z, double vx,
                     double vy, int16_t n);

// An Actor's pose is one of the 120 body frames of his team's sheet laid over (or
// under) one of his four face pictures. The pose table (core/body_frame.cpp) says, for
// every pose code and variant, which pictures go where; Actor::DrawBodyFrame draws it.
#pragma once

#include <cstdint>

// Drawn as it is when facing is 1, mirrored otherwise.
void DrawGraphicByFacing(int x, int y, int32_t handle, int facing);
// Only the top rows of the picture, 48 or 32 wide.
void DrawGraphicTop48ByFacing(int x, int y, int rows, int32_t handle, int facing);
void DrawGraphicTop32ByFacing(int x, int y, int rows, int32_t handle, int facing);

// Quarter turns as the drawing uses them: the single-precision values of pi/2, pi and
// 3pi/2, widened (so pi/2 is 1.5707963705062866).
double QuarterTurns(int quarters);

// Whether the pose table has anything to draw for this pose code and variant.
bool PoseDraws(int16_t pose, int16_t variant);

// Face pictures of the Actor record.
enum FaceIndex { kFaceFront = 0, kFaceSide = 1, kFaceRear = 2, kFaceBack = 3 };

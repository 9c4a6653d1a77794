// The zone codes a race course answers for a point: what the spot does to the racer on
// it. The courses' data, the race's states and the picture generator all read these.
//
// Kept free of everything but <cstdint> so the asset generator can include it.
#pragma once

#include <cstdint>

inline constexpr int16_t kZoneNone = 0;
// The foot of a climbing wall: a dash into it starts the climb.
inline constexpr int16_t kZoneClimb = 1;
// The top of a climbing wall: the climb ends there.
inline constexpr int16_t kZoneClimbTop = 2;
// The air over the water, at the depth a swimmer's head reaches.
inline constexpr int16_t kZoneWaterBand = 3;
// The water's surface band.
inline constexpr int16_t kZoneSurface = 4;
// Standing here while course 1's start window is open is a false start.
inline constexpr int16_t kZoneStartLine = 5;
// A slowing spot: both speeds scale by the racer's footing.
inline constexpr int16_t kZoneSlowing = 6;
// A trip spot.
inline constexpr int16_t kZoneTrip = 7;
// A slope: the climb is slowed and the way down sped, by the racer's grip.
inline constexpr int16_t kZoneSlope = 8;
// Course 3's three triggers: the box, the plank and the lever, in the order of the
// race's effect triggers. The plank's spot trips as well.
inline constexpr int16_t kZoneBoxTrigger = 10;
inline constexpr int16_t kZonePlankTrigger = 11;
inline constexpr int16_t kZoneLeverTrigger = 12;

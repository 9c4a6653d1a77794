// The card volley (151): a charged kind-2 item fires its owner's shot pattern and spends
// charge; when the charge is gone the owner's spell break is announced. The modes differ
// only in data: which styles fire which shots at what cost, on which frames, the picture
// cell and when the volley ends.
#pragma once

#include <cstdint>
#include <numbers>
#include <span>

#include "core/shot.h"

struct ActorFrame;

enum class VolleyAim : uint8_t {
  kAngled,     // vx, vy = cos, sin of the angle x scale x the shot's own vx
  kStraight,   // vx x scale, moved dy in depth
  kDepthOnly,  // vy = sin of the angle x the shot's own vx; vx left as made
  kAimed,      // at the nearest opponent: vx = 1.5 cos, vy = 3 sin of the aim
};

struct VolleyShotRule {
  VolleyAim aim;
  float angle = 0;
  double scale = 1;
  int16_t dy = 0;
};

struct VolleyPatternRule {
  std::span<const int16_t> styles;
  bool steady;  // fires on frames 10, 17 and 24; otherwise on frame 10 only
  std::span<const VolleyShotRule> shots;
  int16_t cost;
};

struct VolleyEndRule {
  std::span<const int16_t> styles;
  int32_t frame;
};

struct CardVolleyRules {
  // Added to the owner's team for the shots' picture cell.
  int16_t cellOffset;
  std::span<const VolleyPatternRule> patterns;  // a style with none fires nothing
  std::span<const VolleyEndRule> ends;
  int32_t otherEnd;  // the last frame of the styles no end rule names
};

// The patterns every mode's volley has alike.
namespace volley_shots {
inline constexpr float kPi = std::numbers::pi_v<float>;
// Two fast shots, 3 behind and 3 in front.
inline constexpr VolleyShotRule kTwin[] = {{VolleyAim::kStraight, 0, 3, -3}, {VolleyAim::kStraight, 0, 3, 3}};
inline constexpr VolleyShotRule kAimed[] = {{VolleyAim::kAimed}};
// Two at twice the speed, 45 degrees up and down the depth.
inline constexpr VolleyShotRule kPair[] = {{VolleyAim::kAngled, kPi / 4, 2}, {VolleyAim::kAngled, 7 * kPi / 4, 2}};
// A beam's shot is made without x speed: it stays put.
inline constexpr VolleyShotRule kBeam[] = {{VolleyAim::kDepthOnly, kPi / 3}};
}  // namespace volley_shots

// The volley of the ring (also the danmaku battle's and the ceiling-break race's).
extern const CardVolleyRules kRingCardVolley;

// State 151 by these rules.
void RunCardVolley(ActorFrame& f, const CardVolleyRules& rules);
// A shot of the carried item: the owner's, his team's cell (plus the offset), the item's
// strength A on top of its power.
Shot CarriedItemShot(ActorFrame& f, int16_t cellOffset = 0);
// The carried item's charge falls by cost (nothing when nothing is carried).
void SpendCarriedCharge(ActorFrame& f, int cost);
// The gauge has run out: announced to everybody, the other sides paid.
void SpellBreakIfSpent(ActorFrame& f);

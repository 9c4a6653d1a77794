/*
 * Runs the danmaku's two shot-pattern states and supplies the helpers the patterns build their
 * shots with. Each frame of such a state counts up, damps the flight, looks up the rule for the
 * player's pattern number and, on a firing frame, takes the price from the stock before calling
 * the rule's fire function. That function makes shots with PatternShot or PatternShotWith, adjusts
 * them and hands them to FireShot, which adds them to the match. The state goes back to hovering
 * once the frame count reaches the length returned.
 */
#include "modes/dg/dg_patterns.h"

#include <algorithm>

#include "core/action_state.h"
#include "core/actor.h"
#include "core/actor_frame.h"
#include "core/cpu_target.h"
#include "core/event_abstract.h"
#include "core/geometry.h"
#include "modes/dg/dg_states.h"

namespace {

const PatternRule* FindPattern(int16_t number) {
  for (std::span<const PatternRule> table : {DGPatterns1To14(), DGPatterns15To29()}) {
    for (const PatternRule& rule : table) {
      if (rule.number == number) return &rule;
    }
  }
  // A number in neither table gives null, which RunPatternState turns into length 0, ending the
  // state on its first frame.
  return nullptr;
}

// The firing frame's index, or -1 on a frame that fires nothing.
int FiringIndex(const PatternRule& rule, int32_t n) {
  for (int k = 0; k < rule.frameCount; ++k) {
    // First frame 10, step 7 and count 3 fire on frames 10, 17 and 24, as indices 0, 1 and 2.
    if (n == rule.firstFrame + k * rule.frameStep) return k;
  }
  return -1;
}

// Fires what frame n of the pattern fires; returns the state's length, 0 when the
// stock refused the firing.
int16_t RunPatternFrame(ActorFrame& f, const PatternRule& rule, int32_t n) {
  const int k = FiringIndex(rule, n);
  if (k < 0) return rule.end;
  DGPlayerStock& stock = DGStockOf(f.match);
  const ShotPrice& price = k == 0 ? rule.first : rule.later;
  // Needs and cost can differ: pattern 14 must have 8 in stock but takes 7. When the first firing
  // is refused the result is 0 even for a rule that skips short frames.
  if (!TakeDGShots(stock, f.player, price.needs, price.cost)) {
    return k > 0 && rule.laterSkipsWhenShort ? rule.end : int16_t{0};
  }
  PatternFiring firing{f, stock, n};
  rule.fire(firing);
  f.Sound(kSoundShot);
  return rule.end;
}

// One frame of the pattern state whose pattern number the player keeps in this member.
template <int16_t Actor::*number>
void RunPatternState(ActorFrame& f) {
  Actor& a = f.me;
  const int32_t n = CountFlightFrame(f);
  DampFlightSpeeds(a);
  const PatternRule* rule = FindPattern(a.*number);
  const int16_t end = rule != nullptr ? RunPatternFrame(f, *rule, n) : int16_t{0};
  if (n >= end) BackToHover(a);
}

// The A pattern is the player's shot style, the B pattern his second one; both count
// their own frames.
constexpr StateRow kPatternRows[] = {
    {ActionState::ShotPatternA, ActionState::ShotPatternA, FrameRule::kOwn,
     RunPatternState<&Actor::shotStyle>},
    {ActionState::ShotPatternB, ActionState::ShotPatternB, FrameRule::kOwn,
     RunPatternState<&Actor::altShotStyle>},
};

}  // namespace

StateFamily DGPatternRows() { return kPatternRows; }

Shot PatternShotWith(const ActorFrame& f, int16_t type, int16_t cell, int16_t powerBonus) {
  return MakeShotOfType(type, kUnlimitedLife, f.me, cell, powerBonus, 2, f.match.bulletCells);
}

Shot PatternShot(const ActorFrame& f, int16_t type, int16_t lifetime, int16_t size) {
  return MakeShotOfType(type, lifetime, f.me, f.match.series.team[f.player], f.me.GetEffectiveShotPower(),
                        size, f.match.bulletCells);
}

void FireShot(ActorFrame& f, Shot shot) {
  // Set here on the copy, so these two flags hold whatever the pattern did to the shot before.
  shot.blockable = 0;
  shot.danmaku = 1;
  f.match.shots.push_back(shot);
}

void PlaceAhead(const ActorFrame& f, Shot& shot, int16_t dx) {
  shot.x = static_cast<int16_t>(f.me.x + dx * f.me.facing);
}

AngledPair AlongAngle(double scale, double angle) {
  const auto a = static_cast<float>(angle);
  return {FloatCos(a) * scale, FloatSin(a) * scale};
}

void SetAngledVelocity(Shot& shot, double speed, double angle) {
  const AngledPair v = AlongAngle(speed, angle);
  shot.SetVelocityZ(v.z);
  shot.SetVelocityX(v.x);
}

void FireFan(ActorFrame& f, double speed, std::initializer_list<double> angles) {
  for (double angle : angles) {
    Shot s = PatternShot(f);
    PlaceAhead(f, s, 20);
    // The facing turns both parts of the velocity. At speed 1.2 and angle 0.349 a player facing
    // right sends the shot at about (1.13, 0.41), one facing left at (-1.13, -0.41).
    SetAngledVelocity(s, speed * f.me.facing, angle);
    FireShot(f, s);
  }
}

const Actor& AimTarget(const ActorFrame& f) {
  const Actor* actors = f.match.actors;
  const int16_t t = PickAimTarget3D(f.me, actors[f.others[0]], actors[f.others[1]], actors[f.others[2]]);
  // The clamp keeps the index within the players whatever number the pick returns.
  return actors[std::clamp<int16_t>(t, 0, kPlayerCount - 1)];
}

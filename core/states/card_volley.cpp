/*
 * Runs the card volley state from rule tables and provides the item-shot and charge helpers that
 * other item moves use too. On a firing frame the actor's shot style picks a pattern, each of its
 * shots is built from the carried item and pushed into the match's shot list, and the pattern's
 * cost is then taken from the item. The check for a spent charge has to follow the spending, since
 * it is what triggers the announcement and the bonus. The ring's own patterns and end frames are
 * the data at the bottom of the anonymous namespace.
 */
#include "core/states/card_volley.h"

#include <algorithm>

#include "core/actor.h"
#include "core/actor_frame.h"
#include "core/cpu_target.h"
#include "core/event_abstract.h"
#include "core/geometry.h"
#include "core/message_lines.h"
#include "core/states/state_steps.h"

namespace {

constexpr int16_t kMessageFrames = 420;
constexpr int32_t kSpellBreakBonus = 50;  // counter 4, shown as 5000 points

using volley_shots::kPi;

Item* CarriedItem(ActorFrame& f) { return CarriedItemOf(f.match, f.me); }

// Sets the charge to 0 because spending may have taken it below: a charge of 1 less a cost of 5
// leaves -4.
void SpellBreak(ActorFrame& f) {
  if (Item* item = CarriedItem(f)) item->charge = 0;
  EventAbstract& m = f.match;
  PostMessageSlot1(m, f.me.GetName() + u"　すぺるぶれいく！", kMessageFrames, kNoSpeaker);
  PostMessageSlot2(m, u"ほかのちーむは　ぼーなす　５０００てん心", kMessageFrames, kNoSpeaker);
  for (int16_t k = 0; k < kPlayerCount; ++k) {
    const Actor& other = m.actors[k];
    // Paid to each opposing player, not once per side; teammates and players who are Out get
    // nothing.
    if (other.side != f.me.side && other.actionState != ActionState::Out) {
      m.score[k][4] += kSpellBreakBonus;
    }
  }
}

// The angle to the nearest opponent, from 20 ahead of the shooter.
float AimAngle(ActorFrame& f) {
  const Actor& a = f.me;
  const EventAbstract& m = f.match;
  const int16_t t = PickNearestOpponent(a, m.actors[f.others[0]], m.actors[f.others[1]],
                                        m.actors[f.others[2]]);
  // The clamp keeps the index inside actors whatever the pick returns; -1 would become player 0.
  const Actor& target = m.actors[std::clamp<int16_t>(t, 0, kPlayerCount - 1)];
  return static_cast<float>(
      ComputeAimAngle(target.x, target.y, static_cast<int16_t>(a.x + 20 * a.facing), a.y));
}

void Fire(ActorFrame& f, const VolleyShotRule& rule, int16_t cellOffset) {
  Shot s = CarriedItemShot(f, cellOffset);
  switch (rule.aim) {
    case VolleyAim::kAngled: {
      // Taken before SetVelocityX changes the shot's vx; read afterwards, the depth speed would
      // carry the cosine as well.
      const double speed = rule.scale * s.vx;
      s.SetVelocityX(FloatCos(rule.angle) * speed);
      s.SetVelocityY(FloatSin(rule.angle) * speed);
      break;
    }
    case VolleyAim::kStraight:
      s.SetVelocityX(s.vx * rule.scale);
      s.y = static_cast<int16_t>(s.y + rule.dy);
      break;
    case VolleyAim::kDepthOnly: s.SetVelocityY(FloatSin(rule.angle) * s.vx); break;
    case VolleyAim::kAimed: {
      const float angle = AimAngle(f);
      s.SetVelocityY(FloatSin(angle) * 3);
      s.SetVelocityX(FloatCos(angle) * 1.5);
      break;
    }
  }
  f.match.shots.push_back(s);
}

bool Names(std::span<const int16_t> styles, int16_t style) {
  return std::find(styles.begin(), styles.end(), style) != styles.end();
}

// The first pattern naming the style wins. The pointer leads into the rules' own table, and null
// means the style fires nothing.
const VolleyPatternRule* PatternOf(const CardVolleyRules& rules, int16_t style) {
  for (const VolleyPatternRule& p : rules.patterns) {
    if (Names(p.styles, style)) return &p;
  }
  return nullptr;
}

// With the ring's rules style 7 ends at 38, style 3 at 28 and style 1, named by no rule, at 20.
int32_t EndOf(const CardVolleyRules& rules, int16_t style) {
  for (const VolleyEndRule& e : rules.ends) {
    if (Names(e.styles, style)) return e.frame;
  }
  return rules.otherEnd;
}

// ---- the ring's volley ----------------------------------------------------------------

constexpr int16_t kRingTwin[] = {4, 5}, kRingAimed[] = {7}, kRingPair[] = {1}, kRingThree[] = {2},
                  kRingFan[] = {3, 8, 23, 24}, kRingBeam[] = {6, 12, 13};
// 11/6 pi is the mirror of pi/6: the same cosine, the opposite sine, so the two angled shots
// spread evenly about the straight one.
constexpr VolleyShotRule kRingThreeShots[] = {
    {VolleyAim::kAngled, kPi / 6, 1.5}, {VolleyAim::kAngled, 11 * kPi / 6, 1.5}, {VolleyAim::kStraight, 0, 1.5}};
constexpr VolleyShotRule kRingFanShots[] = {{VolleyAim::kAngled, kPi / 3, 1},
                                            {VolleyAim::kAngled, kPi / 6, 1},
                                            {VolleyAim::kStraight, 0, 1},
                                            {VolleyAim::kAngled, 11 * kPi / 6, 1},
                                            {VolleyAim::kAngled, 5 * kPi / 3, 1}};
constexpr VolleyPatternRule kRingPatterns[] = {
    {kRingTwin, true, volley_shots::kTwin, 2},       {kRingAimed, true, volley_shots::kAimed, 2},
    {kRingPair, false, volley_shots::kPair, 2},      {kRingThree, false, kRingThreeShots, 3},
    {kRingFan, false, kRingFanShots, 5},    {kRingBeam, false, volley_shots::kBeam, 5},
};
constexpr int16_t kLongEnd[] = {6, 7}, kMiddleEnd[] = {3, 4};
// The end also limits a steady pattern: while charge lasts, style 4 (end 28) fires on 10, 17 and
// 24, but style 5 (end 20) only on 10 and 17.
constexpr VolleyEndRule kRingEnds[] = {{kLongEnd, 38}, {kMiddleEnd, 28}};

}  // namespace

const CardVolleyRules kRingCardVolley{0, kRingPatterns, kRingEnds, 20};

// With nothing carried the shot is still made, with a bonus of 0.
Shot CarriedItemShot(ActorFrame& f, int16_t cellOffset) {
  const Item* item = CarriedItem(f);
  const int16_t bonus = item != nullptr ? item->strengthA : int16_t{0};
  const auto cell = static_cast<int16_t>(f.match.series.team[f.player] + cellOffset);
  return MakeShot(f.me, f.match.bulletCells, cell, bonus);
}

void SpendCarriedCharge(ActorFrame& f, int cost) {
  if (Item* item = CarriedItem(f)) item->charge = static_cast<int16_t>(item->charge - cost);
}

// Still holds after a break, as the charge is then 0, so a second call would announce and pay
// again. The volley prevents that by firing only with a charge of at least 1.
void SpellBreakIfSpent(ActorFrame& f) {
  if (CarriedCharge(f) < 1) SpellBreak(f);
}

void RunCardVolley(ActorFrame& f, const CardVolleyRules& rules) {
  Actor& a = f.me;
  Friction(a);
  if (a.stateFrame == 1) a.vy = 0;
  const int32_t sf = a.stateFrame;
  const VolleyPatternRule* pattern = PatternOf(rules, a.shotStyle);
  const bool steady = pattern != nullptr && pattern->steady;
  const bool volley = steady ? (sf == 10 || sf == 17 || sf == 24) : sf == 10;
  // One point of charge is enough for a whole volley, whatever its cost; the shortfall is cleared
  // by the spell break.
  if (volley && CarriedCharge(f) >= 1) {
    if (pattern != nullptr) {
      for (const VolleyShotRule& shot : pattern->shots) Fire(f, shot, rules.cellOffset);
      SpendCarriedCharge(f, pattern->cost);
    }
    f.Sound(kSoundShot);
    SpellBreakIfSpent(f);
  }
  if (sf < EndOf(rules, a.shotStyle)) return;
  a.ResetToStanding();
  // Holding A goes straight on into the spell charge. This has to come after the reset, which
  // would otherwise undo the new state.
  if (CarriedCharge(f) >= 1 && f.Held(kButtonA) && a.leaderClass != 1) {
    a.actionState = 156;
    a.cpuPlan = kPlanMoveUnderWay;
  }
}

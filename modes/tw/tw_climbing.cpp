// The climbing columns: the climb from their foot, clinging, stepping up and down, the
// strikes from the column, and being hit on it.
#include <cstdint>

#include "core/action_state.h"
#include "core/actor.h"
#include "core/damage.h"
#include "core/event_abstract.h"
#include "core/geometry.h"
#include "core/states/state_steps.h"
#include "core/states/state_table.h"
#include "modes/tw/tw_states.h"
#include "platform/platform.h"

const FrameRules kTWFrameRules{false, false, false, nullptr};

namespace {

constexpr int16_t kFootZone = 1;
constexpr int16_t kTopZone = 2;
// The column lines a climber is pulled on to, and the depth they stand at.
constexpr int16_t kLeftColumnX = 177;
constexpr int16_t kRightColumnX = 199;
constexpr int16_t kColumnY = 157;
constexpr int32_t kClimbUpFrames = 25;
constexpr int32_t kClimbDownFrames = 23;
// A hit this hard knocks a player off the column.
constexpr double kColumnKnockOffStun = 18;
constexpr int32_t kColumnKnockOffCredit = 10;
// A player knocked off or stepping off the column lands this much nearer the viewer.
constexpr int16_t kStepOffDepth = 2;

int16_t ZoneAt(const ActorFrame& f) {
  const Actor& a = f.me;
  return f.match.map ? f.match.map->ZoneCode(a.x, a.y, a.z) : int16_t{0};
}

// Whether one of the others, clinging, has his body (x +- halfWidth at his depth, z ..
// z + 31) in the box.
bool ClingerInBox(const ActorFrame& f, const HitBox& box, int16_t halfWidth) {
  for (int16_t o : f.others) {
    const Actor& other = f.match.actors[o];
    const HitBox body = MakeHitBox(other.x - halfWidth, other.y, other.z, other.x + halfWidth, other.y,
                                   other.z + 31);
    if (BoxesOverlap(box, body) && IsClingingState(other)) return true;
  }
  return false;
}

// A player clinging in the lowest part of the column, just ahead, bars the way up.
bool WayUpBarred(const ActorFrame& f) {
  const Actor& a = f.me;
  const int ahead = a.x + 4 * a.facing;
  return ClingerInBox(f, MakeHitBox(ahead - 16, a.y - 5, a.z, ahead + 16, a.y + 5, a.z + 23), 0);
}

void StartClimb(Actor& a) {
  a.vx = 0;
  a.ResetToStanding();
  EnterWithoutPlan(a, ActionState::ClimbUp);
}

void BackToCling(Actor& a) {
  a.ResetToStanding();
  a.actionState = ActionState::Cling;
}

void OntoColumnLine(Actor& a) {
  if (a.x >= 160 && a.x <= 187) {
    a.x = kLeftColumnX;
  } else if (a.x >= 188 && a.x <= 215) {
    a.x = kRightColumnX;
  }
  a.y = kColumnY;
}

// Every state on the column runs this first: the column holds the player, who never
// falls from it however he moves.
Actor& HeldByColumn(ActorFrame& f) {
  f.unsupported = false;
  return f.me;
}

// The character's climbing speed: 0..5 (the roster's characters have 0..3).
double ClimbingSpeed(const Actor& a) { return a.raceAttrs[6]; }

void HangOn(ActorFrame& f) { Stop(HeldByColumn(f)); }

void StepUp(ActorFrame& f) {
  Actor& a = HeldByColumn(f);
  if (a.stateFrame == 1) {
    a.vx = a.vy = 0;
    a.vz = (ClimbingSpeed(a) + 3) * 0.1;
    OntoColumnLine(a);
  }
  if (a.stateFrame >= kClimbUpFrames) BackToCling(a);
  if (ZoneAt(f) == kTopZone) a.vz = 0;
  // Someone clinging just above: the step goes on without rising.
  if (ClingerInBox(f, MakeHitBox(a.x, a.y - 5, a.z + 8, a.x, a.y + 5, a.z + 31), 8)) a.vz = 0;
}

void StepDown(ActorFrame& f) {
  Actor& a = HeldByColumn(f);
  if (a.stateFrame == 1) {
    a.vx = a.vy = 0;
    a.vz = -(ClimbingSpeed(a) * 1.5 + 5.5) * 0.1;
  }
  if (a.stateFrame >= kClimbDownFrames) BackToCling(a);
  // Someone clinging just below: he holds on at once.
  if (ClingerInBox(f, MakeHitBox(a.x, a.y - 5, a.z, a.x, a.y + 5, a.z + 7), 8)) BackToCling(a);
  // The foot of the column, even on the step's last frame: he steps off it.
  if (f.landed) {
    a.Land();
    a.y = static_cast<int16_t>(a.y + kStepOffDepth);
  }
}

// Back to Cling from frame end; the swing sound on its own frame.
void StrikeFromColumn(ActorFrame& f, int32_t soundFrame, int32_t end) {
  Actor& a = HeldByColumn(f);
  if (a.stateFrame == 1) {
    Stop(a);
    Arm(a);
  }
  if (a.stateFrame == soundFrame) f.Sound(kSoundShot);
  if (a.stateFrame >= end) BackToCling(a);
}

void SideOrCeilingStrike(ActorFrame& f) { StrikeFromColumn(f, 3, 27); }
void StrikeBFromColumn(ActorFrame& f) { StrikeFromColumn(f, 1, 17); }

void HitOnColumn(ActorFrame& f) {
  Actor& a = HeldByColumn(f);
  if (a.stateFrame < 28) return;
  BackToCling(a);
  CpuPauseAfterHit(f);
}

void ParryOnColumn(ActorFrame& f) {
  Actor& a = HeldByColumn(f);
  if (a.stateFrame == 1) Stop(a);
  if (a.stateFrame < 25) return;
  BackToCling(a);
  a.invincibleTimer = 5;
}

using enum FrameRule;

constexpr StateRow kColumnRows[] = {
    {ActionState::Cling, ActionState::Cling, kCount, HangOn},
    {ActionState::ClimbUp, ActionState::ClimbUp, kCount, StepUp},
    {ActionState::ClimbDown, ActionState::ClimbDown, kCount, StepDown},
    {ActionState::ColumnSideStrike, ActionState::CeilingStrike, kCount, SideOrCeilingStrike},
    {ActionState::ColumnStrikeB, ActionState::ColumnStrikeB, kCount, StrikeBFromColumn},
    {ActionState::ClingHit, ActionState::ClingHit, kCount, HitOnColumn},
    {ActionState::ClingParry, ActionState::ClingParry, kCount, ParryOnColumn},
};

}  // namespace

bool ClimbFromColumnFoot(ActorFrame& f) {
  Actor& a = f.me;
  const bool dashing = a.actionState == ActionState::Dash;
  if (!dashing && a.actionState != ActionState::GroundWalk) return false;
  if (a.heldPlayer != kNoPlayer || a.carriedKind != 0 || ZoneAt(f) != kFootZone) return false;
  // Walking, down held means stepping back from the column.
  if (!dashing && f.Held(kButtonDown)) return false;
  if (WayUpBarred(f)) return dashing;
  StartClimb(a);
  return true;
}

StateFamily TWColumnRows() { return kColumnRows; }

bool ReadClingingInput(Actor& a) {
  if (a.actionState != ActionState::Cling) return false;
  const bool right = a.buttons[kButtonRight] != 0, left = a.buttons[kButtonLeft] != 0;
  const bool strikes = a.PressedB() || a.PressedA();
  // A strike turns him toward a held direction, right first.
  if (strikes && (right || left)) a.facing = right ? 1 : -1;
  int16_t next = -1;
  if (a.PressedB()) {
    next = ActionState::ColumnStrikeB;
  } else if (a.PressedA()) {
    next = right || left ? ActionState::ColumnSideStrike : ActionState::CeilingStrike;
  } else if (a.PressedUp()) {
    next = ActionState::ClimbUp;
  } else if (a.buttons[kButtonDown] != 0) {
    next = ActionState::ClimbDown;
  }
  if (next < 0) return false;
  a.actionState = next;
  a.stateFrame = 0;
  return true;
}

int16_t TWParryState(const Actor& victim) {
  return IsClingingState(victim) ? ActionState::ClingParry : ActionState::Parry;
}

bool ReactOnColumn(EventAbstract& match, int16_t player) {
  Actor& p = match.actors[player];
  if (!IsClingingState(p)) return false;
  if (p.stun >= kColumnKnockOffStun || p.knockVz != 0) {
    p.actionState = BlowFromFront(p) ? ActionState::BlownAwayFront : ActionState::BlownAwayBack;
    p.stun = 0;
    p.y = static_cast<int16_t>(p.y + kStepOffDepth);
    p.stateFrame = 0;
    CreditLastAttacker(match, p, kColumnKnockOffCredit);
  } else {
    p.knockVx = 0;
    p.knockVz = 0;
    p.actionState = ActionState::ClingHit;
    p.vy = 0;
    p.stateFrame = 0;
  }
  return true;
}

// A racer hit, flung, thrown, tripped or bumped, lying down, getting up, knocked out.
// The steps every mode has alike are shared; the race's own differ: a stunned dash
// slides on (64), the counter falls while lying struck (68), a trip is one hop, and a
// knock-out keeps the racer where he is with his item.
#include "core/action_state.h"
#include "core/actor.h"
#include "core/event_abstract.h"
#include "core/states/state_steps.h"
#include "modes/cc/cc_states.h"

namespace {

constexpr int16_t kSlide = 64;
constexpr int16_t kSoundTrip = 3;
constexpr int16_t kSoundKnockOut = 15;

// A stunned dash: he slides on headlong until he hits a wall, trips, or gets up.
void Slide(CCFrame& f) {
  Actor& a = f.me;
  if (a.stateFrame == 1) {
    a.vx = a.facing;
    DropCarriedItem(f.match, a);
  }
  if (a.stateFrame >= 150) {
    a.ResetToStanding();
    return;
  }
  if (f.wallContact) {
    EnterAt(a, ActionState::BlownAwayFront);
    return;
  }
  SlowOrTrip(f);
}

// A flight counts its own frames: the first launches him, later ones let him fall, the
// walls turn him back, and the landing lays him down.
void Fly(CCFrame& f, void (*launch)(CCFrame&), void (*land)(ActorFrame&)) {
  Actor& a = f.me;
  if (a.stateFrame == 0) {
    launch(f);
  } else {
    Gravity(a);
  }
  BounceOffWall(f);
  if (f.landed) {
    land(f);
    a.EnterState(ActionState::Downed);
  } else {
    a.stateFrame += 1;
  }
}

// Flung by a blow (out of the shallows a little higher).
void LaunchFlung(CCFrame& f) {
  Actor& a = f.me;
  if (a.actionState == kShallowsFlungFront || a.actionState == kShallowsFlungBack) a.z += 16;
  LaunchBlownAway(f);
}
void Flung(CCFrame& f) { Fly(f, LaunchFlung, LandBlownAway); }

void Downed(CCFrame& f) {
  Actor& a = f.me;
  if (a.stateFrame == 1) a.raisedBox = 0;
  Friction(a);
  if (a.vitality < 1) {
    EnterAt(a, ActionState::KnockedOut);
  } else if (a.downCounter >= kRiseCount) {
    EnterAt(a, ActionState::GetUp);
    GetUpGuard(f);
  } else {
    MashDownCount(a);
  }
}

// Struck where he lies: the blow puts off his rising, and struggling against it more so.
void DownedHit(CCFrame& f) {
  Actor& a = f.me;
  const int down = a.GetEffectiveDownTime();
  int lost = down + 1;
  if (a.PressedA() || a.PressedB()) lost += 2 * down + 12;
  a.downCounter = static_cast<int16_t>(a.downCounter - lost);
  Friction(a);
  if (a.stateFrame >= 6) EnterAt(a, ActionState::Downed);
}

// Thrown by a carrier: already under way, he only stops counting as on the floor.
void Thrown(CCFrame& f) {
  Fly(f, [](CCFrame& t) { t.me.raisedBox = 1; }, LandThrownBody);
}

// A hop off the feet: launched on the first frame, then falling, turned back by the
// walls; the landing rule stands him up.
void Hop(CCFrame& f, void (*launch)(Actor&)) {
  Actor& a = f.me;
  if (a.stateFrame == 1) {
    a.raisedBox = 1;
    launch(a);
    a.vy = 0;
  } else {
    Gravity(a);
  }
  BounceOffWall(f);
}

void Trip(CCFrame& f) {
  if (f.me.stateFrame == 1) f.Sound(kSoundTrip);
  Hop(f, [](Actor& a) {
    a.z += 1;
    a.vz = 2.3;
    a.vx *= 0.75;
  });
}

// Thrown back off a wall: a heavier grip is thrown less, but always at least a pixel a
// frame away from the wall he ran into.
void Bump(CCFrame& f) {
  if (f.me.stateFrame == 1) f.Sound(kSoundHit);
  Hop(f, [](Actor& a) {
    const int16_t g = a.grabStrength;
    a.z += 2;
    a.vz = (8 - g) / 8 + 2;
    a.vx = (8 - g) * a.facing * -1.3 * 0.125;
    if (a.vx > -1 && a.vx < 1) a.vx = -a.facing;
  });
}

void KnockedOut(CCFrame& f) {
  Actor& a = f.me;
  Stop(a);
  if (a.stateFrame == 1) f.Sound(kSoundKnockOut);
  if (a.stateFrame >= 80) EnterWithoutPlan(a, ActionState::Out);
}

void Out(CCFrame& f) {
  Actor& a = f.me;
  if (a.stateFrame == 1) a.x = a.y = a.z = 0;
}

}  // namespace

StateFamily CCReactionRows() {
  using S = StateRow;
  constexpr FrameRule kCount = FrameRule::kCount, kOwn = FrameRule::kOwn;
  static const S rows[] = {
      {kShallowsFlungFront, kShallowsFlungBack, kOwn, OnCourse<Flung>},
      {ActionState::FlinchFront, ActionState::FlinchBack, kCount, FlinchStep},
      {ActionState::KnockedDown, ActionState::KnockedDown, kCount, KnockedDownStep},
      {kSlide, kSlide, kCount, OnCourse<Slide>},
      {ActionState::BlownAwayFront, ActionState::BlownAwayBack, kOwn, OnCourse<Flung>},
      {ActionState::Downed, ActionState::Downed, kCount, OnCourse<Downed>},
      {ActionState::DownedHit, ActionState::DownedHit, kCount, OnCourse<DownedHit>},
      {ActionState::AirHitFront, ActionState::Launched, kOwn, OnCourse<Flung>},
      {ActionState::ThrownBody, ActionState::ThrownBody, kOwn, OnCourse<Thrown>},
      {ActionState::GetUp, ActionState::GetUp, kCount, GetUpStep},
      {ActionState::Tumble, ActionState::Tumble, kCount, OnCourse<Trip>},
      {ActionState::Bump, ActionState::Bump, kCount, OnCourse<Bump>},
      {ActionState::KnockedOut, ActionState::KnockedOut, kCount, OnCourse<KnockedOut>},
      {ActionState::Out, ActionState::Out, kCount, OnCourse<Out>},
  };
  return rows;
}

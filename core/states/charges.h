// Charges: held A builds one up, a ready one turns into its finisher, a charge in the
// air lands into its ground form. The item's spell charge is one; the fighting skills
// bring their own rules.
#pragma once

#include <cstdint>

struct ActorFrame;

struct ChargeRule {
  int16_t state;
  int32_t limit;           // held this long, the charge is ready
  int16_t sound;           // on frame 5
  int16_t next;            // what a ready charge turns into
  bool shortPressStrikes;  // let go early (from frame 5), it is a plain A strike
};

struct AirChargeRule {
  int16_t state;
  int16_t ground;  // the charge it lands into, frame count kept
  int16_t sound;
};

void RunGroundCharge(ActorFrame& f, const ChargeRule& rule);
void RunAirCharge(ActorFrame& f, const AirChargeRule& rule);
// The plain A strike from its middle, which a short press of some charges makes.
void StrikeFromChargeMiddle(ActorFrame& f);

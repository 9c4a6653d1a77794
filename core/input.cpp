#include "core/input.h"

#include "platform/platform.h"

namespace {

constexpr DirectionCode kNeutral = 5;
// The recognisers look at no more than this many entries past the newest.
constexpr size_t kTapWindow = 14;

// Player 1's pad is joypad 1 merged with the keyboard; players 2..4 have joypads 2..4.
int PadFor(int16_t player) { return player == 0 ? kPadOneWithKeyboard : player + 1; }

bool Held(int pad, const KeyMap& map, KeyMapButton button) {
  return (pad & map.buttonBits[button]) != 0;
}

bool Pressed(const Actor& actor, ActorButton button) {
  return actor.buttons[button] != 0 && actor.prevButtons[button] == 0;
}

// Codes that count as the tapped direction and codes that spoil the tap; anything
// else but neutral spoils it as well.
struct TapShape {
  DirectionCode toward[3];
  bool runBeforeGap;  // the second press may still be held (the newest run)
};

bool IsToward(const TapShape& shape, DirectionCode code) {
  return code == shape.toward[0] || code == shape.toward[1] || code == shape.toward[2];
}

// Newest first, past the newest entry: [toward...] neutral... toward... neutral.
bool MatchesTap(const Actor& actor, const TapShape& shape) {
  const auto& history = actor.directionHistory;
  int phase = 1;
  for (size_t i = 1; i < history.size() && i <= kTapWindow; ++i) {
    const DirectionCode code = history[i];
    const bool neutral = code == kNeutral;
    const bool toward = IsToward(shape, code);
    if (!neutral && !toward) return false;
    switch (phase) {
      case 1:
        if (neutral) {
          phase = 2;
        } else if (!shape.runBeforeGap) {
          return false;
        }
        break;
      case 2:
        if (toward) phase = 3;
        break;
      default:
        if (neutral) return true;
        break;
    }
  }
  return false;
}

constexpr TapShape kTapRight{{3, 6, 9}, false};
constexpr TapShape kTapLeft{{1, 4, 7}, false};
constexpr TapShape kTapUp{{7, 8, 9}, true};
constexpr TapShape kTapDown{{1, 2, 3}, true};

}  // namespace

PadRecord ReadPadRecord() {
  PadRecord pads;
  for (int16_t p = 0; p < 4; ++p) pads.bits[p] = ReadPadBits(PadFor(p));
  return pads;
}

void SampleActorInput(Actor& actor, KeyMap map, const PadRecord& pads) {
  // Any other index has no pad.
  const int16_t p = actor.playerIndex;
  const int pad = p >= 0 && p < 4 ? pads.bits[p] : 0;
  for (int k = 0; k < 8; ++k) {
    actor.prevButtons[k] = actor.buttons[k];
    actor.buttons[k] = 0;
  }
  if (actor.directionHistory.size() >= kDirectionHistoryLength) actor.directionHistory.pop_back();

  actor.buttons[kButtonA] = Held(pad, map, kKeyA);
  actor.buttons[kButtonB] = Held(pad, map, kKeyB);
  actor.buttons[kButtonStart] = Held(pad, map, kKeyStart);
  actor.buttons[kButtonSelect] = Held(pad, map, kKeySelect);

  // Down wins over up and right over left when both are held.
  const bool right = Held(pad, map, kKeyRight);
  const bool left = Held(pad, map, kKeyLeft);
  DirectionCode code;
  int row;  // 0 down, 1 middle, 2 up
  if (Held(pad, map, kKeyDown)) {
    actor.buttons[kButtonDown] = 1;
    row = 0;
  } else if (Held(pad, map, kKeyUp)) {
    actor.buttons[kButtonUp] = 1;
    row = 2;
  } else {
    row = 1;
  }
  if (right) {
    actor.buttons[kButtonRight] = 1;
    code = 3;
  } else if (left) {
    actor.buttons[kButtonLeft] = 1;
    code = 1;
  } else {
    code = 2;
  }
  code += row * 3;
  actor.directionHistory.push_front(code);
}

bool Actor::PressedA() const { return Pressed(*this, kButtonA); }
bool Actor::PressedB() const { return Pressed(*this, kButtonB); }
bool Actor::PressedStart() const { return Pressed(*this, kButtonStart); }
bool Actor::PressedSelect() const { return Pressed(*this, kButtonSelect); }
bool Actor::PressedLeft() const { return Pressed(*this, kButtonLeft); }
bool Actor::PressedRight() const { return Pressed(*this, kButtonRight); }
bool Actor::PressedUp() const { return Pressed(*this, kButtonUp); }
bool Actor::PressedDown() const { return Pressed(*this, kButtonDown); }
bool Actor::PressedAB() const { return PressedA() && PressedB(); }

bool DetectDoubleTap(const Actor& actor, int32_t direction) {
  return MatchesTap(actor, direction == 1 ? kTapRight : kTapLeft);
}
bool DetectDoubleTapUp(const Actor& actor) { return MatchesTap(actor, kTapUp); }
bool DetectDoubleTapDown(const Actor& actor) { return MatchesTap(actor, kTapDown); }

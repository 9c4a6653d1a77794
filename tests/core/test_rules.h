// Rules values for driving the shared code without a mode: every ability acting, or
// only the traits, with the rougher reactions of the fighting mode.
#pragma once

#include "core/action_state.h"
#include "core/event_abstract.h"
#include "core/mode_rules.h"

// Every switch on, every ability acting.
inline constexpr ModeRules kTestRules{true, true, true, true, true, false, true, kSoundDeflect,
                                      true, true, true, 3, 3, 21, true, ActionState::Walk};

constexpr ModeRules TraitsOnly(ModeRules rules) {
  rules.skillsAct = false;
  return rules;
}

inline constexpr ModeRules kTraitsOnlyRules = TraitsOnly(kTestRules);

/*
 * Decides whether an ability acts; a code outside the flag array counts as not held.
 */
#include "core/mode_rules.h"

#include "core/actor.h"

bool AbilityActs(const ModeRules& rules, const Actor& actor, int code, AbilityUse use) {
  if (code < 0 || code >= kAbilityFlagCount || actor.abilities[code] == 0) return false;
  return use == AbilityUse::kSkill ? rules.skillsAct : rules.traitsAct;
}

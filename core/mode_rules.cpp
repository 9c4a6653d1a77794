#include "core/mode_rules.h"

#include <algorithm>

#include "core/actor.h"

bool AbilityActs(const ModeRules& rules, const Actor& actor, int code) {
  if (code < 0 || code >= kAbilityFlagCount || actor.abilities[code] == 0) return false;
  return rules.skillsAct || std::ranges::find(rules.abilitiesWithoutSkills, code) !=
                                rules.abilitiesWithoutSkills.end();
}
